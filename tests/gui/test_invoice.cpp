// The invoice dialog opened from the entry window ("Re. ein", "Re. aus") on
// a temporary database with the accounts window beside it, the program clock
// fixed to 3 March 2024: controls, computing, writing the lines into the
// entry window, adding missing accounts to the chart, saving the record, and
// the accounts remembered in "REAKonten.conf".
#include "core/entry/lbRecordCheck.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"
#include "gui/entry/lbDateD.h"
#include "gui/entry/lbFaWin.h"
#include "gui/entry/lbReDial.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Just one account for each side of an incoming invoice. The tax account is left out on purpose,
// as are the accounts of an outgoing invoice, and the picker test counts on 4400 being the first
// entry.
const std::string kChart = "4400;Verbindlichkeiten aus L. u. L.;BSP;;;;;;;;;;;;;\r\n"
                           "6000;Aufwendungen;EFA;;;;;;;;;;;;;\r\n";

// The database is a base class, so it is set up before SetUp() runs and is still there while
// TearDown() deletes the windows that work on it.
class InvoiceTest : public ::testing::Test, protected lbTestDb {
protected:
    InvoiceTest() : lbTestDb({.accountQueries = true}) {}

    wxFrame* frame = nullptr;
    // Both windows are pages of the notebook and belong to the frame; deleting the frame deletes
    // them too, so these pointers are not deleted on their own.
    lbFaWin* entry = nullptr;
    lbConWin* accounts = nullptr;

    void SetUp() override {
        // A constructor cannot stop a test, so the result of creating the database is checked
        // here. A fatal failure in SetUp() skips the test body.
        ASSERT_TRUE(created);
        // The chart has to be on disk before the windows that use it are built.
        lbSpit(listFile(), kChart);
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1210, 760));
        auto* notebook = new wxNotebook(frame, wxID_ANY);
        entry = new lbFaWin(notebook, 0);
        notebook->AddPage(entry, "Eintrag", true);
        accounts = new lbConWin(notebook, 2);
        notebook->AddPage(accounts, "Konten", false);
        frame->Show();
        // Forces a layout and lets the waiting events run, so that the tests start with windows of
        // their final size.
        frame->SendSizeEvent();
        wxTheApp->Yield(true);
    }

    void TearDown() override {
        delete frame; // the accounts window forgets itself in the account index
        // Top-level windows are destroyed with a delay. Without this flush a dialog closed at the
        // end of a test would outlive it.
        flushPendingDeletes();
        EXPECT_EQ(dialog(), nullptr) << "the dialog goes with the entry window";
    }

    // The invoice dialog on screen (not one closed and waiting to be deleted), or null.
    static lbReDial* dialog() {
        // The entry window hands out no pointer to the dialog it opens, so it is looked for among
        // the top-level windows. The first match is returned, which is enough as the tests keep
        // one dialog open at a time.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<lbReDial*>(w); d && d->IsShown() && !wxPendingDelete.Member(d))
                return d;
        return nullptr;
    }

    // The handler has finished when this returns. Where it opens a modal dialog, the call has to
    // stand inside wxTEST_DIALOG, which answers it.
    static void click(wxWindow* parent, int id) {
        auto* b = dynamic_cast<wxButton*>(parent->FindWindow(id));
        ASSERT_NE(b, nullptr) << "no button " << id;
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(ev);
    }

    // ASSERT needs a function that returns void, so a wrong id or type is reported with EXPECT and
    // the null pointer goes back to the caller.
    static wxTextCtrl* text(wxWindow* parent, int id) {
        auto* t = dynamic_cast<wxTextCtrl*>(parent->FindWindow(id));
        EXPECT_NE(t, nullptr) << "no field " << id;
        return t;
    }

    // Opens the dialog of the kind from the entry window.
    lbReDial* open(bool incoming) {
        // The dialog is not modal, so the click returns with the dialog already open and dialog()
        // can find it.
        click(entry, incoming ? lbID_FA_RE_IN : lbID_FA_RE_OUT);
        lbReDial* dlg = dialog();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }

    // Texts of fields of the dialog, to compare in one assertion.
    static std::vector<wxString> texts(lbReDial* dlg, std::initializer_list<int> ids) {
        std::vector<wxString> out;
        for (int id : ids)
            out.push_back(text(dlg, id)->GetValue());
        return out;
    }

    // Checks the flag and the colour of the save button together, since the two have to change at
    // the same time.
    void expectPending(bool pending) {
        EXPECT_EQ(entry->isPending(), pending);
        EXPECT_EQ(entry->FindWindow(lbID_FA_SAVE)->GetBackgroundColour(),
                  pending ? lbFaWin::pendingColour() : entry->normalSaveColour());
    }
};

} // namespace

