// Restoring a backup: the round trip (files, empty directories, names beyond
// ASCII) into a new or an empty directory, the target rules, hostile and
// damaged archives (nothing written anywhere), both forms of a name beyond
// ASCII (UTF-8 flag, Info-ZIP Unicode Path field), a restored copy that
// completes an interrupted posting, and the books' lock between postings
// and backups.
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbDbLock.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbMz.h"
#include "core/store/lbRestore.h"
#include "core/store/lbZip.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// ---- archives built by hand -------------------------------------------------------

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

std::string deflated(const std::string& data) {
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, data.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// One entry of a hand-made archive; what it claims can differ from what it holds.
struct Entry {
    std::string name; // header bytes
    std::string data;
    bool deflate = false;
    uint16_t flags = 0;
    std::string extra;        // central and local
    uint8_t system = 0;       // 0 DOS, 3 Unix
    uint32_t unixMode = 0;    // in the external attributes' high half
    int64_t statedSize = -1;  // -1: the data's size
    int64_t statedCrc = -1;   // -1: the data's CRC
    uint16_t method = 0xffff; // 0xffff: from deflate
};

Entry dirEntry(const std::string& name) {
    Entry e;
    e.name = name;
    return e;
}
Entry fileEntry(const std::string& name, const std::string& data, bool deflate = true) {
    Entry e;
    e.name = name;
    e.data = data;
    e.deflate = deflate;
    return e;
}

std::string buildZip(const std::vector<Entry>& entries) {
    std::string out;
    std::string central;
    for (const Entry& e : entries) {
        const std::string packed = e.deflate ? deflated(e.data) : e.data;
        const uint32_t crc =
            e.statedCrc >= 0 ? static_cast<uint32_t>(e.statedCrc)
                             : static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()),
                                                           static_cast<uInt>(e.data.size())));
        const uint32_t size =
            e.statedSize >= 0 ? static_cast<uint32_t>(e.statedSize) : static_cast<uint32_t>(e.data.size());
        const uint16_t method = e.method != 0xffff ? e.method : (e.deflate ? 8 : 0);
        const uint32_t offset = static_cast<uint32_t>(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, method);
        put32(out, 0); // time and date
        put32(out, crc);
        put32(out, static_cast<uint32_t>(packed.size()));
        put32(out, size);
        put16(out, static_cast<uint32_t>(e.name.size()));
        put16(out, static_cast<uint32_t>(e.extra.size()));
        out += e.name + e.extra + packed;

        put32(central, 0x02014b50);
        put16(central, static_cast<uint32_t>(e.system) << 8 | 20);
        put16(central, 20);
        put16(central, e.flags);
        put16(central, method);
        put32(central, 0);
        put32(central, crc);
        put32(central, static_cast<uint32_t>(packed.size()));
        put32(central, size);
        put16(central, static_cast<uint32_t>(e.name.size()));
        put16(central, static_cast<uint32_t>(e.extra.size()));
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        const bool dir = !e.name.empty() && e.name.back() == '/';
        put32(central, e.unixMode << 16 | (dir ? 0x10 : 0));
        put32(central, offset);
        central += e.name + e.extra;
    }
    const uint32_t dirOffset = static_cast<uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(entries.size()));
    put16(out, static_cast<uint32_t>(entries.size()));
    put32(out, static_cast<uint32_t>(central.size()));
    put32(out, dirOffset);
    put16(out, 0);
    return out;
}

// Every file and directory below dir with its bytes, keyed by the path
// relative to dir.
std::map<wxString, std::string> lbRelativeSnapshot(const wxString& dir) {
    std::map<wxString, std::string> out;
    for (const auto& [path, bytes] : snapshotWithDirs(dir))
        out[path.Mid(dir.length())] = bytes;
    return out;
}

// Every name below dir (files and directories), relative, sorted.
std::vector<wxString> namesBelow(const wxString& dir) {
    std::vector<wxString> names;
    for (const auto& [path, bytes] : snapshotWithDirs(dir))
        names.push_back(path.Mid(dir.length()));
    return names;
}

