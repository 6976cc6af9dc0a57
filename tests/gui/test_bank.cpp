// The bank statement import "Kontoauszug importieren": the sample read, its
// bank account asked once with the account picker, accounts and tax keys
// assigned in the review window, a rule made from a row, "Buchen" - and the
// journal window and the general ledger show the records; read again,
// everything is a duplicate; a statement that does not add up is refused with
// its message; the check boxes choose what is booked.
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbBankImport.h"
#include "core/posting/lbIni.h"
#include "core/store/lbTables.h"
#include "gui/exchange/lbBankDia.h"
#include "gui/ledger/lbBuLi.h"
#include "gui/ledger/lbBuWin.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbJourWin.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the import against a small chart of five accounts, with the clock at 20 March 2024 so that
// the sample's entries of 7 March can be booked without a question about their date. Some tests
// call lbImportBankStatement and answer its modal windows in turn; others read and prepare an
// lbBankImport themselves and put an lbBankDia on it, which lets them check the review data next
// to the window. An entry may cover several rows, so counts of entries and of rows differ.
class BankDiaTest : public ::testing::Test, protected lbTestDb {
protected:
    BankDiaTest() : lbTestDb({.now = wxDateTime(20, wxDateTime::Mar, 2024, 11, 0, 0)}) {}

    // Filled by loadChart in SetUp. TearDown has ini forget this list before the member is
    // destroyed, so no reference to it outlives the test.
    lbMemRows accounts{KN_COUNT};
    wxFrame* frame = nullptr;
    // Two entries: 238,00 received, and one batch of two transfers, 71,40 + 47,60 = 119,00 paid.
    const wxString sample = wxString(LODO_TEST_DATA) + "/bank/camt053-sample.xml";

    // The second part of loadChart's result must match the five chart lines given here; a chart
    // not fully loaded would make the account checks below meaningless.
    void SetUp() override {
        ASSERT_TRUE(created);
        ASSERT_EQ(loadChart("1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                            "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                            "3400;Wareneingang 19%;EFA;;;;;;;;;;;;;\r\n"
                            "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                            "8400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n",
                            accounts)
                      .second,
                  5);
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1210, 760));
        frame->Show();
    }
    void TearDown() override {
        ini->forgetList(&accounts);
        frame->Destroy();
        flushPendingDeletes();
    }

    // Finds a control by its id. The result is null both when the id is missing and when the
    // control has another type; either case is recorded as a failure.
    template <class T> static T* get(wxWindow* dlg, int id) {
        T* w = dynamic_cast<T*>(dlg->FindWindow(id));
        EXPECT_NE(w, nullptr) << "no window " << id;
        return w;
    }
    // The picker answered with the account whose entry starts with number.
    static lbExpectDialog<lbKoNuD> pick(const char* title, const wxString& number) {
        // The title is captured as a pointer, so it must live until the dialog is answered, which
        // string literals do. The returned id is the result with which the modal dialog ends.
        return lbExpectDialog<lbKoNuD>([title, number](lbKoNuD* dlg) {
            EXPECT_EQ(dlg->GetTitle(), U(title));
            auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_KONU_LIST));
            // Entries begin with the account number and a tab. Including the tab in the comparison
            // keeps a short number from matching a longer one, such as "120" and "1200".
            for (unsigned i = 0; list && i < list->GetCount(); ++i)
                if (list->GetString(i).StartsWith(number + "\t"))
                    list->SetSelection(static_cast<int>(i));
            return wxID_OK;
        });
    }
    static void typeAccount(lbBankDia* dlg, long row, const char* account, int tax) {
        // The row must be selected first, because the account field and the tax choice act on the
        // selected row.
        lbClickRow(dlg->list(), row);
        get<wxTextCtrl>(dlg, lbID_BANK_ACCOUNT)->SetValue(account); // fires the text event
        auto* choice = get<wxChoice>(dlg, lbID_BANK_TAX);
        choice->SetSelection(tax);
        // SetSelection sends no event, unlike SetValue on the text field, so the choice event is
        // sent by hand for the window to take over the tax key.
        lbClick(dlg, lbID_BANK_TAX, wxEVT_CHOICE);
    }
};

} // namespace

