// Balance-sheet window.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbBiWin : public lbWorkWin {
public:
    lbBiWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
