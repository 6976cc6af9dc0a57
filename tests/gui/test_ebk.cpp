// The opening-balance window "EBK" (kind 3) and its line dialog in the
// running program, on a temporary database with a small chart of accounts;
// the clock stands on 5 January 2024.
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "gui/accounts/lbKList.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbStartup.h"
#include "gui/balances/lbEBKDia.h"
#include "gui/balances/lbEBKList.h"
#include "gui/balances/lbEBKWin.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbFaWin.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Asset accounts out of numeric order in the file, one liability account and
// the opening-balance account.
const std::string kChart = "2880;Kasse;BSA;;;;;;;;;;;;;\r\n"
                           "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "3000;Darlehen;BSP;;;;;;;;;;;;;\r\n"
                           "1400;Warenbestand;BSA;;;;;;;;;;;;;\r\n"
                           "8000;Eröffnungsbilanzkonto;GVR;;;;;;;;;;;;;\r\n"
                           "9000;Saldenvortrag;GVR;;;;;;;;;;;;;\r\n";

// Drives the window inside the started program: the chart is written first, then the program is
// started and the page is brought to the front. The tests go through the real buttons and then
// compare cells, sums and the files below db.
class EBKWinTest : public ::testing::Test, protected lbTestProgram {
protected:
    // Belongs to the notebook as one of its pages, so the fixture does not delete it.
    lbEBKWin* win = nullptr;

    void SetUp() override {
        // Must come before start(). The year offered by the window and the time of day in the
        // bookings depend on this clock; the bookings themselves are dated 1 January, not 5
        // January.
        lbSetClock(wxDateTime(5, wxDateTime::Jan, 2024, 9, 30, 0));
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten"));
        // Written before start() so that the program finds these accounts when it loads its list.
        lbSpit(db + "/Konten/Kontenliste.csv", kChart);
        start();
        ASSERT_NE(frame, nullptr);
        win = window<lbEBKWin>(WK_EBK);
        ASSERT_NE(win, nullptr);
        // The page must be selected and the frame visible, since the tests open cell editors,
        // which need a control that is really on screen. Yield() lets the pending window events
        // run before the first click.
        notebook()->SetSelection(static_cast<size_t>(notebook()->FindPage(win)));
        frame->Show();
        wxTheApp->Yield(true);
    }
    // The clock is global to the process, so it is put back for the tests that follow.
    void TearDown() override {
        lbResetClock();
        stop();
    }

    lbNotebook* notebook() const { return frame->panel()->notebook(); }
    // The result is null also when the control exists but has another class, so T must be the real
    // class of the control with this id.
    template <class T> T* get(int id) const {
        wxWindow* w = win->FindWindow(id);
        EXPECT_NE(w, nullptr) << "no window " << id;
        return dynamic_cast<T*>(w);
    }
    wxString text(int id) const { return get<wxTextCtrl>(id)->GetValue(); }
    static std::vector<wxString> column(const lbRows& rows, int col) {
        std::vector<wxString> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out.push_back(rows.cell(r, col));
        return out;
    }
    // The row of number in list.
    static int rowOf(const lbEBKList& list, const char* number) {
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.cell(r, EBK_NR) == number)
                return r;
        // No account has this number. Callers that use the row as an index must rule this out
        // first.
        return -1;
    }
    // A click on a row: it alone is selected, then the selection event.
    static void clickRow(lbEBKList* list, int row) {
        // Selecting from code is not a click of the user, so the selection event is built and sent
        // by hand. Yield() then lets the window finish what its handler has put off.
        list->SelectRow(static_cast<unsigned>(row));
        wxDataViewEvent ev(wxEVT_DATAVIEW_SELECTION_CHANGED, list, list->RowToItem(row));
        list->GetEventHandler()->ProcessEvent(ev);
        wxTheApp->Yield(true);
    }
    // Starts editing a cell and types text into its editor, leaving the edit open.
    static void typeIntoCell(lbEBKList* list, int row, int col, const wxString& value) {
        // The editor control is created by the edit, so events are processed before the renderer
        // is asked for it. Without an open edit GetEditorCtrl() gives null and the check below
        // fails.
        list->EditItem(list->RowToItem(row), list->GetColumn(static_cast<unsigned>(col)));
        wxTheApp->Yield(true);
        auto* editor = dynamic_cast<wxTextCtrl*>(
            list->GetColumn(static_cast<unsigned>(col))->GetRenderer()->GetEditorCtrl());
        ASSERT_NE(editor, nullptr);
        // Changes the text in the editor only. The cell gets the value when the edit is finished,
        // by finishEditing() or by the window itself when it books.
        editor->SetValue(value);
    }
};

} // namespace

