/*
 * Builds a balance-sheet tree view whose first column is headed by the side's name.
 */
#include "gui/statements/lbBiLi.h"

namespace {
lbStView::Columns columnsOf(const lbBiTree& side) {
    return {side.sideName(), {330, 80, 4, 90}};
}
} // namespace

lbBiLi::lbBiLi(wxWindow* parent, wxWindowID id, lbBiTree& side)
    : lbStView(parent, id, columnsOf(side), wxSize(556, 460)), m_side(side) {}
