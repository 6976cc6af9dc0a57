// Starting other processes (the program itself after a database was chosen,
// the file manager) without a shell: the arguments go to the new process as
// they are. Tests replace the launcher to see what would be started.
#pragma once

#include <wx/arrstr.h>

#include <functional>

using lbLauncher = std::function<bool(const wxArrayString& argv)>;

// Starts argv[0] with the remaining arguments, without waiting; true when the
// process was started.
bool lbLaunch(const wxArrayString& argv);
// Replaces the launcher (an empty function restores the real one).
void lbSetLauncher(lbLauncher launcher);
// Absolute path of the running program's executable.
wxString lbOwnExecutable();
