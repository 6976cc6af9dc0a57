// HTML pages of the statements: the fixed page start, rows by level with
// their column spans, escaping, every line written, and the file handling.
#include "core/statements/lbBiDa.h"
#include "core/statements/lbGHtm.h"
#include "core/statements/lbGVATree.h"
#include "core/statements/lbStXml.h"
#include "core/store/lbFileIO.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fits three indentation columns only: 3 narrow ones, the text column and 3 for the amounts make
// the 7 that the heading spans. The title appears twice, escaped both times.
const std::string kStart =
    "<!DOCTYPE html >\n<html>\n<head>\n<meta charset=\"utf-8\" />\n<title>GUV_März_2024 &amp; "
    "&lt;x&gt;"
    "</title>\n <style>td {font-family:arial} td.r {text-align:right;color:navy}</style>\n</head>"
    "<body  bgcolor=\"#ffeecc\" ><table align=\"center\" style=\"width:90%\">\n"
    "<col width=\"14px\" /><col width=\"14px\" /><col width=\"14px\" />"
    "<col width=\"65%\"/><col width=\"65px\"/>\n<col width=\"15px\"/><col width=\"80px\"/>\n"
    "<tr><th colspan=\"7\">GUV_März_2024 &amp; &lt;x&gt;</th></tr>\n";

// A small statement with a level-0, a level-1, a level-2 "davon" line and a
// line with an empty text, its sums computed.
class HtmlTest : public ::testing::Test {
protected:
    HtmlTest() : tree(data) {
        data.setALines(fieldsOf({"6200;L;EFA;400,00;S;", "6300;G;EFA;101,01;S;"}), 0);
        // The last value is the level. The result line adds 400,00 and 101,01 and shows -501,01.
        // The "davon" line takes 50% of account 6300, shown as 50,50, and is not added again.
        const std::vector<lbStLineOut> lines = {
            {'K', U("Löhne & Gehälter"), "EFA", "6200;", 0},
            {'U', U("Gehälter"), "EFA", "6300;", 1},
            {'n', "davon \"Tarif\" <50%>", "EFA", "6300:50;", 2},
            {'n', "", "EFA", "", 1},
            {'S', "Ergebnis", "Sum", "", 0},
        };
        // An EXPECT, because the fatal ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(tree.loadBytes(lbToUtf8(lbStFrameHead("GUV") + lbStWriteLines(lines, 'M'))),
                  lbStLoad::Loaded);
        // Has to follow the loading, since the sums are computed for the lines the tree holds at
        // that moment.
        tree.setSums();
    }
    // Declared before tree, whose constructor takes it; members are built in the order of
    // declaration.
    lbBiDa data;
    lbGVATree tree;
};

} // namespace

TEST_F(HtmlTest, PageHasTheFixedFrameAndOneRowPerLine) {
    int rows = -1;
    const std::string page = lbToUtf8(lbGHtm::pageText(tree, U("GUV_März_2024 & <x>"), 3, rows));
    EXPECT_EQ(rows, 5) << "the line with an empty text does not end the page";
    // Indentation and text together fill 4 columns: the text spans 4 at level 0, 3 behind one
    // empty column at level 1, and 2 behind two at level 2. The "davon" amount stands in the first
    // amount column, the others in the last.
    EXPECT_EQ(page,
              kStart +
                  "<tr><td colspan=\"4\" > 1. Löhne &amp; Gehälter</td><td class=\"r\" "
                  "></td><td>-</td>"
                  "<td class=\"r\" >400,00</td></tr>\n"
                  "<tr><td></td><td colspan=\"3\" > a) Gehälter</td><td class=\"r\" ></td><td>-</td>"
                  "<td class=\"r\" >101,01</td></tr>\n"
                  "<tr><td colspan=\"2\" ></td><td colspan=\"2\" >davon &quot;Tarif&quot; &lt;50%&gt;</td>"
                  "<td class=\"r\" >50,50</td><td>-</td><td class=\"r\" ></td></tr>\n"
                  "<tr><td></td><td colspan=\"3\" ></td><td class=\"r\" ></td><td>-</td><td class=\"r\" "
                  "></td></tr>\n"
                  "<tr><td colspan=\"4\" > 2. Ergebnis</td><td class=\"r\" ></td><td>=</td>"
                  "<td class=\"r\" >-501,01</td></tr>\n"
                  "</table>\n </html>\n");

    // With one indentation column a level-2 text cell still spans one column.
    const std::string narrow = lbToUtf8(lbGHtm::pageText(tree, "T", 1, rows));
    // The text span is the indentation columns plus one, less the level. Here that is 1 + 1 - 2 =
    // 0, which is no valid span, so a plain cell is written.
    EXPECT_NE(narrow.find("<tr><td colspan=\"2\" ></td><td>davon"), std::string::npos);
}

