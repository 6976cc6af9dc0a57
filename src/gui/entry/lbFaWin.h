// Entry window: composing and saving booking records.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbFaWin : public lbWorkWin {
public:
    lbFaWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
