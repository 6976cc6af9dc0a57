// The journal list and the journal window on a temporary database with the
// program clock fixed to 3 March 2024, 14:05:09.
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbJourWin.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Two records of February 2023: the first of two lines.
const char* const kFeb2023 =
    "01.02.2023 08:00:00;4400;Erlöse 19%;100,00;1200;Bank;100,00;01.02.2023;R1;Februar eins;\r\n"
    "-;4400;Erlöse 19%;19,00;1576;Vorsteuer;19,00;01.02.2023;R1;Februar zwei;\r\n"
    "20.02.2023 09:30:00;1200;Bank;50,00;4400;Erlöse 19%;50,00;20.02.2023;R2;\"mit;Semikolon\";\r\n";

// Three records of March 2024 (the current month): two lines, one line,
// three lines.
const char* const kMar2024 = "01.03.2024 10:00:00;4400;Erlöse 19%;10,00;1200;Bank;10,00;01.03.2024;A;a1;\r\n"
                             "-;4400;Erlöse 19%;1,90;1576;Vorsteuer;1,90;01.03.2024;A;a2;\r\n"
                             "02.03.2024 11:00:00;1200;Bank;5,00;4400;Erlöse 19%;5,00;02.03.2024;B;b1;\r\n"
                             "03.03.2024 12:00:00;1200;Bank;7,00;4400;Erlöse 19%;7,00;03.03.2024;C;c1;\r\n"
                             "-;1200;Bank;1,00;4400;Erlöse 19%;1,00;03.03.2024;C;c2;\r\n"
                             "-;1200;Bank;2,00;4400;Erlöse 19%;2,00;03.03.2024;C;c3;\r\n";

// Column 0 and the remark column of every row, to compare orders at a glance.
std::vector<wxString> firstAndRemark(const lbRows& rows) {
    std::vector<wxString> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out.push_back(rows.cell(r, 0) + "|" + rows.cell(r, 9));
    return out;
}

// The temporary database and a parent frame; the registry's account index
// stays the program's own (AddLinesTest fills it).
class JournalTest : public ::testing::Test, protected lbTestDb {
protected:
    JournalTest() : lbTestDb({.accountIndex = false}) {}

    wxFrame* frame = nullptr;

    void SetUp() override {
        ASSERT_TRUE(created);
        frame = new wxFrame(nullptr, wxID_ANY, "Test");
    }
    void TearDown() override {
        frame->Destroy();
        flushPendingDeletes();
    }
};

} // namespace

// ---- the list ---------------------------------------------------------------

TEST_F(JournalTest, ListHasDatumThenTheJournalColumns) {
    const int all = lbColumnCount(stGrux);
    ASSERT_EQ(all, 9);
    struct Case {
        int count;
        int gruxColumns;
    };
    const Case cases[] = {{0, 9}, {-1, 9}, {1, 2}, {3, 4}, {7, 8}, {8, 9}, {20, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto* list = new lbJourLi(frame, wxID_ANY, c.count);
        ASSERT_EQ(list->GetColumnCount(), c.gruxColumns + 1);
        wxListItem col;
        col.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        ASSERT_TRUE(list->GetColumn(0, col));
        EXPECT_EQ(col.GetText(), "Datum");
        // The given widths, or more where a heading would be cut.
        EXPECT_GE(list->GetColumnWidth(0), 82);
        for (int i = 0; i < c.gruxColumns; ++i) {
            ASSERT_TRUE(list->GetColumn(i + 1, col));
            EXPECT_EQ(col.GetText(), wxString(stGrux[i].heading)); // trailing blanks included
            // Amounts right-aligned, the rest left.
            EXPECT_EQ(col.GetAlign(), stGrux[i].code == 5 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT);
            EXPECT_GE(list->GetColumnWidth(i + 1), stGrux[i].width);
            EXPECT_GE(list->GetColumnWidth(i + 1), list->GetTextExtent(col.GetText()).GetWidth());
        }
        EXPECT_EQ(list->GetName(), "listCtrl");
        EXPECT_EQ(list->GetBackgroundColour(), wxColour(204, 255, 255));
        EXPECT_EQ(list->GetSize().GetWidth(), 1150);
        EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
        EXPECT_EQ(list->GetItemCount(), 0);
        list->Destroy();
    }
    lbJourLi narrow(frame, wxID_ANY, 0, wxSize(600, 200));
    EXPECT_EQ(narrow.GetSize().GetWidth(), 600);
}

TEST_F(JournalTest, EntryFormShowsTheNewestRecordFirstWithItsLinesInFileOrder) {
    lbSpit(journalFile("März_2024.csv"), kMar2024);
    lbJourLi list(frame, wxID_ANY);

    // The empty name is the current month's file.
    EXPECT_EQ(list.loadList("", true), 6);
    const std::vector<wxString> newestFirst = {
        "03.03.2024 12:00:00|c1", "-|c2", "-|c3", "02.03.2024 11:00:00|b1", "01.03.2024 10:00:00|a1", "-|a2"};
    EXPECT_EQ(firstAndRemark(list), newestFirst);
    EXPECT_EQ(list.GetItemCount(), 6);
    EXPECT_EQ(list.GetItemText(4, 2), U("Erlöse 19%")); // what the control shows
    EXPECT_EQ(list.cell(4, 3), "10,00");

    EXPECT_EQ(list.loadList(U("März_2024.csv"), false), 6);
    const std::vector<wxString> fileOrder = {"01.03.2024 10:00:00|a1", "-|a2", "02.03.2024 11:00:00|b1",
                                             "03.03.2024 12:00:00|c1", "-|c2", "-|c3"};
    EXPECT_EQ(firstAndRemark(list), fileOrder);
}

TEST_F(JournalTest, MissingFileOrNoDatabaseLeavesTheRows) {
    lbSpit(journalFile("Februar_2023.csv"), kFeb2023);
    lbJourLi list(frame, wxID_ANY);
    ASSERT_EQ(list.loadList("Februar_2023.csv", false), 3);
    const std::vector<wxString> before = firstAndRemark(list);

    // The current month (March 2024) has no file yet.
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        EXPECT_EQ(list.loadList("", reverse), 0);
        EXPECT_EQ(list.loadList("Januar_2023.csv", reverse), 0);
        EXPECT_EQ(firstAndRemark(list), before);
        EXPECT_EQ(list.GetItemCount(), 3);
    }

    file->setDB("");
    EXPECT_EQ(list.loadList("Februar_2023.csv", true), 0);
    EXPECT_EQ(firstAndRemark(list), before);
}