TEST_F(HtmlTest, PagesAreWrittenSafelyIntoHtml) {
    int rows = -1;
    {
        lbGHtm htm;
        lbTestDbOptions options;
        options.create = false;
        lbTestDb t(options);
        // Without a database path there is no place for the page. The row count is set all the
        // same, from -1 to 0.
        t.file->setDB("");
        EXPECT_EQ(htm.saveTList(tree, "GUV.htm", "GUV", 3, rows), lbHtmSave::NoDatabase);
        EXPECT_EQ(rows, 0);
    }
    lbTestDb t;
    lbGHtm htm;
    ASSERT_EQ(htm.saveTList(tree, U("GUV_März_2024.htm"), "GUV", 3, rows), lbHtmSave::Written);
    EXPECT_EQ(rows, 5);
    const wxString path = t.db + U("/Html/GUV_März_2024.htm");
    const std::string first = lbSlurp(path);
    // The file holds exactly the bytes of pageText for the same tree, title and columns, without a
    // mark or any addition.
    EXPECT_EQ(first, lbToUtf8(lbGHtm::pageText(tree, "GUV", 3, rows)));

    // setLine changes the selected line, so the selection has to come first. The new text makes
    // the second page differ from the first, which must then be found in the .bak.
    tree.select(0);
    ASSERT_TRUE(tree.setLine("Personal"));
    ASSERT_EQ(htm.saveTList(tree, U("GUV_März_2024.htm"), "GUV", 3, rows), lbHtmSave::Written);
    EXPECT_EQ(lbSlurp(path + ".bak"), first);
    EXPECT_NE(lbSlurp(path).find(" 1. Personal"), std::string::npos);

    // Only a plain file name is accepted; this one would lead out of the Html directory.
    EXPECT_EQ(htm.saveTList(tree, "../weg.htm", "GUV", 3, rows), lbHtmSave::BadName);
    wxString archived;
    // With true the name lies in the archive, and asking for it already creates that directory,
    // though no page is written.
    ASSERT_TRUE(htm.getHtName("a.htm", archived, true));
    EXPECT_EQ(archived, t.db + "/Html/Archiv/a.htm");
    EXPECT_TRUE(wxFileName::DirExists(t.db + "/Html/Archiv"));

    // "Html" that is not a directory: the write fails and says so.
    wxFileName::Rmdir(t.db + "/Html", wxPATH_RMDIR_RECURSIVE);
    lbSpit(t.db + "/Html", "eine Datei");
    EXPECT_EQ(htm.saveTList(tree, "GUV.htm", "GUV", 3, rows), lbHtmSave::WriteFailed);
    // Back to 0 from the 5 of the earlier save, so a failed write reports no rows.
    EXPECT_EQ(rows, 0);
}

TEST(Html, ProposedTitleNamesStatementMonthAndYear) {
    // Months count from 0 as in wxDateTime: 2 is March and 11 is December. With -1 the month is
    // left out and the title is just statement and year.
    EXPECT_EQ(lbGHtm::proposeName("GUV", 2024, 2), U("GUV_März_2024"));
    EXPECT_EQ(lbGHtm::proposeName("Passiva", 2024, 2), U("Passiva_März_2024"));
    EXPECT_EQ(lbGHtm::proposeName("Aktiva", 2023, 11), "Aktiva_Dezember_2023");
    EXPECT_EQ(lbGHtm::proposeName("GUV", 2024, -1), "GUV_2024");
}
