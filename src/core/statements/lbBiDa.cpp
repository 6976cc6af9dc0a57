#include "core/statements/lbBiDa.h"

#include "core/app/lbFu.h"
#include "core/store/lbFile.h"

#include <wx/filename.h>

lbBiDa* glBiDa = nullptr;

bool lbBiDa::getGXPath(wxString& path, int kind) const {
    path.clear();
    if (!lbF || !lbF->file || lbF->file->getDB().empty())
        return false;
    const wxString bilanz = lbF->file->getDB() + "/Bilanz";
    path = bilanz + (kind == 0 ? "/XML" : "/BDF");
    if (wxFileName::DirExists(path))
        return true;
    if (!wxFileName::DirExists(bilanz))
        wxFileName::Mkdir(bilanz, 0777);
    wxFileName::Mkdir(path, 0777);
    return false;
}
