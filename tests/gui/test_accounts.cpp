// The accounts window and its account list: controls, loading, numeric sort,
// saving, search and marks, delete, the password gate, entering and changing
// accounts through the account dialog, and the operations other windows use.
#include "core/audit/lbSeal.h"
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbClock.h"
#include "core/store/lbTables.h"
#include "gui/accounts/lbKColCmb.h"
#include "gui/accounts/lbKDial.h"

#include "test_accounts_fixture.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>

namespace {
const std::string kChart = "1000;Kasse;BSA;;;;;;;;;;;;;\r\n"
                           "800;Bank;BSA;;100,00;;-100,00;03.03.2024 14:05:09;100,00;;;;;;;\r\n"
                           "Sonder;Sonderkonto;DIV;;;;;;;;;;;;;\r\n"
                           "4400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n"
                           "90;;EFA;ohne Namen;;;;;;;;;;;;\r\n";
// The same accounts, none booked yet.
const std::string kPlainChart = "1000;Kasse;BSA;;;;;;;;;;;;;\r\n"
                                "800;Bank;BSA;;;;;;;;;;;;;\r\n"
                                "Sonder;Sonderkonto;DIV;;;;;;;;;;;;;\r\n"
                                "4400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n"
                                "90;;EFA;ohne Namen;;;;;;;;;;;;\r\n";

// The password prompt: checks caption, prompt and masking, types `typed`.
class ExpectPassword : public wxExpectModalBase<wxTextEntryDialog, ExpectPassword> {
public:
    ExpectPassword(const wxString& typed, int id = wxID_OK) : m_typed(typed), m_id(id) {}

protected:
    int OnInvoked(wxTextEntryDialog* dlg) const override {
        EXPECT_EQ(dlg->GetTitle(), "Kontenliste");
        bool prompt = false, masked = false;
        for (wxWindow* child : dlg->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                prompt = prompt || text->GetLabel() == "Passwort eingeben:";
            if (auto* entry = dynamic_cast<wxTextCtrl*>(child))
                masked = entry->HasFlag(wxTE_PASSWORD);
        }
        EXPECT_TRUE(prompt);
        EXPECT_TRUE(masked);
        EXPECT_EQ(dlg->GetValue(), "");
        dlg->SetValue(m_typed);
        return m_id;
    }
    wxString GetDefaultDescription() const override { return "password prompt"; }

private:
    wxString m_typed;
    int m_id;
};

wxTextCtrl* dialogEntry(lbKDial* dlg, int index) {
    return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbKDial::ID_FIELD0 + index));
}

std::string chartOf(int accounts) {
    std::string csv;
    for (int i = 0; i < accounts; ++i)
        csv += std::to_string(1000 + 10 * i) + ";Konto " + std::to_string(i) + ";BSA;;;;;;;;;;;;;\r\n";
    return csv;
}
} // namespace

TEST_F(AccountsWindowTest, ControlsStandInOrderWithTheirLabels) {
    writeChart(kChart);
    open();
    EXPECT_EQ(win->GetId(), 502);
    EXPECT_EQ(gConWi, win);
    EXPECT_EQ(glKList, list());
    EXPECT_EQ(win->GetBackgroundColour(), wxColour(204, 255, 187));
    EXPECT_EQ(list()->GetBackgroundColour(), wxColour(204, 255, 255));

    const std::vector<std::pair<int, wxString>> controls = {{lbConWin::ID_INSERT, "Eingabe"},
                                                            {lbConWin::ID_CHANGE, U("ändern")},
                                                            {lbConWin::ID_DELETE, U("löschen")},
                                                            {lbConWin::ID_COLUMN, ""},
                                                            {lbConWin::ID_PATTERN, ""},
                                                            {lbConWin::ID_SEARCH, "finde"},
                                                            {lbConWin::ID_MARK, "X"},
                                                            {lbConWin::ID_IKR, "IKR vom Internet"},
                                                            {lbConWin::ID_IMPORT, "Import"},
                                                            {lbConWin::ID_SAVE, "Save"},
                                                            {lbConWin::ID_CHECK, U(" Konsistenz prüfen ")}};
    int lastX = -1;
    for (const auto& [id, label] : controls) {
        SCOPED_TRACE(id);
        wxWindow* w = win->FindWindow(id);
        ASSERT_NE(w, nullptr);
        if (!label.empty()) {
            EXPECT_EQ(w->GetLabel(), label);
        }
        if (id == lbConWin::ID_IKR)
            continue; // hidden: the list has accounts
        EXPECT_GT(w->GetPosition().x, lastX);
        lastX = w->GetPosition().x;
        EXPECT_LT(w->GetPosition().y + w->GetSize().y, list()->GetPosition().y + 1);
    }
    EXPECT_FALSE(win->FindWindow(lbConWin::ID_IKR)->IsShown());

    auto* chooser = dynamic_cast<lbKColCmb*>(win->FindWindow(lbConWin::ID_COLUMN));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->itemCount(), 15);
    EXPECT_EQ(chooser->GetCount(), 15u);
    EXPECT_EQ(chooser->GetSelection(), 1);
    EXPECT_EQ(chooser->GetString(14), "Seite AB");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(win->FindWindow(lbConWin::ID_PATTERN))->GetValue(), "*");

    ASSERT_EQ(list()->GetColumnCount(), 15);
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(c);
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list()->GetColumn(c, item);
        EXPECT_EQ(item.GetText(), stKoNu[c].heading);
        // Fitted: no heading is cut, no cell of the accounts either.
        int widest = list()->GetTextExtent(item.GetText()).GetWidth();
        for (int r = 0; r < list()->rowCount(); ++r)
            widest = std::max(widest, list()->GetTextExtent(list()->GetItemText(r, c)).GetWidth());
        EXPECT_GE(list()->GetColumnWidth(c), widest);
        EXPECT_LE(list()->GetColumnWidth(c), std::max(widest + 40, 60));
    }
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(saveColour(), *wxWHITE);
}

