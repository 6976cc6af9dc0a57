// File choosers of the data store that need the GUI toolkit.
#pragma once

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// Shows the file-open chooser titled "Datei", starting in dir, with the single
// filter "Alle Dateien ( *.* )|*.*". Returns the chosen file's name with its
// extension but without its directory, or "" when the user cancels.
wxString dateiInDir(const wxString& dir, wxWindow* parent = nullptr);

// The voucher button of the entry window and its dialogs: with a database
// open, the chooser above in its "Belege" directory; the chosen file's name
// replaces the field's text. False (field unchanged) when no database is
// open or the user cancels.
bool lbPickVoucherInto(wxWindow* parent, wxTextCtrl* field);
