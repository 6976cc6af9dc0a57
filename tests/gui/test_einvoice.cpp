// An e-invoice loaded into "Re. ein" on a temporary database (clock fixed to
// 20 March 2018): the PDF through the file chooser fills the dialog, its
// lines are saved in the entry window into journal, ledger sheets and
// "Belege" (only then: an invoice never saved leaves no copy); loading it
// again says it was booked. The supplier picked the
// first time is remembered for the seller's VAT id, a credit note books the
// reverse, a file not booked automatically changes nothing.
#include "core/entry/lbRecordCheck.h"
#include "gui/accounts/lbConWin.h"
#include "gui/entry/lbFaWin.h"
#include "gui/entry/lbReDial.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The macro must expand to a string literal, because the slash is joined to it at compile time.
const wxString kSamples = LODO_EINVOICE_SAMPLES "/";

// The order matters: one test picks the supplier by its position in the list, so an account added
// before 70001 would shift it.
const std::string kChart = "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Verbindlichkeiten aus L. u. L.;BSP;;;;;;;;;;;;;\r\n"
                           "6000;Aufwendungen;EFA;;;;;;;;;;;;;\r\n"
                           "70001;Lieferant GmbH;BSP;;;;;;;;;;;;;\r\n";

// Joins a temporary database with a single window instead of the whole program. The database base
// is named first, so it is constructed before the window fixture and destroyed after it.
class EInvoiceTest : public ::testing::Test, protected lbTestDb, protected lbWindowFixture<lbFaWin> {
protected:
    EInvoiceTest() : lbTestDb(options()) {}
    // Static because the constructor calls it to initialise a base class, when the members of this
    // class do not exist yet.
    static lbTestDbOptions options() {
        lbTestDbOptions o;
        o.accountQueries = true;
        // Later than the sample's invoice date, 5 March 2018, so a test can tell whether a date
        // was taken from the invoice or from the clock.
        o.now = wxDateTime(20, wxDateTime::Mar, 2018, 9, 30, 0);
        return o;
    }

    // Owned by the notebook it is a page of; closeWindow() takes it down with the frame.
    lbFaWin* entry = nullptr;

    // The entry window with the accounts window beside it (the dialog adds
    // the accounts it books to its list).
    void SetUp() override {
        ASSERT_TRUE(created);
        // Written before the windows are built, so that they find the chart from the start.
        lbSpit(listFile(), kChart);
        entry = openWindow([](wxWindow* frame) {
            // The notebook is the child of the frame, but the lambda returns the entry window,
            // which is what the fixture works with.
            auto* notebook = new wxNotebook(frame, wxID_ANY);
            auto* window = new lbFaWin(notebook, 0);
            notebook->AddPage(window, "Eintrag", true);
            notebook->AddPage(new lbConWin(notebook, 2), "Konten", false);
            return window;
        });
    }
    void TearDown() override { closeWindow(); }

    // The invoice dialog is not modal, so the tests find it among the top-level windows. A closed
    // dialog can stay in that list until its delayed deletion; it is skipped by its hidden state
    // or its entry in wxPendingDelete. Null means that no dialog is open.
    static lbReDial* dialog() {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<lbReDial*>(w); d && d->IsShown() && !wxPendingDelete.Member(d))
                return d;
        return nullptr;
    }
    static void click(wxWindow* parent, int id) {
        ASSERT_TRUE(lbClickButton(parent, id)) << "no button " << id;
    }
    // Returns the values in the order of the ids, so it can be compared with a plain list. Each id
    // must belong to a text control.
    static std::vector<wxString> texts(wxWindow* dlg, std::initializer_list<int> ids) {
        std::vector<wxString> out;
        for (int id : ids)
            out.push_back(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id))->GetValue());
        return out;
    }
    // Answers the file chooser with path.
    static lbExpectDialog<wxFileDialog> choose(const wxString& path) {
        // The path is captured by value because the lambda runs later, when the chooser opens.
        return lbExpectDialog<wxFileDialog>([path](wxFileDialog* dlg) {
            dlg->SetPath(path);
            // The GTK chooser takes the path asynchronously.
            for (int i = 0; i < 200 && dlg->GetPath().empty(); ++i) {
                // Waits at most 200 times 5 ms, about a second, and lets events run so that the
                // chooser can take the path.
                wxMilliSleep(5);
                wxYield();
            }
            return wxID_OK;
        });
    }
    wxString belege(const wxString& name) const { return db + "/Belege/" + name; }
};

} // namespace

