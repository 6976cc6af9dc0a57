// lodo-cli ustva on a demo firm: Kz 81 and Kz 86 of every month equal the
// balances of their accounts as lodo-cli balances gives them, with the cents
// dropped; the quarter is its months' bases summed; the command reads only.
#include "core/exchange/lbUStVA.h"
#include "core/store/lbCents.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks lodo-cli ustva against a second way to the same figures: the helpers read its CSV and
// that of lodo-cli balances, sum the accounts in whole cents, and the tests compare the two. All
// tests of the CliUStVA fixture share one demo firm, built once with a fixed seed, so a test that
// changes its directory has to undo that. Wrong calls are tested apart, without a firm.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    // Empty fields in the middle are kept, so "a;;b" gives three fields and column numbers hold.
    // Nothing is added after a closing ";", so "a;b;" gives two; callers therefore check the size
    // before they index.
    for (std::string f; std::getline(in, f, ';');)
        fields.push_back(f);
    return fields;
}

// The lines of a CSV text without the header, cut at ";".
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream in(text);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        // The lines end in CR LF and getline takes off only the LF; the CR would otherwise stick
        // to the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        rows.push_back(split(line));
    }
    return rows;
}

int64_t cents(const std::string& amount) {
    int64_t c = 0;
    // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(lbParseCents(wxString::FromUTF8(amount), c, true)) << amount;
    return c;
}

// The base of a Kennzahl in the CSV of ustva (column 4 after year and
// Zeitraum).
int64_t baseOf(const std::string& csv, const std::string& kz) {
    for (const auto& row : csvRows(csv))
        if (row.size() > 4 && row[2] == kz)
            return std::stoll(row[4]);
    // A missing row is a failure in itself. Returning 0 alone would pass unnoticed in a month
    // whose expected base is 0.
    ADD_FAILURE() << "no Kz " << kz << " in\n" << csv;
    return 0;
}

// Credits minus debits of the accounts over the revenue balances of a
// month, as lodo-cli balances prints them.
int64_t revenueOf(const wxString& dir, int month, const std::set<std::string>& accounts) {
    const lbCliRun run = lbRunCli({"balances", dir, "--year", "2023", "--month",
                                   wxString::Format("%d", month), "--type", "EFE", "--csv"});
    EXPECT_EQ(run.status, lbCliOk) << run.err;
    int64_t sum = 0;
    // A row counts only if its account is wanted and it has an amount. H adds and S subtracts:
    // 100,00 H and 30,00 S give 10000 - 3000 = 7000 cents. Any other mark adds nothing.
    for (const auto& row : csvRows(run.out))
        if (row.size() >= 5 && accounts.count(row[0]) != 0 && !row[3].empty())
            sum += row[4] == "H" ? cents(row[3]) : row[4] == "S" ? -cents(row[3]) : 0;
    return sum;
}

class CliUStVA : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before the first call of dir(), which dereferences this pointer.
        s_tmp = new lbTempDir();
        const lbCliRun run = lbRunCli({"demo", dir(), "--year", "2023", "--records", "120", "--seed", "1"});
        ASSERT_EQ(run.status, lbCliOk) << run.err;
    }
    static void TearDownTestSuite() {
        delete s_tmp;
        s_tmp = nullptr;
    }
    static wxString dir() { return *s_tmp / "Firma"; }

    // Joins the fixed arguments with two lists from the caller. Initializer lists cannot be
    // appended to each other, so they are gathered in a vector and lbCliMain is called directly
    // with its own streams.
    static lbCliRun ustva(std::initializer_list<wxString> period, std::initializer_list<wxString> more = {}) {
        std::vector<wxString> args = {"ustva", dir(), "--year", "2023"};
        args.insert(args.end(), period);
        args.insert(args.end(), more);
        std::ostringstream out, err;
        lbCliIO io{out, err, false};
        lbCliRun run;
        run.status = lbCliMain(args, io);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    static lbTempDir* s_tmp;
};
lbTempDir* CliUStVA::s_tmp = nullptr;

} // namespace

