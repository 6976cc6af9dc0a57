/*
 * Converts between UTF-8 or code points and Windows-1252, with kHigh as the one table for both
 * directions. lbCp1252Field decodes with nextCodePoint and encodes with lbCp1252Byte; the way back
 * goes byte by byte through lbCp1252Char. Bad input does not stop a conversion: it becomes a
 * substitute character.
 */
#include "core/exchange/lbCp1252.h"

#include <algorithm>

namespace {

// The code points of the bytes 0x80 to 0x9F; 0 for the holes.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The next code point of utf8 at pos (pos moves past it); false for a byte
// that begins no valid sequence (pos moves past that byte).
bool nextCodePoint(std::string_view utf8, std::size_t& pos, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(utf8[pos]);
    if (b0 < 0x80) {
        c = b0;
        ++pos;
        return true;
    }
    std::size_t n = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
        // The smallest value that needs this length; C0 80 would decode to 0 and is refused as
        // overlong.
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // pos + n is the index of the last byte, so this catches a sequence cut off at the end.
    if (pos + n >= utf8.size()) {
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        const auto b = static_cast<unsigned char>(utf8[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped: C3 41 gives one failure and then "A".
            ++pos;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += n + 1;
    return true;
}

} // namespace

int lbCp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

std::string lbCp1252Field(std::string_view utf8, std::size_t maxChars, int64_t& replaced) {
    std::string out;
    out.reserve(std::min(utf8.size(), maxChars));
    std::size_t pos = 0;
    while (pos < utf8.size() && out.size() < maxChars) {
        char32_t c = 0;
        if (!nextCodePoint(utf8, pos, c)) {
            out += '?';
            ++replaced;
            continue;
        }
        // Tested before lbCp1252Byte, which would pass control characters below 0x80 unchanged.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            out += ' ';
            continue;
        }
        // Each character becomes one byte, so out.size() in the loop condition counts characters.
        const int b = lbCp1252Byte(c);
        if (b < 0) {
            out += '?';
            ++replaced;
            continue;
        }
        out += static_cast<char>(b);
    }
    return out;
}

char32_t lbCp1252Char(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    return kHigh[byte - 0x80] != 0 ? kHigh[byte - 0x80] : 0xFFFD;
}

wxString lbFromCp1252(const std::string& bytes) {
    wxString out;
    out.reserve(bytes.size());
    for (const char ch : bytes)
        out += wxUniChar(static_cast<wxUint32>(lbCp1252Char(static_cast<unsigned char>(ch))));
    return out;
}