// Follows one invoice the whole way: file, dialog, entry window, then journal, ledger sheets and
// voucher. The order of the checks matters, since nothing may be stored before the entry window
// saves.
TEST_F(EInvoiceTest, ThePdfFillsReEinIsSavedOnceAndKnownAfterwards) {
    const wxString pdf = kSamples + "EN16931_Einfach.pdf";
    // The name is put together from the invoice: its date as year, month and day, the seller with
    // underscores for blanks, the invoice number, and the ending of the loaded file.
    const wxString voucher = "2018-03-05_Lieferant_GmbH_471102.pdf";
    click(entry, lbID_FA_RE_IN);
    lbReDial* dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->FindWindow(lbID_RE_EINVOICE)->GetLabel(), U("E-Rechnung laden…"));
    EXPECT_EQ(dlg->FindWindow(lbID_RE_CREDIT)->GetLabel(), "Gutschrift (umgekehrt buchen)");

    wxTEST_DIALOG(click(dlg, lbID_RE_EINVOICE), choose(pdf));
    // Invoice date and booking date are both the 5th, taken from the invoice and not from the
    // clock's 20 March.
    EXPECT_EQ(texts(dlg, {lbID_RE_INVOICE_DATE, lbID_RE_DATE, lbID_RE_VOUCHER, lbID_RE_NAME}),
              (std::vector<wxString>{"05.03.2018", "05.03.2018", voucher, "Lieferant GmbH"}));
    // At 19 percent a net of 198,00 gives 37,62 tax and 235,62 gross. The net goes to the debit
    // side and the gross to the credit side.
    EXPECT_EQ(texts(dlg, {lbID_RE_NET19, lbID_RE_TAX19, lbID_RE_GROSS19, lbID_RE_DEBIT19, lbID_RE_CREDIT19}),
              (std::vector<wxString>{"198,00", "37,62", "235,62", "198,00", "235,62"}));
    // At 7 percent a net of 275,00 gives 19,25 tax and 294,25 gross.
    EXPECT_EQ(texts(dlg, {lbID_RE_NET7, lbID_RE_TAX7, lbID_RE_GROSS7}),
              (std::vector<wxString>{"275,00", "19,25", "294,25"}));
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(dlg->FindWindow(lbID_RE_CREDIT))->GetValue());
    // The totals cover both rates: 198,00 and 275,00 net, 37,62 and 19,25 tax, together 529,87.
    // The second line says that no supplier account is known for this VAT id yet.
    EXPECT_EQ(dlg->FindWindow(lbID_RE_EINVOICE_INFO)->GetLabel(),
              U("E-Rechnung 471102 vom 05.03.2018: netto 473,00, Umsatzsteuer 56,87, brutto 529,87\n"
                "Für DE123456789 ist kein Lieferantenkonto gemerkt: das gewählte wird gemerkt."));
    EXPECT_FALSE(wxFileName::Exists(belege(voucher))) << "the voucher is kept when the record is saved";

    // Hands the lines over to the entry window and closes the dialog. The deletion is delayed, so
    // it is carried out here before the test goes on.
    click(dlg, lbID_RE_WRITE);
    flushPendingDeletes();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(entry->bookingDate(), "05.03.2018");
    // Four lines, a net and a tax amount for each of the two rates.
    ASSERT_EQ(entry->lineList()->rowCount(), 4);
    // Only this step writes to the database. The list is emptied afterwards, ready for the next
    // record.
    click(entry, lbID_FA_SAVE);
    EXPECT_EQ(entry->lineList()->rowCount(), 0);

    // One record in four lines: the first carries the credit of 529,87, the date, the voucher and
    // the seller, and the following lines begin with "-". The four debits 198,00, 275,00, 37,62
    // and 19,25 add up to that credit. The date is the invoice's, the time of day the clock's.
    EXPECT_EQ(lbSlurp(journalFile("März_2018.csv")),
              "05.03.2018 09:30:00;6000;Aufwendungen;198,00;4400;Verbindlichkeiten aus L. u. "
              "L.;529,87;05.03.2018;" +
                  voucher.ToStdString() +
                  ";Lieferant GmbH;\r\n"
                  "-;6000;Aufwendungen;275,00;;;;;;;\r\n"
                  "-;2600;Vorsteuer;37,62;;;;;;;\r\n"
                  "-;2600;Vorsteuer;19,25;;;;;;;\r\n");
    const std::string expenses = lbSlurp(ledger("Aufwand", "6000", 2018));
    // Searched with the semicolons on both sides, so that a whole field must match and not the end
    // of a larger amount.
    EXPECT_NE(expenses.find(";198,00;"), std::string::npos) << expenses;
    EXPECT_NE(expenses.find(";275,00;"), std::string::npos) << expenses;
    EXPECT_NE(lbSlurp(ledger("Passiva", "4400", 2018)).find(";529,87;"), std::string::npos);
    EXPECT_NE(lbSlurp(ledger("Aktiva", "2600", 2018)).find(";37,62;"), std::string::npos);
    EXPECT_NE(lbSlurp(ledger("Aktiva", "2600", 2018)).find(";19,25;"), std::string::npos);
    // The voucher is an exact copy of the loaded file, byte for byte.
    EXPECT_EQ(lbSlurp(belege(voucher)), lbSlurp(pdf));

    // Again, from the menu's road: it was booked; no dialog stays.
    wxTEST_DIALOG(EXPECT_FALSE(entry->loadEInvoice(pdf)),
                  lbExpectMessage("Diese E-Rechnung ist bereits gebucht: Beleg \"Belege/" + voucher + "\".",
                                  "E-Rechnung"));
    flushPendingDeletes();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(entry->lineList()->rowCount(), 0);
}