TEST_F(BankDiaTest, SampleIsReviewedBookedAndShownInJournalAndLedger) {
    // A value the import is not expected to return, so the later check for 2 cannot pass by
    // accident.
    int booked = -1;
    // The expectations are met in the order given: first the picker for the unknown bank account,
    // then the review window. A missing dialog fails the test.
    wxTEST_DIALOG(
        booked = lbImportBankStatement(frame, sample),
        pick("Bankkonto für DE02 1203 0000 0000 2020 51 wählen", "1200"),
        lbExpectDialog<lbBankDia>([this](lbBankDia* dlg) {
            EXPECT_EQ(dlg->GetTitle(), "Kontoauszug importieren");
            lbExpectControls(dlg, {{lbID_BANK_PICK, "<>", 0},
                                   {lbID_BANK_RULE, "Regel aus Umsatz", 0},
                                   {lbID_BANK_BOOK, "Buchen", 0},
                                   {lbID_BANK_OWN, "Bankkonto…", 0},
                                   {wxID_CANCEL, "Schließen", 0}});
            // The movement is 238,00 - 119,00 = 119,00, so 1.000,00 becomes 1.119,00, the closing
            // balance in the statement.
            EXPECT_EQ(get<wxStaticText>(dlg, lbID_BANK_HEAD)->GetLabel(),
                      U("camt053-sample.xml: camt.053.001.08, 2 Umsätze\n"
                        "Konto DE02 1203 0000 0000 2020 51 → 1200 Bank: Anfangssaldo 1.000,00 + Umsätze "
                        "119,00 = Endsaldo 1.119,00, stimmt"));
            lbRows& list = *dlg->list();
            // The two entries appear as three rows, because the batch is split into its
            // transactions, marked 1/2 and 2/2.
            EXPECT_EQ(cellsOf(list), (lbCells{{"07.03.2024", "238,00", "Muster Kunde GmbH",
                                               "Rechnung RE-2024-0815 vom 01.03.2024", "", "", "kein Konto"},
                                              {"07.03.2024", "-71,40", "Lieferant Eins KG", "Rechnung 4711",
                                               "", "", "kein Konto, Sammler 1/2"},
                                              {"07.03.2024", "-47,60", U("Lieferant Zwei e.K."),
                                               "Rechnung 4712", "", "", "kein Konto, Sammler 2/2"}}));
            // A row without an account is not chosen for booking.
            EXPECT_FALSE(dlg->list()->IsItemChecked(0));

            // The customer's payment: revenue with output tax, then a rule of it.
            typeAccount(dlg, 0, "8400", 3);
            EXPECT_EQ(get<wxStaticText>(dlg, lbID_BANK_NAME)->GetLabel(), U("Erlöse 19%"));
            EXPECT_EQ(list.cell(0, BC_ACCOUNT), U("8400 Erlöse 19%"));
            EXPECT_EQ(list.cell(0, BC_TAX), "USt 19 %");
            EXPECT_EQ(list.cell(0, BC_STATUS), "neu");
            // Assigning the account has checked the box by itself; no click on it was needed.
            EXPECT_TRUE(dlg->list()->IsItemChecked(0));
            // The rule is made from the selected row and keyed on the other party's IBAN. The file
            // holds the IBAN without blanks, while the message shows it in groups of four.
            lbClick(dlg, lbID_BANK_RULE);
            EXPECT_EQ(lbSlurp(db + "/Bank/Regeln.csv"), "Art;Muster;Konto;Vorlage;Steuerschlüssel;\r\n"
                                                        "IBAN;DE89370400440532013000;8400;;USt 19 %;\r\n");
            EXPECT_NE(get<wxStaticText>(dlg, lbID_BANK_SUMMARY)
                          ->GetLabel()
                          .Find(U("Regel gespeichert: IBAN DE89 3704 0044 0532 0130 00 → 8400")),
                      wxNOT_FOUND);

            // The batch: each transaction its account; the picker for the second.
            typeAccount(dlg, 1, "3400", 1);
            // The picker fills the selected row, so row 2 has to be selected before the button is
            // clicked. This dialog opens while the review window's own expectation is still
            // running, hence the nested wxTEST_DIALOG.
            lbClickRow(dlg->list(), 2);
            wxTEST_DIALOG(lbClick(dlg, lbID_BANK_PICK), pick("Konto wählen", "3400"));
            EXPECT_EQ(list.cell(2, BC_ACCOUNT), "3400 Wareneingang 19%");
            EXPECT_EQ(list.cell(2, BC_STATUS), "neu, Sammler 2/2");

            lbClick(dlg, lbID_BANK_BOOK);
            EXPECT_EQ(columnOf(list, BC_STATUS),
                      (std::vector<wxString>{"gebucht", "gebucht, Sammler 1/2", "gebucht, Sammler 2/2"}));
            // Entries are counted, not rows: three rows are booked, but the batch is one entry.
            EXPECT_EQ(dlg->booked(), 2);
            // Closing with cancel does not undo the booking; the import still returns 2.
            return wxID_CANCEL;
        }));
    EXPECT_EQ(booked, 2);
    // The answer to the picker is kept per IBAN, which is why the second import below expects no
    // picker.
    EXPECT_EQ(lbSlurp(db + "/Bank/Bankkonten.csv"), "IBAN;Konto;\r\nDE02120300000000202051;1200;\r\n");

    // The journal of March shows both records, the batch with its three lines.
    auto* journalWin = new lbJourWin(frame, WK_JOURNAL);
    // The size event makes the frame lay out the newly added window.
    frame->SendSizeEvent();
    const lbRows& journal = *journalWin->list();
    const std::vector<wxString> remarks = columnOf(journal, 1 + LF_REMARK); // after the time stamp
    EXPECT_EQ(std::count(remarks.begin(), remarks.end(),
                         U("Muster Kunde GmbH, Rechnung RE-2024-0815 vom 01.03.2024")),
              2); // the revenue and its tax line
    // This transfer was given a tax key and has a tax line as well. The second one was assigned
    // only an account and has one line, which gives the batch three.
    EXPECT_EQ(std::count(remarks.begin(), remarks.end(), U("Lieferant Eins KG, Rechnung 4711")), 2);
    EXPECT_EQ(std::count(remarks.begin(), remarks.end(), U("Lieferant Zwei e.K., Rechnung 4712")), 1);
    journalWin->Destroy();

    // The bank's ledger sheet: the payment in, the two transfers out.
    auto* ledgerWin = new lbBuWin(frame, WK_LEDGER);
    get<wxTextCtrl>(ledgerWin, lbID_BU_ACCOUNT)->SetValue("1200");
    lbClickButton(ledgerWin, lbID_BU_SHOW);
    const lbBuLi& sheet = *ledgerWin->leftList();
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(get<wxTextCtrl>(ledgerWin, lbID_BU_KSL)->GetValue(), "238,00");
    // The credit side adds the two transfers, 71,40 + 47,60 = 119,00; the debit side holds the
    // 238,00 received.
    EXPECT_EQ(get<wxTextCtrl>(ledgerWin, lbID_BU_KHL)->GetValue(), "119,00");
    ledgerWin->Destroy();

    // Read again: every entry a duplicate, nothing to book; the bank account is known.
    wxTEST_DIALOG(
        booked = lbImportBankStatement(frame, sample), lbExpectDialog<lbBankDia>([](lbBankDia* dlg) {
            EXPECT_EQ(columnOf(*dlg->list(), BC_STATUS),
                      (std::vector<wxString>{"doppelt", "doppelt, Sammler 1/2", "doppelt, Sammler 2/2"}));
            // The stored rule now supplies the account, and the cell names the rule it came from.
            EXPECT_EQ(dlg->list()->cell(0, BC_ACCOUNT), U("8400 Erlöse 19% (Regel 1)"));
            wxTEST_DIALOG(lbClick(dlg, lbID_BANK_BOOK),
                          lbExpectMessage(U("Kein Umsatz zum Buchen gewählt: das Häkchen vor einem "
                                            "Umsatz mit Konto wählt ihn."),
                                          "Kontoauszug importieren"));
            return wxID_CANCEL;
        }));
    EXPECT_EQ(booked, 0);
}

