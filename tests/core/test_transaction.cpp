// The posting transaction around the crash tests: syncs per posting, the
// file layer's safe writes and its reported faults, temporary files,
// recovery of an interrupted posting (completed, dropped, a conflict that
// stops postings), one writer per database, and journals or ledger sheets
// of other encodings converted before the first append.
#include "core/audit/lbAudit.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbDbLock.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbMz.h"

#include "../support/lbTestCharts.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

// The hook is the process's own: every test that sets one takes it away.
struct HookGuard {
    explicit HookGuard(lbFsHook hook) { lbSetFsHook(std::move(hook)); }
    ~HookGuard() { lbSetFsHook({}); }
};

// Fails every step from the first one that hits path with op on, as a disk
// that stops working would.
lbFsHook failFrom(lbFsOp op, const wxString& pathEnd) {
    auto failing = std::make_shared<bool>(false);
    return [=](lbFsOp o, const wxString& path) {
        if (o == op && path.EndsWith(pathEnd))
            *failing = true;
        return *failing ? lbFsFault{EIO, false} : lbFsFault();
    };
}

class TxTest : public ::testing::Test, protected lbTestDb {
protected:
    TxTest() {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart(lbPostingChart, accounts);
    }

    lbSaveResult save(const std::vector<std::vector<const char*>>& lines) {
        lbMemRows record = lbRecordRows(lines);
        return lbSaveRecord(journal, record);
    }
    lbSaveResult saveTwoLines() {
        return save({{"4400", "100,00", "1200", "100,00"}, {"4400", "19,00", "1576", "19,00"}});
    }

    // The books without .bak, temporary and intent files.
    std::map<wxString, std::string> books() const {
        std::map<wxString, std::string> out;
        for (const auto& [path, bytes] : snapshot(db))
            if (!path.EndsWith(".bak") && !path.EndsWith(".lodo-intent") &&
                !lbIsTempFileName(wxFileName(path).GetFullName()))
                out[path] = bytes;
        return out;
    }
    wxString intent() const { return db + "/.lodo-intent"; }

    lbMemRows accounts;
    lbMemRows journal{10};
};

} // namespace

// ---- syncs -----------------------------------------------------------------------