// A database "Firma" with names beyond ASCII in files and directories, an
// empty directory, a hidden file and a large file.
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        lbSetClock(wxDateTime(5, wxDateTime::Mar, 2024, 14, 30, 12));
        m_db = m_tmp / "Firma";
        for (const char* sub :
             {"Konten", "Journal", "Vorlagen", "Salden", "Archiv", "Belege/B\xC3\xBCro/leer"})
            ASSERT_TRUE(wxFileName::Mkdir(m_db + "/" + U(sub), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(m_db + "/Konten/Kontenliste.csv", "1000;Kasse;BSA;\r\n");
        lbSpit(m_db + U("/Journal/M\xC3\xA4rz_2024.csv"), "05.03.2024 10:00:00;1000;Kasse;\r\n");
        lbSpit(m_db + U("/Belege/B\xC3\xBCro/Quittung M\xC3\xA4rz.txt"), "Quittung");
        lbSpit(m_db + "/Vorlagen/.hidden", "");
        std::string big;
        for (size_t i = 0; i < 3 * lbMz::kBlockSize; ++i)
            big += static_cast<char>((i * 7919) % 251);
        lbSpit(m_db + "/Archiv/gross.bin", big);
        m_backups = m_tmp / "Sicherungen";
        ASSERT_TRUE(wxFileName::Mkdir(m_backups));
    }
    void TearDown() override { lbResetClock(); }

    wxString backup() {
        const lbBackupResult r = lbBackup(m_db, m_backups);
        EXPECT_EQ(r.code, lbMzOk) << r.message(m_db).text;
        return r.archive;
    }
    wxString archiveOf(const std::vector<Entry>& entries, const char* name = "hand.zip") {
        const wxString path = m_tmp / name;
        lbSpit(path, buildZip(entries));
        return path;
    }

    lbTempDir m_tmp;
    wxString m_db;
    wxString m_backups;
};

} // namespace

TEST_F(RestoreTest, BackupAndRestoreGiveTheSameTreeIntoANewOrAnEmptyDirectory) {
    const wxString archive = backup();
    const auto original = lbRelativeSnapshot(m_db);
    ASSERT_GT(original.count(U("/Belege/B\xC3\xBCro/leer")), 0u);

    const wxString fresh = m_tmp / "Neu";
    const lbRestoreResult r = lbRestoreBackup(archive, fresh);
    ASSERT_EQ(r.code, lbRestoreOk) << r.message(archive, fresh).text;
    EXPECT_EQ(lbRelativeSnapshot(fresh), original);
    EXPECT_EQ(r.files, 5u);
    EXPECT_EQ(r.dirs, 8u);
    EXPECT_EQ(r.message(archive, fresh).text,
              U("Die Sicherung wurde in \"") + fresh + "\" eingespielt (5 Dateien, 8 Verzeichnisse).");
    // diff -r agrees, empty directories included.
    const std::string diff = "diff -r '" + m_db.utf8_string() + "' '" + fresh.utf8_string() + "' >/dev/null";
    EXPECT_EQ(std::system(diff.c_str()), 0);

    const wxString empty = m_tmp / "Leer";
    ASSERT_TRUE(wxFileName::Mkdir(empty));
    ASSERT_EQ(lbRestoreBackup(archive, empty + "/").code, lbRestoreOk);
    EXPECT_EQ(lbRelativeSnapshot(empty), original);
}

