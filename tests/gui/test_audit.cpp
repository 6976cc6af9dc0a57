// The audit trail in the running program: "Monat abschließen" from the menu,
// the refused posting of the opening balance into a sealed January, the
// change-log window, "Bücher prüfen" on changed books and the quick check at
// start; the clock stands on 3 January 2027.
#include "core/app/lbFu.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbSeal.h"
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbMenuBar.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/audit/lbCheckDia.h"
#include "gui/audit/lbLogDia.h"
#include "gui/audit/lbSealDia.h"
#include "gui/balances/lbEBKList.h"
#include "gui/balances/lbEBKWin.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/ledger/lbBuDia.h"
#include "gui/posting/lbJourWin.h"
#include "gui/store/lbRowList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

// Starts the program on a temporary database and works its audit functions through menu commands,
// then checks the dialogs, the change log and the files on disk. Each test begins with three
// accounts, one record booked in December 2026 and a clock just past the end of that year.
// Commands run synchronously, so a modal dialog opens inside the call and is answered by the
// surrounding wxTEST_DIALOG. The expected row counts of the change log build on the program start
// being its first event.
const std::string kChart = "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "6000;Wareneingang;EFA;;;;;;;;;;;;;\r\n"
                           "8000;Eröffnungsbilanzkonto;GVR;;;;;;;;;;;;;\r\n";

// The order in SetUp matters: the clock and the account list have to be in place before start(),
// and the record is saved only once the program runs. A failed assertion in SetUp makes GoogleTest
// skip the test body, but TearDown still runs.
class AuditGuiTest : public ::testing::Test, protected lbTestProgram {
protected:
    void SetUp() override {
        // On 3 January 2027 December 2026 is the latest month that has ended, and the seal dialog
        // is expected to propose it. January 2027 is still running, which one of the refusals
        // needs.
        lbSetClock(wxDateTime(3, wxDateTime::Jan, 2027, 10, 0, 0));
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten"));
        lbSpit(db + "/Konten/Kontenliste.csv", kChart);
        start();
        ASSERT_NE(frame, nullptr);
        frame->Show();
        wxTheApp->Yield(true);
        // A record of December 2026, saved as the entry window saves it.
        lbMemRows journal(10);
        // A single line, which is why the change log later reports "1 Zeile" for the sealed month.
        // Its amount 119,00 is the text that the check test alters in the journal.
        lbMemRows record = lbRecordRows({{"6000", "119,00", "1200", "119,00"}});
        lbSaveOptions options;
        // The booking date decides the month, not the clock: the record goes into the December
        // journal although the clock is already in January.
        options.bookingDate = "15.12.2026";
        ASSERT_EQ(lbSaveRecord(journal, record, options).state, lbSaveDone);
    }
    void TearDown() override {
        lbResetClock();
        stop();
    }

    // Sends the menu event straight to the frame and returns only when its handler is done,
    // including any modal dialog the handler opens.
    void command(int id) {
        wxCommandEvent ev(wxEVT_MENU, id);
        ev.SetEventObject(frame);
        frame->ProcessWindowEvent(ev);
    }
    wxString december() const { return db + "/Journal/Dezember_2026.csv"; }

    // Seals a month through the menu's dialog, which opens on December 2026.
    void sealFromMenu(int month0, int year, const wxString& answer) {
        // Two dialogs are expected in this order: the choice of the month, then a message with the
        // result. The answer is checked the same way for a sealed month and for a refusal.
        wxTEST_DIALOG(command(ID_SEAL_MONTH), lbExpectDialog<lbSealDia>([&](lbSealDia* dlg) {
                          EXPECT_EQ(dlg->GetTitle(), U("Monat abschließen"));
                          // Months count from 0, so 11 is December. The proposal stays the same on
                          // every call, even after December 2026 has been sealed.
                          EXPECT_EQ(dlg->month(), 11);
                          EXPECT_EQ(dlg->year(), 2026);
                          // The hook answers the dialog before it appears on the screen, so for a
                          // picture it has to be shown and hidden again.
                          if (const char* dir = std::getenv("LODO_SHOT_DIR")) {
                              dlg->Show();
                              EXPECT_TRUE(lbSaveShot(dlg, wxString(dir) + "/seal.png"));
                              dlg->Hide();
                          }
                          auto* months = dynamic_cast<lbDateCmb*>(dlg->FindWindow(lbID_MONTH_CMB));
                          auto* years = dynamic_cast<lbDateCmb*>(dlg->FindWindow(lbID_YEAR_CMB));
                          months->SetSelection(month0);
                          years->SetStringSelection(wxString::Format("%d", year));
                          return wxID_OK;
                      }),
                      lbExpectMessage(answer, U("Monat abschließen")));
    }
};

} // namespace

