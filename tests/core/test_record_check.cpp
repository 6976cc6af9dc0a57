// The entry window's bookkeeping without a window: taking typed fields over
// as a booking line, the account check before saving, saving a record on a
// temporary database (journal file, ledger sheets, account list) with every
// refusal leaving the disk as it was, and the exchange list.
#include "core/entry/lbRecordCheck.h"

#include "core/posting/lbBiPost.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbFile.h"
#include "core/store/lbText.h"

#include "../support/lbTestCharts.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One typed booking line: debit number and amount, credit number and amount.
struct Line {
    const char* debitNr;
    const char* debitAmount;
    const char* creditNr;
    const char* creditAmount;
};

void addLines(lbRows& record, const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        const int r = record.appendRow();
        record.setCell(r, LF_DEBIT_NR, U(l.debitNr));
        record.setCell(r, LF_DEBIT_AMOUNT, U(l.debitAmount));
        record.setCell(r, LF_CREDIT_NR, U(l.creditNr));
        record.setCell(r, LF_CREDIT_AMOUNT, U(l.creditAmount));
        record.setCell(r, LF_DATE, "01.03.2024");
        record.setCell(r, LF_VOUCHER, "R-17");
        record.setCell(r, LF_REMARK, "Test");
    }
}

const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

// A database with a small chart written as "Konten/Kontenliste.csv", read
// back into an account list and indexed; the clock fixed to 3 March 2024.
class RecordTest : public ::testing::Test, protected lbTestDb {
protected:
    RecordTest() {
        EXPECT_TRUE(created);
        accounts.setColumnCount(15);
        EXPECT_EQ(loadChart(lbEntryChart + "99/1;Schrägstrich;DIV;;;;;;;;;;;;;\r\n", accounts),
                  std::make_pair(5, 5)); // rows read, rows indexed
    }

    lbMemRows accounts;
    lbMemRows record{LF_COUNT};
    lbMemRows journal{LF_COUNT + 1};
};

} // namespace

// ---- taking a line over -----------------------------------------------------