TEST_F(RestoreTest, OnlyANewOrEmptyDirectoryWhoseParentExistsReceivesARestore) {
    const wxString archive = backup();
    const wxString full = m_tmp / "Voll";
    ASSERT_TRUE(wxFileName::Mkdir(full));
    lbSpit(full + "/.eigen", "bleibt");
    const wxString file = m_tmp / "datei";
    lbSpit(file, "x");
    struct Case {
        wxString target;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {full, lbRestoreTargetNotEmpty,
         "\" ist nicht leer; eine Sicherung wird nur in ein neues oder leeres "
         "Verzeichnis eingespielt."},
        {file, lbRestoreTargetNotEmpty, nullptr},
        {m_tmp / "fehlt/Neu", lbRestoreTargetMissing,
         "\" existiert nicht; das Ziel wird nur darin angelegt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const auto before = namesBelow(m_tmp.path());
        const lbRestoreResult r = lbRestoreBackup(archive, c.target);
        EXPECT_EQ(r.code, c.code);
        if (c.text) {
            EXPECT_TRUE(r.message(archive, c.target).text.EndsWith(U(c.text)))
                << r.message(archive, c.target).text;
        }
        EXPECT_EQ(namesBelow(m_tmp.path()), before);
    }
    EXPECT_EQ(lbSlurp(full + "/.eigen"), "bleibt");
}

// Every hostile or damaged archive is refused before anything is written, or
// taken back: the target stays absent and nothing appears beside it.
TEST_F(RestoreTest, HostileAndDamagedArchivesAreRefusedAndLeaveNothingBehind) {
    const std::string good = lbSlurp(backup());
    const Entry top = dirEntry("Firma/");
    const Entry list = fileEntry("Firma/Konten/Kontenliste.csv", "1000;Kasse;BSA;\r\n");
    Entry link = fileEntry("Firma/Konten/link", "/etc/passwd", false);
    link.system = 3;
    link.unixMode = 0120777;
    Entry fifo = fileEntry("Firma/fifo", "", false);
    fifo.system = 3;
    fifo.unixMode = 0010644;
    Entry badCrc = fileEntry("Firma/Konten/Kontenliste.csv", "1000;Kasse;BSA;\r\n");
    badCrc.statedCrc = 0x12345678;
    Entry longer = fileEntry("Firma/a.txt", std::string(5000, 'a'));
    longer.statedSize = 100; // more bytes come out than stated: never written out
    Entry shorter = fileEntry("Firma/a.txt", "abc", false);
    shorter.statedSize = 10;
    Entry encrypted = fileEntry("Firma/a.txt", "abc", false);
    encrypted.flags = 1;
    Entry bzip = fileEntry("Firma/a.txt", "abc", false);
    bzip.method = 12;
    Entry badUtf8 = fileEntry("Firma/M\xE4rz", "x", false);
    badUtf8.flags = 0x0800; // flagged UTF-8, but Latin-1

    struct Case {
        const char* what;
        std::string bytes;
        int code;
        const char* says; // part of the message (UTF-8)
    };
    const Case cases[] = {
        {"zip slip", buildZip({top, fileEntry("Firma/../../boese.txt", "x")}), lbRestoreUnsafeName,
         "enthält den unzulässigen Eintrag \"Firma/../../boese.txt\": ein Pfad außerhalb des "
         "Zielverzeichnisses."},
        {"absolute path", buildZip({fileEntry("/tmp/boese.txt", "x")}), lbRestoreUnsafeName,
         "\"/tmp/boese.txt\""},
        {"backslashes", buildZip({top, fileEntry("Firma\\..\\..\\boese.txt", "x")}), lbRestoreUnsafeName,
         nullptr},
        {"drive letter", buildZip({fileEntry("C:/boese.txt", "x")}), lbRestoreUnsafeName, nullptr},
        {"empty part", buildZip({top, fileEntry("Firma//boese.txt", "x")}), lbRestoreUnsafeName, nullptr},
        {"symlink entry", buildZip({top, list, link}), lbRestoreLink,
         "enthält die Verknüpfung oder Sonderdatei \"Firma/Konten/link\"; solche Einträge werden nicht "
         "eingespielt."},
        {"fifo entry", buildZip({top, fifo}), lbRestoreLink, nullptr},
        {"bad CRC", buildZip({top, badCrc}), lbRestoreDamaged,
         "ist beschädigt: Der Eintrag \"Firma/Konten/Kontenliste.csv\" passt nicht zu seiner Prüfsumme "
         "(CRC)."},
        {"more data than stated", buildZip({top, longer}), lbRestoreDamaged,
         "hat nicht die angegebene Länge."},
        {"less data than stated", buildZip({top, shorter}), lbRestoreDamaged,
         "hat nicht die angegebene Länge."},
        {"truncated", good.substr(0, good.size() / 2), lbRestoreDamaged,
         "ist beschädigt: Die Datei ist unvollständig (abgeschnitten)."},
        {"truncated data", good.substr(0, good.size() - 200) + good.substr(good.size() - 22),
         lbRestoreDamaged, nullptr},
        {"not a zip", "Kontenliste;\r\n", lbRestoreNotZip, "ist keine Zip-Datei."},
        {"empty file", "", lbRestoreNotZip, nullptr},
        {"two databases", buildZip({top, list, fileEntry("Andere/x.csv", "x")}), lbRestoreNotABackup,
         "ist keine Lodo-Sicherung"},
        {"a file at the top", buildZip({fileEntry("Firma", "x")}), lbRestoreNotABackup, nullptr},
        {"no entries", buildZip({}), lbRestoreNotABackup, nullptr},
        {"an entry twice", buildZip({top, list, list}), lbRestoreDamaged, "kommt doppelt vor"},
        {"a file where a directory is", buildZip({top, fileEntry("Firma/Konten", "x"), list}),
         lbRestoreDamaged, nullptr},
        {"encrypted", buildZip({top, encrypted}), lbRestoreUnsupported,
         "ist verschlüsselt oder unbekannt gepackt."},
        {"unknown method", buildZip({top, bzip}), lbRestoreUnsupported, nullptr},
        {"name flagged UTF-8 that is not", buildZip({top, badUtf8}), lbRestoreDamaged,
         "Der Name eines Eintrags ist nicht lesbar"},
    };
    const wxString target = m_tmp / "Ziel";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString zip = m_tmp / "feindlich.zip";
        lbSpit(zip, c.bytes);
        const auto before = namesBelow(m_tmp.path());
        const lbRestoreResult r = lbRestoreBackup(zip, target);
        EXPECT_EQ(r.code, c.code);
        const wxString text = r.message(zip, target).text;
        EXPECT_TRUE(text.EndsWith("\nEs wurde nichts eingespielt.")) << text;
        if (c.says) {
            EXPECT_NE(text.Find(U(c.says)), wxNOT_FOUND) << text;
        }
        EXPECT_FALSE(wxFileName::Exists(target));
        EXPECT_EQ(namesBelow(m_tmp.path()), before);
        EXPECT_FALSE(wxFileName::Exists("/tmp/boese.txt"));
    }
}

