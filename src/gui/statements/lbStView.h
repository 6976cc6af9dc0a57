// A statement shown as a tree list: the view of one core statement model
// (lbStTree). The tree is rebuilt from the model's rows after every change
// (showModel); a click selects the model's line of the same position, and
// the model's selection is shown again after each rebuild. The two statement
// trees (lbGVALi, lbBiLi) only add their columns and their model.
#pragma once

#include <wx/treelist.h>

#include <vector>

class lbStTree;

class lbStView : public wxTreeListCtrl {
public:
    // Column widths of the display columns (text, "davon", sign, sum).
    struct Columns {
        wxString text;
        int widths[4];
    };

    lbStView(wxWindow* parent, wxWindowID id, const Columns& columns, const wxSize& minSize);

    virtual lbStTree& model() = 0;
    virtual const lbStTree& model() const = 0;

    // Rebuilds the tree from the model: one item per line, every level
    // expanded, the model's selected line selected.
    void showModel();

    // The line shown at item, -1 for none (also for the rows of the accounts
    // the statement leaves out); the item of line i.
    int lineOf(const wxTreeListItem& item) const;
    wxTreeListItem itemOf(int line) const;
    // What the control shows for line i in column.
    wxString shownText(int line, int column) const;
    // Rows shown: the lines and the rows the statement adds below them.
    int shownLines() const { return static_cast<int>(m_items.size()); }
    wxTreeListItem itemOfRow(int row) const;
    wxString shownRowText(int row, int column) const;

private:
    void OnSelectionChanged(wxTreeListEvent& event);
    // The text column takes the width the other columns leave, at least
    // its own width, so that long line texts stay readable.
    void OnSize(wxSizeEvent& event);

    Columns m_columns;

    std::vector<wxTreeListItem> m_items; // item of each row, in depth-first order
    std::vector<int> m_rowLines;         // the model's line of each row, -1 for an added row
    bool m_filling = false;
};