// Covers the outcomes of sealing a month, then the refusal for a whole year, then the effect of a
// seal on posting. The blocks build on each other: January 2026 must be sealed before the opening
// balance is tried.
TEST_F(AuditGuiTest, MonthsAreSealedFromTheMenuAndRefuseTheOpeningBalance) {
    sealFromMenu(
        11, 2026,
        U("Der Monat Dezember 2026 ist abgeschlossen. Es kann nicht mehr in diesen Monat gebucht werden."));
    EXPECT_TRUE(lbIsMonthSealed(db, 11, 2026));
    sealFromMenu(11, 2026, U("Der Monat Dezember 2026 ist bereits abgeschlossen."));
    sealFromMenu(0, 2027,
                 U("Der Monat Januar 2027 ist noch nicht zu Ende und kann nicht abgeschlossen werden."));
    // January is sealed after December, with the months between still open, so months need not be
    // sealed in sequence. It also has no journal file, as the check at the end of the test shows.
    sealFromMenu(
        0, 2026,
        U("Der Monat Januar 2026 ist abgeschlossen. Es kann nicht mehr in diesen Monat gebucht werden."));
    // "Jahr abschließen" opens on 2026, which has open months.
    wxTEST_DIALOG(
        command(ID_SEAL_YEAR), lbExpectDialog<lbSealDia>([](lbSealDia* dlg) {
            EXPECT_EQ(dlg->GetTitle(), U("Jahr abschließen"));
            // The year uses the same dialog class, but without the month field.
            EXPECT_EQ(dlg->FindWindow(lbID_MONTH_CMB), nullptr);
            EXPECT_EQ(dlg->year(), 2026);
            // January and December are sealed by now, so February is the first open month and the
            // one the refusal names.
            return wxID_OK;
        }),
        lbExpectMessage(U("Das Jahr 2026 kann nicht abgeschlossen werden: der Monat Februar 2026 ist noch "
                          "offen."),
                        U("Jahr abschließen")));

    // The opening balance of 2026 goes into the sealed January: refused with
    // the message, nothing booked, the typed amount kept.
    auto* ebk = window<lbEBKWin>(WK_EBK);
    ASSERT_NE(ebk, nullptr);
    frame->panel()->notebook()->SetSelection(static_cast<size_t>(frame->panel()->notebook()->FindPage(ebk)));
    dynamic_cast<lbDateCmb*>(ebk->FindWindow(lbID_YEAR_CMB))->SetStringSelection("2026");
    ASSERT_TRUE(lbClick(ebk, lbID_EBK_SHOW));
    lbEBKList* list = ebk->aktiva();
    // One row for three accounts: 1200 is the only one of type BSA.
    ASSERT_EQ(list->rowCount(), 1);
    list->setCell(0, EBK_AMOUNT, "500,00");
    // Read after the amount is typed but before booking, so the comparison at the end shows that
    // the refused booking left the account list as it was.
    const std::string before = lbSlurp(db + "/Konten/Kontenliste.csv");
    wxTEST_DIALOG(
        lbClick(ebk, lbID_EBK_BOOK_AK),
        lbExpectMessage(U("Der Monat Januar 2026 ist abgeschlossen. Es kann nicht mehr in diesen Monat "
                          "gebucht werden."),
                        "EBK"));
    EXPECT_EQ(list->cell(0, EBK_AMOUNT), "500,00");
    // An empty mark together with the kept amount means the row does not count as booked and the
    // user's entry is not lost.
    EXPECT_EQ(list->cell(0, EBK_MARK), "");
    // The refusal comes early enough that not even an empty January journal is created.
    EXPECT_FALSE(wxFileName::FileExists(db + "/Journal/Januar_2026.csv"));
    EXPECT_EQ(lbSlurp(db + "/Konten/Kontenliste.csv"), before);
}

