// The DATEV booking batch: the example of three records of March 2024 byte
// for byte in Windows-1252 (SKR04, automatic revenue account with BU 40,
// split records against their pivot), the rules that split a record into
// rows, the texts in Windows-1252 with what the code page lacks replaced and
// counted, and the refusals that write nothing (an account without a DATEV
// account, an amount beyond ten digits, a record booked in another year than
// its journal, options that make no header).
#include "core/audit/lbAudit.h"
#include "core/exchange/lbCp1252.h"
#include "core/exchange/lbDatev.h"
#include "core/exchange/lbZ3.h"
#include "core/store/lbCents.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbSha256.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Serves both as the account list of the books and as the source of the proposed mapping, so every
// account here is known to both. The text is UTF-8, hence the conversion with U wherever a
// wxString is needed.
const std::string kChart = "2400;Forderungen aus Lieferungen und Leistungen;BSA;;;;;;;;;;;;;\r\n"
                           "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "2800;Guthaben bei Kreditinstituten (Bank);BSA;;;;;;;;;;;;;\r\n"
                           "2880;Kasse;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Verbindlichkeiten aus Lieferungen und Leistungen;BSP;;;;;;;;;;;;;\r\n"
                           "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                           "5000;Umsatzerlöse für eigene Erzeugnisse;EFE;;;;;;;;;;;;;\r\n"
                           "6645;Bewirtung;EFA;;;;;;;;;;;;;\r\n"
                           "6800;Büromaterial;EFA;;;;;;;;;;;;;\r\n";

// Splits at CR LF only. Text after the last CR LF is dropped, so a file whose last line lacks its
// ending yields one line fewer, and a bare LF stays inside its line.
std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        out.push_back(bytes.substr(begin, end - begin));
    return out;
}

// Splits at every semicolon without regard to quotes, so it only suits lines whose texts contain
// none. The quotes around a text stay part of the field.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    // The added semicolon keeps an empty last field: "a;" becomes "a;;" and gives "a" and "",
    // where getline on "a;" alone would give just "a".
    std::stringstream in(line + ";");
    for (std::string f; std::getline(in, f, ';');)
        out.push_back(f);
    return out;
}

// Books with a chart but no bookings; the tests write month journals by hand and export them.
// Options and mapping are both set for SKR04 and must be changed together, because an export
// refuses a mapping proposed for the other chart.
class DatevTest : public ::testing::Test, protected lbTestDb {
protected:
    DatevTest() : lbTestDb({.now = wxDateTime(2, wxDateTime::Apr, 2024, 10, 15, 0, 0)}) {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart(kChart, accounts);
        options.consultant = "1001";
        options.client = "1";
        options.chart = 4;
        map = lbDatevDefaults(4, U(kChart.c_str()));
        // Not created here. Many tests take the absence of this directory after a refusal as proof
        // that nothing was written.
        out = tmp / "Export";
    }

    // Writes a month journal (UTF-8 lines, CR LF added) as it stands.
    void journal(const char* name, const std::vector<std::string>& text) {
        // Replaces the whole month file and goes past the posting code, so ledger and account list
        // know nothing of these records. That also allows records the posting might not accept.
        std::string bytes;
        for (const std::string& l : text)
            bytes += l + "\r\n";
        lbSpit(journalFile(name), bytes);
    }

    // month0 counts from 0, so 2 is March, and -1 stands for the whole year with one file per
    // month that has records. An empty target means the fixture's directory.
    lbExportResult exportMonth(int month0, int year = 2024, const wxString& target = wxString()) {
        return lbExportDatev(db, target.empty() ? out : target, year, month0, options, map);
    }

    lbMemRows accounts;
    lbDatevOptions options;
    lbDatevMap map;
    wxString out;
};

