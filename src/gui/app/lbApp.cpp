#include "gui/app/lbApp.h"

#include "core/app/lbConf.h"
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbFile.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/intl.h>

bool lbApp::OnInit() {
    lbInitRegistry();
    SetVendorName("norvex");
    SetAppName("Lodo");
    wxInitAllImageHandlers();
    wxString path;
    auto* conf = new lbConf(path);
    lbF->file = new lbFile(conf);
    lbF->ini = new lbIni();
    auto* frame = new wxFrame(nullptr, wxID_ANY, _("norvex Lodo"), wxDefaultPosition, wxSize(590, -1));
    frame->SetSize(1210, -1);
    frame->Show();
    return true;
}

lbApp::~lbApp() {
    if (lbF) {
        delete lbF->file;
        lbF->file = nullptr;
    }
}
