// Monthly balance files.
#pragma once

class lbSalFu {
public:
    lbSalFu() = default;
};

extern lbSalFu* lbSF;
