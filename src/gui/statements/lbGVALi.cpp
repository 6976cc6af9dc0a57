/*
 * Passes edits to the profit-and-loss model it owns, then rebuilds the visible tree from that
 * model, whether or not the edit was accepted.
 */
#include "gui/statements/lbGVALi.h"

namespace {
const lbStView::Columns kColumns = {"GUV", {580, 90, 20, 100}};
}

lbGVALi::lbGVALi(wxWindow* parent, wxWindowID id, lbBiDa& data)
    : lbStView(parent, id, kColumns, wxSize(850, 460)), m_tree(data) {}

lbStInsert lbGVALi::insertLine(const wxString& name, const wxString& type, int mode) {
    const lbStInsert result = m_tree.insertLine(name, type, mode);
    showModel();
    return result;
}

bool lbGVALi::delLine() {
    const bool deleted = m_tree.delLine();
    showModel();
    return deleted;
}
