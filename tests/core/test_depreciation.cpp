// Depreciation notes: the sums of the year and of the residual values, the
// file "Abschreibungen/Sachanlagen.csv" (header, quoting, empty list,
// failed write), its dated archive copy, moving and deleting rows.
#include "core/assets/lbAbsc.h"
#include "core/store/lbFile.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

namespace {

// One row of the list from UTF-8 texts (missing cells stay empty).
void addRow(lbRows& list, std::initializer_list<const char*> cells) {
    // Cells are filled from column 0 onwards, so a short list of texts sets only the leading
    // columns. A value for a later column needs empty strings before it.
    const int r = list.appendRow();
    int c = 0;
    for (const char* text : cells)
        list.setCell(r, c++, U(text));
}

// Spelled out by hand instead of being built from stAbsLi, so a changed heading shows up as a
// failure. The two spaces after "Bemerkung" belong to the heading, and every heading, the last one
// too, is followed by a semicolon.
const std::string kHeader = "Sache;Methode;Preis;wie oft;Datum ab;Datum zuletzt;Betrag;Restwert;Datum nächst;"
                            "Anz. noch;Bemerkung  ;\r\n";

class DepreciationTest : public ::testing::Test, protected lbTestDb {
protected:
    // The clock is fixed at 5 March 2024, 9:00. archivePath() has that day written into its file
    // name, so the two must be changed together.
    DepreciationTest()
        : lbTestDb({.accountIndex = false, .now = wxDateTime(5, wxDateTime::Mar, 2024, 9, 0, 0)}) {}
    void SetUp() override { ASSERT_TRUE(created); }
    wxString listPath() const { return db + "/Abschreibungen/Sachanlagen.csv"; }
    wxString archivePath() const { return db + "/Abschreibungen/Archiv/2024-03-05_Sachanlagen.csv"; }
    lbMemRows list{AC_COUNT};
};

} // namespace

TEST(Depreciation, ColumnTableMethodsAndHeader) {
    // Checked with ASSERT because the lines below index the table by AC_ constants.
    ASSERT_EQ(lbColumnCount(stAbsLi), AC_COUNT);
    EXPECT_EQ(wxString(stAbsLi[AC_REMARK].heading), "Bemerkung  ");
    EXPECT_EQ(stAbsLi[AC_REMARK].width, 250);
    EXPECT_EQ(stAbsLi[AC_METHOD].code, AK_METHOD);
    // The heading line comes without a line end, so CR LF is added here to match the text in the
    // file.
    EXPECT_EQ(lbAbscHeadLine().utf8_string() + "\r\n", kHeader);
    EXPECT_EQ(lbAbscMethod(0), "linear");
    EXPECT_EQ(lbAbscMethod(1), "degressiv");
    EXPECT_EQ(lbAbscMethod(2), U("Leistungsabhängig"));
    // An index past the last method gives an empty text.
    EXPECT_EQ(lbAbscMethod(3), "");
}