// Checks the window before and after "Liste lesen". The asset page must hold the BSA accounts and
// the liability page the BSP account; the two GVR accounts appear on neither.
TEST_F(EBKWinTest, ControlsAndPagesFilledInAccountListOrder) {
    EXPECT_EQ(win->GetId(), 503);
    lbExpectControls(win, {{lbID_EBK_PICK, "<>", 0},
                           {lbID_EBK_SHOW, "Liste lesen", 0},
                           {lbID_EBK_EDIT, "Eingabe", 0},
                           {lbID_EBK_BOOK_AK, "Ak. buchen", 0},
                           {lbID_EBK_BOOK_PS, "Ps. buchen", 0}});
    EXPECT_EQ(get<lbDateCmb>(lbID_YEAR_CMB)->getIData(), 2024);
    // No account has been picked in this database yet, so this is the default. Picking another one
    // is tested further down.
    EXPECT_EQ(text(lbID_EBK_ACCOUNT), U("8000 | Eröffnungsbilanzkonto"));
    EXPECT_FALSE(get<wxTextCtrl>(lbID_EBK_SUM_AK)->IsEditable());
    auto* pages = get<wxNotebook>(lbID_EBK_PAGES);
    ASSERT_EQ(pages->GetPageCount(), 2u);
    EXPECT_EQ(pages->GetPageText(0), "Aktiva");
    EXPECT_EQ(pages->GetPageText(1), "Passiva");
    EXPECT_EQ(pages->GetPage(0), get<lbEBKList>(lbID_EBK_AKTIVA));
    EXPECT_EQ(pages->GetPage(1), get<lbEBKList>(lbID_EBK_PASSIVA));
    std::vector<wxString> headings;
    for (unsigned c = 0; c < win->aktiva()->GetColumnCount(); ++c)
        headings.push_back(win->aktiva()->GetColumn(c)->GetTitle());
    // The blanks after "Geldwert" belong to the heading and are compared too.
    EXPECT_EQ(headings,
              (std::vector<wxString>{"Ko.Nr.", "Konto", "Geldwert           ", "", "Beleg", "Anmerkung"}));

    // Booking before reading.
    wxTEST_DIALOG(lbClick(win, lbID_EBK_BOOK_AK), lbExpectMessage("Keine Konten gelesen!", "Konten"));

    ASSERT_TRUE(lbClick(win, lbID_EBK_SHOW));
    // The expected numbers are taken from the accounts window's list in its own order. The test
    // thus demands the same order on both sides without fixing which one it is.
    std::vector<wxString> expected;
    for (int r = 0; r < glKList->rowCount(); ++r)
        if (glKList->cell(r, KN_KEY) == "BSA")
            expected.push_back(glKList->cell(r, KN_NR));
    // The accounts 2880, 1200 and 1400; this also guards against comparing two empty lists.
    EXPECT_EQ(expected.size(), 3u);
    EXPECT_EQ(column(*win->aktiva(), EBK_NR), expected);
    EXPECT_EQ(cellsOf(*win->passiva()), (lbCells{{"3000", "Darlehen", "", "", "", ""}}));
    // Rows without an amount count as zero, and the sum is still written with two decimals.
    EXPECT_EQ(text(lbID_EBK_SUM_AK), "0,00");

    // The page "Passiva" becomes the list "Eingabe" works on.
    pages->SetSelection(1);
    // lastID() is changed by the page event, so events are processed before it is read.
    wxTheApp->Yield(true);
    EXPECT_EQ(win->lastID(), lbID_EBK_PASSIVA);
    pages->SetSelection(0);
    wxTheApp->Yield(true);
    EXPECT_EQ(win->lastID(), lbID_EBK_AKTIVA);
}

