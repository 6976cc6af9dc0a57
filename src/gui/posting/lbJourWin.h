// Journal window: the journal of a chosen month.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbJourWin : public lbWorkWin {
public:
    lbJourWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {}
};
