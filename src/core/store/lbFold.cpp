#include "core/store/lbFold.h"

wxUniChar lbFoldChar(wxUniChar c) {
    const wxUint32 u = c.GetValue();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? wxUniChar(u + 0x20) : c;
    // Latin-1: À..Þ except the multiplication sign.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return wxUniChar(u + 0x20);
    // Latin Extended-A: capitals and small letters in pairs, the capital
    // first; from Ĺ to Ň and from Ź to Ž the pairs start on an odd code
    // point. İ (U+0130) and ı, ĸ, ŉ (U+0131, U+0138, U+0149) stand alone;
    // Ÿ (U+0178) pairs with ÿ.
    if (u >= 0x0100 && u <= 0x017F) {
        if (u == 0x0130)
            return wxUniChar('i');
        if (u == 0x0131 || u == 0x0138 || u == 0x0149)
            return c;
        if (u == 0x0178)
            return wxUniChar(0xFF);
        const bool oddPairs = (u >= 0x0139 && u <= 0x0148) || (u >= 0x0179 && u <= 0x017E);
        if (oddPairs)
            return (u % 2 == 1) ? wxUniChar(u + 1) : c;
        return (u % 2 == 0) ? wxUniChar(u + 1) : c;
    }
    // Greek capitals Α..Ω (U+03A2 is unassigned).
    if (u >= 0x0391 && u <= 0x03AB && u != 0x03A2)
        return wxUniChar(u + 0x20);
    // Cyrillic: Ѐ..Џ and А..Я.
    if (u >= 0x0400 && u <= 0x040F)
        return wxUniChar(u + 0x50);
    if (u >= 0x0410 && u <= 0x042F)
        return wxUniChar(u + 0x20);
    // Capital sharp s.
    if (u == 0x1E9E)
        return wxUniChar(0xDF);
    return c;
}

wxString lbFoldCase(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += lbFoldChar(c);
    return out;
}

int lbCompareFolded(const wxString& a, const wxString& b) {
    auto ia = a.begin();
    auto ib = b.begin();
    for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
        const wxUint32 ca = lbFoldChar(*ia).GetValue();
        const wxUint32 cb = lbFoldChar(*ib).GetValue();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (ia == a.end())
        return ib == b.end() ? 0 : -1;
    return 1;
}
