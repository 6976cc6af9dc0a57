// The data-store object: database directory, CSV reading and writing, appends
// and the line reader.
#include "core/store/lbFile.h"

#include "core/store/lbConf.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Decoded explicitly as UTF-8, because a wxString built from a plain narrow literal goes through
// the locale's conversion and could lose the umlaut.
const wxString kSchluessel = wxString::FromUTF8("Schlüssel");

// An in-memory list that counts how often a reader asked it to redraw.
class CountingRows : public lbMemRows {
public:
    using lbMemRows::lbMemRows;
    void refresh() override { ++refreshed; }
    // The count is not reset by a read, so a test that reads twice into one list expects the
    // running total.
    int refreshed = 0;
};

// Cells are set from the left. A row shorter than the column count leaves its remaining cells as
// appendRow made them, and no row may have more cells than the list has columns.
lbMemRows listOf(const lbCells& rows, int columns) {
    lbMemRows list(columns);
    for (const auto& cells : rows) {
        int r = list.appendRow();
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            list.setCell(r, c, cells[c]);
    }
    return list;
}

// A data store on a settings file of the test's own, in a temporary directory.
class FileTest : public ::testing::Test {
protected:
    FileTest() : file(std::make_unique<lbFile>(lbTestConf(tmp / "Lodo.conf"))) {}

    // Asks the settings, not the object: getDB gives the path in use, and the two can differ, as
    // after delDB. With nothing stored the result is the empty string.
    wxString storedPath() const {
        wxString p;
        file->conf()->lbReadPath(p);
        return p;
    }

    // Must stay declared before file: members are built in this order, and the constructor takes
    // the path of the settings file from tmp. It is also destroyed last, after the object that
    // works in it.
    lbTempDir tmp;
    std::unique_ptr<lbFile> file;
};

// The directories that newDB and makeDirs must provide. Hauptbuch is left out on purpose, since
// the tests expect newDB not to create it.
const wchar_t* const kSubdirs[] = {L"Journal",  L"Konten", L"Bilanz", L"Salden", L"Inventar",
                                   L"Vorlagen", L"Steuer", L"Belege", L"Archiv", L"Sicherungen"};
} // namespace

// ---- database directory -----------------------------------------------------

TEST_F(FileTest, TakesOverTheStoredDatabasePath) {
    {
        // The inner block matters: wxFileConfig writes its file at the latest when it is
        // destroyed, so it has to go before the data store opens the same settings.
        wxFileConfig cfg("Lodo", "norvex", tmp / "other.conf", wxString(), wxCONFIG_USE_LOCAL_FILE);
        // The two trailing blanks are part of the test: getDB has to give the path without them.
        cfg.Write("dbpath", "/daten/Firma  ");
    }
    lbFile other(lbTestConf(tmp / "other.conf"));
    EXPECT_EQ(other.getDB(), "/daten/Firma");
    other.setDB("/anders");
    EXPECT_EQ(other.getDB(), "/anders");
}

// One call does three things that are checked apart: it makes the path current, stores it in the
// settings and creates the subdirectories, including the database directory itself.
TEST_F(FileTest, NewDBCreatesTheDirectoryTree) {
    const wxString db = tmp / "Firma";
    ASSERT_TRUE(file->newDB(db));
    EXPECT_EQ(file->getDB(), db);
    EXPECT_EQ(storedPath(), db);
    for (const wchar_t* sub : kSubdirs) {
        SCOPED_TRACE(wxString(sub));
        EXPECT_TRUE(wxFileName::DirExists(db + "/" + sub));
    }
    // The ledger directory appears only with the first posting.
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch"));
}