TEST_F(AccountsWindowTest, LoadKeepsTheFileAndSaveSortsNumerically) {
    // Rows come in as they stand in the file, blanks and odd amounts included.
    writeChart(kChart + "0900 ;Kasse 2 ; BSA;;12,5;;;;;;;;;;;\r\n");
    open();
    EXPECT_EQ(column(0), (std::vector<wxString>{"1000", "800", "Sonder", "4400", "90", "0900 "}));
    EXPECT_EQ(list()->cell(5, 1), "Kasse 2 ");
    EXPECT_EQ(list()->cell(5, 2), " BSA");
    EXPECT_EQ(list()->cell(5, 4), "12,5");
    EXPECT_EQ(list()->cell(1, 7), "03.03.2024 14:05:09");
    EXPECT_EQ(list()->rowData(0), 1000);
    EXPECT_EQ(list()->rowData(2), 0); // not a number
    EXPECT_EQ(list()->rowData(5), 0); // "0900 " has a trailing blank: not a whole number
    // The posting engine holds this very list and its index is built from it.
    EXPECT_EQ(lbF->ini->accountList(), static_cast<lbRows*>(list()));
    EXPECT_EQ(lbF->ini->getKoTy("4400"), 3);

    list()->insertRow(0); // a change that marks the list, to see "Save" clear it
    win->clSort(true);
    list()->deleteRow(0);
    EXPECT_EQ(saveColour(), *wxRED);
    click(lbConWin::ID_SAVE);
    // 800 before 1000; rows that are not numbers (key 0) before all.
    EXPECT_EQ(column(0), (std::vector<wxString>{"Sonder", "0900 ", "90", "800", "1000", "4400"}));
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(saveColour(), *wxWHITE);
    EXPECT_EQ(lbSlurp(listFile()), "Sonder;Sonderkonto;DIV;;;;;;;;;;;;;\r\n"
                                   "0900 ;Kasse 2 ; BSA;;12,5;;;;;;;;;;;\r\n"
                                   "90;;EFA;ohne Namen;;;;;;;;;;;;\r\n"
                                   "800;Bank;BSA;;100,00;;-100,00;03.03.2024 14:05:09;100,00;;;;;;;\r\n"
                                   "1000;Kasse;BSA;;;;;;;;;;;;;\r\n"
                                   "4400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n");
    EXPECT_EQ(lbSlurp(listFile() + ".bak"), kChart + "0900 ;Kasse 2 ; BSA;;12,5;;;;;;;;;;;\r\n");
}

namespace {
// The rows "finde" ticks for pattern in column, nothing selected before.
std::vector<long> searchHitsIn(lbKList* list, const char* pattern, int column) {
    list->selectOnly(-1);
    list->findSome(wxString::FromUTF8(pattern), column);
    std::vector<long> hits;
    for (long r = 0; r < list->rowCount(); ++r)
        if (list->isMarked(r))
            hits.push_back(r);
    return hits;
}
} // namespace

