// How the program looks to its user: amounts in the display form and
// right-aligned in the lists and sum fields (the files keep theirs), dialogs
// on the middle of the window they belong to, questions with "Ja" and
// "Nein". The program runs on a copy of tests/data/balances (accounts 4400
// Bürobedarf with 100,00 and 999,00 on its debit side in 2024, ...) and a
// journal of April 2024 with a record of 10500,00.
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbClock.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbLook.h"
#include "gui/balances/lbSaldLi.h"
#include "gui/balances/lbSaldWin.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbFaWin.h"
#include "gui/entry/lbReDial.h"
#include "gui/ledger/lbBuLi.h"
#include "gui/ledger/lbBuWin.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbJourWin.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/textctrl.h>

namespace {

int alignOf(wxListCtrl* list, int col) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_FORMAT);
    list->GetColumn(col, item);
    return item.GetAlign();
}

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        lbSetClock(wxDateTime(15, wxDateTime::Apr, 2024, 9, 30, 0));
        lbCopyTree(LODO_TEST_DATA "/balances", program.db);
        wxFileName::Mkdir(program.db + "/Journal", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        lbSpit(program.db + "/Journal/April_2024.csv",
               "10.04.2024 10:00:00;4400;Bürobedarf;10500,00;1600;Verbindlichkeiten;10500,00;;R-1;;\r\n");
        program.start();
        ASSERT_NE(program.frame, nullptr);
    }
    void TearDown() override { lbResetClock(); }

    lbTestProgram program;
};

} // namespace

TEST_F(LookTest, AmountsShowThousandsPointsRightAlignedWhileTheCellsKeepTheFileForm) {
    // The journal: "KS Betrag" and "KH Betrag".
    auto* journal = program.window<lbJourWin>(WK_JOURNAL);
    ASSERT_NE(journal, nullptr);
    lbJourLi* jl = journal->list();
    ASSERT_EQ(jl->rowCount(), 1);
    // On screen "Nr." and "Datum" stand before the booking columns.
    const int shown = 2;
    EXPECT_EQ(jl->GetItemText(0, shown + LF_DEBIT_AMOUNT), "10.500,00");
    EXPECT_EQ(jl->GetItemText(0, shown + LF_CREDIT_AMOUNT), "10.500,00");
    EXPECT_EQ(jl->cell(0, 1 + LF_DEBIT_AMOUNT), "10500,00") << "the cell keeps the file's text";
    EXPECT_EQ(alignOf(jl, shown + LF_DEBIT_AMOUNT), wxLIST_FORMAT_RIGHT);
    EXPECT_EQ(alignOf(jl, shown + LF_DEBIT_NAME), wxLIST_FORMAT_LEFT);
    // "Konto Soll" is wide enough for its name.
    EXPECT_GE(jl->GetColumnWidth(shown + LF_DEBIT_NAME), jl->GetTextExtent(U("Bürobedarf")).GetWidth());

    // The ledger: the sheet of 4400 and its totals.
    auto* ledger = program.window<lbBuWin>(WK_LEDGER);
    ASSERT_NE(ledger, nullptr);
    dynamic_cast<wxTextCtrl*>(ledger->FindWindow(lbID_BU_ACCOUNT))->ChangeValue("4400");
    lbClickButton(ledger, lbID_BU_SHOW);
    lbBuLi* sheet = ledger->leftList();
    ASSERT_EQ(sheet->rowCount(), 3);
    EXPECT_EQ(sheet->GetItemText(2, 2), "999,00");
    EXPECT_EQ(sheet->GetItemText(0, 6), "100,00");
    EXPECT_EQ(alignOf(sheet, 2), wxLIST_FORMAT_RIGHT);
    EXPECT_EQ(alignOf(sheet, 4), wxLIST_FORMAT_RIGHT);
    EXPECT_EQ(alignOf(sheet, 1), wxLIST_FORMAT_LEFT);
    auto* debitTotal = dynamic_cast<wxTextCtrl*>(ledger->FindWindow(lbID_BU_KSL));
    EXPECT_EQ(debitTotal->GetValue(), "1.099,00");
    EXPECT_TRUE(debitTotal->HasFlag(wxTE_RIGHT));
    // "1. Gegenk." and the dates readable whole.
    EXPECT_GE(sheet->GetColumnWidth(5), sheet->GetTextExtent("1. Gegenk.").GetWidth());

    // The balances of the whole year: 4400 with 1.059,00, and the sum.
    auto* balances = program.window<lbSaldWin>(WK_PL_BALANCES);
    ASSERT_NE(balances, nullptr);
    dynamic_cast<lbDateCmb*>(balances->FindWindow(lbID_MONTH_CMB))->SetStringSelection("Gesamtjahr");
    lbClickButton(balances, lbID_SALD_SHOW);
    lbSaldLi* left = balances->leftList();
    ASSERT_GE(left->rowCount(), 1);
    EXPECT_EQ(left->cell(0, 0), "4400");
    EXPECT_EQ(left->GetItemText(0, 3), "1.059,00");
    EXPECT_EQ(left->cell(0, 3), "1059,00");
    EXPECT_EQ(alignOf(left, 3), wxLIST_FORMAT_RIGHT);
    auto* leftSum = dynamic_cast<wxTextCtrl*>(balances->FindWindow(lbID_SALD_LEFT_SUM));
    EXPECT_EQ(leftSum->GetValue(), "1.059,00");
    EXPECT_TRUE(leftSum->HasFlag(wxTE_RIGHT));

    // The accounts: sums and balance; the names readable whole.
    auto* accounts = program.window<lbConWin>(WK_ACCOUNTS);
    ASSERT_NE(accounts, nullptr);
    lbKList* list = accounts->list();
    int row = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->cell(r, KN_NR) == "4400")
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->GetItemText(row, KN_SUM_S), "1.099,00");
    EXPECT_EQ(list->GetItemText(row, KN_SALDO), "-1.059,00");
    EXPECT_EQ(list->cell(row, KN_SALDO), "-1059,00");
    EXPECT_EQ(alignOf(list, KN_SALDO), wxLIST_FORMAT_RIGHT);
    for (int r = 0; r < list->rowCount(); ++r)
        EXPECT_GE(list->GetColumnWidth(KN_NAME), list->GetTextExtent(list->cell(r, KN_NAME)).GetWidth());
}

