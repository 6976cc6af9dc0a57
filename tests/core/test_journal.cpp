// The journal side of saving a booking record: journal file names, the
// journal lines made from a posted record and shown at the top of a journal
// list, and the appends to the month's journal file.
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"

#include "core/app/lbFu.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies a whole row into a vector, so that one comparison covers all its cells and a failure
// prints the row.
std::vector<wxString> rowOf(const lbRows& list, int row) {
    std::vector<wxString> out;
    for (int c = 0; c < list.columnCount(); ++c)
        out.push_back(list.cell(row, c));
    return out;
}

// A database with four accounts and an index over them; the clock stands at
// 3 March 2024, 14:05:09.
class JournalTest : public ::testing::Test, protected lbTestDb {
protected:
    // The account rows must be in place before readIniLi builds the index from them. The index is
    // given a pointer to the member, and the tests below read posted sums back from these same
    // rows, so the list has to stay alive as long as postings run.
    JournalTest() {
        EXPECT_TRUE(created);
        addAccounts(accounts, {{"1200", "Bank", "BSA"},
                               {"1576", "Vorsteuer", "BSA"},
                               {"4400", "Wareneingang", "EFA"},
                               {"4910", "Porto", "EFA"}});
        ini->readIniLi(&accounts);
    }

    // Booking lines: debit number, amount, credit number, amount, remark.
    static lbMemRows booking(const std::vector<std::vector<const char*>>& lines) {
        // Nine columns make a record row. The journal list has ten, because the stamp or "-" goes
        // in front.
        lbMemRows list(9);
        for (const auto& l : lines) {
            const int r = list.appendRow();
            list.setCell(r, 0, l[0]);
            list.setCell(r, 1, "Soll");
            list.setCell(r, 2, l[1]);
            list.setCell(r, 3, l[2]);
            list.setCell(r, 4, "Haben");
            list.setCell(r, 5, l[3]);
            list.setCell(r, 6, "01.03.2024");
            list.setCell(r, 7, "Beleg.pdf");
            list.setCell(r, 8, U(l[4]));
        }
        return list;
    }

    // One row per account, in the order added above: row 0 is account 1200, whose cells the tests
    // check after a posting.
    lbMemRows accounts{15};
};

} // namespace

TEST_F(JournalTest, FileNamesOfTheMonths) {
    // Months count from 0, so 2 is March and 11 is December. A month outside 0 to 11 gives an
    // empty name instead of wrapping into a neighbouring year.
    EXPECT_EQ(lbJournalFileName(2, 2024), U("März_2024.csv"));
    EXPECT_EQ(lbJournalFileName(0, 2023), "Januar_2023.csv");
    EXPECT_EQ(lbJournalFileName(11, 2023), "Dezember_2023.csv");
    EXPECT_EQ(lbJournalFileName(12, 2023), "");
    EXPECT_EQ(lbJournalFileName(-1, 2023), "");
    EXPECT_EQ(lbJournalPath(2, 2024), journalFile("März_2024.csv"));
    EXPECT_EQ(lbJournalPathForStamp("31.12.2023 23:59:59"), journalFile("Dezember_2023.csv"));
    EXPECT_EQ(lbJournalPathForStamp("-"), journalFile("März_2024.csv")); // no date: now
    // Without an open database even a valid month has no path.
    file->setDB(wxString());
    EXPECT_EQ(lbJournalPath(2, 2024), "");
}

