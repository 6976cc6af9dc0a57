// lodo-cli carry-forward on a demo firm: the dry run writes nothing; after
// the carry-forward the opening balance sheet of the next year is the
// balance sheet of the year line by line (the year's result moved from the
// period-result line onto the line of the result account), the
// opening-balance account nets to 0,00 and the books are consistent; a
// second run books nothing, a run after a record booked back into the year
// only its difference. Where hledger is installed, its closing balances of
// the exported journal are the carried ones.
#include "core/store/lbCents.h"
#include "core/store/lbFileIO.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The lines of a statement's text below its title line.
std::vector<std::string> bodyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = text.find('\n');
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t end = text.find('\n', at + 1);
        lines.push_back(text.substr(at + 1, end - at - 1));
        at = end;
    }
    return lines;
}

// The amount at the end of a statement line in cents; 0 when it has none.
int64_t lineAmount(const std::string& line) {
    const std::size_t blank = line.rfind(' ');
    int64_t cents = 0;
    if (blank == std::string::npos || !lbParseCents(wxString::FromUTF8(line.substr(blank + 1)), cents, true))
        return 0;
    return cents;
}

// The line's text without its amount and the blanks before it.
std::string lineText(const std::string& line) {
    std::string text = lineAmount(line) != 0 ? line.substr(0, line.rfind(' ')) : line;
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The balance sheet "BilanzMax.xml" of year and the opening balance sheet of
// year + 1 agree line by line; only the year's result stands on the line of
// the result account ("Gewinnvortrag/Verlustvortrag", which holds 3400) in
// the opening balance sheet instead of on the period-result line, which an
// opening balance sheet leaves empty. Returns the year's result in cents.
int64_t expectOpeningIsClosingSheet(const wxString& db, int year) {
    const lbCliRun closing =
        lbRunCli({"statement", db, "--file", "BilanzMax.xml", "--year", wxString::Format("%d", year)});
    const lbCliRun opening = lbRunCli({"statement", db, "--file", "BilanzMax.xml", "--year",
                                       wxString::Format("%d", year + 1), "--opening"});
    EXPECT_EQ(closing.status, lbCliOk) << closing.err;
    EXPECT_EQ(opening.status, lbCliOk) << opening.err;
    const std::vector<std::string> a = bodyLines(closing.out);
    const std::vector<std::string> b = bodyLines(opening.out);
    EXPECT_GT(a.size(), 60u);
    EXPECT_EQ(a.size(), b.size());
    int64_t result = 0;
    int64_t carriedOnto = 0;
    int64_t before = 0;
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i])
            continue;
        EXPECT_EQ(lineText(a[i]), lineText(b[i]));
        differing.push_back(lineText(a[i]));
        if (lineText(a[i]).find("Jahresüberschuss/Jahresfehlbetrag") != std::string::npos) {
            result = lineAmount(a[i]);
            EXPECT_EQ(lineAmount(b[i]), 0) << b[i];
        } else {
            before = lineAmount(a[i]);
            carriedOnto = lineAmount(b[i]);
        }
    }
    EXPECT_EQ(differing, (std::vector<std::string>{"  IV. Gewinnvortrag/Verlustvortrag",
                                                   "  V.  Jahresüberschuss/Jahresfehlbetrag"}));
    EXPECT_NE(result, 0);
    EXPECT_EQ(carriedOnto, before + result);
    return result;
}

// The books: every file of the database but the change log and its chain
// entries, which a writing command extends with its start even when it
// books nothing.
std::map<wxString, std::string> booksOf(const wxString& db) {
    std::map<wxString, std::string> files = snapshot(db);
    files.erase(db + "/Journal/Protokoll.csv");
    files.erase(db + "/Journal/Pruefkette.csv");
    return files;
}

// Each test on its own copy of one demo firm of 2023, made once.
class CliCarryForwardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo = new lbTempDir;
        ASSERT_EQ(
            lbRunCli({"demo", *demo / "Firma", "--year", "2023", "--records", "400", "--seed", "5"}).status,
            lbCliOk);
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    void SetUp() override {
        const std::string copy = "cp -a '" + (*demo / "Firma").utf8_string() + "' '" + db.utf8_string() + "'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
    }
    static lbTempDir* demo;
    lbTempDir tmp;
    wxString db = tmp / "Firma";
};

