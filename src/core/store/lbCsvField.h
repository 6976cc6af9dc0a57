// One rule for a cell of the program's semicolon files, shared by every
// writer and every reader, so that a cell reads back as the text that was
// stored:
//  - written: a cell that holds the separator or begins with a double
//    quote stands between double quotes, a double quote inside it doubled
//    ("\"Eilig\" Lieferung" is written """Eilig"" Lieferung"); any other
//    cell as it is (one that begins with U+FEFF is quoted too: at the start
//    of a file it would be taken for a byte-order mark). TAB, CR, LF and NUL
//    become blanks (lbCleanLineText).
//  - read: a field that begins with a double quote and runs, with its
//    inner quotes doubled, to a closing quote before the separator (or the
//    line's end) is such a cell. A field that begins with a double quote
//    but is not in that form comes from a file written before: it ends at
//    the first separator after its next double quote, as such files were
//    always cut; one that ends in a double quote as well was quoted by the
//    older writer and loses both ("a;b"c" gives a;b"c), any other stands as
//    it was written (a lone ", "Eilig" Lieferung).
// The templates serve decoded text (wxString) and raw bytes alike.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

namespace lbCsv {
constexpr std::size_t npos = static_cast<std::size_t>(-1);

// End (after the closing quote) of the quoted cell that begins at pos;
// npos when text[pos, to) does not begin with one.
template <class Text, class Sep>
std::size_t quotedEnd(const Text& text, Sep sep, std::size_t pos, std::size_t to) {
    if (pos >= to || text[pos] != '"')
        return npos;
    for (std::size_t i = pos + 1; i < to; ++i) {
        if (text[i] != '"')
            continue;
        if (i + 1 < to && text[i + 1] == '"') {
            ++i; // a doubled quote inside
            continue;
        }
        return i + 1 == to || text[i + 1] == sep ? i + 1 : npos;
    }
    return npos;
}

// The reading of files written before: a field that begins with a double
// quote runs to its next double quote, then to the next separator.
template <class Text, class Sep>
std::size_t olderEnd(const Text& text, Sep sep, std::size_t pos, std::size_t to) {
    while (pos < to) {
        std::size_t cut = pos;
        while (cut < to && text[cut] != sep)
            ++cut;
        if (cut == to)
            return to;
        if (cut > pos && text[pos] == '"') {
            std::size_t quote = pos + 1;
            while (quote < to && text[quote] != '"')
                ++quote;
            if (quote == to)
                return cut;
            pos = quote + 1;
            continue;
        }
        return cut;
    }
    return pos;
}
} // namespace lbCsv

// Position of the separator that ends the field beginning at pos in
// text[pos, to); to when the field runs to the end.
template <class Text, class Sep>
std::size_t lbCsvFieldEnd(const Text& text, Sep sep, std::size_t pos, std::size_t to) {
    const std::size_t quoted = lbCsv::quotedEnd(text, sep, pos, to);
    return quoted != lbCsv::npos ? quoted : lbCsv::olderEnd(text, sep, pos, to);
}

// How the field text[begin, end) reads.
enum class lbCsvForm {
    Plain,  // as it stands
    Quoted, // between its quotes, doubled quotes as one
    Older,  // without its enclosing quotes (a cell the older writer quoted)
};
template <class Text> lbCsvForm lbCsvFieldForm(const Text& text, std::size_t begin, std::size_t end) {
    if (end - begin < 2 || text[begin] != '"' || text[end - 1] != '"')
        return lbCsvForm::Plain;
    return lbCsv::quotedEnd(text, '\0', begin, end) == end ? lbCsvForm::Quoted : lbCsvForm::Older;
}

// The stored text of the field text[begin, end).
wxString lbCsvFieldText(const wxString& text, std::size_t begin, std::size_t end);
std::string lbCsvFieldBytes(const char* text, std::size_t begin, std::size_t end);

// True when a cell (cleaned for a line) is written between quotes.
bool lbCsvNeedsQuotes(const wxString& cell, wxUniChar separator);
// A cell as it is written, without the separator after it: cleaned for a
// line and quoted when it must be.
wxString lbCsvCell(const wxString& text, wxUniChar separator = ';');
