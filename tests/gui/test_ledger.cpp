// The general-ledger window and the posting viewer on a temporary database
// whose ledger sheets and journal come from records posted by the engine
// (the program clock moved for each record).
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbClock.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/ledger/lbBuDia.h"
#include "gui/ledger/lbBuLi.h"
#include "gui/ledger/lbBuWin.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/store/lbRowList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One booking line: debit number, name, amount, credit number, name, amount.
using Line = std::vector<const char*>;

class LedgerWinTest : public ::testing::Test, protected lbTestDb, protected lbWindowFixture<lbBuWin> {
protected:
    lbMemRows accounts{KN_COUNT};

    void SetUp() override {
        ASSERT_TRUE(created);
        ASSERT_EQ(loadChart("1776;Umsatzsteuer 19%;BSP;;;;;;;;;;;;;\r\n"
                            "2880;Kasse;BSA;;;;;;;;;;;;;\r\n"
                            "4400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n"
                            "6000;Wareneingang;EFA;;;;;;;;;;;;;\r\n",
                            accounts),
                  std::make_pair(4, 4));
    }
    void TearDown() override {
        ini->forgetList(&accounts);
        closeWindow();
    }

    // Posts a record at the given moment of March 2024 as saving it does:
    // the engine writes ledger sheets and account list, the journal lines go
    // to the month's journal. Returns the record's time stamp.
    wxString post(int day, int hour, const std::vector<Line>& lines, const char* voucher) {
        lbSetClock(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, 2024,
                              static_cast<wxDateTime::wxDateTime_t>(hour), 0, 0));
        lbMemRows booking(9);
        for (const Line& l : lines) {
            const int r = booking.appendRow();
            for (int c = 0; c < 6; ++c)
                booking.setCell(r, c, U(l[static_cast<size_t>(c)]));
            booking.setCell(r, 6, wxString::Format("%02d.03.2024", day));
            booking.setCell(r, 7, voucher);
            booking.setCell(r, 8, "Test");
        }
        lbMemRows journal(10);
        wxArrayString out;
        const wxString stamp = lbJetzt();
        EXPECT_EQ(lbJournalAddLines(journal, booking, stamp, out), static_cast<int>(lines.size()));
        std::string bytes;
        for (const wxString& l : out)
            bytes += lbToUtf8(l) + "\r\n";
        EXPECT_TRUE(lbAppendFile(journalFile(), bytes));
        return stamp;
    }

    // Three records of March 2024 touching the cash account.
    void postThree() {
        post(3, 9, {{"2880", "Kasse", "100,50", "4400", "Erlöse 19%", "100,50"}}, "A-1");
        post(4, 10, {{"6000", "Wareneingang", "50,00", "2880", "Kasse", "50,00"}}, "B-2");
        post(5, 11,
             {{"2880", "Kasse", "20,25", "4400", "Erlöse 19%", "17,02"},
              {"", "", "", "1776", "Umsatzsteuer 19%", "3,23"}},
             "C;3");
        lbSetClock(wxDateTime(6, wxDateTime::Mar, 2024, 8, 0, 0));
    }

    void open() { openWindow(WK_LEDGER); }

    wxTextCtrl* text(int id) const { return get<wxTextCtrl>(id); }
    wxRadioButton* rechts() const {
        for (wxWindow* child : win->GetChildren()) {
            auto* radio = dynamic_cast<wxRadioButton*>(child);
            if (radio && radio->GetLabel() == "rechts")
                return radio;
        }
        return nullptr;
    }
    std::vector<wxString> totals() const {
        return {text(lbID_BU_KSL)->GetValue(), text(lbID_BU_KHL)->GetValue(), text(lbID_BU_KSR)->GetValue(),
                text(lbID_BU_KHR)->GetValue()};
    }
};

} // namespace