lbTempDir* CliCarryForwardTest::demo = nullptr;

TEST_F(CliCarryForwardTest, OpeningBalanceSheetIsTheClosingOneAndASecondRunBooksOnlyDifferences) {
    const auto before = snapshotWithDirs(db);
    const lbCliRun dry = lbRunCli({"carry-forward", db, "--from", "2023", "--dry-run"});
    EXPECT_EQ(dry.status, lbCliOk) << dry.err;
    const std::string head =
        U("Saldenvortrag aus 2023 in die Eröffnungsbilanz 2024 gegen 8000 Eröffnungsbilanzkonto\n")
            .utf8_string();
    EXPECT_EQ(dry.out.substr(0, head.size()), head);
    EXPECT_NE(dry.out.find(" Zeilen zu buchen; nichts gebucht (--dry-run).\n"), std::string::npos);
    EXPECT_TRUE(snapshotWithDirs(db) == before); // a dry run writes nothing at all

    const lbCliRun run = lbRunCli({"carry-forward", db, "--from", "2023"});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    EXPECT_NE(
        run.out.find(
            U("Zeilen gebucht.\nDas Eröffnungsbilanzkonto 8000 steht für 2024 auf 0,00.\n").utf8_string()),
        std::string::npos)
        << run.out;
    EXPECT_NE(lbSlurp(db + "/Vorlagen/REAKonten.conf")
                  .find(U("ErgNr=3400 | Jahresüberschuss/Jahresfehlbetrag").utf8_string()),
              std::string::npos);
    expectOpeningIsClosingSheet(db, 2023);
    EXPECT_EQ(lbRunCli({"check", db}).status, lbCliOk);

    // Nothing new: nothing booked.
    const auto carried = booksOf(db);
    const lbCliRun again = lbRunCli({"carry-forward", db, "--from", "2023"});
    EXPECT_EQ(again.status, lbCliOk) << again.err;
    EXPECT_NE(again.out.find(U("Nichts zu buchen: die Eröffnungsbilanz 2024 enthält die Schlusssalden 2023 "
                               "schon.\n")
                                 .utf8_string()),
              std::string::npos);
    EXPECT_TRUE(booksOf(db) == carried);

    // An invoice booked back into December: its two accounts' differences.
    lbSpit(tmp / "late.csv", "28.12.2023;6300;;123,45;2800;;123,45;;;Nachtrag;\r\n");
    ASSERT_EQ(lbRunCli({"post", db, tmp / "late.csv"}).status, lbCliOk);
    const lbCliRun late = lbRunCli({"carry-forward", db, "--from", "2023"});
    EXPECT_EQ(late.status, lbCliOk) << late.err;
    EXPECT_NE(late.out.find("123,45 Haben\n"), std::string::npos) << late.out; // the bank
    EXPECT_NE(late.out.find("123,45 Soll\n"), std::string::npos) << late.out;  // the result account
    EXPECT_NE(
        late.out.find(
            U("2 Zeilen gebucht.\nDas Eröffnungsbilanzkonto 8000 steht für 2024 auf 0,00.\n").utf8_string()),
        std::string::npos)
        << late.out;
    expectOpeningIsClosingSheet(db, 2023);
    EXPECT_EQ(lbRunCli({"check", db}).status, lbCliOk);

    // "Jahr abschließen" is offered, and done with --seal: nothing more is
    // booked into 2023.
    EXPECT_NE(
        late.out.find(U("Das Jahr 2023 abschließen: lodo-cli carry-forward VERZEICHNIS --from 2023 --seal\n")
                          .utf8_string()),
        std::string::npos);
    const lbCliRun seal = lbRunCli({"carry-forward", db, "--from", "2023", "--seal"});
    EXPECT_EQ(seal.status, lbCliOk) << seal.err;
    EXPECT_NE(seal.out.find("Das Jahr 2023 ist abgeschlossen.\n"), std::string::npos) << seal.out;
    lbSpit(tmp / "later.csv", "29.12.2023;6300;;1,00;2800;;1,00;;;;\r\n");
    EXPECT_EQ(lbRunCli({"post", db, tmp / "later.csv"}).status, lbCliRefused);
    EXPECT_EQ(lbRunCli({"check", db}).status, lbCliOk);
}

