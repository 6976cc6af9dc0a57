// The audit trail: the chain's layout and hash rule against the published
// test vectors, record numbers, adoption of books without a chain, what the
// hook refuses, and verification against a table of changes made by hand.
#include "core/accounts/lbAccountFile.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbChain.h"
#include "core/audit/lbRecordNumbers.h"
#include "core/audit/lbSeal.h"
#include "core/audit/lbVerify.h"
#include "core/entry/lbInvoice.h"
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbStorno.h"
#include "core/exchange/lbDatev.h"
#include "core/ledger/lbRecordView.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbSha256.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <algorithm>
#include <unistd.h>

namespace {

// The identifier stands in the file field of the genesis entry, so it goes into the first chain
// value and, through it, into every value after. It has to stay equal to the one in
// kVectorChain[0]; another id would change all six hashes.
const char* const kId = "3f1c9a52-7d4e-4b8a-9e21-5c0d6a7b8e90";

// A plain function, because lbAuditSetIdSource takes its address. With it the chain starts with
// the same id in each run, and the chain file can be compared byte for byte.
std::string fixedId() {
    return kId;
}

// The journal of the test vectors: two records of March 2024.
const char* const kVectorJournal =
    "05.03.2024 14:05:09;6800;B\xC3\xBCromaterial;100,00;2800;Guthaben bei Kreditinstituten (Bank);119,00;"
    "05.03.2024;Rechnung_Papier_0503.pdf;Papier;\r\n"
    "-;2600;Vorsteuer;19,00;;;;05.03.2024;Rechnung_Papier_0503.pdf;Papier;\r\n"
    "11.03.2024 09:30:00;2400;Forderungen aus Lieferungen und Leistungen;238,00;5000;Umsatzerl\xC3\xB6se "
    "f\xC3\xBCr "
    "eigene Erzeugnisse;200,00;11.03.2024;AR_2024_017.pdf;Ausgangsrechnung M\xC3\xBCller;\r\n"
    "-;;;;4800;Umsatzsteuer;38,00;11.03.2024;AR_2024_017.pdf;Ausgangsrechnung M\xC3\xBCller;\r\n";

// The fields of an entry are number, kind, file, line, content hash, time and chain value. The
// value is the SHA-256 of the previous value (for entry 0 the chain's tag), a ";" and the entry up
// to its own value. Entries 1 to 4 hold the hash of one journal line each; entry 5 is the month's
// seal, with the hash of the whole file and its line count, 4. The line ends are left out here,
// and the tests add CR LF where they compare files.
const char* const kVectorChain[] = {
    "0;G;3f1c9a52-7d4e-4b8a-9e21-5c0d6a7b8e90;0;;01.03.2024 08:00:00;"
    "ad183461f481b130ec5ea2a8748e9499b1f7ac1711d24122a31af73e1d859d76;",
    "1;Z;Journal/"
    "M\xC3\xA4rz_2024.csv;1;e30842fe5a3f095977ed28db42afe5e2ed17f5945321ad6df894abf96977ecff;05.03.2024 "
    "14:05:09;a899834ab8e785ff4332188399af028854eec68dfc7d611c3636c26267203094;",
    "2;Z;Journal/"
    "M\xC3\xA4rz_2024.csv;2;4ca48a4611a6bb33ed39552dd6ff58fa938531fba2b1ec3fc0f8130b5c2b637d;05.03.2024 "
    "14:05:09;c142e48cebddf98bf661449a2ef0c211ce3a0a15783f41699d396b5bb2d378e8;",
    "3;Z;Journal/"
    "M\xC3\xA4rz_2024.csv;3;12fef63b7454e480a1736efda48d743bc8821bfd19ad0c765fe0311352663ea9;11.03.2024 "
    "09:30:00;0b6d41858e3a0a7700adef405edee5a29e76c61157ed7b36b93782388570703a;",
    "4;Z;Journal/"
    "M\xC3\xA4rz_2024.csv;4;d1a2f9b72c11a42d4be607378aa5a9bb16e1973538681ec79a1be2a0d1445ee1;11.03.2024 "
    "09:30:00;77dcaf00447a05cf71ea91b8679b83c161cb7ab8b18a9c8b973c4ebb61a58f40;",
    "5;M;Journal/"
    "M\xC3\xA4rz_2024.csv;4;793c1bd917ea9e3327448b0a9367b0f11d06fc7dac70f865a47706aa5fa4f1b4;02.04.2024 "
    "07:55:12;85e2cb960f325481498d8067576b94a3a2a24ec166052b2969974130a133bfa3;",
};

// Number, name and type come first in each row. The type matters to the tests that retype an
// account: 6800 is EFA here, and setting it to BSA counts as a change of type. The same text also
// feeds the defaults of the DATEV export.
const std::string kChart = "2400;Forderungen aus Lieferungen und Leistungen;BSA;;;;;;;;;;;;;\r\n"
                           "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "2800;Guthaben bei Kreditinstituten (Bank);BSA;;;;;;;;;;;;;\r\n"
                           "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                           "5000;Umsatzerl\xC3\xB6se f\xC3\xBCr eigene Erzeugnisse;EFE;;;;;;;;;;;;;\r\n"
                           "6800;B\xC3\xBCromaterial;EFA;;;;;;;;;;;;;\r\n";

// One line of a record as the entry window holds it (UTF-8 texts).
struct Line {
    // The order of the members is the order of the record's nine columns, and save() copies them
    // by position. A member moved here without its counterpart in save() would put a value into
    // the wrong column.
    const char* debit;
    const char* debitName;
    const char* debitAmount;
    const char* credit;
    const char* creditName;
    const char* creditAmount;
    // The last three have defaults so that a short posting can list six cells only. They are empty
    // strings and not null, because save() converts every one of the nine.
    const char* date = "";
    const char* voucher = "";
    const char* remark = "";
};

// Cuts by byte offsets and leaves the line ends out. That matters for the hashes: the content hash
// of a journal line covers its bytes without CR LF, so a line from here can be hashed as it is.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (const lbRawLine& l : lbSplitRawLines(bytes))
        lines.push_back(bytes.substr(l.begin, l.length));
    return lines;
}

// Keeps the order and the repetitions of the findings. A comparison with {"K03", "K03"} therefore
// demands exactly two findings, and {"W02", "K03"} demands the warning first.
std::vector<std::string> codesOf(const lbVerifyReport& report) {
    std::vector<std::string> codes;
    for (const lbFinding& f : report.findings)
        codes.push_back(f.code);
    return codes;
}

// One row per finding: the code, a blank, the text, a line feed. An empty result means that the
// verification found nothing, so comparing with "" shows the whole list of findings when a test
// fails.
std::string textsOf(const lbVerifyReport& report) {
    std::string out;
    for (const lbFinding& f : report.findings)
        out += f.code + " " + std::string(f.text.utf8_str()) + "\n";
    return out;
}

// The books are a base class and not a member, so they are set up before the account table and are
// still there when it is destroyed. Each test gets its own books without a chain; the chain comes
// from bookVectorRecords() or from the first posting.
class AuditTest : public ::testing::Test, protected lbTestDb {
protected:
    // The id source has to be set before anything is posted, since the first posting makes the
    // chain and takes the id for its genesis entry. The constructor itself posts nothing.
    AuditTest() : lbTestDb(options()), accounts(KN_COUNT) {
        lbAuditSetIdSource(&fixedId);
        loadChart(kChart, accounts);
    }
    // The id source is set through a free function and so outlives the fixture. It is put back
    // here, or tests that run later in the same process would go on with the fixed id.
    ~AuditTest() override { lbAuditSetIdSource(nullptr); }

