/*
 * Runs the backup code against real files in a temporary directory. The fixture builds a small
 * database tree and fixes the clock; most of its tests then take the entry list from
 * lbListBackupEntries and a target from lbBackupArchivePath, pass both to lbMz::DoCreate and read
 * the result back. Archives are read in two ways, through wxZipInputStream for contents and by
 * parsing the central directory for the stored names. Order matters throughout, since lists and
 * archive names depend on what is on disk at the moment of the call. The remaining tests cover
 * result messages, block copying and the choice of backup directory.
 */
#include "core/store/lbClock.h"
#include "core/store/lbConf.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbMz.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct ZipItem {
    // A directory's name has no trailing "/" here because GetInternalName drops it. Only rawNames
    // can show whether the archive stores one.
    wxString name; // name as stored in the archive ("/" separators)
    bool isDir = false;
    // Kept apart from the name because readZip decodes names as UTF-8 even when the flag is
    // missing, so a correct name alone does not prove that it was set.
    bool utf8Flag = false;
    wxDateTime time;
    std::string data;
};

// Reads entries in the order they were written. A file that cannot be opened gives an empty list,
// which callers notice by a wrong size or a missing name.
std::vector<ZipItem> readZip(const wxString& path) {
    std::vector<ZipItem> items;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return items;
    wxZipInputStream zip(file, wxConvUTF8);
    // GetNextEntry hands over ownership of each entry, so the unique_ptr frees the previous one on
    // every reset. A null entry ends the loop.
    for (std::unique_ptr<wxZipEntry> e(zip.GetNextEntry()); e; e.reset(zip.GetNextEntry())) {
        ZipItem item;
        item.name = e->GetInternalName();
        item.isDir = e->IsDir();
        item.utf8Flag = (e->GetFlags() & wxZIP_LANG_ENC_UTF8) != 0;
        item.time = e->GetDateTime();
        char buf[4096];
        // Read stops at the end of the current entry, not of the archive. Longer contents arrive
        // in pieces of up to 4096 bytes, and the last round reads 0.
        while (zip.Read(buf, sizeof buf).LastRead() > 0)
            item.data.append(buf, zip.LastRead());
        items.push_back(item);
    }
    return items;
}

// Entry names exactly as stored in the archive's central directory, in order.
std::vector<std::string> rawNames(const std::string& zip) {
    std::vector<std::string> names;
    // Zip numbers are little-endian: the bytes 34 12 (hex) give 0x1234. Without the unsigned char
    // casts a byte from 0x80 up could be negative and set all the higher bits.
    auto u16 = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(zip[at]) |
                                   static_cast<unsigned char>(zip[at + 1]) << 8);
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    // Searched from the back because the end record closes the archive, while a backup may itself
    // contain zip files whose own end records come earlier. The record is at least 22 bytes long.
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > zip.size())
        return names;
    // Within the end record, offset 16 holds the start of the central directory and offset 10 the
    // number of entries.
    size_t at = u32(end + 16);
    for (size_t n = u16(end + 10); n > 0 && at + 46 <= zip.size(); --n) {
        // A wrong signature ends the walk with a shortened list, which then fails the caller's
        // comparison.
        if (zip.compare(at, 4, std::string("PK\x01\x02", 4)) != 0)
            break;
        // A central header has 46 fixed bytes, followed by name, extra field and comment, whose
        // lengths stand at 28, 30 and 32. "Firma/" without the other two takes 46 + 6 = 52 bytes,
        // so the next header starts 52 further on.
        const size_t nameLen = u16(at + 28);
        names.push_back(zip.substr(at + 46, nameLen));
        at += 46 + nameLen + u16(at + 30) + u16(at + 32);
    }
    return names;
}

