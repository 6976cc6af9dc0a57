// Sums of the statement trees.
#pragma once

class lbBiCalOb {
public:
    lbBiCalOb() = default;
};

extern lbBiCalOb* glBiCalOb;
