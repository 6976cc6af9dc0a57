// The headless command lodo-cli: one table of subcommands, each taking the
// database directory as its first argument. lbCliMain reads the command line,
// finds the command, checks its options and runs it; the commands write to the
// streams of lbCliIO, so tests run them in-process and read what they print.
// Nothing here reads or writes the settings file.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Exit statuses of lodo-cli.
enum lbCliStatus : int {
    lbCliOk = 0,
    lbCliRefused = 1, // a record was refused, a difference found, the database busy, or the work failed
    lbCliUsage = 2,   // the command line was wrong (unknown command or option, missing or bad value)
};

// Where a command writes: results to out, messages to err. With progress set
// (err is a terminal) long work draws a progress bar on err.
struct lbCliIO {
    std::ostream& out;
    std::ostream& err;
    bool progress = false;
};

// Writes text as UTF-8.
void lbCliWrite(std::ostream& to, const wxString& text);

// Rows as a table of aligned columns, one line each ended by "\n": every
// column as wide as its widest cell, right-aligned where rightAligned says
// so of its index (amounts), two blanks between columns, trailing blanks
// cut; a column after the first that is empty in every row is left out.
wxString lbCliTable(const std::vector<std::vector<wxString>>& rows,
                    const std::function<bool(std::size_t column)>& rightAligned);

// An option a command accepts: "--year" with a value, "--csv" without.
struct lbCliOption {
    const char* name;
    bool takesValue;
};

// The command line of one command after parsing: its positional arguments
// (the database directory first) and its options with their values.
class lbCliArgs {
public:
    std::vector<wxString> positional;
    std::map<std::string, wxString> options;

    bool has(const char* option) const { return options.count(option) != 0; }
    wxString text(const char* option) const;
    // The option's value as a whole number in [min, max]: fallback when the
    // option is absent; false (with a German message in error) when its
    // value is not such a number.
    bool number(const char* option, int64_t min, int64_t max, int64_t fallback, int64_t& value,
                wxString& error) const;
};

// Splits args (after the command's name) into positional arguments and the
// options of `allowed` ("--name value" or "--name=value"). False with a
// German message in error for an unknown option or a missing value.
bool lbCliParse(const std::vector<wxString>& args, const std::vector<lbCliOption>& allowed, lbCliArgs& parsed,
                wxString& error);

// One subcommand: its name, its arguments as the help shows them, a line of
// German help, how many positional arguments it takes (the database directory
// included), its options and the function that runs it.
struct lbCliCommand {
    const char* name;
    const char* usage;
    const char* help;
    int positional;
    std::vector<lbCliOption> options;
    int (*run)(const lbCliArgs& args, lbCliIO& io);
};

// The commands lodo-cli offers, in the order the help lists them.
const std::vector<lbCliCommand>& lbCliCommands();

// The help text ("lodo-cli --help") and the version line ("lodo-cli --version").
wxString lbCliHelp();
wxString lbCliVersion();

// Runs lodo-cli with args (the program name left out); returns the exit status.
int lbCliMain(const std::vector<wxString>& args, lbCliIO& io);