TEST(Depreciation, YearAndResidualSums) {
    lbMemRows list(AC_COUNT);
    //           Sache     Methode   Preis        wie oft Datum ab  Datum zuletzt   Betrag      Restwert
    addRow(list, {"Halle", "linear", "10.000,00", "6", "", "31.12.2024", "1.666,67", "8.333,33"});
    addRow(list, {"Regal", "linear", "", "", "", "31.12.2024  ", "abc", "abc"});
    addRow(list, {"PC", "linear", "", "", "", "30.06.2024", "300,50", "600,00"});
    addRow(list, {"Auto", "degressiv", "", "", "", "31.12.2023", "1.200,00", "-9.000,00"});
    // A bare "2024" is not read as a date: its 50,00 is missing from the sum for 2024 and turns up
    // under year 0.
    addRow(list, {"Tisch", "linear", "", "", "", "2024", "50,00", "1,00"});
    struct Case {
        int year;
        const char* sum;
    };
    // 2024 is 1.666,67 + 300,50 = 1967,17, with "abc" adding nothing. No row belongs to 2022,
    // which gives an empty text and not "0". Sums carry no thousands separator and no trailing
    // zero decimals.
    const Case cases[] = {{2024, "1967,17"}, {2023, "1200"}, {2022, ""}, {0, "50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(lbAbscSumYear(list, c.year), c.sum);
    }
    // 8.333,33 + 600,00 + 1,00 - 9.000,00 is below 0; the text cell adds nothing.
    EXPECT_EQ(lbAbscSumColumn(list, AC_REST), "");
    list.setCell(3, AC_REST, "9.000,00");
    // With the sign of the third row's value turned, 8.333,33 + 600,00 + 9.000,00 + 1,00 =
    // 17.934,33.
    EXPECT_EQ(lbAbscSumColumn(list, AC_REST), "17934,33");
    list.setCell(3, AC_AMOUNT, "-2.000,00");
    EXPECT_EQ(lbAbscSumYear(list, 2023), "") << "a negative total shows nothing";
}

TEST(Depreciation, MoveAndDeleteRows) {
    lbMemRows list(AC_COUNT);
    for (const char* thing : {"A", "B", "C", "D", "E"})
        addRow(list, {thing});
    // Joins the first column into one string, so the row order can be compared at a glance. It
    // captures by reference and therefore shows the list as it is at each call.
    auto things = [&] {
        wxString s;
        for (int r = 0; r < list.rowCount(); ++r)
            s += list.cell(r, AC_THING);
        return s;
    };
    struct Move {
        int row, step, target;
        const char* after;
    };
    // The moves build on one another, so their order matters. A move returns the row's new index,
    // or -1 with the list unchanged when it would leave the list or the row does not exist.
    const Move moves[] = {{0, -1, -1, "ABCDE"},
                          {4, 1, -1, "ABCDE"},
                          {1, 1, 2, "ACBDE"},
                          {4, -1, 3, "ACBED"},
                          {-1, 1, -1, "ACBED"}};
    for (const Move& m : moves) {
        SCOPED_TRACE(std::to_string(m.row) + " " + std::to_string(m.step));
        EXPECT_EQ(lbAbscMove(list, m.row, m.step), m.target);
        EXPECT_EQ(things(), m.after);
    }

    struct Delete {
        std::vector<int> rows;
        int select;
        const char* after;
    };
    // Starts from "ACBED", as the moves left it. Rows 3 and 1 are E and C; the repeated 1 must not
    // take a second row. The result is the row to select next: after deleting row 2 of "ABD" it is
    // 1, the new last row, and it is -1 if nothing was deleted or nothing remains.
    const Delete deletes[] = {{{3, 1, 1}, 1, "ABD"}, {{7}, -1, "ABD"}, {{2}, 1, "AB"}, {{0, 1}, -1, ""}};
    for (const Delete& d : deletes) {
        SCOPED_TRACE(d.after);
        EXPECT_EQ(lbAbscDelete(list, d.rows), d.select);
        EXPECT_EQ(things(), d.after);
    }
}

TEST_F(DepreciationTest, SavedFileReadsBackIntoTheSameRows) {
    addRow(list, {"Halle", "linear", "10.000,00", "6", "01.01.2024", "31.12.2024", "1.666,67", "8.333,33",
                  "31.12.2025", "5", "Halle 2; Regal"});
    // Covers both kinds of special text: quotes are doubled inside a quoted cell, while CR, LF and
    // tab each become one space, which leaves two spaces between "Zeile1" and "Zeile2".
    addRow(list, {"\"PC\" neu", "", "", "", "", "", "", "", "", "", "Zeile1\r\nZeile2\tEnde"});
    wxString path;
    ASSERT_EQ(lbAbscSave(*file, list, path), 2);
    EXPECT_EQ(path, listPath());
    EXPECT_EQ(lbSlurp(listPath()), kHeader + "Halle;linear;10.000,00;6;01.01.2024;31.12.2024;1.666,67;8.333,"
                                             "33;31.12.2025;5;\"Halle 2; Regal\";\r\n"
                                             "\"\"\"PC\"\" neu\";;;;;;;;;;Zeile1  Zeile2 Ende;\r\n");

    lbMemRows read(AC_COUNT);
    ASSERT_EQ(lbAbscLoad(*file, read), 2);
    EXPECT_EQ(read.cell(0, AC_REMARK), "Halle 2; Regal");
    EXPECT_EQ(read.cell(1, AC_THING), "\"PC\" neu");
    // The line break and the tab do not survive saving, so the expected remark is set to its
    // flattened form before whole tables are compared.
    list.setCell(1, AC_REMARK, "Zeile1  Zeile2 Ende");
    EXPECT_EQ(cellsOf(read), cellsOf(list));
}

TEST_F(DepreciationTest, EmptyListSavesTheHeaderAloneAndAFailedWriteSaysWhere) {
    addRow(list, {"Halle"});
    wxString path;
    ASSERT_EQ(lbAbscSave(*file, list, path), 1);
    // Kept to show that the next save moves the previous content into the ".bak" file.
    const std::string before = lbSlurp(listPath());
    list.deleteAll();
    ASSERT_EQ(lbAbscSave(*file, list, path), 0);
    EXPECT_EQ(lbSlurp(listPath()), kHeader);
    EXPECT_EQ(lbSlurp(listPath() + ".bak"), before);
    lbMemRows read(AC_COUNT);
    // A row already in the target must be gone after loading, even though the file holds no rows.
    addRow(read, {"alt"});
    EXPECT_EQ(lbAbscLoad(*file, read), 0);
    EXPECT_EQ(read.rowCount(), 0) << "deleted rows stay deleted";

    // The file cannot be replaced: a directory stands in its way.
    ASSERT_TRUE(wxRemoveFile(listPath()));
    ASSERT_TRUE(wxFileName::Mkdir(listPath()));
    addRow(list, {"Halle"});
    // On a failed write the path is still filled in, so the caller can name the file concerned.
    EXPECT_EQ(lbAbscSave(*file, list, path), -1);
    EXPECT_EQ(path, listPath());

    // Without a database nothing is read or written.
    file->setDB("");
    EXPECT_EQ(lbAbscSave(*file, list, path), -1);
    EXPECT_EQ(path, "");
    EXPECT_EQ(lbAbscLoad(*file, read), 0);
    // The list still holds "Halle" here, so the result comes from the failed save and not from an
    // empty list.
    EXPECT_EQ(lbAbscArchive(*file, list, path), AA_SAVE_FAILED);
}

TEST_F(DepreciationTest, ArchiveKeepsOneCopyADay) {
    wxString path;
    EXPECT_EQ(lbAbscArchive(*file, list, path), AA_EMPTY);
    // An empty list is turned down before the archive directory is created.
    EXPECT_FALSE(wxFileName::DirExists(db + "/Abschreibungen/Archiv"));

    addRow(list, {"Halle"});
    ASSERT_EQ(lbAbscArchive(*file, list, path), AA_DONE);
    EXPECT_EQ(path, archivePath());
    addRow(list, {"PC"});
    ASSERT_EQ(lbAbscArchive(*file, list, path), AA_DONE);
    wxArrayString copies;
    // Hidden files are included, so a backup or temporary file left beside the copy would also
    // raise the count.
    wxDir::GetAllFiles(db + "/Abschreibungen/Archiv", &copies, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(copies.size(), 1u);
    // The second archive of the same day replaces the first, so the one copy holds both rows.
    EXPECT_EQ(lbSlurp(archivePath()), kHeader + "Halle;;;;;;;;;;;\r\nPC;;;;;;;;;;;\r\n");
    EXPECT_EQ(lbSlurp(listPath()), lbSlurp(archivePath()));

    // The copy cannot be written: the list is saved all the same.
    ASSERT_TRUE(wxRemoveFile(archivePath()));
    // A directory under the copy's name makes only the copying fail, since the list itself lies
    // one level higher.
    ASSERT_TRUE(wxFileName::Mkdir(archivePath()));
    addRow(list, {"Auto"});
    EXPECT_EQ(lbAbscArchive(*file, list, path), AA_COPY_FAILED);
    EXPECT_EQ(path, archivePath());
    // The new last row is in the list file, which shows that saving comes before copying and is
    // not undone when the copy fails.
    EXPECT_TRUE(lbSlurp(listPath()).ends_with("Auto;;;;;;;;;;;\r\n"));
}
