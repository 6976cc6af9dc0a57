// Booking templates in the GUI: the template editor "Buchungsvorlage" on an
// exchange list, the template list "Vorlage" on a temporary database, and
// the whole road through the running program: a record of the entry window
// stored as a template and listed by the main menu's "&Vorlagen..".
#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbVorlF.h"
#include "core/store/lbClock.h"
#include "core/store/lbTables.h"
#include "gui/app/lbAbW.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbMenuBar.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbStartup.h"
#include "gui/entry/lbBCDial.h"
#include "gui/entry/lbDateD.h"
#include "gui/entry/lbFaWin.h"
#include "gui/entry/lbVorlCmb.h"
#include "gui/entry/lbVorlD.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/store/lbRowList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A line of the template file has eleven cells, each ended by a tab: the template's name, a
// two-digit line number, and the nine fields in LF_ order. Here date and voucher are empty, which
// gives the run of tabs after the second 50,00. The quotes in the remark have to come through
// reading and writing unchanged.
const std::string kAbschlag =
    "Abschlag\t01\t6300\tStrom\t50,00\t1200\tBank\t50,00\t\t\t\"Q1\" Abschlag\t\r\n";
// Two lines under one name make one template; the second cell numbers them 01 and 02. "..." stands
// in the voucher cell of both.
const std::string kMiete =
    "Miete\t01\t6700\tMiete\t1000,00\t1200\tBank\t1000,00\t01.03.2024\t...\tMärz\t\r\n"
    "Miete\t02\t6710\tNebenkosten\t150,00\t1200\tBank\t150,00\t01.03.2024\t...\tNK\t\r\n";

// Finds a control by id, at whatever depth below parent. The function returns a value, so it can't
// use the ASSERT macros: a missing id is recorded as a failure and the test goes on. The result is
// null when there is no such window and also when the window isn't a T.
template <class T> T* child(wxWindow* parent, int id) {
    wxWindow* w = parent->FindWindow(id);
    EXPECT_NE(w, nullptr) << "no window " << id;
    return dynamic_cast<T*>(w);
}

// The template dialogs on a temporary database with a small chart, in a
// frame of their own.
class TemplateDialogTest : public ::testing::Test, protected lbTestDb {
protected:
    lbMemRows accounts{15};
    wxFrame* frame = nullptr;
    // The global lbAbOb points here while a test runs, so the tests don't touch the object it
    // pointed to before.
    lbAbW clip;
    // What lbAbOb held before SetUp. TearDown has to put it back, since clip dies with the fixture
    // and the global would point to a destroyed object.
    lbAbW* savedClip = nullptr;

    void SetUp() override {
        ASSERT_TRUE(created);
        savedClip = lbAbOb;
        lbAbOb = &clip;
        // Two accounts, and their order counts: the account picker test selects index 1 and
        // expects 6700.
        ASSERT_EQ(loadChart("1200;Bank;BSA;;;;;;;;;;;;;\r\n6700;Miete;EFA;;;;;;;;;;;;;\r\n", accounts),
                  std::make_pair(2, 2));
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo");
        frame->Show();
    }
    void TearDown() override {
        // For a top-level window Destroy only schedules the deletion, so the pending deletes are
        // flushed while lbAbOb still points to clip. The old pointer goes back last.
        frame->Destroy();
        flushPendingDeletes();
        lbAbOb = savedClip;
    }

    wxString templateFile() const { return db + "/Vorlagen/Buchungen.txt"; }

    // The nine fields have consecutive ids from lbID_BC_FIELD on, so an LF_ index is also the
    // offset to its control.
    static wxTextCtrl* field(wxWindow* dlg, int column) {
        return child<wxTextCtrl>(dlg, lbID_BC_FIELD + column);
    }
    // Reads what the dialog shows, in LF_ order. This can differ from the exchange list, which
    // takes over typed text only when the dialog stores the line.
    static std::vector<wxString> fieldTexts(wxWindow* dlg) {
        std::vector<wxString> out;
        for (int i = 0; i < LF_COUNT; ++i)
            out.push_back(field(dlg, i)->GetValue());
        return out;
    }
    // Sets all nine fields, blanking those past the end of texts, so nothing of the line shown
    // before remains. With six texts, columns 0 to 5 are filled and date, voucher and remark are
    // emptied.
    static void typeLine(wxWindow* dlg, const std::vector<const char*>& texts) {
        for (int i = 0; i < LF_COUNT; ++i)
            field(dlg, i)->SetValue(i < static_cast<int>(texts.size()) ? U(texts[i]) : wxString());
    }
    static std::vector<wxString> entries(wxWindow* dlg) {
        return cellsOf(child<wxListBox>(dlg, lbID_BC_LINES)->GetStrings());
    }
    // SetSelection moves the mark without sending an event, so the list box event a user's click
    // would cause is sent by hand. The selection has already moved when the handler runs, as with
    // a real click: the dialog has to know by itself which line its fields belonged to.
    // ProcessEvent returns after the handler, so the result can be checked at once.
    static void selectLine(wxWindow* dlg, int i) {
        auto* list = child<wxListBox>(dlg, lbID_BC_LINES);
        list->SetSelection(i);
        wxCommandEvent ev(wxEVT_LISTBOX, lbID_BC_LINES);
        ev.SetEventObject(list);
        ev.SetInt(i);
        list->GetEventHandler()->ProcessEvent(ev);
    }
};

} // namespace