// Two events are expected: the program start and the sealing. The record saved in SetUp adds no
// row to this log.
TEST_F(AuditGuiTest, TheChangeLogWindowShowsTheEvents) {
    sealFromMenu(
        11, 2026,
        U("Der Monat Dezember 2026 ist abgeschlossen. Es kann nicht mehr in diesen Monat gebucht werden."));
    wxTEST_DIALOG(command(ID_CHANGE_LOG), lbExpectDialog<lbLogDia>([](lbLogDia* dlg) {
                      EXPECT_EQ(dlg->GetTitle(), "Protokoll");
                      lbRowList* list = dlg->list();
                      EXPECT_EQ(list, dlg->FindWindow(lbLogDia::ID_LIST));
                      // The list's own column count and that of the wxWidgets control are both
                      // checked, since they are separate values.
                      EXPECT_EQ(list->columnCount(), 7);
                      EXPECT_EQ(list->GetColumnCount(), 7);
                      wxListItem heading;
                      // GetColumn fills in only the fields named in the mask; without it the
                      // heading text would stay empty.
                      heading.SetMask(wxLIST_MASK_TEXT);
                      list->GetColumn(2, heading);
                      EXPECT_EQ(heading.GetText(), "Ereignis");
                      EXPECT_EQ(list->rowCount(), 2);
                      EXPECT_EQ(list->cell(0, 2), "PROGRAMMSTART");
                      EXPECT_EQ(list->cell(0, 3), "Lodo");
                      // The first column is a running number from 1, so row index 1 carries number
                      // 2.
                      EXPECT_EQ(list->cell(1, 0), "2");
                      EXPECT_EQ(list->cell(1, 2), "MONAT_ABGESCHLOSSEN");
                      EXPECT_EQ(list->cell(1, 3), "Journal/Dezember_2026.csv");
                      // Only the start of the detail is compared; the digest after it is left
                      // open.
                      EXPECT_TRUE(list->cell(1, 5).StartsWith("Dezember 2026: 1 Zeile, SHA-256 "))
                          << list->cell(1, 5);
                      EXPECT_EQ(list->cell(1, 6), lbAuditProgramVersion());
                      if (const char* dir = std::getenv("LODO_SHOT_DIR")) {
                          dlg->Show();
                          EXPECT_TRUE(lbSaveShot(dlg, wxString(dir) + "/protokoll.png"));
                          dlg->Hide();
                      }
                      return wxID_CANCEL;
                  }));
}

// Checks the books before and after a change to the journal file, then looks for traces of both
// runs in the log and at the next start. The clean run comes first, so what the second run finds
// stems from the edit.
TEST_F(AuditGuiTest, BuecherPruefenNamesWhatWasChangedAndLogsTheRun) {
    // Clean books first.
    wxTEST_DIALOG(command(ID_CHECK_BOOKS), lbExpectDialog<lbCheckDia>([](lbCheckDia* dlg) {
                      EXPECT_EQ(dlg->GetTitle(), U("Bücher prüfen"));
                      EXPECT_NE(dlg->text().Find(U("geprüft: in Ordnung.")), wxNOT_FOUND) << dlg->text();
                      EXPECT_NE(dlg->text().Find(U("Prüfkette in Ordnung: ")), wxNOT_FOUND) << dlg->text();
                      return wxID_CANCEL;
                  }));
    // An amount changed by hand in the journal.
    std::string journal = lbSlurp(december());
    // Changes only the first match, from 119,00 to 1191,00, which makes the text one character
    // longer. If the amount were missing, find would return npos and replace would throw.
    journal.replace(journal.find("119,00"), 6, "1191,00");
    lbSpit(december(), journal);
    wxTEST_DIALOG(command(ID_CHECK_BOOKS), lbExpectDialog<lbCheckDia>([](lbCheckDia* dlg) {
                      const wxString text = dlg->text();
                      auto* field = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbCheckDia::ID_TEXT));
                      EXPECT_TRUE(field && !field->IsEditable());
                      // The one edit must show up twice: as a changed journal line, and as a
                      // mismatch with the ledger, which still holds the old amount.
                      EXPECT_NE(text.Find(U("K03 Journalzeile geändert: Journal/Dezember_2026.csv, Zeile 1")),
                                wxNOT_FOUND)
                          << text;
                      EXPECT_NE(text.Find(U("K12 Hauptbuch weicht vom Journal ab: Konto ")), wxNOT_FOUND)
                          << text;
                      // The detail's amount as every window shows amounts.
                      EXPECT_NE(text.Find(U(" 1.191,00: keine Zeile im Hauptbuch.")), wxNOT_FOUND) << text;
                      // The number of findings before this text is left open; only the absence of
                      // warnings is fixed.
                      EXPECT_NE(text.Find(U("Befunde, 0 Warnungen.")), wxNOT_FOUND) << text;
                      if (const char* dir = std::getenv("LODO_SHOT_DIR")) {
                          dlg->Show();
                          EXPECT_TRUE(lbSaveShot(dlg, wxString(dir) + "/pruefen.png"));
                          dlg->Hide();
                      }
                      return wxID_CANCEL;
                  }));
    // Both runs are on record.
    lbMemRows log(lbChangeLogColumnCount);
    lbReadChangeLog(db, log);
    // Three rows: the program start, the clean run and the run with findings. The check itself is
    // logged, whatever its result.
    ASSERT_EQ(log.rowCount(), 3);
    EXPECT_EQ(log.cell(1, 2), "PRUEFUNG");
    EXPECT_EQ(log.cell(1, 5), "in Ordnung");
    EXPECT_NE(log.cell(2, 5).Find("Befunde, 0 Warnungen: K03 Journalzeile"), wxNOT_FOUND) << log.cell(2, 5);

    // The next start names the first finding once.
    stop();
    // The message comes up while the program is starting, so start() itself has to run inside
    // wxTEST_DIALOG.
    wxTEST_DIALOG(
        start(), lbExpectDialog<wxMessageDialog>([](wxMessageDialog* dlg) {
            EXPECT_EQ(dlg->GetTitle(), U("Bücher prüfen"));
            EXPECT_TRUE(dlg->GetMessage().StartsWith(U("K03 Journalzeile geändert: "
                                                       "Journal/Dezember_2026.csv, Zeile 1")))
                << dlg->GetMessage();
            EXPECT_TRUE(dlg->GetMessage().EndsWith(U("\n\nBitte „Bücher prüfen“ im Menü ausführen.")))
                << dlg->GetMessage();
            return wxID_OK;
        }));
    // Findings do not stop the program: after the message the main window is there.
    ASSERT_NE(frame, nullptr);
}

