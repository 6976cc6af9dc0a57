// The reversal dialog "Storno" on a temporary database with a small chart:
// its controls, choosing a month and a record, and the whole road through the
// entry window: a saved record reversed, the reversal saved, the accounts
// back at zero, and a second reversal of the same record asked about first.
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbStorno.h"
#include "core/store/lbClock.h"
#include "core/store/lbTables.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbFaWin.h"
#include "gui/entry/lbStDiaD.h"
#include "gui/posting/lbJourLi.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestCharts.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Finds a control by its id anywhere below parent and casts it to the class the test expects. A
// missing id is reported with its number but does not end the test. A missing window and a window
// of another class both give null, so callers rely on the id and the class belonging together.
template <class T> T* child(wxWindow* parent, int id) {
    wxWindow* w = parent->FindWindow(id);
    EXPECT_NE(w, nullptr) << "no window " << id;
    return dynamic_cast<T*>(w);
}

// The month of the fixed clock (March 2024), newest record last in the file.
const std::string kMarch =
    "01.03.2024 10:00:00;4400;;10,00;1200;;10,00;01.03.2024;A;z;\r\n"
    "02.03.2024 11:00:00;6000;Wareneingang;100,00;4400;Erlöse 19%;119,00;02.03.2024;R1;y;\r\n"
    "-;2600;Vorsteuer 19%;19,00;;;;02.03.2024;R1;y;\r\n";

class StornoTest : public ::testing::Test, protected lbTestDb {
protected:
    lbMemRows accounts{15};
    wxFrame* frame = nullptr;
    // Null until openEntry() runs. addLine() and storno() work on this window, so a test calls
    // openEntry() before either of them. The frame owns the window.
    lbFaWin* win = nullptr;

    void SetUp() override {
        ASSERT_TRUE(created);
        ASSERT_EQ(loadChart(lbEntryChart, accounts), std::make_pair(4, 4));
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1210, 760));
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        flushPendingDeletes();
    }

    void openEntry() {
        win = new lbFaWin(frame, 0);
        frame->SendSizeEvent();
    }
    void addLine(const std::vector<const char*>& texts) {
        for (int i = 0; i < LF_COUNT; ++i)
            child<wxTextCtrl>(win, lbID_FA_FIELD + i)
                ->SetValue(U(i < static_cast<int>(texts.size()) ? texts[i] : ""));
        ASSERT_TRUE(lbClick(win, lbID_FA_ADD));
    }
    // "Storno" in the entry window, the dialog answered by fn.
    void storno(std::function<int(lbStDiaD*)> fn) {
        wxTEST_DIALOG(lbClick(win, lbID_FA_STORNO), lbExpectDialog<lbStDiaD>(std::move(fn)));
    }
    static wxString key(lbStDiaD* dlg) { return child<wxTextCtrl>(dlg, lbID_ST_KEY)->GetValue(); }
};

} // namespace

