// What the small buttons next to the amount and voucher fields do, shared by
// the entry window and the template editor.
#pragma once

class wxTextCtrl;
class wxWindow;

// "%" next to an amount: with text in the field, the percent calculator
// opens on it and its result goes to the clipboard (the field stays as it
// is); with an empty field, a number on the clipboard is pasted into it.
void lbPercentOrPaste(wxWindow* parent, wxTextCtrl* amount);

// "<>" next to "Beleg": with a database open, the file chooser opens in its
// "Belege" directory and the chosen file's name replaces the field's text.
// Cancelling leaves the field as it is.
void lbPickVoucherInto(wxWindow* parent, wxTextCtrl* field);