TEST_F(DatevTest, TheExampleOfMarchByteForByte) {
    lbSpit(journalFile(), lbSlurp(LODO_TEST_DATA "/datev/März_2024.csv"));
    const lbExportResult result = exportMonth(2);
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(result.paths.size(), 1u);
    EXPECT_EQ(result.paths[0], out + "/EXTF_Buchungsstapel_2024_03.csv");
    const std::string written = lbSlurp(result.paths[0]);
    EXPECT_EQ(written, lbSlurp(LODO_TEST_DATA "/datev/EXTF_Buchungsstapel_2024_03.csv"));
    // The comparison above would also hold for two empty strings; the size rules that out.
    EXPECT_EQ(written.size(), 3865u);
    EXPECT_EQ(result.replaced, 0);
    EXPECT_EQ(result.message,
              U("1 Datei nach \"") + out + U("\" geschrieben.\n3 Buchungssätze in 5 Zeilen."));

    // The export is an event of the change log with the file's hash.
    const std::string log = lbSlurp(db + "/Journal/Protokoll.csv");
    // The hash is taken over the bytes as written, in Windows-1252, so it can be compared with the
    // file itself.
    EXPECT_NE(log.find(";EXPORT;DATEV-Buchungsstapel März 2024;;" + std::string(out.utf8_str()) +
                       ": EXTF_Buchungsstapel_2024_03.csv SHA-256 " + lbSha256Hex(written) +
                       U(", Prüfkette Nr 6, Kettenwert ").utf8_string()),
              std::string::npos)
        << log;
}

// Calls the split directly, without files or mapping, so the rows carry the accounts of the books
// and not those of DATEV.
TEST_F(DatevTest, ARecordBecomesRowsAgainstItsPivotOrTheTransitAccount) {
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> lines; // debit account, amount, credit account, amount
        std::vector<std::string> rows;               // "cents side account contra" (contra "" = transit)
    };
    // Lines that balance by themselves are paired first. Otherwise a single account on one side is
    // the contra account of every row: 100,00 and 19,00 against 2800 give 10000 and 1900 cents.
    // With several on both sides each side gets its own row with an empty contra, and debit and
    // credit rows both add up to 10000.
    const Case cases[] = {
        {"one line", {{"2800", "238,00", "2400", "238,00"}}, {"23800 S 2800 2400"}},
        {"pairs of lines",
         {{"6800", "10,00", "2880", "10,00"}, {"2600", "1,90", "2880", "1,90"}},
         {"1000 S 6800 2880", "190 S 2600 2880"}},
        {"one credit side",
         {{"6800", "100,00", "2800", "119,00"}, {"2600", "19,00", "", ""}},
         {"10000 S 6800 2800", "1900 S 2600 2800"}},
        {"one debit side",
         {{"2400", "238,00", "5000", "200,00"}, {"", "", "4800", "38,00"}},
         {"20000 H 5000 2400", "3800 H 4800 2400"}},
        {"several on both sides",
         {{"6800", "60,00", "2800", "50,00"}, {"2600", "40,00", "2880", "50,00"}},
         {"6000 S 6800 ", "4000 S 2600 ", "5000 H 2800 ", "5000 H 2880 "}},
        {"a side of 0 cents gives no row",
         {{"6800", "5,00", "2880", "5,00"}, {"2600", "0,00", "", ""}},
         {"500 S 6800 2880"}},
    };
    for (const Case& c : cases) {
        lbJournalRecord record;
        for (const auto& l : c.lines) {
            lbJournalLine line;
            line.debit.account = l[0];
            line.credit.account = l[2];
            int64_t cents = 0;
            // cents is only used when parsing succeeded, so an empty amount gives 0 and not the
            // value left from the side before.
            line.debit.cents = lbParseCents(U(l[1]), cents) ? cents : 0;
            line.credit.cents = lbParseCents(U(l[3]), cents) ? cents : 0;
            record.lines.push_back(line);
        }
        std::vector<lbDatevSplitRow> rows;
        // Must stop here on failure, since the rows compared below would have no meaning.
        ASSERT_TRUE(lbDatevSplit(record, rows)) << c.what;
        std::vector<std::string> got;
        for (const lbDatevSplitRow& r : rows)
            got.push_back(std::to_string(r.cents) + " " + r.side + " " + r.account + " " + r.contra);
        EXPECT_EQ(got, c.rows) << c.what;
    }
    // One cent of difference, 1000 against 999, is enough for the split to refuse the record.
    lbJournalRecord unbalanced;
    unbalanced.lines.resize(1);
    unbalanced.lines[0].debit = {"6800", "", 1000};
    unbalanced.lines[0].credit = {"2800", "", 999};
    std::vector<lbDatevSplitRow> rows;
    EXPECT_FALSE(lbDatevSplit(unbalanced, rows));
}