TEST_F(InvoiceTest, DialogOfEachKindHasItsControls) {
    struct Kind {
        bool incoming;
        const char* title;
        wxColour background;
        const char* name;
        std::vector<const char*> accounts; // number and name of each slot
        std::vector<const char*> buttons;  // label of each slot's button
    };
    const Kind kinds[] = {
        {true,
         "Eingangsrechnung buchen",
         wxColour(255, 221, 170),
         "Eingangsrechnung",
         {"6000", "Aufwendungen", "4400", "Verbindlichkeiten aus L. u. L.", "6000", "Aufwendungen", "4400",
          "Verbindlichkeiten aus L. u. L.", "2600", "Vorsteuer 19%", "2600", "Vorsteuer 7%"},
         {"Aufwendungen", "Verbindlichkeiten aus L. u. L.", "Aufwendungen", "Verbindlichkeiten aus L. u. L.",
          "Vorsteuerkonto 19 %", "Vorsteuerkonto 7%"}},
        {false,
         "Ausgangsrechnung buchen",
         wxColour(204, 255, 204),
         "Ausgangsrechnung",
         {"2400", "Forderungen aus L. u. L.", "5000", "Umsatzerlöse 19%", "2400", "Forderungen aus L. u. L.",
          "5010", "Umsatzerlöse 7%", "4800", "Umsatzsteuer 19%", "4810", "Umsatzsteuer 7%"},
         {"Forderungen aus L. u. L.", "Umsatzerlöse 19%", "Forderungen aus L. u. L.", "Umsatzerlöse 7%",
          "Umsatzsteuerkonto 19 %", "Umsatzsteuerkonto 7%"}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.title);
        lbReDial* dlg = open(k.incoming);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetTitle(), k.title);
        EXPECT_TRUE(dlg->IsShown());
        EXPECT_FALSE(dlg->IsModal());
        EXPECT_EQ(dlg->GetBackgroundColour(), k.background);
        EXPECT_GE(dlg->GetSize().GetWidth(), 480);
        EXPECT_GE(dlg->GetSize().GetHeight(), 610);
        EXPECT_EQ(text(dlg, lbID_RE_NAME)->GetValue(), k.name);
        EXPECT_EQ(texts(dlg, {lbID_RE_DATE, lbID_RE_VOUCHER}), (std::vector<wxString>{"...", "..."}));
        for (int slot = 0; slot < IS_COUNT; ++slot) {
            SCOPED_TRACE(slot);
            const lbReAccountIds& ids = lbReAccounts[slot];
            EXPECT_EQ(text(dlg, ids.number)->GetValue(), U(k.accounts[2 * slot]));
            EXPECT_EQ(text(dlg, ids.name)->GetValue(), U(k.accounts[2 * slot + 1]));
            wxWindow* b = dlg->FindWindow(ids.button);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->GetLabel(), U(k.buttons[slot]));
            EXPECT_EQ(b->GetSize().GetWidth(), 190);
        }
        for (int id : {lbID_RE_NET19, lbID_RE_NET7, lbID_RE_GROSS19, lbID_RE_GROSS7}) {
            EXPECT_TRUE(text(dlg, id)->HasFlag(wxTE_RIGHT)) << id;
            EXPECT_TRUE(text(dlg, id)->IsEditable()) << id;
        }
        for (int id : {lbID_RE_DEBIT19, lbID_RE_CREDIT19, lbID_RE_DEBIT7, lbID_RE_CREDIT7, lbID_RE_TAX19,
                       lbID_RE_TAX7}) {
            EXPECT_TRUE(text(dlg, id)->HasFlag(wxTE_RIGHT)) << id;
            EXPECT_FALSE(text(dlg, id)->IsEditable()) << id;
        }
        const std::pair<int, const char*> labels[] = {{lbID_RE_COMPUTE, "Berechnen"},
                                                      {lbID_RE_WRITE, "in Liste schreiben"},
                                                      {lbID_RE_END, "Beenden"},
                                                      {lbID_RE_DATE_BTN, "<>"},
                                                      {lbID_RE_VOUCHER_BTN, "<>"}};
        for (const auto& [id, label] : labels) {
            ASSERT_NE(dlg->FindWindow(id), nullptr) << id;
            EXPECT_EQ(dlg->FindWindow(id)->GetLabel(), label);
        }
        // "Beenden" closes without writing.
        wxWeakRef<lbReDial> ref(dlg);
        click(dlg, lbID_RE_END);
        flushPendingDeletes();
        EXPECT_FALSE(ref);
        EXPECT_EQ(entry->lineList()->rowCount(), 0);
    }
}

