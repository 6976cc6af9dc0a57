#include "core/statements/lbStItems.h"

#include "core/store/lbFuE.h"

#include <cmath>

wxArrayString lbStItems(const wxString& accounts) {
    wxArrayString items;
    for (wxString item : wxSplit(accounts, ';', '\0')) {
        item.Trim(true);
        if (!item.empty())
            items.Add(item);
    }
    return items;
}

wxString lbStItemNumber(const wxString& item) {
    wxString number = item.BeforeFirst(':');
    return number.Trim(true).Trim(false);
}

wxString lbStShareText(const wxString& typed) {
    wxString text = typed;
    const double percent = lbFuE::stDbl(text);
    if (!(percent > 0.0 && percent < 100.0))
        return wxString();
    // Hundredths of a percent; a share that rounds to 0 or 100 is no share.
    const long hundredths = std::lround(percent * 100.0);
    if (hundredths <= 0 || hundredths >= 10000)
        return wxString();
    if (hundredths % 100 == 0)
        return wxString::Format("%ld", hundredths / 100);
    return wxString::Format("%ld,%02ld", hundredths / 100, hundredths % 100);
}

wxString lbStShareItem(const wxString& number, const wxString& typed) {
    const wxString share = lbStShareText(typed);
    return share.empty() ? number : number + ":" + share;
}