    // Static, because it is called while the base class is still being constructed and no member
    // of the fixture exists yet.
    static lbTestDbOptions options() {
        lbTestDbOptions o;
        o.now = wxDateTime(1, wxDateTime::Mar, 2024, 8, 0, 0);
        // access() returns 0 when the directory is there and writable. Otherwise tempBase keeps
        // its default and the tests run there in the same way.
        if (::access("/dev/shm", W_OK) == 0)
            o.tempBase = "/dev/shm"; // the books' syncs cost nothing there
        return o;
    }

    // Posts one record as the entry window would. The clock is set first because the record's time
    // in the journal, the chain and the number file comes from it; it stays at that time
    // afterwards, so later calls in a test see it too. The result goes back unchecked, as some
    // tests expect a refusal.
    lbSaveResult save(const wxDateTime& at, std::initializer_list<Line> lines) {
        lbSetClock(at);
        // The journal table starts empty for each posting. What the tests check is read from the
        // files afterwards and not from this table.
        lbMemRows journal(10), record(9);
        for (const Line& l : lines) {
            const int r = record.appendRow();
            const char* cells[] = {l.debit,        l.debitName, l.debitAmount, l.credit, l.creditName,
                                   l.creditAmount, l.date,      l.voucher,     l.remark};
            for (int c = 0; c < 9; ++c)
                record.setCell(r, c, U(cells[c]));
        }
        return lbSaveRecord(journal, record);
    }

    // The two records of the test vectors, the chain made at 08:00 on 1 March.
    void bookVectorRecords() {
        // The chain is made by hand before the first posting. Left to that posting it would be
        // made on 5 March, and the genesis entry of the vectors carries 01.03.2024 08:00:00. The
        // helper returns void because the ASSERT macros need that; a failed one leaves only the
        // helper.
        lbSetClock(wxDateTime(1, wxDateTime::Mar, 2024, 8, 0, 0));
        ASSERT_TRUE(lbAuditEnsureChain(db).saved());
        ASSERT_EQ(
            save(wxDateTime(5, wxDateTime::Mar, 2024, 14, 5, 9),
                 {{"6800", "B\xC3\xBCromaterial", "100,00", "2800", "Guthaben bei Kreditinstituten (Bank)",
                   "119,00", "05.03.2024", "Rechnung_Papier_0503.pdf", "Papier"},
                  {"2600", "Vorsteuer", "19,00", "", "", "", "05.03.2024", "Rechnung_Papier_0503.pdf",
                   "Papier"}})
                .state,
            lbSaveDone);
        ASSERT_EQ(save(wxDateTime(11, wxDateTime::Mar, 2024, 9, 30, 0),
                       {{"2400", "Forderungen aus Lieferungen und Leistungen", "238,00", "5000",
                         "Umsatzerl\xC3\xB6se f\xC3\xBCr eigene Erzeugnisse", "200,00", "11.03.2024",
                         "AR_2024_017.pdf", "Ausgangsrechnung M\xC3\xBCller"},
                        {"", "", "", "4800", "Umsatzsteuer", "38,00", "11.03.2024", "AR_2024_017.pdf",
                         "Ausgangsrechnung M\xC3\xBCller"}})
                      .state,
                  lbSaveDone);
    }

    // The change log names the chain's head of a file handed out (entry 4,
    // the last of the vector records); an amount edited in March and the chain
    // computed again over it miss that head: K10 and nothing else.
    void expectTheAnchorMissedAfterAnEdit() {
        // To be called after bookVectorRecords() and one action that logs the chain's head, with
        // the clock on 2 April 2024: the expected finding names entry 4 and that date. This first
        // check makes sure that the log holds an anchor at all, since without one the edit below
        // would go unnoticed.
        ASSERT_NE(lbSlurp(logFile()).find(U(", Prüfkette Nr 4, Kettenwert ").utf8_string()),
                  std::string::npos);
        // The books have to verify without a finding before the edit, so that the K10 below can
        // come from the edit alone.
        ASSERT_EQ(textsOf(lbVerifyBooks(db)), "");
        const std::string march = lbSlurp(journalFile());
        lbSpit(journalFile(), std::string(march).replace(march.find("100,00"), 6, "10,00"));
        const std::vector<std::string> now = linesOf(lbSlurp(journalFile()));
        // Computes the whole chain anew. Each entry keeps its number, kind, file and time; the
        // line entries get the hash of the line as it now stands. All of them are looked up in the
        // March journal, which is the only month posted here. Line numbers count from 1, hence the
        // minus one.
        std::string chain, previous = lbChainTag;
        for (const std::string& line : linesOf(lbSlurp(chainFile()))) {
            lbChainEntry e;
            ASSERT_TRUE(lbParseChainEntry(line, e));
            if (e.kind == lbChainLine)
                e.content = lbSha256Hex(now[static_cast<size_t>(e.line - 1)]);
            // lbChainText also stores the new chain value in the entry it is given. So it has to
            // run before e.value is read as the previous value for the next entry; the other way
            // round the old value would be carried on.
            chain += lbChainText(e, previous) + "\r\n";
            previous = e.value;
        }
        lbSpit(chainFile(), chain);
        // Journal and chain agree with each other again, so neither K02 nor K03 can appear. Only
        // the value written down in the log still belongs to the old line.
        const lbVerifyReport report = lbVerifyBooks(db);
        EXPECT_EQ(
            textsOf(report),
            U("K10 Prüfkette weicht vom bestätigten Stand ab (Eintrag 4 vom 02.04.2024).\n").utf8_string());
        EXPECT_EQ(report.exitStatus(), 2);
    }

    // The three paths are built from the books' directory on each call and not stored, so they
    // hold whether or not the file exists; several tests ask for a file that has just been
    // removed.
    wxString chainFile() const { return lbAuditPath(db, lbChainFileName); }
    wxString numberFile() const { return lbAuditPath(db, lbNumberFileName); }
    wxString logFile() const { return lbAuditPath(db, lbLogFileName); }

    // The live account list and not a copy: a posting writes it to the books as it stands. A cell
    // changed here therefore reaches the file with the next save or posting.
    lbMemRows accounts;
};

} // namespace

