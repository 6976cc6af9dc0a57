// General-ledger window: two ledger sheets side by side.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbBuWin : public lbWorkWin {
public:
    lbBuWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