TEST_F(EInvoiceTest, AnInvoiceLoadedButNeverSavedLeavesNoVoucher) {
    // Loaded and closed, loaded and its lines cleared: "Belege" stays empty.
    ASSERT_TRUE(entry->loadEInvoice(kSamples + "EN16931_Einfach.pdf"));
    // Closes the dialog without handing over any lines.
    click(dialog(), lbID_RE_END);
    flushPendingDeletes();
    ASSERT_TRUE(entry->loadEInvoice(kSamples + "EN16931_Einfach.pdf"));
    click(dialog(), lbID_RE_WRITE);
    flushPendingDeletes();
    ASSERT_EQ(entry->lineList()->rowCount(), 4);
    // The lines had already reached the entry window, so this is the later of the two ways to drop
    // an invoice.
    click(entry, lbID_FA_CLEAR);
    wxArrayString kept;
    // The directory may or may not exist at this point, and both are fine as long as it holds no
    // file. Hidden files are counted as well.
    if (wxDir::Exists(db + "/Belege"))
        wxDir::GetAllFiles(db + "/Belege", &kept, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(kept.size(), 0u) << "no copy of an invoice that was never booked";
}

TEST_F(EInvoiceTest, TheSupplierPickedIsRememberedForTheSeller) {
    ASSERT_TRUE(entry->loadEInvoice(kSamples + "EN16931_Einfach.cii.xml"));
    lbReDial* dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    // The picker's list: 2600, 4400, 6000, 70001; the supplier is the last.
    wxTEST_DIALOG(click(dlg, 372), lbExpectDialog<lbKoNuD>([](lbKoNuD* d) {
                      if (auto* list = dynamic_cast<wxListBox*>(d->FindWindow(lbID_KONU_LIST)))
                          list->SetSelection(3);
                      return wxID_OK;
                  }));
    // One pick fills both pairs of number and name fields.
    EXPECT_EQ(texts(dlg, {446, 447, 454, 455}),
              (std::vector<wxString>{"70001", "Lieferant GmbH", "70001", "Lieferant GmbH"}));
    // The key is built from the seller's VAT id. The file is compared as a whole, so a second
    // entry for the dialog's general supplier would fail the test.
    EXPECT_EQ(lbSlurp(db + "/Vorlagen/REAKonten.conf"), "ER_UST_DE123456789=70001|Lieferant GmbH\r\n")
        << "remembered for the seller, not as the dialog's supplier";
    // The dialog is closed without writing, yet the supplier is found below: the pick itself
    // stores it, not the saving of a record.
    click(dlg, lbID_RE_END);
    flushPendingDeletes();

    // Its UBL file is another voucher of the same seller: the supplier is found.
    ASSERT_TRUE(entry->loadEInvoice(kSamples + "EN16931_Einfach.ubl.xml"));
    dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    // Filled without opening the picker, from the entry stored for the VAT id.
    EXPECT_EQ(texts(dlg, {446, 454}), (std::vector<wxString>{"70001", "70001"}));
    // Only the end is compared, because the label begins with the summary of the invoice.
    EXPECT_TRUE(dlg->FindWindow(lbID_RE_EINVOICE_INFO)
                    ->GetLabel()
                    .EndsWith("Lieferantenkonto gemerkt für DE123456789"));
    click(dlg, lbID_RE_END);
    flushPendingDeletes();
}

// Covers the document types: a credit note (381) is booked with the sides swapped, a self-billed
// one (389) is refused, and so is an invoice whose totals do not agree.
TEST_F(EInvoiceTest, ACreditNoteBooksTheReverseAndARefusedFileChangesNothing) {
    lbTempDir dir;
    std::string credit = lbSlurp(kSamples + "EN16931_Gutschrift.cii.xml");
    // Turns the sample's type 389 into 381, five characters for five. If the sample lost this
    // text, find() would give npos and replace() would throw, so the test could not pass with an
    // unchanged file.
    credit.replace(credit.find(">389<"), 5, ">381<");
    lbSpit(dir / "gutschrift.xml", credit);
    ASSERT_TRUE(entry->loadEInvoice(dir / "gutschrift.xml"));
    lbReDial* dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    // Ticked by loading the file, from the document type and not by the user.
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(dlg->FindWindow(lbID_RE_CREDIT))->GetValue());
    click(dlg, lbID_RE_WRITE);
    flushPendingDeletes();
    // The reverse of the normal invoice: 4400 stands on the debit side with the full 529,87, and
    // expenses and input tax on the credit side. The voucher ends in .xml, like the loaded file.
    EXPECT_EQ(cellsOf(*entry->lineList()),
              (lbCells{{"4400", "Verbindlichkeiten aus L. u. L.", "529,87", "6000", "Aufwendungen", "198,00",
                        "05.03.2018", "2018-03-05_Lieferant_GmbH_471102.xml", "Lieferant GmbH"},
                       {"", "", "", "6000", "Aufwendungen", "275,00", "", "", ""},
                       {"", "", "", "2600", "Vorsteuer", "37,62", "", "", ""},
                       {"", "", "", "2600", "Vorsteuer", "19,25", "", "", ""}}));
    click(entry, lbID_FA_CLEAR);

    // The self-billed original is not booked automatically: a message, the
    // dialog empty as it was, no voucher kept.
    click(entry, lbID_FA_RE_IN);
    dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    // Remembered before the two refused files, to show afterwards that neither of them left
    // anything in the fields.
    const auto before = texts(dlg, {lbID_RE_NAME, lbID_RE_NET19, lbID_RE_VOUCHER});
    wxTEST_DIALOG(
        EXPECT_FALSE(dlg->loadEInvoice(kSamples + "EN16931_Gutschrift.cii.xml")),
        lbExpectMessage(U("Die Dokumentart 389 (Gutschrift im Gutschriftsverfahren (vom "
                          "Leistungsempfänger ausgestellt)) wird nicht automatisch gebucht; gebucht werden "
                          "Rechnungen (380), korrigierte Rechnungen (384) und Gutschriften (381). Bitte von "
                          "Hand buchen."),
                        "E-Rechnung"));
    // Figures that do not add up are named with thousands points, as the
    // window shows amounts.
    std::string changed = lbSlurp(kSamples + "EN16931_Einfach.cii.xml");
    // The 31 characters replaced are the opening tag, 25, and the amount, 6. The total becomes
    // 1473.00, while the net amounts of the two rates still add up to 473,00.
    changed.replace(changed.find("<ram:TaxBasisTotalAmount>473.00"), 31, "<ram:TaxBasisTotalAmount>1473.00");
    lbSpit(dir / "geaendert.xml", changed);
    wxTEST_DIALOG(EXPECT_FALSE(dlg->loadEInvoice(dir / "geaendert.xml")),
                  lbExpectMessage(U("Die Beträge der Rechnung stimmen nicht zusammen (Summe BT-116 = BT-109: "
                                    "473,00 = 1.473,00). Sie wird nicht gebucht."),
                                  "E-Rechnung"));
    EXPECT_EQ(texts(dlg, {lbID_RE_NAME, lbID_RE_NET19, lbID_RE_VOUCHER}), before);
    // The existence is tested first, so that wxDir is not opened on a directory that is not there.
    EXPECT_FALSE(wxDir::Exists(db + "/Belege") && wxDir(db + "/Belege").HasFiles())
        << "neither the cleared credit note nor the refused file left a voucher";
    click(dlg, lbID_RE_END);
    flushPendingDeletes();
}

// Pictures of the dialog with the PDF loaded and of the entry window with its
// lines, for a look by eye: run by hand with --gtest_also_run_disabled_tests
// and LODO_SHOT=/dir.
TEST_F(EInvoiceTest, DISABLED_PicturesOfTheLoadedInvoice) {
    // Here LODO_SHOT names a directory and not a file, as two pictures are written with fixed
    // names.
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the directory for the pictures";
    const wxString dir = wxString::FromUTF8(out);
    ASSERT_TRUE(entry->loadEInvoice(kSamples + "EN16931_Einfach.pdf"));
    lbReDial* dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(lbSaveShot(dlg, dir + "/einvoice_dialog.png"));
    click(dlg, lbID_RE_WRITE);
    // The dialog must be gone before the entry window is photographed with its four lines.
    flushPendingDeletes();
    EXPECT_TRUE(lbSaveShot(frame, dir + "/einvoice_entry.png"));
}