// ---- the template editor ------------------------------------------------------

TEST_F(TemplateDialogTest, EditorHasItsControls) {
    // The dialogs work on the caller's array, so it is declared before the dialog and outlives it.
    wxArrayString ex;
    lbBCDial dlg(frame, ex);
    dlg.Show();
    // Lets the pending size and layout events run before sizes are compared, some of them exactly.
    wxTheApp->Yield(true);
    EXPECT_EQ(dlg.GetTitle(), "Buchungsvorlage");
    EXPECT_EQ(dlg.GetBackgroundColour(), wxColour(255, 238, 187));
    EXPECT_GE(dlg.GetSize().GetWidth(), 660);
    EXPECT_GE(dlg.GetSize().GetHeight(), 510);

    // With an empty record: the first name, no lines, empty fields.
    EXPECT_EQ(child<wxTextCtrl>(&dlg, lbID_BC_NAME)->GetValue(), "Vorlage1");
    EXPECT_EQ(child<wxTextCtrl>(&dlg, lbID_BC_NAME)->GetSize().GetWidth(), 520);
    EXPECT_TRUE(entries(&dlg).empty());
    EXPECT_EQ(child<wxListBox>(&dlg, lbID_BC_LINES)->GetSize(), wxSize(100, 150));
    EXPECT_NE(child<lbVorlCmb>(&dlg, lbID_BC_TEMPLATES), nullptr);

    // The later tests click the buttons with plain numbers: 420 and 425 move a line down and up,
    // 430 adds and 435 removes one, 472 and 475 empty the debit and the credit account, 465 picks
    // the credit account, 467 fills the credit amount, 468 the date and 469 the voucher.
    lbExpectControls(&dlg, {{lbID_BC_CHOOSE, "Vorlage wählen", 0},
                            {420, "v", 20},
                            {425, "^", 20},
                            {430, "+", 20},
                            {435, "x", 20},
                            {472, "x", 20},
                            {475, "x", 20},
                            {462, "<>", 20},
                            {465, "<>", 20},
                            {464, "%", 20},
                            {467, "%", 20},
                            {468, "<>", 20},
                            {469, "<>", 20},
                            {lbID_BC_SAVE, "Vorlage speichern", 0},
                            {wxID_OK, "in Liste schreiben", 0},
                            {wxID_CANCEL, "Abbruch", 0}});
    EXPECT_GE(child<wxButton>(&dlg, lbID_BC_CHOOSE)->GetSize().GetWidth(), 100);
    EXPECT_FALSE(child<wxCheckBox>(&dlg, lbID_BC_SAVE)->GetValue());
    EXPECT_FALSE(dlg.saveAsTemplate());

    // Nine fields under their labels: narrow columns and amounts as wide as
    // the journal column, the others 320; amounts right-aligned.
    const int widths[LF_COUNT] = {50, 320, 80, 50, 320, 80, 80, 320, 320};
    // GetChildren lists the controls in the order they were created, so the comparison below also
    // fixes the order of the labels: the one for the name first, then the nine headings from
    // stGrux, each with three blanks before and one after.
    std::vector<wxString> labels;
    for (wxWindow* w : dlg.GetChildren())
        if (auto* st = dynamic_cast<wxStaticText*>(w))
            labels.push_back(st->GetLabel());
    std::vector<wxString> expectedLabels = {"   Name der Buchung:"};
    for (int i = 0; i < LF_COUNT; ++i) {
        SCOPED_TRACE(i);
        if (i == LF_DATE) { // at least the column, and wide enough for a whole date
            EXPECT_GE(field(&dlg, i)->GetSize().GetWidth(), widths[i]);
            EXPECT_GE(field(&dlg, i)->GetSize().GetWidth(),
                      field(&dlg, i)->GetTextExtent("00.00.0000").GetWidth() + 16);
        } else {
            EXPECT_EQ(field(&dlg, i)->GetSize().GetWidth(), widths[i]);
        }
        // Compared as equality, so the seven other fields fail the test if they are right-aligned.
        EXPECT_EQ(field(&dlg, i)->HasFlag(wxTE_RIGHT), i == LF_DEBIT_AMOUNT || i == LF_CREDIT_AMOUNT);
        EXPECT_EQ(field(&dlg, i)->GetValue(), "");
        expectedLabels.push_back("   " + wxString(stGrux[i].heading) + " ");
    }
    EXPECT_EQ(labels, expectedLabels);
}