TEST_F(StornoTest, DialogShowsTheMonthNewestFirstWithItsNewestRecordSelected) {
    lbSpit(journalFile(), kMarch);
    lbStDiaD dlg(frame);
    EXPECT_EQ(dlg.GetTitle(), "Storno");
    EXPECT_EQ(dlg.GetBackgroundColour(), wxColour(221, 221, 255));
    EXPECT_GE(dlg.GetSize().GetWidth(), 790);
    lbExpectControls(&dlg, {{wxID_OK, "In Liste schreiben", 120},
                            {lbID_ST_SHOW, "Journal wählen", 120},
                            {wxID_CANCEL, "Abbruch", 0}});
    std::vector<wxString> labels;
    for (wxWindow* w : dlg.GetChildren())
        if (auto* st = dynamic_cast<wxStaticText*>(w))
            labels.push_back(st->GetLabel());
    EXPECT_EQ(labels, (std::vector<wxString>{"Die Stornobuchung wird nur in die Liste geschrieben.\n"
                                             "Sie ist erst nach dem Speichern wirksam!",
                                             "Buchungsdatum "}));
    EXPECT_EQ(child<wxTextCtrl>(&dlg, lbID_ST_DATE)->GetValue(), "03.03.2024") << "today";
    EXPECT_EQ(child<lbDateCmb>(&dlg, lbID_YEAR_CMB)->getIData(), 2024);
    EXPECT_EQ(child<lbDateCmb>(&dlg, lbID_MONTH_CMB)->getIData(), 2);
    auto* keyField = child<wxTextCtrl>(&dlg, lbID_ST_KEY);
    EXPECT_FALSE(keyField->IsEditable());
    EXPECT_EQ(keyField->GetSize().GetWidth(), 150);

    lbJourLi* list = child<lbJourLi>(&dlg, lbID_ST_LIST);
    ASSERT_EQ(list, dlg.journalList());
    std::vector<wxString> heads;
    wxListItem col;
    col.SetMask(wxLIST_MASK_TEXT);
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        list->GetColumn(c, col);
        heads.push_back(col.GetText());
    }
    EXPECT_EQ(heads, (std::vector<wxString>{"Nr.", "Datum", "KS Nr", "Konto Soll", "KS Betrag", "KH Nr",
                                            "Konto Haben", "KH Betrag", "Eingang"}));
    EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent("02.03.2024 11:00:00").GetWidth());
    EXPECT_GE(list->GetSize().GetHeight(), 380);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->cell(0, 0), "02.03.2024 11:00:00");
    EXPECT_EQ(dlg.selectedRow(), 0);
    EXPECT_EQ(list->firstSelected(), 0);
    EXPECT_EQ(key(&dlg), "02.03.2024 11:00:00");

    // A record's first row is taken as it is; a continuation row selects
    // the first row of its record.
    lbClickRow(list, 2);
    EXPECT_EQ(dlg.selectedRow(), 2);
    EXPECT_EQ(key(&dlg), "01.03.2024 10:00:00");
    wxArrayString ex;
    ASSERT_TRUE(dlg.getLines(ex));
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{
                               "Storno", "1200\t\t10,00\t4400\t\t10,00\t01.03.2024 10:00:00\tStorno\t\t"}));
    for (int i = 0; i < 2; ++i) { // also when its record is the one remembered
        lbClickRow(list, 1);
        EXPECT_EQ(dlg.selectedRow(), 0);
        EXPECT_EQ(list->firstSelected(), 0);
        EXPECT_EQ(list->GetSelectedItemCount(), 1);
        EXPECT_EQ(key(&dlg), "02.03.2024 11:00:00");
    }
}

TEST_F(StornoTest, ChosenMonthIsShownInFileOrder) {
    lbSpit(journalFile(), kMarch);
    // The first two rows are continuations ("-") with no stamped row above them; the only record
    // starts at row 2 and continues in row 3.
    lbSpit(journalFile("Februar_2023.csv"), "-;1;;1,00;;;;x;;;\r\n"
                                            "-;2;;1,00;;;;x;;;\r\n"
                                            "05.02.2023 09:00:00;1200;;7,00;4400;;7,00;05.02.2023;B;;\r\n"
                                            "-;2600;;1,00;4400;;1,00;05.02.2023;B;;\r\n");
    lbStDiaD dlg(frame);
    lbJourLi* list = dlg.journalList();
    auto choose = [&](const wxString& month, const wxString& year) {
        child<lbDateCmb>(&dlg, lbID_MONTH_CMB)->SetStringSelection(month);
        child<lbDateCmb>(&dlg, lbID_YEAR_CMB)->SetStringSelection(year);
        // Setting a selection from code sends no event in wxWidgets, so the button is what loads
        // the chosen month.
        ASSERT_TRUE(lbClick(&dlg, lbID_ST_SHOW));
    };

    // Row 0 belongs to no record: nothing is selected, nothing reversed.
    choose("Februar", "2023");
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->cell(2, 0), "05.02.2023 09:00:00");
    EXPECT_EQ(dlg.selectedRow(), -1);
    EXPECT_EQ(list->firstSelected(), -1);
    EXPECT_EQ(key(&dlg), "");
    // Filled beforehand, so the check for an empty list shows that getLines() clears old contents
    // even when it returns false.
    wxArrayString ex = fieldsOf({"alt"});
    EXPECT_FALSE(dlg.getLines(ex));
    EXPECT_TRUE(ex.empty());
    // Above row 1 there is only another continuation row, so the search for a first row finds none
    // and the click leaves nothing selected.
    lbClickRow(list, 1);
    EXPECT_EQ(dlg.selectedRow(), -1);
    EXPECT_EQ(list->firstSelected(), -1);
    lbClickRow(list, 3);
    EXPECT_EQ(dlg.selectedRow(), 2);
    EXPECT_EQ(key(&dlg), "05.02.2023 09:00:00");
    ASSERT_TRUE(dlg.getLines(ex));
    // The heading and one line for each of the record's two rows.
    EXPECT_EQ(ex.size(), 3u);

    // March in file order: the oldest record first, and selected.
    choose(U("März"), "2024");
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(key(&dlg), "01.03.2024 10:00:00");
    EXPECT_EQ(dlg.selectedRow(), 0);

    // A month without a journal shows nothing (not the month before).
    choose("Januar", "2024");
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(dlg.selectedRow(), -1);
    EXPECT_EQ(key(&dlg), "");
}

