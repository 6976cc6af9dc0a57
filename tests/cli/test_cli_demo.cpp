// The demo firm: the same seed gives the same books byte for byte, another
// seed other books; the books balance and every account line agrees with its
// ledger sheet; the chart is fitted to a number of accounts.
#include "cli/lbCliBooks.h"
#include "cli/lbDemoFirm.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbDownload.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbFileIO.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Passed to the command and added again in the expected journal count, while the expected message
// of the first test spells the number 60 out; a new value has to go there too.
constexpr int kRecords = 60;

// The default of "0" accounts leaves the shipped chart at its own size, so a caller that names
// none gets 338 accounts.
lbCliRun demo(const wxString& dir, const char* seed, const char* accounts = "0") {
    return lbRunCli({"demo", dir, "--year", "2023", "--records", wxString::Format("%d", kRecords), "--seed",
                     seed, "--accounts", accounts});
}

// Every account line agrees with its ledger sheet, and the balances of all
// accounts add up to zero.
void expectBooksAgree(const wxString& dir) {
    lbCliBooks books(dir);
    wxString error;
    // ASSERT_TRUE leaves just this helper when the accounts can't be loaded; the failure is
    // recorded, but the calling test runs on.
    ASSERT_TRUE(books.loadAccounts(error));
    lbKCOb kco;
    int64_t total = 0;
    int booked = 0;
    for (int r = 0; r < books.accounts().rowCount(); ++r) {
        wxArrayString fields;
        for (const wxString& cell : books.accounts().row(r))
            fields.Add(cell);
        // checkLine answers true for a line that disagrees with its sheet, hence EXPECT_FALSE; the
        // account number in fields[0] names the culprit.
        EXPECT_FALSE(kco.checkLine(fields, 2023)) << fields[0];
        // An account for which getData finds nothing adds no sum and isn't counted as booked.
        if (kco.getData(fields[0], fields[2], 2023, -1)) {
            total += kco.debitSum() - kco.creditSum();
            ++booked;
        }
    }
    // Double entry puts each amount on both sides: 500 debited to one account and credited to
    // another add +500 and -500, which leaves 0.
    EXPECT_EQ(total, 0);
    // Without this floor a firm with no readable ledger sheets would pass, because an empty total
    // is zero as well.
    EXPECT_GE(booked, 25);
}

TEST(CliDemo, OneSeedGivesIdenticalBooksThatBalance) {
    lbTempDir tmp;
    const lbCliRun first = demo(tmp / "A", "7");
    ASSERT_EQ(first.status, lbCliOk) << first.err;
    // The whole message is compared. No account is newly assigned to a statement line here because
    // the chart gains none beyond its 338.
    EXPECT_EQ(
        first.out,
        U("Beispielfirma in \"") + (tmp / "A") +
            U("\" angelegt: 338 Konten, Eröffnungsbilanz und 60 Buchungssätze im Jahr 2023.\n"
              "Strukturdateien in \"Bilanz/XML\" und \"Bilanz/BDF\"; 0 Konten den Zeilen zugeordnet.\n"));
    ASSERT_EQ(demo(tmp / "B", "7").status, lbCliOk);
    // C changes the number of accounts as well as the seed; its 400 - 338 = 62 additional accounts
    // give the later check customers and suppliers to book on.
    ASSERT_EQ(demo(tmp / "C", "8", "400").status, lbCliOk);
    // The snapshot's paths are relative to the firm's directory, so A and B can be equal although
    // they lie in different places.
    const auto a = lbRelativeSnapshot(tmp / "A");
    EXPECT_EQ(a, lbRelativeSnapshot(tmp / "B"));
    EXPECT_NE(a, lbRelativeSnapshot(tmp / "C"));

    // The month journals hold the eleven opening lines and the records.
    int records = 0;
    for (const auto& [path, bytes] : a) {
        int month0 = 0, year = 0;
        // The parser of file names sorts out whatever else lies under /Journal/, such as the
        // change log, which would spoil the count.
        if (!path.StartsWith("/Journal/") || !lbParseJournalFileName(path.AfterLast('/'), month0, year))
            continue;
        // A line starting with "-;" continues the record above it and adds 0, so a record split
        // over four lines still counts as one.
        for (const wxString& line : lbSplitLines(wxString::FromUTF8(bytes)))
            records += line.StartsWith("-;") ? 0 : 1;
    }
    EXPECT_EQ(records, 11 + kRecords);

    expectBooksAgree(tmp / "A");
    // With customer and supplier accounts, sales and purchases book on them.
    expectBooksAgree(tmp / "C");
    EXPECT_TRUE(wxDir(tmp / "C/Hauptbuch/HB2023/Aktiva").HasFiles("Konto_240*.csv"));
}

// The amount at the end of the first output line that begins with text.
wxString amountAfter(const std::string& out, const char* text) {
    // The first matching line wins. strlen counts bytes while Mid counts characters, so the label
    // has to be plain ASCII for the cut to fall right behind it.
    for (const wxString& line : lbSplitLines(wxString::FromUTF8(out)))
        if (line.StartsWith(U(text)))
            return wxString(line.Mid(strlen(text))).Trim(false);
    // A missing line must differ from a line with a blank amount, as the check of the difference
    // below expects "" and would otherwise accept a statement without that line.
    return "(keine Zeile)";
}