TEST_F(FileTest, NewDBOnAnExistingDatabaseAddsOnlyMissingDirectories) {
    const wxString db = tmp / "Firma";
    // Firma does not exist yet, so this call needs wxPATH_MKDIR_FULL to create both levels. The
    // two calls after it find their parent in place.
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Journal", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten"));
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Hauptbuch"));
    const wxString journal = db + wxString::FromUTF8("/Journal/März_2024.csv");
    // The files get known bytes beforehand, so that a newDB which recreated or rewrote anything
    // would show in the comparison further down.
    lbSpit(journal, "03.03.2024 14:05:09;1200;Kasse;10,00;\r\n");
    lbSpit(db + "/Konten/Kontenliste.csv", "1200;Kasse;BSA;\r\n");

    // Directories that are already there do not count as a failure; the result is true as long as
    // the tree is complete afterwards.
    ASSERT_TRUE(file->newDB(db));
    for (const wchar_t* sub : kSubdirs)
        EXPECT_TRUE(wxFileName::DirExists(db + "/" + sub)) << wxString(sub);
    EXPECT_EQ(lbSlurp(journal), "03.03.2024 14:05:09;1200;Kasse;10,00;\r\n");
    EXPECT_EQ(lbSlurp(db + "/Konten/Kontenliste.csv"), "1200;Kasse;BSA;\r\n");
    EXPECT_TRUE(wxFileName::DirExists(db + "/Hauptbuch"));
    EXPECT_EQ(storedPath(), db);
}

TEST_F(FileTest, NewDBWithAMissingParentFailsAndKeepsTheSetting) {
    // A path is stored first, because only then can the test tell a setting that was kept from one
    // that was emptied or overwritten.
    ASSERT_TRUE(file->conf()->lbWritePath("/alt/Firma"));
    // Two levels are missing here. newDB creates the database directory but not its parent, so it
    // fails and must not leave "fehlt" behind.
    const wxString db = tmp / "fehlt/Firma";
    EXPECT_FALSE(file->newDB(db));
    EXPECT_EQ(storedPath(), "/alt/Firma");
    EXPECT_FALSE(wxFileName::DirExists(tmp / "fehlt"));
}

// After delDB the setting is empty, while the running object still answers with the old path and
// the directories stay on disk. Nothing of the user's data is deleted.
TEST_F(FileTest, DelDBEmptiesTheSettingOnly) {
    const wxString db = tmp / "Firma";
    ASSERT_TRUE(file->newDB(db));
    EXPECT_TRUE(file->delDB());
    EXPECT_EQ(storedPath(), "");
    EXPECT_EQ(file->getDB(), db);
    EXPECT_TRUE(wxFileName::DirExists(db + "/Journal"));
}

// In contrast to newDB, makeDirs only creates directories. It leaves the settings alone, which is
// why the stored path is still empty at the end.
TEST_F(FileTest, MakeDirsFillsInAnExistingDirectory) {
    const wxString db = tmp / "Firma";
    ASSERT_TRUE(wxFileName::Mkdir(db));
    EXPECT_TRUE(file->makeDirs(db));
    for (const wchar_t* sub : kSubdirs)
        EXPECT_TRUE(wxFileName::DirExists(db + "/" + sub)) << wxString(sub);
    EXPECT_EQ(storedPath(), "");
}

// ---- CSV reading ------------------------------------------------------------