TEST_F(InvoiceTest, IncomingInvoiceIsWrittenIntoTheEntryWindowAndSaved) {
    lbReDial* dlg = open(true);
    ASSERT_NE(dlg, nullptr);
    text(dlg, lbID_RE_NET19)->SetValue("100,00");
    wxTEST_DIALOG(click(dlg, lbID_RE_DATE_BTN), lbExpectDialog<lbDateD>([](lbDateD* d) {
                      d->getCalendar()->SetDate(wxDateTime(5, wxDateTime::Feb, 2024));
                      return wxID_OK;
                  }));
    text(dlg, lbID_RE_VOUCHER)->SetValue("R-17");

    click(dlg, lbID_RE_COMPUTE);
    EXPECT_TRUE(dlg->computed());
    EXPECT_EQ(texts(dlg, {lbID_RE_TAX19, lbID_RE_GROSS19, lbID_RE_DEBIT19, lbID_RE_CREDIT19, lbID_RE_DATE}),
              (std::vector<wxString>{"19,00", "119,00", "100,00", "119,00", "05.02.2024"}));
    EXPECT_EQ(texts(dlg, {lbID_RE_NET7, lbID_RE_TAX7, lbID_RE_GROSS7, lbID_RE_DEBIT7, lbID_RE_CREDIT7}),
              (std::vector<wxString>(5, "")));

    wxWeakRef<lbReDial> ref(dlg);
    click(dlg, lbID_RE_WRITE);
    flushPendingDeletes();
    EXPECT_FALSE(ref) << "the dialog is gone";
    EXPECT_EQ(cellsOf(*entry->lineList()),
              (lbCells{{"6000", "Aufwendungen", "100,00", "4400", "Verbindlichkeiten aus L. u. L.", "119,00",
                        "05.02.2024", "R-17", "Eingangsrechnung"},
                       {"2600", "Vorsteuer 19%", "19,00", "", "", "", "", "", ""}}));
    expectPending(true);
    // 2600 was missing from the chart: added as an asset and saved; the two
    // accounts it had are not added again.
    EXPECT_EQ(listLine("2600"), "2600;Vorsteuer 19%;BSA;;;;;;;;;;;;;");
    EXPECT_FALSE(accounts->changed());
    EXPECT_EQ(accounts->list()->rowCount(), 3);

    click(entry, lbID_FA_SAVE);
    EXPECT_EQ(entry->lineList()->rowCount(), 0);
    expectPending(false);
    EXPECT_EQ(
        lbSlurp(journalFile()),
        "03.03.2024 14:05:09;6000;Aufwendungen;100,00;4400;Verbindlichkeiten aus L. u. L.;119,00;05.02.2024;"
        "R-17;Eingangsrechnung;\r\n"
        "-;2600;Vorsteuer 19%;19,00;;;;;;;\r\n");
    EXPECT_EQ(listLine("4400"),
              "4400;Verbindlichkeiten aus L. u. L.;BSP;;;119,00;119,00;03.03.2024 14:05:09;119,00;;;;;;;");
    EXPECT_EQ(listLine("2600"), "2600;Vorsteuer 19%;BSA;;19,00;;-19,00;03.03.2024 14:05:09;19,00;;;;;;;");
}

