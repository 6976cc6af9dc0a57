// Profit-and-loss statement window.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbGVAWin : public lbWorkWin {
public:
    lbGVAWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