TEST_F(DatevTest, TextsInWindows1252WithWhatItLacksReplacedAndCounted) {
    const std::string euroAndUmlauts = "Büro 5 € „Ware“ – Größe";
    // Contains the euro sign, German quotes and a dash, which Windows-1252 has in the range 0x80
    // to 0x9F where Latin-1 has control characters.
    int64_t replaced = 0;
    const std::string cp = lbCp1252Field(euroAndUmlauts, 100, replaced);
    EXPECT_EQ(replaced, 0);
    // The literal is broken before the "e" because a hex escape takes every hex digit that
    // follows; "\xDFe" would be read as one escape.
    EXPECT_EQ(cp, "B\xFCro 5 \x80 \x84Ware\x93 \x96 Gr\xF6\xDF"
                  "e");
    EXPECT_EQ(lbFromCp1252(cp), U(euroAndUmlauts.c_str()));
    // Every byte the code page defines comes back as itself.
    std::string all;
    // Starts at the space because control characters do not come back unchanged, as the tab below
    // shows. The condition leaves out 0x7F and the five bytes Windows-1252 does not define.
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            all += static_cast<char>(b);
    // 224 values less the 6 left out make 218 characters, so the limit of 1000 cuts nothing off.
    EXPECT_EQ(lbCp1252Field(lbToUtf8(lbFromCp1252(all)), 1000, replaced), all);
    EXPECT_EQ(replaced, 0);
    // The letters Ő, Ł and ź are not in the code page and become "?", while ö and ó are kept. The
    // tab becomes a space and is not counted as replaced.
    EXPECT_EQ(lbCp1252Field("Ődön\tŁódź", 100, replaced), "?d\xF6n ?\xF3"
                                                          "d?");
    EXPECT_EQ(replaced, 3);

    // The text is longer than the field allows and holds both quotes and one letter outside the
    // code page, so cutting, doubling and replacing meet in one field.
    journal("März_2024.csv",
            {"05.03.2024 14:05:09;6800;Büromaterial;100,00;2800;Bank;100,00;05.03.2024;Rechnung.pdf;Papier "
             "\"Ődön\" " +
             std::string(70, 'x') + ";"});
    const lbExportResult result = exportMonth(2);
    ASSERT_TRUE(result.ok) << result.message;
    // Only the Ő counts; the two quotes are doubled but not replaced.
    EXPECT_EQ(result.replaced, 1);
    EXPECT_NE(result.message.Find(U("1 Zeichen, die Windows-1252 nicht kennt, als \"?\" geschrieben.")),
              wxNOT_FOUND);
    // Index 2 is the first booking row: the header line and the line of column titles come before
    // it.
    const std::vector<std::string> row = fields(lines(lbSlurp(result.paths[0]))[2]);
    // The start up to the second space takes 14 characters, which leaves 46 of the 70 x. The
    // doubled quotes and the outer ones come on top of the 60, so the field in the file is longer
    // than the limit.
    ASSERT_EQ(row.size(), 125u);
    // Cut to 60 characters, then the quotes doubled inside the field's own.
    EXPECT_EQ(row[13], "\"Papier \"\"?d\xF6n\"\" " + std::string(60 - 14, 'x') + "\"");
    EXPECT_EQ(row[21], "\"Rechnung.pdf\"");
}

