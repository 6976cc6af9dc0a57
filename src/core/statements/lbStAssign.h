// What the assignment dialog and the distribution dialog of the statement
// windows do, without windows.
//
// lbAssignRows: one row per account of a type (expense, income, asset or
// liability), sorted by "number|name", each with the first line in
// depth-first order that holds the account (by its whole number).
//
// lbDistribution: the lines one account is assigned to, with their shares,
// as the user changes them; apply() writes the changes into the line
// records. An account stands at most once on a line: adding it to a line
// that holds it replaces its share.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct lbAssignRow {
    wxString number;
    wxString name;
    int line = -1; // first record holding the account, -1 when none
};

class lbAssignRows {
public:
    // The rows of the accounts in balanceLines ("number;name;...", nullptr
    // for none), for lines of the type, with the labels of the lines
    // (lbStTree::zehnZeiTxt). The accounts named in first (those the
    // statement leaves out) come at the top, the others after them.
    void fill(const wxArrayString* balanceLines, const wxArrayString& records, const wxArrayString& labels,
              const wxString& type, const std::vector<wxString>& first = {});
    // Finds every row's line again (after the records changed).
    void refresh(const wxArrayString& records);

    const wxString& type() const { return m_type; }
    int count() const { return static_cast<int>(m_rows.size()); }
    // How many rows at the top are accounts of first.
    int firstCount() const { return m_first; }
    const lbAssignRow& row(int k) const { return m_rows[static_cast<size_t>(k)]; }
    // Row of an account, -1 when none.
    int find(const wxString& number) const;

    // First list: "number|name".
    wxString accountText(int k) const;
    // Second list: "number|(line)|label", or the number alone.
    wxString lineText(int k) const;
    // What the distribution dialog is given: "type|number|name".
    wxString distributionText(int k) const;

private:
    wxString m_type;
    wxArrayString m_labels;
    std::vector<lbAssignRow> m_rows;
    int m_first = 0;
};

class lbDistribution {
public:
    struct Entry {
        wxString item; // number, or number + ":" + share
        int line = -1;
        // "item#line"
        wxString occurrence() const;
    };

    // records: the line list the changes go to (kept by reference);
    // accountText: "type|number|name" (lbAssignRows::distributionText).
    lbDistribution(wxArrayString& records, const wxString& accountText);

    const wxString& type() const { return m_type; }
    const wxString& number() const { return m_number; }
    // The current assignments, first those found at opening, in line order.
    const std::vector<Entry>& entries() const { return m_entries; }

    // "hinzufügen": assigns the account to line with a typed share (an
    // earlier entry of that line is replaced). False, and nothing changes,
    // for a line of another type or an invalid line. The result's position
    // in entries() goes to *at when given.
    bool add(int line, const wxString& typedPercent, int* at = nullptr);
    // "löschen": removes entry k; false for an invalid k.
    bool remove(int k);

    // "Ok": the assignments that went are removed from their records, the
    // new ones appended. The result is the line of the first new
    // assignment, -1 when there is none.
    int apply();

private:
    wxArrayString& m_records;
    wxString m_type;
    wxString m_number;
    std::vector<Entry> m_initial;
    std::vector<Entry> m_entries;
};
