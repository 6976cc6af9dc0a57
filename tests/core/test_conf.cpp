#include "core/store/lbConf.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Opens the file with a second, independent wxFileConfig, so it sees what has reached the disk and
// not what lbConf still holds in memory.
wxString rawValue(const wxString& file, const wxString& key) {
    wxFileConfig cfg("Lodo", "norvex", file, wxString(), wxCONFIG_USE_LOCAL_FILE);
    return cfg.Read(key, wxString());
}
} // namespace

TEST(Conf, FirstRunReadsDefaults) {
    lbTempDir dir;
    wxString path = "junk";
    lbConf conf(path, dir / "Lodo.conf");
    EXPECT_EQ(path, "");
    wxString v = "x";
    EXPECT_EQ(conf.lbReadPath(v), 0u);
    EXPECT_EQ(conf.lbReadPW(v), 0u);
    EXPECT_EQ(conf.lbReadSi(v), 0u);
    EXPECT_TRUE(conf.lbCheckPW(""));
    EXPECT_FALSE(conf.lbCheckPW("secret"));
    EXPECT_FALSE(conf.bzGetGXml(v, 0));
    EXPECT_FALSE(conf.bzGetGXml(v, 1));
}

TEST(Conf, PathLosesTrailingBlanksOnly) {
    lbTempDir dir;
    {
        wxFileConfig cfg("Lodo", "norvex", dir / "Lodo.conf", wxString(), wxCONFIG_USE_LOCAL_FILE);
        cfg.Write("dbpath", "  /data/Firma  \t");
    }
    wxString path;
    lbConf conf(path, dir / "Lodo.conf");
    EXPECT_EQ(path, "  /data/Firma");
    EXPECT_EQ(conf.dbPath(), "  /data/Firma");
}

TEST(Conf, ActiveWhileRunningAndFalseAfterExit) {
    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    {
        wxString path;
        lbConf conf(path, file);
        EXPECT_TRUE(conf.lbGetAktive());
        EXPECT_EQ(rawValue(file, "active"), "1"); // written at once, not only on exit
    }
    EXPECT_EQ(rawValue(file, "active"), "0");
}

TEST(Conf, ValuesPersistAcrossRuns) {
    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    {
        wxString path;
        lbConf conf(path, file);
        EXPECT_TRUE(conf.lbWritePath("/data/Firma"));
        EXPECT_TRUE(conf.lbWriteSi("/backup"));
        EXPECT_TRUE(conf.bzSetGXml("GuV.xml", 0));
        EXPECT_TRUE(conf.bzSetGXml("Bilanz.xml", 7)); // any kind but 0 is the balance sheet
    }
    wxString path, v;
    lbConf conf(path, file);
    EXPECT_EQ(path, "/data/Firma");
    EXPECT_EQ(conf.lbReadSi(v), 7u);
    EXPECT_EQ(v, "/backup");
    EXPECT_TRUE(conf.bzGetGXml(v, 0));
    EXPECT_EQ(v, "GuV.xml");
    EXPECT_TRUE(conf.bzGetGXml(v, 1));
    EXPECT_EQ(v, "Bilanz.xml");
}

// Column widths come back only as a whole set of sensible widths.
TEST(Conf, ColumnWidthsPerList) {
    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    {
        wxString path;
        lbConf conf(path, file);
        EXPECT_TRUE(conf.readColumnWidths("Konten", 3).empty()) << "nothing stored yet";
        EXPECT_TRUE(conf.writeColumnWidths("Konten", {60, 200, 45}));
        EXPECT_TRUE(conf.writeColumnWidths("Journal", {120, 50}));
    }
    wxString path;
    lbConf conf(path, file);
    EXPECT_EQ(conf.readColumnWidths("Konten", 3), (std::vector<int>{60, 200, 45}));
    EXPECT_EQ(conf.readColumnWidths("Journal", 2), (std::vector<int>{120, 50}));
    EXPECT_EQ(rawValue(file, "Spalten/Konten"), "60,200,45");
    EXPECT_TRUE(conf.readColumnWidths("Konten", 4).empty()) << "another number of columns";
    EXPECT_TRUE(conf.readColumnWidths("Hauptbuch", 3).empty());
    // 0: a column the user left to the program.
    ASSERT_TRUE(conf.writeColumnWidths("Konten", {60, 0, 45}));
    EXPECT_EQ(conf.readColumnWidths("Konten", 3), (std::vector<int>{60, 0, 45}));
    for (const char* stored : {"60,x,45", "60,-5,45", "60,99999,45", "60,,45", ""}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(conf.writeText("Spalten/Konten", stored));
        EXPECT_TRUE(conf.readColumnWidths("Konten", 3).empty());
    }
}

