#include "core/accounts/lbKCOb.h"

lbKCOb* lbKO = nullptr;