TEST_F(StornoTest, SavedRecordIsReversedAndAReversalAskedAboutAgain) {
    openEntry();
    // "In Liste schreiben" on an empty journal changes nothing.
    addLine({"4400", "", "1,00", "1200", "", "1,00"});
    const lbCells typed = cellsOf(*win->lineList());
    storno([&](lbStDiaD* dlg) {
        EXPECT_EQ(dlg->selectedRow(), -1);
        return wxID_OK;
    });
    EXPECT_EQ(cellsOf(*win->lineList()), typed);
    EXPECT_TRUE(win->exchangeList().empty());

    // The record to reverse; "Abbruch" changes nothing either.
    ASSERT_TRUE(lbClick(win, lbID_FA_CLEAR));
    addLine({"6000", "Wareneingang", "100,00", "4400", "Erlöse 19%", "119,00", "03.03.2024", "R1", "Ware"});
    addLine({"2600", "Vorsteuer 19%", "19,00", "", "", "", "03.03.2024", "R1", "Ware"});
    ASSERT_TRUE(lbClick(win, lbID_FA_SAVE));
    ASSERT_EQ(win->lineList()->rowCount(), 0);
    addLine({"4400", "", "1,00", "1200", "", "1,00"});
    storno([&](lbStDiaD* dlg) {
        EXPECT_EQ(dlg->selectedRow(), 0);
        return wxID_CANCEL;
    });
    EXPECT_EQ(cellsOf(*win->lineList()), typed);
    ASSERT_TRUE(lbClick(win, lbID_FA_CLEAR));
    const std::string original = lbSlurp(journalFile());
    const std::string stamp = "03.03.2024 14:05:09";
    ASSERT_EQ(original.substr(0, 20), stamp + ";");

    // Reversed a minute later, then saved.
    lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 6, 0));
    storno([&](lbStDiaD* dlg) {
        EXPECT_EQ(key(dlg), stamp);
        return wxID_OK;
    });
    // The reversal names the record's number, 1 in these books.
    const lbCells reversed = {
        {"4400", U("Erlöse 19%"), "119,00", "6000", "Wareneingang", "100,00", stamp, "Storno",
         "Storno Nr. 1"},
        {"", "", "", "2600", "Vorsteuer 19%", "19,00", stamp, "Storno", "Storno Nr. 1"}};
    EXPECT_EQ(cellsOf(*win->lineList()), reversed);
    EXPECT_TRUE(win->isPending());
    ASSERT_TRUE(lbClick(win, lbID_FA_SAVE));
    EXPECT_EQ(lbSlurp(journalFile()),
              original +
                  U("03.03.2024 14:06:00;4400;Erlöse 19%;119,00;6000;Wareneingang;100,00;03.03.2024 14:05:09;"
                    "Storno;Storno Nr. 1;\r\n-;;;;2600;Vorsteuer 19%;19,00;03.03.2024 14:05:09;Storno;Storno "
                    "Nr. 1;\r\n")
                      .utf8_string());
    for (const char* nr : {"6000", "4400", "2600"}) {
        SCOPED_TRACE(nr);
        lbMemRows line(KN_COUNT);
        lbFile::fillRow(line, line.appendRow(), U(listLine(nr).c_str()), ';');
        EXPECT_EQ(line.cell(0, KN_SALDO), "0,00");
    }

    // The same record again: the question; "Nein" leaves the lines, "Ja" fills them.
    struct Case {
        int answer;
        lbCells lines;
    };
    const Case cases[] = {{wxID_NO, {}}, {wxID_YES, reversed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(lbClick(win, lbID_FA_CLEAR));
        wxTEST_DIALOG(lbClick(win, lbID_FA_STORNO), lbExpectDialog<lbStDiaD>([&](lbStDiaD* dlg) {
                          EXPECT_EQ(key(dlg), "03.03.2024 14:06:00") << "the reversal is the newest record";
                          lbClickRow(dlg->journalList(), 3);
                          EXPECT_EQ(key(dlg), stamp);
                          return wxID_OK;
                      }),
                      lbExpectDialog<wxMessageDialog>([&](wxMessageDialog* ask) {
                          EXPECT_EQ(ask->GetMessage(),
                                    "Dieser Buchungssatz wurde bereits storniert.\nTrotzdem stornieren?");
                          EXPECT_EQ(ask->GetTitle(), "Storno");
                          EXPECT_EQ(ask->GetYesLabel(), "Ja");
                          EXPECT_EQ(ask->GetNoLabel(), "Nein");
                          return c.answer;
                      }));
        EXPECT_EQ(cellsOf(*win->lineList()), c.lines);
        EXPECT_TRUE(win->exchangeList().empty());
    }

    // The reversal itself can be reversed without a question.
    ASSERT_TRUE(lbClick(win, lbID_FA_CLEAR));
    storno([](lbStDiaD*) { return wxID_OK; });
    ASSERT_EQ(win->lineList()->rowCount(), 2);
    EXPECT_EQ(win->lineList()->cell(0, 0), "6000");
    EXPECT_EQ(win->lineList()->cell(0, LF_DATE), "03.03.2024 14:06:00");
    EXPECT_EQ(win->lineList()->cell(0, LF_REMARK), "Storno Nr. 2");
}

