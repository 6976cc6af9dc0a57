#include "core/statements/lbGHtm.h"

lbGHtm* glHtmOb = nullptr;
