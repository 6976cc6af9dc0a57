// The menu command "Nicht zugeordnete Konten zuordnen" with its proposals
// (changed, cancelled, written), the one question after an account is
// created, and the year's chart on the page "Übersicht" of the balance
// windows with its page "Html/Jahresuebersicht_<year>.htm".
#include "core/balances/lbOverview.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbBiFi.h"
#include "gui/balances/lbGewWin.h"
#include "gui/balances/lbOverviewPanel.h"
#include "gui/balances/lbSaldWin.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/statements/lbAssignDia.h"
#include "gui/statements/lbBiLi.h"
#include "gui/statements/lbBiWin.h"
#include "gui/statements/lbGVAWin.h"
#include "gui/statements/lbGuvX.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbMarchExample.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/numdlg.h>

#include <cstdlib>

namespace {

// Runs the assignment dialogs and the year's chart against a temporary database and compares the
// files they write with the text read beforehand. The set-up adds accounts 6645 and 9999 to the
// March example; neither stands on a statement line, and the first test depends on that. Each
// modal dialog is answered inside wxTEST_DIALOG, which expects the listed dialogs in exactly that
// order. A test usually goes through refusing, accepting and asking again, so the order of its
// blocks matters: later counts and backup files follow from what the earlier blocks wrote.
class AssignOverviewTest : public ::testing::Test, protected lbTestDb {
protected:
    // The clock stands on 15 March 2024; the chart and the year dialog are both expected to come
    // up with 2024.
    AssignOverviewTest()
        : lbTestDb({.accountQueries = true, .now = wxDateTime(15, wxDateTime::Mar, 2024, 9, 30, 0)}) {}

    void SetUp() override {
        ASSERT_TRUE(created);
        lbMakeMarchExample(*this, accounts);
        lbAddAccount(*this, accounts, "6645", "Reisekosten Ausland", "EFA");
        lbAddAccount(*this, accounts, "9999", "Sonderposten", "EFA");
        // Only 6645 gets a posting. 9999 has none, yet the dialog counts both as unassigned, so
        // the count does not depend on postings.
        lbPostLine("6645", "2800", "50,00");
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1024, 740));
    }
    void TearDown() override {
        // Destroy() only queues a top-level window for deletion. The flush carries it out now,
        // while the database of the base class still exists.
        frame->Destroy();
        flushPendingDeletes();
    }

    // Handed first to lbMakeMarchExample and then to each lbAddAccount call, so the additions work
    // on the rows of the example.
    lbMemRows accounts;
    wxFrame* frame = nullptr;
};

