// The temporary files this program makes inside a database: only beside the
// files it writes, in the directories it writes them to. A file there whose
// name is such a file's name plus a temporary mark (lbIsTempFileName) is a
// half-written copy the program left behind; any other file, whatever its
// name, belongs to the user and is neither removed nor left out of a backup.
#pragma once

#include <wx/string.h>

// True when rel (a path below the database directory, "/" between its parts)
// names one of the program's temporary files: its directory is one the
// program writes to, and its name is the name of a file the program writes
// there (or its ".bak") followed by a temporary mark.
bool lbIsProgramTempPath(const wxString& rel);

// Removes the program's temporary files below the database db (only in the
// directories it writes to); the number removed.
int lbRemoveProgramTemps(const wxString& db);
