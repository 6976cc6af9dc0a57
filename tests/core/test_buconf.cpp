#include "core/app/lbFu.h"
#include "core/store/lbBuConf.h"
#include "core/store/lbFile.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

namespace {

// A database directory with its "Vorlagen" subdirectory, entered as the open
// database of the registry's data store for the duration of a test.
class BuConfTest : public ::testing::Test, protected lbTestDb {
protected:
    BuConfTest() : lbTestDb({.create = false, .accountIndex = false, .now = wxDateTime()}) {}
    void SetUp() override {
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Vorlagen", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    }

    wxString showWin() const { return db + "/Vorlagen/ShoWin.conf"; }
    wxString reaKonten() const { return db + "/Vorlagen/REAKonten.conf"; }
    // Names in "Vorlagen", sorted (to see stray temporary files).
    wxArrayString vorlagen() const {
        wxArrayString names;
        wxDir dir(db + "/Vorlagen");
        wxString name;
        for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            names.Add(name);
        names.Sort();
        return names;
    }

    // Asks the registry's data store, as the main frame's option object does.
    lbBuConf m_conf{[] { return (lbF && lbF->file) ? lbF->file->getDB() : wxString(); }};
};

TEST_F(BuConfTest, FileOfEachSelectorInVorlagen) {
    EXPECT_FALSE(m_conf.isIni(1));
    EXPECT_EQ(m_conf.filePath(), showWin());
    EXPECT_FALSE(m_conf.isIni(0));
    EXPECT_EQ(m_conf.filePath(), reaKonten());
    lbSpit(showWin(), "GuVWi=true\r\n");
    EXPECT_TRUE(m_conf.isIni(1));
    EXPECT_FALSE(m_conf.isIni(0));
    // Any selector other than 1 means "REAKonten.conf"; an empty name too.
    EXPECT_FALSE(m_conf.isIni(7));
    EXPECT_EQ(m_conf.filePath(), reaKonten());
    EXPECT_TRUE(m_conf.setFPath(""));
    EXPECT_EQ(m_conf.filePath(), reaKonten());
}

TEST_F(BuConfTest, SaveRewritesTheKeyInPlaceAndDropsEmptyLines) {
    lbSpit(showWin(), "SaBestWi=true\r\n\r\nGuVWi=true\r\nBilaWi=true\n\n");
    ASSERT_TRUE(m_conf.saveBuN("GuVWi", "false", 1));
    EXPECT_EQ(lbSlurp(showWin()), "SaBestWi=true\r\nGuVWi=false\r\nBilaWi=true\r\n");
    // Nothing but the option file is left behind (no temporary or ".new" file).
    ASSERT_EQ(vorlagen().size(), 1u);
    EXPECT_EQ(vorlagen()[0], "ShoWin.conf");

    // A new key goes to the end.
    ASSERT_TRUE(m_conf.saveBuN("EBKWi", "true", 1));
    EXPECT_EQ(lbSlurp(showWin()), "SaBestWi=true\r\nGuVWi=false\r\nBilaWi=true\r\nEBKWi=true\r\n");
}

// A byte-order mark glued to a line (a doubled one at the start, or one
// that a rewrite without the empty first line moves to the front) does not
// hide the line's key, before or after a save.
TEST_F(BuConfTest, ByteOrderMarksBeforeAKeyDoNotHideIt) {
    for (const char* bytes : {"\xEF\xBB\xBF\xEF\xBB\xBFGuVWi=true\r\nBilaWi=false\r\n",
                              "\r\n\xEF\xBB\xBFGuVWi=true\r\nBilaWi=false\r\n"}) {
        SCOPED_TRACE(bytes);
        lbSpit(showWin(), bytes);
        wxString value;
        ASSERT_TRUE(m_conf.readBuN("GuVWi", value, 1));
        EXPECT_EQ(value, "true");
        ASSERT_TRUE(m_conf.saveBuN("EBKNr", "4711", 1));
        wxArrayString keys = wxSplit("GuVWi,BilaWi,EBKNr", ',', '\0');
        ASSERT_TRUE(m_conf.readBuN(keys, 1));
        EXPECT_EQ(keys, wxSplit("true,false,4711", ',', '\0'));
    }
}

TEST_F(BuConfTest, SaveIntoMissingFileCreatesItWithOneLine) {
    ASSERT_FALSE(m_conf.isIni(0));
    const wxString value = wxString::FromUTF8("1000|Eröffnungsbilanz");
    ASSERT_TRUE(m_conf.saveBuN("EBKNr", value, 0));
    EXPECT_EQ(lbSlurp(reaKonten()), "EBKNr=1000|Eröffnungsbilanz\r\n"); // UTF-8, no BOM
    EXPECT_TRUE(m_conf.isIni(0));
    EXPECT_FALSE(m_conf.isIni(1));
    wxString read;
    ASSERT_TRUE(m_conf.readBuN("EBKNr", read, 0));
    EXPECT_EQ(read, value);
}

TEST_F(BuConfTest, ReadingKeysGivesEmptyTextForKeysWithoutLine) {
    lbSpit(showWin(), "EBKWi=false\r\n");
    const wxString names[] = {"SaBestWi", "SaGuVWi", "GuVWi", "BilaWi", "EBKWi"};
    wxArrayString keys(5, names);
    ASSERT_TRUE(m_conf.readBuN(keys, 1));
    ASSERT_EQ(keys.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(keys[i], "") << names[i];
    EXPECT_EQ(keys[4], "false");
}

TEST_F(BuConfTest, ReadingKeysFromMissingFileLeavesTheArray) {
    const wxString names[] = {"SaBestWi", "EBKWi"};
    wxArrayString keys(2, names);
    EXPECT_FALSE(m_conf.readBuN(keys, 1));
    EXPECT_EQ(keys[0], "SaBestWi");
    EXPECT_EQ(keys[1], "EBKWi");
    wxString value = "unchanged";
    EXPECT_FALSE(m_conf.readBuN("EBKWi", value, 1));
    EXPECT_EQ(value, "unchanged");
}

TEST_F(BuConfTest, KeysThatBeginOtherKeysAreKeptApart) {
    lbSpit(reaKonten(), "ER_KS7=4400|Wareneingang 7%\r\nER_KS=4000|Wareneingang 19%\r\n");
    ASSERT_TRUE(m_conf.saveBuN("ER_KS", "4010|Fremdleistung", 0));
    EXPECT_EQ(lbSlurp(reaKonten()), "ER_KS7=4400|Wareneingang 7%\r\nER_KS=4010|Fremdleistung\r\n");

    wxString value;
    ASSERT_TRUE(m_conf.readBuN("ER_KS7", value, 0));
    EXPECT_EQ(value, "4400|Wareneingang 7%");
    ASSERT_TRUE(m_conf.readBuN("ER_KS", value, 0));
    EXPECT_EQ(value, "4010|Fremdleistung");
    // A key that only begins a stored key has no line of its own.
    value = "untouched";
    EXPECT_FALSE(m_conf.readBuN("ER_", value, 0));
    EXPECT_FALSE(m_conf.readBuN("ER_KS70", value, 0));
    EXPECT_EQ(value, "untouched");
}

TEST_F(BuConfTest, FirstLineOfAKeyCountsAndValueMayHoldEquals) {
    lbSpit(reaKonten(), "AR_KH=8400|a=b\r\nAR_KH=8300|second\r\nnoequals\r\n");
    wxString value;
    ASSERT_TRUE(m_conf.readBuN("AR_KH", value, 0));
    EXPECT_EQ(value, "8400|a=b");
    // Saving replaces the first line only; the later duplicate and the line
    // without "=" are kept as they are.
    ASSERT_TRUE(m_conf.saveBuN("AR_KH", "8000|neu", 0));
    EXPECT_EQ(lbSlurp(reaKonten()), "AR_KH=8000|neu\r\nAR_KH=8300|second\r\nnoequals\r\n");
    EXPECT_FALSE(m_conf.readBuN("noequals", value, 0));
}

TEST_F(BuConfTest, EncodingsAreDetectedOnReading) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"Latin-1", "EBKNr=9000|Saldenvortr\xE4ge Sachkonten\r\n"},
        {"UTF-8", "EBKNr=9000|Saldenvorträge Sachkonten\r\n"},
        {"UTF-8 with BOM on the first line's key", "\xEF\xBB\xBF"
                                                   "EBKNr=9000|Saldenvorträge Sachkonten\r\n"},
    };
    const wxString expected = wxString::FromUTF8("9000|Saldenvorträge Sachkonten");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lbSpit(reaKonten(), c.bytes);
        wxString value;
        ASSERT_TRUE(m_conf.readBuN("EBKNr", value, 0));
        EXPECT_EQ(value, expected);
        // Rewriting turns the file into UTF-8 without BOM.
        ASSERT_TRUE(m_conf.saveBuN("ER_KS", "3400|x", 0));
        EXPECT_EQ(lbSlurp(reaKonten()), "EBKNr=9000|Saldenvorträge Sachkonten\r\nER_KS=3400|x\r\n");
    }
}

