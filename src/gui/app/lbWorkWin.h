// Base of the work windows: a panel in the notebook whose identifier is
// 500 plus its kind, on the common light green background.
#pragma once

#include "core/app/lbWinKind.h"

#include <wx/panel.h>

class wxNotebook;

class lbWorkWin : public wxPanel {
public:
    lbWorkWin(wxWindow* notebook, int kind);
    int kind() const { return m_kind; }
    // Called after a downloaded reference file was put into the database for
    // this window (the statement windows reload their file lists).
    virtual void reloadDownloaded() {}
    // True while the window holds something the user typed or changed that
    // is not saved yet; the frame asks before the program ends.
    virtual bool hasUnsavedChanges() const { return false; }
    // Called when the user turns to this window's page of the notebook.
    virtual void pageShown() {}

    // Shows text in the status bar of the frame the window is in (when that
    // frame has one).
    void showStatus(const wxString& text);

    static int idOfKind(int kind) { return 500 + kind; }
    static const wxColour& background();

private:
    int m_kind;
};
