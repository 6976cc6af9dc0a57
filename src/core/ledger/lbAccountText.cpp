/*
 * Reading cuts at the first "|", so a name containing further bars does not disturb the number.
 */
#include "core/ledger/lbAccountText.h"

wxString lbAccountTextNumber(const wxString& text) {
    wxString number = text.BeforeFirst('|');
    number.Trim(true).Trim(false);
    return number;
}

wxString lbAccountText(const wxString& number, const wxString& name) {
    if (name.empty())
        return number;
    return number + " | " + name;
}
