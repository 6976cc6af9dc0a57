// "Saldenvortrag aus Vorjahr" in the opening-balance window of the running
// program: the button fills the pages with what will be booked and asks;
// "Buchen" books the record, the pages show it booked and "Jahr
// abschließen" is offered; a second run has nothing to book; another result
// account can be chosen, and nothing is booked when the question is left.
// The books of 2026 are small, the clock stands on 3 January 2027.
#include "core/app/lbFu.h"
#include "core/audit/lbSeal.h"
#include "core/balances/lbCarryForward.h"
#include "core/balances/lbEBK.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "gui/app/lbNotebook.h"
#include "gui/balances/lbEBKList.h"
#include "gui/balances/lbEBKWin.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>

namespace {

// Two asset accounts (BSA), two on the liabilities side (BSP), one income and one expense account,
// and 8000 as the counter account of the opening balance. 3400 is the account the profit goes to
// unless another one is chosen.
const std::string kChart = "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "1210;Girokonto;BSA;;;;;;;;;;;;;\r\n"
                           "3000;Eigenkapital;BSP;;;;;;;;;;;;;\r\n"
                           "3400;Jahresüberschuss/Jahresfehlbetrag;BSP;;;;;;;;;;;;;\r\n"
                           "5000;Erlöse;EFE;;;;;;;;;;;;;\r\n"
                           "6000;Aufwand;EFA;;;;;;;;;;;;;\r\n"
                           "8000;Eröffnungsbilanzkonto;GVR;;;;;;;;;;;;;\r\n";

class CarryForwardWinTest : public ::testing::Test, protected lbTestProgram {
protected:
    lbEBKWin* win = nullptr;

    void SetUp() override {
        // Set before the program starts, so that its windows open in 2027 and the year before is
        // 2026. The time 10:00:00 turns up again in the booked journal lines.
        lbSetClock(wxDateTime(3, wxDateTime::Jan, 2027, 10, 0, 0));
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten"));
        lbSpit(db + "/Konten/Kontenliste.csv", kChart);
        start();
        ASSERT_NE(frame, nullptr);
        // 2026: the opening balance, a sale, a transfer that overdraws the
        // Girokonto, an expense; a profit of 2000,00.
        wxArrayString page;
        // Each line names the debit account with its amount first, then the credit account. 8000
        // is credited with 10000,00 here and debited with the same in the next line, so it closes
        // 2026 at zero.
        page.Add("1200\tBank\t10000,00\t8000\tEBK\t10000,00\t\t\t\t");
        page.Add("8000\tEBK\t10000,00\t3000\tEigenkapital\t10000,00\t\t\t\t");
        ASSERT_EQ(lbPostBiLines(page, "01.01.2026 08:00:00", 2026).posted, 2);
        // With the two bookings below, 1200 closes at 10000 + 3000 + 500 - 1000 = 12500,00 and
        // 1210 at -500,00. Income of 3000,00 less 1000,00 expense leaves the profit of 2000,00.
        book("15.03.2026", {{"1200", "3000,00", "5000", "3000,00"}});
        book("02.05.2026", {{"1200", "500,00", "1210", "500,00"}});
        book("10.12.2026", {{"6000", "1000,00", "1200", "1000,00"}});
        win = window<lbEBKWin>(WK_EBK);
        ASSERT_NE(win, nullptr);
        auto* pages = frame->panel()->notebook();
        // Brings the opening-balance page to the front of the notebook, so that it is the visible
        // one when the frame is shown and a picture is taken.
        pages->SetSelection(static_cast<size_t>(pages->FindPage(win)));
        frame->Show();
        wxTheApp->Yield(true);
    }
    void TearDown() override {
        // The fixed clock is global state and would otherwise carry over into later tests.
        lbResetClock();
        stop();
    }
    void book(const char* date, const std::vector<std::vector<const char*>>& lines) {
        lbMemRows journal(10);
        lbMemRows record = lbRecordRows(lines);
        lbSaveOptions options;
        options.bookingDate = date;
        // The dates lie in 2026 while the clock stands in 2027. The confirmation for an old date
        // is given in advance, because no user is there to answer.
        options.oldDateConfirmed = true;
        ASSERT_EQ(lbSaveRecord(journal, record, options).state, lbSaveDone);
    }
    wxString text(int id) const { return dynamic_cast<wxTextCtrl*>(win->FindWindow(id))->GetValue(); }
    // The journal file that a record of 01.01.2027 goes into. The setup books only in 2026, so the
    // tests take its absence as proof that nothing has been booked for the new year.
    wxString january() const { return db + U("/Journal/Januar_2027.csv"); }