// Returns the first match or null. The pointer leads into the given vector and is valid only as
// long as that vector lives unchanged.
const ZipItem* findItem(const std::vector<ZipItem>& items, const wxString& name) {
    for (const ZipItem& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// The one-element array to compare with dirNames when a directory must hold nothing else.
wxArrayString oneName(const wxString& name) {
    return wxArrayString(1, &name);
}

// Names of everything in a directory (not recursive), sorted.
wxArrayString dirNames(const wxString& path) {
    // Hidden names are included so that a leftover temporary file starting with "." would be
    // noticed. Sorting is needed because wxDir promises no order. The directory must exist.
    wxArrayString names;
    wxDir dir(path);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DEFAULT | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    return names;
}

// A small database directory "Firma" inside a temporary directory, and the
// clock fixed to 5 March 2024, 14:30:12.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        lbSetClock(m_stamp);
        m_db = m_tmp / "Firma";
        // wxPATH_MKDIR_FULL creates missing parents, which the database directory itself and the
        // three-level "Hauptbuch" path need. "Sicherungen" gets no file and so stands for the
        // empty directory.
        for (const char* sub : {"Konten", "Journal", "Vorlagen", "Sicherungen", "Hauptbuch/HB2024/Aktiva"})
            ASSERT_TRUE(wxFileName::Mkdir(m_db + "/" + sub, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(m_db + "/Konten/Kontenliste.csv", "1000;Kasse;BSA;\r\n1200;Bank;BSA;\r\n");
        lbSpit(m_db + wxString::FromUTF8("/Journal/März_2024.csv"), "05.03.2024 10:00:00;1000;Kasse;\r\n");
        lbSpit(m_db + "/Vorlagen/.hidden", "versteckt");
        std::string big;
        // Two full blocks and 1234 bytes more, so that archiving this file takes several rounds of
        // copying and ends with a partial block.
        for (size_t i = 0; i < 2 * lbMz::kBlockSize + 1234; ++i)
            big += static_cast<char>('a' + (i * 7 + i / 13) % 26);
        lbSpit(m_db + "/Hauptbuch/HB2024/Aktiva/Konto_1000.csv", big);
        m_backupDir = m_tmp / "Backup";
        ASSERT_TRUE(wxFileName::Mkdir(m_backupDir));
    }
    // Runs even when an ASSERT in SetUp failed, so the fixed clock does not carry over into later
    // tests of the same process.
    void TearDown() override { lbResetClock(); }

    // Reads the disk anew on each call, so the result changes once an archive is written inside
    // the database. EXPECT is used because ASSERT works only in functions that return void.
    wxArrayString listFiles() const {
        wxArrayString files;
        EXPECT_TRUE(lbListBackupEntries(m_db, files));
        return files;
    }

    // The second has to be even: zip entries keep DOS times in steps of two seconds, so 13 would
    // come back as 12 and the time comparison would fail.
    const wxDateTime m_stamp{5, wxDateTime::Mar, 2024, 14, 30, 12};
    lbTempDir m_tmp;
    wxString m_db;
    wxString m_backupDir;
};

TEST_F(BackupTest, ListsAllFilesAndDirectoriesRecursivelySortedWithHiddenOnes) {
    // A link to a file is backed up; a link to a directory (here one that
    // would loop) is not followed.
    ASSERT_EQ(::symlink((m_db + "/Konten/Kontenliste.csv").fn_str(), (m_db + "/Vorlagen/link.csv").fn_str()),
              0);
    ASSERT_EQ(::symlink(m_db.fn_str(), (m_db + "/Konten/loop").fn_str()), 0);
    // A link without a target is left out and does not make the listing fail. Neither "broken" nor
    // "loop" appears in the expected list.
    ASSERT_EQ(::symlink((m_db + "/missing").fn_str(), (m_db + "/Konten/broken").fn_str()), 0);
    wxArrayString files;
    // The "/" at the end of the argument must not turn up doubled in the results.
    ASSERT_TRUE(lbListBackupEntries(m_db + "/", files));
    // Each directory before what it holds, the empty "Sicherungen" too.
    const wxString expected[] = {
        m_db + "/Hauptbuch",
        m_db + "/Hauptbuch/HB2024",
        m_db + "/Hauptbuch/HB2024/Aktiva",
        m_db + "/Hauptbuch/HB2024/Aktiva/Konto_1000.csv",
        m_db + "/Journal",
        m_db + wxString::FromUTF8("/Journal/März_2024.csv"),
        m_db + "/Konten",
        m_db + "/Konten/Kontenliste.csv",
        m_db + "/Sicherungen",
        m_db + "/Vorlagen",
        m_db + "/Vorlagen/.hidden",
        m_db + "/Vorlagen/link.csv",
    };
    // Stops here on a different count, since the loop below would otherwise index past the end of
    // expected.
    ASSERT_EQ(files.size(), std::size(expected));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i], expected[i]) << i;

    // An empty directory and a missing one both give no entries; only the return value tells them
    // apart.
    wxArrayString none;
    EXPECT_TRUE(lbListBackupEntries(m_db + "/Sicherungen", none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(lbListBackupEntries(m_tmp / "nowhere", none));
    EXPECT_TRUE(none.empty());
}

TEST_F(BackupTest, ArchiveHoldsTheDatabaseUnderItsNameStampedWithTheBackupTime) {
    const wxArrayString files = listFiles();
    const wxString archive = lbBackupArchivePath(m_backupDir);
    ASSERT_EQ(archive, m_backupDir + "/2024-03-05.zip");
    ASSERT_EQ(lbMz::DoCreate(files, archive, m_db), lbMzOk);
    // The archive must be the only name in the directory, so no temporary file may remain.
    EXPECT_EQ(dirNames(m_backupDir), oneName(archive.AfterLast('/')));

    const std::vector<ZipItem> items = readZip(archive);
    // One more than the list, because the database directory gets an entry of its own although
    // lbListBackupEntries does not return it.
    ASSERT_EQ(items.size(), files.size() + 1);
    EXPECT_TRUE(items[0].isDir);
    EXPECT_EQ(items[0].name, "Firma");
    // Stored names: the directory entry with its "/", then the files and
    // directories (with their "/") in list order, "/" between the parts, UTF-8.
    std::vector<std::string> expectedNames{"Firma/"};
    // Mid cuts off the database path and the "/" after it, so <database>/Konten/Kontenliste.csv
    // becomes "Firma/Konten/Kontenliste.csv".
    for (const wxString& path : files)
        expectedNames.push_back(lbToUtf8("Firma/" + path.Mid(m_db.length() + 1)) +
                                (wxDirExists(path) ? "/" : ""));
    EXPECT_EQ(rawNames(lbSlurp(archive)), expectedNames);
    for (const ZipItem& item : items) {
        SCOPED_TRACE(item.name.utf8_string());
        EXPECT_TRUE(item.time.IsValid());
        // An invalid date cannot be formatted, so it is reported once above and the comparison is
        // left out.
        if (item.time.IsValid()) {
            EXPECT_EQ(item.time.FormatISOCombined(), m_stamp.FormatISOCombined());
        }
    }
    for (const wxString& path : files) {
        const wxString name = "Firma/" + path.Mid(m_db.length() + 1);
        SCOPED_TRACE(name.utf8_string());
        const ZipItem* item = findItem(items, name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isDir, wxDirExists(path));
        EXPECT_EQ(item->data, lbSlurp(path));
    }
    EXPECT_TRUE(findItem(items, "Firma/Sicherungen")->isDir) << "an empty directory is archived";
    EXPECT_NE(findItem(items, "Firma/Konten/Kontenliste.csv"), nullptr);
    EXPECT_NE(findItem(items, "Firma/Vorlagen/.hidden"), nullptr);
    const ZipItem* umlaut = findItem(items, wxString::FromUTF8("Firma/Journal/März_2024.csv"));
    ASSERT_NE(umlaut, nullptr);
    // Without this flag other programs may decode the two bytes of "ä" in a code page of their
    // own.
    EXPECT_TRUE(umlaut->utf8Flag);
}

TEST_F(BackupTest, SeveralBackupsOnOneDayGetNumberedNames) {
    const wxArrayString files = listFiles();
    const char* expected[] = {"2024-03-05.zip", "2024-03-05_1.zip", "2024-03-05_2.zip"};
    for (const char* name : expected) {
        // The name is chosen by what already exists, so each archive has to be written before the
        // next path is asked for; two calls in a row would return the same name.
        const wxString archive = lbBackupArchivePath(m_backupDir);
        EXPECT_EQ(archive, m_backupDir + "/" + name);
        ASSERT_EQ(lbMz::DoCreate(files, archive, m_db), lbMzOk);
    }
    EXPECT_EQ(dirNames(m_backupDir).size(), 3u);
    // Another day starts again without a number; a trailing "/" is not doubled.
    lbSetClock(wxDateTime(6, wxDateTime::Mar, 2024, 8, 0, 0));
    EXPECT_EQ(lbBackupArchivePath(m_backupDir + "/"), m_backupDir + "/2024-03-06.zip");
}

TEST_F(BackupTest, WhenAllNamesOfTheDayAreTakenTheLastIsReused) {
    lbSpit(m_backupDir + "/2024-03-05.zip", "x");
    // With the plain name and the numbers 1 to 110 taken, 111 is the first free one.
    for (int n = 1; n <= 110; ++n)
        lbSpit(m_backupDir + wxString::Format("/2024-03-05_%d.zip", n), "x");
    EXPECT_EQ(lbBackupArchivePath(m_backupDir), m_backupDir + "/2024-03-05_111.zip");
    // A directory of that name counts as taken too.
    ASSERT_TRUE(wxFileName::Mkdir(m_backupDir + "/2024-03-05_111.zip"));
    EXPECT_EQ(lbBackupArchivePath(m_backupDir), m_backupDir + "/2024-03-05_112.zip");
    lbSpit(m_backupDir + "/2024-03-05_112.zip", "old archive");
    const wxString archive = lbBackupArchivePath(m_backupDir);
    // 112 is the highest number; 113 is not tried. A returned path may therefore belong to an
    // existing archive, and the caller cannot tell this from the name.
    EXPECT_EQ(archive, m_backupDir + "/2024-03-05_112.zip");
    // The backup then overwrites that archive.
    ASSERT_EQ(lbMz::DoCreate(listFiles(), archive, m_db), lbMzOk);
    EXPECT_NE(findItem(readZip(archive), "Firma/Konten/Kontenliste.csv"), nullptr);
}

TEST_F(BackupTest, BackupDirectoryInsideTheDatabaseHoldsEarlierArchives) {
    const wxString backupDir = m_db + "/Sicherungen";
    const wxString first = lbBackupArchivePath(backupDir);
    ASSERT_EQ(lbMz::DoCreate(listFiles(), first, m_db), lbMzOk);
    const std::string firstBytes = lbSlurp(first);

    const wxString second = lbBackupArchivePath(backupDir);
    ASSERT_EQ(second, backupDir + "/2024-03-05_1.zip");
    // listFiles() is evaluated before DoCreate starts, so the list holds the first archive but not
    // the one about to be written.
    ASSERT_EQ(lbMz::DoCreate(listFiles(), second, m_db), lbMzOk);
    const std::vector<ZipItem> items = readZip(second);
    const ZipItem* earlier = findItem(items, "Firma/Sicherungen/2024-03-05.zip");
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(earlier->data, firstBytes);
    // Only the earlier archive and the two lists' files: the archive being
    // written is not in it.
    EXPECT_EQ(findItem(items, "Firma/Sicherungen/2024-03-05_1.zip"), nullptr);
    // The fixture has 11 entries, 12 with the first archive. The second archive holds these and
    // the "Firma/" entry, 13 in all, and the new list also reaches 13 by gaining the second
    // archive.
    EXPECT_EQ(items.size(), listFiles().size()); // listFiles now includes the second archive too
    EXPECT_EQ(dirNames(backupDir).size(), 2u);
}

TEST_F(BackupTest, ProgressIsReportedPerFileAndCanCancel) {
    const wxArrayString files = listFiles();
    std::vector<std::pair<size_t, size_t>> calls;
    const wxString archive = m_backupDir + "/a.zip";
    ASSERT_EQ(lbMz::DoCreate(files, archive, m_db,
                             [&](size_t done, size_t total) {
                                 calls.emplace_back(done, total);
                                 // Returning true lets the backup go on; false cancels it.
                                 return true;
                             }),
              lbMzOk);
    // One call for each list entry, directories included but not the extra "Firma/" entry. With 11
    // entries the calls run from (1, 11) to (11, 11).
    ASSERT_EQ(calls.size(), files.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].first, i + 1);
        EXPECT_EQ(calls[i].second, files.size());
    }
}

