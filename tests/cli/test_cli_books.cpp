// post, balances and export on small databases: refused records named with
// their line and message, the balance list's CSV bytes for a fixture, the
// hledger journal, and hledger's balances equal to the program's (where
// hledger is installed).
#include "cli/lbHledger.h"

#include "core/store/lbClock.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Commands run against small books and their output is compared with exact text, so a change of
// wording, column or rounding shows up here. The fixture tests start from the four accounts below
// and a fixed clock, and read back the journal, the account list and a ledger after posting. The
// balances test works on a copy of stored books, and the hledger comparison on a generated firm.
// The colon and the double blank in the name of 4400 are deliberate input for the export test,
// which expects them rewritten.
const char* const kChart = "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "1576;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Waren:  Eingang;EFA;;;;;;;;;;;;;\r\n"
                           "8400;Erlöse;EFE;;;;;;;;;;;;;\r\n";

// A database with a small chart; the clock stands at 3 March 2024, 14:05:09.
class CliBooksTest : public ::testing::Test, protected lbTestDb {
protected:
    // The base class is constructed before this body runs, so listFile() already has its path when
    // the chart is written.
    CliBooksTest() : lbTestDb({.accountIndex = false}) { lbSpit(listFile(), kChart); }

    // Replaces post.csv on each call, so the line numbers in the messages count from the start of
    // the text given here.
    lbCliRun post(const std::string& text) {
        lbSpit(tmp / "post.csv", text);
        return lbRunCli({"post", db, tmp / "post.csv"});
    }
};

TEST_F(CliBooksTest, PostBooksTheGoodRecordsAndNamesEachRefusedOne) {
    const lbCliRun run = post("-;1200;;1,00;;;;;;;\r\n"                                      // 1
                              ";4400;;100;1200;Bank;119,00;01.03.2024;ER-1.pdf;Einkauf;\r\n" // 2
                              "-;1576;Vorsteuer;19;;;;01.03.2024;ER-1.pdf;Einkauf;\r\n"      // 3
                              "\r\n"                                                         // 4
                              ";4400;;50,00;1200;;49,99;;;falsch;\r\n"                       // 5
                              ";9999;;5;1200;;5;;;;\r\n"                                     // 6
                              ";1200;;5;8400;;5;;;;\r\n"                                     // 7
                              "-;;;5;;;5;;;;\r\n"                                            // 8
                              ";8400;;12,5;1200;;12,5;;;Rest;\r\n");                         // 9
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_EQ(run.err, U("Zeile 1: \"-\"-Zeile ohne Buchungssatz davor\n"
                         "Zeile 5: Summen stimmen nicht überein!\n"
                         "Zeile 6: Konto:9999gibt es nicht!\n"
                         "Zeile 8: keine Kontonummer!\n")
                           .utf8_string());
    EXPECT_EQ(run.out, U("2 Buchungssätze gebucht, 4 abgelehnt.\n").utf8_string());

    // Only the two good records reached the books, as the entry window saves them.
    EXPECT_EQ(lbSlurp(journalFile()),
              "03.03.2024 14:05:09;4400;;100;1200;Bank;119,00;01.03.2024;ER-1.pdf;Einkauf;\r\n"
              "-;1576;Vorsteuer;19;;;;01.03.2024;ER-1.pdf;Einkauf;\r\n"
              "03.03.2024 14:05:09;8400;;12,5;1200;;12,5;;;Rest;\r\n");
    // Both booked records have 1200 on their second side: 119,00 + 12,50 = 131,50. The 12,50 after
    // the stamp is the amount of the last posting; it was typed as 12,5, which the journal keeps
    // as typed.
    EXPECT_EQ(listLine("1200"), "1200;Bank;BSA;;;131,50;131,50;03.03.2024 14:05:09;12,50;;;;;;;");
    // The ledger row gives 4400 its own 100,00, but the counter account's full 119,00, not a share
    // of it.
    EXPECT_EQ(lbSlurp(ledger("Aufwand", "4400")),
              "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n"
              "03.03.2024 14:05:09;4400;100,00;;;1200;119,00;BSA;\r\n");
}