// Follows three things that must stay in step: the array, the line list and the fields. ex[0] is
// the name and list entry i is ex[i + 1], nine cells each ended by a tab. The fields are a working
// copy of the selected line and have to be stored before another line is shown.
TEST_F(TemplateDialogTest, EditorEditsTheLinesOfTheRecord) {
    wxArrayString ex = fieldsOf({"XXX", "6700\tMiete\t1000,00\t1200\tBank\t1000,00\t\t...\t...\t",
                                 "6710\t\t150,00\t1200\tBank\t150,00\t\t...\t...\t"});
    lbBCDial dlg(frame, ex);
    EXPECT_EQ(child<wxTextCtrl>(&dlg, lbID_BC_NAME)->GetValue(), "XXX");
    EXPECT_EQ(entries(&dlg), (std::vector<wxString>{"Zeile 1", "Zeile 2"}));
    EXPECT_EQ(child<wxListBox>(&dlg, lbID_BC_LINES)->GetSelection(), 0);
    EXPECT_EQ(fieldTexts(&dlg), (std::vector<wxString>{"6700", "Miete", "1000,00", "1200", "Bank", "1000,00",
                                                       "", "...", "..."}));

    // Selecting line 2 stores the changed fields into line 1 first.
    field(&dlg, LF_REMARK)->SetValue("Mai;Juni");
    selectLine(&dlg, 1);
    // The semicolon typed into the remark is stored as a blank; in the journal files a semicolon
    // separates the cells.
    EXPECT_EQ(ex[1], "6700\tMiete\t1000,00\t1200\tBank\t1000,00\t\t...\tMai Juni\t");
    EXPECT_EQ(field(&dlg, LF_DEBIT_NR)->GetValue(), "6710");

    // "x" next to "KS Nr" empties number and name of the debit side.
    ASSERT_TRUE(lbClick(&dlg, 472));
    EXPECT_EQ(field(&dlg, LF_DEBIT_NR)->GetValue(), "");
    EXPECT_EQ(field(&dlg, LF_DEBIT_NAME)->GetValue(), "");
    EXPECT_EQ(field(&dlg, LF_CREDIT_NR)->GetValue(), "1200");
    field(&dlg, LF_DEBIT_NR)->SetValue("6720");

    // "+": line 3 starts as a copy of line 2, the fields empty.
    ASSERT_TRUE(lbClick(&dlg, 430));
    EXPECT_EQ(entries(&dlg), (std::vector<wxString>{"Zeile 1", "Zeile 2", "Zeile 3"}));
    EXPECT_EQ(child<wxListBox>(&dlg, lbID_BC_LINES)->GetSelection(), 2);
    // The list and the fields differ on purpose here: ex[3] already holds the copy, the fields
    // wait for new input.
    EXPECT_EQ(fieldTexts(&dlg), std::vector<wxString>(LF_COUNT, wxString()));
    ASSERT_EQ(ex.size(), 4u);
    EXPECT_EQ(ex[2], "6720\t\t150,00\t1200\tBank\t150,00\t\t...\t...\t");
    EXPECT_EQ(ex[3], ex[2]);
    typeLine(&dlg, {"4400", "", "1,00", "", "", "", "", "", "neu"});

    // "^" twice moves line 3 to the top with the fields it shows; "v" back.
    ASSERT_TRUE(lbClick(&dlg, 425));
    ASSERT_TRUE(lbClick(&dlg, 425));
    // One click more than needed: the line is already at the top, and selection and order stay as
    // they are.
    ASSERT_TRUE(lbClick(&dlg, 425));
    EXPECT_EQ(child<wxListBox>(&dlg, lbID_BC_LINES)->GetSelection(), 0);
    // Writes the fields into the selected line so that the array can be compared. Entry 0 is
    // selected, hence ex[1]; the order is now 4400, 6700, 6720.
    dlg.saveAktuell();
    EXPECT_EQ(ex[1], "4400\t\t1,00\t\t\t\t\t\tneu\t");
    EXPECT_EQ(ex[2], "6700\tMiete\t1000,00\t1200\tBank\t1000,00\t\t...\tMai Juni\t");
    // Swaps with the line below, giving 6700, 4400, 6720, and the selection moves along with the
    // line.
    ASSERT_TRUE(lbClick(&dlg, 420));
    EXPECT_EQ(child<wxListBox>(&dlg, lbID_BC_LINES)->GetSelection(), 1);
    EXPECT_EQ(ex[2], "4400\t\t1,00\t\t\t\t\t\tneu\t");

    // "x" removes the selected line and shows the one now in its place;
    // removing the last line empties the fields.
    ASSERT_TRUE(lbClick(&dlg, 435));
    EXPECT_EQ(entries(&dlg), (std::vector<wxString>{"Zeile 1", "Zeile 2"}));
    EXPECT_EQ(field(&dlg, LF_DEBIT_NR)->GetValue(), "6720");
    EXPECT_EQ(cellsOf(ex),
              (std::vector<wxString>{"XXX", "6700\tMiete\t1000,00\t1200\tBank\t1000,00\t\t...\tMai Juni\t",
                                     "6720\t\t150,00\t1200\tBank\t150,00\t\t...\t...\t"}));
    // The selected 6720 is the last line, so the selection has to move to the one before it;
    // otherwise the second click would not remove 6700.
    ASSERT_TRUE(lbClick(&dlg, 435));
    ASSERT_TRUE(lbClick(&dlg, 435));
    EXPECT_TRUE(entries(&dlg).empty());
    EXPECT_EQ(fieldTexts(&dlg), std::vector<wxString>(LF_COUNT, wxString()));
    ASSERT_TRUE(lbClick(&dlg, 435)); // nothing left to remove

    // "+" on an empty list takes the fields as line 1; without an account
    // number it says so.
    wxTEST_DIALOG(lbClick(&dlg, 430), lbExpectMessage("keine Kontonummer!", "Buchungsvorlage"));
    EXPECT_TRUE(entries(&dlg).empty());
    // One account number is enough, and it may be on the credit side. The stored line still has
    // all nine cells: three empty ones, 1200, Bank, 9,00 and three empty ones.
    typeLine(&dlg, {"", "", "", "1200", "Bank", "9,00"});
    ASSERT_TRUE(lbClick(&dlg, 430));
    EXPECT_EQ(entries(&dlg), (std::vector<wxString>{"Zeile 1"}));
    // With a line already in the list "+" empties the fields; as the first line they stay, since
    // they are that line.
    EXPECT_EQ(field(&dlg, LF_CREDIT_NR)->GetValue(), "1200");
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"XXX", "\t\t\t1200\tBank\t9,00\t\t\t\t"}));

    // The check box sets the flag.
    child<wxCheckBox>(&dlg, lbID_BC_SAVE)->SetValue(true);
    // SetValue changes the box without an event, and the flag is set by the event's handler, so
    // the event is sent as well.
    ASSERT_TRUE(lbClick(&dlg, lbID_BC_SAVE, wxEVT_CHECKBOX));
    EXPECT_TRUE(dlg.saveAsTemplate());
}