// Follows one row through the dialog: values go in, come back normalised on OK, stay untouched on
// Cancel, and a text that is no amount is kept until booking refuses it.
TEST_F(EBKWinTest, EingabeRoundTripsThroughTheLineDialog) {
    // Before "Liste lesen" there is nothing to edit: it says what to do.
    wxTEST_DIALOG(lbClick(win, lbID_EBK_EDIT),
                  lbExpectMessage(U("Keine Konten gelesen!\nZuerst \"Liste lesen\" drücken, dann eine Zeile "
                                    "wählen."),
                                  "Konten"));
    ASSERT_TRUE(lbClick(win, lbID_EBK_SHOW));
    lbEBKList* list = win->aktiva();
    // The row is looked up by number because the order of the list is not the order of the chart
    // text above.
    const int bank = rowOf(*list, "1200");
    ASSERT_GE(bank, 0);
    // Nothing selected: no dialog.
    list->UnselectAll();
    // No dialog is expected here, so the click stands outside wxTEST_DIALOG; the button must
    // simply do nothing.
    ASSERT_TRUE(lbClick(win, lbID_EBK_EDIT));

    list->SelectRow(static_cast<unsigned>(bank));
    wxTEST_DIALOG(
        lbClick(win, lbID_EBK_EDIT), lbExpectDialog<lbEBKDia>([](lbEBKDia* dlg) {
            EXPECT_EQ(dlg->GetTitle(), "Zeile eingeben");
            std::vector<wxString> values;
            // The six fields have consecutive ids in the order of the list's columns. Offset 2 is
            // therefore the amount, 4 the voucher and 5 the note, while 3 is the booking mark.
            for (int i = 0; i < 6; ++i)
                values.push_back(
                    dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_EBKDIA_FIELD + i))->GetValue());
            EXPECT_EQ(values, (std::vector<wxString>{"1200", "Bank", "", "", "", ""}));
            // The account number identifies the row, so it can be seen but not changed here.
            EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_EBKDIA_FIELD))->IsEditable());
            // The side is shown as a plain label, so the children of the dialog are searched for
            // its text.
            bool side = false;
            for (wxWindow* child : dlg->GetChildren())
                side = side || (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == "Aktiva");
            EXPECT_TRUE(side);
            dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_EBKDIA_FIELD + 2))->SetValue("2.000,00");
            dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_EBKDIA_FIELD + 4))->SetValue("B;1");
            dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_EBKDIA_FIELD + 5))->SetValue("Anfang");
            return wxID_OK;
        }));
    // OK cleans the values up: the thousands point goes, "2.000,00" becoming "2000,00", and the
    // semicolon in "B;1" becomes a blank, since semicolons separate the fields in the program's
    // files.
    EXPECT_EQ(cellsOf(*list)[static_cast<size_t>(bank)],
              (std::vector<wxString>{"1200", "Bank", "2000,00", "", "B 1", "Anfang"}));
    // The sum field is for reading and shows the thousands point that the cell leaves out.
    EXPECT_EQ(text(lbID_EBK_SUM_AK), "2.000,00");

    // "Abbruch" leaves the row as it is; "12.50" is no amount and keeps its point.
    wxTEST_DIALOG(lbClick(win, lbID_EBK_EDIT), lbExpectDialog<lbEBKDia>([](lbEBKDia* dlg) {
                      dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_EBKDIA_FIELD + 2))->SetValue("1");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(list->cell(bank, EBK_AMOUNT), "2000,00");
    wxTEST_DIALOG(lbClick(win, lbID_EBK_EDIT), lbExpectDialog<lbEBKDia>([](lbEBKDia* dlg) {
                      dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_EBKDIA_FIELD + 2))->SetValue("12.50");
                      return wxID_OK;
                  }));
    // The text is stored as typed and not turned into 12,50 or 1250,00, so the user can see what
    // was refused when booking names the account.
    EXPECT_EQ(list->cell(bank, EBK_AMOUNT), "12.50");
    wxTEST_DIALOG(lbClick(win, lbID_EBK_BOOK_AK),
                  lbExpectMessage(U("Kein gültiger Betrag bei Konto 1200!"), "EBK"));
    // The row was refused, so it must not carry the mark of a booked one.
    EXPECT_EQ(list->cell(bank, EBK_MARK), "");
}