// The invoice is booked on its invoice date, today unless changed: the date
// becomes the entry window's booking date. A date after today stays in the
// dialog with its message.
TEST_F(InvoiceTest, InvoiceIsBookedOnItsInvoiceDate) {
    lbReDial* dlg = open(false);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(text(dlg, lbID_RE_INVOICE_DATE)->GetValue(), "03.03.2024");
    text(dlg, lbID_RE_GROSS19)->SetValue("119,00");
    click(dlg, lbID_RE_COMPUTE);
    text(dlg, lbID_RE_INVOICE_DATE)->SetValue("04.03.2024");
    wxTEST_DIALOG(click(dlg, lbID_RE_WRITE),
                  lbExpectMessage("Das Buchungsdatum liegt in der Zukunft!", "LoDo"));
    ASSERT_EQ(dialog(), dlg) << "the dialog stays open";
    EXPECT_EQ(entry->lineList()->rowCount(), 0);

    wxTEST_DIALOG(click(dlg, lbID_RE_INVOICE_CAL), lbExpectDialog<lbDateD>([](lbDateD* d) {
                      EXPECT_EQ(d->getCalendar()->GetDate().Format("%d.%m.%Y"), "04.03.2024");
                      d->getCalendar()->SetDate(wxDateTime(28, wxDateTime::Feb, 2024));
                      return wxID_OK;
                  }));
    click(dlg, lbID_RE_WRITE);
    flushPendingDeletes();
    EXPECT_EQ(entry->bookingDate(), "28.02.2024");
    ASSERT_EQ(entry->lineList()->rowCount(), 2);
    click(entry, lbID_FA_SAVE);
    EXPECT_EQ(entry->lineList()->rowCount(), 0);
    EXPECT_EQ(lbSlurp(journalFile("Februar_2024.csv")).substr(0, 28), "28.02.2024 14:05:09;2400;For");
    EXPECT_FALSE(wxFileName::Exists(journalFile()));
}

