// Line dialog "Konten für Saldensumme  in Zeile wählen": renames a statement
// line and chooses the accounts (with optional shares) that feed it. The
// profit-and-loss form (lbBKLineDia) offers expense or income accounts, the
// balance-sheet form (lbBBLineDia) asset or liability accounts, by the type
// of the line; lines of other types only get a new name. The lists and the
// record written back are the core's lbLineAccounts.
#pragma once

#include "core/statements/lbLineEdit.h"

#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;

constexpr int lbID_LINE_NAME = 600;      // the line's name
constexpr int lbID_LINE_PERCENT = 225;   // share for the next assignment
constexpr int lbID_LINE_ASSIGN = 240;    // ">"
constexpr int lbID_LINE_REMOVE = 241;    // "<"
constexpr int lbID_LINE_AVAILABLE = 243; // accounts not assigned to the line
constexpr int lbID_LINE_ASSIGNED = 244;  // assignments of the line

class lbLineDia : public wxDialog {
public:
    // records: the tree's line list (getsKoLi); index: the line's record;
    // name: its name without display prefix. kind 0 profit and loss, 1
    // balance sheet (the title of its messages).
    lbLineDia(wxWindow* parent, int kind, wxArrayString& records, const wxString& name, int index);

    // After "Ok": writes the assignments into the line's record and gives
    // back the typed name.
    void getSumLine(wxString& name);

    const lbLineAccounts& lists() const { return m_lists; }

private:
    // Shows the model's lists; select: entries to select in each list.
    void prepList(int available, int assigned);
    void OnInsert(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    int m_kind;
    wxArrayString& m_records;
    int m_index;
    lbLineAccounts m_lists;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_percent = nullptr;
    wxListBox* m_available = nullptr;
    wxListBox* m_assigned = nullptr;
};

class lbBKLineDia : public lbLineDia {
public:
    lbBKLineDia(wxWindow* parent, wxArrayString& records, const wxString& name, int index)
        : lbLineDia(parent, 0, records, name, index) {}
};

class lbBBLineDia : public lbLineDia {
public:
    lbBBLineDia(wxWindow* parent, wxArrayString& records, const wxString& name, int index)
        : lbLineDia(parent, 1, records, name, index) {}
};
