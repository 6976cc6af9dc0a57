#include "core/store/lbText.h"

#include <gtest/gtest.h>

TEST(TextCleaning, BreakingCharactersBecomeBlanks) {
    struct Case {
        wxString in, line, field;
    };
    const wxString nul(wxUniChar(0));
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
