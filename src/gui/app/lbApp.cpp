#include "gui/app/lbApp.h"

#include "core/app/lbFu.h"
#include "gui/app/lbStartup.h"

#include <wx/image.h>

bool lbApp::OnInit() {
    // The toolkit has taken its own options (--display, ...) out of argv.
    const lbCmdLine cmd = lbReadCmdLine(argv.GetArguments());
    if (cmd.action != lbCmdLine::Action::Run) {
        m_answered = true;
        m_exitStatus = lbAnswerCmdLine(cmd);
        return true; // OnRun ends the run without a window
    }
    lbInitRegistry();
    SetVendorName("norvex");
    const wxString ownName = GetAppName(); // derived from the program file's name
    SetAppName("Lodo");
    wxInitAllImageHandlers();
    lbInitLocale();
    if (!lbStartProgram(ownName, wxString(), cmd.dbDir)) {
        // The database is open in another Lodo process: nothing to run.
        m_answered = true;
        m_exitStatus = 1;
    }
    return true;
}

int lbApp::OnRun() {
    return m_answered ? m_exitStatus : wxApp::OnRun();
}

lbApp::~lbApp() {
    lbEndProgram();
}

bool lbAnswerBeforeToolkit(int argc, char** argv, int& status) {
    wxArrayString args;
    for (int i = 0; i < argc; ++i)
        args.Add(wxString(argv[i]));
    // Errors are left to the second reading: what looks unknown here may be
    // an option of the toolkit.
    const lbCmdLine cmd = lbReadCmdLine(args);
    if (cmd.action != lbCmdLine::Action::Help && cmd.action != lbCmdLine::Action::Version)
        return false;
    status = lbAnswerCmdLine(cmd);
    return true;
}
