#include "core/store/lbText.h"

namespace {
wxString replaceChars(const wxString& text, bool separatorToo) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        const bool breaks = c == '\t' || c == '\r' || c == '\n' || c == wxUniChar(0);
        out += (breaks || (separatorToo && c == ';')) ? wxUniChar(' ') : c;
    }
    return out;
}
} // namespace

wxString lbFieldTooLongMessage(const wxString& heading) {
    return wxString::Format(wxString::FromUTF8("Das Feld \"%s\" ist zu lang (höchstens %d Zeichen)."),
                            wxString(heading).Trim(true), static_cast<int>(lbMaxFieldLength));
}

wxString lbCleanLineText(const wxString& text) {
    return replaceChars(text, false);
}

wxString lbCleanField(const wxString& text) {
    return replaceChars(text, true);
}
