/*
 * Adds the amounts of a booking record to its accounts' rows in the account list and recomputes
 * their balances. Each cell write passes through setCell, which logs the old text, so undoChanges
 * can restore the list after a failed posting. The log keeps growing over several records until it
 * is cleared.
 */
#include "core/posting/lbBuFi.h"

#include "core/store/lbFuE.h"
#include "core/store/lbTables.h"

namespace {
// The stored sums are read with the "01" nudge of stDbl, so a balance that is
// nothing to the cent can come out a hair below zero; it is written "0,00",
// not "-0,00".
wxString balanceText(double value) {
    wxString text = lbFuE::formatTwoDecimals(value);
    if (text == "-0,00")
        text = "0,00";
    return text;
}
} // namespace

lbBuFi::lbBuFi(const wxArrayString& types, const lbAccountPositions& positions, AOfK& debit, AOfK& credit)
    : m_types(types), m_positions(positions), m_debit(debit), m_credit(credit) {}

int lbBuFi::rowOf(const lbRows& list, const wxString& number) const {
    const int rows = list.rowCount();
    const auto it = m_positions.find(number);
    // The index stores -1 for a number that occurs twice, which leads to the search below and so
    // to the first row.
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

int lbBuFi::updAllKoList(lbRows& list, const wxString& dateText, int side) {
    const bool credit = side != lbSideDebit;
    const AOfK& sides = credit ? m_credit : m_debit;
    for (const BuW& w : sides)
        updateKoList(list, w.cents, w.number, dateText, credit ? lbSideCredit : lbSideDebit);
    // Counts the sides, even those whose account has no row in the list.
    return static_cast<int>(sides.size());
}

void lbBuFi::setCell(lbRows& list, int row, int col, const wxString& text) {
    // The old text must be read before the write. The log holds row numbers, so rows must not be
    // inserted or deleted before an undo.
    m_changes.push_back({row, col, list.cell(row, col)});
    list.setCell(row, col, text);
}

int lbBuFi::updateKoList(lbRows& list, int64_t cents, const wxString& number, const wxString& dateText,
                         int side) {
    const int row = rowOf(list, number);
    if (row < 0)
        return -1;

    setCell(list, row, KN_DATE_LB, dateText);
    wxString sText = list.cell(row, KN_SUM_S);
    wxString hText = list.cell(row, KN_SUM_H);
    const double s = lbFuE::stDbl(sText);
    const double h = lbFuE::stDbl(hText);
    const double amount = static_cast<double>(cents);
    // The balance is always "Summe H" minus "Summe S", whatever the type.
    if (side == lbSideCredit) {
        // With "Summe H" 100,00, "Summe S" 30,00 and 1950 cents, the new "Summe H" is (10000 +
        // 1950) / 100 = 119,50 and the balance 89,50.
        const double h2 = (h * 100.0 + amount) / 100.0;
        setCell(list, row, KN_SUM_H, lbFuE::formatTwoDecimals(h2));
        setCell(list, row, KN_SALDO, balanceText(h2 - s));
    } else {
        const double s2 = (s * 100.0 + amount) / 100.0;
        setCell(list, row, KN_SUM_S, lbFuE::formatTwoDecimals(s2));
        setCell(list, row, KN_SALDO, balanceText(h - s2));
    }
    setCell(list, row, KN_LAST, lbFuE::formatTwoDecimals(amount / 100.0));
    return row;
}

void lbBuFi::undoChanges(lbRows& list) {
    // Newest first matters when an account was hit twice: after 100,00 to 150,00 to 170,00 the
    // undo writes 150,00, then 100,00.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        list.setCell(it->row, it->col, it->old);
    m_changes.clear();
}
