// The import dialog "Import" and the import into the accounts window.
#include "gui/accounts/lbImp.h"
#include "gui/accounts/lbImpList.h"
#include "gui/accounts/lbItmList.h"

#include "test_accounts_fixture.h"

#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/utils.h>

namespace {
// LODO_TEST_DATA has to be a string literal, because the path is built by joining adjacent
// literals. The tests below count on five lines in this order: the "#" line, 4000, 4400, one with
// an empty number, and 4830.
const wxString kSemicolonFile = LODO_TEST_DATA "/acc_import_semicolon.csv";
// Holds the numbers "12/3" and "..", which the accounts window refuses, beside 1000 and 1200,
// which it takes.
const wxString kRefusedFile = LODO_TEST_DATA "/acc_import_refused.csv";
// A TAB inside fields, blanks around numbers (one quoted).
const wxString kTabsFile = LODO_TEST_DATA "/acc_import_tabs.csv";

// Copies the box into a vector so that one EXPECT_EQ checks texts, order and count together.
std::vector<wxString> items(const wxListBox* box) {
    std::vector<wxString> out;
    for (unsigned i = 0; i < box->GetCount(); ++i)
        out.push_back(box->GetString(i));
    return out;
}

// ProcessEvent runs the handler before it returns, so the caller can check the result on the next
// line. A failed ASSERT leaves just this helper; the calling test goes on.
void clickIn(wxWindow* dlg, int id) {
    wxWindow* w = dlg->FindWindow(id);
    ASSERT_NE(w, nullptr) << "control " << id;
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(ev);
}

// The index picks the type that a move appends: the tests use 0 for BSA, 1 for BSP, 2 for EFA, 3
// for EFE and 5 for DIV. SetSelection sends no event, so the dialog has to look at the box when a
// line is moved.
void chooseType(lbImp* dlg, int index) {
    dynamic_cast<wxRadioBox*>(dlg->FindWindow(lbImp::ID_KIND))->SetSelection(index);
}

// Switches on the wanted button instead of switching the other off, as a radio button is cleared
// by choosing another of its group. Call it before the click on ID_READ: the separator decides how
// the lines are split while reading.
void chooseEnglish(lbImp* dlg, bool english) {
    dynamic_cast<wxRadioButton*>(dlg->FindWindow(english ? lbImp::ID_ENGLISH : lbImp::ID_GERMAN))
        ->SetValue(true);
}

// The dialog alone needs only the data store's line reader.
class ImportDialogTest : public ::testing::Test {
protected:
    wxFrame* frame = nullptr;
    // Keeps the global data store's file object while a test runs with its own; TearDown puts it
    // back.
    lbFile* saved = nullptr;
    void SetUp() override {
        saved = lbF->file;
        lbF->file = new lbFile(nullptr);
        frame = new wxFrame(nullptr, wxID_ANY, "Konten");
        frame->Show();
    }
    // The dialogs live on the stack of the test body and are gone by now, so the frame does not
    // delete them a second time as its children. The frame goes while lbF->file still points to a
    // live object, and the old pointer returns after the test's own object is deleted.
    void TearDown() override {
        delete frame;
        delete lbF->file;
        lbF->file = saved;
    }
};
} // namespace