// Each case has one reason to refuse, and the message must name the place closely enough for the
// user to find it. The target directory must not even be created, so all checks have to come
// before the first write.
TEST_F(DatevTest, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> journal;
        int month0;
        const char* message;
    };
    // In the first case the first record could be exported, but one unmapped account refuses the
    // whole batch. 12345678901,00 has eleven digits before the comma, one more than allowed. The
    // last case writes no journal at all.
    const Case cases[] = {
        {"an account without a DATEV account",
         "März_2024.csv",
         {"05.03.2024 14:05:09;6800;Büromaterial;100,00;2800;Bank;100,00;;;;",
          "07.03.2024 12:00:00;6645;Bewirtung;80,00;2880;Kasse;80,00;;;Essen;"},
         2,
         "Für Konto 6645 (Bewirtung) ist kein DATEV-Konto zugeordnet."},
        {"an amount of thirteen digits",
         "März_2024.csv",
         {"05.03.2024 14:05:09;2800;Bank;12345678901,00;2400;Forderungen;12345678901,00;;;;"},
         2,
         "Der Betrag 12345678901,00 im Buchungssatz 1 vom 05.03.2024 (März_2024.csv, Zeile 1) hat mehr als "
         "zehn Stellen vor dem Komma; ein DATEV-Stapel nimmt höchstens 9999999999,99."},
        {"a record booked in another year than its journal",
         "Januar_2024.csv",
         {"31.12.2023 23:59:59;2800;Bank;50,00;2400;Forderungen;50,00;;;;"},
         0,
         "Der Buchungssatz 1 vom 31.12.2023 (Januar_2024.csv, Zeile 1) ist im Jahr 2023 gebucht, sein "
         "Journal gehört zum Jahr 2024; ein DATEV-Stapel nimmt nur Buchungen eines Wirtschaftsjahres."},
        {"an amount that is none",
         "März_2024.csv",
         {"05.03.2024 14:05:09;2800;Bank;12.50;2400;Forderungen;12.50;;;;"},
         2,
         "Buchungssatz 1 vom 05.03.2024 (März_2024.csv, Zeile 1): \"12.50\" ist kein Betrag."},
        {"a month without records", "April_2024.csv", {}, 3, "Im April 2024 gibt es keine Buchungssätze."},
    };
    for (const Case& c : cases) {
        // The journals go together with the chain, the record numbers and the log, so that a case
        // does not meet records or events of the one before.
        for (const char* name : {"Pruefkette.csv", "Satznummern.csv", "Protokoll.csv", "Januar_2024.csv",
                                 "März_2024.csv", "April_2024.csv"})
            if (wxFileExists(journalFile(name)))
                wxRemoveFile(journalFile(name));
        // Belongs after the removal: the audit files have just been deleted behind the back of the
        // running process, and the next case has to begin without them.
        lbAuditForget();
        if (!c.journal.empty())
            journal(c.file, c.journal);
        const lbExportResult result = exportMonth(c.month0);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.message, U(c.message)) << c.what;
        EXPECT_FALSE(wxFileName::DirExists(out)) << c.what;
    }

    // A record that can be exported, so that the refusals below can only come from the options.
    journal("März_2024.csv", {"05.03.2024 14:05:09;2800;Bank;50,00;2400;Forderungen;50,00;;;;"});
    // Each function spoils one option: an empty number, a number just above 99999, and a transit
    // account of five digits where four are the limit.
    const std::pair<void (*)(lbDatevOptions&), const char*> bad[] = {
        {[](lbDatevOptions& o) { o.consultant = ""; },
         "Die Beraternummer muss eine Zahl von 1001 bis 9999999 sein."},
        {[](lbDatevOptions& o) { o.client = "100000"; },
         "Die Mandantennummer muss eine Zahl von 1 bis 99999 sein."},
        {[](lbDatevOptions& o) { o.transit = "90900"; },
         "Das Transitkonto muss ein DATEV-Sachkonto mit höchstens vier Ziffern sein."},
    };
    for (const auto& [spoil, message] : bad) {
        // Put back at the end of the round, so that each case has exactly one wrong option. The
        // checks in between are EXPECT, which do not leave the loop before that.
        lbDatevOptions saved = options;
        spoil(options);
        const lbExportResult result = exportMonth(2);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, U(message));
        EXPECT_FALSE(wxFileName::DirExists(out));
        options = saved;
    }
}

