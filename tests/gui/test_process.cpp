// Starting other programs for real: a program that is not there is not
// reported as started, and one that ends with a failure says so later.
#include "gui/app/lbProcess.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <functional>

#include <sys/stat.h>

namespace {
// A shell script named name in dir that ends with status.
void writeProgram(const wxString& dir, const wxString& name, int status, const wxString& touch) {
    const wxString path = dir + "/" + name;
    lbSpit(path, wxString::Format("#!/bin/sh\n/usr/bin/touch '%s'\nexit %d\n", touch, status).utf8_string());
    ::chmod(path.utf8_str(), 0755);
}

// Handles events (the end of a child process is noticed when idle) until
// done says so or about five seconds have passed.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return done();
}
} // namespace

TEST(Process, MissingProgramsAndFailingOnesAreReported) {
    lbSetLauncher({}); // the real one
    lbTempDir bin;
    const lbScopedEnv path("PATH", bin.path());
    int failedWith = 0;
    const lbLaunchFailed failed = [&](int status) { failedWith = status; };
    wxArrayString argv;
    argv.Add("xdg-open");
    argv.Add(bin.path());

    // Nothing of that name on the PATH, or a file that is not executable.
    EXPECT_FALSE(lbLaunch(argv, failed));
    lbSpit(bin / "xdg-open", "#!/bin/sh\nexit 0\n");
    EXPECT_FALSE(lbLaunch(argv, failed));
    wxArrayString absent;
    absent.Add(bin / "kein-programm");
    EXPECT_FALSE(lbLaunch(absent));

    // There, but it fails: the status arrives once it has ended.
    writeProgram(bin.path(), "xdg-open", 3, bin / "ran-3");
    EXPECT_TRUE(lbLaunch(argv, failed));
    EXPECT_TRUE(waitFor([&] { return failedWith != 0; }));
    EXPECT_EQ(failedWith, 3);

    // There and succeeding: nothing is reported.
    failedWith = 0;
    writeProgram(bin.path(), "xdg-open", 0, bin / "ran-0");
    EXPECT_TRUE(lbLaunch(argv, failed));
    EXPECT_TRUE(waitFor([&] { return wxFileName::FileExists(bin / "ran-0"); }));
    int rounds = 0; // time for the end to be noticed
    waitFor([&] { return ++rounds > 50; });
    EXPECT_EQ(failedWith, 0);
}
