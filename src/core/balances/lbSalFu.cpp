#include "core/balances/lbSalFu.h"

lbSalFu* lbSF = nullptr;