// ---- the window -------------------------------------------------------------

TEST_F(JournalTest, WindowShowsTheChosenMonthInFileOrder) {
    lbSpit(journalFile("Februar_2023.csv"), kFeb2023);
    lbSpit(journalFile("März_2024.csv"), kMar2024);

    auto* win = new lbJourWin(frame, 1);
    frame->SetClientSize(1200, 600);
    frame->Show();
    win->SetSize(frame->GetClientSize());
    win->Layout();

    EXPECT_EQ(win->GetId(), 501);
    EXPECT_EQ(win->GetBackgroundColour(), wxColour(204, 255, 187));
    auto* years = dynamic_cast<lbDateCmb*>(win->FindWindow(3015));
    auto* months = dynamic_cast<lbDateCmb*>(win->FindWindow(3014));
    auto* show = dynamic_cast<wxButton*>(win->FindWindow(327));
    auto* list = dynamic_cast<lbJourLi*>(win->FindWindow(500));
    ASSERT_TRUE(years && months && show && list);
    EXPECT_EQ(years->kind(), dtYears);
    EXPECT_EQ(months->kind(), dtMonths);
    EXPECT_EQ(show->GetLabel(), "zeige");
    EXPECT_EQ(show->GetSize(), wxSize(80, 25));
    // The booking columns and, shown first, the record number "Nr.".
    EXPECT_EQ(list->GetColumnCount(), 11);
    EXPECT_EQ(list->numberColumn(), 10);
    wxListItem first;
    first.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(0, first);
    EXPECT_EQ(first.GetText(), "Nr.");
    // It opens on the current month (March 2024 by the program clock),
    // oldest record first, with whole time stamps readable.
    const std::vector<wxString> march = {"01.03.2024 10:00:00|a1", "-|a2", "02.03.2024 11:00:00|b1",
                                         "03.03.2024 12:00:00|c1", "-|c2", "-|c3"};
    EXPECT_EQ(firstAndRemark(*list), march);
    EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent("00.00.0000 00:00:00").GetWidth());

    // Top row left to right after a 5-pixel spacer, 10 pixels apart; the
    // list 4 pixels below the row, taking the rest of the window.
    EXPECT_EQ(years->GetPosition().x, 5);
    EXPECT_EQ(months->GetPosition().x, years->GetRect().GetRight() + 1 + 10);
    EXPECT_EQ(show->GetPosition().x, months->GetRect().GetRight() + 1 + 10);
    const int rowBottom =
        std::max({years->GetRect().GetBottom(), months->GetRect().GetBottom(), show->GetRect().GetBottom()});
    EXPECT_EQ(list->GetPosition().y, rowBottom + 1 + 4);
    EXPECT_EQ(list->GetSize().GetWidth(), win->GetClientSize().GetWidth());
    EXPECT_EQ(list->GetRect().GetBottom() + 1, win->GetClientSize().GetHeight());

    auto click = [&] {
        wxCommandEvent ev(wxEVT_BUTTON, 327);
        ev.SetEventObject(show);
        show->GetEventHandler()->ProcessEvent(ev);
    };

    ASSERT_TRUE(years->SetStringSelection("2023"));
    ASSERT_TRUE(months->SetStringSelection("Februar"));
    click();
    const std::vector<wxString> february = {"01.02.2023 08:00:00|Februar eins", "-|Februar zwei",
                                            "20.02.2023 09:30:00|mit;Semikolon"};
    EXPECT_EQ(firstAndRemark(*list), february);
    EXPECT_EQ(list->GetItemCount(), 3);

    // A month without a journal file shows nothing, not the rows of the
    // month before under its name.
    ASSERT_TRUE(months->SetStringSelection("Januar"));
    click();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->rowCount(), 0);

    // March of the current year, oldest record first.
    ASSERT_TRUE(years->SetStringSelection("2024"));
    ASSERT_TRUE(months->SetStringSelection(U("März")));
    click();
    EXPECT_EQ(firstAndRemark(*list), march);
}

