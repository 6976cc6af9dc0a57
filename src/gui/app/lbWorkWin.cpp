#include "gui/app/lbWorkWin.h"

lbWorkWin::lbWorkWin(wxWindow* notebook, int kind)
    : wxPanel(notebook, idOfKind(kind), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), m_kind(kind) {
    SetBackgroundColour(background());
}

const wxColour& lbWorkWin::background() {
    static const wxColour colour(204, 255, 187);
    return colour;
}
