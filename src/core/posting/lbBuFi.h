// Account-list updater of the posting engine: updates the sums, balance and
// last-posting cells of the accounts of a booking record in the account list
// (the very list the accounts window shows), and can take those changes back.
#pragma once

#include "core/posting/lbPosting.h"
#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class lbBuFi {
public:
    // The types list of the account index and the positions of its numbers
    // (shared, not owned), and the debit and credit sides of the record
    // being posted.
    lbBuFi(const wxArrayString& types, const lbAccountPositions& positions, AOfK& debit, AOfK& credit);

    // True when an account number of the debit sides equals (exactly) one of
    // the credit sides.
    bool dedoub() const;

    // Updates the account of every credit side (side not 0) or every debit
    // side (side 0), in order; returns the number of sides. An account that
    // occurs several times is updated once per occurrence.
    int updAllKoList(lbRows& list, const wxString& dateText, int side);

    // Updates the first row whose column 0 is number: "Datum LB" = dateText,
    // "Summe H" (side 3) or "Summe S" (side 0) grows by cents, "Saldo" =
    // "Summe H" - "Summe S", "Letzte Buchung" = cents / 100. Returns the row,
    // or -1 (nothing changed) when no row has that number.
    int updateKoList(lbRows& list, int64_t cents, const wxString& number, const wxString& dateText, int side);

    // Every cell change made by updateKoList since the last clearChanges()
    // is remembered; undoChanges() writes the old texts back, newest first.
    void clearChanges() { m_changes.clear(); }
    void undoChanges(lbRows& list);

    // The first row of list whose number is number; -1 when none. The row
    // the index names is taken when the list still has the index's length
    // and that row holds the number; otherwise the list is searched.
    int rowOf(const lbRows& list, const wxString& number) const;

private:
    struct CellChange {
        int row;
        int col;
        wxString old;
    };
    void setCell(lbRows& list, int row, int col, const wxString& text);

    const wxArrayString& m_types;
    const lbAccountPositions& m_positions;
    AOfK& m_debit;
    AOfK& m_credit;
    std::vector<CellChange> m_changes;
};