TEST_F(TxTest, ThreeSyncsPerPostingInTheSteadyState) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone); // creates the sheets, the journal and the intent file
    struct Case {
        const char* what;
        std::function<bool()> post;
    };
    const Case cases[] = {
        {"two-line record", [&] { return saveTwoLines().state == lbSaveDone; }},
        {"five-line record",
         [&] {
             return save({{"4400", "1", "1200", "1"},
                          {"4400", "2", "1200", "2"},
                          {"1576", "3", "1200", "3"},
                          {"4400", "4", "3000", "4"},
                          {"1576", "5", "3000", "5"}})
                        .state == lbSaveDone;
         }},
        {"opening-balance page",
         [&] {
             wxArrayString page;
             page.Add("1200\tBank\t5\t8000\tEBK\t5\t\t\t\t");
             page.Add("8000\tEBK\t7\t3000\tDarlehen\t7\t\t\t\t");
             return lbPostBiLines(page, lbJetzt(), 2024).posted == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = lbFsSyncCount();
        ASSERT_TRUE(c.post());
        EXPECT_EQ(lbFsSyncCount() - before, 3u);
    }
}

// ---- the file layer --------------------------------------------------------------

TEST_F(TxTest, ReplaceKeepsTheOldFileAsBakWithoutACopy) {
    const wxString path = db + "/Vorlagen/x.txt";
    ASSERT_TRUE(lbReplaceFile(path, "alt", true));
    struct stat old;
    ASSERT_EQ(::stat(path.fn_str(), &old), 0);
    const uint64_t syncs = lbFsSyncCount();
    ASSERT_TRUE(lbReplaceFile(path, "neu", true));
    EXPECT_EQ(lbFsSyncCount() - syncs, 2u); // the new file and its directory
    EXPECT_EQ(lbSlurp(path), "neu");
    EXPECT_EQ(lbSlurp(path + ".bak"), "alt");
    struct stat bak;
    ASSERT_EQ(::stat((path + ".bak").fn_str(), &bak), 0);
    EXPECT_EQ(bak.st_ino, old.st_ino) << "the .bak is the previous file itself";
}

// Each fault of the safe replace and the append is reported; a failed close
// after a successful sync is not a failure, because the data are there.
TEST_F(TxTest, FileFaultsAreReported) {
    struct Case {
        const char* what;
        bool append;
        lbFsOp op;
        bool ok;           // reported success
        const char* bytes; // the file afterwards
    };
    const Case cases[] = {
        {"replace: write", false, lbFsOp::Write, false, "alt"},
        {"replace: sync", false, lbFsOp::Sync, false, "alt"},
        {"replace: rename", false, lbFsOp::Rename, false, "alt"},
        {"replace: directory sync", false, lbFsOp::SyncDir, false, "neu"},
        {"replace: close after sync", false, lbFsOp::Close, true, "neu"},
        {"append: write", true, lbFsOp::Write, false, "alt"},
        {"append: sync", true, lbFsOp::Sync, false, "alt"},
        {"append: close after sync", true, lbFsOp::Close, true, "altneu"},
    };
    const wxString path = db + "/Vorlagen/x.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lbSpit(path, "alt");
        HookGuard hook([&](lbFsOp op, const wxString&) {
            return op == c.op ? lbFsFault{EIO, true} : lbFsFault();
        });
        EXPECT_EQ(c.append ? lbAppendFile(path, "neu") : lbReplaceFile(path, "neu", false), c.ok);
        EXPECT_EQ(lbSlurp(path), c.bytes);
        wxArrayString left;
        wxDir::GetAllFiles(db + "/Vorlagen", &left);
        EXPECT_EQ(left.size(), 1u) << "no temporary file is left behind";
    }
}

TEST(TempFiles, ExclusiveWithARandomName) {
    lbTempDir dir;
    const wxString target = dir / "Kontenliste.csv";
    wxString a, b;
    const int fa = lbFsCreateTemp(target, a), fb = lbFsCreateTemp(target, b);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    ::close(fa);
    ::close(fb);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.StartsWith(target + ".tmp-"));
    EXPECT_TRUE(lbIsTempFileName(wxFileName(a).GetFullName()));

    const std::pair<const char*, bool> names[] = {
        {"Kontenliste.csv.tmp-0123456789ab", true},
        {"x.bak.tmp-ffffffffffff", true},
        {"Kontenliste.csv.tmp4711_3", true}, // the older form
        {"Kontenliste.csv", false},
        {"Kontenliste.csv.bak", false},
        {"a.tmp-0123456789aB", false},
        {"a.tmp-0123456789a", false},
        {"a.tmp4711_", false},
        {"a.tmp_3", false},
        {".tmp-0123456789ab", false},
        {"Notizen.tmp", false},
    };
    for (const auto& [name, temp] : names)
        EXPECT_EQ(lbIsTempFileName(name), temp) << name;
}

// ---- recovery ---------------------------------------------------------------------

