// Program entry point.
#include "gui/app/lbApp.h"

wxIMPLEMENT_APP(lbApp);
