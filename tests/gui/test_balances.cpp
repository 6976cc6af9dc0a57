// The balance windows "Gewinn/Verlust" (kind 5) and "Bestand" (kind 6) on a
// copy of the fixture database tests/data/balances: expense accounts 4400
// (March debit 100,00 and credit 40,00, April debit 999,00), 4500 (no
// sheet), 4600 (debit and credit 30,00), revenue accounts 8400 (credit
// 500,00), 8410 (debit 20,00), and the bank and liability accounts on the
// other side of those bookings, all in 2024.
#include "core/balances/lbSalFu.h"
#include "core/store/lbClock.h"
#include "gui/balances/lbBesWin.h"
#include "gui/balances/lbGewWin.h"
#include "gui/balances/lbSaldLi.h"
#include "gui/entry/lbDateCmb.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// Source tree that SetUp copies into each test's own database. Tests may therefore delete the
// account list or replace directories without changing what the next test sees. LODO_TEST_DATA has
// to be a string literal, since the path is joined by the compiler.
const wxString kFixture = LODO_TEST_DATA "/balances";

// What tells the two pages apart on screen.
struct Page {
    // Chooses the window class in open() and is part of the window id, which is expected to be 500
    // + kind.
    int kind;
    const char* title;
    const char* leftLabel;
    const char* rightLabel;
};
// The blanks at the end of the two labels count, because the label texts are compared exactly.
const Page kGew = {5, "Monats-Salden G/V", "Aufwand Summe (S-H)   ", "Ertrag Summe (H-S)   "};
const Page kBes = {6, "Monats-Salden A/P", "Aktiva Summe (S-H)   ", "Passiva Summe (H-S)   "};

// The fixture database, the clock on 15 March 2024 unless a test sets it.
class BalanceTest : public ::testing::Test, protected lbTestDb, protected lbWindowFixture<lbSaldWin> {
protected:
    // The clock also settles the year: the windows preselect the clock's year, and read() sets
    // only the month, so the tests read 2024 without choosing it.
    BalanceTest()
        : lbTestDb({.accountIndex = false,
                    .accountQueries = true,
                    .now = wxDateTime(15, wxDateTime::Mar, 2024, 9, 30, 0)}) {}

    // A fatal failure here keeps the test body from running. Without the check for the account
    // list, a failed copy would show up later as puzzling empty lists.
    void SetUp() override {
        ASSERT_TRUE(created);
        lbCopyTree(kFixture, db);
        ASSERT_TRUE(wxFileName::FileExists(listFile()));
    }

    // The page of a kind.
    void open(int kind) {
        // The window is built by a callback that receives the parent frame. A test that opens a
        // second window first destroys the old frame and clears the pointer.
        openWindow([kind](wxWindow* frame) -> lbSaldWin* {
            if (kind == 5)
                return new lbGewWin(frame, kind);
            return new lbBesWin(frame, kind);
        });
    }

    lbDateCmb* years() const { return get<lbDateCmb>(lbID_YEAR_CMB); }
    lbDateCmb* months() const { return get<lbDateCmb>(lbID_MONTH_CMB); }
    wxString leftSum() const { return get<wxTextCtrl>(lbID_SALD_LEFT_SUM)->GetValue(); }
    wxString rightSum() const { return get<wxTextCtrl>(lbID_SALD_RIGHT_SUM)->GetValue(); }

    // Selects a month by name ("Gesamtjahr" too) and reads.
    void read(const char* month) {
        // An unknown month name fails here and skips the click. The ASSERT leaves only this
        // helper, so the calling test goes on. The year stays as it was selected.
        ASSERT_TRUE(months()->SetStringSelection(U(month)));
        click(lbID_SALD_SHOW);
    }
    // "Salden speichern", answering the message box that must come.
    void save(const wxString& message) {
        // The click must run inside wxTEST_DIALOG, because the message box is modal and would
        // otherwise wait for a user. If no box comes, the test fails as well.
        wxTEST_DIALOG(click(lbID_SALD_SAVE), lbExpectMessage(message, "Salden"));
    }

