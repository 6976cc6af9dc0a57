/*
 * Holds journal lines, the time stamp first and the booking columns after it. Rows come from
 * loadList, which reads a month's file, or from AddLines, which posts a new record and shows it in
 * the same list. Record numbers are optional: showRecordNumbers must run before loadList for a
 * load to fill them.
 */
#include "gui/posting/lbJourLi.h"

#include "core/app/lbFu.h"
#include "core/audit/lbRecordNumbers.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbClock.h"

namespace {
const wxColour& listBackground() {
    static const wxColour colour(204, 255, 255);
    return colour;
}
} // namespace

lbJourLi::lbJourLi(wxWindow* parent, wxWindowID id, int count, const wxSize& size)
    : lbRowList(parent, id, wxDefaultPosition, size, wxLC_REPORT, "listCtrl") {
    SetBackgroundColour(listBackground());
    addColumn("Datum", 82);
    const lbColumn* table = (lbF && lbF->grux) ? lbF->grux : stGrux;
    const int available = lbColumnCount(table);
    // With ten table columns, a count of 3 shows four; a count of 0, or of 9 and more, shows all
    // ten.
    const int shown = (count >= 1 && count + 1 < available) ? count + 1 : available;
    // Amount columns (code 5) are right-aligned with thousands points.
    for (int i = 0; i < shown; ++i)
        if (table[i].code == 5)
            addAmountColumn(table[i].heading, table[i].width);
        else
            addColumn(table[i].heading, table[i].width);
    fitColumns(); // no heading cut
}

void lbJourLi::showWholeStamps() {
    const int stampWidth = GetTextExtent("00.00.0000 00:00:00").GetWidth() + 16;
    // A fixed 0 would widen "Nr." instead of the date once the numbers are shown.
    const int datum = m_numbers >= 0 ? 1 : 0; // "Nr." stands before it
    if (GetColumnWidth(datum) < stampWidth)
        SetColumnWidth(datum, stampWidth);
}

void lbJourLi::showRecordNumbers() {
    if (m_numbers >= 0)
        return;
    addColumn("Nr.", 55, wxLIST_FORMAT_RIGHT);
    m_numbers = GetColumnCount() - 1;
    // Appending the column leaves the indices of the journal columns unchanged; only the view
    // moves it. With ten columns before, the order becomes 10, 0, 1 and so on to 9.
    std::vector<int> order{m_numbers};
    for (int c = 0; c < m_numbers; ++c)
        order.push_back(c);
    setViewOrder(order);
}

int lbJourLi::loadList(const wxString& fileName, bool reverse) {
    // The rows are drawn once at the end, not once per line read.
    Freeze();
    const int rows = lbJournalLoad(*this, fileName, reverse);
    if (rows > 0 && m_numbers >= 0) {
        // An empty name stands for the current month, but the numbering is given a real file name,
        // so it is worked out here.
        wxString name = fileName;
        if (name.empty()) {
            const wxDateTime now = lbNow();
            name = lbJournalFileName(static_cast<int>(now.GetMonth()), now.GetYear());
        }
        lbFillRecordNumbers(*this, lbDatabasePath(), name, m_numbers, reverse);
    }
    fitColumns();
    Thaw();
    return rows;
}

int lbJourLi::AddLines(lbRows& bookingList, wxArrayString& lines, wxString* stamp) {
    // The clock is read once, so the posted lines and the caller's stamp agree. stamp is set even
    // when nothing gets posted.
    const wxString t = lbJetzt();
    if (stamp)
        *stamp = t;
    const int added = lbJournalAddLines(*this, bookingList, t, lines);
    if (added > 0)
        fitColumns();
    return added;
}