// Takes two amounts from the cell editor to the files: one edit is finished first, the other is
// still open when the button is pressed. Afterwards the booked rows must be closed to selection,
// editing and a second booking.
TEST_F(EBKWinTest, TypedCellIsBookedAndItsRowCanNoLongerBeSelected) {
    ASSERT_TRUE(lbClick(win, lbID_EBK_SHOW));
    lbEBKList* list = win->aktiva();
    const int cash = rowOf(*list, "2880");
    const int bank = rowOf(*list, "1200");
    // The amount is typed with a thousands point and a single decimal: "1.250,5" must be read as
    // 1250,50.
    typeIntoCell(list, cash, EBK_AMOUNT, "1.250,5");
    // The end of an edit recomputes the sums.
    list->finishEditing();
    wxTheApp->Yield(true);
    EXPECT_EQ(text(lbID_EBK_SUM_AK), "1.250,50");
    // Typed and booked at once, with the edit still open.
    typeIntoCell(list, bank, EBK_AMOUNT, "300");
    // Two rows are booked only if the window takes over the open edit before it collects the
    // amounts. The row of 1400 has no amount and is passed over without a message.
    wxTEST_DIALOG(lbClick(win, lbID_EBK_BOOK_AK), lbExpectMessage("2 Zeilen gebucht!", "EBK"));

    EXPECT_EQ(list->cell(cash, EBK_AMOUNT), "1250,50");
    EXPECT_EQ(list->cell(bank, EBK_AMOUNT), "300,00");
    EXPECT_EQ(list->cell(cash, EBK_MARK), "gb");
    EXPECT_EQ(list->cell(bank, EBK_MARK), "gb");
    EXPECT_EQ(list->cell(rowOf(*list, "1400"), EBK_MARK), "");
    // 1250,50 and 300,00 together.
    EXPECT_EQ(text(lbID_EBK_SUM_AK), "1.550,50");
    // An asset's opening balance stands on the debit side: 300,00 in the KS columns, the KH
    // columns empty, and 8000 of type GVR as the counter account. The time 09:30:00 comes from the
    // fixed clock.
    EXPECT_EQ(lbSlurp(db + "/Hauptbuch/HB2024/Aktiva/Konto_1200.csv"),
              "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n"
              "01.01.2024 09:30:00;1200;300,00;;;8000;300,00;GVR;\r\n");
    // The entry window shows the journal with the new lines.
    auto* entry = dynamic_cast<lbFaWin*>(notebook()->getNWin(WK_ENTRY));
    ASSERT_NE(entry, nullptr);
    // One journal line for each of the two booked rows, shown without a reload by the test.
    EXPECT_EQ(entry->journalList()->rowCount(), 2);
    // The accounts window's list was posted to.
    for (int r = 0; r < glKList->rowCount(); ++r)
        if (glKList->cell(r, KN_NR) == "8000") {
            // The opening-balance account takes the other side of both bookings, 1250,50 and
            // 300,00, as one total in its credit column.
            EXPECT_EQ(glKList->cell(r, KN_SUM_H), "1550,50");
        }

    // A booked row is deselected at once; "Eingabe" then opens nothing.
    clickRow(list, cash);
    // The window's own handler of the selection event has removed the selection again, which is
    // why nothing can be edited in the next step.
    EXPECT_EQ(list->GetSelectedRow(), wxNOT_FOUND);
    ASSERT_TRUE(lbClick(win, lbID_EBK_EDIT));
    // Booking again books nothing twice.
    wxTEST_DIALOG(lbClick(win, lbID_EBK_BOOK_AK), lbExpectMessage("0 Zeilen gebucht!", "EBK"));
    // Read again: marked from the sheet.
    ASSERT_TRUE(lbClick(win, lbID_EBK_SHOW));
    // Reading fills the list afresh, so this mark can only come from what was booked; 1400 has no
    // booking and stays unmarked.
    EXPECT_EQ(list->cell(rowOf(*list, "1200"), EBK_MARK), "gb");
    EXPECT_EQ(list->cell(rowOf(*list, "1400"), EBK_MARK), "");
}