TEST_F(JournalTest, SavedRecordShowsAtTheTopAndGoesToTheMonthsFile) {
    lbMemRows journal(10);
    const int old = journal.appendRow();
    journal.setCell(old, 0, "01.03.2024 08:00:00");
    journal.setCell(old, 1, "9999");

    // The third line sets "5,5" against "5,50": the sides are compared as amounts, not as text,
    // while the journal keeps each spelling as typed.
    lbMemRows rec = booking({{"4400", "100", "1200", "100", ""},
                             {"1576", "19", "1200", "19", ""},
                             {"4910", "5,5", "1200", "5,50", "Porto; Briefe"}});
    wxArrayString lines;
    const wxString stamp = "03.03.2024 14:05:09";
    int shownAt = -1;
    // A positive result is the number of lines made; shownAt receives the row where the record
    // begins in the list.
    ASSERT_EQ(lbJournalAddLines(journal, rec, stamp, lines, &shownAt), 3);
    EXPECT_EQ(shownAt, 0);

    // The record at the top in its own order, the older row below it.
    ASSERT_EQ(journal.rowCount(), 4);
    // Only the first line of a record carries the stamp, the others a "-". Loading relies on this
    // mark to tell where a record starts.
    const char* firsts[] = {"03.03.2024 14:05:09", "-", "-"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::vector<wxString> expected{firsts[i]};
        for (int c = 0; c < 9; ++c)
            expected.push_back(rec.cell(i, c));
        EXPECT_EQ(rowOf(journal, i), expected);
    }
    // Three rows were inserted above it, so the older row moved from 0 to 3.
    EXPECT_EQ(journal.cell(3, 1), "9999");

    // Journal lines as typed, a cell holding ";" between double quotes.
    ASSERT_EQ(lines.size(), 3u);
    // Each field is followed by ";", the last one too, so the empty remark shows as ";;" at the
    // end.
    EXPECT_EQ(lines[0], "03.03.2024 14:05:09;4400;Soll;100;1200;Haben;100;01.03.2024;Beleg.pdf;;");
    EXPECT_EQ(lines[1], "-;1576;Soll;19;1200;Haben;19;01.03.2024;Beleg.pdf;;");
    EXPECT_EQ(lines[2], "-;4910;Soll;5,5;1200;Haben;5,50;01.03.2024;Beleg.pdf;\"Porto; Briefe\";");

    // The posting itself happened before the lines were made.
    EXPECT_EQ(accounts.cell(0, 5), "124,50");
    // Account 1200 is credited in all three lines, 100 + 19 + 5,50 = 124,50, and its row also
    // takes the stamp of the record.
    EXPECT_EQ(accounts.cell(0, 7), stamp);

    wxString path;
    ASSERT_TRUE(lbJournalSaveLines(lines, &path));
    EXPECT_EQ(path, journalFile("März_2024.csv"));
    EXPECT_EQ(lbSlurp(path),
              std::string(U("03.03.2024 14:05:09;4400;Soll;100;1200;Haben;100;01.03.2024;Beleg.pdf;;\r\n"
                            "-;1576;Soll;19;1200;Haben;19;01.03.2024;Beleg.pdf;;\r\n"
                            "-;4910;Soll;5,5;1200;Haben;5,50;01.03.2024;Beleg.pdf;\"Porto; Briefe\";\r\n")
                              .utf8_str()));

    // Read back newest record first, the quoted cell whole again.
    lbMemRows shown(10);
    // No file name is given and the March file is found, the month the clock stands at. The file
    // holds a single record, so newest first leaves its three lines in their order.
    EXPECT_EQ(lbJournalLoad(shown, wxString(), true), 3);
    EXPECT_EQ(shown.cell(0, 0), stamp);
    EXPECT_EQ(shown.cell(2, 9), "Porto; Briefe");
}