TEST_F(InvoiceTest, ComputingAnswersBadInputAndFollowsChanges) {
    lbReDial* dlg = open(false);
    ASSERT_NE(dlg, nullptr);
    wxTEST_DIALOG(click(dlg, lbID_RE_COMPUTE), lbExpectMessage(U("keine Einträge"), "LoDo"));
    EXPECT_FALSE(dlg->computed());
    text(dlg, lbID_RE_NET19)->SetValue("100,00");
    text(dlg, lbID_RE_NET7)->SetValue("5o,00");
    wxTEST_DIALOG(click(dlg, lbID_RE_COMPUTE), lbExpectMessage(U("Kein gültiger Betrag: 5o,00"), "LoDo"));
    EXPECT_FALSE(dlg->computed());
    EXPECT_EQ(text(dlg, lbID_RE_TAX19)->GetValue(), "") << "nothing computed";

    text(dlg, lbID_RE_NET7)->SetValue("50");
    click(dlg, lbID_RE_COMPUTE);
    EXPECT_EQ(texts(dlg, {lbID_RE_NET7, lbID_RE_TAX7, lbID_RE_GROSS7, lbID_RE_DEBIT7, lbID_RE_CREDIT7}),
              (std::vector<wxString>{"50,00", "3,50", "53,50", "53,50", "50,00"}));

    // The 7 % amount taken out: computing again clears the whole rate.
    text(dlg, lbID_RE_NET7)->SetValue("");
    click(dlg, lbID_RE_COMPUTE);
    EXPECT_EQ(texts(dlg, {lbID_RE_TAX7, lbID_RE_GROSS7, lbID_RE_DEBIT7, lbID_RE_CREDIT7}),
              (std::vector<wxString>(4, "")));
    EXPECT_EQ(text(dlg, lbID_RE_DEBIT19)->GetValue(), "119,00");

    // A gross amount typed after computing is what the lines are made from,
    // without pressing "Berechnen" again. A line already in the entry window
    // is replaced only after the question.
    entry->exchangeList().Add("XXX");
    entry->exchangeList().Add("1200\tBank\t5,00\t\t\t\t\t\t\t");
    entry->setLines();
    entry->exchangeList().Clear();
    text(dlg, lbID_RE_GROSS19)->SetValue("238,00");
    wxTEST_DIALOG(
        click(dlg, lbID_RE_WRITE),
        lbExpectQuestion(U("Die Zeilen im Buchungssatz werden ersetzt.\nFortfahren?"), "LoDo", wxID_NO));
    EXPECT_EQ(dialog(), dlg) << "the dialog stays";
    EXPECT_EQ(entry->lineList()->rowCount(), 1);
    EXPECT_EQ(text(dlg, lbID_RE_NET19)->GetValue(), "200,00");
    wxTEST_DIALOG(
        click(dlg, lbID_RE_WRITE),
        lbExpectQuestion(U("Die Zeilen im Buchungssatz werden ersetzt.\nFortfahren?"), "LoDo", wxID_YES));
    flushPendingDeletes();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(cellsOf(*entry->lineList()),
              (lbCells{{"2400", "Forderungen aus L. u. L.", "238,00", "5000", U("Umsatzerlöse 19%"), "200,00",
                        "", "", "Ausgangsrechnung"}, // the placeholders are no date or voucher
                       {"", "", "", "4800", "Umsatzsteuer 19%", "38,00", "", "", ""}}));

    // Without "Berechnen" the dialog closes and writes nothing.
    dlg = open(false);
    ASSERT_NE(dlg, nullptr);
    text(dlg, lbID_RE_NET19)->SetValue("10,00");
    click(dlg, lbID_RE_WRITE);
    flushPendingDeletes();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(entry->lineList()->cell(0, 2), "238,00");
}

// One limit: the dialog takes no more digits before the comma than a
// record, so that what it computes is saved; beyond that it says so.
TEST_F(InvoiceTest, AmountsAreLimitedAsInARecord) {
    const wxString limit = U("\nEin Betrag hat höchstens 12 Stellen vor dem Komma.");
    lbReDial* dlg = open(true);
    ASSERT_NE(dlg, nullptr);
    text(dlg, lbID_RE_NET19)->SetValue("1234567890123");
    wxTEST_DIALOG(click(dlg, lbID_RE_COMPUTE),
                  lbExpectMessage(U("Betrag zu groß: 1234567890123") + limit, "LoDo"));
    EXPECT_FALSE(dlg->computed());
    text(dlg, lbID_RE_NET19)->SetValue("840336134453,78");
    wxTEST_DIALOG(click(dlg, lbID_RE_COMPUTE),
                  lbExpectMessage(U("Betrag zu groß: 1000000000000,00") + limit, "LoDo"));
    EXPECT_EQ(text(dlg, lbID_RE_GROSS19)->GetValue(), "") << "nothing computed";

    // The largest gross amount is written and saved as the record it makes.
    text(dlg, lbID_RE_NET19)->SetValue("840336134453,77");
    click(dlg, lbID_RE_COMPUTE);
    EXPECT_EQ(text(dlg, lbID_RE_GROSS19)->GetValue(), "999999999999,99");
    click(dlg, lbID_RE_WRITE);
    flushPendingDeletes();
    ASSERT_EQ(entry->lineList()->rowCount(), 2);
    click(entry, lbID_FA_SAVE); // a refusal would show a message the test does not expect
    EXPECT_EQ(entry->lineList()->rowCount(), 0);
    EXPECT_NE(lbSlurp(journalFile()).find(";999999999999,99;"), std::string::npos);
}

