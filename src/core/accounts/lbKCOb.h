// Account data queries over the account list and the ledger sheets.
#pragma once

class lbKCOb {
public:
    lbKCOb() = default;
};

extern lbKCOb* lbKO;