TEST_F(BuConfTest, WithoutDatabaseNothingIsReadOrWritten) {
    lbSpit(showWin(), "GuVWi=true\r\n");
    for (bool noStore : {false, true}) {
        SCOPED_TRACE(noStore ? "no data store" : "empty database path");
        if (noStore)
            lbF->file = nullptr;
        else
            file->setDB("");
        EXPECT_FALSE(m_conf.setFPath("ShoWin.conf"));
        EXPECT_EQ(m_conf.filePath(), "");
        EXPECT_FALSE(m_conf.isIni(1));
        EXPECT_FALSE(m_conf.saveBuN("GuVWi", "false", 1));
        EXPECT_FALSE(m_conf.saveBuN("EBKNr", "1", 0));
        wxString value = "untouched";
        EXPECT_FALSE(m_conf.readBuN("GuVWi", value, 1));
        EXPECT_EQ(value, "untouched");
        wxArrayString keys(1, &value);
        EXPECT_FALSE(m_conf.readBuN(keys, 1));
        EXPECT_EQ(keys[0], "untouched");
    }
    EXPECT_EQ(lbSlurp(showWin()), "GuVWi=true\r\n");
    EXPECT_FALSE(wxFileName::Exists(reaKonten()));
    EXPECT_EQ(vorlagen().size(), 1u);
    // The database path is read afresh on every call.
    file->setDB(db);
    lbF->file = file.get();
    EXPECT_TRUE(m_conf.isIni(1));
}