    // The year is fixed at 2024. The name may contain a subdirectory: month files are asked for as
    // "Monate/März_Aufwand.csv", files for the whole year as "Aufwand.csv".
    wxString balanceFile(const char* name) const { return db + "/Salden/SD2024/" + U(name); }
};

// The texts of all static texts of the window, in creation order.
// The static texts in the window and its pages, in the order of the tree.
void staticTextsInto(wxWindow* win, std::vector<wxString>& out) {
    // Each text is added before the search descends into its own children, so texts on nested
    // pages are found too and the result can be compared as an ordered list.
    for (wxWindow* child : win->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            out.push_back(text->GetLabel());
        staticTextsInto(child, out);
    }
}
std::vector<wxString> staticTexts(wxWindow* win) {
    std::vector<wxString> out;
    staticTextsInto(win, out);
    return out;
}

} // namespace

TEST_F(BalanceTest, PagesHaveTheirControlsAndPreselectTheLastMonth) {
    struct Case {
        const Page* page;
        wxDateTime now;
        const char* month;
    };
    // The month before the clock's month is expected, but January stays January instead of moving
    // to December of the previous year. 31 December checks that a day November does not have still
    // gives November.
    const Case cases[] = {
        {&kGew, wxDateTime(15, wxDateTime::Mar, 2024, 9, 0, 0), "Februar"},
        {&kBes, wxDateTime(15, wxDateTime::Mar, 2024, 9, 0, 0), "Februar"},
        {&kGew, wxDateTime(10, wxDateTime::Jan, 2024, 9, 0, 0), "Januar"},
        {&kBes, wxDateTime(31, wxDateTime::Dec, 2025, 9, 0, 0), "November"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page->title) + " " + c.month);
        // The clock has to be set before the window is opened, because the preselection is checked
        // with no further action after opening.
        lbSetClock(c.now);
        open(c.page->kind);
        EXPECT_EQ(win->GetId(), 500 + c.page->kind);
        EXPECT_EQ(win->GetBackgroundColour(), wxColour(204, 255, 187));
        // Comparing the whole list also proves that the window has no static text besides the
        // title and the two labels.
        EXPECT_EQ(staticTexts(win),
                  (std::vector<wxString>{c.page->title, c.page->leftLabel, c.page->rightLabel}));

        ASSERT_TRUE(years() && months());
        EXPECT_EQ(years()->getIData(), c.now.GetYear());
        EXPECT_EQ(months()->GetStringSelection(), c.month);
        // Twelve months and "Gesamtjahr", which therefore sits at index 12.
        ASSERT_EQ(months()->GetCount(), 13u);
        EXPECT_EQ(months()->GetString(12), "Gesamtjahr");

        EXPECT_EQ(get<wxButton>(lbID_SALD_SHOW)->GetLabel(), "Salden lesen");
        EXPECT_EQ(get<wxButton>(lbID_SALD_SAVE)->GetLabel(), "Salden speichern");
        // Before the first reading the sum fields are empty. They are not "0,00", which is what a
        // reading without any balance shows.
        for (int id : {lbID_SALD_LEFT_SUM, lbID_SALD_RIGHT_SUM}) {
            auto* sum = get<wxTextCtrl>(id);
            ASSERT_NE(sum, nullptr);
            EXPECT_FALSE(sum->IsEditable());
            EXPECT_TRUE(sum->HasFlag(wxTE_RIGHT));
            EXPECT_EQ(sum->GetValue(), "");
        }

        for (lbSaldLi* list : {win->leftList(), win->rightList()}) {
            ASSERT_EQ(list->GetColumnCount(), 5);
            for (int i = 0; i < 5; ++i) {
                wxListItem col;
                // GetColumn fills only the fields named in the mask, so without the text flag the
                // heading would come back empty.
                col.SetMask(wxLIST_MASK_TEXT);
                ASSERT_TRUE(list->GetColumn(i, col));
                EXPECT_EQ(col.GetText(), stSaldNu[i].heading);
                // The given width, or more where the heading would be cut.
                EXPECT_GE(list->GetColumnWidth(i), stSaldNu[i].width);
                EXPECT_GE(list->GetColumnWidth(i), list->GetTextExtent(col.GetText()).GetWidth());
            }
            EXPECT_EQ(list->GetBackgroundColour(), wxColour(204, 255, 255));
            EXPECT_GE(list->GetSize().GetWidth(), 450);
            EXPECT_GE(list->GetSize().GetHeight(), 440);
            EXPECT_EQ(list->GetItemCount(), 0);
        }
        // Sum fields above their lists, the left list left of the right one
        // (on the page "Salden", so on the screen).
        EXPECT_LT(get<wxTextCtrl>(lbID_SALD_LEFT_SUM)->GetScreenRect().GetBottom(),
                  win->leftList()->GetScreenPosition().y);
        // Screen coordinates are compared because positions relative to different parents could
        // not be.
        EXPECT_LT(win->leftList()->GetScreenRect().GetRight(), win->rightList()->GetScreenPosition().x);
        EXPECT_LT(months()->GetScreenRect().GetBottom(),
                  get<wxTextCtrl>(lbID_SALD_RIGHT_SUM)->GetScreenPosition().y);

        // Destroying a top-level window is only scheduled, so the pending deletes are flushed
        // before the next case opens its window. The pointer is cleared so that it does not refer
        // to the deleted frame.
        frame->Destroy();
        frame = nullptr;
        flushPendingDeletes();
    }
}

