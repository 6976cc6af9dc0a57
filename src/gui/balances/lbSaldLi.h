// Balance list: for one account type code and one period (a month or the
// whole year) every account of that type with the magnitude of its balance
// and its side, read from the ledger sheets; saved as a balance file and
// summed with a chosen sign.
#pragma once

#include "gui/store/lbRowList.h"

class lbSaldLi : public lbRowList {
public:
    // Five columns "Konto Nr", "Name", "Schlüssel", "Saldo", "Seite"; at
    // least as wide as the columns plus 30 pixels.
    explicit lbSaldLi(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Empties the list, remembers the period and, with an open database,
    // fills one row per account of the type: year 0 or less the current
    // one, month 0 ... 11 or -1 for the whole year. The number of accounts.
    int loadList(const wxString& type, int year, int month);

    // Writes the rows into the balance file of the period last loaded: the
    // rows written, 0 for nothing to write, -1 (path set) when the write
    // failed.
    int saveList(wxString* path = nullptr) const;

    // The signed sum as an amount text: debits minus credits with
    // debitFirst, credits minus debits otherwise; "0,00" for none.
    void getCheckedSum(wxString& text, bool debitFirst) const;

    const wxString& type() const { return m_type; }
    int year() const { return m_year; }
    int month() const { return m_month; }

private:
    wxString m_type;
    int m_year = 0;
    int m_month = -1;
};