TEST_F(DatevTest, ATargetInsideTheBooksIsRefused) {
    journal("März_2024.csv", {"05.03.2024 14:05:09;2800;Bank;50,00;2400;Forderungen;50,00;;;;"});
    // The link gives a path into the books that does not show it in its text. A comparison of the
    // paths as typed would let "Verweis/Export" through.
    ASSERT_EQ(symlink(db.utf8_str(), (tmp / "Verweis").utf8_str()), 0);
    const std::map<wxString, std::string> before = snapshot(db);
    // The database itself, an existing directory in it, one that does not exist yet, a path that
    // gets there by "..", and one through the link.
    for (const wxString& target :
         {db, db + "/Journal", db + "/Export/2024", tmp / "Export/../Firma/Konten", tmp / "Verweis/Export"}) {
        // The rule must hold for both kinds of export, the DATEV batch and the Z3 tables.
        for (const bool z3 : {false, true}) {
            const lbExportResult result =
                z3 ? lbExportZ3(db, target, 2024, wxString()) : exportMonth(2, 2024, target);
            EXPECT_FALSE(result.ok) << target;
            // The message repeats the target as it was typed, not the path it resolves to, so the
            // user recognises the entry.
            EXPECT_EQ(result.message, U("Das Zielverzeichnis \"") + target +
                                          U("\" liegt in der Datenbank; ein Export gehört in ein "
                                            "Verzeichnis außerhalb der Bücher."))
                << target;
        }
    }
    // Nothing was written into the books: no batch, no table, no event.
    EXPECT_TRUE(snapshot(db) == before);

    // A directory whose name only begins like the database's lies beside it.
    const lbExportResult beside = exportMonth(2, 2024, db + "-Export");
    // A plain comparison of the beginning of the strings would refuse this path too, since it
    // starts with the whole path of the database.
    EXPECT_TRUE(beside.ok) << beside.message;
}

TEST_F(DatevTest, ATargetWithoutFullPathIsRefused) {
    // Typed in the dialog, "Export" or "~/Export" would land in whatever
    // directory the program was started from.
    journal("März_2024.csv", {"05.03.2024 14:05:09;2800;Bank;50,00;2400;Forderungen;50,00;;;;"});
    // A bare name, a tilde that only a shell would expand, and an explicit relative path: none of
    // them starts with "/".
    for (const char* target : {"Export", "~/Export", "./Export"}) {
        const lbExportResult result = exportMonth(2, 2024, target);
        EXPECT_FALSE(result.ok) << target;
        EXPECT_EQ(result.message, U("Das Zielverzeichnis \"") + target +
                                      U("\" ist kein vollständiger Pfad; bitte es mit \"…\" wählen oder ab "
                                        "\"/\" angeben."))
            << target;
        EXPECT_FALSE(wxFileName::DirExists(wxGetCwd() + "/Export")) << target;
    }
}

TEST_F(DatevTest, AFileThatCannotBeWrittenLeavesNoneOfTheExportBehind) {
    journal("Januar_2024.csv", {"10.01.2024 09:00:00;2800;Bank;50,00;2400;Forderungen;50,00;;;;"});
    journal("März_2024.csv", {"05.03.2024 14:05:09;2800;Bank;60,00;2400;Forderungen;60,00;;;;"});
    // An earlier export of January lies in the target: it must not stay
    // beside a failed one as if it belonged to it.
    ASSERT_TRUE(exportMonth(0).ok);
    // Read after the successful January export, so it already holds that event, and any line added
    // by the failing export would show.
    const std::string log = lbSlurp(db + "/Journal/Protokoll.csv");
    // The hook sees every file-system step; a fault left at its default lets the step go on. Only
    // opening the March file fails, with a full disk. The name is matched as a part of the path,
    // so a longer name built from it is caught as well.
    lbSetFsHook([](lbFsOp op, const wxString& path) {
        lbFsFault fault;
        if (op == lbFsOp::Open && path.Contains("EXTF_Buchungsstapel_2024_03"))
            fault.error = ENOSPC;
        return fault;
    });
    // The whole year: January can be written, March cannot, so the export fails when part of it
    // may already be done.
    const lbExportResult result = exportMonth(-1);
    // The hook stays in force until it is replaced, so it is removed before the checks and does
    // not reach later file operations.
    lbSetFsHook({});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.paths.empty());
    EXPECT_NE(result.message.Find(U("Nichts exportiert")), wxNOT_FOUND) << result.message;
    // This name was also left by the earlier successful export. It must be gone too, or an old
    // file would pass for part of the new export.
    EXPECT_FALSE(wxFileExists(out + "/EXTF_Buchungsstapel_2024_01.csv"));
    EXPECT_FALSE(wxFileExists(out + "/EXTF_Buchungsstapel_2024_03.csv"));
    EXPECT_EQ(lbSlurp(db + "/Journal/Protokoll.csv"), log); // no event of an export that did not happen
}

