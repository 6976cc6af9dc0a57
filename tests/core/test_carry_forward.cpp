// The year-end carry-forward on a small firm: the closing balances of 2023
// (opening balance on 01.01.2023, then the year's records through the entry
// window's save road) booked as the opening balance of 2024. A table of
// years (positive and overdrawn bank, an account at 0,00, profit and loss),
// then the runs that follow one another (nothing new, a record booked back
// into 2023 afterwards), the years that cannot be carried and the stored
// result account.
#include "core/accounts/lbConsistency.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbSeal.h"
#include "core/balances/lbCarryForward.h"
#include "core/balances/lbEBK.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/store/lbCents.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const std::string kChart = "0840;Fuhrpark;BSA;;;;;;;;;;;;;\r\n"
                           "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "1210;Girokonto;BSA;;;;;;;;;;;;;\r\n"
                           "1400;Forderungen;BSA;;;;;;;;;;;;;\r\n"
                           "3000;Eigenkapital;BSP;;;;;;;;;;;;;\r\n"
                           "3400;Jahresüberschuss/Jahresfehlbetrag;BSP;;;;;;;;;;;;;\r\n"
                           "4400;Verbindlichkeiten;BSP;;;;;;;;;;;;;\r\n"
                           "5000;Erlöse;EFE;;;;;;;;;;;;;\r\n"
                           "6000;Aufwand;EFA;;;;;;;;;;;;;\r\n"
                           "8000;Eröffnungsbilanzkonto;GVR;;;;;;;;;;;;;\r\n";

// A record of 2023: its booking date and lines (debit account, amount,
// credit account, amount).
struct Record {
    const char* date;
    std::vector<std::vector<const char*>> lines;
};

// An account of the plan: number, closing balance, carried amount (cents).
struct Carry {
    std::string number;
    int64_t closing;
    int64_t carried;
    bool operator==(const Carry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Carry& c) {
    return out << c.number << " " << c.closing << "/" << c.carried;
}

// The firm: the chart, and the opening balance of 2023 (vehicles and bank
// against the capital) as an opening-balance page books it. The clock stands
// on 15 February 2024: 2023 is over.
class Firm : public lbTestDb {
public:
    Firm() : lbTestDb({.accountQueries = true, .now = wxDateTime(15, wxDateTime::Feb, 2024, 11, 0, 0)}) {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart(kChart, accounts);
        wxArrayString page;
        page.Add("0840\tFuhrpark\t5000,00\t8000\tEBK\t5000,00\t\t\t\t");
        page.Add("1200\tBank\t10000,00\t8000\tEBK\t10000,00\t\t\t\t");
        page.Add("8000\tEBK\t15000,00\t3000\tEigenkapital\t15000,00\t\t\t\t");
        EXPECT_EQ(lbPostBiLines(page, "01.01.2023 08:00:00", 2023).posted, 3);
    }
    ~Firm() { ini->forgetList(&accounts); }

    // Saves a record through the entry window's road on its booking date.
    void book(const Record& record) {
        lbMemRows journal(10);
        lbMemRows rows = lbRecordRows(record.lines);
        lbSaveOptions options;
        options.bookingDate = record.date;
        options.oldDateConfirmed = true;
        EXPECT_EQ(lbSaveRecord(journal, rows, options).state, lbSaveDone) << record.date;
    }
    lbCarryPlan plan(int year = 2023, const wxString& result = lbCarryDefaultResultAccount()) {
        return lbCarryPlanFor(year, lbEBKDefaultAccount(), result, *queries);
    }
    // What the opening balance of 2024 holds: account -> amount text.
    std::map<wxString, wxString> opening2024() {
        std::map<wxString, wxString> out;
        const int n = queries->readEBKData("8000", 2024, false);
        for (int i = 0; i < n; ++i)
            out[queries->resultLines()[i].BeforeFirst('\t')] = queries->resultLines()[i].AfterFirst('\t');
        return out;
    }
    // Books a fresh plan of 2023 and checks what every booking must leave:
    // the opening balance of 2024 equal to the closing balances of 2023, the
    // opening-balance account at 0,00, the books consistent.
    lbCarryResult carry() {
        const lbCarryPlan p = plan();
        EXPECT_EQ(p.problem, "");
        const lbCarryResult r = lbCarryBook(p, *queries);
        EXPECT_TRUE(r.booked) << r.message;
        EXPECT_EQ(r.openingNet, 0);
        std::map<wxString, wxString> closing;
        for (const lbCarryLine& l : p.lines)
            if (l.closing != 0)
                closing[l.number] = lbFormatCents(l.closing);
        EXPECT_EQ(opening2024(), closing);
        EXPECT_TRUE(lbCheckConsistency().ok());
        return r;
    }