TEST(RecordLine, NormalisesAmountsSemicolonsAndTrailingBlanks) {
    struct Case {
        std::vector<const char*> typed;
        std::vector<const char*> taken;
    };
    const Case cases[] = {
        // Thousands points leave both amounts; other fields keep their points.
        {{"4400", "Erlöse", "1.190,00", "1200", "Bank", "1.190,00", "01.03.2024", "a.pdf", "Nr. 5"},
         {"4400", "Erlöse", "1190,00", "1200", "Bank", "1190,00", "01.03.2024", "a.pdf", "Nr. 5"}},
        // A point that is no thousands point stays, so saving refuses the
        // amount instead of booking 12.50 as 1250.
        {{"4400", "", "12.50", "1200", "", "1.19,00", "", "", ""},
         {"4400", "", "12.50", "1200", "", "1.19,00", "", "", ""}},
        // ";" is the journal's separator, TAB, CR, LF and NUL would break
        // its line: a blank in every field.
        {{"4400", "a;b", "1;5", "", "", "", "", "x;y", "a;b"},
         {"4400", "a b", "1 5", "", "", "", "", "x y", "a b"}},
        {{"4400", "Kasse\nBar", "5", "", "", "", "", "R\t1", "Miete\r\nMärz"},
         {"4400", "Kasse Bar", "5", "", "", "", "", "R 1", "Miete  März"}},
        // The placeholder "..." of an empty date, voucher or remark is never
        // stored; in a name, or as part of a text, it is text.
        {{"4400", "...", "5", "", "", "", "...", "...", "..."}, {"4400", "...", "5", "", "", "", "", "", ""}},
        {{"4400", "", "5", "", "", "", " ... ", "R...", "...a"},
         {"4400", "", "5", "", "", "", "", "R...", "...a"}},
        // Trailing blanks go, leading ones stay; a trailing ";" leaves no blank.
        {{"4400  ", " Bank ", "12,50 ", "", "", "", "", "R1;", "Miete   "},
         {"4400", " Bank", "12,50", "", "", "", "", "R1", "Miete"}},
        // Missing fields are added empty.
        {{"4400", "", "5"}, {"4400", "", "5", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[0] + std::string("|") + c.typed[2]);
        wxArrayString f = fieldsOf(c.typed);
        lbNormaliseLine(f);
        EXPECT_EQ(cellsOf(f), cellsOf(fieldsOf(c.taken)));
    }
}

TEST(RecordLine, ChecksAccountNumberThenAmount) {
    struct Case {
        std::vector<const char*> typed;
        int check;
    };
    const Case cases[] = {
        {{"4400", "", "100,00", "1200", "", "100,00", "", "...", "..."}, lbLineTaken},
        {{"4400", "", "100,00", "", "", "", "", "", ""}, lbLineTaken},     // one side only
        {{"", "", "", "1200", "Unbekannt", "5", "", "", ""}, lbLineTaken}, // name not compared
        {{"4400", "", "0,00", "", "", "", "", "", ""}, lbLineTaken},       // read only when saved
        {{"", "Bank", "100,00", "", "Kasse", "100,00", "", "", ""}, lbLineNoAccount},
        {{"  ", "", "100,00", ";", "", "", "", "", ""}, lbLineNoAccount}, // blanks are no number
        {{"", "", "", "", "", "", "", "", ""}, lbLineNoAccount},          // account checked first
        {{"4400", "", "", "1200", "", "", "", "", ""}, lbLineNoAmount},
        {{"4400", "", " ", "1200", "", "  ", "", "", ""}, lbLineNoAmount}, // nothing left of them
        {{"4400", "", ".", "1200", "", "", "", "", ""},
         lbLineTaken}, // no thousands point: refused when saved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed[0]) + "|" + c.typed[2] + "|" + c.typed[3] + "|" + c.typed[5]);
        wxArrayString f = fieldsOf(c.typed);
        EXPECT_EQ(lbCheckLine(f), c.check);
    }
    EXPECT_EQ(lbLineMessage(lbLineNoDatabase), U("Zuerst im Menu Verzeichnis wählen!"));
    EXPECT_EQ(lbLineMessage(lbLineNoAccount), "keine Kontonummer!");
    EXPECT_EQ(lbLineMessage(lbLineNoAmount), "kein Geld!");
    EXPECT_EQ(lbLineMessage(lbLineTaken), "");
    EXPECT_EQ(wxString(lbLineTitle), "Zeile");
}

TEST(RecordLine, TakeOverAppendsTheNormalisedLineOnlyWithADatabase) {
    lbMemRows lines(LF_COUNT);
    addLines(lines, {{"6000", "100,00", "", ""}});

    wxArrayString typed = fieldsOf({"4400", "", "1.190,00", "1200", "", "1.190,00", "", "...", "a;b"});
    const wxArrayString asTyped = typed;
    EXPECT_EQ(lbTakeOverLine("", typed, lines), lbLineNoDatabase);
    EXPECT_EQ(cellsOf(typed), cellsOf(asTyped));
    EXPECT_EQ(lines.rowCount(), 1);

    EXPECT_EQ(lbTakeOverLine("/db", typed, lines), lbLineTaken);
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.row(1), cellsOf(fieldsOf({"4400", "", "1190,00", "1200", "", "1190,00", "", "", "a b"})));
    EXPECT_EQ(lines.cell(0, 0), "6000") << "the new line goes to the end";

    wxArrayString noMoney = fieldsOf({"4400", "", "", "1200", "", "", "", "", "x;"});
    EXPECT_EQ(lbTakeOverLine("/db", noMoney, lines), lbLineNoAmount);
    EXPECT_EQ(lines.rowCount(), 2);
}

// ---- account check ----------------------------------------------------------

TEST_F(RecordTest, AccountCheckNamesTheFirstUnknownNumberInRecordOrder) {
    struct Case {
        std::vector<Line> lines;
        bool known;
        const char* unknown;
    };
    const Case cases[] = {
        {{{"4400", "1", "1200", "1"}}, true, ""},
        {{{"6000", "1", "", ""}, {"", "", "4400", "1"}}, true, ""}, // empty numbers are skipped
        {{{" 4400 ", "1", "1200", "1"}}, true, ""},                 // read as the engine reads them
        {{{"9999", "1", "1200", "1"}}, false, "9999"},
        {{{"4400", "1", "8888", "1"}, {"9999", "1", "1200", "1"}}, false, "8888"},
        {{{"4400", "1", "1200", "1"}, {"7777", "1", "8888", "1"}}, false, "7777"}, // debit before credit
        {{{"440", "1", "1200", "1"}}, false, "440"},                               // whole numbers only
        {{{" 12 ", "1", "1200", "1"}}, false, " 12 "},                             // shown as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unknown);
        lbMemRows rec(LF_COUNT);
        addLines(rec, c.lines);
        wxString unknown = "unchanged";
        EXPECT_EQ(lbAccountsExist(rec, ini.get(), unknown), c.known);
        EXPECT_EQ(unknown, c.known ? wxString("unchanged") : U(c.unknown));
    }
    lbMemRows rec(LF_COUNT);
    addLines(rec, {{"4400", "1", "1200", "1"}});
    wxString unknown;
    EXPECT_FALSE(lbAccountsExist(rec, nullptr, unknown)) << "without an index nothing exists";
    EXPECT_EQ(unknown, "4400");
    EXPECT_EQ(lbUnknownAccountMessage("9999"), "Konto:9999gibt es nicht!");
}