// Choosing a template replaces the name and every line of the record. The second of two templates
// is taken, because the first is preselected and would not show that the selection counts.
TEST_F(TemplateDialogTest, EditorLoadsTheChosenTemplate) {
    lbSpit(templateFile(), kAbschlag + kMiete);
    wxArrayString ex = fieldsOf({"XXX", "1\t\t\t\t\t\t\t\t\t"});
    lbBCDial dlg(frame, ex);
    auto* templates = child<lbVorlCmb>(&dlg, lbID_BC_TEMPLATES);
    ASSERT_EQ(templates->GetCount(), 2u);
    EXPECT_EQ(templates->GetString(0), "Abschlag");
    EXPECT_EQ(templates->GetSelection(), 0);
    templates->SetSelection(1);
    ASSERT_TRUE(lbClick(&dlg, lbID_BC_CHOOSE));
    EXPECT_EQ(child<wxTextCtrl>(&dlg, lbID_BC_NAME)->GetValue(), "Miete");
    EXPECT_EQ(entries(&dlg), (std::vector<wxString>{"Zeile 1", "Zeile 2"}));
    EXPECT_EQ(fieldTexts(&dlg), (std::vector<wxString>{"6700", "Miete", "1000,00", "1200", "Bank", "1000,00",
                                                       "01.03.2024", "...", U("März")}));
    // The name and two lines: the old line "1" is gone. The lines lose the two leading cells of
    // the file, name and line number, and keep the nine fields.
    ASSERT_EQ(ex.size(), 3u);
    EXPECT_EQ(ex[2], "6710\tNebenkosten\t150,00\t1200\tBank\t150,00\t01.03.2024\t...\tNK\t");

    // Without a template file the selector is empty and choosing does nothing.
    wxRemoveFile(templateFile());
    wxArrayString none = fieldsOf({"XXX", "1\t\t\t\t\t\t\t\t\t"});
    lbBCDial empty(frame, none);
    EXPECT_EQ(child<lbVorlCmb>(&empty, lbID_BC_TEMPLATES)->GetCount(), 0u);
    ASSERT_TRUE(lbClick(&empty, lbID_BC_CHOOSE));
    // Still the name and its one line: an empty selector must not clear the record.
    EXPECT_EQ(none.size(), 2u);
}

