// The posting engine's account index.
#pragma once

class lbRows;

class lbIni {
public:
    lbIni() = default;
    // Re-reads the index from the account list (with no list: from the list
    // the index remembers).
    bool readIniLi(lbRows* list = nullptr);
};