TEST_F(ImportDialogTest, ControlsAsTheDialogShowsThem) {
    lbImp dlg(frame, kSemicolonFile);
    EXPECT_EQ(dlg.GetTitle(), "Import");
    EXPECT_EQ(dlg.GetSize(), wxSize(650, 650));
    auto* kind = dynamic_cast<wxRadioBox*>(dlg.FindWindow(lbImp::ID_KIND));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetLabel(), "Konto Typ");
    EXPECT_EQ(kind->GetCount(), 6u);
    EXPECT_EQ(kind->GetSelection(), 0);
    // Six types in two rows, so three stand side by side.
    EXPECT_EQ(kind->GetRowCount(), 2u);
    const std::vector<std::pair<int, const char*>> labels = {{lbImp::ID_READ, "Datei einlesen"},
                                                             {lbImp::ID_ENGLISH, " englisch"},
                                                             {lbImp::ID_GERMAN, " deutsch"},
                                                             {lbImp::ID_DOWN, "v"},
                                                             {lbImp::ID_UP, "^"},
                                                             {lbImp::ID_ALL, ">>"},
                                                             {lbImp::ID_ONE, ">"},
                                                             {lbImp::ID_REMOVE, "<"},
                                                             {wxID_OK, "Ok"},
                                                             {wxID_CANCEL, "Abbruch"}};
    for (const auto& [id, label] : labels) {
        SCOPED_TRACE(id);
        ASSERT_NE(dlg.FindWindow(id), nullptr);
        EXPECT_EQ(dlg.FindWindow(id)->GetLabel(), label);
    }
    // German is preset, which is why tests that read a semicolon file need no call of
    // chooseEnglish.
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dlg.FindWindow(lbImp::ID_GERMAN))->GetValue());
    // The accessors and the ids must lead to the same list boxes, since the tests use source() and
    // target() for what the dialog's buttons act on.
    EXPECT_EQ(dlg.FindWindow(lbImp::ID_SOURCE), dlg.source());
    EXPECT_EQ(dlg.FindWindow(lbImp::ID_TARGET), dlg.target());
    // Source list, move buttons and target list side by side.
    EXPECT_LT(dlg.source()->GetPosition().x, dlg.FindWindow(lbImp::ID_ONE)->GetPosition().x);
    EXPECT_LT(dlg.FindWindow(lbImp::ID_ONE)->GetPosition().x, dlg.target()->GetPosition().x);
}

TEST_F(ImportDialogTest, ReadsASemicolonFileAndMovesAllLinesWithOneType) {
    lbImp dlg(frame, kSemicolonFile);
    clickIn(&dlg, lbImp::ID_READ);
    // The "#" line is shown; the line without a number is not; an empty
    // second field leaves the item ending in a TAB.
    EXPECT_EQ(items(dlg.source()), (std::vector<wxString>{"# Kontenrahmen\tAuszug", U("4000\tUmsatzerlöse"),
                                                          U("4400\tErlöse 7 %"), "4830\t"}));
    // Reading selects the first line, the starting point for the single moves with ">".
    EXPECT_EQ(dlg.source()->GetSelection(), 0);

    chooseType(&dlg, 3);
    clickIn(&dlg, lbImp::ID_ALL);
    // The type is added as a third field behind a TAB: "4830\t" becomes "4830\t\tEFE", with the
    // empty name kept between the two TABs. The "#" line stays behind, so four source lines give
    // three target lines.
    const std::vector<wxString> expected = {U("4000\tUmsatzerlöse\tEFE"), U("4400\tErlöse 7 %\tEFE"),
                                            "4830\t\tEFE"};
    EXPECT_EQ(items(dlg.target()), expected);
    // getList() fills its list anew on every call: one call, then its items.
    const wxArrayString& list = dlg.getList();
    EXPECT_EQ(std::vector<wxString>(list.begin(), list.end()), expected);

    // Reading again appends the file once more.
    clickIn(&dlg, lbImp::ID_READ);
    // Four lines from the first reading and the same four again make eight.
    EXPECT_EQ(dlg.source()->GetCount(), 8u);
}

TEST_F(ImportDialogTest, EnglishSeparatorKeepsASemicolonLineWhole) {
    lbImp dlg(frame, kSemicolonFile);
    chooseEnglish(&dlg, true);
    clickIn(&dlg, lbImp::ID_READ);
    // One more than with the German separator: the line without a number now has a first field
    // that is not empty, so it is shown too.
    ASSERT_EQ(dlg.source()->GetCount(), 5u);
    // The line has no second field, so the item ends in a TAB, just as with an empty name.
    EXPECT_EQ(dlg.source()->GetString(1), U("4000;Umsatzerlöse;19%\t"));
    EXPECT_EQ(dlg.source()->GetString(3), ";ohne Nummer;\t"); // the whole line is the first field
}

