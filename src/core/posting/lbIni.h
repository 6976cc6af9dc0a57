// The posting engine's account index (filled in by the posting engine).
#pragma once

class lbIni {
public:
    lbIni() = default;
};
