// Start-up of the program after the registry and the toolkit names are set:
// settings store, check of the stored database directory, data store,
// account index and main frame.
#pragma once

#include <wx/string.h>

class lbFrame;
class wxConfigBase;

// Builds and shows the program; config replaces the user's settings store
// when given (tests). Returns the shown main frame.
lbFrame* lbStartProgram(const wxString& ownName, wxConfigBase* config = nullptr);
// Destroys what lbStartProgram created outside the window tree (the data
// store and with it the settings store, which records the end of the run).
void lbEndProgram();
