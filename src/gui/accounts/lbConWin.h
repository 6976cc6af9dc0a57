// Accounts window: the chart of accounts.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbConWin : public lbWorkWin {
public:
    lbConWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