// "finde" looks for the pattern anywhere in the chosen column, in any case;
// the wildcards still work; account numbers match from their start.
TEST_F(AccountsWindowTest, SearchFindsPatternsAnywhereInAnyCase) {
    writeChart(kChart); // rows: Kasse 1000, Bank 800, Sonderkonto, Erlöse 19% 4400, 90 without a name
    open();
    const struct {
        const char* pattern;
        int column;
        std::vector<long> hits;
    } cases[] = {
        {"kasse", KN_NAME, {0}},   {"KONTO", KN_NAME, {2}},      {"erlöse", KN_NAME, {3}},
        {"s", KN_NAME, {0, 2, 3}}, {"19%", KN_NAME, {3}},        {"?ank", KN_NAME, {1}},
        {"K*e", KN_NAME, {0}},     {"*", KN_NAME, {0, 1, 2, 3}}, {"10", KN_NR, {0}},
        {"*00", KN_NR, {0, 1, 3}}, {"ef", KN_KEY, {3, 4}},       {"namen", KN_REMARK, {4}},
        {"bargeld", KN_NAME, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchHitsIn(list(), c.pattern, c.column), c.hits) << c.pattern;
}

// An amount column is searched for what it shows ("10.500,00") as well as
// for what the file holds ("10500").
TEST_F(AccountsWindowTest, SearchInAnAmountColumnFindsTheShownForm) {
    writeChart("1200;Bank;BSA;;10500,00;;10500,00;;;;;;;;;\r\n"
               "1600;Verbindlichkeiten;BSP;;;1234,56;-1234,56;;;;;;;;;\r\n"
               "1000;Kasse;BSA;;;;;;;;;;;;;\r\n");
    open();
    const struct {
        const char* pattern;
        int column;
        std::vector<long> hits;
    } cases[] = {
        {"10.500,00", KN_SALDO, {0}}, {"10500", KN_SALDO, {0}},   {"-1.234,56", KN_SALDO, {1}},
        {"1.234", KN_SUM_H, {1}},     {"1234,56", KN_SUM_H, {1}}, {"*.5??,*", KN_SUM_S, {0}},
        {"0,00", KN_SALDO, {0}},      {"1.000", KN_SALDO, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchHitsIn(list(), c.pattern, c.column), c.hits) << c.pattern;
}

TEST_F(AccountsWindowTest, SearchSelectsAndTicksTheHits) {
    writeChart(kChart);
    open();
    auto* pattern = dynamic_cast<wxTextCtrl*>(win->FindWindow(lbConWin::ID_PATTERN));
    auto* chooser = dynamic_cast<wxChoice*>(win->FindWindow(lbConWin::ID_COLUMN));
    auto marked = [&] {
        std::vector<long> out;
        for (long r = 0; r < list()->rowCount(); ++r)
            if (list()->isMarked(r))
                out.push_back(r);
        return out;
    };

    // "*" in the number column does nothing: no boxes, no selection.
    chooser->SetSelection(0);
    pattern->SetValue("*");
    click(lbConWin::ID_SEARCH);
    EXPECT_FALSE(list()->HasCheckBoxes());
    EXPECT_TRUE(selectedRows().empty());

    // "*" in the name column: every row with a name (row 4 has none).
    chooser->SetSelection(1);
    click(lbConWin::ID_SEARCH);
    EXPECT_TRUE(list()->HasCheckBoxes());
    EXPECT_EQ(selectedRows(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(marked(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_TRUE(list()->IsItemChecked(2));
    EXPECT_FALSE(list()->IsItemChecked(4));

    // A narrower search unticks the misses but leaves their selection;
    // trailing blanks of the pattern do not count, nor does case.
    list()->selectOnly(4);
    pattern->SetValue("K?sse  ");
    click(lbConWin::ID_SEARCH);
    EXPECT_EQ(marked(), (std::vector<long>{0}));
    EXPECT_EQ(selectedRows(), (std::vector<long>{0, 4}));
    EXPECT_EQ(list()->findSome("bargeld", 1), 0); // nothing found: first selected row
    EXPECT_TRUE(marked().empty());

    // Searching the type column; the result is the first selected row.
    list()->selectOnly(-1);
    EXPECT_EQ(list()->findSome("EF?", 2), 3);
    EXPECT_EQ(marked(), (std::vector<long>{3, 4}));
    EXPECT_EQ(list()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 3);

    // Nothing found and nothing selected: row 0.
    list()->selectOnly(-1);
    EXPECT_EQ(list()->findSome("nichts", 1), 0);
    EXPECT_TRUE(selectedRows().empty());

    // "X" switches the boxes off.
    click(lbConWin::ID_MARK);
    EXPECT_FALSE(list()->HasCheckBoxes());
    EXPECT_TRUE(marked().empty());
    EXPECT_FALSE(win->changed()); // searching and marking change nothing
}

// Enter in the pattern searches; the status bar tells what was found; "X"
// takes the ticks and the selection away.
TEST_F(AccountsWindowTest, EnterSearchesAndTheStatusBarTellsTheHits) {
    writeChart(kChart);
    open();
    frame->CreateStatusBar();
    auto* pattern = dynamic_cast<wxTextCtrl*>(win->FindWindow(lbConWin::ID_PATTERN));
    auto* chooser = dynamic_cast<wxChoice*>(win->FindWindow(lbConWin::ID_COLUMN));
    ASSERT_TRUE(pattern && chooser);
    auto enter = [&](const char* text) {
        pattern->SetValue(U(text));
        wxCommandEvent ev(wxEVT_TEXT_ENTER, lbConWin::ID_PATTERN);
        ev.SetEventObject(pattern);
        pattern->GetEventHandler()->ProcessEvent(ev);
        return frame->GetStatusBar()->GetStatusText();
    };
    chooser->SetSelection(1);
    EXPECT_EQ(enter("*a*"), "2 gefunden"); // Kasse, Bank
    EXPECT_EQ(selectedRows(), (std::vector<long>{0, 1}));
    EXPECT_EQ(enter("nichts"), "Nichts gefunden");
    EXPECT_TRUE(list()->HasCheckBoxes());
    chooser->SetSelection(0);
    EXPECT_EQ(enter("*"), "") << "\"*\" in the number column searches nothing";

    chooser->SetSelection(1);
    enter("K*");
    click(lbConWin::ID_MARK);
    EXPECT_FALSE(list()->HasCheckBoxes());
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "");
}

TEST_F(AccountsWindowTest, SearchScrollsTheFirstHitToTheTop) {
    writeChart(chartOf(300));
    open();
    ASSERT_EQ(list()->rowCount(), 300);
    EXPECT_EQ(list()->findSome("Konto 250", 1), 250);
    EXPECT_EQ(list()->GetTopItem(), 250);
    EXPECT_TRUE(list()->IsItemChecked(250));
    EXPECT_EQ(list()->findSome("Konto 12", 1), 12);
    EXPECT_EQ(list()->GetTopItem(), 12);
}

TEST_F(AccountsWindowTest, ChecksFollowTheirRowsWhenSorting) {
    writeChart(kChart);
    open();
    list()->findSome("Bank", 1); // row 1, account 800
    list()->sort();
    EXPECT_EQ(list()->cell(2, 0), "800");
    EXPECT_TRUE(list()->isMarked(2));
    EXPECT_FALSE(list()->isMarked(1));
    list()->deleteRow(0);
    EXPECT_TRUE(list()->isMarked(1));
}

TEST_F(AccountsWindowTest, ClickOnACheckBoxTicksItsRow) {
    writeChart(kChart);
    open();
    list()->findSome("Kasse", 1);
    ASSERT_FALSE(list()->isMarked(1));
    wxRect rect;
    ASSERT_TRUE(list()->GetItemRect(1, rect));
    // The box stands at the left end of the first column.
    wxUIActionSimulator mouse;
    mouse.MouseMove(list()->ClientToScreen(wxPoint(rect.x + 10, rect.y + rect.height / 2)));
    wxYield();
    mouse.MouseClick();
    for (int i = 0; i < 100 && !list()->isMarked(1); ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_TRUE(list()->isMarked(1));
    EXPECT_TRUE(list()->IsItemChecked(1));
    EXPECT_TRUE(list()->isMarked(0));
}

TEST_F(AccountsWindowTest, DeleteRemovesTheSelectedRowsAndSelectsTheNext) {
    writeChart(kPlainChart);
    open();
    struct Case {
        std::vector<long> select;
        const char* question;
        std::vector<wxString> left;
        std::vector<long> selectedAfter;
    };
    const std::vector<Case> cases = {
        {{1, 3},
         "2 Konten löschen?",
         {"1000", "Sonder", "90"},
         {1}},                                        // the row now at the first deleted index
        {{1, 2}, "2 Konten löschen?", {"1000"}, {0}}, // deleting the end selects the new last row
        {{0}, "Konto 1000 löschen?", {}, {}},         // deleting everything leaves nothing selected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select.front());
        list()->selectOnly(-1);
        for (long r : c.select)
            list()->SetItemState(r, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxTEST_DIALOG(click(lbConWin::ID_DELETE), lbExpectQuestion(U(c.question), "Kontenliste", wxID_YES));
        EXPECT_EQ(column(0), c.left);
        EXPECT_EQ(selectedRows(), c.selectedAfter);
        EXPECT_TRUE(win->changed());
    }
    // Without a selection nothing happens, but the list counts as changed.
    win->clSort(false);
    click(lbConWin::ID_DELETE);
    EXPECT_TRUE(win->changed());

    // An empty list is never written.
    click(lbConWin::ID_SAVE);
    EXPECT_EQ(lbSlurp(listFile()), kPlainChart);
    EXPECT_FALSE(wxFileExists(listFile() + ".bak"));
}

// An account with postings in any year, or with sums in the list, is not
// deleted; any other is deleted once the user says so.
TEST_F(AccountsWindowTest, DeleteAsksFirstAndRefusesAccountsWithPostings) {
    writeChart(kChart);
    const wxString sheet = ledger("Ertrag", "4400", 2023);
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(sheet).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    lbSpit(sheet, "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n"
                  "05.03.2023 11:00:00;;;4400;10,00;1000;10,00;BSA;\r\n");
    open();
    ASSERT_EQ(column(0), (std::vector<wxString>{"1000", "800", "Sonder", "4400", "90"}));
    const std::vector<wxString> all = column(0);
    struct Case {
        std::vector<long> select;
        const char* refused;
    };
    const Case cases[] = {
        {{1}, "800"},     // sums in the list
        {{3}, "4400"},    // postings in 2023
        {{0, 3}, "4400"}, // one of several: none goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        list()->selectOnly(-1);
        for (long r : c.select)
            list()->SetItemState(r, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxTEST_DIALOG(
            click(lbConWin::ID_DELETE),
            lbExpectMessage("Konto " + U(c.refused) + U(" hat Buchungen und kann nicht gelöscht werden."),
                            "Kontenliste"));
        EXPECT_EQ(column(0), all);
    }
    // "Nein" keeps the row, "Ja" deletes it.
    list()->selectOnly(0);
    wxTEST_DIALOG(click(lbConWin::ID_DELETE),
                  lbExpectQuestion(U("Konto 1000 löschen?"), "Kontenliste", wxID_NO));
    EXPECT_EQ(column(0), all);
    wxTEST_DIALOG(click(lbConWin::ID_DELETE),
                  lbExpectQuestion(U("Konto 1000 löschen?"), "Kontenliste", wxID_YES));
    EXPECT_EQ(column(0), (std::vector<wxString>{"800", "Sonder", "4400", "90"}));
}

TEST_F(AccountsWindowTest, PasswordGateAsksUntilTheFirstRightEntry) {
    writeChart(kPlainChart);
    ASSERT_TRUE(lbF->file->conf()->lbWritePW("geheim"));
    open();
    EXPECT_FALSE(win->authorised());

    list()->selectOnly(0);
    // Wrong password: nothing deleted, yet the list counts as changed.
    wxTEST_DIALOG(click(lbConWin::ID_DELETE), ExpectPassword("falsch"));
    EXPECT_EQ(list()->rowCount(), 5);
    EXPECT_TRUE(win->changed());
    // Cancel: nothing deleted, asked again next time.
    wxTEST_DIALOG(click(lbConWin::ID_DELETE), ExpectPassword("geheim", wxID_CANCEL));
    EXPECT_EQ(list()->rowCount(), 5);
    EXPECT_FALSE(win->authorised());
    // Change is guarded as well.
    wxTEST_DIALOG(click(lbConWin::ID_CHANGE), ExpectPassword(""));
    // The right one.
    wxTEST_DIALOG(click(lbConWin::ID_DELETE), ExpectPassword("geheim"),
                  lbExpectQuestion(U("Konto 1000 löschen?"), "Kontenliste", wxID_YES));
    EXPECT_EQ(list()->rowCount(), 4);
    EXPECT_TRUE(win->authorised());
    // Never asked again in this window's life (an unexpected prompt fails the test).
    wxTEST_DIALOG(click(lbConWin::ID_DELETE),
                  lbExpectQuestion(U("Konto 800 löschen?"), "Kontenliste", wxID_YES));
    EXPECT_EQ(list()->rowCount(), 3);
    EXPECT_TRUE(win->testBenab());
}

TEST_F(AccountsWindowTest, NoPasswordNoPromptAndNoDatabaseNoChange) {
    writeChart(kChart);
    open();
    EXPECT_TRUE(win->testBenab()); // no prompt: an unexpected dialog would fail the test
    lbF->file->setDB(wxString());
    EXPECT_FALSE(win->testBenab());
    list()->selectOnly(0);
    click(lbConWin::ID_DELETE);
    EXPECT_EQ(list()->rowCount(), 5);
    click(lbConWin::ID_CHANGE); // no dialog
    EXPECT_FALSE(win->saveList());
    EXPECT_FALSE(win->insertKN("5000", "Neu", "EFA"));
    EXPECT_EQ(list()->rowCount(), 5);
}

TEST_F(AccountsWindowTest, EnterCreatesARowAtTheEnd) {
    writeChart(kChart);
    open();
    wxTEST_DIALOG(click(lbConWin::ID_INSERT), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
                      EXPECT_FALSE(dlg->changeMode());
                      EXPECT_EQ(dialogEntry(dlg, 0)->GetValue(), "");
                      dialogEntry(dlg, 0)->SetValue("700");
                      dialogEntry(dlg, 1)->SetValue("Postbank");
                      dialogEntry(dlg, 2)->SetValue("BSA");
                      dialogEntry(dlg, 3)->SetValue("Giro; alt");
                      return wxID_OK;
                  }));
    ASSERT_EQ(list()->rowCount(), 6);
    EXPECT_EQ(list()->cell(5, 0), "700"); // at the end until the next sort
    EXPECT_EQ(list()->cell(5, 1), "Postbank");
    EXPECT_EQ(list()->cell(5, 2), "BSA");
    EXPECT_EQ(list()->cell(5, 3), "Giro  alt");
    EXPECT_EQ(list()->cell(5, 4), "");
    EXPECT_EQ(list()->rowData(5), 700);
    EXPECT_TRUE(win->changed());
    EXPECT_EQ(saveColour(), *wxRED);

    // A duplicate number is not refused here; "Abbruch" adds nothing.
    wxTEST_DIALOG(click(lbConWin::ID_INSERT), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
                      dialogEntry(dlg, 0)->SetValue("1000");
                      return wxID_OK;
                  }));
    EXPECT_EQ(list()->rowCount(), 7);
    wxTEST_DIALOG(click(lbConWin::ID_INSERT), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
                      dialogEntry(dlg, 0)->SetValue("5000");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(list()->rowCount(), 7);

    // A number that cannot name a ledger sheet is refused with its name.
    wxTEST_DIALOG(
        click(lbConWin::ID_INSERT), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
            dialogEntry(dlg, 0)->SetValue("../x");
            return wxID_OK;
        }),
        lbExpectMessage(U("Die Kontonummer \"../x\" ist nicht zulässig.\nEine Kontonummer darf nicht "
                          "leer, \".\" oder \"..\" sein und keinen \"/\", \"\\\" und kein Steuerzeichen "
                          "enthalten.\nSie hat höchstens 64 Zeichen."),
                        "Kontonummer"));
    EXPECT_EQ(list()->rowCount(), 7);
}

// A name pasted with a line break ("Kasse", LF, "Bar") must not split the
// account's line in the file: 2880 would lose its type and a bogus account
// "Bar" would appear on reloading.
TEST_F(AccountsWindowTest, PastedLineBreakStaysInOneLineOfTheFile) {
    writeChart(kChart);
    open();
    setClipboard("Kasse\nBar");
    wxTEST_DIALOG(click(lbConWin::ID_INSERT), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
                      dialogEntry(dlg, 0)->SetValue("2880");
                      dialogEntry(dlg, 1)->SetValue(clipboardText());
                      EXPECT_EQ(dialogEntry(dlg, 1)->GetValue(), "Kasse\nBar");
                      dialogEntry(dlg, 2)->SetValue("BSA");
                      return wxID_OK;
                  }));
    click(lbConWin::ID_SAVE);
    const std::string file = lbSlurp(listFile());
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 6) << file;
    EXPECT_EQ(listLine("2880"), "2880;Kasse Bar;BSA;;;;;;;;;;;;;");
    EXPECT_EQ(listLine("Bar"), "");
    list()->loadList();
    EXPECT_EQ(list()->rowCount(), 6);
}