TEST_F(AuditGuiTest, TheVerfahrensdokumentationGoesIntoArchiv) {
    wxTEST_DIALOG(
        command(ID_PROCEDURE_DOC),
        lbExpectMessage(U("Die Vorlage der Verfahrensdokumentation wurde geschrieben:\n") + db +
                            U("/Archiv/Verfahrensdokumentation.md\nBitte die gekennzeichneten Stellen "
                              "ergänzen."),
                        "Verfahrensdokumentation"));
    const std::string text = lbSlurp(db + "/Archiv/Verfahrensdokumentation.md");
    // The search works on the bytes of the file, so the heading with its umlaut is converted to
    // UTF-8 first.
    EXPECT_NE(text.find(U("# Verfahrensdokumentation der Buchführung mit Lodo ").utf8_string()),
              std::string::npos);
    EXPECT_NE(text.find("LODO-KETTE-1"), std::string::npos);
}

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT_DIR=/dir:
// the journal window of December 2026 with its record numbers (journal.png)
// and the viewer of the newest record (viewer.png).
TEST_F(AuditGuiTest, DISABLED_RecordNumbersShown) {
    const char* dir = std::getenv("LODO_SHOT_DIR");
    ASSERT_NE(dir, nullptr) << "set LODO_SHOT_DIR to a directory";
    // Adds four records, for 16 to 19 December, each with two lines. Together with the one from
    // SetUp the journal then holds 5 records in 9 lines.
    for (int day = 16; day < 20; ++day) {
        lbMemRows journal(10);
        lbMemRows record =
            lbRecordRows({{"6000", "10,00", "1200", "10,00"}, {"6000", "5,00", "1200", "5,00"}});
        lbSaveOptions options;
        options.bookingDate = wxString::Format("%02d.12.2026", day);
        ASSERT_EQ(lbSaveRecord(journal, record, options).state, lbSaveDone);
    }
    auto* win = new lbJourWin(frame, 1);
    frame->SetClientSize(1200, 400);
    win->SetSize(frame->GetClientSize());
    win->Layout();
    auto* months = dynamic_cast<lbDateCmb*>(win->FindWindow(3014));
    auto* years = dynamic_cast<lbDateCmb*>(win->FindWindow(3015));
    ASSERT_TRUE(months && years);
    // The month is chosen by its index from 0, the year by its text.
    months->SetSelection(11);
    years->SetStringSelection("2026");
    wxCommandEvent ev(wxEVT_BUTTON, 327);
    ev.SetEventObject(win->FindWindow(327));
    win->ProcessWindowEvent(ev);
    EXPECT_TRUE(lbSaveShot(frame, wxString(dir) + "/journal.png"));
    // The viewer is given the day of the last record from the loop, 19 December, with 10:00:00,
    // the time at which the clock was fixed.
    auto* viewer = new lbBuDia(win, "19.12.2026 10:00:00", "19.12.2026 10:00:00\t6000");
    viewer->Show();
    EXPECT_TRUE(lbSaveShot(viewer, wxString(dir) + "/viewer.png"));
    viewer->Destroy();
}