TEST_F(BankDiaTest, RefusedStatementIsToldAndCheckBoxesChooseWhatIsBooked) {
    std::string bytes = lbSlurp(sample);
    // The replacement has the same length, so only the closing balance changes. If the sample did
    // not contain the amount, replace would throw instead of leaving a valid statement behind.
    bytes.replace(bytes.find("1119.00"), 7, "1120.00");
    lbSpit(tmp / "falsch.xml", bytes);
    // The sum of 1.119,00 misses the altered closing balance of 1.120,00 by 1,00. Only this
    // message is expected, neither a picker nor a review window.
    wxTEST_DIALOG(
        lbImportBankStatement(frame, tmp / "falsch.xml"),
        lbExpectMessage(U("„falsch.xml“:\nDer Kontoauszug „2024-03-07-001“ geht nicht auf: Anfangssaldo "
                          "1.000,00 + Umsätze 119,00 = 1.119,00, der Endsaldo ist aber 1.120,00 (Differenz "
                          "1,00). Die Datei wird nicht importiert."),
                        "Kontoauszug importieren"));
    // A refused statement leaves no trace: not even the directory for bank data has been created.
    EXPECT_FALSE(wxFileName::Exists(db + "/Bank"));

    // Cancelling the bank account stops the import before the window.
    wxTEST_DIALOG(lbImportBankStatement(frame, sample),
                  lbExpectDialog<lbKoNuD>([](lbKoNuD*) { return wxID_CANCEL; }));

    lbBankFile file;
    wxString error;
    ASSERT_TRUE(lbReadBankStatement(sample, db, file, error)) << error;
    // From here the steps of the import are made directly, in the order read, prepare, set the
    // bank account, assign accounts, so that no modal window is involved.
    lbBankImport review;
    ASSERT_TRUE(review.prepare(file, error)) << error;
    ASSERT_TRUE(review.setBankAccount(0, "1200", false, error));
    // Items are numbered like the rows: 0 is the payment received, 1 and 2 are the transfers of
    // the batch.
    review.setAccount(0, "8400");
    review.setAccount(1, "3400");
    review.setAccount(2, "3400");
    auto* dlg = new lbBankDia(frame, review, "camt053-sample.xml");
    EXPECT_TRUE(dlg->list()->IsItemChecked(0) && dlg->list()->IsItemChecked(2));
    // Unchecking a row of the batch unchooses the whole entry.
    dlg->list()->CheckItem(2, false);
    // Entries are numbered apart from rows: entry 1 is the whole batch, rows 1 and 2. The window
    // changes the review object itself, so the effect can be read there.
    EXPECT_FALSE(review.entries()[1].chosen);
    EXPECT_FALSE(dlg->list()->IsItemChecked(1));
    lbClick(dlg, lbID_BANK_BOOK);
    // Only the chosen entry is booked. The batch keeps its accounts and stays "neu", and the
    // summary does not count it as refused.
    EXPECT_EQ(columnOf(*dlg->list(), BC_STATUS),
              (std::vector<wxString>{"gebucht", "neu, Sammler 1/2", "neu, Sammler 2/2"}));
    EXPECT_NE(get<wxStaticText>(dlg, lbID_BANK_SUMMARY)->GetLabel().Find("1 gebucht, 0 abgelehnt"),
              wxNOT_FOUND);
    dlg->Destroy();
}