TEST_F(LedgerWinTest, PageHasItsControls) {
    open();
    EXPECT_EQ(win->GetId(), 504);
    EXPECT_EQ(win->GetBackgroundColour(), wxColour(204, 255, 187));

    auto* years = get<lbDateCmb>(lbID_YEAR_CMB);
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->kind(), dtYears);
    EXPECT_EQ(years->GetStringSelection(), "2024");
    auto* account = text(lbID_BU_ACCOUNT);
    EXPECT_EQ(account->GetValue(), "2880 | Kasse");
    EXPECT_EQ(account->GetSize().GetWidth(), 150);

    struct Button {
        int id;
        const char* label;
        int width;
    };
    const Button buttons[] = {
        {lbID_BU_PICK, "<>", 30}, {lbID_BU_SHOW, "zeige", 60}, {lbID_BU_RECORD, "Buchung", 60}};
    for (const Button& b : buttons) {
        auto* button = get<wxButton>(b.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetSize().GetWidth(), b.width);
    }
    EXPECT_EQ(get<wxButton>(lbID_BU_SHOW)->GetSize(), wxSize(60, 25));
    auto* links = get<wxRadioButton>(lbID_BU_LEFT);
    ASSERT_TRUE(links && rechts());
    EXPECT_EQ(links->GetLabel(), "links");
    EXPECT_TRUE(links->GetValue());
    EXPECT_FALSE(rechts()->GetValue());

    // The top row from left to right, then the totals: read-only, right-aligned, empty.
    const int order[] = {lbID_YEAR_CMB, lbID_BU_PICK,   lbID_BU_ACCOUNT,
                         lbID_BU_SHOW,  lbID_BU_RECORD, lbID_BU_LEFT};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_GT(win->FindWindow(order[i])->GetPosition().x,
                  win->FindWindow(order[i - 1])->GetRect().GetRight());
    int x = rechts()->GetRect().GetRight();
    for (int id = lbID_BU_KSL; id <= lbID_BU_KHR; ++id) {
        wxTextCtrl* total = text(id);
        EXPECT_GT(total->GetPosition().x, x);
        x = total->GetRect().GetRight();
        EXPECT_EQ(total->GetSize(), wxSize(90, 25));
        EXPECT_FALSE(total->IsEditable());
        EXPECT_TRUE(total->HasFlag(wxTE_RIGHT));
        EXPECT_EQ(total->GetValue(), "");
    }

    // Two sheet lists side by side, 5 pixels apart, with the ledger columns.
    lbBuLi* left = win->leftList();
    lbBuLi* right = win->rightList();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(win->FindWindow(lbID_BU_LIST), left);
    EXPECT_EQ(right->GetId(), lbID_BU_LIST);
    EXPECT_EQ(right->GetPosition().x, left->GetRect().GetRight() + 1 + 5);
    EXPECT_EQ(left->GetPosition().y, right->GetPosition().y);
    for (lbBuLi* list : {left, right}) {
        EXPECT_TRUE(list->HasFlag(wxLC_VIRTUAL));
        EXPECT_EQ(list->GetBackgroundColour(), wxColour(204, 255, 255));
        EXPECT_EQ(list->GetMinSize().GetHeight(), 580);
        EXPECT_EQ(list->panel(), win);
        EXPECT_EQ(list->GetItemCount(), 0);
        ASSERT_EQ(list->GetColumnCount(), 8);
        for (int c = 0; c < 8; ++c) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(c, item);
            EXPECT_EQ(item.GetText(), stKoBo[c].heading);
            // The given width, or more where the heading would be cut ("1. Gegenk.").
            EXPECT_GE(list->GetColumnWidth(c), stKoBo[c].width);
            EXPECT_GE(list->GetColumnWidth(c), list->GetTextExtent(item.GetText()).GetWidth());
        }
    }
}

// The top row at a width where it does not fit on one line (a 1024-pixel
// screen): the four totals move to the second line together, none is left
// on its own ("KHR" alone on the second line before).
TEST_F(LedgerWinTest, TheTotalsWrapTogetherWhenTheRowIsTooWide) {
    open();
    for (const int width : {1210, 1024, 760}) {
        SCOPED_TRACE(width);
        frame->SetSize(width, 760);
        frame->Layout();
        wxTheApp->Yield(true);
        // Controls on one line share their middle; a second line starts below the first.
        auto middle = [](wxWindow* w) { return w->GetRect().GetY() + w->GetRect().GetHeight() / 2; };
        wxWindow* years = get<wxWindow>(lbID_YEAR_CMB);
        EXPECT_NEAR(middle(get<wxWindow>(lbID_BU_LEFT)), middle(years), 1);
        for (int id = lbID_BU_KHL; id <= lbID_BU_KHR; ++id)
            EXPECT_NEAR(middle(text(id)), middle(text(lbID_BU_KSL)), 1);
        EXPECT_LE(text(lbID_BU_KHR)->GetRect().GetRight(), win->GetClientSize().GetWidth());
        if (width == 1210)
            EXPECT_NEAR(middle(text(lbID_BU_KSL)), middle(years), 1);
        else
            EXPECT_GT(text(lbID_BU_KSL)->GetPosition().y, years->GetRect().GetBottom());
    }
}