// Each button opens its dialog or reads the clipboard and writes into its own fields.
// wxTEST_DIALOG answers the modal dialogs that open while its first argument runs, and the value
// returned by the function is what ShowModal gives the caller.
TEST_F(TemplateDialogTest, EditorFieldButtonsFillTheirFields) {
    wxArrayString ex;
    lbBCDial dlg(frame, ex);
    wxTEST_DIALOG(lbClick(&dlg, 465), lbExpectDialog<lbKoNuD>([](lbKoNuD* picker) {
                      child<wxListBox>(picker, lbID_KONU_LIST)->SetSelection(1);
                      return wxID_OK;
                  }));
    EXPECT_EQ(field(&dlg, LF_CREDIT_NR)->GetValue(), "6700");
    EXPECT_EQ(field(&dlg, LF_CREDIT_NAME)->GetValue(), "Miete");
    ASSERT_TRUE(lbClick(&dlg, 475));
    EXPECT_EQ(field(&dlg, LF_CREDIT_NR)->GetValue(), "");

    wxTEST_DIALOG(lbClick(&dlg, 468), lbExpectDialog<lbDateD>([](lbDateD* d) {
                      // The field shows day, month and year with leading zeros, so 5 February
                      // becomes 05.02.2024.
                      d->getCalendar()->SetDate(wxDateTime(5, wxDateTime::Feb, 2024));
                      return wxID_OK;
                  }));
    EXPECT_EQ(field(&dlg, LF_DATE)->GetValue(), "05.02.2024");

    // "%" with an empty amount pastes a number from the clipboard.
    setClipboard("119,00");
    ASSERT_TRUE(lbClick(&dlg, 467));
    EXPECT_EQ(field(&dlg, LF_CREDIT_AMOUNT)->GetValue(), "119,00");
    setClipboard("");

    lbSpit(db + "/Belege/R-17.pdf", "%PDF");
    wxTEST_DIALOG(lbClick(&dlg, 469), lbExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      d->SetPath(db + "/Belege/R-17.pdf");
                      // The path may not be readable right after SetPath, so events are processed
                      // until it is. The limit of 200 rounds of 5 ms, about one second, lets a
                      // path that never arrives end in a failed comparison instead of a hang.
                      for (int i = 0; i < 200 && d->GetPath().empty(); ++i) {
                          wxMilliSleep(5);
                          wxYield();
                      }
                      return wxID_OK;
                  }));
    // Only the file's name is entered for a file in the database's own "Belege" folder, not its
    // path.
    EXPECT_EQ(field(&dlg, LF_VOUCHER)->GetValue(), "R-17.pdf");
}

// ---- the template list ----------------------------------------------------------