TEST(Sha256, KnownAnswers) {
    EXPECT_EQ(lbSha256Hex(std::string()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(lbSha256Hex(std::string("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    lbSha256 pieces;
    // The text arrives in two pieces and through both forms of add(), pointer with length and
    // string. The digest must not depend on where the input was cut.
    pieces.add("a", 1);
    pieces.add(std::string("bc"));
    EXPECT_EQ(pieces.hex(), lbSha256Hex(std::string("abc")));
}

// The published vectors, entry by entry, from their fields and the hash rule.
TEST(Chain, TestVectorsFromTheirFields) {
    const std::vector<std::string> journal = linesOf(kVectorJournal);
    ASSERT_EQ(journal.size(), 4u);
    // The 473 bytes include the four CR LF. The hash of the whole file, which the month's seal
    // uses, covers them, while the hash of a single line, as for journal[1] below, does not.
    EXPECT_EQ(std::string(kVectorJournal).size(), 473u);
    EXPECT_EQ(lbSha256Hex(std::string(kVectorJournal)),
              "793c1bd917ea9e3327448b0a9367b0f11d06fc7dac70f865a47706aa5fa4f1b4");
    EXPECT_EQ(lbSha256Hex(journal[1]), "4ca48a4611a6bb33ed39552dd6ff58fa938531fba2b1ec3fc0f8130b5c2b637d");
    // An amount changed gives another content hash.
    std::string edited = journal[0];
    edited.replace(edited.find("100,00"), 6, "10,00");
    EXPECT_EQ(lbSha256Hex(edited), "d4900ee9b4079a7457b686d9683e0c28affd25a60f44161d4cb9e483b0ee1370");

    const char* const month = "Journal/M\xC3\xA4rz_2024.csv";
    // The chain value, the last field, is left empty in all six, because lbChainText has to work
    // it out. The month entry carries the number of lines, 4, where a line entry carries its line
    // number.
    lbChainEntry entries[] = {
        {0, lbChainGenesis, kId, 0, "", "01.03.2024 08:00:00", ""},
        {1, lbChainLine, month, 1, lbSha256Hex(journal[0]), "05.03.2024 14:05:09", ""},
        {2, lbChainLine, month, 2, lbSha256Hex(journal[1]), "05.03.2024 14:05:09", ""},
        {3, lbChainLine, month, 3, lbSha256Hex(journal[2]), "11.03.2024 09:30:00", ""},
        {4, lbChainLine, month, 4, lbSha256Hex(journal[3]), "11.03.2024 09:30:00", ""},
        {5, lbChainMonth, month, 4, lbSha256Hex(std::string(kVectorJournal)), "02.04.2024 07:55:12", ""},
    };
    std::string previous = lbChainTag;
    for (size_t i = 0; i < 6; ++i) {
        // The comparison comes before the next step for a reason: this call fills
        // entries[i].value, which then serves as the previous value of entry i + 1. An error in
        // one entry thus shows in all entries after it.
        EXPECT_EQ(lbChainText(entries[i], previous), kVectorChain[i]) << "entry " << i;
        previous = entries[i].value;
        lbChainEntry back;
        // The parser reports the length of the part that goes into the hash. Cutting the vector at
        // that length must give the same bytes as lbChainPrefix builds from the fields, or reading
        // and writing would hash different text.
        size_t prefix = 0;
        ASSERT_TRUE(lbParseChainEntry(kVectorChain[i], back, &prefix));
        EXPECT_EQ(back.value, entries[i].value);
        EXPECT_EQ(std::string(kVectorChain[i]).substr(0, prefix), lbChainPrefix(entries[i]));
    }
    // What a shell computes: printf '%s' 'LODO-KETTE-1;<P(0)>' | sha256sum.
    EXPECT_EQ(lbSha256Hex(std::string("LODO-KETTE-1;0;G;") + kId + ";0;;01.03.2024 08:00:00;"),
              entries[0].value);
}

TEST(Chain, LinesThatAreNoEntries) {
    lbChainEntry e;
    const std::string good = kVectorChain[1];
    EXPECT_TRUE(lbParseChainEntry(good, e));
    // In order: the closing ";" missing, a number that begins with a letter, a value whose last
    // digit is no hex digit, the unknown kind Q, and an empty line. The second and third keep the
    // closing ";", so the fields themselves have to be checked and not only the shape of the line.
    for (const std::string& bad :
         {good.substr(0, good.size() - 1), std::string("x") + good, good.substr(0, good.size() - 2) + "X;",
          std::string("1;Q;a;1;;t;") + std::string(64, '0') + ";", std::string()})
        EXPECT_FALSE(lbParseChainEntry(bad, e)) << bad;
    // A file name with ";" is quoted, and read back.
    lbChainEntry quoted{7, lbChainVoucher, "Belege/a;\"b\".pdf", 0, std::string(64, 'a'), "t", ""};
    // The name holds the separator and double quotes as well, so both have to survive the way out
    // and back. The call also fills quoted.value, with which the parsed value is compared below.
    const std::string text = lbChainText(quoted, lbChainTag);
    ASSERT_TRUE(lbParseChainEntry(text, e));
    EXPECT_EQ(e.file, quoted.file);
    EXPECT_EQ(e.value, quoted.value);
}

// Posted through the engine, the two records give the journal and the first
// entries of the vectors byte for byte, and their numbers.
TEST_F(AuditTest, PostedRecordsGiveTheVectorsAndTheirNumbers) {
    bookVectorRecords();
    EXPECT_EQ(lbSlurp(journalFile()), kVectorJournal);
    std::string chain;
    // Only five of the six vectors: the last one is the seal of the month, and posting alone does
    // not make it.
    for (size_t i = 0; i < 5; ++i)
        chain += std::string(kVectorChain[i]) + "\r\n";
    EXPECT_EQ(lbSlurp(chainFile()), chain);
    EXPECT_EQ(lbSlurp(numberFile()), "1;Journal/M\xC3\xA4rz_2024.csv;1;05.03.2024 14:05:09;\r\n"
                                     "2;Journal/M\xC3\xA4rz_2024.csv;3;11.03.2024 09:30:00;\r\n");
    EXPECT_FALSE(wxFileName::FileExists(logFile())); // nothing happened to log
    const lbVerifyReport report = lbVerifyBooks(db);
    EXPECT_EQ(textsOf(report), "");
    // Five entries are the genesis entry and one for each of the four journal lines. The text for
    // the user shows only the first 16 digits of the last chain value, which is the length the
    // anchors in these tests use too.
    EXPECT_EQ(report.entries, 5);
    EXPECT_EQ(report.records, 2);
    EXPECT_EQ(report.exitStatus(), 0);
    EXPECT_EQ(report.okText(), U("Prüfkette in Ordnung: 5 Einträge, letzter Kettenwert 77dcaf00447a05cf…"));
}

// A voucher that is a file in "Belege" gets its entry when a record first
// names it, and only then.
TEST_F(AuditTest, VoucherFilesAreChainedWhenFirstNamed) {
    // The file has to be there before the posting that names it. AR_2024_017.pdf, which the second
    // record names, is not put there and gets no entry, so the count below stays at one.
    lbSpit(db + "/Belege/Rechnung_Papier_0503.pdf", "%PDF-1.4 Papier");
    bookVectorRecords();
    // This record names the voucher again, after both lines of the first record have named it.
    // None of the repeats may add an entry.
    ASSERT_EQ(save(wxDateTime(12, wxDateTime::Mar, 2024, 10, 0, 0),
                   {{"6800", "", "1,00", "2800", "", "1,00", "", "Rechnung_Papier_0503.pdf", ""}})
                  .state,
              lbSaveDone);
    const std::vector<std::string> chain = linesOf(lbSlurp(chainFile()));
    int vouchers = 0;
    for (const std::string& line : chain) {
        lbChainEntry e;
        ASSERT_TRUE(lbParseChainEntry(line, e)) << line;
        if (e.kind == lbChainVoucher) {
            ++vouchers;
            EXPECT_EQ(e.file, "Belege/Rechnung_Papier_0503.pdf");
            EXPECT_EQ(e.content, lbSha256Hex(std::string("%PDF-1.4 Papier")));
            // The genesis entry is 0 and the record's first line is 1. The voucher comes directly
            // after the line that names it, which moves the record's second line to entry 3.
            EXPECT_EQ(e.nr, 2); // after the record's first line
        }
    }
    EXPECT_EQ(vouchers, 1);
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");
}

// Books written before the chain: the first posting chains every line that
// stands there (files in calendar order), numbers their records and logs it.
TEST_F(AuditTest, BooksWithoutAChainAreAdoptedOnce) {
    // January has one line; February has three lines but two records, as its middle line begins
    // with "-". That makes four lines to chain and three records to number.
    const std::string january = "10.01.2024 10:00:00;6800;;5,00;2800;;5,00;;;Alt;\r\n";
    const std::string february = "01.02.2024 09:00:00;6800;;7,00;2800;;3,00;;;;\r\n"
                                 "-;;;;2600;;4,00;;;;\r\n"
                                 "02.02.2024 09:00:00;6800;;1,00;2800;;1,00;;;;\r\n";
    // February is written first, and its name also sorts before "Januar". Neither the order of
    // writing nor that of the alphabet would give the calendar order expected below.
    lbSpit(journalFile("Februar_2024.csv"), february);
    lbSpit(journalFile("Januar_2024.csv"), january);
    // No chain is made beforehand, so this posting has to adopt the old lines and then add its
    // own, all at its own time.
    ASSERT_EQ(
        save(wxDateTime(3, wxDateTime::Mar, 2024, 8, 0, 0), {{"6800", "", "2,00", "2800", "", "2,00"}}).state,
        lbSaveDone);

    std::vector<lbChainEntry> entries;
    for (const std::string& line : linesOf(lbSlurp(chainFile()))) {
        lbChainEntry e;
        ASSERT_TRUE(lbParseChainEntry(line, e)) << line;
        entries.push_back(e);
    }
    std::string kinds, places;
    for (const lbChainEntry& e : entries) {
        kinds += e.kind;
        if (e.kind == lbChainAdopted || e.kind == lbChainLine)
            places += e.file + ":" + std::to_string(e.line) + " ";
    }
    // One genesis entry, an "A" for each of the four old lines, a "P" for the line in the change
    // log and a "Z" for the line just posted. The new line comes last, so it is chained on to the
    // books already adopted.
    EXPECT_EQ(kinds, "GAAAAPZ");
    EXPECT_EQ(places, "Journal/Januar_2024.csv:1 Journal/Februar_2024.csv:1 Journal/Februar_2024.csv:2 "
                      "Journal/Februar_2024.csv:3 Journal/M\xC3\xA4rz_2024.csv:1 ");
    // The two bytes taken off are CR LF: an adopted line is hashed by the same rule as a posted
    // one.
    EXPECT_EQ(entries[1].content, lbSha256Hex(january.substr(0, january.size() - 2)));
    EXPECT_EQ(lbSlurp(numberFile()), "1;Journal/Januar_2024.csv;1;10.01.2024 10:00:00;\r\n"
                                     "2;Journal/Februar_2024.csv;1;01.02.2024 09:00:00;\r\n"
                                     "3;Journal/Februar_2024.csv;3;02.02.2024 09:00:00;\r\n"
                                     "4;Journal/M\xC3\xA4rz_2024.csv;1;03.03.2024 08:00:00;\r\n");
    const std::vector<std::string> log = linesOf(lbSlurp(logFile()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0],
              std::string("1;03.03.2024 08:00:00;UEBERNAHME;Journal;;") +
                  U("Übernahme bestehender Journale ohne Prüfkette bis 03.03.2024: 4 Zeilen in 2 Dateien, "
                    "ihre Unverändertheit vor diesem Tag ist nicht nachweisbar.;")
                      .utf8_string() +
                  lbAuditProgramVersion().utf8_string() + ";");
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");

    // Once: the next posting only adds its own line.
    ASSERT_EQ(
        save(wxDateTime(4, wxDateTime::Mar, 2024, 8, 0, 0), {{"6800", "", "2,00", "2800", "", "2,00"}}).state,
        lbSaveDone);
    // One more entry and no more: a second genesis, adoption or log entry would show in this count
    // or in that of the log.
    EXPECT_EQ(linesOf(lbSlurp(chainFile())).size(), entries.size() + 1);
    EXPECT_EQ(linesOf(lbSlurp(logFile())).size(), 1u);
}

// The hook never chains on from something it cannot read, and never makes
// a second chain beside a log or numbers that are there: the posting is
// refused with a German reason and nothing is written.
TEST_F(AuditTest, PostingsAreRefusedWhenTheTrailCannotBeContinued) {
    bookVectorRecords();
    const std::string chain = lbSlurp(chainFile());
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* says;
    };
    // The first case cuts off ten bytes: CR LF, the ";" and seven digits of the last value. The
    // second leaves all entries whole and adds a complete line that is none. The other two remove
    // one file while its partner stays, which must not look like books that never had a chain.
    const Case cases[] = {
        {"last entry torn", [&] { lbSpit(chainFile(), chain.substr(0, chain.size() - 10)); }, "nicht lesbar"},
        {"last entry unreadable", [&] { lbSpit(chainFile(), chain + "kaputt;\r\n"); }, "nicht lesbar"},
        {"chain removed, numbers there", [&] { wxRemoveFile(chainFile()); }, "fehlt, obwohl"},
        {"numbers removed", [&] { wxRemoveFile(numberFile()); }, "Satznummern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The numbers are read before the damage, as the last case removes their file. The
        // snapshot, on the other hand, is taken after it, so that it shows what the refused
        // posting did and not what the test did.
        const std::string numbers = lbSlurp(numberFile());
        c.spoil();
        const auto before = snapshot(db);
        const lbSaveResult r =
            save(wxDateTime(12, wxDateTime::Mar, 2024, 8, 0, 0), {{"6800", "", "2,00", "2800", "", "2,00"}});
        EXPECT_EQ(r.state, lbSavePostError);
        EXPECT_NE(r.message.Find(U(c.says)), wxNOT_FOUND) << r.message;
        EXPECT_EQ(snapshot(db), before);
        // Both files are put back in each round, whichever was damaged, so that every case starts
        // from the same trail.
        lbSpit(chainFile(), chain);
        lbSpit(numberFile(), numbers);
    }
    // A journal that is not UTF-8 but stands in the chain is not rewritten.
    const std::string journal = lbSlurp(journalFile());
    // A single FC byte is no valid UTF-8. Converting and rewriting the file would change bytes of
    // lines whose hashes are already in the chain, so the posting has to stop instead.
    lbSpit(journalFile(), journal + "12.03.2024 08:00:00;6800;B\xFCro;1,00;2800;;1,00;;;;\r\n");
    const lbSaveResult r =
        save(wxDateTime(13, wxDateTime::Mar, 2024, 8, 0, 0), {{"6800", "", "2,00", "2800", "", "2,00"}});
    EXPECT_EQ(r.state, lbSavePostError);
    EXPECT_NE(r.message.Find("UTF-8"), wxNOT_FOUND) << r.message;
}

// The trail's files replaced between two postings (a restore, an editor
// writing a new file): the next posting continues them where they lie now,
// and the files that stood there before get nothing.
TEST_F(AuditTest, TrailFilesReplacedBetweenPostingsAreContinuedWhereTheyLie) {
    bookVectorRecords();
    for (const wxString& file : {chainFile(), numberFile()}) {
        SCOPED_TRACE(std::string(file.utf8_str()));
        const std::string before = lbSlurp(file);
        // The hard link keeps the old file reachable under a second name. After the rename the
        // usual name leads to a new file with the same bytes, while ".alt" still shows the one
        // that stood there before.
        ASSERT_EQ(::link(file.fn_str(), (file + ".alt").fn_str()), 0);
        lbSpit(file + ".neu", before);
        ASSERT_TRUE(wxRenameFile(file + ".neu", file));
        ASSERT_EQ(
            save(wxDateTime(12, wxDateTime::Mar, 2024, 8, 0, 0), {{"6800", "", "2,00", "2800", "", "2,00"}})
                .state,
            lbSaveDone);
        // A posting that went on through a handle opened earlier would write into the old file and
        // show up here. The file under the usual name has to grow, with its former bytes unchanged
        // at the front.
        EXPECT_EQ(lbSlurp(file + ".alt"), before);
        EXPECT_GT(lbSlurp(file).size(), before.size());
        EXPECT_EQ(lbSlurp(file).substr(0, before.size()), before);
        wxRemoveFile(file + ".alt");
    }
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");
    // Two vector records and one posting for each of the two replaced files make four numbers.
    EXPECT_EQ(linesOf(lbSlurp(numberFile())).size(), 4u);
}

// Changes made by hand, each found with its own code and nothing else.
TEST_F(AuditTest, ChangesByHandAreFoundEachWithItsCode) {
    lbSpit(db + "/Belege/Rechnung_Papier_0503.pdf", "%PDF-1.4 Papier");
    bookVectorRecords();
    // A record in April gives the books a second journal file. It shows that a change in March
    // raises no finding for April, and it supplies the last line that one of the cases removes.
    ASSERT_EQ(
        save(wxDateTime(2, wxDateTime::Apr, 2024, 9, 0, 0), {{"6800", "", "3,00", "2800", "", "3,00"}}).state,
        lbSaveDone);
    const std::string march = lbSlurp(journalFile());
    const std::string chain = lbSlurp(chainFile());
    const std::string numbers = lbSlurp(numberFile());
    const std::vector<std::string> lines = linesOf(march);
    // Puts lines back together with a chosen line end. The default gives the bytes of the original
    // file, and "\n" gives the file with its line ends converted.
    auto join = [](const std::vector<std::string>& ls, const char* end = "\r\n") {
        std::string out;
        for (const std::string& l : ls)
            out += l + end;
        return out;
    };
    // The chain computed again over the journal as it is now: consistent in
    // itself, so only an anchor handed out before shows it.
    auto recomputed = [&](int64_t without = -1) {
        std::string out, previous = lbChainTag;
        const std::vector<std::string> now = linesOf(lbSlurp(journalFile()));
        for (const std::string& line : linesOf(lbSlurp(chainFile()))) {
            lbChainEntry e;
            lbParseChainEntry(line, e);
            if (e.nr == without)
                continue;
            // Only the March entries get a new hash, because `now` holds the lines of March alone.
            // An entry for a line past the end of the file is dropped, as there is nothing left to
            // hash.
            if (e.kind == lbChainLine && e.file == "Journal/M\xC3\xA4rz_2024.csv") {
                if (e.line > static_cast<int64_t>(now.size()))
                    continue;
                e.content = lbSha256Hex(now[static_cast<size_t>(e.line - 1)]);
            }
            // The number is the count of entries written so far, so a gap closes by itself:
            // without entry 3 the former entry 4 becomes 3. It has to be set before lbChainText,
            // because the number is part of what is hashed.
            e.nr = static_cast<int64_t>(std::count(out.begin(), out.end(), '\n'));
            out += lbChainText(e, previous) + "\r\n";
            previous = e.value;
        }
        return out;
    };
    lbChainEntry second;
    ASSERT_TRUE(lbParseChainEntry(linesOf(chain)[2], second));
    // Entries count from 0, so the last number is one less than the number of lines: 6 for seven
    // entries. The value is cut to its first 16 digits, and an anchor of that length is enough for
    // the comparison.
    const lbAnchor anchor{static_cast<int64_t>(linesOf(chain).size()) - 1,
                          std::string(lbVerifyBooks(db).head.substr(0, 16)), "02.04.2024"};

    struct Case {
        const char* what;
        std::function<void()> change;
        // The codes expected, in the order of the report. An empty list means that the
        // verification must find nothing.
        std::vector<std::string> codes;
        bool withAnchor = false;
    };
    const Case cases[] = {
        {"an amount",
         [&] { lbSpit(journalFile(), std::string(march).replace(march.find("100,00"), 6, "10,00")); },
         {"K03"}},
        {"line 2 deleted",
         [&] {
             lbSpit(journalFile(), join({lines[0], lines[2], lines[3]}));
         },
         {"K04"}},
        {"a line inserted",
         [&] {
             // The reverse of the deletion: the two lines pushed down still count as the chained
             // ones, and only the new line is reported, as belonging to no entry.
             lbSpit(journalFile(), join({lines[0], lines[1], "-;6800;;1,00;;;;;;;", lines[2], lines[3]}));
         },
         {"K06"}},
        {"two lines swapped",
         [&] {
             // Here no line is missing and none is extra, so each of the two places is reported as
             // changed.
             lbSpit(journalFile(), join({lines[0], lines[2], lines[1], lines[3]}));
         },
         {"K03", "K03"}},
        {"a line appended", [&] { lbSpit(journalFile(), march + "-;6800;;1,00;;;;;;;\r\n"); }, {"K06"}},
        {"CR LF to LF", [&] { lbSpit(journalFile(), join(lines, "\n")); }, {"W01"}},
        {"a byte-order mark", [&] { lbSpit(journalFile(), "\xEF\xBB\xBF" + march); }, {"W02", "K03"}},
        {"the month file removed", [&] { wxRemoveFile(journalFile()); }, {"K05"}},
        {"the chain removed", [&] { wxRemoveFile(chainFile()); }, {"K01"}},
        {"the month file renamed",
         [&] { wxRenameFile(journalFile(), db + "/Journal/Maerz_2024.csv"); },
         {"K05", "K06"}},
        {"the voucher changed",
         [&] { lbSpit(db + "/Belege/Rechnung_Papier_0503.pdf", "%PDF-1.4 anders"); },
         {"K08"}},
        {"the voucher removed", [&] { wxRemoveFile(db + "/Belege/Rechnung_Papier_0503.pdf"); }, {"K09"}},
        {"a chain entry changed",
         [&] {
             // Element 2 is the voucher's entry. Its time is part of the hashed text, so one
             // second more and the stored value no longer fits. Journal and voucher are as before,
             // hence K02 alone.
             std::vector<std::string> ch = linesOf(chain);
             ch[2].replace(ch[2].find("14:05:09"), 8, "14:05:10");
             lbSpit(chainFile(), join(ch));
         },
         {"K02"}},
        {"a record number changed",
         [&] { lbSpit(numberFile(), std::string(numbers).replace(numbers.find("\n2;"), 3, "\n7;")); },
         {"K13"}},
        {"the chain computed again after an edit",
         [&] {
             // The journal is written before recomputed() is called, as that function takes the
             // hashes from the file. Without an anchor the result has no finding; the same change
             // with an anchor follows further down.
             lbSpit(journalFile(), std::string(march).replace(march.find("100,00"), 6, "10,00"));
             lbSpit(chainFile(), recomputed());
         },
         {}},
        {"an entry taken out and the chain computed again",
         [&] { lbSpit(chainFile(), recomputed(3)); },
         {"K11", "K06"}},
        {"... found against an anchor",
         [&] {
             // The same two steps as in the case without an anchor. The only difference is the
             // value noted before the change, and it alone turns no finding into K10.
             lbSpit(journalFile(), std::string(march).replace(march.find("100,00"), 6, "10,00"));
             lbSpit(chainFile(), recomputed());
         },
         {"K10"},
         true},
        {"the last line and its entry removed, against an anchor",
         [&] {
             // Line, entry and record number are all taken away, so the three files still agree
             // with each other. What is left ends at entry 5, and the anchor speaks of entry 6.
             std::vector<std::string> ch = linesOf(chain);
             ch.pop_back();
             lbSpit(chainFile(), join(ch));
             std::vector<std::string> april = linesOf(lbSlurp(journalFile("April_2024.csv")));
             april.pop_back();
             lbSpit(journalFile("April_2024.csv"), join(april));
             std::vector<std::string> nr = linesOf(numbers);
             nr.pop_back();
             lbSpit(numberFile(), join(nr));
         },
         {"K10"},
         true},
    };
    const std::string april = lbSlurp(journalFile("April_2024.csv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The anchor is passed only where a case asks for it. In the others the damage has to be
        // found from the books alone.
        lbVerifyOptions options;
        if (c.withAnchor)
            options.anchors.push_back(anchor);
        const lbVerifyReport report = lbVerifyBooks(db, options);
        EXPECT_EQ(codesOf(report), c.codes) << textsOf(report);
        // Status 0 stands for no finding, 1 for warnings alone and 2 as soon as a "K" code is
        // among them. The byte-order mark gives W02 and K03 and therefore 2.
        EXPECT_EQ(report.exitStatus(), c.codes.empty()                              ? 0
                                       : c.codes == std::vector<std::string>{"W01"} ? 1
                                                                                    : 2);
        // Back to the books as they were.
        if (wxFileName::FileExists(db + "/Journal/Maerz_2024.csv"))
            wxRemoveFile(db + "/Journal/Maerz_2024.csv");
        // All five files are written again, whatever the case touched, which also brings back
        // removed ones. The check at the end is an ASSERT, because a leftover would give the
        // following cases false findings.
        lbSpit(journalFile(), march);
        lbSpit(journalFile("April_2024.csv"), april);
        lbSpit(chainFile(), chain);
        lbSpit(numberFile(), numbers);
        lbSpit(db + "/Belege/Rechnung_Papier_0503.pdf", "%PDF-1.4 Papier");
        ASSERT_EQ(textsOf(lbVerifyBooks(db)), "");
    }
    // The messages name what they found.
    lbSpit(journalFile(), join({lines[0], lines[2], lines[3]}));
    // The text gives the line number in the journal and the number of the entry that misses it.
    // They differ, 2 and 3, because the voucher's entry lies between the first two lines.
    EXPECT_EQ(textsOf(lbVerifyBooks(db)),
              U("K04 Journalzeile fehlt: Journal/März_2024.csv, Zeile 2 (Eintrag 3).\n").utf8_string());
    // Two lines in a row without entries make one finding with a range, not two findings.
    lbSpit(journalFile(), march + "-;6800;;1,00;;;;;;;\r\n-;6800;;1,00;;;;;;;\r\n");
    EXPECT_EQ(
        textsOf(lbVerifyBooks(db)),
        U("K06 Ungesicherte Zeilen: Journal/März_2024.csv, Zeilen 5 bis 6 stehen in keiner Prüfkette.\n")
            .utf8_string());
}

// The chain heads the change log names for backups and exports are anchors
// as well: a chain computed again over an edited line no longer has them.
TEST_F(AuditTest, AnchorsOfTheChangeLogAreChecked) {
    bookVectorRecords();
    // The date counts: the finding checked in the helper names the anchor by the day it was
    // logged, 02.04.2024.
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2024, 9, 0, 0));
    lbSpit(db + "/2024-04-02.zip", "PK");
    ASSERT_TRUE(lbAuditLogBackup(db, db + "/2024-04-02.zip").saved());
    expectTheAnchorMissedAfterAnEdit();
}

TEST_F(AuditTest, ADatevBatchIsAnAnchorToo) {
    bookVectorRecords();
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2024, 9, 0, 0));
    lbDatevOptions options;
    options.consultant = "1001";
    options.client = "1";
    // The same chart number goes into the options and into the defaults made from the accounts
    // below.
    options.chart = 4;
    const lbExportResult exported =
        lbExportDatev(db, tmp / "Export", 2024, 2, options, lbDatevDefaults(4, U(kChart.c_str())));
    ASSERT_TRUE(exported.ok) << exported.message;
    expectTheAnchorMissedAfterAnEdit();
}

// A journal list gets its records' numbers, also for two records saved in
// the same second, in file order and newest first; the exporter's reading
// gives them all in number order.
TEST_F(AuditTest, JournalListsShowTheRecordNumbers) {
    bookVectorRecords();
    // Same second as the second vector record. The time alone no longer tells the two records
    // apart, so the numbers have to be matched by position as well.
    ASSERT_EQ(
        save(wxDateTime(11, wxDateTime::Mar, 2024, 9, 30, 0), {{"6800", "", "5,00", "2800", "", "5,00"}})
            .state,
        lbSaveDone);
    for (bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst);
        // Eleven columns: the ten of the journal and, at index 10, one for the record number.
        lbMemRows list(11);
        ASSERT_EQ(lbJournalLoad(list, U("März_2024.csv"), newestFirst), 5);
        // Five lines but three numbers filled in, because lines that continue a record get none.
        EXPECT_EQ(lbFillRecordNumbers(list, db, U("März_2024.csv"), 10, newestFirst), 3);
        std::vector<wxString> got;
        for (int r = 0; r < list.rowCount(); ++r)
            got.push_back(list.cell(r, 10) + "/" + list.cell(r, 3));
        const std::vector<wxString> fileOrder = {"1/100,00", "/19,00", "2/238,00", "/", "3/5,00"};
        // Newest first turns the order of the records round, not that of the lines within one:
        // "1/100,00" still stands before "/19,00". Numbers given simply from the bottom row up
        // would land on the wrong lines.
        const std::vector<wxString> newest = {"3/5,00", "2/238,00", "/", "1/100,00", "/19,00"};
        EXPECT_EQ(got, newestFirst ? newest : fileOrder);
    }
    std::vector<lbRecordNumber> all;
    ASSERT_TRUE(lbReadRecordNumbers(db, all));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].nr, 3);
    EXPECT_EQ(all[2].file, U("Journal/März_2024.csv"));
    EXPECT_EQ(all[2].line, 5);
    EXPECT_EQ(all[2].stamp, "11.03.2024 09:30:00");
    // The last argument picks among records of the same second, counting from 0, so 1 means the
    // second of them. A time without a record gives 0, which no record has as its number.
    EXPECT_EQ(lbRecordNumberOf(db, U("März_2024.csv"), "11.03.2024 09:30:00", 1), 3);
    EXPECT_EQ(lbRecordNumberOf(db, U("März_2024.csv"), "11.03.2024 09:30:01"), 0);
    // The posting viewer names both records of the second.
    EXPECT_EQ(lbRecordNumberText("11.03.2024 09:30:00"), "Nr. 2, 3");
    EXPECT_EQ(lbRecordNumberText("05.03.2024 14:05:09"), "Nr. 1");
    EXPECT_EQ(lbRecordNumberText("05.03.2024 14:05:10"), "");
}

