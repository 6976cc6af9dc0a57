// Monthly balances of the balance-sheet accounts.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbBesWin : public lbWorkWin {
public:
    lbBesWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