TEST_F(LedgerWinTest, ZeigeFillsTheChosenSideWithItsTotals) {
    postThree();
    open();
    lbBuLi* left = win->leftList();
    lbBuLi* right = win->rightList();

    click(lbID_BU_SHOW);
    EXPECT_EQ(left->GetItemCount(), 3);
    EXPECT_EQ(columnOf(*left, 0),
              (std::vector<wxString>{"03.03.2024 09:00:00", "04.03.2024 10:00:00", "05.03.2024 11:00:00"}));
    EXPECT_EQ(left->GetItemText(1, 4), "50,00"); // what the control shows
    EXPECT_EQ(totals(), (std::vector<wxString>{"120,75", "50,00", "", ""}));

    // "rechts" with a bare number fills the right list; the left one stays.
    rechts()->SetValue(true);
    ASSERT_FALSE(get<wxRadioButton>(lbID_BU_LEFT)->GetValue());
    text(lbID_BU_ACCOUNT)->SetValue(" 4400 ");
    click(lbID_BU_SHOW);
    EXPECT_EQ(right->GetItemCount(), 2);
    EXPECT_EQ(columnOf(*right, 4), (std::vector<wxString>{"100,50", "17,02"}));
    EXPECT_EQ(left->GetItemCount(), 3);
    EXPECT_EQ(totals(), (std::vector<wxString>{"120,75", "50,00", "0,00", "117,52"}));

    // Another year has no sheet: that side is emptied, its totals are 0,00,
    // and browsing made no directory.
    const auto before = snapshotWithDirs(db);
    get<lbDateCmb>(lbID_YEAR_CMB)->SetStringSelection("2023");
    click(lbID_BU_SHOW);
    EXPECT_EQ(right->GetItemCount(), 0);
    EXPECT_EQ(left->GetItemCount(), 3);
    EXPECT_EQ(totals(), (std::vector<wxString>{"120,75", "50,00", "0,00", "0,00"}));
    EXPECT_EQ(snapshotWithDirs(db), before);
}

TEST_F(LedgerWinTest, UnknownAccountIsToldAndEmptiesTheSide) {
    postThree();
    open();
    click(lbID_BU_SHOW);
    ASSERT_EQ(win->leftList()->GetItemCount(), 3);

    text(lbID_BU_ACCOUNT)->SetValue("9999 | Nirgends");
    // The message names just the part before the bar: "9999 | Nirgends" becomes 9999.
    wxTEST_DIALOG(click(lbID_BU_SHOW), lbExpectMessage("Konto:9999gibt es nicht!", "Hauptbuch"));
    // Rows of the previous account must not stay under an account that does not exist.
    EXPECT_EQ(win->leftList()->GetItemCount(), 0);
    EXPECT_EQ(totals(), (std::vector<wxString>{"0,00", "0,00", "", ""}));
}

TEST_F(LedgerWinTest, PickerWritesNumberBarName) {
    open();
    wxTEST_DIALOG(click(lbID_BU_PICK), lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
                      auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_KONU_LIST));
                      EXPECT_NE(list, nullptr);
                      if (list)
                          list->SetSelection(2);
                      return wxID_OK;
                  }));
    EXPECT_EQ(text(lbID_BU_ACCOUNT)->GetValue(), U("4400 | Erlöse 19%"));

    // Cancelling must leave the field as the first pick wrote it.
    wxTEST_DIALOG(click(lbID_BU_PICK), lbExpectDialog<lbKoNuD>([](lbKoNuD*) { return wxID_CANCEL; }));
    EXPECT_EQ(text(lbID_BU_ACCOUNT)->GetValue(), U("4400 | Erlöse 19%"));
}