// A disk that fails right after the commit point leaves the posting to the
// next recovery: it counts as saved, the entry window empties its lines, and
// the next start completes it and says so once.
TEST_F(TxTest, PostingLeftAfterTheCommitPointIsCompletedAtTheNextStart) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    const auto before = books();
    lbSaveResult r;
    {
        // The first link is the account list's ".bak", the first step after the commit point.
        HookGuard hook(failFrom(lbFsOp::Link, wxString()));
        r = saveTwoLines();
    }
    EXPECT_EQ(r.state, lbSaveDone);
    EXPECT_TRUE(r.message.StartsWith("Schreibfehler: " + listFile() + "\n")) << r.message;
    EXPECT_TRUE(r.message.EndsWith(U("wird beim nächsten Buchen oder Öffnen der Datenbank vervollständigt.")))
        << r.message;
    EXPECT_EQ(books(), before) << "nothing visible changed yet";
    EXPECT_GT(wxFileName::GetSize(intent()), 0);

    const lbOpenResult opened = lbOpenDatabase(db);
    lbCloseDatabase(db);
    EXPECT_EQ(opened.recovery.state, lbRecovery::Completed);
    EXPECT_EQ(opened.recovery.message(),
              U("Eine unterbrochene Buchung vom 03.03.2024 14:05:09 wurde vervollständigt."));
    EXPECT_EQ(wxFileName::GetSize(intent()), 0);
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1576")), kHeader +
                                                     "03.03.2024 14:05:09;;;1576;19,00;4400;100,00;EFA;\r\n"
                                                     "03.03.2024 14:05:09;;;1576;19,00;4400;100,00;EFA;\r\n");
    EXPECT_EQ(listLine("4400"), "4400;Wareneingang;EFA;;238,00;;-238,00;03.03.2024 14:05:09;19,00;;;;;;;");
    // Nothing is left to recover.
    EXPECT_EQ(lbOpenDatabase(db).recovery.state, lbRecovery::Nothing);
    lbCloseDatabase(db);
}

TEST_F(TxTest, AFileChangedSinceTheInterruptedPostingStopsPostingsUntilItIsResolved) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    {
        HookGuard hook(failFrom(lbFsOp::Link, wxString()));
        ASSERT_EQ(saveTwoLines().state, lbSaveDone); // left for recovery
    }
    // Someone changes a ledger sheet the posting appends to.
    const wxString sheet = ledger("Aktiva", "1200");
    const std::string bytes = lbSlurp(sheet);
    lbSpit(sheet, bytes + "von Hand;\r\n");
    const auto before = books();

    const lbOpenResult opened = lbOpenDatabase(db);
    lbCloseDatabase(db);
    EXPECT_EQ(opened.recovery.state, lbRecovery::Conflict);
    EXPECT_TRUE(opened.recovery.blocksPostings());
    EXPECT_EQ(opened.recovery.path, sheet);
    EXPECT_TRUE(opened.recovery.message().StartsWith(
        U("Eine unterbrochene Buchung vom 03.03.2024 14:05:09 kann nicht vervollständigt werden:\n") + sheet))
        << opened.recovery.message();
    EXPECT_EQ(opened.staleTemps, 0) << "the interrupted posting's files stay while it is unresolved";

    // Postings wait: a new record is refused with the same message and keeps its lines.
    lbSaveResult r = save({{"4400", "1", "3000", "1"}});
    EXPECT_EQ(r.state, lbSavePostError);
    EXPECT_EQ(r.message, opened.recovery.message());
    EXPECT_EQ(books(), before);

    // Resolved: the sheet as the posting left it. The next save completes the
    // interrupted posting first, says so, and is booked itself.
    lbSpit(sheet, bytes);
    r = save({{"4400", "1", "3000", "1"}});
    EXPECT_EQ(r.state, lbSaveDone);
    EXPECT_EQ(r.message, U("Eine unterbrochene Buchung vom 03.03.2024 14:05:09 wurde vervollständigt."));
    EXPECT_EQ(r.title, "Lodo");
    EXPECT_EQ(listLine("4400"), "4400;Wareneingang;EFA;;239,00;;-239,00;03.03.2024 14:05:09;1,00;;;;;;;");
}

