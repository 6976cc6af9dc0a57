// Opening-balance window.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbEBKWin : public lbWorkWin {
public:
    lbEBKWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
