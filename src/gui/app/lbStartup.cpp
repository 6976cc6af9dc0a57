#include "gui/app/lbStartup.h"

#include "core/store/lbConf.h"
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbFile.h"
#include "gui/app/lbFrame.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

lbFrame* lbStartProgram(const wxString& ownName, wxConfigBase* config) {
    wxString path;
    auto* conf = new lbConf(path, config);
    if (!path.empty() && !wxFileName::DirExists(path)) {
        // Only the path in memory is emptied; the stored setting stays.
        conf->setDbPath(wxString());
        wxMessageBox(wxString::FromUTF8("Verzeichnis \"") + path + "\"\nexistiert nicht mehr!", "Lodo", wxOK);
    }
    lbF->file = new lbFile(conf);
    lbF->grux = stGrux;
    lbF->koNu = stKoNu;
    if (!lbF->ini)
        lbF->ini = new lbIni();

    auto* frame = new lbFrame(_("norvex Lodo"), wxDefaultPosition, wxSize(590, -1));
    frame->setAppName(ownName);
    frame->Show(true);
    glFrame = frame;
    return frame;
}

void lbEndProgram() {
    if (lbF) {
        delete lbF->file;
        lbF->file = nullptr;
    }
}