TEST_F(LedgerWinTest, BuchungShowsTheRecordOfTheSelectedLine) {
    postThree();
    open();
    click(lbID_BU_SHOW);
    lbBuLi* left = win->leftList();
    ASSERT_EQ(left->GetItemCount(), 3);

    // Without a selected row nothing opens (an unexpected dialog fails the test).
    click(lbID_BU_RECORD);

    // The text shown is the account as the list was loaded, not the field now.
    text(lbID_BU_ACCOUNT)->SetValue("6000");
    left->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(click(lbID_BU_RECORD), lbExpectDialog<lbBuDia>([](lbBuDia* dlg) {
                      EXPECT_EQ(dlg->GetTitle(), "Buchung ansehen");
                      EXPECT_EQ(dlg->GetBackgroundColour(), wxColour(255, 187, 255));
                      auto field = [dlg](int id) { return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id)); };
                      EXPECT_TRUE(field(lbID_BUD_TEXT) && field(lbID_BUD_EINGANG) && field(lbID_BUD_BELEG));
                      if (!field(lbID_BUD_TEXT) || !field(lbID_BUD_EINGANG) || !field(lbID_BUD_BELEG))
                          return wxID_CANCEL;
                      EXPECT_EQ(field(lbID_BUD_TEXT)->GetValue(), "05.03.2024 11:00:00\t2880 | Kasse");
                      EXPECT_EQ(field(lbID_BUD_EINGANG)->GetValue(), "05.03.2024");
                      EXPECT_EQ(field(lbID_BUD_BELEG)->GetValue(), "C;3");
                      // Written around the engine, the record has no number.
                      EXPECT_TRUE(field(lbID_BUD_NUMBER) && field(lbID_BUD_NUMBER)->GetValue().empty());
                      for (int id : {lbID_BUD_TEXT, lbID_BUD_EINGANG, lbID_BUD_BELEG, lbID_BUD_NUMBER})
                          EXPECT_FALSE(field(id)->IsEditable());
                      auto* close = dynamic_cast<wxButton*>(dlg->FindWindow(wxID_CANCEL));
                      EXPECT_TRUE(close && close->GetLabel() == "Beenden");

                      auto* list = dynamic_cast<lbRowList*>(dlg->FindWindow(lbID_BUD_LIST));
                      EXPECT_NE(list, nullptr);
                      if (!list)
                          return wxID_CANCEL;
                      const char* headings[] = {"Ko. Nr.", "Konto ", "KS Betrag", "KH Betrag"};
                      const wxListColumnFormat aligns[] = {wxLIST_FORMAT_LEFT, wxLIST_FORMAT_LEFT,
                                                           wxLIST_FORMAT_RIGHT, wxLIST_FORMAT_RIGHT};
                      for (int c = 0; c < 4; ++c) {
                          wxListItem item;
                          item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
                          list->GetColumn(c, item);
                          EXPECT_EQ(item.GetText(), headings[c]);
                          EXPECT_EQ(item.GetAlign(), aligns[c]);
                      }
                      EXPECT_EQ(cellsOf(*list), (lbCells{{"2880", "Kasse", "20,25", ""},
                                                         {"4400", U("Erlöse 19%"), "", "17,02"},
                                                         {"1776", "Umsatzsteuer 19%", "", "3,23"}}));
                      EXPECT_EQ(list->GetItemCount(), 3);
                      return wxID_CANCEL;
                  }));
    flushPendingDeletes();
    for (wxWindow* w : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<lbBuDia*>(w), nullptr) << "the viewer is destroyed after use";

    // Loading the side again drops the selection: "Buchung" opens nothing.
    text(lbID_BU_ACCOUNT)->SetValue("2880");
    click(lbID_BU_SHOW);
    ASSERT_EQ(left->GetItemCount(), 3);
    EXPECT_EQ(left->firstSelected(), -1);
    click(lbID_BU_RECORD);
}

// "Buchung" shows the record of the row the user clicked, in whichever list,
// not of the list the radio button names.
TEST_F(LedgerWinTest, BuchungFollowsTheClickedRow) {
    postThree();
    open();
    click(lbID_BU_SHOW); // 2880 on the left
    rechts()->SetValue(true);
    text(lbID_BU_ACCOUNT)->SetValue("4400");
    click(lbID_BU_SHOW);
    lbBuLi* left = win->leftList();
    lbBuLi* right = win->rightList();
    ASSERT_EQ(right->GetItemCount(), 2);

    const auto expectRecord = [](const wxString& shown, const lbCells& rows) {
        return lbExpectDialog<lbBuDia>([shown, rows](lbBuDia* dlg) {
            auto* field = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_BUD_TEXT));
            auto* list = dynamic_cast<lbRowList*>(dlg->FindWindow(lbID_BUD_LIST));
            EXPECT_TRUE(field && list);
            if (field && list) {
                EXPECT_EQ(field->GetValue(), shown);
                EXPECT_EQ(cellsOf(*list), rows);
            }
            return wxID_CANCEL;
        });
    };
    // "links" chosen, a row of the right list clicked.
    get<wxRadioButton>(lbID_BU_LEFT)->SetValue(true);
    lbClickRow(right, 0);
    wxTEST_DIALOG(click(lbID_BU_RECORD),
                  expectRecord("03.03.2024 09:00:00\t4400",
                               {{"2880", "Kasse", "100,50", ""}, {"4400", U("Erlöse 19%"), "", "100,50"}}));
    // "rechts" chosen, a row of the left list clicked.
    rechts()->SetValue(true);
    lbClickRow(left, 1);
    wxTEST_DIALOG(click(lbID_BU_RECORD),
                  expectRecord("04.03.2024 10:00:00\t2880 | Kasse",
                               {{"6000", "Wareneingang", "50,00", ""}, {"2880", "Kasse", "", "50,00"}}));
}

