// Monthly balances of the profit-and-loss accounts.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbGewWin : public lbWorkWin {
public:
    lbGewWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
