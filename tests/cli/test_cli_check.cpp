// lodo-cli check on demo books: no difference in books the program made, a
// ledger line and an account-list sum changed by hand are found; and how the
// commands hold the database: an interrupted posting completed by the next
// writing command with its message once, named by a reading one.
#include "core/store/lbClock.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets field `field` of line `line` (from 0) of a semicolon file to value.
void setField(const wxString& path, std::size_t line, std::size_t field, const wxString& value) {
    wxArrayString lines = lbSplitLines(wxString::FromUTF8(lbSlurp(path)));
    ASSERT_LT(line, lines.size()) << path;
    wxArrayString fields = wxSplit(lines[line], ';', '\0');
    ASSERT_LT(field, fields.size()) << lines[line];
    fields[field] = value;
    lines[line] = wxJoin(fields, ';', '\0');
    std::string bytes;
    for (const wxString& l : lines)
        bytes += l.utf8_string() + "\r\n";
    lbSpit(path, bytes);
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class CliCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        const lbCliRun made = lbRunCli({"demo", db, "--year", "2023", "--records", "40", "--seed", "3"});
        ASSERT_EQ(made.status, lbCliOk) << made.err;
        lbSetClock(wxDateTime(30, wxDateTime::Dec, 2023, 10, 0, 0));
    }
    void TearDown() override { lbResetClock(); }

    lbTempDir tmp;
    const wxString db = tmp / "Firma";
    const wxString bank = db + "/Hauptbuch/HB2023/Aktiva/Konto_2800.csv";
    const wxString list = db + "/Konten/Kontenliste.csv";
};

TEST_F(CliCheckTest, DemoBooksAgreeAndChangesByHandAreFound) {
    const lbCliRun clean = lbRunCli({"check", db});
    EXPECT_EQ(clean.status, lbCliOk) << clean.out << clean.err;
    EXPECT_NE(clean.out.find("Buchungssätze"), std::string::npos);
    EXPECT_NE(clean.out.find("geprüft: keine Unterschiede.\n"), std::string::npos) << clean.out;
    EXPECT_EQ(clean.err, "");

    struct Case {
        const char* what;
        wxString path;
        std::size_t line, field;        // the field changed by hand
        std::vector<std::string> found; // each in the output
        const char* count;
    };
    const Case cases[] = {
        // The opening balance's debit on the bank account, its amount changed.
        {"ledger line",
         bank,
         1,
         2,
         {"Konto 2800: Kontenliste Summe S ", ": keine Zeile im Hauptbuch.\n",
          ": keine Buchung im Journal.\n"},
         "geprüft: 3 Unterschiede.\n"},
        // The bank account's "Summe H" in the account list.
        {"account-list sum", list, 0, 4, {"Konto 2800: Kontenliste Summe S "}, "geprüft: 1 Unterschied.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = lbSlurp(c.path);
        std::size_t line = c.line;
        if (c.path == list) { // the bank account's line
            const wxArrayString lines = lbSplitLines(wxString::FromUTF8(original));
            while (line < lines.size() && !lines[line].StartsWith("2800;"))
                ++line;
        }
        setField(c.path, line, c.field, "1,23");
        const lbCliRun run = lbRunCli({"check", db});
        EXPECT_EQ(run.status, 2); // findings (K12)
        EXPECT_NE(run.out.find("K12 "), std::string::npos) << run.out;
        for (const std::string& part : c.found)
            EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
        EXPECT_NE(run.out.find(c.count), std::string::npos) << run.out;
        lbSpit(c.path, original);
    }
    EXPECT_EQ(lbRunCli({"check", db}).status, lbCliOk);
}

// A disk that fails right after the commit point of a posting leaves it to
// recovery: post says so; check reads the books as they are and names the
// unfinished posting; the next post completes it first and says so once.
TEST_F(CliCheckTest, InterruptedPostingIsNamedByReadersAndCompletedByTheNextWriter) {
    lbSpit(tmp / "one.csv", ";4400;;10,00;2800;;10,00;;;eins;\r\n");
    lbSpit(tmp / "two.csv", ";4400;;20,00;2800;;20,00;;;zwei;\r\n");
    lbCliRun first;
    {
        auto failing = std::make_shared<bool>(false);
        lbSetFsHook([failing](lbFsOp op, const wxString&) {
            *failing = *failing || op == lbFsOp::Link;
            return *failing ? lbFsFault{EIO, false} : lbFsFault();
        });
        first = lbRunCli({"post", db, tmp / "one.csv"});
        lbSetFsHook({});
    }
    EXPECT_EQ(first.status, lbCliOk) << first.err;
    EXPECT_NE(first.err.find(U("Zeile 1: Schreibfehler: ").utf8_string()), std::string::npos) << first.err;
    EXPECT_NE(first.err.find(U("vervollständigt.\n").utf8_string()), std::string::npos) << first.err;

    const lbCliRun reading = lbRunCli({"check", db});
    EXPECT_EQ(reading.status, lbCliOk) << reading.out << "nothing visible had changed yet";
    EXPECT_NE(reading.err.find(U("liegt eine unvollständige Buchung").utf8_string()), std::string::npos)
        << reading.err;

    const lbCliRun second = lbRunCli({"post", db, tmp / "two.csv"});
    EXPECT_EQ(second.status, lbCliOk) << second.err;
    EXPECT_EQ(second.err,
              U("Eine unterbrochene Buchung vom 30.12.2023 10:00:00 wurde vervollständigt.\n").utf8_string());
    EXPECT_NE(second.out.find("1 Buchungss"), std::string::npos);

    const lbCliRun after = lbRunCli({"check", db});
    EXPECT_EQ(after.status, lbCliOk) << after.out;
    EXPECT_EQ(after.err, "");
    EXPECT_EQ(countOf(lbSlurp(bank), "30.12.2023 10:00:00;;;2800;10,00;4400;10,00;"), 1u)
        << "the interrupted posting, once";
    EXPECT_EQ(countOf(lbSlurp(bank), "30.12.2023 10:00:00;;;2800;20,00;4400;20,00;"), 1u);
}

} // namespace