// The name beside a typed account number comes from the account index.
TEST_F(RecordTest, AccountNameOfATypedNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"4400", "Erlöse 19%"},
        {" 6000 ", "Wareneingang"},
        {"99/1", "Schrägstrich"},
        {"440", ""},
        {"44000", ""},
        {"9999", ""},
        {"", ""},
    };
    for (const auto& [number, name] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(lbAccountNameOf(U(number)), U(name));
    }
}

// Leaving a number field: an empty name is filled; a name that belongs to
// the number the field held before follows the new number; a typed name
// stays.
TEST_F(RecordTest, NameFilledFromTheNumberFollowsAChangedNumber) {
    struct Case {
        const char *before, *number, *name, *result;
    };
    const Case cases[] = {
        {"", "4400", "", "Erlöse 19%"},                   // filled
        {"", "9999", "", ""},                             // unknown: stays empty
        {"4400", "4400", "Erlöse 19%", "Erlöse 19%"},     // unchanged number
        {"4400", "6000", "Erlöse 19%", "Wareneingang"},   // follows
        {"4400", " 4400 ", "Erlöse 19%", "Erlöse 19%"},   // same number with blanks
        {"4400", "9999", "Erlöse 19%", ""},               // follows to nothing
        {"4400", "6000", "Meine Erlöse", "Meine Erlöse"}, // typed by the user
        {"9999", "6000", "Eigener Name", "Eigener Name"}, // old number unknown
        {"4400", "6000", "  ", "Wareneingang"},           // blanks are no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + ">" + c.number + "|" + c.name);
        EXPECT_EQ(lbNameForNumber(U(c.before), U(c.number), U(c.name)), U(c.result));
    }
}

// ---- saving -----------------------------------------------------------------

TEST_F(RecordTest, SavedRecordReachesJournalLedgersAndAccountList) {
    // The split record: 6000 and 2600 on the debit side against 4400.
    addLines(record, {{"6000", "100,00", "", ""}, {"2600", "19,00", "", ""}, {"", "", "4400", "119,00"}});
    journal.appendRow();
    journal.setCell(0, 0, "02.03.2024 10:00:00"); // an older record already shown

    const lbSaveResult r = lbSaveRecord(journal, record);
    EXPECT_EQ(r.state, lbSaveDone);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.stamp, "03.03.2024 14:05:09");
    EXPECT_EQ(record.rowCount(), 0) << "a saved record is emptied";

    const std::string lines = "03.03.2024 14:05:09;6000;;100,00;;;;01.03.2024;R-17;Test;\r\n"
                              "-;2600;;19,00;;;;01.03.2024;R-17;Test;\r\n"
                              "-;;;;4400;;119,00;01.03.2024;R-17;Test;\r\n";
    EXPECT_EQ(lbSlurp(journalFile()), lines);
    ASSERT_EQ(journal.rowCount(), 4);
    EXPECT_EQ(journal.cell(0, 0), "03.03.2024 14:05:09") << "newest record on top";
    EXPECT_EQ(journal.cell(1, 0), "-");
    EXPECT_EQ(journal.cell(2, 6), "119,00");
    EXPECT_EQ(journal.cell(3, 0), "02.03.2024 10:00:00");

    EXPECT_EQ(lbSlurp(ledger("Aufwand", "6000")),
              kHeader + "03.03.2024 14:05:09;6000;100,00;;;4400;119,00;EFE;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "2600")),
              kHeader + "03.03.2024 14:05:09;2600;19,00;;;4400;119,00;EFE;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Ertrag", "4400")),
              kHeader + "03.03.2024 14:05:09;;;4400;119,00;6000;100,00;EFA;\r\n");

    EXPECT_EQ(listLine("6000"), "6000;Wareneingang;EFA;;100,00;;-100,00;03.03.2024 14:05:09;100,00;;;;;;;");
    EXPECT_EQ(listLine("4400"),
              U("4400;Erlöse 19%;EFE;;;119,00;119,00;03.03.2024 14:05:09;119,00;;;;;;;").utf8_string());
    EXPECT_EQ(listLine("1200"), "1200;Bank;BSA;;;;;;;;;;;;;");

    // A second record is appended below the first in the file and shown above it.
    addLines(record, {{"4400", "1.190,00", "1200", "1.190,00"}});
    record.setCell(0, LF_DEBIT_AMOUNT, "1190,00"); // as the window takes it over
    record.setCell(0, LF_CREDIT_AMOUNT, "1190,00");
    EXPECT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
    EXPECT_EQ(lbSlurp(journalFile()),
              lines + "03.03.2024 14:05:09;4400;;1190,00;1200;;1190,00;01.03.2024;R-17;Test;\r\n");
    EXPECT_EQ(journal.rowCount(), 5);
    EXPECT_EQ(journal.cell(0, 3), "1190,00");
}