    // The question before booking, answered with id; its text, labels and
    // the pages behind it are checked by check.
    static lbExpectDialog<wxMessageDialog> question(int id,
                                                    std::function<void(wxMessageDialog*)> check = {}) {
        // Both are captured by value, because the expectation is used after question() has
        // returned. The answer is wxID_YES for "Buchen", wxID_NO for the other account and
        // wxID_CANCEL for leaving.
        return lbExpectDialog<wxMessageDialog>([id, check](wxMessageDialog* dlg) {
            EXPECT_EQ(dlg->GetTitle(), "Saldenvortrag");
            EXPECT_EQ(dlg->GetYesLabel(), "Buchen");
            EXPECT_EQ(dlg->GetNoLabel(), U("Anderes Ergebniskonto…"));
            EXPECT_EQ(dlg->GetCancelLabel(), "Abbrechen");
            // The default is an empty function, and calling that would throw.
            if (check)
                check(dlg);
            return id;
        });
    }
};

const wxString kRemark = "Saldenvortrag aus 2026";

} // namespace

TEST_F(CarryForwardWinTest, TheButtonFillsThePagesAndBookingBooksTheRecord) {
    lbExpectControls(win, {{lbID_EBK_CARRY, "Saldenvortrag aus Vorjahr", 0}});
    // The year before is taken relative to this selection, so 2027 here means that 2026 is carried
    // forward.
    EXPECT_EQ(dynamic_cast<lbDateCmb*>(win->FindWindow(lbID_YEAR_CMB))->getIData(), 2027);

    // Runs while the question is still open, which is the one moment to see the pages filled but
    // not yet booked.
    auto filled = [&](wxMessageDialog* dlg) {
        EXPECT_EQ(dlg->GetMessage(),
                  U("Saldenvortrag aus 2026 in die Eröffnungsbilanz 2027 buchen?\n\n4 Zeilen gegen 8000 "
                    "Eröffnungsbilanzkonto am 01.01.2027, wie auf den Seiten „Aktiva“ und „Passiva“.\n"
                    "Jahresergebnis 2026: 2.000,00 auf 3400 Jahresüberschuss/Jahresfehlbetrag.\n"
                    "Summe Aktiva 12.000,00, Summe Passiva 12.000,00."));
        // Behind the question the pages show what will be booked.
        EXPECT_EQ(cellsOf(*win->aktiva()), (lbCells{{"1200", "Bank", "12500,00", "", "", kRemark},
                                                    {"1210", "Girokonto", "-500,00", "", "", kRemark}}));
        EXPECT_EQ(cellsOf(*win->passiva()),
                  (lbCells{{"3000", "Eigenkapital", "10000,00", "", "", kRemark},
                           {"3400", U("Jahresüberschuss/Jahresfehlbetrag"), "2000,00", "", "", kRemark}}));
        // 12500,00 - 500,00 on this side and 10000,00 + 2000,00 on the other: the overdrawn
        // account stays among the assets with a minus sign, and both sums come to 12.000,00.
        EXPECT_EQ(text(lbID_EBK_SUM_AK), "12.000,00");
        EXPECT_EQ(text(lbID_EBK_SUM_PS), "12.000,00");
        // Filling the pages must not write to the journal; that waits for the answer.
        EXPECT_FALSE(wxFileName::FileExists(january()));
        // The picture is optional and has to be taken here, as the pages change once the question
        // is answered.
        if (const char* dir = std::getenv("LODO_SHOT_DIR")) {
            EXPECT_TRUE(lbSaveShot(frame, wxString(dir) + "/carry-forward.png"));
        }
    };
    // The dialogs must come in just this order. 8000 ends at 0,00 because it is credited with
    // 12500,00 and debited with 500,00 + 10000,00 + 2000,00. The seal question is answered with
    // no, so that 2026 is still open for the second run below.
    wxTEST_DIALOG(
        lbClick(win, lbID_EBK_CARRY), question(wxID_YES, filled),
        lbExpectMessage(U("4 Zeilen gebucht.\nDas Eröffnungsbilanzkonto 8000 steht für 2027 auf 0,00."),
                        "Saldenvortrag"),
        lbExpectQuestion(lbCarrySealQuestion(2026), U("Jahr abschließen"), wxID_NO));

    // One record of four lines on 01.01.2027, the overdrawn account credited.
    EXPECT_EQ(
        lbSlurp(january()),
        U("01.01.2027 10:00:00;1200;Bank;12500,00;8000;Eröffnungsbilanzkonto;12500,00;;;Saldenvortrag aus "
          "2026;\r\n"
          "01.01.2027 10:00:00;8000;Eröffnungsbilanzkonto;500,00;1210;Girokonto;500,00;;;Saldenvortrag aus "
          "2026;\r\n"
          "01.01.2027 10:00:00;8000;Eröffnungsbilanzkonto;10000,00;3000;Eigenkapital;10000,00;;;"
          "Saldenvortrag aus 2026;\r\n"
          "01.01.2027 10:00:00;8000;Eröffnungsbilanzkonto;2000,00;3400;Jahresüberschuss/"
          "Jahresfehlbetrag;2000,00;;;Saldenvortrag aus 2026;\r\n")
            .utf8_string());
    // The pages read again: every row booked.
    EXPECT_EQ(cellsOf(*win->aktiva()), (lbCells{{"1200", "Bank", "12500,00", "gb", "", ""},
                                                {"1210", "Girokonto", "-500,00", "gb", "", ""}}));
    // "gb" marks a row as booked. The remark that the pages carried before booking is gone after
    // they are read again.
    EXPECT_EQ(cellsOf(*win->passiva()),
              (lbCells{{"3000", "Eigenkapital", "10000,00", "gb", "", ""},
                       {"3400", U("Jahresüberschuss/Jahresfehlbetrag"), "2000,00", "gb", "", ""}}));
    EXPECT_FALSE(win->hasUnsavedChanges());
    // Booking also stores the result account that was used; the other test checks that leaving the
    // question does not.
    EXPECT_NE(lbSlurp(db + "/Vorlagen/REAKonten.conf")
                  .find(U("ErgNr=3400 | Jahresüberschuss/Jahresfehlbetrag").utf8_string()),
              std::string::npos);

    // Again: nothing to book; this time the year is sealed.
    wxTEST_DIALOG(
        lbClick(win, lbID_EBK_CARRY),
        lbExpectMessage(U("Nichts zu buchen: die Eröffnungsbilanz 2027 enthält die Schlusssalden 2026 "
                          "schon.\nDas Eröffnungsbilanzkonto 8000 steht für 2027 auf 0,00."),
                        "Saldenvortrag"),
        lbExpectQuestion(lbCarrySealQuestion(2026), U("Jahr abschließen"), wxID_YES),
        lbExpectMessage("Das Jahr 2026 ist abgeschlossen.", U("Jahr abschließen")));
    // The first run declined the seal, so this state comes from the yes in the second run, which
    // offers it even though there was nothing to book.
    EXPECT_TRUE(lbIsYearSealed(db, 2026));
}

