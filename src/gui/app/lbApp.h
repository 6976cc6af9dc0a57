// The application object: reads the command line, then builds the registry,
// the settings store, the data store, the account index and the main frame.
#pragma once

#include <wx/app.h>

class lbApp : public wxApp {
public:
    bool OnInit() override;
    // The exit status of a run that only answered the command line (help,
    // version, error); otherwise the event loop's.
    int OnRun() override;
    ~lbApp() override;

private:
    bool m_answered = false;
    int m_exitStatus = 0;
};

// Answers --help and --version before the toolkit starts, so that they work
// without a display. Returns true (and the exit status) when it answered;
// anything else is left to the application object.
bool lbAnswerBeforeToolkit(int argc, char** argv, int& status);
