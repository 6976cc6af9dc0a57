// Distribution dialog "Konten  anteilig verteilen": the lines one account is
// assigned to, with their shares; "hinzufügen" assigns it to the selected
// line with the typed share (replacing a share it has there), "löschen"
// takes an assignment away. Only "Ok" followed by getProzList() changes the
// line records (the core's lbDistribution).
#pragma once

#include "core/statements/lbStAssign.h"

#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;

constexpr int lbID_PROZ_PERCENT = 368; // "Prozent:"
constexpr int lbID_PROZ_ACCOUNT = 370; // the account text
constexpr int lbID_PROZ_ADD = 371;     // "hinzufügen"
constexpr int lbID_PROZ_DELETE = 372;  // "löschen"
constexpr int lbID_PROZ_ENTRIES = 373; // the account's assignments
constexpr int lbID_PROZ_LINES = 374;   // the lines

class lbBProzDia : public wxDialog {
public:
    // labels: one per line record (lbStTree::zehnZeiTxt); records: the
    // tree's line list; accountText: "type|number|name".
    lbBProzDia(wxWindow* parent, const wxArrayString& labels, wxArrayString& records,
               const wxString& accountText);

    // After "Ok": writes the changes into the records; the line of the
    // first new assignment, -1 when none.
    int getProzList();

private:
    // Fills the lists (the labels, then the assignments).
    void prepList(const wxArrayString& labels);
    void showEntries(int select);
    void OnAdd(wxCommandEvent& event);
    void OnDel(wxCommandEvent& event);

    lbDistribution m_distribution;
    wxArrayString m_labels;
    wxListBox* m_entries = nullptr;
    wxListBox* m_lines = nullptr;
    wxTextCtrl* m_percent = nullptr;
};
