// What the line dialog and the insert dialog of the statement windows do,
// without windows.
//
// Line dialog: the accounts of the line's type split into those assigned to
// the line (with their shares) and those still available; ">" assigns an
// available account with a typed share, "<" takes an assignment back; "Ok"
// writes the assigned items into the line record. An account is matched by
// its whole number. Assignments of accounts that the chart does not offer
// (no longer there, or of another type) stay in the record and are listed
// as assigned, so that a dialog confirmed for a new name loses nothing.
//
// Insert dialog: the typed line text, the type choice and the position
// choice turned into the arguments of lbGVATree::insertLine.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class lbBiDa;

// One entry of the line dialog's lists, shown as text(): item + "|" + name.
struct lbAccountEntry {
    wxString item; // account number, or number + ":" + share when assigned with one
    wxString name; // account name
    int line = -1; // index of the account's balance line; -1 when the chart does not offer it
    wxString text() const { return item + "|" + name; }
};

class lbLineAccounts {
public:
    // record: a line record ("code TAB type TAB level TAB accounts");
    // offered: the balance lines of the line's type ("number;name;...",
    // offeredLines), nullptr when there are none.
    lbLineAccounts(const wxString& record, const wxArrayString* offered);

    // The balance lines a line of a type offers: "EFA" expense and "EFE"
    // income lines of kind 0, "BSA" asset and "BSP" liability lines of kind
    // 1; nullptr for any other type or a slot not yet filled.
    static const wxArrayString* offeredLines(const lbBiDa& data, const wxString& type);
    // Whether lines of the type take accounts ("EFA", "EFE", "BSA", "BSP").
    static bool takesAccounts(const wxString& type);
    // The type label of the dialog: "EFA | Aufwandskonto", "EFE |
    // Ertragskonto", "BSA | Aktiva", "BSP | Passiva"; any other type alone.
    static wxString typeLabel(const wxString& type);

    // Both lists sorted by their text.
    const std::vector<lbAccountEntry>& available() const { return m_available; }
    const std::vector<lbAccountEntry>& assigned() const { return m_assigned; }

    // ">": moves available entry index to the assigned list, with the share
    // of the typed percentage (lbStShareItem). False for an invalid index.
    bool assign(int index, const wxString& typedPercent);
    // "<": moves assigned entry index back to the available list without its
    // share; an account the chart does not offer leaves the lists. False for
    // an invalid index.
    bool unassign(int index);

    // The record with the assigned items, in list order, as its accounts
    // part: its first 8 characters (a TAB appended to a shorter one), then
    // each item and ";". A line whose type takes no accounts keeps its
    // record unchanged.
    wxString record() const;

private:
    void sortLists();

    wxString m_record;
    bool m_takesAccounts;
    std::vector<lbAccountEntry> m_available;
    std::vector<lbAccountEntry> m_assigned;
};

// The insert dialog's answer: name receives the typed text with trailing
// blanks removed; type "EFA" for type choice 0, "EFE" for 1, "Sum" for any
// other. The result is the position choice (lbInsMode, 0 to 3), or -1 when
// the name is empty.
int lbInsData(const wxString& typed, int typeChoice, int positionChoice, wxString& name, wxString& type);
