// Account dialog "Konto erstellen": one account-list line typed by the user.
// Create mode shows the four master fields (number, name, type code, remark),
// change mode every field of the line. The dialog works on the caller's line
// buffer: change mode starts from it, getFillString writes the result into it.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxTextCtrl;

class lbKDial : public wxDialog {
public:
    enum {
        ID_FIELD0 = 366,      // entry of field i has id ID_FIELD0 + i
        ID_TYPE_FIELD = 368,  // the type-code entry
        ID_CODE_BUTTON = 600, // the first (and only) "X" button
    };

    lbKDial(wxWindow* parent, wxArrayString& line, bool changeMode);

    // Replaces the line buffer's content by the entries' texts (";" becomes a
    // blank in fields 0 to 3, "." is removed from fields 4 to 6).
    void getFillString();

    // Number of fields shown (4 in create mode, all columns in change mode).
    int fieldCount() const { return m_count; }
    bool changeMode() const { return m_change; }

    // "X": chooses the type code in the key dialog.
    void OnKNCode(wxCommandEvent& event);
    // "Ok": refuses an account number that cannot name a ledger sheet, so that
    // nothing typed is lost; otherwise ends the dialog with wxID_OK.
    void OnOk(wxCommandEvent& event);

private:
    wxTextCtrl* entry(int index) const;

    wxArrayString& m_line;
    bool m_change;
    int m_count = 0;

    wxDECLARE_EVENT_TABLE();
};