TEST(CliDemo, StatementsAreCompleteAndTheBalanceSheetBalancesAtEverySize) {
    lbTempDir tmp;
    // 35 and 2000 are the smallest and largest sizes the command accepts; 400 lies a little above
    // the shipped 338.
    for (const char* accounts : {"35", "400", "2000"}) {
        SCOPED_TRACE(accounts);
        const wxString dir = tmp / accounts;
        const lbCliRun made =
            lbRunCli({"demo", dir, "--year", "2023", "--records", "120", "--accounts", accounts});
        ASSERT_EQ(made.status, lbCliOk) << made.err;
        // Just the accounts beyond the chart's 338 are newly assigned: 35 gives 0, 400 gives 62
        // and 2000 gives 1662.
        const int extra = std::max(0, atoi(accounts) - 338);
        // The leading "; " anchors the number, so that an expected 62 isn't found inside 1662.
        EXPECT_NE(made.out.find(wxString::Format("; %d Konten den Zeilen zugeordnet.", extra).utf8_string()),
                  std::string::npos)
            << made.out;
        for (const char* file : {"Umsatzkosten.xml", "Kleinstkapital.xml", "Gesamtkosten.xml",
                                 "BilanzMax.xml", "BilanzKleinst.xml", "BilanzMed.xml"}) {
            SCOPED_TRACE(file);
            const lbCliRun shown = lbRunCli({"statement", dir, "--file", file, "--year", "2023"});
            EXPECT_EQ(shown.status, lbCliOk) << shown.err;
            EXPECT_EQ(shown.err, "");
            EXPECT_EQ(shown.out.find("Nicht zugeordnete Konten"), std::string::npos);
            // The balance sheets have two sides to compare; the other statements have no such pair
            // of totals.
            if (wxString(file).StartsWith("Bilanz")) {
                // A difference of zero is printed as a blank amount, so the empty string is the
                // passing result.
                EXPECT_EQ(amountAfter(shown.out, "Differenz zur Aktivseite"), "") << "difference 0,00";
                EXPECT_EQ(amountAfter(shown.out, "Summe Aktiva"), amountAfter(shown.out, "Summe Passiva"));
                // Two blank totals would be equal too, so the total must also show something.
                EXPECT_NE(amountAfter(shown.out, "Summe Aktiva"), "");
            }
        }
    }
}

TEST(CliDemo, ChartIsFittedToTheNumberOfAccounts) {
    lbTempDir tmp;
    // The books directory stays empty; this test uses the object for its CSV reader.
    lbCliBooks books(tmp.path());
    const wxString chartFile = lbReferenceDir() + "/CSV/Kontenliste.csv";
    auto numbers = [](const lbMemRows& chart) {
        std::vector<wxString> out;
        for (int r = 0; r < chart.rowCount(); ++r)
            out.push_back(chart.cell(r, KN_NR));
        return out;
    };
    lbMemRows shipped(KN_COUNT);
    // Pins the size of the shipped chart, on which got[338] below and the number of extra accounts
    // in the test above depend.
    ASSERT_EQ(books.file().readCSVFile(chartFile, shipped, false), 338);

    struct Case {
        int accounts;
        bool ok;
        int rows;
    };
    // 0 leaves the chart as it is, 200 shrinks it, 1000 extends it; 34 and 2001 lie one step
    // outside the allowed range.
    for (const Case& c : {Case{0, true, 338}, Case{200, true, 200}, Case{1000, true, 1000},
                          Case{34, false, 0}, Case{2001, false, 0}}) {
        SCOPED_TRACE(c.accounts);
        // lbDemoFitChart changes the chart in place, so each case starts from a fresh copy.
        lbMemRows chart = shipped;
        wxString error;
        ASSERT_EQ(lbDemoFitChart(chart, c.accounts, error), c.ok);
        if (!c.ok) {
            EXPECT_EQ(error, U("Die Beispielfirma braucht 35 bis 2000 Konten."));
            continue;
        }
        const std::vector<wxString> got = numbers(chart);
        ASSERT_EQ(static_cast<int>(got.size()), c.rows);
        // Accounts of the chart keep their order; the firm's accounts stay.
        std::vector<wxString> fromChart;
        // Added accounts have five digits and follow the chart, so "24001" comes after "8000" and
        // would break the sort check. Among four-digit numbers, text order equals numeric order.
        for (const wxString& nr : got)
            if (nr.length() == 4)
                fromChart.push_back(nr);
        EXPECT_TRUE(std::is_sorted(fromChart.begin(), fromChart.end()));
        // These accounts have to survive the cut to 200 as well; they are checked for each
        // accepted size.
        for (const char* nr : {"0840", "2800", "4800", "6520", "8000"})
            EXPECT_NE(std::find(got.begin(), got.end(), nr), got.end()) << nr;
        if (c.accounts == 200) {
            EXPECT_EQ(got[0], "0000");
        }
        // 1000 - 338 = 662 accounts are added at rows 338 to 999. The first and the last of them
        // are checked, one from each added number range.
        if (c.accounts == 1000) {
            EXPECT_EQ(got[338], "24001");
            EXPECT_EQ(chart.cell(338, KN_KEY), "BSA");
            EXPECT_EQ(got.back(), "44331");
            EXPECT_EQ(chart.cell(999, KN_KEY), "BSP");
        }
    }

    lbMemRows lacking = shipped;
    for (int r = 0; r < lacking.rowCount(); ++r)
        if (lacking.cell(r, KN_NR) == "2800")
            lacking.deleteRow(r);
    wxString error;
    // Even 0, which asks for no change of size, checks that the accounts the firm needs are there.
    EXPECT_FALSE(lbDemoFitChart(lacking, 0, error));
    EXPECT_EQ(error, "Im Kontenplan fehlt das Konto 2800.");
}

} // namespace