TEST_F(ImportDialogTest, SingleMovesWalkDownAndTheTargetCanBeOrderedAndPruned) {
    lbImp dlg(frame, kSemicolonFile);
    clickIn(&dlg, lbImp::ID_READ);

    chooseType(&dlg, 0);
    clickIn(&dlg, lbImp::ID_ONE); // "#" line: not moved, but the selection walks on
    EXPECT_EQ(dlg.target()->GetCount(), 0u);
    EXPECT_EQ(dlg.source()->GetSelection(), 1);
    clickIn(&dlg, lbImp::ID_ONE); // 4000 as BSA
    chooseType(&dlg, 2);
    clickIn(&dlg, lbImp::ID_ONE); // 4400 as EFA
    clickIn(&dlg, lbImp::ID_ONE); // 4830 as EFA; the last item stays selected
    EXPECT_EQ(dlg.source()->GetSelection(), 3);
    EXPECT_EQ(items(dlg.target()), (std::vector<wxString>{U("4000\tUmsatzerlöse\tBSA"),
                                                          U("4400\tErlöse 7 %\tEFA"), "4830\t\tEFA"}));

    // With a target selection a moved line goes in after it.
    dlg.target()->SetSelection(0);
    // The source selection is set back to 4830, which is already in the target as EFA. Moving it
    // again adds a second line; duplicates are not filtered out.
    dlg.source()->SetSelection(3);
    chooseType(&dlg, 5);
    clickIn(&dlg, lbImp::ID_ONE);
    EXPECT_EQ(dlg.target()->GetString(1), "4830\t\tDIV");

    // "v" and "^" move the selected line and keep it selected; nothing at the ends.
    dlg.target()->SetSelection(1);
    // The target now holds 4000 BSA, 4830 DIV, 4400 EFA and 4830 EFA. "v" swaps the second and
    // third lines, and two clicks on "^" then bring 4830 DIV from index 2 to the top.
    clickIn(&dlg, lbImp::ID_DOWN);
    EXPECT_EQ(dlg.target()->GetString(2), "4830\t\tDIV");
    EXPECT_EQ(dlg.target()->GetSelection(), 2);
    clickIn(&dlg, lbImp::ID_UP);
    clickIn(&dlg, lbImp::ID_UP);
    EXPECT_EQ(dlg.target()->GetString(0), "4830\t\tDIV");
    EXPECT_EQ(dlg.target()->GetSelection(), 0);
    clickIn(&dlg, lbImp::ID_UP);
    EXPECT_EQ(dlg.target()->GetString(0), "4830\t\tDIV");
    // Index 3 is the last of the four lines, so "v" has nowhere to move it.
    dlg.target()->SetSelection(3);
    clickIn(&dlg, lbImp::ID_DOWN);
    EXPECT_EQ(dlg.target()->GetString(3), "4830\t\tEFA");

    // "<" removes the selected line and selects the one before it.
    dlg.target()->SetSelection(2);
    const wxString before = dlg.target()->GetString(1);
    clickIn(&dlg, lbImp::ID_REMOVE);
    EXPECT_EQ(dlg.target()->GetCount(), 3u);
    EXPECT_EQ(dlg.target()->GetSelection(), 1);
    EXPECT_EQ(dlg.target()->GetString(1), before);
    // The first line has none before it, so the selection stays at index 0, on the line that moves
    // up.
    dlg.target()->SetSelection(0);
    clickIn(&dlg, lbImp::ID_REMOVE);
    EXPECT_EQ(dlg.target()->GetSelection(), 0);

    // ">>" discards the single moves and starts anew.
    chooseType(&dlg, 1);
    clickIn(&dlg, lbImp::ID_ALL);
    EXPECT_EQ(items(dlg.target()), (std::vector<wxString>{U("4000\tUmsatzerlöse\tBSP"),
                                                          U("4400\tErlöse 7 %\tBSP"), "4830\t\tBSP"}));
}

// A file that cannot be opened leaves the source list empty. The click on ">" then finds no
// selected line and must leave the target alone.
TEST_F(ImportDialogTest, MissingFileReadsNothing) {
    lbImp dlg(frame, "/nonexistent/konten.csv");
    clickIn(&dlg, lbImp::ID_READ);
    EXPECT_EQ(dlg.source()->GetCount(), 0u);
    clickIn(&dlg, lbImp::ID_ONE);
    EXPECT_EQ(dlg.target()->GetCount(), 0u);
}

// ---- import into the accounts window ---------------------------------------------------------