TEST_F(TemplateDialogTest, ListDeletesWholeTemplatesAndKeepsTheOtherLines) {
    // A third template behind "Miete", so that deleting the middle one has to spare lines on both
    // sides.
    const std::string zins = "Zins\t01\t7300\t\t1,00\t1200\t\t1,00\t\t\t\t\r\n";
    lbSpit(templateFile(), kAbschlag + kMiete + zins);
    lbVorlD dlg(frame);
    EXPECT_EQ(dlg.GetTitle(), "Vorlage");
    EXPECT_EQ(dlg.GetBackgroundColour(), wxColour(221, 221, 255));
    EXPECT_EQ(child<wxButton>(&dlg, lbID_VORLD_DELETE)->GetLabel(), U("Vorlage löschen"));
    EXPECT_EQ(child<wxButton>(&dlg, wxID_OK)->GetLabel(), "Ok");
    EXPECT_EQ(child<wxButton>(&dlg, wxID_CANCEL)->GetLabel(), "Abbruch");
    auto* name = child<wxStaticText>(&dlg, lbID_VORLD_NAME);
    // The label's text as long as no row has been clicked; a click replaces it by the template's
    // name.
    EXPECT_EQ(name->GetLabel(), "xxxxxxx");

    lbRowList* list = child<lbRowList>(&dlg, lbID_VORLD_LIST);
    ASSERT_EQ(list, dlg.list());
    ASSERT_EQ(list->GetColumnCount(), 11);
    wxListItem col;
    col.SetMask(wxLIST_MASK_TEXT);
    std::vector<std::pair<wxString, int>> heads;
    for (int c = 0; c < 11; ++c) {
        list->GetColumn(c, col);
        heads.emplace_back(col.GetText(), list->GetColumnWidth(c));
    }
    EXPECT_EQ(heads, (std::vector<std::pair<wxString, int>>{{"Name", 70},
                                                            {"Zeile", 30},
                                                            {"KS Nr", 50},
                                                            {"Konto Soll", 75},
                                                            {"KS Betrag", 75},
                                                            {"KH Nr", 50},
                                                            {"Konto Haben", 75},
                                                            {"KH Betrag", 75},
                                                            {"Eingang", 75},
                                                            {stGrux[7].heading, 75},
                                                            {stGrux[8].heading, 75}}));
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->cell(0, 10), "\"Q1\" Abschlag") << "shown as it stands";
    EXPECT_EQ(list->cell(2, 1), "02");

    // Nothing selected: nothing deleted.
    ASSERT_TRUE(lbClick(&dlg, lbID_VORLD_DELETE));
    EXPECT_FALSE(dlg.isModified());
    // Rows are Abschlag, Miete 01, Miete 02 and Zins. The click is on the second line of "Miete",
    // so the deletion has to take the row above as well; two of four rows remain and Zins moves
    // from row 3 to row 1.
    lbClickRow(list, 2);
    EXPECT_EQ(name->GetLabel(), "Miete");
    ASSERT_TRUE(lbClick(&dlg, lbID_VORLD_DELETE));
    EXPECT_TRUE(dlg.isModified());
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->cell(1, 0), "Zins");
    EXPECT_EQ(lbSlurp(templateFile()), kAbschlag + kMiete + zins) << "written only by saveVorl";
    ASSERT_TRUE(dlg.saveVorl());
    EXPECT_EQ(lbSlurp(templateFile()), kAbschlag + zins);
    // The backup is the file as it was before this save. The next save replaces it, so only the
    // last state is kept, as the end of the test shows.
    EXPECT_EQ(lbSlurp(templateFile() + ".bak"), kAbschlag + kMiete + zins);

    // Every template deleted: an empty file.
    for (int i = 0; i < 2; ++i) {
        // Row 0 again in the second round: the first deletion has moved the remaining template up.
        lbClickRow(list, 0);
        ASSERT_TRUE(lbClick(&dlg, lbID_VORLD_DELETE));
    }
    EXPECT_EQ(list->rowCount(), 0);
    ASSERT_TRUE(dlg.saveVorl());
    EXPECT_EQ(lbSlurp(templateFile()), "");
    EXPECT_EQ(lbSlurp(templateFile() + ".bak"), kAbschlag + zins);
}

// ---- through the running program ------------------------------------------------

namespace {

// The fixture for tests through the whole program: start() brings up the main frame, and the entry
// window is looked up in it rather than created here. Menu commands and clicks are sent as events,
// so they take the same handlers as a user's input.
class TemplateProgramTest : public ::testing::Test, protected lbTestProgram {
protected:
    lbFaWin* entry = nullptr;

    wxString templateFile() const { return db + "/Vorlagen/Buchungen.txt"; }

    void SetUp() override {
        // The clock is fixed before start(), so that windows built there already see 3 March 2024.
        // TearDown releases it again for the tests that follow.
        lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 5, 9));
        start();
        ASSERT_NE(frame, nullptr);
        entry = window<lbFaWin>(0);
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override {
        lbResetClock();
        stop();
    }