    lbMemRows accounts;
};

std::vector<Carry> carries(const lbCarryPlan& p) {
    std::vector<Carry> out;
    for (const lbCarryLine& l : p.lines)
        out.push_back({l.number.utf8_string(), l.closing, l.carried});
    return out;
}

// The booking lines of a plan, TABs shown as "|".
std::vector<std::string> bookingLines(const lbCarryPlan& p) {
    std::vector<std::string> lines;
    for (wxString line : lbCarryBookingLines(p)) {
        line.Replace("\t", "|");
        lines.push_back(line.utf8_string());
    }
    return lines;
}

struct YearCase {
    const char* name;
    std::vector<Record> records;
    int64_t result;
    std::vector<Carry> plan;
    std::vector<std::string> lines; // booking lines, TABs shown as "|"
};

TEST(CarryForward, ClosingBalancesBecomeTheOpeningBalanceSidesByTheirSign) {
    const std::vector<YearCase> cases = {
        {"profit, bank in credit",
         {{"10.03.2023", {{"1200", "3000,00", "5000", "3000,00"}}},
          {"20.06.2023", {{"6000", "1000", "1200", "1000"}}}},
         200000,
         {{"0840", 500000, 0}, {"1200", 1200000, 0}, {"3000", 1500000, 0}, {"3400", 200000, 0}},
         {"0840|Fuhrpark|5000,00|8000|Eröffnungsbilanzkonto|5000,00|||Saldenvortrag aus 2023|",
          "1200|Bank|12000,00|8000|Eröffnungsbilanzkonto|12000,00|||Saldenvortrag aus 2023|",
          "8000|Eröffnungsbilanzkonto|15000,00|3000|Eigenkapital|15000,00|||Saldenvortrag aus 2023|",
          "8000|Eröffnungsbilanzkonto|2000,00|3400|Jahresüberschuss/Jahresfehlbetrag|2000,00|||Saldenvortrag "
          "aus "
          "2023|"}},
        {"overdrawn bank on the credit side, no result",
         {{"05.05.2023", {{"1200", "800,00", "1210", "800,00"}}}},
         0,
         {{"0840", 500000, 0}, {"1200", 1080000, 0}, {"1210", -80000, 0}, {"3000", 1500000, 0}},
         {"0840|Fuhrpark|5000,00|8000|Eröffnungsbilanzkonto|5000,00|||Saldenvortrag aus 2023|",
          "1200|Bank|10800,00|8000|Eröffnungsbilanzkonto|10800,00|||Saldenvortrag aus 2023|",
          "8000|Eröffnungsbilanzkonto|800,00|1210|Girokonto|800,00|||Saldenvortrag aus 2023|",
          "8000|Eröffnungsbilanzkonto|15000,00|3000|Eigenkapital|15000,00|||Saldenvortrag aus 2023|"}},
        {"an account at 0,00 is left out",
         {{"01.04.2023", {{"1400", "500,00", "5000", "500,00"}}},
          {"02.05.2023", {{"1200", "500,00", "1400", "500,00"}}}},
         50000,
         {{"0840", 500000, 0}, {"1200", 1050000, 0}, {"3000", 1500000, 0}, {"3400", 50000, 0}},
         {"0840|Fuhrpark|5000,00|8000|Eröffnungsbilanzkonto|5000,00|||Saldenvortrag aus 2023|",
          "1200|Bank|10500,00|8000|Eröffnungsbilanzkonto|10500,00|||Saldenvortrag aus 2023|",
          "8000|Eröffnungsbilanzkonto|15000,00|3000|Eigenkapital|15000,00|||Saldenvortrag aus 2023|",
          "8000|Eröffnungsbilanzkonto|500,00|3400|Jahresüberschuss/Jahresfehlbetrag|500,00|||Saldenvortrag "
          "aus "
          "2023|"}},
        {"loss: the result account debited",
         {{"30.09.2023", {{"6000", "3000,00", "1200", "3000,00"}}}},
         -300000,
         {{"0840", 500000, 0}, {"1200", 700000, 0}, {"3000", 1500000, 0}, {"3400", -300000, 0}},
         {"0840|Fuhrpark|5000,00|8000|Eröffnungsbilanzkonto|5000,00|||Saldenvortrag aus 2023|",
          "1200|Bank|7000,00|8000|Eröffnungsbilanzkonto|7000,00|||Saldenvortrag aus 2023|",
          "8000|Eröffnungsbilanzkonto|15000,00|3000|Eigenkapital|15000,00|||Saldenvortrag aus 2023|",
          "3400|Jahresüberschuss/Jahresfehlbetrag|3000,00|8000|Eröffnungsbilanzkonto|3000,00|||Saldenvortrag "
          "aus "
          "2023|"}},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        Firm firm;
        for (const Record& r : c.records)
            firm.book(r);
        const lbCarryPlan p = firm.plan();
        EXPECT_EQ(p.problem, "");
        EXPECT_EQ(p.result, c.result);
        EXPECT_EQ(carries(p), c.plan);
        EXPECT_EQ(p.closingTotal("BSA"), p.closingTotal("BSP")); // the balance sheet of 2023 balances
        EXPECT_EQ(bookingLines(p), c.lines);

        const lbCarryResult r = firm.carry();
        EXPECT_EQ(r.posted, static_cast<int>(c.lines.size()));
        EXPECT_EQ(r.message, wxString::Format("%d Zeilen gebucht.\n", r.posted) +
                                 U("Das Eröffnungsbilanzkonto 8000 steht für 2024 auf 0,00."));
        // One transaction on 01.01.2024 with the time of day of now, in January's journal.
        const std::string journal = lbSlurp(firm.journalFile("Januar_2024.csv"));
        EXPECT_EQ(journal.substr(0, 20), "01.01.2024 11:00:00;");
    }
}

TEST(CarryForward, ASecondRunBooksOnlyTheDifferencesAndNothingWhenNothingChanged) {
    Firm firm;
    firm.book({"20.06.2023", {{"6000", "1000,00", "1200", "1000,00"}}});
    EXPECT_EQ(firm.carry().posted, 4);

    // Nothing new in 2023: nothing is booked and no file changes.
    const auto before = snapshot(firm.db);
    const lbCarryPlan same = firm.plan();
    EXPECT_EQ(carries(same), (std::vector<Carry>{{"0840", 500000, 500000},
                                                 {"1200", 900000, 900000},
                                                 {"3000", 1500000, 1500000},
                                                 {"3400", -100000, -100000}}));
    EXPECT_EQ(same.toBook(), 0);
    const lbCarryResult nothing = firm.carry();
    EXPECT_EQ(nothing.posted, 0);
    EXPECT_EQ(nothing.message,
              U("Nichts zu buchen: die Eröffnungsbilanz 2024 enthält die Schlusssalden 2023 schon.\n"
                "Das Eröffnungsbilanzkonto 8000 steht für 2024 auf 0,00."));
    EXPECT_EQ(snapshot(firm.db), before);

    // Records booked back into 2023 after the carry-forward (the vehicle
    // sold at its book value, a late invoice): only their differences are
    // booked, an account that fell to 0,00 taken out of the opening balance.
    firm.book({"28.12.2023", {{"1200", "5000,00", "0840", "5000,00"}}});
    firm.book({"29.12.2023", {{"6000", "250,00", "1200", "250,00"}}});
    const lbCarryPlan later = firm.plan();
    EXPECT_EQ(later.result, -125000);
    EXPECT_EQ(carries(later), (std::vector<Carry>{{"0840", 0, 500000},
                                                  {"1200", 1375000, 900000},
                                                  {"3000", 1500000, 1500000},
                                                  {"3400", -125000, -100000}}));
    EXPECT_EQ(
        bookingLines(later),
        (std::vector<std::string>{
            "8000|Eröffnungsbilanzkonto|5000,00|0840|Fuhrpark|5000,00|||Saldenvortrag aus 2023, Differenz|",
            "1200|Bank|4750,00|8000|Eröffnungsbilanzkonto|4750,00|||Saldenvortrag aus 2023, Differenz|",
            "3400|Jahresüberschuss/Jahresfehlbetrag|250,00|8000|Eröffnungsbilanzkonto|250,00|||Saldenvortrag "
            "aus 2023, Differenz|"}));
    EXPECT_EQ(firm.carry().posted, 3);
    EXPECT_EQ(firm.plan().toBook(), 0);
}

TEST(CarryForward, YearsThatCannotBeCarriedBookNothing) {
    Firm firm;
    firm.book({"20.06.2023", {{"6000", "1000,00", "1200", "1000,00"}}});
    firm.book({"10.02.2024", {{"6000", "50,00", "1200", "50,00"}}});
    struct Case {
        int year;
        const char* opening;
        const char* result;
        const char* problem;
    };
    const Case cases[] = {
        {2022, "8000 | EBK", "3400 | Ergebnis",
         "Im Jahr 2022 ist nichts gebucht; es gibt keine Salden vorzutragen."},
        {2023, "8999 | EBK", "3400 | Ergebnis",
         "Das Eröffnungsbilanzkonto 8999 steht nicht in der Kontenliste."},
        {2023, "8000 | EBK", "3999 | Ergebnis", "Das Ergebniskonto 3999 steht nicht in der Kontenliste."},
        {2023, "8000 | EBK", "1200 | Bank",
         "Das Ergebniskonto 1200 ist kein Konto der Passiva (Schlüssel BSP)."},
        // The clock stands in 2024: its closing balances are not known yet,
        // and 01.01.2025 lies in the future.
        {2024, "8000 | EBK", "3400 | Ergebnis",
         "Das Jahr 2024 ist noch nicht zu Ende; der Saldenvortrag in das Jahr 2025 kann erst ab dem "
         "01.01.2025 gebucht werden."},
    };
    const auto before = snapshot(firm.db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const lbCarryPlan p = lbCarryPlanFor(c.year, U(c.opening), U(c.result), *firm.queries);
        EXPECT_EQ(p.problem, U(c.problem));
        const lbCarryResult r = lbCarryBook(p, *firm.queries);
        EXPECT_FALSE(r.booked);
        EXPECT_EQ(r.message, U(c.problem));
    }
    EXPECT_EQ(snapshot(firm.db), before);

    // The opening balance goes into a sealed January: refused, nothing written.
    ASSERT_TRUE(lbSealMonth(firm.db, 0, 2024).sealed);
    const auto sealed = snapshot(firm.db);
    const lbCarryResult refused = lbCarryBook(firm.plan(), *firm.queries);
    EXPECT_FALSE(refused.booked);
    EXPECT_EQ(refused.posted, 0);
    EXPECT_NE(refused.message.Find(lbSealedMonthMessage(0, 2024)), wxNOT_FOUND) << refused.message;
    EXPECT_EQ(snapshot(firm.db), sealed);

    // A year without a result needs no result account.
    Firm even;
    even.book({"05.05.2023", {{"1200", "800,00", "1210", "800,00"}}});
    EXPECT_EQ(even.plan(2023, "3999 | Ergebnis").problem, "");
}

TEST(CarryForward, AnOpeningBalanceAccountThatDoesNotNetOutIsNamedWithItsDifference) {
    // A record of 2023 on the opening-balance account itself: the balance
    // sheet of 2023 does not balance, so neither does the next opening.
    Firm firm;
    firm.book({"02.02.2023", {{"1200", "100,00", "8000", "100,00"}}});
    const lbCarryResult r = lbCarryBook(firm.plan(), *firm.queries);
    EXPECT_TRUE(r.booked);
    EXPECT_EQ(r.openingNet, -10000);
    EXPECT_EQ(r.message, U("3 Zeilen gebucht.\nDas Eröffnungsbilanzkonto 8000 steht für 2024 nicht auf 0,00, "
                           "sondern auf 100,00 im Haben."));
    EXPECT_EQ(lbCarryNetText("8000", 2024, 4200),
              U("Das Eröffnungsbilanzkonto 8000 steht für 2024 nicht auf 0,00, "
                "sondern auf 42,00 im Soll."));
    // A window shows the amount in the display form; lodo-cli prints the file form.
    EXPECT_EQ(lbCarryNetText("8000", 2024, -123456789, true),
              U("Das Eröffnungsbilanzkonto 8000 steht für 2024 nicht auf 0,00, "
                "sondern auf 1.234.567,89 im Haben."));
    EXPECT_EQ(lbCarryNetText("8000", 2024, -123456789),
              U("Das Eröffnungsbilanzkonto 8000 steht für 2024 nicht auf 0,00, "
                "sondern auf 1234567,89 im Haben."));
}

TEST(CarryForward, TheResultAccountIsChosenOnceAndKeptInTheOptions) {
    Firm firm;
    EXPECT_FALSE(lbCarryHasResultAccount());
    EXPECT_EQ(lbCarryReadResultAccount(), U("3400 | Jahresüberschuss/Jahresfehlbetrag"));
    ASSERT_TRUE(lbCarrySaveResultAccount(U("3310 | Jahresergebnis des Vorjahres")));
    EXPECT_TRUE(lbCarryHasResultAccount());
    EXPECT_EQ(lbCarryReadResultAccount(), U("3310 | Jahresergebnis des Vorjahres"));
    EXPECT_NE(lbSlurp(firm.db + "/Vorlagen/REAKonten.conf").find("ErgNr=3310 | Jahresergebnis des Vorjahres"),
              std::string::npos);
}

TEST(CarryForward, ThePagesShowWhatIsBookedAndTheYearIsSealedAfterwards) {
    Firm firm;
    firm.book({"20.06.2023", {{"6000", "1000,00", "1200", "1000,00"}}});
    firm.book({"05.05.2023", {{"1200", "800,00", "1210", "800,00"}}});
    // The pages of the opening-balance window, read for 2024.
    lbMemRows aktiva(EBK_COLUMNS);
    lbMemRows passiva(EBK_COLUMNS);
    lbEBK ebk;
    auto readPages = [&] {
        wxArrayString assets, liabilities;
        for (int r = 0; r < firm.accounts.rowCount(); ++r) {
            const wxString entry = firm.accounts.cell(r, KN_NR) + "|" + firm.accounts.cell(r, KN_NAME);
            if (firm.accounts.cell(r, KN_KEY) == "BSA")
                assets.Add(entry);
            else if (firm.accounts.cell(r, KN_KEY) == "BSP")
                liabilities.Add(entry);
        }
        lbEBKPrepRows(aktiva, assets);
        lbEBKPrepRows(passiva, liabilities);
        ebk.read(aktiva, passiva, lbEBKDefaultAccount(), 2024, *firm.queries);
    };
    readPages();
    const lbCarryPlan first = firm.plan();
    EXPECT_EQ(lbCarryFillPages(first, aktiva, passiva), 5);
    const wxString remark = "Saldenvortrag aus 2023";
    EXPECT_EQ(cellsOf(aktiva), (lbCells{{"0840", "Fuhrpark", "5000,00", "", "", remark},
                                        {"1200", "Bank", "9800,00", "", "", remark},
                                        {"1210", "Girokonto", "-800,00", "", "", remark},
                                        {"1400", "Forderungen", "", "", "", ""}}));
    EXPECT_EQ(cellsOf(passiva),
              (lbCells{{"3000", "Eigenkapital", "15000,00", "", "", remark},
                       {"3400", U("Jahresüberschuss/Jahresfehlbetrag"), "-1000,00", "", "", remark},
                       {"4400", "Verbindlichkeiten", "", "", "", ""}}));
    EXPECT_EQ(lbEBKSum(aktiva), "14000,00");
    EXPECT_EQ(lbEBKSum(passiva), "14000,00");
    EXPECT_EQ(lbCarryQuestion(first),
              U("Saldenvortrag aus 2023 in die Eröffnungsbilanz 2024 buchen?\n\n"
                "5 Zeilen gegen 8000 Eröffnungsbilanzkonto am 01.01.2024, wie auf den Seiten „Aktiva“ und "
                "„Passiva“.\nJahresergebnis 2023: -1.000,00 auf 3400 Jahresüberschuss/Jahresfehlbetrag.\n"
                "Summe Aktiva 14.000,00, Summe Passiva 14.000,00."));
    firm.carry();

    // A second run: the rows carried already stay booked, a row with a
    // difference shows only the difference.
    firm.book({"29.12.2023", {{"6000", "250,00", "1200", "250,00"}}});
    readPages();
    const lbCarryPlan second = firm.plan();
    EXPECT_EQ(lbCarryFillPages(second, aktiva, passiva), 2);
    const wxString difference = "Saldenvortrag aus 2023, Differenz";
    EXPECT_EQ(cellsOf(aktiva), (lbCells{{"0840", "Fuhrpark", "5000,00", "gb", "", ""},
                                        {"1200", "Bank", "-250,00", "", "", difference},
                                        {"1210", "Girokonto", "-800,00", "gb", "", ""},
                                        {"1400", "Forderungen", "", "", "", ""}}));
    EXPECT_EQ(cellsOf(passiva),
              (lbCells{{"3000", "Eigenkapital", "15000,00", "gb", "", ""},
                       {"3400", U("Jahresüberschuss/Jahresfehlbetrag"), "-250,00", "", "", difference},
                       {"4400", "Verbindlichkeiten", "", "", "", ""}}));
    EXPECT_NE(lbCarryQuestion(second).find(U("Die Eröffnungsbilanz 2024 enthält schon einen Vortrag; gebucht "
                                             "werden nur die Differenzen.")),
              wxString::npos);
    const lbCarryResult booked = firm.carry();

    // Then "Jahr abschließen": every month of 2023 and the year sealed; a
    // record into 2023 is refused from then on.
    EXPECT_TRUE(lbCarryOfferSeal(firm.db, 2023, booked));
    EXPECT_FALSE(lbCarryOfferSeal(firm.db, 2024, booked)); // not over yet
    const lbSealResult sealed = lbCarrySealYear(firm.db, 2023);
    EXPECT_TRUE(sealed.sealed) << sealed.message;
    EXPECT_EQ(sealed.message, "Das Jahr 2023 ist abgeschlossen.");
    EXPECT_FALSE(lbCarryOfferSeal(firm.db, 2023, booked));
    lbMemRows journal(10);
    lbMemRows rows = lbRecordRows({{"6000", "1,00", "1200", "1,00"}});
    lbSaveOptions options;
    options.bookingDate = "30.12.2023";
    options.oldDateConfirmed = true;
    EXPECT_NE(lbSaveRecord(journal, rows, options).state, lbSaveDone);
    EXPECT_EQ(firm.plan().toBook(), 0);
}

} // namespace
