// HTML writer of the statements.
#pragma once

class lbGHtm {
public:
    lbGHtm() = default;
};

extern lbGHtm* glHtmOb;
