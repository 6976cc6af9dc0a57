// What the small "%" button next to an amount field does, shared by the entry
// window and the template editor.
#pragma once

class wxTextCtrl;
class wxWindow;

// "%" next to an amount: with text in the field, the percent calculator
// opens on it and its result goes to the clipboard ("Kopieren", the field
// stays as it is) or into the field ("Einsetzen"); with an empty field, a
// number on the clipboard is pasted into it.
void lbPercentOrPaste(wxWindow* parent, wxTextCtrl* amount);

// The voucher "<>" button is lbPickVoucherInto (gui/store/lbFileDialogs.h).
