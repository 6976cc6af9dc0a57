/*
 * Adds booking amounts to the sums of the account list and rewrites the balance of each account it
 * touches. Every cell is changed through setCell, which notes the old text first, so undoChanges
 * can put the list back after a posting that fails. Accounts are found by rowOf, which tries the
 * known position before it searches.
 */
#include "core/posting/lbBuFi.h"

#include "core/store/lbCents.h"
#include "core/store/lbTables.h"
#include "core/store/lbValTest.h"

namespace {
// A sum cell of the account list in cents; the posting engine refuses an
// account whose cells are no amounts before it gets here (an empty cell is 0).
int64_t sumCents(const wxString& cell) {
    const lbAmountField field = lbValTest::readAmount(cell, lbMaxSumDigits);
    return field.kind == lbAmountValue || field.kind == lbAmountNegative ? field.cents : 0;
}
} // namespace

lbBuFi::lbBuFi(const wxArrayString& types, const lbAccountPositions& positions, AOfK& debit, AOfK& credit)
    : m_types(types), m_positions(positions), m_debit(debit), m_credit(credit) {}

// The stored position is only a hint. It counts when the list has as many rows as there are types
// and the row really holds the number; otherwise the list is searched from the top and the first
// match wins.
int lbBuFi::rowOf(const lbRows& list, const wxString& number) const {
    const int rows = list.rowCount();
    const auto it = m_positions.find(number);
    if (it != m_positions.end() && it->second >= 0 && it->second < rows &&
        static_cast<size_t>(rows) == m_types.size()) {
        const int row = it->second;
        const wxString* ref = list.cellRef(row, KN_NR);
        if (ref ? *ref == number : list.cell(row, KN_NR) == number)
            return row;
    }
    for (int r = 0; r < rows; ++r) {
        const wxString* ref = list.cellRef(r, KN_NR);
        if (ref ? *ref == number : list.cell(r, KN_NR) == number)
            return r;
    }
    return -1;
}

bool lbBuFi::dedoub() const {
    for (const BuW& s : m_debit)
        for (const BuW& h : m_credit)
            if (s.number == h.number)
                return true;
    return false;
}

// Returns the number of sides handled, including those whose account is not in the list. Any side
// other than lbSideDebit is treated as credit.
int lbBuFi::updAllKoList(lbRows& list, const wxString& dateText, int side) {
    const bool credit = side != lbSideDebit;
    const AOfK& sides = credit ? m_credit : m_debit;
    for (const BuW& w : sides)
        updateKoList(list, w.cents, w.number, dateText, credit ? lbSideCredit : lbSideDebit);
    return static_cast<int>(sides.size());
}

void lbBuFi::setCell(lbRows& list, int row, int col, const wxString& text) {
    // The old text has to be read before the cell is overwritten.
    m_changes.push_back({row, col, list.cell(row, col)});
    list.setCell(row, col, text);
}

int lbBuFi::updateKoList(lbRows& list, int64_t cents, const wxString& number, const wxString& dateText,
                         int side) {
    const int row = rowOf(list, number);
    // Tested before the first change, so an unknown account leaves neither a new date nor an undo
    // entry.
    if (row < 0)
        return -1;

    setCell(list, row, KN_DATE_LB, dateText);
    // Whole cents, so that no sum drifts however large it grows.
    int64_t s = sumCents(list.cell(row, KN_SUM_S));
    // Both sums are needed for the balance though only one changes. With S 100,00 and H 250,00 a
    // debit of 30,00 gives S 130,00 and a balance of 25000 - 13000 = 12000 cents, "120,00".
    int64_t h = sumCents(list.cell(row, KN_SUM_H));
    // The balance is always "Summe H" minus "Summe S", whatever the type.
    if (side == lbSideCredit) {
        h += cents;
        setCell(list, row, KN_SUM_H, lbFormatCents(h));
    } else {
        s += cents;
        setCell(list, row, KN_SUM_S, lbFormatCents(s));
    }
    setCell(list, row, KN_SALDO, lbFormatCents(h - s));
    setCell(list, row, KN_LAST, lbFormatCents(cents));
    return row;
}

void lbBuFi::undoChanges(lbRows& list) {
    // Backwards, because a cell may have changed twice: going from 10 to 20 to 30 notes 10 and 20,
    // and only the reverse order ends at 10.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        list.setCell(it->row, it->col, it->old);
    m_changes.clear();
}