// Records saved after the journal page was filled (by the entry window, or
// by another program) are there when the page is shown again, for the month
// it shows, whatever the selectors were turned to since.
TEST(JournalPage, ShowsRecordsSavedSinceWhenItsPageIsShownAgain) {
    lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 5, 9));
    lbTestProgram program;
    ASSERT_TRUE(wxFileName::Mkdir(program.db + "/Journal"));
    const wxString march = program.db + wxString::FromUTF8("/Journal/März_2024.csv");
    lbSpit(march, "01.03.2024 10:00:00;4400;;10,00;1200;;10,00;;A;a1;\r\n");
    program.start();
    ASSERT_NE(program.frame, nullptr);
    auto* journal = program.window<lbJourWin>(WK_JOURNAL);
    ASSERT_NE(journal, nullptr);
    lbNotebook* pages = program.frame->panel()->notebook();
    const int journalPage = pages->FindPage(journal);
    pages->SetSelection(static_cast<size_t>(journalPage));
    EXPECT_EQ(firstAndRemark(*journal->list()), (std::vector<wxString>{"01.03.2024 10:00:00|a1"}));

    pages->SetSelection(0); // "Eintrag"
    lbSpit(march, lbSlurp(march) + "03.03.2024 14:05:09;1200;;5,00;4400;;5,00;;B;b1;\r\n");
    dynamic_cast<lbDateCmb*>(journal->FindWindow(lbID_MONTH_CMB))->SetStringSelection("Januar");
    pages->SetSelection(static_cast<size_t>(journalPage));
    EXPECT_EQ(firstAndRemark(*journal->list()),
              (std::vector<wxString>{"01.03.2024 10:00:00|a1", "03.03.2024 14:05:09|b1"}));
    program.stop();
    lbResetClock();
}

// ---- saving a booking record ------------------------------------------------

namespace {

// A small account list (the accounts window's columns) that the posting
// engine indexes and updates.
class AddLinesTest : public JournalTest {
protected:
    lbMemRows accounts{KN_COUNT};

    void SetUp() override {
        JournalTest::SetUp();
        if (!lbF->ini)
            lbF->ini = new lbIni(); // lives as long as the program, as at start-up
        addAccounts(accounts,
                    {{"1200", "Bank", "BSA"}, {"1576", "Vorsteuer", "BSA"}, {"4400", "Erlöse 19%", "EFE"}});
        ASSERT_EQ(lbF->ini->readIniLi(&accounts), 3);
    }
    void TearDown() override {
        lbF->ini->forgetList(&accounts);
        JournalTest::TearDown();
    }

    static void addLine(lbMemRows& booking, const std::vector<const char*>& cells) {
        const int row = booking.appendRow();
        for (size_t c = 0; c < cells.size(); ++c)
            booking.setCell(row, static_cast<int>(c), U(cells[c]));
    }
};

} // namespace

