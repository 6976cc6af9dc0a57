/*
 * Gives the work windows their identifier, common background and way to the status bar.
 */
#include "gui/app/lbWorkWin.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

lbWorkWin::lbWorkWin(wxWindow* notebook, int kind)
    : wxPanel(notebook, idOfKind(kind), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), m_kind(kind) {
    SetBackgroundColour(background());
}

void lbWorkWin::showStatus(const wxString& text) {
    // Without a frame or status bar the text is dropped.
    if (auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this)); frame && frame->GetStatusBar())
        frame->SetStatusText(text);
}

const wxColour& lbWorkWin::background() {
    static const wxColour colour(204, 255, 187);
    return colour;
}