// Lines that did not pass the take-over (from a template, a reversal, the
// invoice dialog) cannot break the journal's lines either.
TEST_F(RecordTest, TextOfARecordNeverBreaksItsJournalLine) {
    addLines(record, {{"4400", "10,00", "1200", "10,00"}});
    record.setCell(0, LF_VOUCHER, "R\t1");
    record.setCell(0, LF_REMARK, U("Miete\nMärz"));
    EXPECT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
    EXPECT_EQ(lbSlurp(journalFile()),
              "03.03.2024 14:05:09;4400;;10,00;1200;;10,00;01.03.2024;R 1;Miete März;\r\n");
}

TEST_F(RecordTest, RefusedRecordsWriteNothingAndKeepTheirLines) {
    struct Case {
        std::vector<Line> lines;
        lbSaveState state;
        const char* message;
    };
    const Case cases[] = {
        {{{"6000", "100,00", "", ""}, {"2600", "19,00", "", ""}, {"", "", "4400", "118,00"}},
         lbSavePostError,
         "Summen stimmen nicht überein!"},
        {{{"1200", "50,00", "1200", "50,00"}}, lbSavePostError, "Gleiche Kontonummern!"},
        {{{"4400", "0,00", "1200", "0,00"}}, lbSavePostError, "Nullzeile!"},
        {{{"4400", "-5,00", "1200", "-5,00"}}, lbSavePostError, "Negative Werte!"},
        {{{"4400", "abc", "1200", "abc"}}, lbSavePostError, "Kein gültige Zahl!"},
        {{{"4400", "100,00", "", "100,00"}}, lbSavePostError, "Kontonummer fehlt!"},
        {{{"99/1", "10,00", "1200", "10,00"}}, lbSavePostError, "Ungültige Kontonummer!"},
        {{{"4400", "10,00", "1200", "10,00"}, {"9999", "5,00", "1200", "5,00"}},
         lbSaveUnknownAccount,
         "Konto:9999gibt es nicht!"},
    };
    const auto before = snapshot(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        record.deleteAll();
        addLines(record, c.lines);
        const lbCells typed = cellsOf(record);
        journal.deleteAll();

        const lbSaveResult r = lbSaveRecord(journal, record);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.message, U(c.message));
        EXPECT_EQ(r.title, "Buchung Fehler");
        EXPECT_EQ(cellsOf(record), typed);
        EXPECT_EQ(journal.rowCount(), 0);
        EXPECT_TRUE(r.lines.empty());
        EXPECT_EQ(snapshot(db), before);
    }
}