TEST_F(DatevTest, YearWithTransitAccountLockAndSkr03) {
    options.chart = 3;
    options.lock = true;
    options.transit = "1360";
    // The mapping has to be made again for the new chart, otherwise the export would be refused.
    map = lbDatevDefaults(3, U(kChart.c_str()));
    // Two accounts on each side, 60,00 + 40,00 against 50,00 + 50,00, and no line balances by
    // itself. All four sides therefore go against the transit account.
    journal("Januar_2024.csv", {"10.01.2024 09:00:00;6800;Büromaterial;60,00;2800;Bank;50,00;;;Mix;",
                                "-;2600;Vorsteuer;40,00;2880;Kasse;50,00;;;;"});
    journal("März_2024.csv", {"05.03.2024 14:05:09;2400;Forderungen;119,00;5000;Erlöse;119,00;;;;"});
    const lbExportResult result = exportMonth(-1);
    ASSERT_TRUE(result.ok) << result.message;
    // Only January and March have records; the other months of the year give no file and are no
    // error.
    ASSERT_EQ(result.paths.size(), 2u);
    const std::vector<std::string> january = lines(lbSlurp(result.paths[0]));
    const std::vector<std::string> head = fields(january[0]);
    ASSERT_EQ(head.size(), 31u);
    // Each file covers its own month, even though the whole year was asked for.
    EXPECT_EQ(head[14] + "-" + head[15], "20240101-20240131");
    // The lock option as the header carries it; the rows repeat it in field 113, checked below.
    EXPECT_EQ(head[20], "1");
    EXPECT_EQ(head[26], "\"03\"");
    // The header, the column titles and the four rows of the one record.
    ASSERT_EQ(january.size(), 6u);
    std::vector<std::string> got;
    for (std::size_t i = 2; i < january.size(); ++i) {
        const std::vector<std::string> f = fields(january[i]);
        // Amount, side, account, contra account, BU key and lock flag, counted from 0. The quotes
        // around text fields are still there, as the expected strings show.
        got.push_back(f[0] + " " + f[1] + " " + f[6] + " " + f[7] + " " + f[8] + " " + f[113]);
    }
    EXPECT_EQ(got,
              (std::vector<std::string>{"60,00 \"S\" 4930 1360 \"\" 1", "40,00 \"S\" 1576 1360 \"\" 1",
                                        "50,00 \"H\" 1200 1360 \"\" 1", "50,00 \"H\" 1000 1360 \"\" 1"}));
    // Revenue on an automatic account: BU 40, whichever side of the row it stands on.
    const std::vector<std::string> march = fields(lines(lbSlurp(result.paths[1]))[2]);
    EXPECT_EQ(march[0] + " " + march[6] + " " + march[7] + " " + march[8], "119,00 10000 8400 \"40\"");
}

