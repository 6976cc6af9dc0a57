#include "gui/app/lbApp.h"

#include "core/app/lbFu.h"
#include "gui/app/lbStartup.h"

#include <wx/image.h>

bool lbApp::OnInit() {
    lbInitRegistry();
    SetVendorName("norvex");
    const wxString ownName = GetAppName(); // derived from the program file's name
    SetAppName("Lodo");
    wxInitAllImageHandlers();
    lbStartProgram(ownName);
    return true;
}

lbApp::~lbApp() { lbEndProgram(); }