TEST_F(LookTest, DialogsOpenInsideTheMainWindowAndFitTheirTitle) {
    program.frame->SetSize(30, 20, 1210, 760);
    wxTheApp->Yield(true);
    const wxRect frame = program.frame->GetScreenRect();
    auto* entry = program.window<lbFaWin>(WK_ENTRY);
    ASSERT_NE(entry, nullptr);

    // A modal dialog: the account picker of "Konto Soll".
    wxTEST_DIALOG(lbClickButton(entry, lbID_FA_BUTTON + LF_DEBIT_NAME),
                  lbExpectDialog<lbKoNuD>([&](lbKoNuD* dlg) {
                      EXPECT_TRUE(frame.Contains(dlg->GetScreenRect())) << dlg->GetTitle();
                      const wxPoint middle = dlg->GetScreenRect().GetPosition() + dlg->GetSize() / 2;
                      EXPECT_NEAR(middle.x, frame.GetX() + frame.GetWidth() / 2, 2);
                      EXPECT_NEAR(middle.y, frame.GetY() + frame.GetHeight() / 2, 2);
                      EXPECT_GE(dlg->GetSize().GetWidth(), lbTitleWidth(dlg));
                      return wxID_CANCEL;
                  }));

    // A dialog that does not block: the invoice dialog of "Re. aus". Its
    // first proposal comes from the chart, with the chart's name.
    ASSERT_TRUE(program.window<lbConWin>(WK_ACCOUNTS)->insertKN("5100", U("Umsatzerlöse für Waren"), "EFE"));
    lbClickButton(entry, lbID_FA_RE_OUT);
    lbReDial* invoice = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<lbReDial*>(w))
            invoice = d;
    ASSERT_NE(invoice, nullptr);
    EXPECT_TRUE(frame.Contains(invoice->GetScreenRect()));
    auto field = [&](int id) { return dynamic_cast<wxTextCtrl*>(invoice->FindWindow(id))->GetValue(); };
    EXPECT_EQ(field(lbReAccounts[IS_CREDIT19].number), "5100");
    EXPECT_EQ(field(lbReAccounts[IS_CREDIT19].name), U("Umsatzerlöse für Waren"));
    invoice->Destroy();

    // A message box: owned by the main window, on whose middle the toolkit
    // opens it; questions say "Ja" and "Nein".
    wxTEST_DIALOG(lbMessage("Nullzeile!", "Buchung Fehler"),
                  lbExpectDialog<wxMessageDialog>([&](wxMessageDialog* dlg) {
                      EXPECT_EQ(dlg->GetParent(), program.frame);
                      return wxID_OK;
                  }));
    wxTEST_DIALOG(EXPECT_EQ(lbAsk("Weiter?", "Lodo", true), wxCANCEL),
                  lbExpectDialog<wxMessageDialog>([&](wxMessageDialog* dlg) {
                      EXPECT_EQ(dlg->GetParent(), program.frame);
                      EXPECT_EQ(dlg->GetYesLabel(), "Ja");
                      EXPECT_EQ(dlg->GetNoLabel(), "Nein");
                      EXPECT_EQ(dlg->GetCancelLabel(), "Abbrechen");
                      return wxID_CANCEL;
                  }));
    wxTEST_DIALOG(EXPECT_TRUE(lbAskYes("Weiter?", "Lodo")), lbExpectQuestion("Weiter?", "Lodo", wxID_YES));
}