TEST_F(AccountsWindowTest, ChangeRewritesTheSelectedRow) {
    writeChart(kChart);
    open();
    click(lbConWin::ID_CHANGE); // no selection: no dialog
    EXPECT_FALSE(win->changed());

    list()->selectOnly(1);
    wxTEST_DIALOG(click(lbConWin::ID_CHANGE), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
                      EXPECT_TRUE(dlg->changeMode());
                      EXPECT_EQ(dialogEntry(dlg, 0)->GetValue(), "800");
                      EXPECT_EQ(dialogEntry(dlg, 6)->GetValue(), "-100,00");
                      dialogEntry(dlg, 0)->SetValue("1800");
                      dialogEntry(dlg, 4)->SetValue("1.234,56");
                      dialogEntry(dlg, 13)->SetValue("31.12.2023");
                      return wxID_OK;
                  }));
    EXPECT_EQ(list()->cell(1, 0), "1800");
    EXPECT_EQ(list()->rowData(1), 1800);
    EXPECT_EQ(list()->cell(1, 1), "Bank");
    EXPECT_EQ(list()->cell(1, 4), "1234,56");
    EXPECT_EQ(list()->cell(1, 7), "03.03.2024 14:05:09");
    EXPECT_EQ(list()->cell(1, 13), "31.12.2023");
    EXPECT_EQ(list()->rowCount(), 5);
    EXPECT_TRUE(win->changed());

    // "Abbruch" changes nothing.
    win->clSort(false);
    wxTEST_DIALOG(click(lbConWin::ID_CHANGE), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
                      dialogEntry(dlg, 1)->SetValue("anders");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(list()->cell(1, 1), "Bank");
    EXPECT_FALSE(win->changed());
}

