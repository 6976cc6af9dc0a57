/*
 * Converts between the text of a cell and the way it stands in a separator file. Reading first
 * asks lbCsvFieldForm how the field is quoted and then strips it accordingly, with the same cases
 * for decoded text and raw bytes. Writing cleans the text first and then quotes it if needed.
 */
#include "core/store/lbCsvField.h"

#include "core/store/lbText.h"

namespace {
// text[begin, end) with its enclosing quotes dropped and each doubled quote
// taken once, appended to out.
template <class Text, class Out>
void unquote(const Text& text, std::size_t begin, std::size_t end, Out& out) {
    // Both bounds leave out the enclosing quotes. The form was checked before, so a quote met here
    // is followed by its double: "a""b" gives a"b.
    for (std::size_t i = begin + 1; i + 1 < end; ++i) {
        out += text[i];
        if (text[i] == '"')
            ++i; // its double
    }
}
} // namespace

wxString lbCsvFieldText(const wxString& text, std::size_t begin, std::size_t end) {
    switch (lbCsvFieldForm(text, begin, end)) {
    case lbCsvForm::Quoted: {
        wxString out;
        out.reserve(end - begin);
        unquote(text, begin, end, out);
        return out;
    }
    case lbCsvForm::Older:
        // The form check returns Plain for fields shorter than two characters, so this length
        // cannot wrap below zero.
        return text.substr(begin + 1, end - begin - 2);
    case lbCsvForm::Plain:
        break;
    }
    return text.substr(begin, end - begin);
}

std::string lbCsvFieldBytes(const char* text, std::size_t begin, std::size_t end) {
    switch (lbCsvFieldForm(text, begin, end)) {
    case lbCsvForm::Quoted: {
        std::string out;
        out.reserve(end - begin);
        unquote(text, begin, end, out);
        return out;
    }
    case lbCsvForm::Older:
        return std::string(text + begin + 1, end - begin - 2);
    case lbCsvForm::Plain:
        break;
    }
    return std::string(text + begin, end - begin);
}

bool lbCsvNeedsQuotes(const wxString& cell, wxUniChar separator) {
    // A cell that begins with U+FEFF would begin the file with a byte-order
    // mark, which reading drops.
    return (!cell.empty() && (cell[0] == '"' || cell[0] == wxUniChar(0xFEFF))) ||
           cell.find(separator) != wxString::npos;
}

wxString lbCsvCell(const wxString& text, wxUniChar separator) {
    // Cleaned first, so that the quoting is decided on the characters that will be written.
    const wxString cell = lbCleanLineText(text);
    if (!lbCsvNeedsQuotes(cell, separator))
        return cell;
    wxString out = "\"";
    for (wxUniChar c : cell) {
        out += c;
        if (c == '"')
            out += c;
    }
    out += '"';
    return out;
}