// Every text field of a record is limited: a field longer than 1000
// characters is refused when the line is taken over and by the engine
// (records that come from elsewhere: templates, reversals, lodo-cli, the
// opening balance), naming the field; nothing is written. 1000 are taken.
TEST_F(RecordTest, FieldsLongerThanTheLimitAreRefusedWithTheirName) {
    const wxString limit(wxUniChar('x'), lbMaxFieldLength);
    const wxString over = limit + "x";
    const std::pair<int, const char*> fields[] = {
        {LF_DEBIT_NAME, "Konto Soll"}, {LF_DATE, "Eingang"}, {LF_VOUCHER, "Beleg"}, {LF_REMARK, "Bemerkung"}};
    const auto before = snapshot(db);
    for (const auto& [field, name] : fields) {
        SCOPED_TRACE(name);
        const wxString message =
            wxString::Format(U("Das Feld \"%s\" ist zu lang (höchstens 1000 Zeichen)."), name);
        wxArrayString typed = fieldsOf({"6000", "", "10,00", "1200", "", "10,00", "", "", ""});
        typed[field] = over;
        lbMemRows lines(LF_COUNT);
        EXPECT_EQ(lbTakeOverLine(db, typed, lines), lbLineTooLong);
        EXPECT_EQ(lbLineMessage(lbLineTooLong, typed), message);
        EXPECT_EQ(lines.rowCount(), 0);

        record.deleteAll();
        addLines(record, {{"6000", "10,00", "1200", "10,00"}});
        record.setCell(0, field, over);
        const lbSaveResult r = lbSaveRecord(journal, record);
        EXPECT_EQ(r.state, lbSavePostError);
        EXPECT_EQ(r.message, message);
        EXPECT_EQ(record.rowCount(), 1);
        EXPECT_EQ(snapshot(db), before);

        wxArrayString page;
        page.Add("1200\tBank\t5,00\t6000\tWaren\t5,00\t\t\t" + over + "\t");
        const lbBiPostResult bi = lbPostBiLines(page, "01.01.2024", 2024);
        EXPECT_EQ(bi.posted, 0);
        EXPECT_EQ(bi.message,
                  wxString::Format(U("Das Feld \"%s\" ist zu lang (höchstens 1000 Zeichen)."), "Bemerkung"));
        EXPECT_EQ(snapshot(db), before);
    }
    record.deleteAll();
    addLines(record, {{"6000", "10,00", "1200", "10,00"}});
    record.setCell(0, LF_REMARK, limit);
    EXPECT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
}

// A line read from a file is limited too: a file with a longer line is not
// read (the list stays as it was, as for a file that cannot be read), and
// the data store says why.
TEST_F(RecordTest, AFileWithALineLongerThanTheLimitIsNotRead) {
    const std::string longest(lbMaxLineLength, 'x');
    lbMemRows list(3);
    addAccounts(list, {{"1", "a", "b"}});
    const wxString path = db + "/Vorlagen/lang.csv";
    lbSpit(path, "1;2;3;\r\n" + longest + "x\r\n");
    EXPECT_EQ(file->readCSVFile(path, list, false), 0);
    EXPECT_EQ(cellsOf(list), (lbCells{{"1", "a", "b"}}));
    EXPECT_EQ(file->readProblem(),
              "Die Datei \"" + path + U("\" wird nicht gelesen: Zeile 2 ist länger als 65536 Zeichen."));
    lbSpit(path, "1;2;3;\r\n" + longest + "\r\n");
    EXPECT_EQ(file->readCSVFile(path, list, false), 2);
    EXPECT_EQ(file->readProblem(), "");
}

TEST_F(RecordTest, NothingHappensWithoutLinesOrDatabase) {
    const auto before = snapshot(db);
    lbSaveResult r = lbSaveRecord(journal, record);
    EXPECT_EQ(r.state, lbSaveNothing);
    EXPECT_EQ(r.message, "");

    addLines(record, {{"4400", "10,00", "1200", "10,00"}});
    file->setDB("");
    r = lbSaveRecord(journal, record);
    EXPECT_EQ(r.state, lbSaveNothing);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(record.rowCount(), 1);
    EXPECT_EQ(journal.rowCount(), 0);
    file->setDB(db);
    EXPECT_EQ(snapshot(db), before);
}

