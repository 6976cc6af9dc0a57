// "Bücher prüfen": the books' consistency and the verification of the audit
// trail, run from the menu; the findings with their codes in a read-only
// dialog, the run and its result written into the change log. Also the
// quick check at start.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class lbCheckDia : public wxDialog {
public:
    enum { ID_TEXT = 961 }; // the findings, or the chain's head when there is none

    lbCheckDia(wxWindow* parent, const wxString& text);
    wxString text() const;

private:
    wxTextCtrl* m_text;
};

// Checks the open database and shows the dialog; the run goes into the
// change log ("PRUEFUNG").
void lbCheckBooks(wxWindow* parent);

// The quick check at start (the chain of the current and the previous
// month): the first finding, with the hint to run "Bücher prüfen", in a
// message box; nothing when there is none.
void lbQuickCheckAtStart(const wxString& db);
