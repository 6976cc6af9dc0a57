// The notebook of work windows; keeps a table from window kind to window so
// that one work window can reach another.
#pragma once

#include "gui/app/lbWorkWin.h"

#include <wx/notebook.h>

class lbPanel;

class lbNotebook : public wxNotebook {
public:
    explicit lbNotebook(lbPanel* panel);

    // Records window under kind and appends it as the last page.
    void AddClWin(int kind, wxWindow* window, const wxString& label, bool select);
    // The window of kind, or nullptr when that kind was not built or is outside 0..9.
    wxWindow* getNWin(int kind) const;

private:
    lbPanel* m_panel;
    wxWindow* m_wins[WK_COUNT] = {};
    int m_downloadKind = -1;   // kind of the window that started the current download
    wxString m_downloadFile;   // file name of the current download
};
