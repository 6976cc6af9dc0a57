#include "gui/app/lbProcess.h"

#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <vector>

namespace {
lbLauncher g_launcher;

bool launchReal(const wxArrayString& argv) {
    if (argv.empty())
        return false;
    std::vector<const wchar_t*> args;
    for (const auto& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    return wxExecute(args.data(), wxEXEC_ASYNC) > 0;
}
} // namespace

bool lbLaunch(const wxArrayString& argv) { return g_launcher ? g_launcher(argv) : launchReal(argv); }

void lbSetLauncher(lbLauncher launcher) { g_launcher = std::move(launcher); }

wxString lbOwnExecutable() { return wxStandardPaths::Get().GetExecutablePath(); }
