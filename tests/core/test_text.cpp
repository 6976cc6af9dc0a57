/*
 * Checks text helpers against fixed inputs: blanking characters that would break a line or field,
 * reading digits at a position, and writing bytes as hex.
 */
#include "core/store/lbText.h"

#include <gtest/gtest.h>

TEST(TextCleaning, BreakingCharactersBecomeBlanks) {
    struct Case {
        wxString in, line, field;
    };
    // Built from a character, since a string literal would end at the NUL.
    const wxString nul(wxUniChar(0));
    // Blanks replace one for one, so "\r\n" leaves two; a semicolon is blanked only in a field.
    const Case cases[] = {
        {"a\tb", "a b", "a b"},
        {"a\r\nb", "a  b", "a  b"},
        {"a;b", "a;b", "a b"},
        {"Kasse\nBar", "Kasse Bar", "Kasse Bar"},
        {"x" + nul + "y", "x y", "x y"},
        {wxString::FromUTF8("Bürö;\t"), wxString::FromUTF8("Bürö; "), wxString::FromUTF8("Bürö  ")},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lbCleanLineText(c.in), c.line) << c.in;
        EXPECT_EQ(lbCleanField(c.in), c.field) << c.in;
    }
}

TEST(TextDigits, OnlyAsciiDigitsWithinTheTextCount) {
    struct Case {
        const char* text;
        std::size_t pos, count;
        int value;
    };
    // -1 marks a failed read: "2027" from 2 for 3 runs past the end, and 5 lies beyond it even for
    // zero digits, whereas an empty range inside gives 0.
    const Case cases[] = {
        {"03.01.2027", 6, 4, 2027}, {"03.01.2027", 0, 2, 3}, {"x", 0, 0, 0},
        {"2027", 2, 3, -1},         {"2027", 5, 0, -1},      {"20 7", 0, 4, -1},
        {"-1", 0, 2, -1},           {"١٢", 0, 2, -1}, // Arabic-Indic digits are no digits here
    };
    for (const Case& c : cases)
        EXPECT_EQ(lbDigitsAt(wxString::FromUTF8(c.text), c.pos, c.count), c.value) << c.text << " " << c.pos;
}

TEST(TextDigits, BytesAsLowerCaseHex) {
    const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    // Two digits per byte: 0x0f keeps its leading zero.
    EXPECT_EQ(lbHexDigits(bytes, sizeof bytes), "000fa5ff");
    EXPECT_EQ(lbHexDigits(bytes, 0), "");
}