TEST_F(FileTest, ReadFillsRowsByTheFieldRules) {
    struct Case {
        const char* name;
        const char* line;
        std::vector<wxString> cells; // three columns
    };
    // A separator ends a field instead of standing between two: "a;b;" holds two fields, and the
    // third cell comes from filling up the row. Quotes count only as a pair around the whole
    // field; otherwise they are ordinary characters.
    const Case cases[] = {
        {"every field followed by the separator", "a;b;c;", {"a", "b", "c"}},
        {"fewer fields than columns", "a;b", {"a", "b", ""}},
        {"trailing separator gives no extra cell", "a;b;", {"a", "b", ""}},
        {"fields beyond the last column are ignored", "a;b;c;d;e;", {"a", "b", "c"}},
        {"empty fields", ";;c;", {"", "", "c"}},
        {"quoted field keeps its separator", "\"x;y\";z;", {"x;y", "z", ""}},
        {"quoted field without separator loses its quotes", "\"x\";y;", {"x", "y", ""}},
        {"a lone double quote stays", "\";b;", {"\"", "b", ""}},
        // The field "x is cut at the first separator and stands as it was
        // written (it was read as "" before, its text lost).
        {"unterminated quote ends at the first separator", "\"x;y;", {"\"x", "y", ""}},
        {"quote inside a field is kept", "a\"b;c;", {"a\"b", "c", ""}},
        {"blanks are kept", " a ; b;", {" a ", " b", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = tmp / "zeile.csv";
        // Each case overwrites the same file with exactly one line, so the reader has to report
        // one row whatever the number of fields.
        lbSpit(path, std::string(c.line) + "\r\n");
        lbMemRows list(3);
        EXPECT_EQ(file->readCSVFile(path, list, false, ';'), 1);
        EXPECT_EQ(cellsOf(list), lbCells{c.cells});
    }
}

TEST_F(FileTest, ReadSkipsEmptyLinesAndOptionallyTheHeader) {
    const wxString path = tmp / "Konto_1200.csv";
    // Five lines, two of them empty, one ended by CR LF and one by LF alone. That leaves three
    // rows, or two without the header. "2.1.;;" is not an empty line, although its second field
    // is.
    lbSpit(path, "Datum;KS Nr;\r\n\r\n1.1.;1200;\n\n2.1.;;\r\n");
    CountingRows list(2);
    // This older row has to disappear, since a successful read replaces the content of the list
    // and does not add to it.
    list.setCell(list.appendRow(), 0, "alt");

    EXPECT_EQ(file->readCSVFile(path, list, true, ';'), 2);
    EXPECT_EQ(cellsOf(list), (lbCells{{"1.1.", "1200"}, {"2.1.", ""}}));
    // One redraw for the whole read, not one per row.
    EXPECT_EQ(list.refreshed, 1);

    // The same list again, now with the header as an ordinary row: three rows and not five,
    // because the two from the first read are replaced.
    EXPECT_EQ(file->readCSVFile(path, list, false, ';'), 3);
    EXPECT_EQ(cellsOf(list), (lbCells{{"Datum", "KS Nr"}, {"1.1.", "1200"}, {"2.1.", ""}}));
    EXPECT_EQ(list.refreshed, 2);
}

TEST_F(FileTest, ReadTakesTheSeparatorGiven) {
    const wxString path = tmp / "import.csv";
    // The comma inside the quotes belongs to the name, and the last field counts although no
    // separator follows it.
    lbSpit(path, "1200,\"Kasse, bar\",BSA\r\n");
    lbMemRows list(3);
    EXPECT_EQ(file->readCSVFile(path, list, false, ','), 1);
    EXPECT_EQ(cellsOf(list), (lbCells{{"1200", "Kasse, bar", "BSA"}}));
}

// Both readers must find out that the file cannot be opened before they clear the list. Otherwise
// a missing file would wipe what the user sees.
TEST_F(FileTest, ReadingAMissingFileLeavesTheListAsItWas) {
    CountingRows list(2);
    int r = list.appendRow();
    list.setCell(r, 0, "bleibt");
    EXPECT_EQ(file->readCSVFile(tmp / "none.csv", list, false, ';'), 0);
    EXPECT_EQ(file->readRevCSVFile(tmp / "none.csv", list, ';'), 0);
    EXPECT_EQ(cellsOf(list), (lbCells{{"bleibt", ""}}));
}

TEST_F(FileTest, Latin1AndUtf8FilesReadTheSame) {
    const wxString utf8 = tmp / "utf8.csv";
    lbSpit(utf8, "1200;Schlüssel;BSA;\r\n");
    lbMemRows fromLatin1(3), fromUtf8(3);
    // The path is joined from adjacent literals at compile time, so LODO_TEST_DATA has to be a
    // string literal.
    EXPECT_EQ(file->readCSVFile(LODO_TEST_DATA "/file_latin1.csv", fromLatin1, false, ';'), 1);
    EXPECT_EQ(file->readCSVFile(utf8, fromUtf8, false, ';'), 1);
    EXPECT_EQ(cellsOf(fromLatin1), (lbCells{{"1200", kSchluessel, "BSA"}}));
    EXPECT_EQ(cellsOf(fromUtf8), cellsOf(fromLatin1));
}

TEST_F(FileTest, ReverseReadShowsNewestRecordFirst) {
    // Records A (A1, -A2, -A3) and B (B1, -B2), an empty line between them
    // and a continuation line before the first record.
    CountingRows list(2);
    EXPECT_EQ(file->readRevCSVFile(LODO_TEST_DATA "/file_journal.csv", list, ';'), 5);
    // Only the order of the records is turned round. Within a record the lines keep their order,
    // so "-" lines still follow the line they belong to. The leading continuation line and the
    // empty line give no rows, which leaves 2 + 3 = 5.
    EXPECT_EQ(cellsOf(list), (lbCells{{"02.03.2024 10:30:00", "B1"},
                                      {"-", "B2"},
                                      {"01.03.2024 09:00:00", "A1"},
                                      {"-", "A2"},
                                      {"-", "A3"}}));
    EXPECT_EQ(list.refreshed, 1);
}

TEST_F(FileTest, ReverseReadOfSingleLineRecords) {
    const wxString path = tmp / "Mai_2024.csv";
    // No line starts with "-", so each one is a record of its own and the order is simply
    // reversed. The quoted field shows that the field rules are those of the forward reader.
    lbSpit(path, "1;a;\r\n2;b;\r\n3;\"c;d\";\r\n");
    lbMemRows list(2);
    EXPECT_EQ(file->readRevCSVFile(path, list, ';'), 3);
    EXPECT_EQ(cellsOf(list), (lbCells{{"3", "c;d"}, {"2", "b"}, {"1", "a"}}));
}

// ---- CSV writing ------------------------------------------------------------

TEST_F(FileTest, SaveWritesEveryFieldWithItsSeparator) {
    const wxString path = tmp / "Kontenliste.csv";
    // Three ways to write a cell: one with the separator is quoted, a lone quote is doubled inside
    // quotes and so becomes four, and a"b goes out as it is, because the reader keeps a quote
    // inside a field.
    lbMemRows list = listOf({{"1200", "Kasse; bar", kSchluessel}, {"\"", "", "a\"b"}}, 3);
    EXPECT_EQ(file->saveCSVFile(path, list), 2);
    EXPECT_EQ(lbSlurp(path), "1200;\"Kasse; bar\";Schlüssel;\r\n"
                             "\"\"\"\";;a\"b;\r\n");
}

// A pasted line break, TAB or NUL in a cell would split the line or shift
// its fields on reading: they are written as blanks, so every row stays one
// line with its fields (an account name "Kasse<LF>Bar" does not make 2880
// lose its type and add an account "Bar").
TEST_F(FileTest, CellsAndLinesNeverBreakTheirLine) {
    const wxString path = tmp / "Kontenliste.csv";
    // Built from the character, since a "\0" literal would end at once and give an empty string.
    const wxString nul(wxUniChar(0));
    // Each unwanted character becomes one blank, so CR LF leaves two: "a", TAB, "b", CR, LF, "c",
    // NUL, "d" is written as "a b  c d".
    lbMemRows list = listOf({{"2880", "Kasse\nBar", "BSA"}, {"1200", "a\tb\r\nc" + nul + "d", "BSA"}}, 3);
    ASSERT_EQ(file->saveCSVFile(path, list), 2);
    EXPECT_EQ(lbSlurp(path), "2880;Kasse Bar;BSA;\r\n1200;a b  c d;BSA;\r\n");
    lbMemRows back(3);
    // Reading back gives the cleaned text, not the original cell. What counts is that there are
    // still two rows of three fields.
    EXPECT_EQ(file->readCSVFile(path, back, false, ';'), 2);
    EXPECT_EQ(cellsOf(back), (lbCells{{"2880", "Kasse Bar", "BSA"}, {"1200", "a b  c d", "BSA"}}));

    const wxString journal = tmp / "Journal.csv";
    wxArrayString lines;
    // Finished lines are treated the same way: the CR LF inside turns into two blanks, and only
    // the line end added by the writer remains.
    lines.Add("03.03.2024 14:05:09;4400;Bem\r\nerkung;");
    ASSERT_TRUE(file->writwCSVLines(lines, journal));
    EXPECT_EQ(lbSlurp(journal), "03.03.2024 14:05:09;4400;Bem  erkung;\r\n");
}

TEST_F(FileTest, SavedCellsReadBackUnchanged) {
    const wxString path = tmp / "Kontenliste.csv";
    // Cells that could get lost on the way: a separator in the text, a lone quote, outer blanks, a
    // decimal comma, and empty cells at the start and the end of a row.
    const lbCells rows = {
        {"1200", "Kasse; bar", kSchluessel, ""}, {"\"", "", " x ", "1.234,50"}, {"", "", "", "zuletzt"}};
    lbMemRows list = listOf(rows, 4);
    ASSERT_EQ(file->saveCSVFile(path, list), 3);
    lbMemRows back(4);
    EXPECT_EQ(file->readCSVFile(path, back, false, ';'), 3);
    EXPECT_EQ(cellsOf(back), rows);
}

TEST_F(FileTest, SaveWithHeaderAndOwnSeparator) {
    const wxString path = tmp / "Salden.csv";
    lbMemRows list = listOf({{"1200", "Kasse, bar"}}, 2);
    // The header is passed without a line end, which the save adds. It is not counted, so the
    // result is 1 for the single row.
    EXPECT_EQ(file->saveCSVFile(path, list, "Nr,Name,", ','), 1);
    EXPECT_EQ(lbSlurp(path), "Nr,Name,\r\n1200,\"Kasse, bar\",\r\n");
    // This overload takes a separator but no header, and the file is replaced as a whole, so the
    // header line written before is gone. The name is quoted because it holds the comma used here.
    EXPECT_EQ(file->saveCSVFile(path, list, ','), 1);
    EXPECT_EQ(lbSlurp(path), "1200,\"Kasse, bar\",\r\n");
}

TEST_F(FileTest, SaveKeepsThePreviousContentAsBak) {
    const wxString path = tmp / "Kontenliste.csv";
    lbSpit(path, "alt;\r\n");
    lbMemRows list = listOf({{"neu"}}, 1);
    EXPECT_EQ(file->saveCSVFile(path, list), 1);
    EXPECT_EQ(lbSlurp(path), "neu;\r\n");
    EXPECT_EQ(lbSlurp(path + ".bak"), "alt;\r\n");
}

// An empty list is treated as nothing to save: the result is 0, the old file stays without a .bak,
// and even a given header does not create a new file. A file can therefore not be emptied by
// saving an empty list.
TEST_F(FileTest, SavingAnEmptyListChangesNothing) {
    const wxString path = tmp / "Kontenliste.csv";
    lbSpit(path, "alt;\r\n");
    lbMemRows empty(3);
    EXPECT_EQ(file->saveCSVFile(path, empty), 0);
    EXPECT_EQ(lbSlurp(path), "alt;\r\n");
    EXPECT_FALSE(wxFileName::FileExists(path + ".bak"));
    EXPECT_EQ(file->saveCSVFile(tmp / "neu.csv", empty, "Kopf;", ';'), 0);
    EXPECT_FALSE(wxFileName::FileExists(tmp / "neu.csv"));
}

TEST_F(FileTest, FailedWritesAreReported) {
    const wxString path = tmp / "fehlt/Kontenliste.csv";
    lbMemRows list = listOf({{"1200"}}, 1);
    // A failure is -1, distinct from the 0 that an empty list gives, so a caller has to test for
    // the negative value.
    EXPECT_EQ(file->saveCSVFile(path, list), -1);
    wxArrayString lines;
    lines.Add("x;");
    EXPECT_FALSE(file->writwCSVLines(lines, path));
    // Fails even without lines, because the call still has to create the file, and its directory
    // is missing.
    EXPECT_FALSE(file->writwCSVLines(wxArrayString(), path));
    EXPECT_FALSE(wxFileName::DirExists(tmp / "fehlt"));
}

TEST_F(FileTest, WriteLinesAppendsWithCrLf) {
    const wxString path = tmp / "Journal.csv";
    wxArrayString first;
    first.Add("03.03.2024 14:05:09;1200;");
    first.Add("-;" + kSchluessel + ";");
    wxArrayString second;
    second.Add("04.03.2024 08:00:00;4400;");
    ASSERT_TRUE(file->writwCSVLines(first, path));
    // The second call adds behind the first. The lines come without line ends, and the writer
    // closes each one with CR LF, including the last, so the next append starts on a fresh line.
    ASSERT_TRUE(file->writwCSVLines(second, path));
    EXPECT_EQ(lbSlurp(path), "03.03.2024 14:05:09;1200;\r\n"
                             "-;Schlüssel;\r\n"
                             "04.03.2024 08:00:00;4400;\r\n");
}

TEST_F(FileTest, WriteLinesWithNoLinesOnlyCreatesTheFile) {
    const wxString path = tmp / "leer.csv";
    EXPECT_TRUE(file->writwCSVLines(wxArrayString(), path));
    EXPECT_TRUE(wxFileName::FileExists(path));
    EXPECT_EQ(lbSlurp(path), "");
    // Now the file has content: a call without lines must neither truncate it nor add a line end.
    lbSpit(path, "a;\r\n");
    EXPECT_TRUE(file->writwCSVLines(wxArrayString(), path));
    EXPECT_EQ(lbSlurp(path), "a;\r\n");
}

// ---- line reader ------------------------------------------------------------

TEST_F(FileTest, LineReaderGivesEveryLineThenEmptyThenEnds) {
    const wxString path = tmp / "import.csv";
    // Three lines and a final line end. The reader also gives the empty rest behind that line end,
    // so "eins;" from openFile is followed by three successful reads: "", "zwei;" and "".
    lbSpit(path, "eins;\r\n\r\nzwei;\n");
    wxString line = "x";
    ASSERT_TRUE(file->openFile(line, path));
    EXPECT_EQ(line, "eins;");
    const char* const expected[] = {"", "zwei;", ""};
    for (const char* want : expected) {
        // Reset before each read, so that an expected empty line cannot be confused with a
        // variable the reader did not touch.
        line = "x";
        ASSERT_TRUE(file->readNextLine(line));
        EXPECT_EQ(line, want);
    }
    EXPECT_FALSE(file->readNextLine(line));
    EXPECT_FALSE(file->readNextLine(line)); // closed now
}

TEST_F(FileTest, LineReaderOnEmptyAndMissingFiles) {
    const wxString path = tmp / "leer.csv";
    lbSpit(path, "");
    wxString line = "x";
    // An empty file can be opened and gives one empty line, already delivered by openFile, so the
    // next read reports the end at once.
    ASSERT_TRUE(file->openFile(line, path));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(file->readNextLine(line));

    EXPECT_FALSE(file->openFile(line, tmp / "none.csv"));
    EXPECT_FALSE(file->readNextLine(line));
}

TEST_F(FileTest, LineReaderDecodesAndIsReplacedByANewOpen) {
    const wxString other = tmp / "b.csv";
    lbSpit(other, "b1\r\nb2\r\n");
    wxString line;
    ASSERT_TRUE(file->openFile(line, LODO_TEST_DATA "/file_latin1.csv"));
    EXPECT_EQ(line, "1200;" + kSchluessel + ";BSA;");

    // The first file is still open here. Opening another one drops it, and reading goes on in the
    // new file only.
    ASSERT_TRUE(file->openFile(line, other));
    EXPECT_EQ(line, "b1");
    ASSERT_TRUE(file->readNextLine(line));
    EXPECT_EQ(line, "b2");

    // Behind "b2" the empty rest after its line end would still be due, so the false that follows
    // comes from closing and not from reaching the end.
    file->closeFile();
    EXPECT_FALSE(file->readNextLine(line));
}

// Cells beyond ASCII are written as UTF-8 (two, three and four bytes), and
// the bytes of one row are those the whole list has for it. A character
// UTF-8 cannot carry (a lone surrogate) leaves the row to the whole list.
TEST_F(FileTest, CellsBeyondAsciiAndTheBytesOfOneRow) {
    lbMemRows list = listOf({{"1200", U("Bürobedarf €"), "BSA"}, {U("\xF0\x9F\x98\x80"), U("a;ß"), ""}}, 3);
    const std::string all = lbFile::csvBytes(list);
    EXPECT_EQ(all, "1200;Bürobedarf €;BSA;\r\n\xF0\x9F\x98\x80;\"a;ß\";;\r\n");
    std::string row;
    ASSERT_TRUE(lbFile::csvRowBytes(list, 1, row));
    // Row 1 starts right behind the first CR LF of the whole text, so the bytes of a single row
    // include their own line end.
    EXPECT_EQ(row, all.substr(all.find("\r\n") + 2));
    // Rows count from 0, so in a list of two rows index 2 is already past the end and is refused.
    EXPECT_FALSE(lbFile::csvRowBytes(list, 2, row));

    list.setCell(0, 1, wxString(wxUniChar(0xD800)));
    EXPECT_FALSE(lbFile::csvRowBytes(list, 0, row));
}