// An account booked in a sealed month keeps its number and type: "ändern"
// says so and leaves the row; a new name is taken.
TEST_F(AccountsWindowTest, AnAccountBookedInASealedMonthKeepsNumberAndType) {
    struct Clock {
        Clock() { lbSetClock(wxDateTime(20, wxDateTime::Mar, 2024, 10, 0, 0)); }
        ~Clock() { lbResetClock(); }
    } clock;
    lbMemRows accounts(KN_COUNT);
    loadChart(kPlainChart, accounts);
    lbMemRows journal(10);
    lbMemRows record = lbRecordRows({{"1000", "50,00", "800", "50,00"}});
    ASSERT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
    ini->forgetList(&accounts); // the window reads the list itself
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2024, 9, 0, 0));
    ASSERT_TRUE(lbSealMonth(db, 2, 2024).sealed);
    open();
    const auto rowOf = [&](const char* number) {
        const std::vector<wxString> numbers = column(0);
        return static_cast<long>(std::find(numbers.begin(), numbers.end(), number) - numbers.begin());
    };
    const wxString refusal =
        U("Konto 800 hat Buchungen in einem abgeschlossenen Monat; seine Nummer und sein "
          "Schlüssel können nicht mehr geändert werden.");
    struct Case {
        int field;
        const char* value;
    };
    for (const Case c : {Case{0, "810"}, Case{2, "DIV"}}) {
        SCOPED_TRACE(c.field);
        list()->selectOnly(rowOf("800"));
        wxTEST_DIALOG(click(lbConWin::ID_CHANGE), lbExpectDialog<lbKDial>([&](lbKDial* dlg) {
                          dialogEntry(dlg, c.field)->SetValue(c.value);
                          return wxID_OK;
                      }),
                      lbExpectMessage(refusal, "Kontenliste"));
        EXPECT_EQ(list()->cell(rowOf("800"), 2), "BSA");
        EXPECT_FALSE(win->changed());
    }
    list()->selectOnly(rowOf("800"));
    wxTEST_DIALOG(click(lbConWin::ID_CHANGE), lbExpectDialog<lbKDial>([](lbKDial* dlg) {
                      dialogEntry(dlg, 1)->SetValue("Hausbank");
                      return wxID_OK;
                  }));
    EXPECT_EQ(list()->cell(rowOf("800"), 1), "Hausbank");
    EXPECT_TRUE(win->changed());

    // A type changed by another road (an import): the books refuse the list
    // and the window keeps its rows.
    list()->setCell(rowOf("800"), 2, "DIV");
    wxTEST_DIALOG(click(lbConWin::ID_SAVE),
                  lbExpectMessage(refusal + U("\nDie Einträge bleiben im Fenster erhalten."), "Kontenliste"));
    EXPECT_EQ(list()->cell(rowOf("800"), 2), "DIV");
    EXPECT_NE(lbSlurp(listFile()).find("800;Bank;BSA;"), std::string::npos);
}