TEST_F(DatevTest, TheOtherChartsProposalsAreRefusedUntilChanged) {
    // Made for SKR03, exported for SKR04: SKR03's bank 1200 is SKR04's
    // receivables, so the batch would book on the wrong accounts.
    journal("März_2024.csv", {"05.03.2024 14:05:09;6800;Büromaterial;50,00;2800;Bank;50,00;;;;"});
    // The options stay at SKR04 while the mapping is proposed for SKR03, which is the mismatch
    // under test.
    map = lbDatevDefaults(3, U(kChart.c_str()));
    lbExportResult result = exportMonth(2);
    EXPECT_FALSE(result.ok);
    // The record uses neither 2600 nor 1576, so the whole mapping is checked and not just the
    // accounts in use. Account 2400 comes earlier but is proposed as 10000 in both charts; 2600 is
    // the first that differs, 1576 against 1406.
    EXPECT_EQ(result.message, U("Konto 2600 ist nach der Vorgabe SKR03 dem DATEV-Konto 1576 zugeordnet, der "
                                "Kontenrahmen ist aber SKR04; die Zuordnung passt nicht zum Kontenrahmen."));
    EXPECT_FALSE(wxFileName::DirExists(out));

    // With the chart's own proposals, and an entry of the other's that the
    // adviser confirmed (its remark changed), the export goes through.
    map = lbDatevDefaults(4, U(kChart.c_str()));
    // The entry for 6800 takes the account SKR03 proposes, 4930, but its remark no longer says
    // that it is a proposal. That is what makes the export accept it.
    for (lbDatevMapEntry& e : map)
        if (e.account == "6800")
            e = {"6800", "4930", "", "vom Berater so gewollt"};
    result = exportMonth(2);
    ASSERT_TRUE(result.ok) << result.message;
    const std::vector<std::string> row = fields(lines(lbSlurp(result.paths[0]))[2]);
    // 4930 comes from the changed entry, 1800 is the bank account SKR04 itself proposes.
    EXPECT_EQ(row[6] + " " + row[7], "4930 1800");
}

TEST_F(DatevTest, OptionValuesThatAreNoneAreNamedNotReplaced) {
    // "04" as the header writes it, or a typo, must not become SKR03: the
    // mapping would be made with the other chart's accounts.
    const std::pair<const char*, const char*> cases[] = {
        {"Kontenrahmen=04", "Der Kontenrahmen muss SKR03 oder SKR04 sein, nicht \"04\"."},
        {"Kontenrahmen=SKR4", "Der Kontenrahmen muss SKR03 oder SKR04 sein, nicht \"SKR4\"."},
        {"Festschreibung=ja", "Die Festschreibung muss 0 oder 1 sein, nicht \"ja\"."},
    };
    journal("März_2024.csv", {"05.03.2024 14:05:09;2800;Bank;50,00;2400;Forderungen;50,00;;;;"});
    for (const auto& [line, message] : cases) {
        // Replaces the whole options file, so each round has one bad value beside two valid
        // numbers.
        lbSpit(lbDatevConfPath(db),
               "Beraternummer=1001\r\nMandantennummer=1\r\n" + std::string(line) + "\r\n");
        lbDatevOptions read;
        // Reading succeeds even with a bad value. It is kept in the options and only named by
        // lbDatevOptionsProblem, so a caller has to ask for the problem before relying on them.
        ASSERT_TRUE(lbReadDatevOptions(db, read)) << line;
        EXPECT_EQ(lbDatevOptionsProblem(read), U(message)) << line;
        // The export checks the options itself and refuses them, even if the caller did not ask.
        const lbExportResult result = lbExportDatev(db, out, 2024, 2, read, map);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_FALSE(wxFileName::DirExists(out)) << line;
    }
    // The chart is accepted in small letters too, and an empty Festschreibung counts as not set,
    // not as a wrong value.
    lbSpit(lbDatevConfPath(db),
           "Beraternummer=1001\r\nMandantennummer=1\r\nKontenrahmen=skr04\r\nFestschreibung=\r\n");
    lbDatevOptions read;
    ASSERT_TRUE(lbReadDatevOptions(db, read));
    EXPECT_EQ(lbDatevOptionsProblem(read), wxString());
    EXPECT_EQ(read.chart, 4);
    EXPECT_FALSE(read.lock);
}

