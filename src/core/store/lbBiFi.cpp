/*
 * Turns amount texts into whole cents and back through doubles, leaving parsing and formatting to
 * lbFuE, and supplies the opening-balance account text.
 */
#include "core/store/lbBiFi.h"

#include "core/store/lbFuE.h"

lbBiFi* oBiFi = nullptr;

lbBiFi::lbBiFi() : m_ebk(wxString::FromUTF8("8000 | Eröffnungsbilanzkonto")) {}

double lbBiFi::stDbl(const wxString& text) {
    wxString copy = text;
    return lbFuE::stDbl(copy);
}

void lbBiFi::stformatE(wxString& text, double value, bool dropZeroCents) {
    lbFuE::stformatE(text, value, dropZeroCents);
}

wxString lbBiFi::forVal(int64_t cents) {
    wxString text;
    if (cents == 0)
        return text;
    lbFuE::stformatE(text, (static_cast<double>(cents) + 0.001) / 100.0, false);
    return text;
}

int64_t lbBiFi::getLW(const wxString& text, int factor) {
    if (text.empty())
        return 0;
    // As a double, 0.29 * 100 falls just below 29 and would truncate to 28; with 0.001 added first
    // it is 29.1, giving 29.
    return lbFuE::truncateToInt64((stDbl(text) + 0.001) * factor);
}

wxString lbBiFi::addStr(const wxString& a, const wxString& b, bool subtract) {
    const double x = stDbl(a);
    const double y = stDbl(b);
    wxString text;
    lbFuE::stformatE(text, subtract ? x - y : x + y, false);
    return text;
}

void lbBiFi::getEBK(wxString& text, bool full) const {
    if (full) {
        text = m_ebk;
        return;
    }
    // The number ends at the first " | ", giving "8000" here; without a separator the whole text
    // is returned.
    const int bar = m_ebk.Find(" | ");
    text = bar == wxNOT_FOUND ? m_ebk : m_ebk.Left(static_cast<size_t>(bar));
}