TEST_F(AccountsWindowTest, OperationsForOtherWindows) {
    writeChart(kChart);
    open();
    EXPECT_TRUE(list()->testKN("800"));
    EXPECT_FALSE(list()->testKN("80"));
    EXPECT_FALSE(list()->testKN("800 "));

    wxArrayString accounts;
    accounts.Add("alt");
    EXPECT_EQ(list()->getTyp(accounts, "BSA"), 2);
    EXPECT_EQ(accounts, wxArrayString(2, std::vector<wxString>{"1000|Kasse", "800|Bank"}.data()));

    // Invoice posting: new accounts, then save.
    EXPECT_TRUE(win->insertKN("8300", U("Erlöse 7%"), "EFE"));
    EXPECT_FALSE(win->insertKN("800", "Doppelt", "BSA"));
    wxTEST_DIALOG(EXPECT_FALSE(win->insertKN("a\\b", "Falsch", "BSA")),
                  lbExpectMessage(U("Die Kontonummer \"a\\b\" ist nicht zulässig.\nEine Kontonummer darf "
                                    "nicht leer, \".\" oder \"..\" sein und keinen \"/\", \"\\\" und kein "
                                    "Steuerzeichen enthalten.\nSie hat höchstens 64 Zeichen."),
                                  "Kontonummer"));
    ASSERT_EQ(list()->rowCount(), 6);
    EXPECT_EQ(list()->cell(5, 2), "EFE");
    EXPECT_EQ(list()->cell(5, 3), "");
    EXPECT_EQ(lbF->ini->getKoTy("8300"), -1); // not in the index before saving
    EXPECT_TRUE(win->saveList());
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(lbF->ini->getKoTy("8300"), 3);
    EXPECT_EQ(list()->cell(5, 0), "8300"); // sorted
    EXPECT_NE(lbSlurp(listFile()).find("8300;Erlöse 7%;EFE;;;;;;;;;;;;;\r\n"), std::string::npos);

    // Without the account list file nothing is read; "Save" writes the
    // accounts typed so far into a new file instead of dropping them.
    wxRemoveFile(listFile());
    accounts.Clear();
    accounts.Add("alt");
    EXPECT_EQ(list()->getTyp(accounts, "BSA"), 0);
    EXPECT_EQ(accounts.size(), 1u);
    EXPECT_EQ(win->loadList(), 0);
    EXPECT_EQ(list()->rowCount(), 6); // the rows stay
    win->clSort(true);
    click(lbConWin::ID_SAVE);
    ASSERT_TRUE(wxFileExists(listFile()));
    EXPECT_NE(lbSlurp(listFile()).find("8300;Erlöse 7%;EFE;;;;;;;;;;;;;\r\n"), std::string::npos);
    EXPECT_EQ(saveColour(), *wxWHITE);
}

