// Assignment dialog "Konten den Zeilen zuordnen", shown beside its statement
// window without being modal: one row per account (first list) with the
// first statement line it feeds (second list), and "verteilen", which
// distributes the selected account over several lines (lbBProzDia). The
// profit-and-loss form (lbBKZeiNrDia) lists the expense or the income
// accounts on "Aufwand" / "Ertrag"; the balance-sheet form (lbBBZeiNrDia)
// the accounts of its side. "beenden" (and the close box) saves the
// structure when anything was distributed, and closes.
#pragma once

#include "core/statements/lbStAssign.h"

#include <wx/dialog.h>

class lbStTree;
class lbStWin;
class wxListBox;
class wxStaticText;

constexpr int lbID_ZEI_EXPENSE = 367;    // "Aufwand"
constexpr int lbID_ZEI_INCOME = 368;     // "Ertrag"
constexpr int lbID_ZEI_DISTRIBUTE = 369; // "verteilen"
constexpr int lbID_ZEI_END = 242;        // "beenden"
constexpr int lbID_ZEI_ACCOUNTS = 375;   // the accounts
constexpr int lbID_ZEI_LINES = 376;      // the line of each account
constexpr int lbID_ZEI_LEFT_OUT = 377;   // how many accounts the statement leaves out

class lbZeiNrDia : public wxDialog {
public:
    // The window is told of changes and of the end; tree: its statement
    // (the records and labels the dialog works on).
    lbZeiNrDia(lbStWin* window, lbStTree& tree);

    // Fills both lists with the accounts of a type ("EFA", "EFE", "BSA",
    // "BSP"), those the statement leaves out (lbStTree::unassigned) at the
    // top, and says how many they are.
    void prepList(const wxString& type);
    const lbAssignRows& rows() const { return m_rows; }
    bool changed() const { return m_changed; }

    void OnProz(wxCommandEvent& event);
    void OnEnd(wxCommandEvent& event);

protected:
    // Adds the buttons of the form before "verteilen" (profit and loss).
    virtual void addTypeButtons(wxSizer*) {}

    // Builds the controls; called by the forms' constructors.
    void create();

private:
    void OnClose(wxCloseEvent& event);
    void OnSelect(wxCommandEvent& event);
    void showRows(int select);
    void finish();

    lbStWin* m_window;
    lbStTree& m_tree;
    wxArrayString m_labels;
    lbAssignRows m_rows;
    bool m_changed = false;
    bool m_finished = false;
    wxListBox* m_accounts = nullptr;
    wxListBox* m_lines = nullptr;
    wxStaticText* m_leftOut = nullptr;
};

class lbBKZeiNrDia : public lbZeiNrDia {
public:
    // Opens on the expense accounts when the statement leaves one out, else
    // on the income accounts when it leaves one of them out, else empty.
    lbBKZeiNrDia(lbStWin* window, lbStTree& tree);

private:
    void addTypeButtons(wxSizer* row) override;
};

class lbBBZeiNrDia : public lbZeiNrDia {
public:
    // aktiva: the Aktiva side (asset accounts), else the Passiva side.
    lbBBZeiNrDia(lbStWin* window, lbStTree& tree, bool aktiva);
};
