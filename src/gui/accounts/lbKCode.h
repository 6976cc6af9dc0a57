// Key dialog "Schlüssel wählen": the account type chosen from six named kinds
// and turned into its type code.
#pragma once

#include <wx/dialog.h>

class wxRadioBox;

class lbKCode : public wxDialog {
public:
    enum { ID_KIND = 370 }; // the "Konto Typ" radio box

    // The choice that code selects is preselected: the five known codes their
    // own kind, any other non-empty code "sonstiges Konto", the empty code the
    // first kind.
    lbKCode(wxWindow* parent, const wxString& code);

    // The type code of the selected choice ("BSA" ... "GVR", "DIV").
    void getCodeString(wxString& code) const;

private:
    wxRadioBox* m_kind;
};
