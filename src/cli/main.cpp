// Entry point of lodo-cli: wxBase and the registry, then the command table.
#include "cli/lbCli.h"

#include "core/app/lbFu.h"

#include <wx/init.h>

#include <clocale>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The line above takes all locale categories from the environment. Setting LC_NUMERIC back to
    // "C" keeps the decimal point in C number functions, whatever language the user runs.
    std::setlocale(LC_NUMERIC, "C");
    wxInitializer init;
    if (!init.IsOk())
        return lbCliRefused;
    lbInitRegistry();
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i], *wxConvFileName);
    lbCliIO io{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    const int status = lbCliMain(args, io);
    std::cout.flush();
    return status;
}