TEST_F(DatevTest, Z3TablesThatCannotBeReadStopTheExport) {
    // An account list that cannot be read gave an empty kontenplan.csv and
    // an export called done; the auditor's chart of accounts must not be
    // missing without a word.
    journal("März_2024.csv", {"05.03.2024 14:05:09;2800;Bank;50,00;2400;Forderungen;50,00;;;;"});
    const wxString list = db + "/Konten/Kontenliste.csv";
    ASSERT_TRUE(wxRemoveFile(list));
    // A directory in the place of the file makes reading fail whatever rights the user has, which
    // taking away the read permission would not do for root. The file has to be removed first to
    // free the name.
    ASSERT_TRUE(wxFileName::Mkdir(list));
    const lbExportResult result = lbExportZ3(db, out, 2024, wxString());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, U("Die Datei \"") + list +
                                  U("\" kann nicht gelesen werden; ohne sie wären die Daten unvollständig."));
    // The account list must be read before anything is written, so that no part of the tables
    // stays behind.
    EXPECT_FALSE(wxFileName::DirExists(out));
}

TEST_F(DatevTest, OptionsAndMappingFiles) {
    lbDatevOptions read;
    // No options file exists yet; that is a success with default values, not an error.
    ASSERT_TRUE(lbReadDatevOptions(db, read));
    EXPECT_EQ(read.chart, 3); // nothing written yet: the defaults
    EXPECT_EQ(read.transit, "9090");
    options.lock = true;
    ASSERT_TRUE(lbWriteDatevOptions(db, options));
    // The file has a set order of keys and CR LF endings, and an empty value such as the target
    // directory is still written with its key.
    EXPECT_EQ(lbSlurp(lbDatevConfPath(db)),
              "Beraternummer=1001\r\nMandantennummer=1\r\nKontenrahmen=SKR04\r\n"
              "Transitkonto=9090\r\nFestschreibung=1\r\nZielverzeichnis=\r\n");
    ASSERT_TRUE(lbReadDatevOptions(db, read));
    // The three numbers joined, 1001, 1 and 9090, so one comparison covers them all.
    EXPECT_EQ(read.consultant + read.client + read.transit, "100119090");
    EXPECT_EQ(read.chart, 4);
    EXPECT_TRUE(read.lock);

    // This created hides the fixture's member of the same name; here it tells whether the mapping
    // file was made.
    bool created = false, failed = false;
    lbDatevMap loaded;
    // The result tells the state before the call: there was no file. The call then writes one with
    // the proposals for the given chart.
    ASSERT_EQ(lbLoadDatevMap(db, 4, U(kChart.c_str()), loaded, created, failed), lbDatevRead::Missing);
    EXPECT_TRUE(created);
    // The first 66 bytes are two full lines of 28 and 27 bytes and 11 bytes of the third.
    EXPECT_EQ(lbSlurp(lbDatevMapPath(db)).substr(0, 66),
              "2400;10000;;Vorgabe SKR04;\r\n2600;1406;;Vorgabe SKR04;\r\n2800;1800;;");
    // Three lines cannot be used: one without an account, one whose DATEV account has a letter,
    // and one with the unknown key AX. The small "am" is accepted and stored in capitals, and 6645
    // without a DATEV account is kept, so the remark on an open entry is not lost.
    lbSpit(lbDatevMapPath(db),
           "2400;10000;;Sammeldebitor;\r\n5000;4400;am;;\r\n;1200;;;\r\n2800;18000x;;;\r\n"
           "2880;1600;AX;;\r\n6645;;;noch offen;\r\n");
    int ignored = 0;
    ASSERT_EQ(lbReadDatevMap(db, loaded, &ignored), lbDatevRead::Read);
    EXPECT_EQ(ignored, 3);
    // Indexes 1 and 2 are used below. They are 5000 and 6645, because the lines that were left out
    // take no place in the list.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[1].automatic, "AM");
    EXPECT_EQ(loaded[2].remark, "noch offen");

    // Customer and supplier accounts go to Personenkonten.
    const lbDatevMap people =
        lbDatevDefaults(3, "24007;Kunde;BSA;\r\n44012;Lieferant;BSP;\r\n30000;x;BSP;\r\n");
    // 30000 gets no proposal and no entry. The other two keep their running number on a new base:
    // 24007 becomes 10000 + 7 and 44012 becomes 70000 + 12.
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].datev + " " + people[1].datev, "10007 70012");
}

} // namespace