TEST_F(CliUStVA, KennzahlenEqualTheBalancesOfTheirAccounts) {
    const std::set<std::string> at19 = {"5000", "5001", "5050", "5051", "5100", "5101"};
    const std::set<std::string> at7 = {"5010"};
    int64_t quarter81 = 0;
    bool sold = false;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const lbCliRun run = ustva({"--month", wxString::Format("%d", month)}, {"--csv"});
        ASSERT_EQ(run.status, lbCliOk) << run.err;
        const int64_t revenue19 = revenueOf(dir(), month, at19);
        // The division drops the cents towards zero: 123456 cents become 1234, and -150 become -1.
        EXPECT_EQ(baseOf(run.out, "81"), revenue19 / 100);
        EXPECT_EQ(baseOf(run.out, "86"), revenueOf(dir(), month, at7) / 100);
        sold = sold || revenue19 != 0;
        // Kept in cents, because the quarter is cut only once. Three months of 100,60 give 301,80
        // and so 301; adding the monthly bases would give only 300.
        if (month >= 7 && month <= 9)
            quarter81 += revenue19;
    }
    // Without any revenue the comparisons above would be 0 against 0 and prove nothing.
    EXPECT_TRUE(sold);
    // The third quarter: its months' bases summed, then the cents dropped.
    const lbCliRun q3 = ustva({"--quarter", "3"}, {"--csv"});
    ASSERT_EQ(q3.status, lbCliOk);
    EXPECT_EQ(baseOf(q3.out, "81"), quarter81 / 100);
    EXPECT_NE(q3.out.find("\r\n2023;43;81;"), std::string::npos) << "the third quarter is Zeitraum 43";
}

TEST_F(CliUStVA, ReadsOnlyAndWritesTheTableOrThePage) {
    const auto before = lbRelativeSnapshot(dir());
    const lbCliRun table = ustva({"--month", "9"});
    ASSERT_EQ(table.status, lbCliOk) << table.err;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(
        table.out.rfind(
            U("Umsatzsteuer-Voranmeldung September 2023 (Zeitraum 09)\nKz  Bezeichnung").utf8_string(), 0),
        0u)
        << table.out;
    EXPECT_NE(table.out.find(U("Prüfung: gebuchte Umsatzsteuer ").utf8_string()), std::string::npos);
    // Without a mapping file the defaults count, and the command says so.
    EXPECT_NE(table.err.find("es gelten die Vorgaben"), std::string::npos);

    // The page goes to a directory of its own; inside the firm it would show up in the snapshot
    // compared below.
    lbTempDir out;
    const lbCliRun page = ustva({"--month", "9"}, {"--html", out / "ustva.htm"});
    ASSERT_EQ(page.status, lbCliOk) << page.err;
    EXPECT_EQ(page.out, ("Html geschrieben: " + out / "ustva.htm" + "\n").utf8_string());
    const std::string html = lbSlurp(out / "ustva.htm");
    EXPECT_NE(html.find("<title>Umsatzsteuer-Voranmeldung September 2023 (Zeitraum 09)</title>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>81</td>"), std::string::npos);
    EXPECT_EQ(lbRelativeSnapshot(dir()), before);

    // A mapping file of the user's counts.
    lbSpit(lbUStVAConfPath(dir()), "5100=86\r\n");
    // The file names account 5100 alone and assigns it to 86. It replaces the defaults rather than
    // adding to them: 86 now holds just that account, row 81 is gone, and the notice about
    // defaults no longer appears.
    const lbCliRun mapped = ustva({"--month", "9"}, {"--csv"});
    EXPECT_EQ(mapped.err, "");
    EXPECT_EQ(baseOf(mapped.out, "86"), revenueOf(dir(), 9, {"5100"}) / 100);
    EXPECT_EQ(mapped.out.find(";81;"), std::string::npos);
    // The firm is shared, and a mapping left behind would change the figures of a test that runs
    // later.
    wxRemoveFile(lbUStVAConfPath(dir()));
}

TEST(CliUStVACommand, WrongCalls) {
    struct Case {
        std::initializer_list<wxString> args;
        const char* err;
    };
    // Each call fails on its options, so /tmp serves as the directory without holding any books.
    const Case cases[] = {
        {{"ustva", "/tmp", "--month", "3"}, "Die Option --year fehlt."},
        {{"ustva", "/tmp", "--year", "2024", "--month", "3", "--quarter", "1"},
         "--month und --quarter schließen einander aus."},
        {{"ustva", "/tmp", "--year", "2024", "--quarter", "5"}, "Ungültiger Wert für --quarter: \"5\""},
        {{"ustva", "/tmp", "--year", "2024", "--csv", "--html", "a.htm"},
         "--csv und --html schließen einander aus."},
    };
    for (const Case& c : cases) {
        const lbCliRun run = lbRunCli(c.args);
        EXPECT_EQ(run.status, lbCliUsage);
        EXPECT_NE(run.err.find(U(c.err).utf8_string()), std::string::npos) << run.err;
    }
}
