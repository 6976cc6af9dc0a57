// Locations of the statement structure files.
#pragma once

class lbBiDa {
public:
    lbBiDa() = default;
};

extern lbBiDa* glBiDa;
