// Monthly balances of the balance-sheet accounts (kind 6, page "Bestand"):
// asset accounts against liability accounts.
#pragma once

#include "gui/balances/lbSaldWin.h"

class lbBesWin : public lbSaldWin {
public:
    lbBesWin(wxWindow* notebook, int kind) : lbSaldWin(notebook, kind, stBesSetup) {}
};