TEST_F(RestoreTest, AWriteFailureTakesBackWhatWasUnpacked) {
    const wxString archive = backup();
    const wxString target = m_tmp / "Ziel";
    ASSERT_TRUE(wxFileName::Mkdir(target));
    const auto before = namesBelow(m_tmp.path());
    // The third file fails to be written, as a full disk would.
    int opened = 0;
    lbSetFsHook([&](lbFsOp op, const wxString&) {
        return op == lbFsOp::Open && ++opened == 3 ? lbFsFault{ENOSPC, false} : lbFsFault();
    });
    const lbRestoreResult r = lbRestoreBackup(archive, target);
    lbSetFsHook({});
    EXPECT_EQ(r.code, lbRestoreNoSpace);
    const wxString text = r.message(archive, target).text;
    EXPECT_TRUE(text.StartsWith("Schreibfehler: " + target + "/")) << text;
    EXPECT_TRUE(text.EndsWith(U("\nKein Platz auf dem Datenträger.\nEs wurde nichts eingespielt."))) << text;
    EXPECT_EQ(namesBelow(m_tmp.path()), before) << "the empty target stays, empty";
}

// A name beyond ASCII is read from the Unicode Path field when its CRC fits
// the header name (an archive of a tool that wrote the header in code page
// 437), else from the header: UTF-8 when flagged or valid, code page 437
// otherwise.
TEST_F(RestoreTest, NamesAreReadFromTheUnicodePathFieldOrTheHeader) {
    const std::string cp437 = "Firma/M\x84rz.csv"; // "ä" in code page 437
    const std::string utf8 = "Firma/M\xC3\xA4rz.csv";
    Entry withField = fileEntry(cp437, "Feld");
    withField.extra = lbZipUnicodePathField(cp437, utf8);
    Entry staleField = fileEntry("Firma/B\x81ro.txt", "alt");                         // "ü" in code page 437
    staleField.extra = lbZipUnicodePathField("Firma/anders.txt", "Firma/Falsch.txt"); // CRC of another name
    Entry flagged = fileEntry("Firma/Gr\xC3\xBC\xC3\x9F"
                              "e.txt",
                              "Flagge");
    flagged.flags = 0x0800;
    const wxString zip = archiveOf({dirEntry("Firma/"), withField, staleField, flagged});
    const wxString target = m_tmp / "Ziel";
    const lbRestoreResult r = lbRestoreBackup(zip, target);
    ASSERT_EQ(r.code, lbRestoreOk) << r.message(zip, target).text;
    EXPECT_EQ(lbSlurp(target + U("/M\xC3\xA4rz.csv")), "Feld");
    EXPECT_EQ(lbSlurp(target + U("/B\xC3\xBCro.txt")), "alt");
    EXPECT_EQ(lbSlurp(target + U("/Gr\xC3\xBC\xC3\x9F"
                                 "e.txt")),
              "Flagge");
    EXPECT_EQ(namesBelow(target).size(), 3u);
}