// An account typed in the accounts window is pointed out in the entry
// window while it is not saved, and known there as soon as it is saved.
TEST_F(LookTest, ANewAccountIsKnownToTheEntryWindowOnceSaved) {
    auto* accounts = program.window<lbConWin>(WK_ACCOUNTS);
    auto* entry = program.window<lbFaWin>(WK_ENTRY);
    ASSERT_TRUE(accounts && entry);
    ASSERT_TRUE(accounts->insertKN("4711", "Neues Konto", "EFA")); // as "Eingabe" does
    auto* number = dynamic_cast<wxTextCtrl*>(entry->FindWindow(lbID_FA_FIELD + LF_DEBIT_NR));
    auto* name = dynamic_cast<wxTextCtrl*>(entry->FindWindow(lbID_FA_FIELD + LF_DEBIT_NAME));
    const wxString note = U("Das Konto 4711 steht in der Kontenliste, ist aber noch nicht gespeichert.\n"
                            "Bitte im Fenster \"Konten\" auf \"Save\" klicken.");

    // Not saved: the status bar says so when the number is typed.
    number->ChangeValue("4711");
    entry->fillAccountName(LF_DEBIT_NR);
    EXPECT_EQ(name->GetValue(), "");
    EXPECT_EQ(program.frame->GetStatusBar()->GetStatusText(),
              note.BeforeFirst('\n') + " " + note.AfterFirst('\n'));
    // ... and saving a record with it says why it is refused.
    for (const auto& [col, text] : std::vector<std::pair<int, const char*>>{
             {LF_DEBIT_AMOUNT, "5,00"}, {LF_CREDIT_NR, "1200"}, {LF_CREDIT_AMOUNT, "5,00"}})
        dynamic_cast<wxTextCtrl*>(entry->FindWindow(lbID_FA_FIELD + col))->ChangeValue(text);
    lbClickButton(entry, lbID_FA_ADD);
    ASSERT_EQ(entry->lineList()->rowCount(), 1);
    wxTEST_DIALOG(lbClickButton(entry, lbID_FA_SAVE),
                  lbExpectMessage("Konto:4711gibt es nicht!\n" + note, "Buchung Fehler"));
    EXPECT_EQ(entry->lineList()->rowCount(), 1);

    // Saved in the accounts window: the entry window knows it at once.
    lbClickButton(accounts, lbConWin::ID_SAVE);
    program.frame->SetStatusText(wxString());
    number->ChangeValue("4711");
    name->ChangeValue(wxString());
    entry->fillAccountName(LF_DEBIT_NR);
    EXPECT_EQ(name->GetValue(), "Neues Konto");
    EXPECT_EQ(program.frame->GetStatusBar()->GetStatusText(), "");
    lbClickButton(entry, lbID_FA_SAVE);
    EXPECT_EQ(entry->lineList()->rowCount(), 0) << "the record is booked";
}

// Labels on coloured buttons stay readable: the red "IKR vom Internet" of
// an empty database, the red "Save" of a changed list, the yellow
// "speichern" of a pending record.
TEST(Look, ColouredButtonsKeepAReadableLabel) {
    for (const wxColour& c : {*wxRED, wxColour(255, 221, 85), *wxWHITE, wxColour(204, 255, 187)}) {
        SCOPED_TRACE(c.GetAsString());
        EXPECT_GE(lbContrast(lbReadableOn(c), c), 4.5);
    }
    EXPECT_EQ(lbReadableOn(*wxRED), *wxBLACK);
    EXPECT_NEAR(lbContrast(*wxBLACK, *wxWHITE), 21.0, 0.01);
    // Warnings on the windows' light green and the dialogs' grey.
    EXPECT_GE(lbContrast(lbWarningText(), wxColour(204, 255, 187)), 4.5);
    EXPECT_GE(lbContrast(lbWarningText(), wxColour(187, 187, 187)), 4.0);

    lbTestProgram program; // no account list: "IKR vom Internet" is offered
    program.start();
    ASSERT_NE(program.frame, nullptr);
    auto* accounts = program.window<lbConWin>(WK_ACCOUNTS);
    ASSERT_NE(accounts, nullptr);
    wxWindow* ikr = accounts->FindWindow(lbConWin::ID_IKR);
    ASSERT_NE(ikr, nullptr);
    EXPECT_EQ(ikr->GetBackgroundColour(), *wxRED);
    EXPECT_GE(lbContrast(ikr->GetForegroundColour(), ikr->GetBackgroundColour()), 4.5);
    accounts->clSort(true);
    wxWindow* save = accounts->FindWindow(lbConWin::ID_SAVE);
    EXPECT_EQ(save->GetBackgroundColour(), *wxRED);
    EXPECT_GE(lbContrast(save->GetForegroundColour(), save->GetBackgroundColour()), 4.5);
    accounts->clSort(false);
}