TEST_F(BankDiaTest, EntriesBeforeThePreviousMonthAreAskedAboutOnce) {
    // With the clock in May the previous month is April, so the sample's entries of 7 March lie
    // before it.
    lbSetClock(wxDateTime(20, wxDateTime::May, 2024, 11, 0, 0));
    lbBankFile file;
    wxString error;
    ASSERT_TRUE(lbReadBankStatement(sample, db, file, error)) << error;
    lbBankImport review;
    ASSERT_TRUE(review.prepare(file, error)) << error;
    ASSERT_TRUE(review.setBankAccount(0, "1200", false, error));
    for (size_t item = 0; item < 3; ++item)
        review.setAccount(item, item == 0 ? "8400" : "3400");
    auto* dlg = new lbBankDia(frame, review, "camt053-sample.xml");
    // The question counts the two entries, not the three rows, and is asked once for both
    // together.
    const wxString question = U("2 gewählte Umsätze liegen mehr als einen Monat zurück (der älteste vom "
                                "07.03.2024). Trotzdem buchen?");
    // Answering no books nothing at all; the journal file is not even created.
    wxTEST_DIALOG(lbClick(dlg, lbID_BANK_BOOK), lbExpectQuestion(question, "Buchungsdatum", wxID_NO));
    EXPECT_EQ(dlg->booked(), 0);
    EXPECT_FALSE(wxFileName::Exists(journalFile()));
    // The refusal is not remembered: the next click asks the same question again, and yes books
    // both entries.
    wxTEST_DIALOG(lbClick(dlg, lbID_BANK_BOOK), lbExpectQuestion(question, "Buchungsdatum", wxID_YES));
    EXPECT_EQ(dlg->booked(), 2);
    // A booked row keeps the account it was booked with.
    lbClickRow(dlg->list(), 0);
    // SetValue sends the text event just as typing would, so the attempt reaches the window, yet
    // the review keeps 8400.
    get<wxTextCtrl>(dlg, lbID_BANK_ACCOUNT)->SetValue("3400");
    EXPECT_EQ(review.items()[0].account, "8400");
    dlg->Destroy();
}

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png:
// the review window of the sample with one account assigned.
TEST_F(BankDiaTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    // Ends the run before the null pointer is used as a file name.
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    lbBankFile file;
    wxString error;
    ASSERT_TRUE(
        lbReadBankStatement(wxString(LODO_TEST_DATA) + "/bank/camt053-v08-batch.xml", db, file, error));
    lbBankImport review;
    ASSERT_TRUE(review.prepare(file, error));
    ASSERT_TRUE(review.setBankAccount(0, "1200", false, error));
    // Items 0 and 3 get an account and those between them stay open, so the picture shows rows in
    // both states.
    review.setAccount(0, "3400");
    review.setTaxKey(0, U("VSt 19 %"));
    review.setAccount(3, "8400");
    auto* dlg = new lbBankDia(frame, review, "camt053-v08-batch.xml");
    // Shown without a modal loop, so the picture can be taken and the window destroyed straight
    // afterwards.
    dlg->Show();
    EXPECT_TRUE(lbSaveShot(dlg, wxString::FromUTF8(out)));
    dlg->Destroy();
}