TEST_F(RecordTest, FailedWritesNameTheFileAndKeepTheLines) {
    addLines(record, {{"4400", "10,00", "1200", "10,00"}});
    const lbCells typed = cellsOf(record);

    // The posting engine cannot replace the account list: it takes the
    // posting back and names the file.
    const auto before = snapshot(db);
    ASSERT_TRUE(wxRemoveFile(listFile()));
    ASSERT_TRUE(wxFileName::Mkdir(listFile()));
    lbSaveResult r = lbSaveRecord(journal, record);
    EXPECT_EQ(r.state, lbSavePostError);
    EXPECT_EQ(r.code, lbPostWriteError);
    EXPECT_EQ(r.message, "Schreibfehler: " + ini->failedPath());
    EXPECT_TRUE(r.message.Contains("Konten")) << r.message;
    EXPECT_EQ(cellsOf(record), typed);
    EXPECT_EQ(journal.rowCount(), 0);
    ASSERT_TRUE(wxFileName::Rmdir(listFile()));
    lbSpit(listFile(), before.at(listFile()));

    // The journal file cannot be appended to (a directory stands in its
    // way): the posting is taken back, the lines stay, the journal list
    // shows only what the file holds.
    ASSERT_TRUE(wxFileName::Mkdir(journalFile(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const auto beforeJournal = snapshot(db);
    r = lbSaveRecord(journal, record);
    EXPECT_EQ(r.state, lbSaveJournalError);
    EXPECT_EQ(r.message, "Schreibfehler: " + journalFile());
    EXPECT_EQ(r.title, "Buchung Fehler");
    EXPECT_EQ(cellsOf(record), typed);
    EXPECT_EQ(journal.rowCount(), 0);
    EXPECT_EQ(snapshot(db), beforeJournal);

    // Saving again once the way is free posts the record exactly once.
    ASSERT_TRUE(wxFileName::Rmdir(journalFile()));
    r = lbSaveRecord(journal, record);
    EXPECT_EQ(r.state, lbSaveDone);
    EXPECT_EQ(lbSlurp(ledger("Ertrag", "4400")),
              kHeader + "03.03.2024 14:05:09;4400;10,00;;;1200;10,00;BSA;\r\n");
}

// ---- exchange list ----------------------------------------------------------

TEST(RecordExchange, RecordToExchangeAndBack) {
    lbMemRows rec(LF_COUNT);
    addLines(rec, {{"4400", "100,00", "1200", "100,00"}, {"2600", "19,00", "", ""}});
    rec.setCell(1, LF_REMARK, "Rest   ");
    rec.setCell(1, LF_DEBIT_NAME, "  Vorsteuer");

    wxArrayString ex = fieldsOf({"old"});
    EXPECT_EQ(lbRecordToExchange(rec, ex), 2);
    EXPECT_EQ(cellsOf(ex),
              cellsOf(fieldsOf({"XXX", "4400\t\t100,00\t1200\t\t100,00\t01.03.2024\tR-17\tTest\t",
                                "2600\t  Vorsteuer\t19,00\t\t\t\t01.03.2024\tR-17\tRest\t"})));

    lbMemRows back(LF_COUNT);
    addLines(back, {{"1", "1", "1", "1"}, {"2", "2", "2", "2"}, {"3", "3", "3", "3"}});
    EXPECT_EQ(lbExchangeToRecord(ex, back), 3);
    rec.setCell(1, LF_REMARK, "Rest");
    EXPECT_EQ(cellsOf(back), cellsOf(rec));

    lbMemRows empty(LF_COUNT);
    EXPECT_EQ(lbRecordToExchange(empty, ex), 0);
    EXPECT_TRUE(ex.empty()) << "an empty record clears the list and adds no title";
}

TEST(RecordExchange, SplittingAtTabs) {
    lbMemRows rec(LF_COUNT);
    addLines(rec, {{"1", "1", "1", "1"}});
    const lbCells before = cellsOf(rec);

    // Fewer than two elements: nothing to set.
    for (const wxArrayString& ex : {wxArrayString(), fieldsOf({"Miete"})}) {
        EXPECT_EQ(lbExchangeToRecord(ex, rec), 0);
        EXPECT_EQ(cellsOf(rec), before);
    }

    const wxArrayString ex = fieldsOf({
        "Vorlage",
        "4400\tKasse\t1.234,56\t1200\tBank\t1.234,56\t01.03.2024\tBeleg.pdf\tNr. 5\tzehn\televen\t", // cut at
                                                                                                     // nine
        "4400\tKasse\t12,50\trest ohne Tab", // text after the last tab ignored
        "",                                  // a line without tab stays empty
    });
    EXPECT_EQ(lbExchangeToRecord(ex, rec), 4);
    const lbCells expected = {
        {"4400", "Kasse", "1234,56", "1200", "Bank", "1234,56", "01.03.2024", "Beleg.pdf", "Nr. 5"},
        {"4400", "Kasse", "12,50", "", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", ""},
    };
    EXPECT_EQ(cellsOf(rec), expected);
}