TEST_F(TxTest, AnIntentWrittenOnlyInPartIsDropped) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    {
        HookGuard hook(failFrom(lbFsOp::Link, wxString()));
        ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    }
    const std::string whole = lbSlurp(intent());
    ASSERT_GT(whole.size(), 100u);
    for (size_t cut : {whole.size() - 1, whole.size() / 2, size_t(40)}) {
        SCOPED_TRACE(cut);
        lbSpit(intent(), whole.substr(0, cut));
        const auto before = books();
        const lbRecovery r = lbRecoverPostings(db);
        EXPECT_EQ(r.state, lbRecovery::TakenBack);
        EXPECT_EQ(r.message(), U("Eine unterbrochene Buchung vom 03.03.2024 14:05:09 wurde zurückgenommen."));
        EXPECT_EQ(books(), before);
        EXPECT_EQ(wxFileName::GetSize(intent()), 0);
    }
    // A damaged byte is found as well.
    std::string damaged = whole;
    damaged[damaged.size() / 2] ^= 1;
    lbSpit(intent(), damaged);
    EXPECT_EQ(lbRecoverPostings(db).state, lbRecovery::TakenBack);
    lbSpit(intent(), "Unsinn");
    EXPECT_EQ(lbRecoverPostings(db).message(), U("Eine unterbrochene Buchung wurde zurückgenommen."));
}

// An intent is carried out only inside its own database: one that names a
// file elsewhere (made by hand, or come with a database from elsewhere) is
// dropped, however well it is sealed.
TEST_F(TxTest, AnIntentNamingFilesOutsideTheDatabaseIsDropped) {
    auto field = [](const std::string& s) { return std::to_string(s.size()) + ":" + s + "\n"; };
    auto sealed = [](std::string body) {
        body += "end:";
        unsigned char hash[32];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(body.data()),
                           body.size(), nullptr, 0);
        for (unsigned char b : hash)
            body += wxString::Format("%02x", b).utf8_string();
        return body + "\n";
    };
    for (const char* path : {"../Fremd.csv", "/tmp/Fremd.csv", "Journal/../../Fremd.csv", "Journal//x.csv"}) {
        SCOPED_TRACE(path);
        lbSpit(intent(), sealed("LODO-INTENT 1\n" + field("03.03.2024 14:05:09") + field("1") + field("0") +
                                field(path) + field("0") + field("1") + field("") + field("böse\r\n")));
        EXPECT_EQ(lbRecoverPostings(db).state, lbRecovery::TakenBack);
        EXPECT_FALSE(wxFileName::FileExists(tmp / "Fremd.csv"));
    }
    // The same intent naming a file inside is carried out: the seal is right.
    lbSpit(intent(),
           sealed("LODO-INTENT 1\n" + field("03.03.2024 14:05:09") + field("1") + field("0") +
                  field("Journal/Fremd.csv") + field("0") + field("1") + field("") + field("gut\r\n")));
    EXPECT_EQ(lbRecoverPostings(db).state, lbRecovery::Completed);
    EXPECT_EQ(lbSlurp(db + "/Journal/Fremd.csv"), "gut\r\n");
}

// ---- one writer per database --------------------------------------------------------

