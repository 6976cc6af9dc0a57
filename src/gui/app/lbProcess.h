// Starting other processes (the program itself after a database was chosen,
// the file manager) without a shell: the arguments go to the new process as
// they are. Tests replace the launcher to see what would be started.
#pragma once

#include <wx/arrstr.h>

#include <functional>

// Called on the user-interface thread when a started process ended with a
// status other than 0 (its exit status).
using lbLaunchFailed = std::function<void(int status)>;
using lbLauncher = std::function<bool(const wxArrayString& argv, const lbLaunchFailed& failed)>;

// Starts argv[0] with the remaining arguments, without waiting; true when the
// process was started. A program that is not there (not found in PATH, or
// not executable) is not started: false. failed, when given, hears later of
// a process that ended with a status other than 0.
bool lbLaunch(const wxArrayString& argv, const lbLaunchFailed& failed = {});
// Replaces the launcher (an empty function restores the real one).
void lbSetLauncher(lbLauncher launcher);
// Absolute path of the running program's executable.
wxString lbOwnExecutable();
