#include "gui/app/lbProcess.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <vector>

namespace {
lbLauncher g_launcher;

// A started process that reports an exit status other than 0 and then goes.
class lbWatchedProcess : public wxProcess {
public:
    explicit lbWatchedProcess(lbLaunchFailed failed) : m_failed(std::move(failed)) {}
    void OnTerminate(int, int status) override {
        if (status != 0 && m_failed)
            m_failed(status);
        delete this;
    }

private:
    lbLaunchFailed m_failed;
};

// Whether program can be started: an absolute path to an executable file, or
// a name found as an executable file in one of the PATH directories. The
// toolkit would report a program that is not there as started.
bool programThere(const wxString& program) {
    if (program.empty())
        return false;
    if (wxIsAbsolutePath(program))
        return wxFileName::IsFileExecutable(program);
    if (program.Contains("/"))
        return false;
    wxPathList path;
    path.AddEnvList("PATH");
    const wxString found = path.FindAbsoluteValidPath(program);
    return !found.empty() && wxFileName::IsFileExecutable(found);
}

bool launchReal(const wxArrayString& argv, const lbLaunchFailed& failed) {
    if (argv.empty() || !programThere(argv[0]))
        return false;
    std::vector<const wchar_t*> args;
    for (const auto& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    auto* process = failed ? new lbWatchedProcess(failed) : nullptr;
    if (wxExecute(args.data(), wxEXEC_ASYNC, process) > 0)
        return true;
    delete process;
    return false;
}
} // namespace

bool lbLaunch(const wxArrayString& argv, const lbLaunchFailed& failed) {
    return g_launcher ? g_launcher(argv, failed) : launchReal(argv, failed);
}

void lbSetLauncher(lbLauncher launcher) {
    g_launcher = std::move(launcher);
}

wxString lbOwnExecutable() {
    return wxStandardPaths::Get().GetExecutablePath();
}