TEST_F(TxTest, ASecondProcessIsRefusedWhileTheFirstHoldsTheDatabase) {
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The first program: opens the database and keeps it until told.
        char c = lbOpenDatabase(db).lock == lbLockState::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    EXPECT_EQ(lbOpenDatabase(db).lock, lbLockState::Busy);
    const auto before = books();
    const lbSaveResult r = saveTwoLines();
    EXPECT_EQ(r.state, lbSavePostError);
    EXPECT_EQ(r.message, U("Die Datenbank ist bereits in einem anderen Lodo-Fenster geöffnet."));
    EXPECT_EQ(books(), before);
    EXPECT_EQ(accounts.cell(3, KN_SUM_S), "") << "the cells are as before";

    (void)!::write(done[1], "x", 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(lbOpenDatabase(db).lock, lbLockState::Held) << "free again once the first has ended";
    EXPECT_EQ(lbOpenDatabase(db).lock, lbLockState::Held) << "held already";
    EXPECT_TRUE(lbHoldsDatabaseLock(db));
    EXPECT_EQ(saveTwoLines().state, lbSaveDone);
    lbCloseDatabase(db);
    EXPECT_FALSE(lbHoldsDatabaseLock(db));
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

// ---- files of other programs ------------------------------------------------------

// A journal or ledger sheet that is not UTF-8 is converted once before the
// first append (the old file kept as ".bak"); a last line without line end
// gets one, so the appended lines stay lines of their own.
TEST_F(TxTest, FilesOfOtherEncodingsAreConvertedBeforeTheFirstAppend) {
    struct Case {
        const char* what;
        std::string journal;                  // März 2024 before the posting
        std::string sheet;                    // the ledger sheet of 1200 before the posting
        std::string journalAfter, sheetAfter; // what was there, as UTF-8
    };
    const std::string line = "01.03.2024 08:00:00;;;1200;1,00;4400;1,00;EFA;";
    const Case cases[] = {
        {"Latin-1", "01.03.2024 08:00:00;4400;B\xFCro;1;1200;;1;;;;\r\n", kHeader + line + "\r\n",
         "01.03.2024 08:00:00;4400;Büro;1;1200;;1;;;;\r\n", kHeader + line + "\r\n"},
        {"UTF-16 with byte-order mark",
         std::string("\xFF\xFE"
                     "0\0;\0\xFC\0\r\0\n\0",
                     12),
         std::string("\xFE\xFF\0D\0;\0\r\0\n", 10), "0;ü\r\n", "D;\r\n"},
        {"UTF-8 with byte-order mark, no line end", "\xEF\xBB\xBFx;ü;", kHeader + line,
         "\xEF\xBB\xBFx;ü;\r\n", kHeader + line + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in books without a chain yet: a journal whose lines
        // stand in a chain is never rewritten.
        for (const char* audit : {lbChainFileName, lbNumberFileName, lbLogFileName})
            wxRemoveFile(lbAuditPath(db, audit));
        lbSpit(journalFile(), c.journal);
        wxFileName::Mkdir(db + "/Hauptbuch/HB2024/Aktiva", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        lbSpit(ledger("Aktiva", "1200"), c.sheet);
        ASSERT_EQ(save({{"4400", "2,00", "1200", "2,00"}}).state, lbSaveDone);
        EXPECT_EQ(lbSlurp(journalFile()),
                  c.journalAfter + "03.03.2024 14:05:09;4400;;2,00;1200;;2,00;;;;\r\n");
        EXPECT_EQ(lbSlurp(ledger("Aktiva", "1200")),
                  c.sheetAfter + "03.03.2024 14:05:09;;;1200;2,00;4400;2,00;EFA;\r\n");
        const bool converted = c.journal != c.journalAfter && c.journal.back() == '\n';
        if (converted) {
            EXPECT_EQ(lbSlurp(journalFile() + ".bak"), c.journal);
        }
        wxRemoveFile(journalFile() + ".bak");
        wxRemoveFile(ledger("Aktiva", "1200") + ".bak");
    }
}

// ---- temporary files ------------------------------------------------------------

// Only the program's own temporary files are stale: those beside a file it
// writes, in a directory it writes to. A user's file with a name that looks
// temporary, anywhere else or beside a file of the user's, stays and goes
// into the backup.
TEST_F(TxTest, StaleTemporaryFilesAreRemovedOnOpeningAndNeverBackedUp) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    const wxString stale[] = {listFile() + ".tmp-0123456789ab",
                              listFile() + ".bak.tmp-0123456789ab",
                              ledger("Aktiva", "1200") + ".tmp-abcdefabcdef",
                              listFile() + ".tmp4711_0",
                              db + "/Vorlagen/ShoWin.conf.tmp-00112233aabb",
                              journalFile() + ".tmp-00112233aabb",
                              db + "/Belege/.lodo-beleg.tmp-00112233aabb",
                              db + "/Vorlagen/Steuerschluessel.conf.tmp-00112233aabb",
                              db + "/Vorlagen/UStVA.conf.tmp-00112233aabb",
                              db + "/Steuer/UStVA_Q1_2024.csv.tmp-00112233aabb",
                              db + "/Archiv/Verfahrensdokumentation.md.tmp-00112233aabb",
                              db + "/Vorlagen/DATEV.conf.tmp-00112233aabb",
                              db + "/Vorlagen/Z3.conf.bak.tmp-00112233aabb",
                              db + "/Konten/DATEV-Zuordnung.csv.tmp-00112233aabb",
                              db + "/Hauptbuch/HB2023/Sonst/Konto_9.csv.tmp-00112233aabb"};
    for (const wxString& t : stale) {
        ASSERT_TRUE(wxFileName::Mkdir(wxFileName(t).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(t, "halb");
    }
    const wxString keep[] = {db + "/Belege/Rechnung.tmp",
                             db + "/Belege/Scan.tmp2024_01",
                             db + "/Belege/Rechnung.pdf.tmp-0123456789ab",
                             db + "/Konten/Notizen.txt.tmp-0123456789ab",
                             db + "/Vorlagen/Brief.odt.tmp-0123456789ab",
                             db + "/Hauptbuch/HB2024/Aktiva/Notiz.tmp-0123456789ab",
                             db + "/Archiv/Kontenliste.csv.tmp-0123456789ab",
                             db + "/Steuer/Bescheid.pdf.tmp-0123456789ab",
                             db + "/Kontenliste.csv.tmp-0123456789ab"};
    for (const wxString& k : keep)
        lbSpit(k, "Beleg");

    wxArrayString files;
    ASSERT_TRUE(lbListBackupEntries(db, files));
    for (const wxString& t : stale)
        EXPECT_EQ(files.Index(t), wxNOT_FOUND) << t;
    // The intent file goes along also when it is empty, so that a restored
    // tree equals the database.
    EXPECT_NE(files.Index(intent()), wxNOT_FOUND);
    for (const wxString& k : keep)
        EXPECT_NE(files.Index(k), wxNOT_FOUND) << k;

    const lbOpenResult opened = lbOpenDatabase(db);
    lbCloseDatabase(db);
    EXPECT_EQ(opened.staleTemps, static_cast<int>(std::size(stale)));
    for (const wxString& t : stale)
        EXPECT_FALSE(wxFileName::FileExists(t)) << t;
    for (const wxString& k : keep)
        EXPECT_EQ(lbSlurp(k), "Beleg") << k;

    // An unfinished posting's intent goes into a backup with the files it belongs to.
    lbSpit(intent(), "LODO-INTENT 1\n");
    ASSERT_TRUE(lbListBackupEntries(db, files));
    EXPECT_NE(files.Index(intent()), wxNOT_FOUND);
}

// A take-back puts the account list's ".bak" back in place, so that both
// names are one file; the next postings keep a ".bak" without leaving a
// temporary link beside it each time.
TEST_F(TxTest, NoBakLinkIsLeftBehindAfterATakeBack) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    {
        // The journal append fails: the account list and the sheets are taken back.
        auto once = std::make_shared<bool>(false);
        HookGuard hook([=](lbFsOp op, const wxString& path) {
            if (op != lbFsOp::Write || *once || !path.EndsWith(".csv") || !path.Contains("/Journal/"))
                return lbFsFault();
            *once = true;
            return lbFsFault{EIO, false};
        });
        EXPECT_EQ(saveTwoLines().state, lbSaveJournalError);
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    wxArrayString names;
    wxDir::GetAllFiles(db + "/Konten", &names, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    names.Sort();
    EXPECT_EQ(cellsOf(names), (std::vector<wxString>{listFile(), listFile() + ".bak"}));
    EXPECT_EQ(listLine("4400"), "4400;Wareneingang;EFA;;476,00;;-476,00;03.03.2024 14:05:09;19,00;;;;;;;");
}

// A full disk is named as the cause of a failed posting.
TEST_F(TxTest, AFullDiskIsNamed) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    HookGuard hook([](lbFsOp op, const wxString&) {
        return op == lbFsOp::Write ? lbFsFault{ENOSPC, false} : lbFsFault();
    });
    const lbSaveResult r = saveTwoLines();
    EXPECT_EQ(r.state, lbSavePostError);
    EXPECT_TRUE(r.message.StartsWith("Schreibfehler: ")) << r.message;
    EXPECT_TRUE(r.message.EndsWith(U("\nKein Platz auf dem Datenträger."))) << r.message;
}
