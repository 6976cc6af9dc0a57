// The standard chart of accounts that ships with the program (the file
// "IKR vom Internet" delivers): account-list layout, type codes that follow
// the classes of the Industriekontenrahmen, and the accounts the program's
// defaults name.
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const wxString kChart = wxString::FromUTF8(LODO_REFERENCE_DIR) + "/CSV/Kontenliste.csv";

// The raw lines of the file, each without its CR LF; `clean` is false when
// any line break is not CR LF or the last line has none.
std::vector<std::string> crlfLines(const std::string& bytes, bool& clean) {
    std::vector<std::string> lines;
    clean = true;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        const std::string line = bytes.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos || line.find_first_of("\r\n") != std::string::npos)
            clean = false;
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        pos = end + 2;
    }
    return lines;
}

bool allDigits(const wxString& s) {
    if (s.empty())
        return false;
    for (wxUniChar c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The type an account of the IKR must have, by its number: classes 0 to 2
// assets, 3 and 4 equity and liabilities, 5 revenues, 6 and 7 expenses,
// group 80 the opening, closing and result accounts, the rest of class 8 and
// class 9 (cost accounting, functional costs) other accounts.
wxString ikrType(long number) {
    const long cls = number / 1000;
    if (cls <= 2)
        return "BSA";
    if (cls <= 4)
        return "BSP";
    if (cls == 5)
        return "EFE";
    if (cls <= 7)
        return "EFA";
    if (number / 100 == 80)
        return "GVR";
    return "DIV";
}

} // namespace

TEST(ReferenceChart, BytesAreUtf8WithCrLfAndNoBom) {
    const std::string bytes = lbSlurp(kChart);
    ASSERT_FALSE(bytes.empty()) << kChart;
    EXPECT_NE(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << "starts with a byte-order mark";
    EXPECT_FALSE(wxString::FromUTF8(bytes.data(), bytes.size()).empty()) << "not valid UTF-8";
    bool clean = false;
    const std::vector<std::string> lines = crlfLines(bytes, clean);
    EXPECT_TRUE(clean) << "every line must end in CR LF";
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ';'), 15);
        EXPECT_TRUE(!lines[i].empty() && lines[i].back() == ';');
        EXPECT_EQ(lines[i].find('"'), std::string::npos);
    }
}

TEST(ReferenceChart, AccountsAreCompleteUniqueSortedAndTyped) {
    wxString text;
    ASSERT_TRUE(lbReadTextFile(kChart, text));
    const wxArrayString lines = lbSplitLines(text);
    lbMemRows rows(15);
    for (const wxString& line : lines)
        lbFile::fillRow(rows, rows.appendRow(), line, ';');
    ASSERT_GE(rows.rowCount(), 250);
    ASSERT_LE(rows.rowCount(), 1000);

    const std::set<wxString> known = {"BSA", "BSP", "EFA", "EFE", "GVR", "DIV"};
    std::set<long> classes;
    long previous = -1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const wxString number = rows.cell(r, 0);
        SCOPED_TRACE(std::string(lines[r].utf8_string()));
        ASSERT_TRUE(allDigits(number));
        long value = -1;
        ASSERT_TRUE(number.ToLong(&value));
        EXPECT_GT(value, previous) << "numbers must be unique and rise";
        previous = value;
        classes.insert(value / 1000);
        EXPECT_FALSE(rows.cell(r, 1).empty()) << "name";
        EXPECT_EQ(rows.cell(r, 1), wxString(rows.cell(r, 1)).Trim(true).Trim(false))
            << "blanks around the name";
        EXPECT_EQ(known.count(rows.cell(r, 2)), 1u) << "type " << rows.cell(r, 2);
        EXPECT_EQ(rows.cell(r, 2), ikrType(value));
        for (int col = 4; col < 15; ++col)
            EXPECT_TRUE(rows.cell(r, col).empty()) << "field " << col << " holds a sum or posting";
    }
    EXPECT_EQ(classes, (std::set<long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The accounts that the program's defaults and dialogs use.
TEST(ReferenceChart, DefaultAccountsArePresent) {
    wxString text;
    ASSERT_TRUE(lbReadTextFile(kChart, text));
    std::map<wxString, std::pair<wxString, wxString>> accounts; // number -> name, type
    for (const wxString& line : lbSplitLines(text)) {
        lbMemRows row(15);
        lbFile::fillRow(row, row.appendRow(), line, ';');
        accounts[row.cell(0, 0)] = {row.cell(0, 1), row.cell(0, 2)};
    }
    struct Expect {
        const char* number;
        const char* name; // whole name, or its beginning when `prefix`
        bool prefix;
        const char* type;
    };
    const Expect expected[] = {
        {"2880", "Kasse", false, "BSA"},
        {"8000", "Eröffnungsbilanzkonto", false, "GVR"},
        {"8010", "Schlussbilanzkonto", false, "GVR"},
        {"8020", "GuV-Konto", true, "GVR"},
        {"2400", "Forderungen aus Lieferungen und Leistungen", false, "BSA"},
        {"2600", "Vorsteuer", false, "BSA"},
        {"2800", "Guthaben bei Kreditinstituten", true, "BSA"},
        {"3000", "Eigenkapital", false, "BSP"},
        {"4400", "Verbindlichkeiten aus Lieferungen und Leistungen", false, "BSP"},
        {"4800", "Umsatzsteuer", false, "BSP"},
        {"4810", "Umsatzsteuer 7%", false, "BSP"},
        {"5000", "Umsatzerlöse für eigene Erzeugnisse", false, "EFE"},
        {"5010", "Umsatzerlöse 7%", false, "EFE"},
        {"6000", "Aufwendungen für Rohstoffe", true, "EFA"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.number);
        const auto it = accounts.find(e.number);
        ASSERT_NE(it, accounts.end());
        const wxString name = wxString::FromUTF8(e.name);
        if (e.prefix)
            EXPECT_TRUE(it->second.first.StartsWith(name)) << it->second.first;
        else
            EXPECT_EQ(it->second.first, name);
        EXPECT_EQ(it->second.second, e.type);
    }
}
