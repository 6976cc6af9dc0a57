#include "core/posting/lbIni.h"

bool lbIni::readIniLi(lbRows*) { return false; }