// A missing account list is a refusal, a missing input file a usage error. The list is still gone
// in the second run, so that run also fixes the order: the unreadable file is reported first.
TEST_F(CliBooksTest, PostWithoutAccountListOrFileIsRefused) {
    wxRemoveFile(listFile());
    lbSpit(tmp / "post.csv", ";1200;;1,00;8400;;1,00;;;;\r\n");
    const lbCliRun noAccounts = lbRunCli({"post", db, tmp / "post.csv"});
    EXPECT_EQ(noAccounts.status, lbCliRefused);
    EXPECT_EQ(noAccounts.err, ("Keine Konten in \"" + listFile() + "\".\n").utf8_string());
    const lbCliRun noFile = lbRunCli({"post", db, tmp / "fehlt.csv"});
    EXPECT_EQ(noFile.status, lbCliUsage);
    EXPECT_EQ(noFile.err,
              ("Die Datei \"" + (tmp / "fehlt.csv") + "\" kann nicht gelesen werden.\n").utf8_string());
}

// Input that is no readable text is refused as a whole (exit status 1, the
// books untouched); a posting that a write fault stops is counted refused,
// with its cause.
TEST_F(CliBooksTest, PostRefusesUnreadableInputAndCountsFailedWrites) {
    const std::string record = ";1200;;1,00;8400;;1,00;;;;\r\n";
    std::string utf16;
    // A zero byte after each ASCII character gives UTF-16 in little-endian order.
    for (char c : record)
        utf16 += std::string{c, '\0'};
    const wxString file = tmp / "post.csv";
    const std::string bom =
        "\" ist nicht lesbar: Ihre Bytes passen nicht zu ihrer Byte-Order-Markierung (BOM).\n";
    const std::string unknown =
        "\" ist nicht lesbar: Ihre Kodierung wird nicht erkannt (UTF-16 oder UTF-32 ohne "
        "Byte-Order-Markierung?). Bitte als UTF-8 speichern.\n";
    // The explicit length 4 is needed because the literal holds a zero byte, at which a plain C
    // string would end. In little-endian order its last two bytes are D800, a high surrogate, and
    // the ordinary character that follows cannot complete the pair. The first input has a good
    // record ahead of the bad byte, which must not be booked either.
    const std::pair<std::string, std::string> inputs[] = {
        {"\xEF\xBB\xBF" + record + "\xFF\r\n", bom},       // UTF-8 mark, a byte that is no UTF-8
        {std::string("\xFF\xFE\x00\xD8", 4) + utf16, bom}, // UTF-16 mark, a lone surrogate
        {utf16, unknown},                                  // UTF-16 without a mark
    };
    const auto before = snapshot(db);
    for (const auto& [bytes, message] : inputs) {
        lbSpit(file, bytes);
        const lbCliRun run = lbRunCli({"post", db, file});
        EXPECT_EQ(run.status, lbCliRefused);
        EXPECT_EQ(run.err, "Die Datei \"" + file.utf8_string() + message);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshot(db), before);
    }

    // The message is only the expected end of the error line; the text between it and the common
    // beginning is left open.
    struct Fault {
        const char* what;
        lbFsHook hook;
        std::string message;
    };
    const Fault faults[] = {
        {"a full disk",
         [](lbFsOp op, const wxString&) {
             // Every write fails, whichever file it is for.
             return op == lbFsOp::Write ? lbFsFault{ENOSPC, false} : lbFsFault();
         },
         "Kein Platz auf dem Datenträger.\n"},
        {"the intent's sync and its emptying's sync",
         [](lbFsOp op, const wxString& path) {
             // Writes go through here and only the sync of the intent file fails, so the posting
             // is stopped at a later step than on the full disk.
             return op == lbFsOp::Sync && path.EndsWith(".lodo-intent") ? lbFsFault{EIO, false} : lbFsFault();
         },
         "/.lodo-intent\n"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        lbSpit(file, record);
        // The hook goes in after the input is written and comes out before the checks, so that the
        // faults hit the run alone.
        lbSetFsHook(f.hook);
        const lbCliRun run = lbRunCli({"post", db, file});
        lbSetFsHook({});
        EXPECT_EQ(run.status, lbCliRefused);
        EXPECT_TRUE(run.err.starts_with("Zeile 1: Schreibfehler: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with(f.message)) << run.err;
        EXPECT_EQ(run.out, U("0 Buchungssätze gebucht, 1 abgelehnt.\n").utf8_string());
        // These books have no journal before their first posting, so the file's absence shows that
        // nothing of the failed record stayed. The second fault relies on that state as well.
        EXPECT_FALSE(wxFileName::FileExists(journalFile()));
    }
}

// Lines of the input and fields of a record have their limits too.
TEST_F(CliBooksTest, PostRefusesLinesAndFieldsBeyondTheirLimits) {
    // The first line, with over 70000 characters, breaks the line limit of 65536. The second stays
    // within it, but its remark of 2000 breaks the field limit of 1000. The short third record
    // must still be booked, so skipping an overlong line may not disturb what follows it.
    const lbCliRun run =
        post(";1200;;1,00;8400;;1,00;;;" + std::string(70000, 'x') + ";\r\n" + ";1200;;1,00;8400;;1,00;;;" +
             std::string(2000, 'x') + ";\r\n" + ";1200;;1,00;8400;;1,00;;;kurz;\r\n");
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_EQ(run.err, U("Zeile 1: Die Zeile ist länger als 65536 Zeichen.\n"
                         "Zeile 2: Das Feld \"Bemerkung\" ist zu lang (höchstens 1000 Zeichen).\n")
                           .utf8_string());
    EXPECT_EQ(run.out, U("1 Buchungssätze gebucht, 2 abgelehnt.\n").utf8_string());
    EXPECT_EQ(lbSlurp(journalFile()), "03.03.2024 14:05:09;1200;;1,00;8400;;1,00;;;kurz;\r\n");
}

// The balance list of the fixture database, as the balance files hold it.
TEST(CliBalances, CsvBytesOfTheFixture) {
    lbTempDir tmp;
    const wxString db = tmp / "Firma";
    // The commands work on a copy, which keeps the test data itself unchanged. The target does not
    // exist yet, so cp -r makes it the database directory instead of nesting "balances" inside it.
    ASSERT_EQ(std::system(("cp -r '" LODO_TEST_DATA "/balances' '" + db.utf8_string() + "'").c_str()), 0);
    struct Case {
        std::initializer_list<wxString> options;
        const char* bytes;
    };
    // Two kinds of nothing are kept apart: 4500 has neither amount nor side, while 4600 has the
    // balance 0,00 with side N. The accounts are listed for 2023 too, with empty fields. In the
    // table form the total is credit minus debit: 500,00 - 20,00 = 480,00.
    const Case cases[] = {
        {{"--year", "2024", "--csv"},
         "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n1000;Kasse;BSA;;;\r\n1200;Bank;BSA;420,00;S;\r\n"
         "1600;Verbindlichkeiten;BSP;999,00;H;\r\n4400;Bürobedarf;EFA;1059,00;S;\r\n4500;Reisekosten;EFA;;;"
         "\r\n"
         "4600;Porto;EFA;0,00;N;\r\n8400;Erlöse 19%;EFE;500,00;H;\r\n8410;Erlöse 7%;EFE;20,00;S;\r\n"},
        {{"--year", "2024", "--month", "3", "--type", "EFA", "--csv"},
         "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n4400;Bürobedarf;EFA;60,00;S;\r\n4500;Reisekosten;EFA;;;\r\n"
         "4600;Porto;EFA;0,00;N;\r\n"},
        {{"--year", "2023", "--type", "BSP", "--csv"},
         "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n1600;Verbindlichkeiten;BSP;;;\r\n"},
        {{"--year", "2024", "--type", "EFE"},
         "Ertrag (EFE), 2024\nKonto Nr  Name         Saldo  Seite\n8400      Erlöse 19%  500,00  H\n"
         "8410      Erlöse 7%    20,00  S\nErtrag Summe (H-S): 480,00\n"},
    };
    const auto before = snapshotWithDirs(db);
    for (const Case& c : cases) {
        std::vector<wxString> args = {"balances", db};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // The streams are handed to lbCliMain directly, so the output is compared byte for byte
        // and the error text appears only when a case fails.
        std::ostringstream out;
        std::ostringstream err;
        lbCliIO io{out, err, false};
        EXPECT_EQ(lbCliMain(args, io), lbCliOk) << err.str();
        EXPECT_EQ(out.str(), c.bytes);
    }
    // Reading makes nothing, not even the ledger directories of a year without books.
    EXPECT_EQ(snapshotWithDirs(db), before);
}

// The quoted remark contains the field separator, which must survive posting as part of the text.
// In an hledger journal a semicolon starts a comment, so it has to be gone from the exported
// description.
TEST_F(CliBooksTest, ExportWritesTheJournalAsHledgerJournal) {
    ASSERT_EQ(post(";4400;;100;1200;Bank;119,00;01.03.2024;ER-1.pdf;\"Einkauf; Ware\";\r\n"
                   "-;1576;Vorsteuer;19;;;;01.03.2024;ER-1.pdf;Einkauf;\r\n")
                  .status,
              lbCliOk);
    // A record booked on a day of February, saved later, comes first.
    ASSERT_EQ(post("28.02.2024 09:00:01;8400;;12,5;1200;;12,5;;;;\r\n").status, lbCliOk);

    const lbCliRun run = lbRunCli({"export", db, "--hledger", tmp / "books.journal"});
    EXPECT_EQ(run.status, lbCliOk) << run.err;
    EXPECT_EQ(run.out,
              ("2 Buchungssätze nach \"" + (tmp / "books.journal") + "\" geschrieben.\n").utf8_string());
    // Debits are positive and credits negative, so each transaction adds up to zero: 100.00 -
    // 119.00 + 19.00. In hledger a colon separates account levels and two blanks end the account
    // name, hence "Waren. Eingang" with one blank. The February record has neither remark nor
    // document, so its description and its beleg line are left out.
    EXPECT_EQ(lbSlurp(tmp / "books.journal"), ("; Journal der Lodo-Datenbank " + db +
                                               "\n\ncommodity 1000.00 EUR\n"
                                               "\n2024-02-28\n"
                                               "    ; stempel: 28.02.2024 09:00:01\n"
                                               "    8400 Erlöse  12.50 EUR\n"
                                               "    1200 Bank  -12.50 EUR\n"
                                               "\n2024-03-03 Einkauf  Ware\n"
                                               "    ; stempel: 03.03.2024 14:05:09\n"
                                               "    ; beleg: ER-1.pdf\n"
                                               "    4400 Waren. Eingang  100.00 EUR\n"
                                               "    1200 Bank  -119.00 EUR\n"
                                               "    1576 Vorsteuer  19.00 EUR\n")
                                                  .utf8_string());
}

// hledger's balances of the exported journal of a demo firm equal the
// program's balances of every account. Runs only where hledger is installed.
TEST(CliExport, HledgerBalancesEqualTheProgramsBalances) {
    if (std::system("command -v hledger >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "hledger ist nicht installiert: der Vergleich mit hledger bal entfällt";
    lbTempDir tmp;
    const wxString db = tmp / "Firma";
    // The fixed seed is meant to give the same firm on each run, so that a difference can be
    // reproduced.
    ASSERT_EQ(lbRunCli({"demo", db, "--year", "2023", "--records", "120", "--seed", "3"}).status, lbCliOk);
    ASSERT_EQ(lbRunCli({"export", db, "--hledger", tmp / "books.journal"}).status, lbCliOk);
    const lbCliRun balances = lbRunCli({"balances", db, "--year", "2023", "--csv"});
    ASSERT_EQ(balances.status, lbCliOk);

    // The program's balances: debit balances positive, credit ones negative.
    std::map<wxString, wxString> expected;
    wxArrayString fields;
    for (const wxString& line : lbSplitLines(wxString::FromUTF8(balances.out))) {
        // The heading also has five fields and passes this check; the test of the side below drops
        // it.
        ASSERT_EQ(lbKCOb::getArrayStr(line, fields, -1, ';'), 5) << line;
        // Accounts without a balance and those at zero (N) are left out, because hledger's balance
        // report leaves out zero balances by default.
        if (fields[4] != "S" && fields[4] != "H")
            continue;
        // Brings the amount into the form of hledger's output: 500,00 on side H becomes "-500.00
        // EUR".
        wxString amount = fields[3];
        amount.Replace(",", ".");
        expected[fields[0]] = (fields[4] == "H" ? "-" : "") + amount + " EUR";
    }
    // Without a minimum, two nearly empty maps could agree and the comparison would prove little.
    ASSERT_GT(expected.size(), 20u);

    // The period is the year asked of balances above. --flat gives each account a row with its
    // full name, and -N drops the total row, which would otherwise be read as one more account.
    const std::string command = "hledger -f '" + (tmp / "books.journal").utf8_string() +
                                "' bal -p 2023 --flat -N -O csv > '" + (tmp / "bal.csv").utf8_string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::map<wxString, wxString> got;
    for (const wxString& line : lbSplitLines(wxString::FromUTF8(lbSlurp(tmp / "bal.csv")))) {
        if (line.StartsWith("\"account\""))
            continue;
        ASSERT_EQ(lbKCOb::getArrayStr(line, fields, -1, ','), 2) << line;
        // The fields come without their quotes, as every reader gives them.
        got[fields[0].BeforeFirst(' ')] = fields[1];
    }
    // Comparing whole maps also catches an account that appears on one side only, not just
    // differing amounts.
    EXPECT_EQ(got, expected);
}

} // namespace
