/*
 * Cleans text for line files, escapes it for markup, and converts between digits, numbers and
 * bytes. The two cleaning functions share one character loop and differ only in whether the
 * semicolon is replaced too. The functions work on their arguments alone and keep no state, so no
 * order of calls is needed.
 */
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

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

wxString lbFieldTooLongMessage(const wxString& heading) {
    // Trim changes the string it is called on, so a copy of the heading is trimmed.
    return wxString::Format(wxString::FromUTF8("Das Feld \"%s\" ist zu lang (höchstens %d Zeichen)."),
                            wxString(heading).Trim(true), static_cast<int>(lbMaxFieldLength));
}

wxString lbCleanLineText(const wxString& text) {
    return replaceChars(text, false);
}

wxString lbCleanField(const wxString& text) {
    return replaceChars(text, true);
}

wxString lbTrimmed(const wxString& text) {
    return wxString(text).Trim(true).Trim(false);
}

wxString lbEscapeMarkup(const wxString& text, lbEscapeForm form) {
    const bool attribute = form == lbEscapeForm::Attribute;
    wxString out;
    out.reserve(text.length());
    // Each input character is looked at once, so the "&" of an entity just written is not escaped
    // again; an input of "&lt;" does become "&amp;lt;".
    for (const wxUniChar c : text) {
        const auto v = c.GetValue();
        if (v == '&')
            out += "&amp;";
        else if (v == '<')
            out += "&lt;";
        else if (v == '>')
            out += "&gt;";
        else if (v == '"')
            out += "&quot;";
        else if (!attribute)
            out += c;
        else if (v == '\'')
            out += "&apos;";
        else if (v == 0xC4 || v == 0xD6 || v == 0xDC || v == 0xE4 || v == 0xF6 || v == 0xFC || v == 0xDF)
            out += wxString::Format("&#%u;", static_cast<unsigned>(v));
        else
            out += v < 0x20 ? wxUniChar(' ') : c;
    }
    return out;
}

int lbDigitsAt(const wxString& text, std::size_t pos, std::size_t count) {
    // Subtracting avoids the wrap that pos + count could have, and the first test keeps the
    // subtraction from going below zero. With length 10, pos 8 and count 4, 4 > 2 gives -1.
    if (pos > text.length() || count > text.length() - pos)
        return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            return -1;
        // Nine digits reach at most 999999999, which fits a 32-bit int; a tenth could overflow.
        value = value * 10 + static_cast<int>(c.GetValue() - '0');
    }
    return value;
}

std::string lbHexDigits(const void* data, std::size_t size) {
    static const char* const digits = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string hex(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0xAF becomes "af".
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 15];
    }
    return hex;
}
