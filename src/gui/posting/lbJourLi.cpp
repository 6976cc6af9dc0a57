#include "gui/posting/lbJourLi.h"

#include "core/app/lbFu.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"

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
    const int shown = (count >= 1 && count + 1 < available) ? count + 1 : available;
    for (int i = 0; i < shown; ++i)
        addColumn(table[i].heading, table[i].width);
}

void lbJourLi::showWholeStamps() {
    const int stampWidth = GetTextExtent("00.00.0000 00:00:00").GetWidth() + 16;
    if (GetColumnWidth(0) < stampWidth)
        SetColumnWidth(0, stampWidth);
}

int lbJourLi::loadList(const wxString& fileName, bool reverse) {
    // The rows are drawn once at the end, not once per line read.
    Freeze();
    const int rows = lbJournalLoad(*this, fileName, reverse);
    Thaw();
    return rows;
}

int lbJourLi::AddLines(lbRows& bookingList, wxArrayString& lines, wxString* stamp) {
    const wxString t = lbJetzt();
    if (stamp)
        *stamp = t;
    return lbJournalAddLines(*this, bookingList, t, lines);
}