TEST_F(AccountsWindowTest, EmptyChartOffersTheStandardChartUntilLoaded) {
    open(); // no account list file
    wxButton* ikr = dynamic_cast<wxButton*>(win->FindWindow(lbConWin::ID_IKR));
    ASSERT_NE(ikr, nullptr);
    EXPECT_TRUE(ikr->IsShown());
    EXPECT_EQ(ikr->GetBackgroundColour(), *wxRED);
    click(lbConWin::ID_IKR); // outside the program's notebook there is nothing to download with
    EXPECT_EQ(list()->rowCount(), 0);

    // The download's completion reloads the list.
    writeChart(kChart);
    win->clSort(true);
    EXPECT_EQ(win->loadList(), 5);
    EXPECT_EQ(list()->rowCount(), 5);
    EXPECT_FALSE(win->changed());
    EXPECT_FALSE(ikr->IsShown());
    EXPECT_EQ(lbF->ini->getKoTy("1000"), 0);
}

TEST_F(AccountsWindowTest, ClosedWindowIsForgottenByTheEngine) {
    writeChart(kChart);
    open();
    ASSERT_EQ(lbF->ini->accountList(), static_cast<lbRows*>(list()));
    delete frame;
    frame = nullptr;
    EXPECT_EQ(lbF->ini->accountList(), nullptr);
    EXPECT_EQ(glKList, nullptr);
    EXPECT_EQ(gConWi, nullptr);
}
