#include "gui/balances/lbSaldLi.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/balances/lbSalFu.h"
#include "core/store/lbFile.h"

lbSaldLi::lbSaldLi(wxWindow* parent, wxWindowID id) : lbRowList(parent, id) {
    SetBackgroundColour(wxColour(204, 255, 255));
    int width = 0;
    // "Saldo" (column 3) is an amount.
    for (const lbColumn* c = stSaldNu; c->heading[0] != 0; ++c) {
        if (c - stSaldNu == 3)
            addAmountColumn(c->heading, c->width);
        else
            addColumn(c->heading, c->width);
        width += c->width;
    }
    fitColumns(); // no heading cut
    SetMinSize(wxSize(width + 30, wxDefaultCoord));
}

int lbSaldLi::loadList(const wxString& type, int year, int month) {
    m_type = type;
    m_year = year;
    m_month = month;
    // Emptied first, so that a later save never writes old rows under the
    // name of the new period.
    deleteAll();
    if (lbDatabasePath().empty())
        return 0;
    int rows = 0;
    if (lbKO != nullptr) {
        rows = lbKO->readTyLi(this, type, year, month);
    } else {
        lbKCOb queries; // before the work panel made the shared one
        rows = queries.readTyLi(this, type, year, month);
    }
    fitColumns();
    return rows;
}

int lbSaldLi::saveList(wxString* path) const {
    return lbSalFu::salFileSave(*this, lbSalFu::headLine(), m_type, m_year, m_month, path);
}

void lbSaldLi::getCheckedSum(wxString& text, bool debitFirst) const {
    text = lbSalFu::sumText(lbSalFu::checkedSum(*this, debitFirst));
}