// An expense balance is debit minus credit: 4400 has 100,00 - 40,00 = 60,00 on side S. Account
// 4600 has bookings that cancel out and shows "0,00" with side N, while 4500 without a sheet keeps
// both cells blank.
TEST_F(BalanceTest, ReadingShowsEachAccountOfTheTypesWithItsSums) {
    open(5);
    read("März");
    EXPECT_EQ(cellsOf(*win->leftList()), (lbCells{{"4400", U("Bürobedarf"), "EFA", "60,00", "S"},
                                                  {"4500", "Reisekosten", "EFA", "", ""},
                                                  {"4600", "Porto", "EFA", "0,00", "N"}}));
    EXPECT_EQ(cellsOf(*win->rightList()), (lbCells{{"8400", U("Erlöse 19%"), "EFE", "500,00", "H"},
                                                   {"8410", U("Erlöse 7%"), "EFE", "20,00", "S"}}));
    EXPECT_EQ(win->leftList()->GetItemCount(), 3);
    EXPECT_EQ(win->leftList()->GetItemText(0, 3), "60,00"); // what the control shows
    EXPECT_EQ(leftSum(), "60,00");
    // Revenue counts credit minus debit, so the debit balance of 8410 lowers the sum: 500,00 -
    // 20,00 = 480,00.
    EXPECT_EQ(rightSum(), "480,00");

    struct Case {
        const char* month;
        lbCells left;
        const char* leftSum;
        const char* rightSum;
    };
    // The whole year adds March and April: 60,00 + 999,00 = 1059,00. The cell shows this without a
    // thousands point, the sum field with one. In April 4600 is blank, not "0,00", because it has
    // no booking in that month.
    const Case cases[] = {
        {"April",
         {{"4400", U("Bürobedarf"), "EFA", "999,00", "S"},
          {"4500", "Reisekosten", "EFA", "", ""},
          {"4600", "Porto", "EFA", "", ""}},
         "999,00",
         "0,00"},
        {"Januar",
         {{"4400", U("Bürobedarf"), "EFA", "", ""},
          {"4500", "Reisekosten", "EFA", "", ""},
          {"4600", "Porto", "EFA", "", ""}},
         "0,00",
         "0,00"},
        {"Gesamtjahr",
         {{"4400", U("Bürobedarf"), "EFA", "1059,00", "S"},
          {"4500", "Reisekosten", "EFA", "", ""},
          {"4600", "Porto", "EFA", "0,00", "N"}},
         "1.059,00",
         "480,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        read(c.month);
        EXPECT_EQ(cellsOf(*win->leftList()), c.left);
        EXPECT_EQ(leftSum(), c.leftSum);
        EXPECT_EQ(rightSum(), c.rightSum);
    }

    // Another year reads that year's sheets: none in 2023.
    ASSERT_TRUE(years()->SetStringSelection("2023"));
    // The year box alone changes nothing in the lists; the new year takes effect with this
    // reading.
    read("März");
    EXPECT_EQ(win->rightList()->cell(0, 3), "");
    EXPECT_EQ(rightSum(), "0,00");
}

// The bank mirrors the March bookings: 500,00 - 20,00 - 60,00 = 420,00 on side S. The April
// expense of 999,00 stands against 1600, so that account is blank in March and filled only for the
// whole year.
TEST_F(BalanceTest, StockPageReadsAssetsAgainstLiabilities) {
    open(6);
    read("März");
    EXPECT_EQ(cellsOf(*win->leftList()),
              (lbCells{{"1000", "Kasse", "BSA", "", ""}, {"1200", "Bank", "BSA", "420,00", "S"}}));
    EXPECT_EQ(cellsOf(*win->rightList()), (lbCells{{"1600", "Verbindlichkeiten", "BSP", "", ""}}));
    EXPECT_EQ(leftSum(), "420,00");
    EXPECT_EQ(rightSum(), "0,00");
    read("Gesamtjahr");
    EXPECT_EQ(cellsOf(*win->rightList()), (lbCells{{"1600", "Verbindlichkeiten", "BSP", "999,00", "H"}}));
    EXPECT_EQ(rightSum(), "999,00");

    save("Gespeichert!");
    // Files for the whole year lie directly in the year's directory, without a month in the name.
    // Each line ends with a semicolon and CR LF, and the bytes are compared exactly.
    EXPECT_EQ(lbSlurp(balanceFile("Passiva.csv")),
              "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n1600;Verbindlichkeiten;BSP;999,00;H;\r\n");
    EXPECT_TRUE(wxFileName::FileExists(balanceFile("Aktiva.csv")));
}

TEST_F(BalanceTest, SavingWritesThePeriodThatWasRead) {
    for (int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        open(kind);
        // The snapshot includes directories, so even an empty directory created by the refused
        // save would be noticed.
        const auto before = snapshotWithDirs(db);
        save("Keine Salden gelesen!");
        EXPECT_EQ(snapshotWithDirs(db), before) << "nothing written before reading";
        frame->Destroy();
        frame = nullptr;
        flushPendingDeletes();
    }

    open(5);
    read("März");
    ASSERT_TRUE(months()->SetStringSelection("April")); // selected, not read
    save("Gespeichert!");
    // The file name and rows follow the month last read, not the one now selected. An account
    // without a balance keeps its line, with the balance and side fields empty.
    EXPECT_EQ(lbSlurp(balanceFile("Monate/März_Aufwand.csv")), "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n"
                                                               "4400;Bürobedarf;EFA;60,00;S;\r\n"
                                                               "4500;Reisekosten;EFA;;;\r\n"
                                                               "4600;Porto;EFA;0,00;N;\r\n");
    EXPECT_EQ(lbSlurp(balanceFile("Monate/März_Ertrag.csv")), "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n"
                                                              "8400;Erlöse 19%;EFE;500,00;H;\r\n"
                                                              "8410;Erlöse 7%;EFE;20,00;S;\r\n");
    EXPECT_FALSE(wxFileName::FileExists(balanceFile("Monate/April_Aufwand.csv")));

    // Saving again keeps the first file as ".bak".
    const std::string first = lbSlurp(balanceFile("Monate/März_Aufwand.csv"));
    // The period read has not changed, so this save goes to the same file name and has to move the
    // existing file aside.
    save("Gespeichert!");
    EXPECT_EQ(lbSlurp(balanceFile("Monate/März_Aufwand.csv.bak")), first);

    read("Gesamtjahr");
    save("Gespeichert!");
    // Reading again switches the target from the month file to the year file. The balance is
    // written as in the list cell, 1059,00 without a thousands point.
    EXPECT_EQ(lbSlurp(balanceFile("Aufwand.csv")), "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n"
                                                   "4400;Bürobedarf;EFA;1059,00;S;\r\n"
                                                   "4500;Reisekosten;EFA;;;\r\n"
                                                   "4600;Porto;EFA;0,00;N;\r\n");
    EXPECT_TRUE(wxFileName::FileExists(balanceFile("Ertrag.csv")));
}

TEST_F(BalanceTest, AWriteFailureIsShownInsteadOfGespeichert) {
    open(5);
    read("März");
    // A plain file takes the place of the directory, so no path below it can be created. This
    // makes writing fail without depending on file permissions.
    ASSERT_TRUE(wxFileName::Rmdir(db + "/Salden", wxPATH_RMDIR_RECURSIVE));
    lbSpit(db + "/Salden", "kein Verzeichnis");
    // The message names the full path of the expense file for the month, and it replaces the
    // success message.
    save("Schreibfehler: " + balanceFile("Monate/März_Aufwand.csv"));
    EXPECT_EQ(lbSlurp(db + "/Salden"), "kein Verzeichnis");
}

TEST_F(BalanceTest, ReadingWithoutAccountListEmptiesTheLists) {
    open(5);
    read("März");
    // The lists must be filled first, otherwise finding them empty later would prove nothing.
    ASSERT_EQ(win->leftList()->rowCount(), 3);
    ASSERT_TRUE(wxRemoveFile(listFile()));
    read("April");
    EXPECT_EQ(win->leftList()->rowCount(), 0);
    EXPECT_EQ(win->rightList()->rowCount(), 0);
    // The rows held by the list and the item count of the control are checked separately, since
    // either could keep the old state.
    EXPECT_EQ(win->leftList()->GetItemCount(), 0);
    EXPECT_EQ(leftSum(), "0,00");
    const auto before = snapshotWithDirs(db);
    // Reading counts as done even though it found no accounts, so saving reports success but
    // leaves the directory tree unchanged.
    save("Gespeichert!");
    EXPECT_EQ(snapshotWithDirs(db), before) << "no old rows under the new period's name";
}

TEST_F(BalanceTest, WithoutDatabaseSavingDoesNothingAfterReading) {
    open(6);
    // The database is taken away only after the window is open, so the reading itself has to cope
    // with it.
    file->setDB("");
    read("März");
    EXPECT_EQ(win->leftList()->rowCount(), 0);
    // The window counts as read, so the next click does not lead to the message "Keine Salden
    // gelesen!".
    EXPECT_TRUE(win->hasRead());
    click(lbID_SALD_SAVE); // no message box: an unexpected one fails the test
    file->setDB(db);
    EXPECT_FALSE(wxFileName::DirExists(db + "/Salden/SD2024"));
}

// ---- picture for a look by eye ------------------------------------------------

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path (the
// pages go to /path_gew.png and /path_bes.png): both pages read for March.
TEST_F(BalanceTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    // Stops before the null pointer could be turned into a std::string below.
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the stem of the PNGs to write";
    for (int kind : {5, 6}) {
        open(kind);
        // The stock page is read for the whole year, where 1600 shows 999,00; in March its balance
        // would be blank.
        read(kind == 5 ? "März" : "Gesamtjahr");
        EXPECT_TRUE(lbSaveShot(frame, std::string(out) + (kind == 5 ? "_gew.png" : "_bes.png")));
        frame->Destroy();
        frame = nullptr;
        flushPendingDeletes();
    }
}
