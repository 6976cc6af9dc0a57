// One side of the balance sheet as a tree: the view of a side model
// (lbBiTree, owned by the window's lbBiSheet) with the columns of the side
// name, "davon", " " and "Summe".
#pragma once

#include "core/statements/lbBiTree.h"
#include "gui/statements/lbStView.h"

class lbBiLi : public lbStView {
public:
    lbBiLi(wxWindow* parent, wxWindowID id, lbBiTree& side);

    lbStTree& model() override { return m_side; }
    const lbStTree& model() const override { return m_side; }
    lbBiTree& side() { return m_side; }

private:
    lbBiTree& m_side;
};
