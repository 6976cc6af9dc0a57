// Locations of the statement structure files: "Bilanz/XML" holds the
// profit-and-loss structures, "Bilanz/BDF" the balance-sheet structures.
#pragma once

#include <wx/string.h>

class lbBiDa {
public:
    lbBiDa() = default;

    // path becomes the structure directory of the statement kind (0 profit and
    // loss, any other kind the balance sheet), created when missing. True when
    // it existed already; false when it was just created or there is no
    // database (path then empty).
    bool getGXPath(wxString& path, int kind) const;
};

extern lbBiDa* glBiDa;
