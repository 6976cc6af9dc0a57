// Start-up of the program after the registry and the toolkit names are set:
// the command line, settings store, check of the database directory, data
// store, account index and main frame.
#pragma once

#include <wx/arrstr.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

class lbFrame;

// What the command line asks of this run.
struct lbCmdLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // Database directory for this run only, absolute; empty: the stored one.
    wxString dbDir;
    // What to print: the usage (Help), "Lodo <version>" (Version), the
    // complaint followed by the usage (Error). Ends in a line break.
    wxString text;
};

// Reads a command line (args[0] is the program) with the toolkit's parser:
// -h/--help, --version and one optional database directory. A relative
// directory is taken from the current directory. Prints nothing.
lbCmdLine lbReadCmdLine(const wxArrayString& args);
// Prints what cmd asks for (not Run): help and version to standard output,
// an error to standard error. Returns the exit status: 0, or 2 for an error.
int lbAnswerCmdLine(const lbCmdLine& cmd);

// Takes the locale from the environment (LC_ALL, LC_MESSAGES, LANG) and the
// toolkit's translations for it, so that stock buttons, file and directory
// choosers, the calendar and the About box speak the desktop's language.
// The program's own texts are German anyway, and amounts and dates are read
// and written the same way under every locale. False when the environment
// names a locale the system does not have (the program then runs in "C").
bool lbInitLocale();

// The program icon (the drawing of the desktop icon) in the sizes a window
// manager asks for, 16 to 256 pixels.
wxIconBundle lbProgramIcons();

// Builds and shows the program; settingsFile replaces the user's settings
// file when given (tests). dbDir, when not empty, is the database directory of
// this run in place of the stored one, which stays as it is; a dbDir that is
// no directory is reported and the stored one is used. The database is
// opened for writing (lbOpenDatabase): the message of a recovered posting is
// shown once; a database that another Lodo process has open is refused with
// "Die Datenbank ist bereits in einem anderen Lodo-Fenster geöffnet." and
// the result is null (the program ends). Returns the frame.
lbFrame* lbStartProgram(const wxString& ownName, const wxString& settingsFile = wxString(),
                        const wxString& dbDir = wxString());
// Destroys what lbStartProgram created outside the window tree (the data
// store and with it the settings store, which records the end of the run)
// and gives the database lock back.
void lbEndProgram();
