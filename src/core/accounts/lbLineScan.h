// Cutting a line of a semicolon file into fields the way the program reads
// them (the cell rule of lbCsvField.h: separators inside a quoted field are
// no cuts; the span keeps the quotes, lbCsvFieldText gives the stored text),
// every field is trimmed of trailing white space, and a separator at the
// very end opens no empty field.
// The same templates serve decoded text (wxString) and raw bytes (lbByteText).
#pragma once

#include "core/store/lbCsvField.h"

#include <cstddef>
#include <vector>

// A field of a line: the characters [begin, end).
struct lbTextSpan {
    std::size_t begin;
    std::size_t end;
};

// The characters of a byte buffer, indexed like a wxString.
struct lbByteText {
    const char* p;
    char operator[](std::size_t i) const { return p[i]; }
};

template <class C> bool lbIsWhite(C c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// End of text[begin, end) without its trailing white space.
template <class Text> std::size_t lbTrimmedEnd(const Text& text, std::size_t begin, std::size_t end) {
    while (end > begin && lbIsWhite(text[end - 1]))
        --end;
    return end;
}

// Calls line(begin, stop) for every line text[begin, stop) of text[0, n),
// in place: each CR and each LF ends a line (so CR LF leaves an empty line
// between, which every reader skips as too short).
template <class Text, class Line> void lbEachLine(const Text& text, std::size_t n, Line&& line) {
    for (std::size_t begin = 0, stop = 0; begin < n; begin = stop + 1) {
        stop = begin;
        while (stop < n && text[stop] != '\r' && text[stop] != '\n')
            ++stop;
        line(begin, stop);
    }
}

// Position of the separator that ends the field beginning at pos in
// text[pos, to); `to` when there is none. The cell rule of every reader
// (lbCsvFieldEnd).
template <class Text, class Sep>
std::size_t lbNextCut(const Text& text, Sep separator, std::size_t pos, std::size_t to) {
    return pos < to ? lbCsvFieldEnd(text, separator, pos, to) : pos;
}

// The fields of text[begin, end), at most maxFields of them; `out` is
// reused to spare allocations.
template <class Text, class Sep>
void lbCutFields(const Text& text, std::size_t begin, std::size_t end, Sep separator,
                 std::vector<lbTextSpan>& out, std::size_t maxFields = static_cast<std::size_t>(-1)) {
    out.clear();
    std::size_t pos = begin;
    while (pos < end && out.size() < maxFields) {
        const std::size_t cut = lbNextCut(text, separator, pos, end);
        out.push_back({pos, lbTrimmedEnd(text, pos, cut)});
        pos = cut + 1;
    }
}
