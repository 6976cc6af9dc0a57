#include "core/statements/lbBiDa.h"

lbBiDa* glBiDa = nullptr;