namespace {
// Answers the file chooser with path and waits until the native chooser has
// taken it, as after a real click.
class ExpectImportChooser : public wxExpectModal<wxFileDialog> {
public:
    // OnInvoked is const, so what it finds goes out through pointers. The caller owns both strings
    // and must keep them alive until the dialog has been answered.
    ExpectImportChooser(const wxString& path, wxString* message, wxString* wildcard)
        : wxExpectModal<wxFileDialog>(path, wxID_OK), m_message(message), m_wildcard(wildcard) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override {
        *m_message = dlg->GetMessage();
        *m_wildcard = dlg->GetWildcard();
        EXPECT_TRUE(dlg->GetWindowStyle() & wxFD_OPEN);
        // The base class sets the path and returns the id the dialog is to end with, here wxID_OK.
        const int rc = wxExpectModal<wxFileDialog>::OnInvoked(dlg);
        // The native chooser takes the path while events are handled, so GetPath() can still be
        // empty right after the base call. The loop stops as soon as a path is there and gives up
        // after 200 rounds of 5 ms, about a second, so a stuck chooser cannot hang the run.
        for (int i = 0; i < 200 && dlg->GetPath().empty(); ++i) {
            wxMilliSleep(5);
            wxYield();
        }
        return rc;
    }

private:
    wxString* m_message;
    wxString* m_wildcard;
};
} // namespace

TEST_F(AccountsWindowTest, ImportAppendsTheLinesSortsAndMarksTheChange) {
    writeChart("1000;Kasse;BSA;;;;;;;;;;;;;\r\n8400;Erlöse;EFE;;;;;;;;;;;;;\r\n");
    open();
    // Checked before the import, so that changed() at the end can come from the import alone.
    ASSERT_FALSE(win->changed());

    wxString message, wildcard;
    // Expectations are met in the order they are listed: first the chooser, then the import
    // dialog. The lambda does the user's work in the dialog, and wxID_OK hands the target lines
    // over.
    wxTEST_DIALOG(click(lbConWin::ID_IMPORT), ExpectImportChooser(kSemicolonFile, &message, &wildcard),
                  lbExpectDialog<lbImp>([](lbImp* dlg) {
                      clickIn(dlg, lbImp::ID_READ);
                      chooseType(dlg, 3);
                      clickIn(dlg, lbImp::ID_ALL);
                      return wxID_OK;
                  }));
    EXPECT_EQ(message, "Import CSV");
    EXPECT_EQ(wildcard, "CSV Dateien ( *.csv,*.txt )|*.csv;*.txt");

    // The three imported accounts stand between the two of the chart, so the list was sorted after
    // the lines were added.
    EXPECT_EQ(column(0), (std::vector<wxString>{"1000", "4000", "4400", "4830", "8400"}));
    EXPECT_EQ(column(1),
              (std::vector<wxString>{"Kasse", U("Umsatzerlöse"), U("Erlöse 7 %"), "", U("Erlöse")}));
    EXPECT_EQ(column(2), (std::vector<wxString>{"BSA", "EFE", "EFE", "EFE", "EFE"}));
    EXPECT_EQ(list()->cell(1, 4), ""); // the sums of an imported account are empty
    // The row data holds the account number and must move with its row when the list is sorted;
    // row 2 is 4400.
    EXPECT_EQ(list()->rowData(2), 4400);
    EXPECT_TRUE(win->changed());
    EXPECT_EQ(saveColour(), *wxRED);
}

TEST_F(AccountsWindowTest, ImportRefusesNumbersThatCannotNameALedgerSheetAndGoesOn) {
    writeChart("1100;Postbank;BSA;;;;;;;;;;;;;\r\n");
    open();
    wxTEST_DIALOG(
        win->importFile(kRefusedFile), lbExpectDialog<lbImp>([](lbImp* dlg) {
            clickIn(dlg, lbImp::ID_READ);
            clickIn(dlg, lbImp::ID_ALL);
            return wxID_OK;
        }),
        lbExpectMessage(U("Die Kontonummern \"12/3\", \"..\" sind nicht zulässig.\nEine Kontonummer "
                          "darf nicht leer, \".\" oder \"..\" sein und keinen \"/\", \"\\\" und kein "
                          "Steuerzeichen enthalten.\nSie hat höchstens 64 Zeichen."),
                        "Kontonummer"));
    // 1100 comes from the chart, 1000 and 1200 from the file: refused lines do not hold up the
    // others.
    EXPECT_EQ(column(0), (std::vector<wxString>{"1000", "1100", "1200"}));
    EXPECT_TRUE(win->changed());
}

