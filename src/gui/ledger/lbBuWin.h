// General-ledger window (kind 4, page "Hauptbuch"): the ledger sheets of two
// accounts (or of one account in two years) side by side with their debit
// and credit totals; from a selected ledger line the posting viewer shows the
// whole booking record. The window only reads files.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbBuLi;
class lbDateCmb;
class lbRows;
class wxListEvent;
class wxRadioButton;
class wxTextCtrl;

// Fixed identifiers of the general-ledger window's controls (the year
// selector is lbID_YEAR_CMB, 3015).
constexpr int lbID_BU_PICK = 623;    // "<>": account picker into the account field
constexpr int lbID_BU_ACCOUNT = 624; // account field, "number | name" or a bare number
constexpr int lbID_BU_SHOW = 625;    // "zeige"
constexpr int lbID_BU_RECORD = 626;  // "Buchung"
constexpr int lbID_BU_LEFT = 627;    // radio "links" ("rechts" has no fixed identifier)
constexpr int lbID_BU_KSL = 628;     // debit total of the left list
constexpr int lbID_BU_KHL = 629;     // credit total of the left list
constexpr int lbID_BU_KSR = 630;     // debit total of the right list
constexpr int lbID_BU_KHR = 631;     // credit total of the right list
constexpr int lbID_BU_LIST = 500;    // both sheet lists

class lbBuWin : public lbWorkWin {
public:
    lbBuWin(wxWindow* notebook, int kind);

    // "<>": the account picker; on OK the account field becomes "number | name".
    void OnKoNo(wxCommandEvent& event);
    // "zeige": loads the chosen side with the sheet of the field's account
    // for the selected year and sets that side's totals.
    void OnShow(wxCommandEvent& event);
    // "Buchung": opens the posting viewer for the row the user selected last
    // (in either list), or for the first selected row of the chosen side;
    // nothing without a selected row.
    void OnBuLe(wxCommandEvent& event);

    // Writes the sum of one column of list into total ("0,00" for none).
    static void stAddRow(const lbRows& list, wxTextCtrl* total, int column);

    lbBuLi* leftList() const { return m_lists[0]; }
    lbBuLi* rightList() const { return m_lists[1]; }

private:
    // 0 when "links" is selected, 1 for "rechts".
    int chosenSide() const;
    // The list whose row "Buchung" shows.
    int viewedSide() const;
    void OnRowSelected(wxListEvent& event);

    lbDateCmb* m_years = nullptr;
    wxTextCtrl* m_account = nullptr;
    wxRadioButton* m_left = nullptr;
    lbBuLi* m_lists[2] = {nullptr, nullptr};
    wxTextCtrl* m_debitTotal[2] = {nullptr, nullptr};
    wxTextCtrl* m_creditTotal[2] = {nullptr, nullptr};
    // The account text each list was loaded with; the viewer shows it.
    wxString m_shownAccount[2];
    // The list in which a row was selected last; -1 before any.
    int m_clickedSide = -1;

    wxDECLARE_EVENT_TABLE();
};
