// lodo-cli backup and restore: the target rule they share with the menu, the
// round trip into books that check clean, archives that the common unzip
// tools unpack with the right names, and backups taken while another process
// posts.
#include "core/store/lbMz.h"
#include "core/store/lbRestore.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string quoted(const wxString& path) {
    return "'" + path.utf8_string() + "'";
}

// A demo firm with names beyond ASCII in files and directories ("März" in
// the journal, "Büro" below Belege) and an empty directory of its own.
wxString demoFirm(const lbTempDir& tmp, const char* name = "Firma") {
    const wxString db = tmp / name;
    const lbCliRun demo = lbRunCli({"demo", db, "--year", "2026", "--records", "40"});
    EXPECT_EQ(demo.status, lbCliOk) << demo.err;
    EXPECT_TRUE(
        wxFileName::Mkdir(db + U("/Belege/B\xC3\xBCro/M\xC3\xA4rz"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    lbSpit(db + U("/Belege/B\xC3\xBCro/Quittung M\xC3\xA4rz.txt"), "Quittung");
    EXPECT_TRUE(wxFileExists(db + U("/Journal/M\xC3\xA4rz_2026.csv")));
    return db;
}

wxString onlyArchive(const wxString& dir) {
    wxArrayString archives;
    wxDir::GetAllFiles(dir, &archives, "*.zip", wxDIR_FILES);
    EXPECT_EQ(archives.size(), 1u);
    return archives.empty() ? wxString() : archives[0];
}

// lodo-cli check on dir: its exit status and what it printed.
lbCliRun check(const wxString& dir) {
    return lbRunCli({"check", dir});
}

// The number of records a clean check counted ("338 Konten, 11 Buchungssätze, ...").
int recordsChecked(const lbCliRun& run) {
    const size_t comma = run.out.find(", ");
    return comma == std::string::npos ? -1 : std::atoi(run.out.c_str() + comma + 2);
}

} // namespace

TEST(CliBackup, TheTargetRuleIsTheMenusAndTheArchiveLandsInTheTarget) {
    lbTempDir tmp;
    const wxString db = tmp / "Firma";
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Sicherungen"));
    lbSpit(db + "/Konten/Kontenliste.csv", "1200;Bank;BSA;\r\n");
    ASSERT_TRUE(wxFileName::Mkdir(tmp / "Sicherung"));

    const lbCliRun itself = lbRunCli({"backup", db, db + "/Konten/.."});
    EXPECT_EQ(itself.status, lbCliUsage);
    EXPECT_EQ(itself.err,
              U("Fehler: Das Sicherungsverzeichnis ist das Datenbankverzeichnis selbst; bitte ein "
                "anderes wählen.\n")
                  .utf8_string());
    const lbCliRun missing = lbRunCli({"backup", db, tmp / "fehlt"});
    EXPECT_EQ(missing.status, lbCliUsage);
    EXPECT_EQ(missing.err, "Fehler: Das Sicherungsverzeichnis \"" + (tmp / "fehlt").utf8_string() +
                               "\" existiert nicht.\n");

    const lbCliRun run = lbRunCli({"backup", db, tmp / "Sicherung"});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    const wxString archive = onlyArchive(tmp / "Sicherung");
    EXPECT_EQ(run.out, "Sicherung geschrieben: " + archive.utf8_string() + "\n");
    EXPECT_NE(lbSlurp(archive).find("Firma/Konten/Kontenliste.csv"), std::string::npos);

    // A backup directory inside the books is allowed, as in the menu.
    const lbCliRun inside = lbRunCli({"backup", db, db + "/Sicherungen"});
    EXPECT_EQ(inside.status, lbCliOk) << inside.err;
    onlyArchive(db + "/Sicherungen");
}

namespace {
// The books restored from a backup are the books as they were then: since
// the backup only the change log and the chain grew, by the backup's event.
void expectTheBooksOfTheBackup(const wxString& db, const wxString& copy) {
    EXPECT_EQ(std::system(
                  ("diff -r -x Pruefkette.csv -x Protokoll.csv " + quoted(db) + " " + quoted(copy)).c_str()),
              0);
    for (const char* audit : {"/Journal/Pruefkette.csv", "/Journal/Protokoll.csv"}) {
        const std::string now = lbSlurp(db + audit), then = lbSlurp(copy + audit);
        EXPECT_EQ(now.substr(0, then.size()), then) << audit;
        EXPECT_GT(now.size(), then.size()) << audit;
    }
    EXPECT_NE(lbSlurp(db + "/Journal/Protokoll.csv").find(";SICHERUNG;"), std::string::npos);
    auto withoutAudit = [](std::map<wxString, std::string> files) {
        files.erase("/Journal/Pruefkette.csv");
        files.erase("/Journal/Protokoll.csv");
        return files;
    };
    EXPECT_EQ(withoutAudit(lbRelativeSnapshot(copy)), withoutAudit(lbRelativeSnapshot(db)));
}
} // namespace

TEST(CliRestore, ABackupRestoresIntoBooksThatCheckCleanAndAreTheSameTree) {
    lbTempDir tmp;
    const wxString db = demoFirm(tmp);
    ASSERT_TRUE(wxFileName::Mkdir(tmp / "Sicherung"));
    ASSERT_EQ(lbRunCli({"backup", db, tmp / "Sicherung"}).status, lbCliOk);
    const wxString archive = onlyArchive(tmp / "Sicherung");

    const wxString copy = tmp / "Kopie";
    const lbCliRun run = lbRunCli({"restore", archive, copy});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    EXPECT_EQ(run.out.rfind(
                  U("Die Sicherung wurde in \"").utf8_string() + copy.utf8_string() + "\" eingespielt (", 0),
              0u)
        << run.out;
    expectTheBooksOfTheBackup(db, copy);
    const lbCliRun checked = check(copy);
    EXPECT_EQ(checked.status, lbCliOk) << checked.out << checked.err;
    // The copy is a database like the first: it takes postings.
    lbSpit(tmp / "post.csv", ";2800;;10,00;2880;;10,00;;;;\r\n");
    EXPECT_EQ(lbRunCli({"post", copy, tmp / "post.csv"}).status, lbCliOk);

    // Not over books that are there, and not from a damaged archive.
    const lbCliRun again = lbRunCli({"restore", archive, copy});
    EXPECT_EQ(again.status, lbCliUsage);
    EXPECT_NE(again.err.find("ist nicht leer"), std::string::npos) << again.err;
    std::string bytes = lbSlurp(archive);
    bytes[bytes.size() / 2] ^= 0x55;
    lbSpit(tmp / "kaputt.zip", bytes);
    const lbCliRun damaged = lbRunCli({"restore", tmp / "kaputt.zip", tmp / "Kaputt"});
    EXPECT_EQ(damaged.status, lbCliRefused);
    EXPECT_NE(damaged.err.find(U("ist beschädigt").utf8_string()), std::string::npos) << damaged.err;
    EXPECT_FALSE(wxFileName::Exists(tmp / "Kaputt"));
}

// The unzip tools a user restores with by hand get the same names: Debian's
// unzip (which reads the Unicode Path field, not the UTF-8 flag), Python's
// zipfile and bsdtar (which read the flag), when they are there.
TEST(CliRestore, CommonUnzipToolsUnpackTheSameBooks) {
    lbTempDir tmp;
    const wxString db = demoFirm(tmp);
    ASSERT_TRUE(wxFileName::Mkdir(tmp / "Sicherung"));
    ASSERT_EQ(lbRunCli({"backup", db, tmp / "Sicherung"}).status, lbCliOk);
    const wxString archive = onlyArchive(tmp / "Sicherung");

    struct Tool {
        const char* name;
        const char* probe;
        std::string command; // unpacks the archive into the current directory
    };
    const Tool tools[] = {
        {"unzip", "command -v unzip", "LC_ALL=C.UTF-8 unzip -q " + quoted(archive)},
        {"python3 zipfile", "command -v python3",
         "python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(\".\")' " +
             quoted(archive)},
        {"bsdtar", "command -v bsdtar", "LC_ALL=C.UTF-8 bsdtar -xf " + quoted(archive)},
    };
    int ran = 0;
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        if (std::system((std::string(tool.probe) + " >/dev/null 2>&1").c_str()) != 0) {
            std::cout << "[ SKIPPED  ] " << tool.name << ": not installed\n";
            continue;
        }
        ++ran;
        const wxString out = tmp / wxString(tool.name).BeforeFirst(' ');
        ASSERT_TRUE(wxFileName::Mkdir(out));
        ASSERT_EQ(std::system(("cd " + quoted(out) + " && " + tool.command).c_str()), 0);
        const wxString copy = out + "/Firma";
        EXPECT_TRUE(wxFileExists(copy + U("/Journal/M\xC3\xA4rz_2026.csv")));
        EXPECT_TRUE(wxDirExists(copy + U("/Belege/B\xC3\xBCro/M\xC3\xA4rz")));
        expectTheBooksOfTheBackup(db, copy);
        const lbCliRun checked = check(copy);
        EXPECT_EQ(checked.status, lbCliOk) << checked.out << checked.err;
    }
    EXPECT_GE(ran, 1) << "unzip is installed by the set-up";
}

// Backups taken while another process posts record after record: each
// archive holds whole postings only, so every one restores to books that
// check clean; some of them were taken in the middle of the run.
TEST(CliBackup, BackupsBesideAPostingProcessAreConsistentBooks) {
    // In memory where there is a place for it: the run is then short.
    lbTempDir tmp(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    const wxString db = tmp / "Firma";
    ASSERT_EQ(lbRunCli({"demo", db, "--year", "2026", "--records", "0"}).status, lbCliOk);
    const int opening = recordsChecked(check(db)); // the opening balance's records
    ASSERT_GT(opening, 0);
    constexpr int kRecords = 1000;
    std::string records;
    for (int i = 0; i < kRecords; ++i)
        records += ";2800;;" + std::to_string(10 + i) + ",00;2880;;" + std::to_string(10 + i) + ",00;;;;\r\n";
    lbSpit(tmp / "post.csv", records);
    ASSERT_TRUE(wxFileName::Mkdir(tmp / "Sicherung"));

    const pid_t poster = ::fork();
    if (poster == 0) {
        const std::string command = std::string("'") + LODO_CLI + "' post " + quoted(db) + " " +
                                    quoted(tmp / "post.csv") + " >/dev/null";
        ::_exit(std::system(command.c_str()) == 0 ? 0 : 1);
    }
    std::vector<wxString> archives;
    int status = 0;
    while (::waitpid(poster, &status, WNOHANG) == 0 && archives.size() < 12) {
        const lbBackupResult r = lbBackup(db, tmp / "Sicherung");
        ASSERT_EQ(r.code, lbMzOk) << r.message(db).text;
        // Each in a directory of its own, so that the names of the day do not run out.
        const wxString kept = tmp / wxString::Format("a%02zu.zip", archives.size());
        ASSERT_TRUE(wxRenameFile(r.archive, kept));
        archives.push_back(kept);
        ::usleep(20 * 1000);
    }
    if (archives.size() >= 12)
        ::waitpid(poster, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GE(archives.size(), 2u) << "the posting run was too short to back up beside it";

    int midway = 0;
    for (size_t i = 0; i < archives.size(); ++i) {
        SCOPED_TRACE(archives[i]);
        const wxString copy = tmp / wxString::Format("k%02zu", i);
        ASSERT_EQ(lbRestoreBackup(archives[i], copy).code, lbRestoreOk);
        const lbCliRun checked = check(copy);
        EXPECT_EQ(checked.status, lbCliOk) << checked.out << checked.err;
        // How many of the posted records the archive holds.
        const int posted = recordsChecked(checked) - opening;
        if (posted > 0 && posted < kRecords)
            ++midway;
        wxFileName::Rmdir(copy, wxPATH_RMDIR_RECURSIVE);
    }
    EXPECT_GE(midway, 1);
    std::cout << "[          ] " << archives.size() << " archives, " << midway << " taken midway\n";
}