TEST_F(JournalTest, RefusedRecordLeavesJournalListAndLinesAlone) {
    lbMemRows journal(10);
    journal.appendRow();
    journal.setCell(0, 1, "alt");
    wxArrayString lines;
    lines.Add(U("unberührt"));
    // One cent of difference between the sides is enough for a refusal.
    lbMemRows rec = booking({{"4400", "100,00", "1200", "99,99", ""}});
    EXPECT_EQ(lbJournalAddLines(journal, rec, wxString(), lines), lbPostUnequal);
    EXPECT_EQ(journal.rowCount(), 1);
    EXPECT_EQ(journal.cell(0, 1), "alt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], U("unberührt"));
    EXPECT_EQ(accounts.cell(0, 5), "");
    // The refusal comes before any ledger directory is made, and the account sums stay empty too.
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch"));

    // A record without rows is no error: the result is 0 and nothing changes.
    lbMemRows empty(9);
    EXPECT_EQ(lbJournalAddLines(journal, empty, wxString(), lines), 0);
    EXPECT_EQ(journal.rowCount(), 1);
}

TEST_F(JournalTest, WriteErrorOfThePostingComesBackWithItsPath) {
    // A plain file in place of the directory makes writing the account list below it fail.
    wxFileName::Rmdir(db + "/Konten", wxPATH_RMDIR_RECURSIVE);
    lbSpit(db + "/Konten", "kein Verzeichnis");
    lbMemRows journal(10);
    wxArrayString lines;
    lbMemRows rec = booking({{"4400", "1", "1200", "1", ""}});
    EXPECT_EQ(lbJournalAddLines(journal, rec, wxString(), lines), lbPostWriteError);
    EXPECT_EQ(lbF->ini->failedPath(), db + "/Konten/Kontenliste.csv");
    // List rows and journal lines are made only after the posting succeeded, so a failed one
    // leaves nothing to append.
    EXPECT_EQ(journal.rowCount(), 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(JournalTest, ListWithOtherColumnsGetsNoRowsButTheLinesAreMade) {
    lbMemRows narrow(3);
    wxArrayString lines;
    lbMemRows rec = booking({{"4400", "1", "1200", "1", ""}});
    // The result counts the lines made, not the rows shown: 1 here, although the three-column list
    // takes none.
    EXPECT_EQ(lbJournalAddLines(narrow, rec, wxString(), lines), 1);
    EXPECT_EQ(narrow.rowCount(), 0);
    ASSERT_EQ(lines.size(), 1u);
    // The stamp was passed empty, so the clock's time stands in the line.
    EXPECT_EQ(lines[0], "03.03.2024 14:05:09;4400;Soll;1;1200;Haben;1;01.03.2024;Beleg.pdf;;");
}

TEST_F(JournalTest, RecordOfTheLastSecondOfTheYearLandsInDecember) {
    lbSetClock(wxDateTime(31, wxDateTime::Dec, 2023, 23, 59, 59));
    lbMemRows journal(10);
    wxArrayString lines;
    lbMemRows rec = booking({{"4400", "1", "1200", "1", ""}});
    ASSERT_EQ(lbJournalAddLines(journal, rec, wxString(), lines), 1);
    // The journal append happens a moment later, in the new year.
    lbSetClock(wxDateTime(1, wxDateTime::Jan, 2024, 0, 0, 1));
    wxString path;
    ASSERT_TRUE(lbJournalSaveLines(lines, &path));
    // The file follows the stamp in the first line, not the clock, which already stands in
    // January.
    EXPECT_EQ(path, journalFile("Dezember_2023.csv"));
    EXPECT_EQ(lbSlurp(path), "31.12.2023 23:59:59;4400;Soll;1;1200;Haben;1;01.03.2024;Beleg.pdf;;\r\n");
    EXPECT_FALSE(wxFileName::FileExists(journalFile("Januar_2024.csv")));
    // The ledger year is that of the posting time as well; the date 01.03.2024 inside the record
    // does not move it to 2024.
    EXPECT_TRUE(wxFileName::FileExists(db + "/Hauptbuch/HB2023/Aufwand/Konto_4400.csv"));
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch/HB2024"));
}

TEST_F(JournalTest, SaveBiLinesFormat) {
    wxArrayString lines;
    // Fields arrive separated by tabs, and the date passed beside them becomes the first field of
    // every line written.
    lines.Add("1200\tBank\t1500,50\t8000\tEBK\t1500,50");
    lines.Add("1576\tVSt; alt\t7\t8000\tEBK\t7\t\tBeleg\tBem;erkung\r\n\t"); // ";", CR, LF become blanks
    wxString path;
    ASSERT_TRUE(lbJournalSaveBiLines(lines, "01.01.2024", &path));
    // The month of the first field decides the file, not the clock (March).
    EXPECT_EQ(path, journalFile("Januar_2024.csv"));
    // The ";" in "VSt; alt" turns into a blank beside the one already there, hence two. The tab at
    // the end of the second line opens no further field.
    EXPECT_EQ(lbSlurp(path), "01.01.2024;1200;Bank;1500,50;8000;EBK;1500,50;\r\n"
                             "01.01.2024;1576;VSt  alt;7;8000;EBK;7;;Beleg;Bem erkung  ;\r\n");

    // Appending keeps what is there.
    wxArrayString more;
    // Empty fields between tabs are kept, so the columns behind them do not shift.
    more.Add("1200\t\t1\t8000\t\t1");
    ASSERT_TRUE(lbJournalSaveBiLines(more, "02.01.2024 09:00:00"));
    EXPECT_EQ(lbSlurp(path), "01.01.2024;1200;Bank;1500,50;8000;EBK;1500,50;\r\n"
                             "01.01.2024;1576;VSt  alt;7;8000;EBK;7;;Beleg;Bem erkung  ;\r\n"
                             "02.01.2024 09:00:00;1200;;1;8000;;1;\r\n");
}

TEST_F(JournalTest, SaveLinesReportsWhatItCannotWrite) {
    wxArrayString lines;
    lines.Add("03.03.2024 14:05:09;4400;;1;1200;;1;;;;");
    wxString path;

    // "Journal" is a file: the append fails and the path is reported.
    wxFileName::Rmdir(db + "/Journal", wxPATH_RMDIR_RECURSIVE);
    lbSpit(db + "/Journal", "kein Verzeichnis");
    // The path is set even on failure, so a caller can name the file that could not be written.
    EXPECT_FALSE(lbJournalSaveLines(lines, &path));
    EXPECT_EQ(path, journalFile("März_2024.csv"));
    EXPECT_FALSE(lbJournalSaveBiLines(wxArrayString(1, &lines[0]), "03.03.2024", &path));

    // A missing "Journal" directory is made again.
    wxRemoveFile(db + "/Journal");
    EXPECT_TRUE(lbJournalSaveLines(lines, &path));
    // Just one line is in the file: the failed attempts before left nothing behind to be written
    // later.
    EXPECT_EQ(lbSlurp(path), "03.03.2024 14:05:09;4400;;1;1200;;1;;;;\r\n");

    // Nothing to write: nothing written.
    EXPECT_TRUE(lbJournalSaveLines(wxArrayString()));

    // With no database there is no path to report, and the one from the earlier call is cleared.
    file->setDB(wxString());
    EXPECT_FALSE(lbJournalSaveLines(lines, &path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(lbJournalSaveBiLines(lines, "03.03.2024"));
}

TEST_F(JournalTest, LoadInFileOrderOrNewestRecordFirst) {
    // Two records: A with three lines and B with two, each beginning at a line whose first field
    // is not "-".
    lbSpit(journalFile("Februar_2024.csv"), "A1;x;\r\n-;A2;\r\n-;A3;\r\nB1;y;\r\n-;B2;\r\n");
    lbMemRows list(10);
    ASSERT_EQ(lbJournalLoad(list, "Februar_2024.csv", false), 5);
    std::vector<wxString> firsts;
    for (int r = 0; r < 5; ++r)
        firsts.push_back(list.cell(r, 0));
    EXPECT_EQ(firsts, (std::vector<wxString>{"A1", "-", "-", "B1", "-"}));
    EXPECT_EQ(list.cell(2, 1), "A3");

    // Loading replaces the rows of the first load; the count of 5 checked at the end would be 10
    // if it appended.
    ASSERT_EQ(lbJournalLoad(list, "Februar_2024.csv", true), 5);
    std::vector<wxString> cells;
    for (int r = 0; r < 5; ++r)
        cells.push_back(list.cell(r, 0) + list.cell(r, 1));
    // Whole records change places, while the lines inside each keep their order. Reversing line by
    // line would put the "-" lines above the stamp they belong to.
    EXPECT_EQ(cells, (std::vector<wxString>{"B1y", "-B2", "A1x", "-A2", "-A3"}));

    // A month without a file leaves the list as it was.
    EXPECT_EQ(lbJournalLoad(list, "Mai_2024.csv", false), 0);
    EXPECT_EQ(list.rowCount(), 5);
}