TEST(ZipFormat, UnicodePathFieldHoldsVersionCrcOfTheHeaderNameAndTheUtf8Name) {
    EXPECT_EQ(lbZipUnicodePathField("Firma/Konten/", "Firma/Konten/"), "") << "plain ASCII needs none";
    const std::string header = "Firma/M\x84rz";
    const std::string name = "Firma/M\xC3\xA4rz";
    const std::string field = lbZipUnicodePathField(header, name);
    ASSERT_EQ(field.size(), 4 + 1 + 4 + name.size());
    EXPECT_EQ(field.substr(0, 2), "\x75\x70");
    EXPECT_EQ(static_cast<unsigned char>(field[2]) | static_cast<unsigned char>(field[3]) << 8,
              5 + name.size());
    EXPECT_EQ(field[4], '\x01');
    const uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(header.data()), static_cast<uInt>(header.size()));
    std::string le;
    put32(le, crc);
    EXPECT_EQ(field.substr(5, 4), le);
    EXPECT_EQ(field.substr(9), name);
    EXPECT_EQ(lbZipCrc32(header.data(), header.size()), crc);
}

// The backup's own entries: each name beyond ASCII carries the UTF-8 flag and
// the Unicode Path field in the central and the local header.
TEST_F(RestoreTest, BackupNamesBeyondAsciiCarryTheFlagAndTheField) {
    lbZipReader reader;
    ASSERT_EQ(reader.open(backup()), lbZipReader::Ok);
    int beyondAscii = 0;
    for (const lbZipItem& item : reader.items()) {
        SCOPED_TRACE(item.rawName);
        EXPECT_EQ(item.name.utf8_string(), item.rawName) << "the header name is the UTF-8 name";
        const bool ascii = std::all_of(item.rawName.begin(), item.rawName.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        EXPECT_EQ(item.nameFromField, !ascii);
        EXPECT_EQ((item.flags & 0x0800) != 0, !ascii);
        beyondAscii += ascii ? 0 : 1;
    }
    EXPECT_EQ(beyondAscii, 4); // Journal/März, Belege/Büro/, its "leer"/, its Quittung
    // The local header carries the field as well.
    const std::string bytes = lbSlurp(m_backups + "/2024-03-05.zip");
    const std::string utf8 = "Firma/Journal/M\xC3\xA4rz_2024.csv";
    const size_t local = bytes.find(utf8);
    ASSERT_NE(local, std::string::npos);
    EXPECT_EQ(bytes.substr(local + utf8.size(), 2), "\x75\x70");
}

// ---- the books' lock between postings and backups -----------------------------------

namespace {

const std::string kChart = "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "1576;Vorsteuer 19%;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Wareneingang;EFA;;;;;;;;;;;;;\r\n";

class BooksLockTest : public ::testing::Test, protected lbTestDb {
protected:
    BooksLockTest() {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart(kChart, accounts);
        backups = tmp / "Sicherungen";
        wxFileName::Mkdir(backups);
    }
    lbSaveResult saveTwoLines() {
        lbMemRows record =
            lbRecordRows({{"4400", "100,00", "1200", "100,00"}, {"4400", "19,00", "1576", "19,00"}});
        return lbSaveRecord(journal, record);
    }
    lbMemRows accounts;
    lbMemRows journal{10};
    wxString backups;
};

} // namespace

TEST_F(BooksLockTest, ABackupWaitsForAPostingAndAPostingForABackup) {
    // Another holder of the books (a posting under way elsewhere) keeps the
    // backup out; it gives up after its wait.
    {
        std::promise<void> taken;
        std::promise<void> release;
        std::thread poster([&] {
            lbBooksLock books(db, lbBooksLock::Exclusive);
            taken.set_value();
            release.get_future().wait();
        });
        taken.get_future().wait();
        const lbBackupResult r = lbBackup(db, backups, {}, 50);
        EXPECT_EQ(r.code, lbMzBusy);
        EXPECT_EQ(
            r.message(db).text,
            U("Die Bücher werden gerade geändert; die Sicherung wurde nicht angelegt.\nBitte noch einmal "
              "versuchen."));
        release.set_value();
        poster.join();
    }
    // A backup under way in another process: the posting waits for its end
    // and is then saved.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        lbBooksLock books(db, lbBooksLock::Shared);
        (void)!::write(ready[1], "x", 1);
        ::usleep(300 * 1000);
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(saveTwoLines().state, lbSaveDone);
    int status = 0;
    // The child had ended (and given the lock back) before the posting could go on.
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), child);
    ::close(ready[0]);
    ::close(ready[1]);
}