// The picked account must reach three places: the field of the window, the settings file that
// later windows read, and the bookings.
TEST_F(EBKWinTest, ChosenOpeningBalanceAccountIsStoredAndUsed) {
    wxTEST_DIALOG(lbClick(win, lbID_EBK_PICK), lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
                      auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_KONU_LIST));
                      EXPECT_NE(list, nullptr);
                      if (list)
                          list->SetStringSelection("9000\tSaldenvortrag");
                      return wxID_OK;
                  }));
    // The picker separates number and name with a tab, the window and the settings file with a bar
    // between blanks.
    EXPECT_EQ(text(lbID_EBK_ACCOUNT), "9000 | Saldenvortrag");
    EXPECT_EQ(lbSlurp(db + "/Vorlagen/REAKonten.conf"), "EBKNr=9000 | Saldenvortrag\r\n");
    // A window built later (the program started again) shows it.
    auto* again = new lbEBKWin(notebook(), WK_EBK);
    // The second window was built after the choice was stored and has to read it from there. It is
    // not added as a page, so the test destroys it itself.
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(again->FindWindow(lbID_EBK_ACCOUNT))->GetValue(),
              "9000 | Saldenvortrag");
    again->Destroy();

    ASSERT_TRUE(lbClick(win, lbID_EBK_SHOW));
    // Row 0 is account 3000, the one liability in the chart. The amount without decimals is booked
    // as 700,00.
    win->passiva()->setCell(0, EBK_AMOUNT, "700");
    wxTEST_DIALOG(lbClick(win, lbID_EBK_BOOK_PS), lbExpectMessage("1 Zeilen gebucht!", "EBK"));
    // For a liability the sides are swapped: the opening-balance account is debited with 700,00
    // and 3000 is its counter account.
    EXPECT_EQ(lbSlurp(db + "/Hauptbuch/HB2024/Ergebnis/Konto_9000.csv"),
              "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n"
              "01.01.2024 09:30:00;9000;700,00;;;3000;700,00;BSP;\r\n");
    // No sheet for the default account, so the choice has replaced it and was not merely added.
    EXPECT_FALSE(wxFileName::Exists(db + "/Hauptbuch/HB2024/Ergebnis/Konto_8000.csv"));
}

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png:
// the page with an opening balance read back from the ledger sheets.
TEST_F(EBKWinTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    frame->SetSize(1210, 760);
    ASSERT_TRUE(lbClick(win, lbID_EBK_SHOW));
    lbEBKList* list = win->aktiva();
    // Amounts are set directly in the cells here, since the picture needs the result and not the
    // editing.
    list->setCell(rowOf(*list, "1200"), EBK_AMOUNT, "12.345,67");
    list->setCell(rowOf(*list, "1200"), EBK_VOUCHER, "EB-1");
    list->setCell(rowOf(*list, "2880"), EBK_AMOUNT, "250");
    wxTEST_DIALOG(lbClick(win, lbID_EBK_BOOK_AK), lbExpectMessage("2 Zeilen gebucht!", "EBK"));
    // Reading again leaves the two booked rows as they come from the ledger, so the picture shows
    // them beside the open row of 1400.
    ASSERT_TRUE(lbClick(win, lbID_EBK_SHOW));
    list->setCell(rowOf(*list, "1400"), EBK_AMOUNT, "99,90");
    // The amount of 1400 was set from code and not through an edit, so the sums are brought up to
    // date by hand.
    win->sums();
    EXPECT_TRUE(lbSaveShot(frame, wxString::FromUTF8(out)));

    // The line dialog of the unbooked row, beside it.
    list->SelectRow(static_cast<unsigned>(rowOf(*list, "1400")));
    const wxString dialogShot = wxString::FromUTF8(out) + ".dialog.png";
    wxTEST_DIALOG(lbClick(win, lbID_EBK_EDIT), lbExpectDialog<lbEBKDia>([&dialogShot](lbEBKDia* dlg) {
                      // The expectation runs in place of the modal loop, so the dialog is not on
                      // screen by itself and must be shown before it can be saved as a picture.
                      dlg->Show();
                      EXPECT_TRUE(lbSaveShot(dlg, dialogShot));
                      // Cancel keeps the dialog from changing the row after the picture is taken.
                      return wxID_CANCEL;
                  }));
}
