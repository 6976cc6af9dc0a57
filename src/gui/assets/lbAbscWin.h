// Depreciation notes window.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbAbscWin : public lbWorkWin {
public:
    lbAbscWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
