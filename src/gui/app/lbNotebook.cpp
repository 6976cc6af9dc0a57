#include "gui/app/lbNotebook.h"

#include "gui/app/lbPanel.h"

lbNotebook::lbNotebook(lbPanel* panel)
    : wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook"), m_panel(panel) {}

void lbNotebook::AddClWin(int kind, wxWindow* window, const wxString& label, bool select) {
    if (kind >= 0 && kind < WK_COUNT)
        m_wins[kind] = window;
    AddPage(window, label, select);
}

wxWindow* lbNotebook::getNWin(int kind) const {
    if (kind < 0 || kind >= WK_COUNT)
        return nullptr;
    return m_wins[kind];
}