// The viewer shows a record's amounts as the ledger does ("10.500,00"); its
// cells keep the journal's text.
TEST_F(LedgerWinTest, BuchungShowsAmountsInTheDisplayForm) {
    post(6, 9, {{"6000", "Wareneingang", "10500,00", "2880", "Kasse", "10500,00"}}, "D-4");
    open();
    text(lbID_BU_ACCOUNT)->SetValue("6000");
    click(lbID_BU_SHOW);
    lbBuLi* left = win->leftList();
    ASSERT_EQ(left->GetItemCount(), 1);
    EXPECT_EQ(left->GetItemText(0, 2), "10.500,00");
    lbClickRow(left, 0);
    wxTEST_DIALOG(click(lbID_BU_RECORD), lbExpectDialog<lbBuDia>([](lbBuDia* dlg) {
                      auto* list = dynamic_cast<lbRowList*>(dlg->FindWindow(lbID_BUD_LIST));
                      EXPECT_NE(list, nullptr);
                      if (!list)
                          return wxID_CANCEL;
                      EXPECT_EQ(cellsOf(*list), (lbCells{{"6000", "Wareneingang", "10500,00", ""},
                                                         {"2880", "Kasse", "", "10500,00"}}));
                      EXPECT_EQ(list->GetItemText(0, 2), "10.500,00");
                      EXPECT_EQ(list->GetItemText(1, 3), "10.500,00");
                      EXPECT_EQ(list->GetItemText(1, 2), "");
                      return wxID_CANCEL;
                  }));
}

// ---- pictures for a look by eye -----------------------------------------------

namespace {

// Lets the windows draw.
void settle() {
    // Twenty rounds of at least 20 ms, so about 0.4 seconds for drawing and window manager events.
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// The screen under a window as X shows it, children included, as a PNG.
void saveShot(wxWindow* window, const wxString& path) {
    // Screen coordinates, because the picture is cut from the root window; anything covering the
    // window would be in it too.
    const wxRect r = window->GetScreenRect();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.x, r.y, r.width, r.height);
    ASSERT_NE(shot, nullptr);
    // EXPECT lets the function go on to the unref below, which releases the picture even if saving
    // failed.
    EXPECT_TRUE(gdk_pixbuf_save(shot, path.utf8_str(), "png", nullptr, nullptr));
    g_object_unref(shot);
}

} // namespace

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png:
// the page with the sheets of the cash account (left) and the revenue
// account (right), a line of the left one selected; and the viewer of that
// line in /path.png.viewer.png.
TEST_F(LedgerWinTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    postThree();
    for (int day = 10; day < 31; ++day)
        post(day, 12,
             {{"2880", "Kasse", "11,90", "4400", "Erlöse 19%", "10,00"},
              {"", "", "", "1776", "Umsatzsteuer 19%", "1,90"}},
             "Q");
    open();
    click(lbID_BU_SHOW);
    rechts()->SetValue(true);
    text(lbID_BU_ACCOUNT)->SetValue(U("4400 | Erlöse 19%"));
    click(lbID_BU_SHOW);
    win->leftList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    settle();
    frame->Raise();
    frame->Update();
    saveShot(frame, out);

    // The viewer of the selected line, shown without waiting, beside it.
    auto* viewer = new lbBuDia(win, "05.03.2024 11:00:00", "05.03.2024 11:00:00\t2880 | Kasse");
    viewer->Show();
    settle();
    saveShot(viewer, wxString(out) + ".viewer.png");
    viewer->Destroy();
}