// The numbers hang together: 2 accounts in 3 files give 6 rows, 3 of them with a proposal. One
// more line chosen by hand makes 4 written assignments, and 6 - 4 = 2 rows remain for the last
// dialog.
TEST_F(AssignOverviewTest, TheCommandProposesChangesAndWritesOnlyOnOk) {
    ASSERT_FALSE(HasFatalFailure());
    const wxString xml = db + "/Bilanz/XML/";
    // Read before the first dialog and used twice: to show that cancelling changed nothing, and
    // later as the expected content of the backup.
    const std::string umsatz = lbSlurp(xml + "Umsatzkosten.xml");
    // "Abbruch" writes nothing.
    wxTEST_DIALOG(lbAssignUnassigned(frame), lbExpectDialog<lbAssignDia>([](lbAssignDia* d) {
                      EXPECT_EQ(d->GetTitle(), "Nicht zugeordnete Konten zuordnen");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(lbSlurp(xml + "Umsatzkosten.xml"), umsatz);

    wxTEST_DIALOG(
        lbAssignUnassigned(frame), lbExpectDialog<lbAssignDia>([](lbAssignDia* d) {
            auto* rows = dynamic_cast<wxListBox*>(d->FindWindow(lbID_ASSIGN_ROWS));
            auto* line = dynamic_cast<wxChoice*>(d->FindWindow(lbID_ASSIGN_LINE));
            // Three proposals for six rows: 6645 finds an account with a similar number in each
            // file, 9999 in none.
            EXPECT_EQ(d->FindWindow(lbID_ASSIGN_NOTE)->GetLabel(),
                      U("2 Konten stehen auf keiner Zeile. Vorschlag: die Zeile des Kontos mit der längsten "
                        "gleichen Nummer (3 Vorschläge)."));
            // Both new accounts in each of the three profit-and-loss files.
            EXPECT_EQ(rows->GetCount(), 6u);
            const int k = rows->FindString(U("Kleinstkapital.xml | 6645 Reisekosten Ausland → 6. sonstige "
                                             "Aufwendungen"));
            EXPECT_NE(k, wxNOT_FOUND);
            EXPECT_NE(rows->FindString(U("Kleinstkapital.xml | 9999 Sonderposten → (keine Zeile)")),
                      wxNOT_FOUND);
            // 9999 in Kleinstkapital goes onto "3. Materialaufwand" by hand.
            const int other = rows->FindString(U("Kleinstkapital.xml | 9999 Sonderposten → (keine Zeile)"));
            // SetSelection sends no event in wxWidgets, so the dialog would not notice the new
            // row. The event is therefore built and sent by hand, with the index in SetInt as a
            // real click would carry it.
            rows->SetSelection(other);
            wxCommandEvent select(wxEVT_LISTBOX, lbID_ASSIGN_ROWS);
            select.SetInt(other);
            rows->GetEventHandler()->ProcessEvent(select);
            // The choice field has to follow the selected row before a new line is picked,
            // otherwise the pick would not start from this row's state.
            EXPECT_EQ(line->GetStringSelection(), U("(keine Zeile)"));
            const int material = line->FindString(U("3. Materialaufwand"));
            EXPECT_NE(material, wxNOT_FOUND);
            line->SetSelection(material);
            wxCommandEvent choose(wxEVT_CHOICE, lbID_ASSIGN_LINE);
            choose.SetInt(material);
            line->GetEventHandler()->ProcessEvent(choose);
            // The row is rewritten in place, so the index found before the change still points to
            // it.
            EXPECT_EQ(rows->GetString(static_cast<unsigned>(other)),
                      U("Kleinstkapital.xml | 9999 Sonderposten → 3. Materialaufwand"));
            // The message counts the 3 proposals plus the one line set by hand. The two 9999 rows
            // still on "(keine Zeile)" are not counted.
            return wxID_OK;
        }),
        lbExpectMessage(
            U("4 Zuordnungen gespeichert in:\nUmsatzkosten.xml\nKleinstkapital.xml\nGesamtkosten.xml"),
            "Nicht zugeordnete Konten zuordnen"));
    const std::string written = lbSlurp(xml + "Kleinstkapital.xml");
    EXPECT_NE(written.find("6645;"), std::string::npos);
    EXPECT_NE(written.find("9999;"), std::string::npos);
    // Saving keeps the former file as .bak, byte for byte.
    EXPECT_EQ(lbSlurp(xml + "Umsatzkosten.xml.bak"), umsatz);

    // Now only 9999 is left in two files, without a proposal.
    wxTEST_DIALOG(lbAssignUnassigned(frame), lbExpectDialog<lbAssignDia>([](lbAssignDia* d) {
                      EXPECT_EQ(dynamic_cast<wxListBox*>(d->FindWindow(lbID_ASSIGN_ROWS))->GetCount(), 2u);
                      return wxID_CANCEL;
                  }));
}

// Account 24001 is only passed in the vector and not added to the account list here. Being of type
// BSA it is offered for the three balance files, whereas the EFA accounts above went to the
// profit-and-loss files. It shares its first four digits with 2400 and so is offered the line of
// that account.
TEST_F(AssignOverviewTest, ANewAccountIsOfferedItsLineWithOneQuestion) {
    ASSERT_FALSE(HasFatalFailure());
    const wxString file = db + "/Bilanz/BDF/BilanzKleinst.xml";
    const std::string before = lbSlurp(file);
    const std::vector<lbStAccount> created = {{"24001", "Kunde Neu", "BSA"}};
    // The labels of the assignment dialogs: 40 characters of a line, then of its parent.
    const wxString question = U("Konto 24001 den Zeilen zuordnen?\n\n"
                                "BilanzMax.xml: 24001 → Aktiva: 1.  Forderungen aus Lieferungen und Leis_II. "
                                "Forderungen und sonstige Vermögensge (wie 2400)\n"
                                "BilanzKleinst.xml: 24001 → Aktiva: B.  Umlaufvermögen (wie 2400)\n"
                                "BilanzMed.xml: 24001 → Aktiva: II. Forderungen und sonstige Vermögensge_B.  "
                                "Umlaufvermögen (wie 2400)");
    wxTEST_DIALOG(lbOfferAssignment(frame, created),
                  lbExpectQuestion(question, "Nicht zugeordnete Konten zuordnen", wxID_NO));
    // "Nein" must leave the file untouched; the same question then comes again for the second
    // answer.
    EXPECT_EQ(lbSlurp(file), before);
    wxTEST_DIALOG(
        lbOfferAssignment(frame, created),
        lbExpectQuestion(question, "Nicht zugeordnete Konten zuordnen", wxID_YES),
        lbExpectMessage(U("3 Zuordnungen gespeichert in:\nBilanzMax.xml\nBilanzKleinst.xml\nBilanzMed.xml"),
                        "Nicht zugeordnete Konten zuordnen"));
    EXPECT_NE(lbSlurp(file).find("24001;"), std::string::npos);
    // Assigned now: no further question.
    lbOfferAssignment(frame, created);
}

// Follows the chart from the unopened page through the button to the menu command. The HTML file
// is saved twice, and the second save is what produces the backup checked at the end.
TEST_F(AssignOverviewTest, TheYearsChartOnItsPageAndAsHtml) {
    ASSERT_FALSE(HasFatalFailure());
    auto* win = new lbGewWin(frame, 5);
    frame->Show();
    frame->SendSizeEvent();
    wxTheApp->Yield(true);
    wxNotebook* pages = win->pages();
    ASSERT_EQ(pages->GetPageCount(), 2u);
    EXPECT_EQ(pages->GetPageText(0), "Salden");
    EXPECT_EQ(pages->GetPageText(1), U("Übersicht"));
    EXPECT_FALSE(win->chart()->shown());
    // ChangeSelection switches the page without sending an event, so the page change is reported
    // by hand exactly once, with new page 1 and old page 0. The chart counts as shown only after
    // that.
    pages->ChangeSelection(1);
    wxBookCtrlEvent changed(wxEVT_NOTEBOOK_PAGE_CHANGED, lbID_SALD_PAGES, 1, 0);
    pages->GetEventHandler()->ProcessEvent(changed);
    wxTheApp->Yield(true);
    ASSERT_TRUE(win->chart()->shown());
    const lbOverview& o = win->chart()->overview();
    EXPECT_EQ(o.year, 2024);
    // Months count from 0, so index 2 is March.
    EXPECT_EQ(o.months[2].revenue, 950000);
    EXPECT_EQ(o.months[2].liquid, -210000);
    // Readable at 1024x768: the chart has most of the page.
    EXPECT_GE(win->chart()->GetSize().GetWidth(), 900);
    EXPECT_GE(win->chart()->GetSize().GetHeight(), 400);
    if (const char* shots = std::getenv("LODO_SHOT")) // a picture for a look by eye
        lbSaveShot(frame, wxString::FromUTF8(shots) + "/overview.png");

    wxTEST_DIALOG(lbClickButton(win, lbID_SALD_CHART_HTML),
                  lbExpectMessage("\"Html/Jahresuebersicht_2024.htm\" gespeichert!", "Salden"));
    // Kept to compare with the .bak file after the second save.
    const std::string page = lbSlurp(db + "/Html/Jahresuebersicht_2024.htm");
    EXPECT_NE(page.find("<svg "), std::string::npos);
    // The menu command asks for the year first.
    wxTEST_DIALOG(lbAskAndSaveOverview(frame),
                  lbExpectDialog<wxNumberEntryDialog>([](wxNumberEntryDialog* d) {
                      // The proposed year is accepted unchanged, so the command writes the same
                      // file name as the button did.
                      EXPECT_EQ(d->GetValue(), 2024);
                      return wxID_OK;
                  }),
                  lbExpectMessage("\"Html/Jahresuebersicht_2024.htm\" gespeichert!", "Salden"));
    EXPECT_EQ(lbSlurp(db + "/Html/Jahresuebersicht_2024.htm.bak"), page);
}

// Pictures for a look by eye (run by hand with --gtest_also_run_disabled_tests
// and LODO_SHOT=/dir): both statement windows with accounts left out, and
// the assignment command's dialog.
TEST_F(AssignOverviewTest, DISABLED_StatementWindowsWithAccountsLeftOut) {
    // Without the variable the test ends here, before a window is opened.
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr);
    const wxString dir = wxString::FromUTF8(out);
    lbAddAccount(*this, accounts, "24001", "Kunde Neu", "BSA");
    lbPostLine("24001", "5000", "200,00");
    if (!oBiFi)
        oBiFi = new lbBiFi();
    for (int kind : {7, 8}) {
        // The two window classes have no common pointer type of their own in a conditional
        // expression; the cast to lbStWin* supplies it.
        lbStWin* win =
            kind == 7 ? static_cast<lbStWin*>(new lbGVAWin(frame, kind)) : new lbBiWin(frame, kind);
        frame->Show();
        frame->SendSizeEvent();
        wxTheApp->Yield(true);
        win->chooser()->selectName(kind == 7 ? "Kleinstkapital.xml" : "BilanzKleinst.xml");
        win->months()->SetSelection(2);
        win->showList();
        // Only the balance window has a list of liabilities. It is scrolled to its last shown row
        // so that the end of the list is in the picture.
        if (kind == 8)
            if (auto* passiva = dynamic_cast<lbBiWin*>(win)->passiva())
                passiva->EnsureVisible(passiva->itemOfRow(passiva->shownLines() - 1));
        EXPECT_TRUE(lbSaveShot(frame, dir + (kind == 7 ? "/guv.png" : "/bilanz.png")));
        win->Destroy();
        flushPendingDeletes();
    }
    lbStAssignPlan plan;
    lbBuildAssignPlan(plan);
    // Shown with Show() instead of ShowModal(), which would block before the picture could be
    // taken.
    auto* dlg = new lbAssignDia(frame, plan);
    dlg->Show();
    EXPECT_TRUE(lbSaveShot(dlg, dir + "/assign.png"));
    dlg->Destroy();
}

} // namespace