TEST(Conf, PasswordIsStoredOnlyAsHash) {
    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    wxString path;
    lbConf conf(path, file);
    const wxString pw = wxString::FromUTF8("Geheim-ä1");
    ASSERT_TRUE(conf.lbWritePW(pw));

    const wxString stored = rawValue(file, "record");
    EXPECT_TRUE(stored.StartsWith("$argon2id$")) << stored;
    EXPECT_EQ(stored.Find(pw), wxNOT_FOUND);
    wxString v;
    EXPECT_EQ(conf.lbReadPW(v), stored.length());

    EXPECT_TRUE(conf.lbCheckPW(pw));
    EXPECT_FALSE(conf.lbCheckPW(""));
    EXPECT_FALSE(conf.lbCheckPW("Geheim"));
    EXPECT_FALSE(conf.lbCheckPW(stored)); // the hash itself is not a password

    // An empty password removes the protection.
    ASSERT_TRUE(conf.lbWritePW(""));
    EXPECT_EQ(conf.lbReadPW(v), 0u);
    EXPECT_TRUE(conf.lbCheckPW(""));
}

TEST(Conf, LegacyPlainPasswordIsComparedThenReplacedByHash) {
    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    {
        wxFileConfig cfg("Lodo", "norvex", file, wxString(), wxCONFIG_USE_LOCAL_FILE);
        cfg.Write("record", "alt123");
    }
    wxString path;
    lbConf conf(path, file);
    EXPECT_TRUE(conf.lbCheckPW("alt123"));
    EXPECT_FALSE(conf.lbCheckPW("alt12"));
    EXPECT_FALSE(conf.lbCheckPW(""));

    ASSERT_TRUE(conf.lbWritePW("neu456"));
    const wxString stored = rawValue(file, "record");
    EXPECT_TRUE(lbConf::isHashedForm(stored));
    EXPECT_TRUE(conf.lbCheckPW("neu456"));
    EXPECT_FALSE(conf.lbCheckPW("alt123"));
}

TEST(Conf, DefaultStoreLivesUnderXdgConfigHome) {
    lbTempDir dir;
    wxString old;
    const bool hadOld = wxGetEnv("XDG_CONFIG_HOME", &old);
    // The variable must be set before lbConf is built, because without a given store it works out
    // its own file location. The former value is put back before the check, so a failure there
    // cannot affect later tests.
    wxSetEnv("XDG_CONFIG_HOME", dir.path());
    {
        wxString path;
        lbConf conf(path);
        conf.lbWriteSi("/backup");
    }
    if (hadOld)
        wxSetEnv("XDG_CONFIG_HOME", old);
    else
        wxUnsetEnv("XDG_CONFIG_HOME");
    // The inner block has ended by now, so the settings are on disk in a "Lodo" directory below
    // the configured one.
    EXPECT_EQ(rawValue(dir / "Lodo/Lodo.conf", "sipath"), "/backup");
}

// Stored texts are taken as they are: a "$" followed by the name of an
// environment variable is part of a directory name or of the password hash
// ("$argon2id$v=19$m=..."), never a variable to expand.
TEST(Conf, StoredTextsAreNotExpandedFromTheEnvironment) {
    const lbScopedEnv dirVar("LODO_TEST_FIRMA", "/elsewhere");
    const lbScopedEnv hashVar("v", "1");

    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    const wxString dbPath = "/data/Firma$LODO_TEST_FIRMA";
    const wxString siPath = "/backup/${LODO_TEST_FIRMA}";
    {
        wxString path;
        lbConf conf(path, file);
        ASSERT_TRUE(conf.lbWritePath(dbPath));
        ASSERT_TRUE(conf.lbWriteSi(siPath));
        ASSERT_TRUE(conf.lbWritePW("Geheim"));
        EXPECT_TRUE(conf.lbCheckPW("Geheim"));
    }
    wxString path, v;
    lbConf conf(path, file);
    EXPECT_EQ(path, dbPath);
    conf.lbReadPath(v);
    EXPECT_EQ(v, dbPath);
    conf.lbReadSi(v);
    EXPECT_EQ(v, siPath);
    EXPECT_TRUE(conf.lbCheckPW("Geheim"));
}