    // Sends the command straight to the frame and returns only when its handler is done, any modal
    // dialog included. That is why it can stand as the first argument of wxTEST_DIALOG.
    void menu(int id) {
        wxCommandEvent ev(wxEVT_MENU, id);
        ev.SetEventObject(frame);
        frame->ProcessWindowEvent(ev);
    }
    // Types one line and adds it. texts must have LF_COUNT entries, since each is read without a
    // look at the length; empty fields are passed as "". A failed ASSERT here leaves only this
    // function, not the test.
    void addLine(const std::vector<const char*>& texts) {
        for (int i = 0; i < LF_COUNT; ++i)
            child<wxTextCtrl>(entry, lbID_FA_FIELD + i)->SetValue(U(texts[i]));
        ASSERT_TRUE(lbClick(entry, lbID_FA_ADD));
    }
};

} // namespace

// Goes the full circle: two lines composed, stored as a template, listed, loaded back into the
// emptied window and deleted. The amounts are typed as 1.000,00 and stored without the thousands
// point as 1000,00.
TEST_F(TemplateProgramTest, RecordIsStoredAsTemplateAndListed) {
    EXPECT_TRUE(frame->menuBar()->IsEnabled(ID_VORLAGEN));
    addLine({"6700", "Miete", "1.000,00", "1200", "Bank", "1.000,00", "01.03.2024", "...", "März"});
    addLine({"6710", "Nebenkosten", "150,00", "1200", "Bank", "150,00", "01.03.2024", "...", "NK"});
    // Kept for two comparisons: storing the template must not alter the window's lines, and
    // loading it later must bring back the same ones.
    const lbCells composed = cellsOf(*entry->lineList());
    // The placeholder of the empty voucher is no voucher.
    const std::string stored =
        "Miete\t01\t6700\tMiete\t1000,00\t1200\tBank\t1000,00\t01.03.2024\t\tMärz\t\r\n"
        "Miete\t02\t6710\tNebenkosten\t150,00\t1200\tBank\t150,00\t01.03.2024\t\tNK\t\r\n";

    wxTEST_DIALOG(lbClick(entry, lbID_FA_TEMPLATE), lbExpectDialog<lbBCDial>([](lbBCDial* dlg) {
                      auto* name = child<wxTextCtrl>(dlg, lbID_BC_NAME);
                      // The name a record from the entry window starts with. Further down, with no
                      // lines in the window, it is "Vorlage1" instead.
                      EXPECT_EQ(name->GetValue(), "XXX");
                      EXPECT_EQ(child<wxListBox>(dlg, lbID_BC_LINES)->GetCount(), 2u);
                      name->SetValue("Miete");
                      child<wxCheckBox>(dlg, lbID_BC_SAVE)->SetValue(true);
                      lbClick(dlg, lbID_BC_SAVE, wxEVT_CHECKBOX);
                      return wxID_OK;
                  }));
    EXPECT_EQ(lbSlurp(templateFile()), stored);
    EXPECT_EQ(cellsOf(*entry->lineList()), composed);
    // The exchange list carries the lines to the dialog and back; afterwards it has to be empty.
    EXPECT_TRUE(entry->exchangeList().empty());

    // The menu's "Vorlage" lists it; "Abbruch" writes nothing.
    wxTEST_DIALOG(menu(ID_VORLAGEN), lbExpectDialog<lbVorlD>([](lbVorlD* dlg) {
                      // The cells hold the amounts as stored, 1000,00, while the text shown has
                      // the thousands point, so both are checked. Columns 4 and 7 are the debit
                      // and credit amounts: name and line number come before the nine fields,
                      // which shifts every LF_ index by two.
                      EXPECT_EQ(cellsOf(*dlg->list()),
                                (lbCells{{"Miete", "01", "6700", "Miete", "1000,00", "1200", "Bank",
                                          "1000,00", "01.03.2024", "", U("März")},
                                         {"Miete", "02", "6710", "Nebenkosten", "150,00", "1200", "Bank",
                                          "150,00", "01.03.2024", "", "NK"}}));
                      // The amounts shown as in the entry window's lines.
                      EXPECT_EQ(dlg->list()->GetItemText(0, 4), "1.000,00");
                      EXPECT_EQ(dlg->list()->GetItemText(0, 7), "1.000,00");
                      lbClickRow(dlg->list(), 1);
                      lbClick(dlg, lbID_VORLD_DELETE);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(lbSlurp(templateFile()), stored);

    // A template taken into the entry window replaces its lines; "Ok" after
    // a deletion writes the file.
    ASSERT_TRUE(lbClick(entry, lbID_FA_CLEAR));
    wxTEST_DIALOG(lbClick(entry, lbID_FA_TEMPLATE), lbExpectDialog<lbBCDial>([](lbBCDial* dlg) {
                      EXPECT_EQ(child<wxTextCtrl>(dlg, lbID_BC_NAME)->GetValue(), "Vorlage1");
                      // The file has a single template, which is preselected, so the button can be
                      // clicked without choosing first.
                      lbClick(dlg, lbID_BC_CHOOSE);
                      return wxID_OK;
                  }));
    EXPECT_EQ(cellsOf(*entry->lineList()), composed);
    // Lines taken from a template count as unsaved input, just like typed ones.
    EXPECT_TRUE(entry->isPending());
    wxTEST_DIALOG(menu(ID_VORLAGEN), lbExpectDialog<lbVorlD>([](lbVorlD* dlg) {
                      lbClickRow(dlg->list(), 0);
                      lbClick(dlg, lbID_VORLD_DELETE);
                      return wxID_OK;
                  }));
    EXPECT_EQ(lbSlurp(templateFile()), "");
    EXPECT_EQ(lbSlurp(templateFile() + ".bak"), stored);
}

// Two ways in which storing fails after "Ok": a name with nothing usable in it, and an existing
// file that can't be taken over. In both the user gets a message, and the file and the window's
// lines stay as they were.
TEST_F(TemplateProgramTest, TemplateThatCannotBeStoredIsReported) {
    addLine({"6700", "", "10,00", "1200", "", "10,00", "", "...", "..."});
    struct Case {
        const char* name;
        std::string file; // "" : no file
        wxString message;
    };
    const Case cases[] = {
        {" ; ", "", "Die Vorlage braucht einen Namen!"},
        {"Miete", "\xEF\xBB\xBF\xFF\xFE",
         "Die Vorlagen konnten nicht gespeichert werden:\n" + db + "/Vorlagen/Buchungen.txt"},
    };
    // The case without a file has to run first, because the other one leaves its file in the
    // database.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.file.empty())
            lbSpit(templateFile(), c.file);
        // The two expectations are met in this order: the editor closes with wxID_OK first, then
        // the message appears.
        wxTEST_DIALOG(lbClick(entry, lbID_FA_TEMPLATE), lbExpectDialog<lbBCDial>([&](lbBCDial* dlg) {
                          child<wxTextCtrl>(dlg, lbID_BC_NAME)->SetValue(c.name);
                          child<wxCheckBox>(dlg, lbID_BC_SAVE)->SetValue(true);
                          lbClick(dlg, lbID_BC_SAVE, wxEVT_CHECKBOX);
                          return wxID_OK;
                      }),
                      lbExpectMessage(c.message, "Vorlage"));
        // A refused template neither creates a file nor replaces the one that is there.
        EXPECT_EQ(lbSlurp(templateFile()), c.file);
        EXPECT_EQ(entry->lineList()->rowCount(), 1) << "the lines stay";
    }
}

// ---- pictures for a look by eye ---------------------------------------------------

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/dir:
// writes editor.png and list.png there.
TEST_F(TemplateDialogTest, DISABLED_Screenshot) {
    const char* dir = std::getenv("LODO_SHOT");
    ASSERT_NE(dir, nullptr) << "set LODO_SHOT to a directory";
    lbSpit(templateFile(), kAbschlag + kMiete);
    wxArrayString ex =
        fieldsOf({"XXX", "6700\tMiete\t1000,00\t1200\tBank\t1000,00\t01.03.2024\tR-17.pdf\tMärz\t",
                  "6710\tNebenkosten\t150,00\t1200\tBank\t150,00\t01.03.2024\t...\tNK\t"});
    {
        // The block destroys the editor before the list opens, so each picture is taken with only
        // its own dialog up.
        lbBCDial dlg(frame, ex);
        dlg.Show();
        EXPECT_TRUE(lbSaveShot(&dlg, wxString(dir) + "/editor.png"));
    }
    lbVorlD list(frame);
    list.Show();
    // Row 1 is the first line of "Miete", so the picture shows a selected row and the template's
    // name in the label.
    lbClickRow(list.list(), 1);
    EXPECT_TRUE(lbSaveShot(&list, wxString(dir) + "/list.png"));
}