TEST_F(AddLinesTest, RecordGoesToTheTopAndComesBackFromTheJournal) {
    lbSpit(journalFile("März_2024.csv"), kMar2024);
    lbJourLi list(frame, wxID_ANY);
    ASSERT_EQ(list.loadList("", true), 6);

    lbMemRows booking(9);
    addLine(booking,
            {"4400", "Erlöse 19%", "100,00", "1200", "Bank", "100,00", "03.03.2024", "R;7", "erste"});
    addLine(booking,
            {"4400", "Erlöse 19%", "19,00", "1576", "Vorsteuer", "19,00", "03.03.2024", "R7", "zweite"});

    wxArrayString lines;
    wxString stamp;
    const std::string journalBefore = lbSlurp(journalFile("März_2024.csv"));
    ASSERT_EQ(list.AddLines(booking, lines, &stamp), 2);
    EXPECT_EQ(stamp, "03.03.2024 14:05:09");
    ASSERT_EQ(list.rowCount(), 8);
    const std::vector<wxString> shown = {"03.03.2024 14:05:09|erste",
                                         "-|zweite",
                                         "03.03.2024 12:00:00|c1",
                                         "-|c2",
                                         "-|c3",
                                         "02.03.2024 11:00:00|b1",
                                         "01.03.2024 10:00:00|a1",
                                         "-|a2"};
    EXPECT_EQ(firstAndRemark(list), shown);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(list.cell(r, c + 1), booking.cell(r, c)) << "row " << r << " column " << c;
    EXPECT_EQ(list.GetItemText(0, 8), "R;7");

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              U("03.03.2024 14:05:09;4400;Erlöse 19%;100,00;1200;Bank;100,00;03.03.2024;\"R;7\";erste;"));
    EXPECT_EQ(lines[1], U("-;4400;Erlöse 19%;19,00;1576;Vorsteuer;19,00;03.03.2024;R7;zweite;"));

    // The record is posted, but the journal file is the caller's to append to.
    EXPECT_EQ(accounts.cell(2, KN_SUM_S), "119,00");
    EXPECT_EQ(lbSlurp(journalFile("März_2024.csv")), journalBefore);

    // Appended as the entry window does it, the record reads back first.
    ASSERT_TRUE(lbJournalSaveLines(lines));
    lbJourLi reread(frame, wxID_ANY);
    ASSERT_EQ(reread.loadList("", true), 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(reread.cell(r, c), list.cell(r, c)) << "row " << r << " column " << c;
}

TEST_F(AddLinesTest, FailedPostingChangesNothing) {
    lbSpit(journalFile("März_2024.csv"), kMar2024);
    lbJourLi list(frame, wxID_ANY);
    ASSERT_EQ(list.loadList("", true), 6);

    // First a record that posts, so that account list and ledger sheets exist.
    lbMemRows good(9);
    addLine(good, {"4400", "", "10,00", "1200", "", "10,00", "", "", "gut"});
    wxArrayString lines;
    ASSERT_EQ(list.AddLines(good, lines), 1);
    const std::vector<wxString> rowsAfterGood = firstAndRemark(list);
    const auto files = snapshot(db);
    ASSERT_GE(files.size(), 3u); // journal, account list, ledger sheets
    std::vector<wxString> accountsBefore;
    for (int r = 0; r < accounts.rowCount(); ++r)
        for (int c = 0; c < KN_COUNT; ++c)
            accountsBefore.push_back(accounts.cell(r, c));

    lbMemRows unequal(9);
    addLine(unequal, {"4400", "", "100,00", "1200", "", "99,99", "", "", "falsch"});
    lines = wxArrayString();
    lines.Add("vorher");
    EXPECT_EQ(list.AddLines(unequal, lines), -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "vorher");
    EXPECT_EQ(firstAndRemark(list), rowsAfterGood);
    EXPECT_EQ(snapshot(db), files) << "not one byte written";
    std::vector<wxString> accountsAfter;
    for (int r = 0; r < accounts.rowCount(); ++r)
        for (int c = 0; c < KN_COUNT; ++c)
            accountsAfter.push_back(accounts.cell(r, c));
    EXPECT_EQ(accountsAfter, accountsBefore);

    // An empty record posts nothing and shows nothing.
    lbMemRows empty(9);
    EXPECT_EQ(list.AddLines(empty, lines), 0);
    EXPECT_EQ(firstAndRemark(list), rowsAfterGood);
    EXPECT_EQ(snapshot(db), files);
}

TEST_F(AddLinesTest, ListWithOtherColumnsShowsNoRows) {
    lbJourLi shortList(frame, wxID_ANY, 3); // "Datum" + four columns
    lbMemRows booking(9);
    addLine(booking, {"4400", "", "10,00", "1200", "", "10,00", "", "", "kurz"});
    wxArrayString lines;
    EXPECT_GT(shortList.AddLines(booking, lines), 0) << "the record is posted";
    EXPECT_EQ(shortList.rowCount(), 0);
    EXPECT_EQ(accounts.cell(2, KN_SUM_S), "10,00");
}