// ---- seals ---------------------------------------------------------------------------

// The seal of the vectors' March: the sixth entry byte for byte, then the
// change-log line of the seal.
TEST_F(AuditTest, SealingMarchGivesTheVectorsSeal) {
    bookVectorRecords();
    // The time in the sixth vector. It goes into the hash of the seal, so one second more or less
    // would give another chain value.
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2024, 7, 55, 12));
    // Months count from 0, as in wxDateTime: 2 is March, and the 3 asked about further down is
    // April.
    const lbSealResult sealed = lbSealMonth(db, 2, 2024);
    ASSERT_TRUE(sealed.sealed) << sealed.message;
    EXPECT_EQ(sealed.message,
              U("Der Monat März 2024 ist abgeschlossen. Es kann nicht mehr in diesen Monat gebucht werden."));
    const std::vector<std::string> chain = linesOf(lbSlurp(chainFile()));
    // Genesis, four lines and the seal make six; the seventh secures the line that the sealing
    // wrote into the change log. The log is written after the seal, so its entry follows.
    ASSERT_EQ(chain.size(), 7u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(chain[i], kVectorChain[i]) << "entry " << i;
    lbChainEntry log;
    ASSERT_TRUE(lbParseChainEntry(chain[6], log));
    EXPECT_EQ(log.kind, lbChainLog);
    EXPECT_EQ(log.file, "Journal/Protokoll.csv");
    EXPECT_EQ(
        linesOf(lbSlurp(logFile())),
        std::vector<std::string>{"1;02.04.2024 07:55:12;MONAT_ABGESCHLOSSEN;Journal/M\xC3\xA4rz_2024.csv;;"
                                 "M\xC3\xA4rz 2024: 4 Zeilen, SHA-256 "
                                 "793c1bd917ea9e3327448b0a9367b0f11d06fc7dac70f865a47706aa5fa4f1b4;" +
                                 lbAuditProgramVersion().utf8_string() + ";"});
    EXPECT_TRUE(lbIsMonthSealed(db, 2, 2024));
    EXPECT_FALSE(lbIsMonthSealed(db, 3, 2024));
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");

    // A sealed month changed by hand: its line and its seal. Line ends
    // converted by a tool leave every line as sealed: a warning, not a
    // changed month.
    const std::string march = lbSlurp(journalFile());
    std::string lf = march;
    // Takes out only the CR of each pair and leaves the LF. Every round removes one pair, so the
    // loop ends when none is left.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    // The seal covers the whole file, so a change in a line gives K07 on top of the line's own
    // code. The appended line ends in LF like the converted file around it, which keeps the line
    // ends uniform.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> codes;
    } cases[] = {
        {"an amount", std::string(march).replace(march.find("100,00"), 6, "10,00"), {"K03", "K07"}},
        {"CR LF to LF", lf, {"W01"}},
        {"CR LF to LF and an amount",
         std::string(lf).replace(lf.find("100,00"), 6, "10,00"),
         {"W01", "K03", "K07"}},
        {"CR LF to LF and a line appended", lf + "-;6800;;1,00;;;;;;;\n", {"W01", "K06", "K07"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lbSpit(journalFile(), c.bytes);
        const lbVerifyReport report = lbVerifyBooks(db);
        EXPECT_EQ(codesOf(report), c.codes) << textsOf(report);
        // Only the case with nothing but W01 has a single code, so the number of codes is enough
        // here to tell a warning from an error. A new case with one "K" code would need another
        // test.
        EXPECT_EQ(report.exitStatus(), c.codes.size() == 1 ? 1 : 2);
    }
}

// What sealing refuses, and a year once its twelve months are sealed.
TEST_F(AuditTest, SealsOfMonthsAndYears) {
    bookVectorRecords();
    // The vector records are already posted, but the month still has days left in which postings
    // may come.
    lbSetClock(wxDateTime(15, wxDateTime::Mar, 2024, 9, 0, 0));
    EXPECT_EQ(lbSealMonth(db, 2, 2024).message,
              U("Der Monat März 2024 ist noch nicht zu Ende und kann nicht abgeschlossen werden."));
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2024, 9, 0, 0));
    // A month whose journal was changed is not sealed over the change.
    const std::string march = lbSlurp(journalFile());
    // The added line stands in no chain. Sealing verifies first and passes the finding's code on
    // in its message; the journal is then put back so that the next attempt can succeed.
    lbSpit(journalFile(), march + "-;6800;;1,00;;;;;;;\r\n");
    lbSealResult r = lbSealMonth(db, 2, 2024);
    EXPECT_FALSE(r.sealed);
    EXPECT_NE(r.message.Find("K06"), wxNOT_FOUND) << r.message;
    lbSpit(journalFile(), march);
    ASSERT_TRUE(lbSealMonth(db, 2, 2024).sealed);
    EXPECT_EQ(lbSealMonth(db, 2, 2024).message, U("Der Monat März 2024 ist bereits abgeschlossen."));

    // The clock moves into the next year because December has to be over before it can be sealed.
    // March is sealed by now, and the refusal names the first month still open.
    lbSetClock(wxDateTime(3, wxDateTime::Jan, 2025, 9, 0, 0));
    EXPECT_EQ(lbSealYear(db, 2024).message,
              U("Das Jahr 2024 kann nicht abgeschlossen werden: der Monat Januar 2024 ist noch offen."));
    // Index 2, March, was sealed above, and a second seal would be refused. The other eleven have
    // no journal here and still need a seal of their own before the year can follow.
    for (int m = 0; m < 12; ++m) {
        if (m != 2) {
            ASSERT_TRUE(lbSealMonth(db, m, 2024).sealed) << m; // months without a journal, too
        }
    }
    r = lbSealYear(db, 2024);
    ASSERT_TRUE(r.sealed) << r.message;
    EXPECT_EQ(r.message, U("Das Jahr 2024 ist abgeschlossen."));
    EXPECT_EQ(lbSealYear(db, 2024).message, U("Das Jahr 2024 ist bereits abgeschlossen."));
    EXPECT_EQ(lbSealYear(db, 2025).message,
              U("Das Jahr 2025 ist noch nicht zu Ende und kann nicht abgeschlossen werden."));
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");
}

