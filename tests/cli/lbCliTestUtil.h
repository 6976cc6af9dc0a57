// Running lodo-cli's commands in-process: the arguments in, the exit status
// and what the command printed out.
#pragma once

#include "cli/lbCli.h"

#include "../support/lbTestDb.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

struct lbCliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline lbCliRun lbRunCli(std::initializer_list<wxString> args, bool progress = false) {
    std::ostringstream out;
    std::ostringstream err;
    lbCliIO io{out, err, progress};
    lbCliRun run;
    run.status = lbCliMain(std::vector<wxString>(args), io);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Every file and directory below dir, keyed by the path relative to dir, so
// that two databases in different places compare.
inline std::map<wxString, std::string> lbRelativeSnapshot(const wxString& dir) {
    std::map<wxString, std::string> out;
    for (const auto& [path, bytes] : snapshotWithDirs(dir))
        out[path.Mid(dir.length())] = bytes;
    return out;
}
