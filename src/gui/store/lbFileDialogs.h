// File choosers of the data store that need the GUI toolkit.
#pragma once

#include <wx/string.h>

class wxWindow;

// Shows the file-open chooser titled "Datei", starting in dir, with the single
// filter "Alle Dateien ( *.* )|*.*". Returns the chosen file's name with its
// extension but without its directory, or "" when the user cancels.
wxString dateiInDir(const wxString& dir, wxWindow* parent = nullptr);