// Postings into a sealed month are refused by every road, with the message
// and nothing written; the open month next to it takes them.
TEST_F(AuditTest, PostingsIntoASealedMonthAreRefusedByEveryRoad) {
    bookVectorRecords();
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2024, 9, 0, 0));
    ASSERT_TRUE(lbSealMonth(db, 2, 2024).sealed);
    // The clock is moved on for this seal and then set to 20 April. January and March are now
    // sealed while February and April are open, which gives each road a date on either side.
    lbSetClock(wxDateTime(3, wxDateTime::Jan, 2025, 9, 0, 0));
    ASSERT_TRUE(lbSealMonth(db, 0, 2024).sealed); // January, for the opening balance
    lbSetClock(wxDateTime(20, wxDateTime::Apr, 2024, 10, 0, 0));
    const wxString refusal = lbSealedMonthMessage(2, 2024);
    EXPECT_EQ(refusal,
              U("Der Monat März 2024 ist abgeschlossen. Es kann nicht mehr in diesen Monat gebucht werden."));

    // A record of one row with the same amount on both sides. Columns 0, 2, 3 and 5 are the debit
    // account, its amount, the credit account and its amount.
    auto record = [](const char* debit, const char* credit, const char* amount) {
        lbMemRows r(9);
        const int row = r.appendRow();
        r.setCell(row, 0, debit);
        r.setCell(row, 2, amount);
        r.setCell(row, 3, credit);
        r.setCell(row, 5, amount);
        return r;
    };
    // The roads: the entry window, a reversal of the first record, the
    // invoice dialog's lines (all saved as the entry window saves), the
    // opening balance.
    auto entry = [&](const wxString& date) {
        // The date in the options, not the clock, decides the month of the posting: the clock
        // stands in April while the record is meant for March. The result is turned into a pair,
        // saved or not and the message, which all four roads share.
        lbMemRows journal(10), r = record("6800", "2800", "4,00");
        lbSaveOptions o;
        o.bookingDate = date;
        o.oldDateConfirmed = true;
        const lbSaveResult s = lbSaveRecord(journal, r, o);
        return std::make_pair(s.state == lbSaveDone, s.message);
    };
    auto reversal = [&](const wxString& date) {
        lbMemRows journal(10), r(9);
        // Reading a sealed month is still possible, and so is reversing one of its records,
        // provided that the reversal itself is posted into an open month.
        lbJournalLoad(journal, U("März_2024.csv"), false);
        wxArrayString exchange;
        lbReverseRecord(journal, 0, "05.03.2024 14:05:09", exchange);
        lbExchangeToRecord(exchange, r);
        lbMemRows shown(10);
        lbSaveOptions o;
        o.bookingDate = date;
        o.oldDateConfirmed = true;
        const lbSaveResult s = lbSaveRecord(shown, r, o);
        return std::make_pair(s.state == lbSaveDone, s.message);
    };
    auto invoice = [&](const wxString& date) {
        lbInvoice inv;
        inv.accounts[IS_DEBIT19] = {"6800", "B\xC3\xBCromaterial"};
        inv.accounts[IS_CREDIT19] = {"2800", "Bank"};
        inv.accounts[IS_TAX19] = {"2600", "Vorsteuer"};
        inv.rate19 = lbVatFromNet(1000, 19);
        // The invoice carries the date itself and the options carry it again below; both get the
        // same one, so that the lines and the posting agree.
        inv.date = date;
        lbMemRows lines(9), journal(10);
        lbInvoiceLines(inv, lines);
        lbSaveOptions o;
        o.bookingDate = date;
        o.oldDateConfirmed = true;
        const lbSaveResult s = lbSaveRecord(journal, lines, o);
        return std::make_pair(s.state == lbSaveDone, s.message);
    };
    // The opening balance does not go through lbSaveRecord but has its own way of posting, with
    // the time as text and the year taken from the last four characters of the date. One line is
    // handed over, so success means exactly one posted.
    auto opening = [&](const wxString& date) {
        wxArrayString page;
        page.Add("2800\tBank\t10,00\t6800\tB\xC3\xBCro\t10,00\t\t\tEB\t");
        const int year = wxAtoi(date.Right(4));
        const lbBiPostResult r = lbPostBiLines(page, date + " 07:30:00", year);
        return std::make_pair(r.posted == 1, r.message);
    };
    struct Road {
        const char* name;
        std::function<std::pair<bool, wxString>(const wxString&)> post;
        const char* sealedDate;
        const char* openDate;
        wxString says;
    };
    // The sealed dates include the last day of March, and the opening balance uses 1 January, so
    // its refusal has to name January.
    const Road roads[] = {
        {"entry window", entry, "20.03.2024", "02.04.2024", refusal},
        {"reversal", reversal, "31.03.2024", "03.04.2024", refusal},
        {"invoice", invoice, "05.03.2024", "04.04.2024", refusal},
        {"opening balance", opening, "01.01.2024", "01.02.2024", lbSealedMonthMessage(0, 2024)},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Taken anew for each road, because the road before it ended with a posting that went
        // through. The same record is then posted to an open date, which shows that the refusal
        // came from the month and not from the record.
        const auto before = snapshot(db);
        const auto refused = road.post(U(road.sealedDate));
        EXPECT_FALSE(refused.first);
        EXPECT_NE(refused.second.Find(road.says), wxNOT_FOUND) << refused.second;
        EXPECT_EQ(snapshot(db), before);
        const auto saved = road.post(U(road.openDate));
        EXPECT_TRUE(saved.first) << saved.second;
    }
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");
}

