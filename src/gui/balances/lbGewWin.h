// Monthly balances of the profit-and-loss accounts (kind 5, page
// "Gewinn/Verlust"): expense accounts against revenue accounts.
#pragma once

#include "gui/balances/lbSaldWin.h"

class lbGewWin : public lbSaldWin {
public:
    lbGewWin(wxWindow* notebook, int kind) : lbSaldWin(notebook, kind, stGewSetup) {}
};