TEST_F(InvoiceTest, PickedAccountIsRememberedPerKindAndLoadedByTheNextDialog) {
    const wxString conf = db + "/Vorlagen/REAKonten.conf";
    // One line per account, key=number|name, ended by CR LF. The later comparisons are with the
    // whole file, so a second key or a changed line would show.
    const std::string stored = "ER_KS=4400|Verbindlichkeiten aus L. u. L.\r\n";
    lbReDial* dlg = open(true);
    ASSERT_NE(dlg, nullptr);
    // The picker lists 4400 and 6000; the first is taken for the 19 % expense side.
    wxTEST_DIALOG(click(dlg, 371), lbExpectDialog<lbKoNuD>([](lbKoNuD* d) {
                      if (auto* list = dynamic_cast<wxListBox*>(d->FindWindow(lbID_KONU_LIST)))
                          list->SetSelection(0);
                      return wxID_OK;
                  }));
    // Button 371 fills the fields 443 and 444; button 379 below belongs to 451 and 452.
    EXPECT_EQ(texts(dlg, {443, 444}), (std::vector<wxString>{"4400", "Verbindlichkeiten aus L. u. L."}));
    EXPECT_EQ(lbSlurp(conf), stored);
    // Cancelled: nothing changes, nothing is stored.
    wxTEST_DIALOG(click(dlg, 379), lbExpectDialog<lbKoNuD>([](lbKoNuD*) { return wxID_CANCEL; }));
    // The 7 % side still has its preset account, so the pick for 19 % did not carry over to it.
    EXPECT_EQ(texts(dlg, {451, 452}), (std::vector<wxString>{"6000", "Aufwendungen"}));
    EXPECT_EQ(lbSlurp(conf), stored);

    // The close box acts like "Beenden".
    wxWeakRef<lbReDial> ref(dlg);
    // Close() sends the close event as the close box does; the dialog is then deleted with the
    // pending windows.
    dlg->Close();
    flushPendingDeletes();
    EXPECT_FALSE(ref);

    // A new dialog loads it; the 7 % key that begins with the same letters is
    // read on its own.
    lbSpit(conf, "ER_KS7=6100|Wareneingang 7%\r\n" + stored);
    dlg = open(true);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(texts(dlg, {443, 444, 451, 452}),
              (std::vector<wxString>{"4400", "Verbindlichkeiten aus L. u. L.", "6100", "Wareneingang 7%"}));
    // No flush is needed before the next open(): dialog() passes over windows that are closed and
    // waiting to be deleted.
    click(dlg, lbID_RE_END);
    dlg = open(false);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(texts(dlg, {443, 444, 451, 452}),
              (std::vector<wxString>{"2400", "Forderungen aus L. u. L.", "2400", "Forderungen aus L. u. L."}))
        << "an outgoing invoice has keys of its own";
    click(dlg, lbID_RE_END);
}

// ---- picture for a look by eye ------------------------------------------------

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png:
// the outgoing dialog (with LODO_INCOMING set the incoming one) after
// "Berechnen" with both rates.
TEST_F(InvoiceTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    // The variable counts as set whatever its value is, even an empty one.
    lbReDial* dlg = open(std::getenv("LODO_INCOMING") != nullptr);
    ASSERT_NE(dlg, nullptr);
    // One rate starts from the net amount and the other from the gross, so the picture shows both
    // ways of computing. The first amount also has a thousands separator.
    text(dlg, lbID_RE_NET19)->SetValue("1.234,56");
    text(dlg, lbID_RE_GROSS7)->SetValue("12,00");
    text(dlg, lbID_RE_DATE)->SetValue("05.02.2024");
    text(dlg, lbID_RE_VOUCHER)->SetValue("R-17.pdf");
    click(dlg, lbID_RE_COMPUTE);
    EXPECT_TRUE(lbSaveShot(dlg, out));
}