// An account with postings in a sealed month keeps its number and type.
TEST_F(AuditTest, AccountsBookedInASealedMonthKeepNumberAndType) {
    bookVectorRecords();
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2024, 9, 0, 0));
    // The account already has a posting at this point. It is the seal that fixes its number and
    // type, not the posting.
    EXPECT_FALSE(lbAccountPostedInSealedMonth(db, "6800"));
    ASSERT_TRUE(lbSealMonth(db, 2, 2024).sealed);
    EXPECT_TRUE(lbAccountPostedInSealedMonth(db, "6800"));
    EXPECT_TRUE(lbAccountPostedInSealedMonth(db, "4800")); // a credit side
    EXPECT_FALSE(lbAccountPostedInSealedMonth(db, "6000"));
    EXPECT_EQ(
        lbSealedAccountChange(db, "6800", "EFA", "6801", "EFA"),
        U("Konto 6800 hat Buchungen in einem abgeschlossenen Monat; seine Nummer und sein Schlüssel können "
          "nicht mehr geändert werden."));
    EXPECT_FALSE(lbSealedAccountChange(db, "6800", "EFA", "6800", "BSA").empty());
    EXPECT_TRUE(lbSealedAccountChange(db, "6800", "EFA", "6800", "EFA").empty()); // a new name is fine
    // An account without postings in a sealed month may change both at once.
    EXPECT_TRUE(lbSealedAccountChange(db, "6000", "EFA", "6001", "BSA").empty());

    // Whatever road writes the account list, the books refuse such a list
    // and nothing is written; a new name is written.
    auto rowOf = [&](const char* nr) {
        for (int r = 0; r < accounts.rowCount(); ++r)
            if (accounts.cell(r, 0) == nr)
                return r;
        return -1;
    };
    struct Case {
        const char* what;
        std::function<void(lbMemRows&)> change;
        // Also chooses the message expected: "6800" stands for the one about a changed type,
        // anything else for the one about an account that must stay in the list.
        const char* says; // nullptr: written
    };
    const wxString keeps = U("Konto 6800 hat Buchungen in einem abgeschlossenen Monat; seine Nummer und sein "
                             "Schlüssel können nicht mehr geändert werden.");
    const wxString stays = U("Konto 4800 hat Buchungen in einem abgeschlossenen Monat; es bleibt mit seiner "
                             "Nummer und seinem Schlüssel in der Kontenliste.");
    const Case cases[] = {
        {"another type", [&](lbMemRows& l) { l.setCell(rowOf("6800"), 2, "BSA"); }, "6800"},
        {"another number", [&](lbMemRows& l) { l.setCell(rowOf("4800"), 0, "4810"); }, "4800"},
        {"deleted", [&](lbMemRows& l) { l.deleteRow(rowOf("4800")); }, "4800"},
        {"another name", [&](lbMemRows& l) { l.setCell(rowOf("6800"), 1, "Porto"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so that a refused change does not remain in the list for the next case.
        lbMemRows list = accounts;
        c.change(list);
        const auto before = snapshot(db);
        const int written = lbSaveAccountList(list);
        if (c.says) {
            EXPECT_EQ(written, -1);
            // Giving 4800 another number looks the same in the written list as deleting it, since
            // 4800 is gone either way. Both cases therefore expect the same message.
            EXPECT_EQ(ini->lastCommit().reason, std::string(c.says) == "6800" ? keeps : stays);
            EXPECT_EQ(snapshot(db), before);
        } else {
            EXPECT_GT(written, 0);
        }
    }
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");
}

// ---- change log ----------------------------------------------------------------------

// Accounts created, renamed, retyped or deleted are logged when the account
// list that holds the change is written, by a save or by a posting (which
// writes the list as it is), once.
TEST_F(AuditTest, AccountChangesAreLoggedWhenTheListIsWritten) {
    bookVectorRecords(); // the list written as it was loaded: nothing to log
    EXPECT_FALSE(wxFileName::FileExists(logFile()));
    // Looks the row up anew on each call, because rows are appended and deleted between the calls.
    // Gives -1 when the number is not in the list.
    auto rowOf = [&](const char* nr) {
        for (int r = 0; r < accounts.rowCount(); ++r)
            if (accounts.cell(r, 0) == nr)
                return r;
        return -1;
    };
    // A new account and a new name, saved as the accounts window saves.
    const int r = accounts.appendRow();
    // The new account and the new name go out in one save and must still give two separate events.
    accounts.setCell(r, 0, "6000");
    accounts.setCell(r, 1, "Rohstoffe");
    accounts.setCell(r, 2, "EFA");
    accounts.setCell(rowOf("2800"), 1, "Bank");
    ASSERT_GT(lbSaveAccountList(accounts), 0);
    // A new type, written by the next posting.
    accounts.setCell(rowOf("6000"), 2, "DIV");
    ASSERT_EQ(save(wxDateTime(12, wxDateTime::Mar, 2024, 8, 0, 0), {{"6800", "", "1,00", "2800", "", "1,00"}})
                  .state,
              lbSaveDone);
    // Deleted and saved.
    accounts.deleteRow(rowOf("6000"));
    ASSERT_GT(lbSaveAccountList(accounts), 0);
    // Nothing has changed since the last save, so this posting writes the list without a new
    // event. A deletion logged twice would make five lines below.
    ASSERT_EQ(save(wxDateTime(13, wxDateTime::Mar, 2024, 8, 0, 0), {{"6800", "", "1,00", "2800", "", "1,00"}})
                  .state,
              lbSaveDone);

    lbMemRows log(lbChangeLogColumnCount);
    ASSERT_EQ(lbReadChangeLog(db, log), 4);
    std::vector<std::vector<wxString>> events;
    // Columns 2 to 5 are the event, the account, the old and the new value. The columns before
    // them are left out of the comparison.
    for (int i = 0; i < log.rowCount(); ++i)
        events.push_back({log.cell(i, 2), log.cell(i, 3), log.cell(i, 4), log.cell(i, 5)});
    // A new account has no old value and a deleted one no new value. The deletion names the type
    // DIV, which is how the account stood when the list was last written, and not the EFA it was
    // created with.
    EXPECT_EQ(events, (std::vector<std::vector<wxString>>{
                          {"KONTO_NAME", "2800", "Guthaben bei Kreditinstituten (Bank)", "Bank"},
                          {"KONTO_NEU", "6000", "", "Rohstoffe (EFA)"},
                          {"KONTO_ART", "6000", "EFA", "DIV"},
                          {"KONTO_GELOESCHT", "6000", "Rohstoffe (DIV)", ""},
                      }));
    EXPECT_EQ(textsOf(lbVerifyBooks(db)), "");
}
