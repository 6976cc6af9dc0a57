#include "core/statements/lbBiCalOb.h"

lbBiCalOb* glBiCalOb = nullptr;