// A reversal is booked on the date the user chooses in the dialog (today
// unless changed): the entry window takes it as its booking date. A date
// after today is refused in the dialog. The reversal of a March record
// booked in February is still found as an earlier reversal.
TEST_F(StornoTest, ReversalIsBookedOnTheDateChosenInTheDialog) {
    lbSpit(journalFile(), kMarch);
    openEntry();
    wxTEST_DIALOG(lbClick(win, lbID_FA_STORNO), lbExpectDialog<lbStDiaD>([&](lbStDiaD* dlg) {
                      EXPECT_EQ(key(dlg), "02.03.2024 11:00:00");
                      auto* date = child<wxTextCtrl>(dlg, lbID_ST_DATE);
                      date->SetValue("05.03.2024");
                      wxTEST_DIALOG(lbClick(dlg, wxID_OK),
                                    lbExpectMessage("Das Buchungsdatum liegt in der Zukunft!", "Storno"));
                      date->SetValue("29.02.2024");
                      return wxID_OK;
                  }));
    EXPECT_EQ(win->bookingDate(), "29.02.2024");
    ASSERT_EQ(win->lineList()->rowCount(), 2);
    ASSERT_TRUE(lbClick(win, lbID_FA_SAVE));
    EXPECT_EQ(win->lineList()->rowCount(), 0);
    EXPECT_EQ(lbSlurp(journalFile("Februar_2024.csv")).substr(0, 26), "29.02.2024 14:05:09;4400;E");
    EXPECT_TRUE(lbWasReversed("02.03.2024 11:00:00"));
}

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/dir:
// writes storno.png there, a continuation row clicked.
TEST_F(StornoTest, DISABLED_Screenshot) {
    const char* dir = std::getenv("LODO_SHOT");
    ASSERT_NE(dir, nullptr) << "set LODO_SHOT to a directory";
    lbSpit(journalFile(), kMarch);
    lbStDiaD dlg(frame);
    // The window has to be on screen before a picture of it can be taken.
    dlg.Show();
    lbClickRow(dlg.journalList(), 1);
    EXPECT_TRUE(lbSaveShot(&dlg, wxString(dir) + "/storno.png"));
}
