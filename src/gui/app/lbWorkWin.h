// Base of the work windows: a panel in the notebook whose identifier is
// 500 plus its kind, on the common light green background.
#pragma once

#include <wx/panel.h>

class wxNotebook;

enum lbWinKind {
    WK_ENTRY = 0,
    WK_JOURNAL = 1,
    WK_ACCOUNTS = 2,
    WK_EBK = 3,
    WK_LEDGER = 4,
    WK_PL_BALANCES = 5,
    WK_STOCK_BALANCES = 6,
    WK_PL_STATEMENT = 7,
    WK_BALANCE_SHEET = 8,
    WK_DEPRECIATION = 9,
    WK_COUNT = 10
};

class lbWorkWin : public wxPanel {
public:
    lbWorkWin(wxWindow* notebook, int kind);
    int kind() const { return m_kind; }
    // Called after a downloaded reference file was put into the database for
    // this window (the statement windows reload their file lists).
    virtual void reloadDownloaded() {}

    static int idOfKind(int kind) { return 500 + kind; }
    static const wxColour& background();

private:
    int m_kind;
};
