#include "gui/entry/lbDateCmb.h"

#include "core/app/lbFu.h"
#include "core/store/lbClock.h"

#include <cstdint>

namespace {
// Items carry a small integer as their untyped client data.
void* intAsData(int value) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(value));
}
int dataAsInt(void* data) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(data));
}
} // namespace

lbDateCmb::lbDateCmb(wxWindow* parent, wxWindowID id, int kind, Option option)
    : wxChoice(parent, id), m_kind(kind) {
    const wxDateTime today = lbNow();
    if (kind == dtMonths) {
        if (!lbDt)
            lbInitRegistry(); // points the month table holder at its static object
        for (int m = 0; m < 12; ++m)
            Append(lbDt->month(m), intAsData(m));
        if (option == WithWholeYear)
            Append("Gesamtjahr", intAsData(-1));
        SetSelection(static_cast<int>(today.GetMonth()));
    } else if (kind == dtYears) {
        const int year = today.GetYear();
        for (int y = year + 1; y >= year - 9; --y)
            Append(wxString::Format("%d", y), intAsData(y));
        SetSelection(1);
    }
}

int lbDateCmb::getIData() const {
    const int sel = GetSelection();
    if (sel == wxNOT_FOUND)
        return -1;
    // Years and the whole year carry their value; a month its index.
    if (m_kind == dtYears || m_kind == dtMonths)
        return dataAsInt(GetClientData(static_cast<unsigned int>(sel)));
    return sel;
}