// A TAB inside a field does not shift the fields (the chosen type stays),
// and a number arrives without the blanks around it, so it can be posted to.
TEST_F(AccountsWindowTest, ImportCleansTabsAndTrimsNumbers) {
    writeChart("1000;Kasse;BSA;;;;;;;;;;;;;\r\n");
    open();
    wxTEST_DIALOG(win->importFile(kTabsFile), lbExpectDialog<lbImp>([](lbImp* dlg) {
                      clickIn(dlg, lbImp::ID_READ);
                      // The dialog still shows the quoted number with its quotes and blanks. The
                      // import strips them, and "  2880 " arrives as 2880, sorted between 1000 and
                      // 4400.
                      EXPECT_EQ(items(dlg->source()),
                                (std::vector<wxString>{U("4400\tErlöse 19 %"), "6000\tWareneingang",
                                                       "\"  2880 \"\tKasse"}));
                      chooseType(dlg, 3);
                      clickIn(dlg, lbImp::ID_ALL);
                      return wxID_OK;
                  }));
    EXPECT_EQ(column(0), (std::vector<wxString>{"1000", "2880", "4400", "6000"}));
    EXPECT_EQ(column(1), (std::vector<wxString>{"Kasse", "Kasse", U("Erlöse 19 %"), "Wareneingang"}));
    EXPECT_EQ(column(2), (std::vector<wxString>{"BSA", "EFE", "EFE", "EFE"}));
}

TEST_F(AccountsWindowTest, ImportCancelledOrWithoutDatabaseChangesNothing) {
    writeChart("1100;Postbank;BSA;;;;;;;;;;;;;\r\n");
    open();
    wxTEST_DIALOG(win->importFile(kSemicolonFile), lbExpectDialog<lbImp>([](lbImp* dlg) {
                      clickIn(dlg, lbImp::ID_READ);
                      clickIn(dlg, lbImp::ID_ALL);
                      // The target list is full at this point, so the result shows that the lines
                      // are taken over on Ok and not already when they are moved.
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_FALSE(win->changed());

    // A chooser left without a file imports nothing.
    wxTEST_DIALOG(click(lbConWin::ID_IMPORT), wxExpectModal<wxFileDialog>(kSemicolonFile, wxID_CANCEL));
    EXPECT_EQ(list()->rowCount(), 1);

    // From here the click ends in the message alone; neither a chooser nor an import dialog is
    // expected.
    lbF->file->setDB(wxString());
    wxTEST_DIALOG(click(lbConWin::ID_IMPORT),
                  lbExpectMessage(U("Zuerst im Menu Verzeichnis wählen!"), "Zeile"));
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_FALSE(win->changed());
}

TEST_F(AccountsWindowTest, ImportLineFieldsGoToTheFirstThreeCells) {
    // Starts from an empty chart, so that the rows checked below all come from lstImport().
    writeChart("");
    open();
    wxArrayString lines;
    lines.Add("4711\tKasse");
    lines.Add("4712");
    lines.Add("Konto\tOhne Nummer\tDIV\tmehr");
    // Returns the number of lines added. The order in column 0 is that of the array: lstImport()
    // does not sort, which is left to the caller.
    EXPECT_EQ(list()->lstImport(lines), 3);
    EXPECT_EQ(column(0), (std::vector<wxString>{"4711", "4712", "Konto"}));
    // A line with fewer than three fields leaves the remaining cells empty, as 4712 does.
    EXPECT_EQ(column(1), (std::vector<wxString>{"Kasse", "", "Ohne Nummer"}));
    EXPECT_EQ(column(2), (std::vector<wxString>{"", "", "DIV"}));
    // The fourth field, "mehr", is dropped and does not run into the next cell.
    EXPECT_EQ(list()->cell(2, 3), "");
    list()->sort();
    EXPECT_EQ(column(0), (std::vector<wxString>{"Konto", "4711", "4712"})); // a non-number sorts as 0
}
