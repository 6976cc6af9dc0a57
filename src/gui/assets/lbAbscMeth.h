// Method dialog "Abschreibung": a radio box of the depreciation methods.
#pragma once

#include <wx/dialog.h>

class wxRadioBox;

constexpr int lbID_ABSC_METHOD = 999; // the radio box "Methode"

class lbAbscMeth : public wxDialog {
public:
    explicit lbAbscMeth(wxWindow* parent);
    // The chosen method without trailing blanks; false when none is chosen.
    bool getMethString(wxString& text) const;

private:
    wxRadioBox* m_box = nullptr;
};