TEST_F(CliCarryForwardTest, RefusalsBookNothing) {
    const auto before = booksOf(db);
    const lbCliRun empty = lbRunCli({"carry-forward", db, "--from", "2021"});
    EXPECT_EQ(empty.status, lbCliRefused);
    EXPECT_EQ(empty.err, "Im Jahr 2021 ist nichts gebucht; es gibt keine Salden vorzutragen.\n");
    const lbCliRun unknown = lbRunCli({"carry-forward", db, "--from", "2023", "--result-account", "3999"});
    EXPECT_EQ(unknown.status, lbCliRefused);
    EXPECT_EQ(unknown.err, "Das Ergebniskonto 3999 steht nicht in der Kontenliste.\n");
    const lbCliRun asset = lbRunCli({"carry-forward", db, "--from", "2023", "--result-account", "2800"});
    EXPECT_EQ(asset.status, lbCliRefused);
    EXPECT_EQ(asset.err,
              U("Das Ergebniskonto 2800 ist kein Konto der Passiva (Schlüssel BSP).\n").utf8_string());
    EXPECT_TRUE(booksOf(db) == before);
}

// What a shell command prints.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// hledger's closing balances of the year, from the journal as exported,
// are what the carry-forward carried. Runs only where hledger is installed.
TEST_F(CliCarryForwardTest, HledgerClosesTheYearToTheCarriedBalances) {
    if (std::system("command -v hledger >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "hledger ist nicht installiert: der Vergleich mit hledger close entfällt";
    const lbCliRun run = lbRunCli({"carry-forward", db, "--from", "2023"});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    const int64_t result = expectOpeningIsClosingSheet(db, 2023);
    ASSERT_EQ(lbRunCli({"export", db, "--hledger", tmp / "books.journal"}).status, lbCliOk);

    // The carried balances: the balances of 2024, which holds nothing but
    // the opening balance, debit positive as hledger shows them; hledger's
    // result account holds its own balance, without the year's result.
    const lbCliRun balances = lbRunCli({"balances", db, "--year", "2024", "--csv"});
    ASSERT_EQ(balances.status, lbCliOk);
    std::map<std::string, int64_t> expected;
    std::string query;
    wxArrayString fields;
    for (const wxString& line : lbSplitLines(wxString::FromUTF8(balances.out))) {
        if (lbKCOb::getArrayStr(line, fields, -1, ';') != 5 || (fields[2] != "BSA" && fields[2] != "BSP") ||
            (fields[4] != "S" && fields[4] != "H"))
            continue;
        int64_t cents = 0;
        ASSERT_TRUE(lbParseCents(fields[3], cents)) << line;
        const std::string number = fields[0].utf8_string();
        expected[number] = (fields[4] == "H" ? -cents : cents) + (number == "3400" ? result : 0);
        if (expected[number] == 0)
            expected.erase(number);
        query += " 'acct:^" + number + " '";
    }
    ASSERT_GT(expected.size(), 8u);

    const std::string journal = (tmp / "books.journal").utf8_string();
    const bool clopen = output("hledger close --help 2>&1").find("--clopen") != std::string::npos;
    const std::string text = output("hledger -f '" + journal + "' close " + (clopen ? "--clopen" : "--open") +
                                    " -x -e 2024-01-01" + query + " 2>&1");
    // The postings of the opening transaction: "    <number> <name>  <amount> EUR ...".
    std::map<std::string, int64_t> got;
    int64_t equity = 0;
    bool inOpening = false;
    for (const wxString& line : lbSplitLines(wxString::FromUTF8(text))) {
        if (!line.StartsWith(" ")) {
            inOpening = line.Contains("opening balances");
            continue;
        }
        const wxString posting = wxString(line).Trim(false);
        const int gap = posting.Find("  ");
        if (!inOpening || gap == wxNOT_FOUND)
            continue;
        wxString amount = posting.Mid(static_cast<size_t>(gap)).Trim(false).BeforeFirst(' ');
        amount.Replace(".", ",");
        int64_t cents = 0;
        ASSERT_TRUE(lbParseCents(amount, cents, true)) << line;
        if (posting.StartsWith("equity:"))
            equity = cents;
        else
            got[posting.BeforeFirst(' ').utf8_string()] = cents;
    }
    EXPECT_EQ(got, expected) << text;
    EXPECT_EQ(equity, -result) << text; // the equity posting balances the year's result
}

} // namespace
