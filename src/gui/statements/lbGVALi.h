// The profit-and-loss tree: the view of the profit-and-loss model
// (lbGVATree) with the columns "GUV", "davon", " " and "Summe". Editing goes
// through the model and the tree is rebuilt after each change.
#pragma once

#include "core/statements/lbGVATree.h"
#include "gui/statements/lbStView.h"

class lbBiDa;

class lbGVALi : public lbStView {
public:
    lbGVALi(wxWindow* parent, wxWindowID id, lbBiDa& data);

    lbStTree& model() override { return m_tree; }
    const lbStTree& model() const override { return m_tree; }
    lbGVATree& tree() { return m_tree; }
    const lbGVATree& tree() const { return m_tree; }

    // The model's editing, each followed by a rebuild of the tree.
    lbStInsert insertLine(const wxString& name, const wxString& type, int mode);
    bool delLine();

private:
    lbGVATree m_tree;
};