TEST_F(BuConfTest, FailedOrRefusedWritesReportFalseAndKeepTheFile) {
    lbSpit(reaKonten(), "ER_KS=4000|a\r\n");
    // A key that could not be found again under its name is refused.
    EXPECT_FALSE(m_conf.saveBuN("ER=KS", "1", 0));
    EXPECT_FALSE(m_conf.saveBuN("ER\nKS", "1", 0));
    EXPECT_FALSE(m_conf.saveBuN(wxString("ER\0KS", 5), "1", 0));
    EXPECT_EQ(lbSlurp(reaKonten()), "ER_KS=4000|a\r\n");

    // A database without "Vorlagen": the file cannot be written.
    ASSERT_TRUE(wxFileName::Rmdir(db + "/Vorlagen", wxPATH_RMDIR_RECURSIVE));
    EXPECT_FALSE(m_conf.saveBuN("GuVWi", "false", 1));
    EXPECT_FALSE(wxFileName::Exists(db + "/Vorlagen"));
}

// A value cannot break its line: TAB, CR, LF and NUL are stored as blanks, so
// no second key can be smuggled into the file.
TEST_F(BuConfTest, ValueIsStoredOnOneLine) {
    ASSERT_TRUE(m_conf.saveBuN("ER_KS", wxString("4000|a\r\nEBKNr=2\tx\0y", 19), 0));
    EXPECT_EQ(lbSlurp(reaKonten()), "ER_KS=4000|a  EBKNr=2 x y\r\n");
    wxString value = "untouched";
    EXPECT_FALSE(m_conf.readBuN("EBKNr", value, 0));
    EXPECT_EQ(value, "untouched");
}

// A file whose byte-order mark names UTF-8 but whose bytes are not UTF-8
// (a Latin-1 "ö" after the mark) cannot be read; saving into it must not
// rewrite it from nothing and lose its other lines.
TEST_F(BuConfTest, FileThatCannotBeDecodedIsKeptWhole) {
    const std::string bytes = "\xEF\xBB\xBF"
                              "EBKNr=8000|Er\xF6"
                              "ffnung\r\nER_KS=4000|a\r\n";
    lbSpit(reaKonten(), bytes);
    wxString value = "old";
    EXPECT_FALSE(m_conf.readBuN("ER_KS", value, 0));
    EXPECT_EQ(value, "old");
    EXPECT_FALSE(m_conf.saveBuN("AR_KS", "8400|b", 0));
    EXPECT_EQ(lbSlurp(reaKonten()), bytes);
}

} // namespace

// Only the exact text "false" hides an optional window.
TEST(ShownWindows, OnlyFalseHides) {
    const std::pair<const char*, bool> cases[] = {{"false", false}, {"False", true}, {"FALSE", true},
                                                  {"true", true},   {"", true},      {" false", true},
                                                  {"false ", true}, {"0", true}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(lbIsWindowShown(value), shown) << '"' << value << '"';
}
