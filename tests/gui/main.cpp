// Runs the GUI tests inside a real wx application (under Xvfb in ctest).
#include "core/app/lbFu.h"
#include "gui/app/lbStartup.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <cstdlib>

namespace {
// Any modal dialog that a test did not expect fails the test and is
// cancelled instead of waiting forever for a click under Xvfb.
class lbUnexpectedDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func << ": " << cond << " " << msg;
}

class lbTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    // Never touch the user's settings: a private config home for the run.
    char tmpl[] = "/tmp/lodo-gui-home-XXXXXX";
    const char* home = ::mkdtemp(tmpl);
    if (home) {
        ::setenv("XDG_CONFIG_HOME", home, 1);
        ::setenv("HOME", home, 1);
    }

    wxApp::SetInstance(new lbTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start the wx application (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->SetVendorName("norvex");
    wxTheApp->SetAppName("Lodo");
    lbInitRegistry();
    // As the program starts: the locale of the environment (C.UTF-8 in
    // ctest's main run, de_DE.UTF-8 in its German run).
    lbInitLocale();
    wxSetAssertHandler(failOnAssert);
    lbUnexpectedDialogHook fallback;
    fallback.Register();

    int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    if (home)
        wxFileName::Rmdir(wxString::FromUTF8(home), wxPATH_RMDIR_RECURSIVE);
    return result;
}