// A settings file that cannot be written: every write reports false and the
// old value stays in effect, so nothing takes effect that a restart would
// forget.
TEST(Conf, FailedWritesReportFalseAndKeepTheOldValue) {
    lbTempDir dir;
    const wxString home = dir / "home";
    ASSERT_TRUE(wxFileName::Mkdir(home));
    wxString path;
    lbConf conf(path, home + "/Lodo.conf");
    ASSERT_TRUE(conf.lbWritePath("/data/Firma"));
    ASSERT_TRUE(conf.lbWritePW("alt"));

    // The settings directory becomes a plain file: no file can be made in it.
    ASSERT_TRUE(wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE));
    lbSpit(home, "kein Verzeichnis");
    EXPECT_FALSE(conf.lbWritePW("neu"));
    EXPECT_TRUE(conf.lbCheckPW("alt"));
    EXPECT_FALSE(conf.lbCheckPW("neu"));
    EXPECT_FALSE(conf.lbWritePath(""));
    wxString v;
    conf.lbReadPath(v);
    EXPECT_EQ(v, "/data/Firma");
    EXPECT_FALSE(conf.lbWriteSi("/backup"));
    EXPECT_EQ(conf.lbReadSi(v), 0u);
}

// ---- two copies of the program ---------------------------------------------------

// Each copy writes only its own keys into the file as it is on disk: one
// copy's "dbpath" and "sipath" survive the other's writes and its end.
TEST(Conf, TwoCopiesKeepEachOthersKeys) {
    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    wxString path;
    auto first = std::make_unique<lbConf>(path, file);
    {
        lbConf second(path, file);
        ASSERT_TRUE(second.lbWritePath("/data/Zweite"));
        ASSERT_TRUE(second.lbWriteSi("/backup/Zweite"));
        ASSERT_TRUE(first.get()->bzSetGXml("Gesamtkosten.xml", 0));
        ASSERT_TRUE(second.writeColumnWidths("Konten", {50, 120}));
    }
    EXPECT_EQ(rawValue(file, "dbpath"), "/data/Zweite");
    ASSERT_TRUE(first->bzSetGXml("Umsatzkosten.xml", 0));
    // What the other copy wrote is read after this copy's own write.
    wxString v;
    first->lbReadSi(v);
    EXPECT_EQ(v, "/backup/Zweite");
    first.reset();
    EXPECT_EQ(rawValue(file, "dbpath"), "/data/Zweite");
    EXPECT_EQ(rawValue(file, "sipath"), "/backup/Zweite");
    EXPECT_EQ(rawValue(file, "GXml"), "Umsatzkosten.xml");
    EXPECT_EQ(rawValue(file, "Spalten/Konten"), "50,120");
    EXPECT_EQ(rawValue(file, "active"), "0");
}

// Two processes writing at the same time: the lock lets one write follow the
// other, so no write of either is lost.
TEST(Conf, TwoProcessesWritingAtOnceLoseNothing) {
    lbTempDir dir;
    const wxString file = dir / "Lodo.conf";
    constexpr int kWrites = 40;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char c;
            ::close(go[1]);
            (void)!::read(go[0], &c, 1); // both start together
            wxString path;
            int failed = 0;
            {
                lbConf conf(path, file);
                for (int i = 0; i < kWrites; ++i)
                    failed +=
                        conf.writeText(wxString::Format("Kopie%d/k%d", copy, i), wxString::Format("%d", i))
                            ? 0
                            : 1;
                failed +=
                    (copy == 0 ? conf.lbWritePath("/data/Eins") : conf.lbWriteSi("/backup/Zwei")) ? 0 : 1;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]); // the pipe's end: both children read it at once
    for (pid_t pid : children) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write of a copy succeeded";
    }
    wxFileConfig cfg("Lodo", "norvex", file, wxString(), wxCONFIG_USE_LOCAL_FILE);
    int missing = 0;
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < kWrites; ++i)
            missing +=
                cfg.Read(wxString::Format("Kopie%d/k%d", copy, i), wxString()) == wxString::Format("%d", i)
                    ? 0
                    : 1;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(cfg.Read("dbpath", wxString()), "/data/Eins");
    EXPECT_EQ(cfg.Read("sipath", wxString()), "/backup/Zwei");
    EXPECT_EQ(cfg.Read("active", wxString()), "0");
}