TEST_F(CarryForwardWinTest, AnotherResultAccountCanBeChosenAndLeavingBooksNothing) {
    // What is typed and not booked is never overwritten.
    win->aktiva()->prepList();
    // An amount without the "gb" mark counts as not booked, and one such row is enough to stop the
    // run.
    win->aktiva()->setCell(0, EBK_AMOUNT, "5,00");
    wxTEST_DIALOG(
        lbClick(win, lbID_EBK_CARRY),
        lbExpectMessage(U("Auf den Seiten stehen Beträge, die noch nicht gebucht sind.\nBitte erst buchen "
                          "oder \"Liste lesen\" drücken."),
                        "Saldenvortrag"));
    // The run ended with the message alone, before it filled the pages.
    EXPECT_EQ(win->aktiva()->cell(0, EBK_AMOUNT), "5,00");
    // Emptied again, since the rest of the test needs the button to get past that check.
    win->aktiva()->setCell(0, EBK_AMOUNT, "");

    auto pick = lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
        auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_KONU_LIST));
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a lambda returning
        // int does not allow. Hence the extra test for null below.
        EXPECT_NE(list, nullptr);
        if (list)
            list->SetStringSelection("3000\tEigenkapital");
        return wxID_OK;
    });
    // Checked at the second question: the profit is added to the chosen account, 10000,00 +
    // 2000,00 = 12000,00, and 3400, which held it at the first question, is empty again.
    auto onCapital = [&](wxMessageDialog* dlg) {
        EXPECT_NE(dlg->GetMessage().find("Jahresergebnis 2026: 2.000,00 auf 3000 Eigenkapital."),
                  wxString::npos);
        EXPECT_EQ(cellsOf(*win->passiva()),
                  (lbCells{{"3000", "Eigenkapital", "12000,00", "", "", kRemark},
                           {"3400", U("Jahresüberschuss/Jahresfehlbetrag"), "", "", "", ""}}));
    };
    // "Anderes Ergebniskonto…" leads to the account list, and the choice made there brings the
    // question back with new figures, so the user confirms again before anything is booked. This
    // second question is the one that is left.
    wxTEST_DIALOG(lbClick(win, lbID_EBK_CARRY), question(wxID_NO), pick, question(wxID_CANCEL, onCapital));
    // Nothing booked, nothing kept, the pages as read.
    EXPECT_FALSE(wxFileName::FileExists(january()));
    // The account picked in the list counted for this run only, because it was not booked.
    EXPECT_EQ(lbSlurp(db + "/Vorlagen/REAKonten.conf").find("ErgNr"), std::string::npos);
    // The accounts stay listed, but the amounts and remarks filled in for the question are gone.
    EXPECT_EQ(cellsOf(*win->passiva()),
              (lbCells{{"3000", "Eigenkapital", "", "", "", ""},
                       {"3400", U("Jahresüberschuss/Jahresfehlbetrag"), "", "", "", ""}}));
    // Otherwise the proposal that was dropped would still count as the user's own unsaved input.
    EXPECT_FALSE(win->hasUnsavedChanges());
}