// Every failure leaves neither a partial archive nor a temporary file, and an
// older archive under the same name stays as it was.
TEST_F(BackupTest, FailuresLeaveNoArchiveAndKeepTheOlderOne) {
    struct Case {
        const char* what;
        int expected;
        // Called only when the case's turn comes, so the unreadable file does not exist during the
        // earlier cases and is not created at all if its case is skipped.
        std::function<wxArrayString()> files; // may prepare the case
        wxString archiveDir;                  // "" = the backup directory
        lbMzProgress progress;
        wxString failedFile; // "" = not checked
        bool needsNonRoot = false;
    };
    // Taken once before the cases run. Those that need a bad path append it to a copy, so it comes
    // after all the valid entries.
    const wxArrayString all = listFiles();
    const wxString vanished = m_db + "/Konten/weg.csv";
    const wxString outside = m_tmp / "outside.txt";
    lbSpit(outside, "not part of the database");
    const wxString locked = m_db + "/Konten/gesperrt.csv";
    const Case cases[] = {
        {"empty list", lbMzNoFiles, [] { return wxArrayString(); }, "", {}, "", false},
        {"file vanished after listing",
         lbMzOpenFailed,
         [&] {
             wxArrayString f = all;
             f.Add(vanished);
             return f;
         },
         "",
         {},
         vanished,
         false},
        {"file outside the database",
         lbMzEntryFailed,
         [&] {
             wxArrayString f = all;
             f.Add(outside);
             return f;
         },
         "",
         {},
         outside,
         false},
        {"target directory missing", lbMzCreateFailed, [&] { return all; }, m_tmp / "nowhere", {}, "", false},
        {"cancelled after the second file", lbMzCancelled, [&] { return all; }, "",
         [](size_t done, size_t) { return done < 2; }, "", false},
        {"unreadable file",
         lbMzOpenFailed,
         [&] {
             lbSpit(locked, "1;2;\r\n");
             ::chmod(locked.fn_str(), 0);
             wxArrayString f = all;
             f.Add(locked);
             return f;
         },
         "",
         {},
         locked,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // File permissions do not stop root from reading, so the expected failure would not occur.
        if (c.needsNonRoot && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.what << ": root can read any file\n";
            continue;
        }
        const wxString dir = c.archiveDir.empty() ? m_backupDir : c.archiveDir;
        const wxString archive = dir + "/2024-03-05.zip";
        // False only for the missing target directory. That case has no older archive to keep and
        // instead checks that DoCreate does not create the directory.
        const bool haveOld = wxDirExists(dir);
        if (haveOld)
            lbSpit(archive, "older archive");
        const wxArrayString before = haveOld ? dirNames(dir) : wxArrayString();

        // Filled beforehand so that a DoCreate which fails without setting the name is caught.
        wxString failedFile = "stale";
        EXPECT_EQ(lbMz::DoCreate(c.files(), archive, m_db, c.progress, &failedFile), c.expected);
        if (!c.failedFile.empty()) {
            EXPECT_EQ(failedFile, c.failedFile);
        }
        if (haveOld) {
            EXPECT_EQ(lbSlurp(archive), "older archive");
            // Comparing all the names, not just the archive, also reveals a temporary file left
            // under some other name.
            EXPECT_EQ(dirNames(dir), before);
        } else {
            EXPECT_FALSE(wxDirExists(dir));
        }
    }
}

TEST_F(BackupTest, FailedRenameDiscardsTheFinishedArchive) {
    // The target name is taken by a directory that is not empty: the archive
    // is written completely but cannot be put in place.
    const wxString archive = m_backupDir + "/2024-03-05.zip";
    ASSERT_TRUE(wxFileName::Mkdir(archive + "/inner", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    EXPECT_EQ(lbMz::DoCreate(listFiles(), archive, m_db), lbMzCommitFailed);
    // A finished archive left under another name in this directory would add a second entry here.
    EXPECT_EQ(dirNames(m_backupDir), oneName(archive.AfterLast('/')));
    EXPECT_TRUE(wxDirExists(archive + "/inner"));
}

TEST(BackupMessages, TextAndTitleOfEveryResult) {
    struct Case {
        int code;
        const char* text; // UTF-8
        const char* title;
    };
    const Case cases[] = {
        {lbMzOk, "Sicherung betätigt\n", "OK"},
        {lbMzNoFiles, "Need at least one file to add to archive", "Fehler"},
        {lbMzCreateFailed, "Sicherungsdatei konnte nicht angelegt werden", "Fehler"},
        {lbMzFolderFailed, "Could not open folder", "Fehler"},
        {lbMzOpenFailed, "Could not open file", "Fehler"},
        {lbMzEntryFailed, "Firma", "Path"},
        {lbMzCopyFailed, "/daten/Firma/Konten/Kontenliste.csv", "Copy"},
        {lbMzOutputFailed, "Failed to output data", "Fehler"},
        {lbMzCommitFailed, "Sicherungsdatei konnte nicht geschrieben werden", "Fehler"},
        {lbMzCancelled, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The database path ends in "/" and must still give "Firma" for lbMzEntryFailed; simply
        // taking what follows the last "/" would give an empty text. lbMzCopyFailed shows the
        // file's full path instead.
        const lbMzMessage m = lbMzMessageFor(c.code, "/daten/Firma/", "/daten/Firma/Konten/Kontenliste.csv");
        EXPECT_EQ(m.text, wxString::FromUTF8(c.text));
        EXPECT_EQ(m.title, c.title);
    }
}

// An output stream that records the size of every write and accepts at most
// `limit` bytes in total.
class RecordingOutput : public wxOutputStream {
public:
    // The default is so large that it amounts to no limit.
    explicit RecordingOutput(size_t limit = SIZE_MAX) : m_limit(limit) {}
    std::vector<size_t> writes;
    std::string data;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        // Records the size asked for, not the size accepted, so the tests see how the caller
        // divides its data.
        writes.push_back(size);
        // The subtraction cannot wrap around because data never grows beyond m_limit here. With a
        // limit of 600 and nothing stored yet, a write of 1000 bytes keeps 600, sets the error and
        // returns 600.
        const size_t n = std::min(size, m_limit - data.size());
        data.append(static_cast<const char*>(buffer), n);
        if (n < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return n;
    }

private:
    size_t m_limit;
};

TEST(BackupCopy, CopiesExactlySizeBytesInFixedBlocks) {
    std::string input;
    // The input is 100 bytes longer than the size to copy, so copying to the end of the stream
    // would be noticed. As 251 is prime, blocks whose size is a power of two do not start with the
    // same value as their neighbour, which exposes a repeated block.
    for (size_t i = 0; i < 2 * lbMz::kBlockSize + 5 + 100; ++i)
        input += static_cast<char>(i % 251);
    const wxFileOffset size = 2 * lbMz::kBlockSize + 5;
    wxMemoryInputStream in(input.data(), input.size());
    RecordingOutput out;
    ASSERT_TRUE(lbMz::CopyStreamData(in, out, size));
    EXPECT_EQ(out.data, input.substr(0, static_cast<size_t>(size)));
    EXPECT_EQ(out.writes, (std::vector<size_t>{lbMz::kBlockSize, lbMz::kBlockSize, 5}));

    wxMemoryInputStream empty("", 0);
    RecordingOutput none;
    // Size 0 succeeds without a single write, even though the input has nothing to read.
    EXPECT_TRUE(lbMz::CopyStreamData(empty, none, 0));
    EXPECT_TRUE(none.writes.empty());
}

TEST(BackupCopy, FailsWhenInputEndsEarlyOrOutputTakesLess) {
    const std::string input(1000, 'x');
    {
        wxMemoryInputStream in(input.data(), input.size());
        RecordingOutput out;
        EXPECT_FALSE(lbMz::CopyStreamData(in, out, 1001));
        EXPECT_EQ(out.data, input); // what there was got copied before the shortfall
    }
    {
        wxMemoryInputStream in(input.data(), input.size());
        // The input holds all 1000 bytes asked for, so the failure can only come from the output,
        // which stops at 600.
        RecordingOutput out(600);
        EXPECT_FALSE(lbMz::CopyStreamData(in, out, 1000));
    }
}

} // namespace

// The backup command's rules: which directory is used without asking, where
// the chooser starts, and that the database directory itself is refused
// while any other directory is remembered as "sipath".
TEST_F(BackupTest, BackupDirectoryRules) {
    wxString unused;
    lbConf conf(unused, m_tmp / "Lodo.conf");
    EXPECT_EQ(lbBackupDir(conf), "");
    EXPECT_EQ(lbBackupStartDir("", m_db), m_tmp.path()) << "first backup: beside the database";
    EXPECT_EQ(lbBackupStartDir(m_backupDir, m_db), m_backupDir);

    struct Case {
        wxString dir;
        lbBackupDirState state;
        wxString stored; // "sipath" afterwards
    };
    // The rows share one conf and build on each other: the refused ones must leave the directory
    // stored by the first row in place, so their order matters. "Konten/.." shows that another
    // spelling of the database directory is refused as well.
    const Case cases[] = {
        {m_backupDir, lbBackupDirStored, m_backupDir},
        {m_db, lbBackupDirRefused, m_backupDir},
        {m_db + "/", lbBackupDirRefused, m_backupDir},
        {m_db + "/Konten/..", lbBackupDirRefused, m_backupDir},
        {m_db + "/Sicherungen", lbBackupDirStored, m_db + "/Sicherungen"}, // inside the database is allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(lbBackupTakeDir(conf, c.dir, m_db), c.state);
        wxString stored;
        conf.lbReadSi(stored);
        EXPECT_EQ(stored, c.stored);
    }
    // Relies on the last row having stored this directory.
    EXPECT_EQ(lbBackupDir(conf), m_db + "/Sicherungen");
    // A stored directory that is gone is as good as none.
    ASSERT_TRUE(wxFileName::Rmdir(m_db + "/Sicherungen"));
    EXPECT_EQ(lbBackupDir(conf), "");

    // "sipath" that cannot be written: the directory is still taken.
    ASSERT_TRUE(wxRemoveFile(m_tmp / "Lodo.conf"));
    // A directory now occupies the name of the configuration file, so writing to it fails. The
    // result must differ both from a stored directory and from a refused one.
    ASSERT_TRUE(wxFileName::Mkdir(m_tmp / "Lodo.conf"));
    EXPECT_EQ(lbBackupTakeDir(conf, m_backupDir, m_db), lbBackupDirNotStored);
}