// An archive taken of a posting that was interrupted after its commit point
// holds the intent; the restored copy completes the posting when it is
// opened, because recovery knows the files by their content.
TEST_F(BooksLockTest, ARestoredCopyCompletesAnInterruptedPosting) {
    ASSERT_EQ(saveTwoLines().state, lbSaveDone);
    {
        // Every link fails from the account list's ".bak" on: the posting is
        // left to recovery.
        bool failing = false;
        lbSetFsHook([&](lbFsOp op, const wxString&) {
            failing = failing || op == lbFsOp::Link;
            return failing ? lbFsFault{EIO, false} : lbFsFault();
        });
        saveTwoLines();
        lbSetFsHook({});
    }
    ASSERT_TRUE(lbHasUnfinishedPosting(db));
    const lbBackupResult archive = lbBackup(db, backups);
    ASSERT_EQ(archive.code, lbMzOk);
    const wxString copy = tmp / "Kopie";
    ASSERT_EQ(lbRestoreBackup(archive.archive, copy).code, lbRestoreOk);

    const lbOpenResult original = lbOpenDatabase(db);
    lbCloseDatabase(db);
    ASSERT_EQ(original.recovery.state, lbRecovery::Completed);
    const lbOpenResult restored = lbOpenDatabase(copy);
    lbCloseDatabase(copy);
    EXPECT_EQ(restored.recovery.state, lbRecovery::Completed) << restored.recovery.message();
    // Both hold the same books, the ".bak" of the account list included.
    EXPECT_EQ(lbRelativeSnapshot(copy), lbRelativeSnapshot(db));
}
