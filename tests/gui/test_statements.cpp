// The statement windows "GuV" (kind 7) and "Bilanz" (kind 8) on a temporary
// database holding the integrated March example (tests/support/
// lbMarchExample.h): controls, showing the statements, editing lines,
// saving structures, the HTML export; and the reference download in the
// running program.
#include "core/app/lbFu.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbClock.h"
#include "core/store/lbConf.h"
#include "core/store/lbSha256.h"
#include "core/store/lbTables.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbStartup.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/statements/lbBGInsDia.h"
#include "gui/statements/lbBProzDia.h"
#include "gui/statements/lbBiLi.h"
#include "gui/statements/lbBiWin.h"
#include "gui/statements/lbFNDia.h"
#include "gui/statements/lbGVALi.h"
#include "gui/statements/lbGVAWin.h"
#include "gui/statements/lbGuvX.h"
#include "gui/statements/lbLineDia.h"
#include "gui/statements/lbZeiNrDia.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbMarchExample.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Shipped structure files, in the subdirectories XML (profit and loss) and BDF (balance sheet).
// Tests compare files in the temporary database with these byte for byte, to show that a file was
// left alone, kept as a backup or downloaded unchanged.
const wxString kRef = wxString::FromUTF8(LODO_REFERENCE_DIR);

// Selects line i of a tree as a click does.
void clickLine(lbStView* view, int i) {
    // A failed ASSERT returns from this helper but not from the test that called it, so a test
    // goes on with whatever was selected before.
    ASSERT_TRUE(view->itemOf(i).IsOk()) << "no line " << i;
    // Select() sets the selection in the control. The event is then built and processed by hand,
    // so the window's selection handler has run by the time this function returns and the next
    // click sees the new line.
    view->Select(view->itemOf(i));
    wxTreeListEvent ev;
    // A default-constructed event carries no type. Type, id and event object have to be filled in,
    // or the window's event table finds no handler for it.
    ev.SetEventType(wxEVT_TREELIST_SELECTION_CHANGED);
    ev.SetId(view->GetId());
    ev.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(ev);
}

// What the tree shows, line by line: text, "davon", sign, sum.
lbCells shownRows(const lbStView* view) {
    // shownLines() also counts the rows for unassigned accounts at the end of the tree, so a
    // comparison with the model's rows covers those too.
    lbCells out;
    for (int i = 0; i < view->shownLines(); ++i)
        out.push_back(
            {view->shownText(i, 0), view->shownText(i, 1), view->shownText(i, 2), view->shownText(i, 3)});
    return out;
}

// The model's rows as a page or file holds them: amounts "10500,00".
lbCells storedRows(const lbStTree& tree) {
    // fillRows() writes into a row store of ST_COLUMNS columns, and cellsOf() turns that into
    // plain cells which EXPECT_EQ can compare and print.
    lbMemRows rows(ST_COLUMNS);
    tree.fillRows(rows);
    return cellsOf(rows);
}

// The model's rows, as the tree should show them: amounts "10.500,00".
lbCells modelRows(const lbStTree& tree) {
    // Starts from the stored form and converts every column but the first, which is the line's
    // text. The sign column goes through lbDisplayAmount() as well and has to come out as it went
    // in, since the result is compared with the tree cell by cell: "9500,00" becomes "9.500,00"
    // while "+" stays "+".
    lbCells rows = storedRows(tree);
    for (auto& row : rows)
        for (size_t c = 1; c < row.size(); ++c)
            row[c] = lbDisplayAmount(row[c]);
    return rows;
}

// Index of the line shown with text (UTF-8), -1 when none.
int lineOf(const lbStView* view, const char* text) {
    // The whole text must match, with the number and its leading blank, as in " 1. Umsatzerlöse".
    // The first match wins. Inserting or renaming lines changes these texts, so an index should be
    // looked up while the text is still the expected one.
    for (int i = 0; i < view->shownLines(); ++i)
        if (view->shownText(i, 0) == U(text))
            return i;
    // ADD_FAILURE marks the test as failed without ending it, so the caller carries on with -1.
    ADD_FAILURE() << "no line " << text;
    return -1;
}

// The last four cells of every table row of an HTML page after its title
// row: text, "davon", sign, sum.
lbCells htmlRows(const std::string& page) {
    // Cuts the page up with two expressions. The outer loop takes the next table row and drops the
    // text up to its end, and the inner loop does the same with the cells of that row. Every match
    // is at least as long as its tags, so the text shrinks each round and both loops end. Entities
    // are not decoded, which is why callers compare with escaped().
    lbCells out;
    wxString text = wxString::FromUTF8(page);
    // The non-greedy (.*?) stops at the first closing tag. A greedy one would take everything up
    // to the last row of the page as a single row.
    wxRegEx row("<tr>(.*?)</tr>", wxRE_ADVANCED);
    wxRegEx cell("<td[^>]*>([^<]*)</td>", wxRE_ADVANCED);
    while (row.Matches(text)) {
        size_t start, len;
        row.GetMatch(&start, &len, 1);
        wxString cells = text.Mid(start, len);
        std::vector<wxString> all;
        while (cell.Matches(cells)) {
            size_t s, l;
            // Group 1 is the cell's content, which is kept. Group 0 is the whole match with its
            // tags, and its end is where the search goes on; continuing from the end of group 1
            // would leave the closing tag in the text.
            cell.GetMatch(&s, &l, 1);
            all.push_back(cells.Mid(s, l));
            cell.GetMatch(&s, &l, 0);
            cells = cells.Mid(s + l);
        }
        // Rows with fewer than four cells, such as a title, are left out. Of a longer row the last
        // four count, so a row of five cells loses its first one and still lines up with text,
        // "davon", sign and sum.
        if (all.size() >= 4)
            out.emplace_back(all.end() - 4, all.end());
        row.GetMatch(&start, &len, 0);
        text = text.Mid(start + len);
    }
    return out;
}

// The array is indexed by line number: labels[a] is the text that the assignment dialogs show for
// line a of the tree.
wxArrayString labelsOf(const lbStTree& tree) {
    wxArrayString labels;
    tree.zehnZeiTxt(labels);
    return labels;
}

// Applies the page writer's own escaping to the expected cells, because htmlRows() returns the
// cells as they stand in the page source.
lbCells escaped(const lbCells& rows) {
    lbCells out = rows;
    for (auto& r : out)
        for (auto& c : r)
            c = lbGHtm::escape(c);
    return out;
}

// The March example in a temporary database, the clock on 15 March 2024
// unless a test sets it; the statement windows in a frame of the main
// frame's size.
class StatementTest : public ::testing::Test, protected lbTestDb, protected lbWindowFixture<lbStWin> {
protected:
    // The date decides which month a new window preselects. On 15 March that is February, in which
    // nothing is booked, so show() sets the month itself instead of relying on the preselection.
    StatementTest()
        : lbTestDb({.accountQueries = true, .now = wxDateTime(15, wxDateTime::Mar, 2024, 9, 30, 0)}) {}

    // As a member of the derived class it is destroyed before the base classes that hold the
    // database and the window. A window still open at that point would outlive the list, so
    // TearDown() closes it beforehand.
    lbMemRows accounts; // the account list the engine updates
    // At most one of gva and bi is set, because both open functions call close() first. The window
    // belongs to its parent frame; these are plain pointers for reaching the members that lbStWin
    // does not have.
    lbGVAWin* gva = nullptr;
    lbBiWin* bi = nullptr;

    // A failed ASSERT here makes the framework skip the test body, so tests need not check the
    // database again. The two global objects are made just when they are still null: one left over
    // from an earlier test is used again, and this fixture does not delete them. They are in place
    // before the example is built and any window opens.
    void SetUp() override {
        ASSERT_TRUE(created);
        if (!glHtmOb)
            glHtmOb = new lbGHtm();
        if (!oBiFi)
            oBiFi = new lbBiFi();
        lbMakeMarchExample(*this, accounts);
    }
    void TearDown() override { close(); } // before the account list goes

    // Also runs when no window is open, since each open function starts with it. The pointers are
    // cleared because the windows behind them are gone, and show() tells by gva which window it is
    // dealing with.
    void close() {
        closeWindow();
        gva = nullptr;
        bi = nullptr;
    }
    // The lambda builds the window inside the frame that the fixture supplies, and stores it in
    // gva on the way. The constructor already reads and shows a structure file, so anything that
    // the window should find, such as a remembered file name or the clock, must be set before this
    // call.
    void openGva() {
        close();
        openWindow([this](wxWindow* frame) { return gva = new lbGVAWin(frame, 7); });
    }
    // Closes a profit-and-loss window first, so pointers into it, such as a tree taken from
    // gva->list(), are no longer valid after this call.
    void openBi() {
        close();
        openWindow([this](wxWindow* frame) { return bi = new lbBiWin(frame, 8); });
    }
    wxString label(int id) const { return get<wxWindow>(id)->GetLabel(); }

    // Chooses a file, a month and shows.
    void show(const char* file, const char* month = "März") {
        // Setting the chooser and the month from code sends no choice event, so nothing is loaded
        // before the click on the show button. That makes this the plain way to load a file, while
        // choose() tests what the choice itself sets off. A failed ASSERT leaves this helper alone
        // and the test goes on.
        ASSERT_TRUE(win->chooser()->selectName(file)) << file;
        ASSERT_TRUE(win->months()->SetStringSelection(U(month)));
        click(gva ? lbID_GVA_SHOW : lbID_BI_SHOW);
    }
    wxString expense() const { return get<wxTextCtrl>(lbID_GVA_EXPENSE)->GetValue(); }
    wxString income() const { return get<wxTextCtrl>(lbID_GVA_INCOME)->GetValue(); }

    // The insert dialog, answered with text, type choice and position.
    static lbExpectDialog<lbBGInsDia> insertDialog(const char* text, int type, int position) {
        // The lambda runs later, when the dialog opens, so it copies its values. For text that
        // copies just the pointer, which is fine with the string literals the tests pass. Position
        // 0 puts the new line before the selected one, 1 after it, while 2 and 3 make it a child:
        // 2 gave " a) Kind" under " 2. Davor", and 3 an unnumbered "Teil" under that.
        return lbExpectDialog<lbBGInsDia>([=](lbBGInsDia* d) {
            dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_INS_NAME))->SetValue(U(text));
            dynamic_cast<wxChoice*>(d->FindWindow(lbID_INS_TYPE))->SetSelection(type);
            dynamic_cast<wxRadioBox*>(d->FindWindow(lbID_INS_POSITION))->SetSelection(position);
            return wxID_OK;
        });
    }
    // Expects the insert dialog and nothing after it. A refusal message would be an unexpected
    // dialog and fail the test, so refused inserts are written out with wxTEST_DIALOG and a second
    // expectation.
    void insert(const char* text, int type, int position) {
        wxTEST_DIALOG(click(lbID_GVA_INSERT), insertDialog(text, type, position));
    }
    // The structure-file name dialog: checks the proposed name, types name.
    static lbExpectDialog<wxTextEntryDialog> saveDialog(const wxString& title, const wxString& proposed,
                                                        const wxString& name, int id = wxID_OK) {
        // The proposed name is checked before it is overwritten. With wxID_CANCEL as id the name
        // is still typed in, which shows that a cancelled dialog has no effect whatever it holds.
        return lbExpectDialog<wxTextEntryDialog>([=](wxTextEntryDialog* d) {
            EXPECT_EQ(d->GetTitle(), title);
            EXPECT_EQ(d->GetValue(), proposed);
            d->SetValue(name);
            return id;
        });
    }
    // The HTML file-name dialog: checks the proposals, keeps or types a file name.
    static lbExpectDialog<lbFNDia> htmlDialog(const wxString& proposed, const wxString& file = wxString(),
                                              int id = wxID_OK) {
        // The file name proposed is the title plus ".htm", so "GUV_2024" stands for a proposal of
        // "GUV_2024.htm". An empty file argument keeps the proposal. The checks run inside the
        // open dialog, and id then closes it.
        return lbExpectDialog<lbFNDia>([=](lbFNDia* d) {
            EXPECT_EQ(d->GetTitle(), "Html abspeichern");
            auto* title = dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_HTML_TITLE));
            auto* name = dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_HTML_FILE));
            EXPECT_EQ(title->GetValue(), proposed);
            EXPECT_EQ(name->GetValue(), proposed + ".htm");
            if (!file.empty())
                name->SetValue(file);
            return id;
        });
    }
    // Chooses file in the chooser as the user does (the choice event).
    void choose(const char* file) {
        // Selecting from code sends no event, so the choice event is made here with the new index.
        // The window may ask about unsaved edits while ProcessEvent() runs, and after a "Nein" it
        // has put the old name back by the time this returns.
        lbGuvX* c = win->chooser();
        ASSERT_TRUE(c->selectName(file)) << file;
        wxCommandEvent ev(wxEVT_CHOICE, c->GetId());
        ev.SetEventObject(c);
        ev.SetInt(c->GetSelection());
        c->GetEventHandler()->ProcessEvent(ev);
    }
    // A single blank, not an empty string, is the label while nothing is unsaved.
    wxString note() const { return get<wxStaticText>(lbID_GVA_NOTE)->GetLabel(); }
    wxString discardQuestion() const { return U("Text ist geändert.\nÄnderungen verwerfen?"); }
    // The chooser's names in their order.
    std::vector<wxString> listed() const {
        std::vector<wxString> out;
        for (unsigned i = 0; i < win->chooser()->GetCount(); ++i)
            out.push_back(win->chooser()->GetString(i));
        return out;
    }
    // Reads the tree of the profit-and-loss window and therefore needs openGva() to have run. The
    // added rows for unassigned accounts are included.
    std::vector<wxString> texts() const {
        std::vector<wxString> out;
        for (int i = 0; i < gva->list()->shownLines(); ++i)
            out.push_back(gva->list()->shownText(i, 0));
        return out;
    }
};

} // namespace

TEST_F(StatementTest, WindowsHaveTheirControlsAndPreselectTheLastMonth) {
    // The two dates cover both cases of the preselection: in March it is the month before,
    // February. January has no earlier month in its year, so January itself is chosen and the year
    // stays 2024.
    const std::pair<wxDateTime, const char*> clocks[] = {
        {wxDateTime(15, wxDateTime::Jan, 2024, 9, 0, 0), "Januar"},
        {wxDateTime(15, wxDateTime::Mar, 2024, 9, 0, 0), "Februar"}};
    for (const auto& [now, month] : clocks) {
        SCOPED_TRACE(month);
        lbSetClock(now);
        for (int kind : {7, 8}) {
            SCOPED_TRACE(kind);
            // Opening closes the window of the round before, so four windows are built one after
            // the other, each with the clock already set.
            kind == 7 ? openGva() : openBi();
            EXPECT_EQ(win->GetId(), 500 + kind);
            EXPECT_EQ(win->GetBackgroundColour(), wxColour(204, 255, 187));
            ASSERT_EQ(get<lbDateCmb>(lbID_MONTH_CMB), win->months());
            EXPECT_EQ(win->months()->GetStringSelection(), U(month));
            // Twelve months and the whole year after them, which puts "Gesamtjahr" at index 12 and
            // March at index 2.
            ASSERT_EQ(win->months()->GetCount(), 13u);
            EXPECT_EQ(win->months()->GetString(12), "Gesamtjahr");
            EXPECT_EQ(get<lbDateCmb>(lbID_YEAR_CMB)->getIData(), 2024);
            // The chooser lists the kind's files without regard to case, and
            // at creation the first is shown (quietly) for the preselected month.
            ASSERT_EQ(get<lbGuvX>(kind == 7 ? lbID_GVA_CHOOSER : lbID_BI_CHOOSER), win->chooser());
            if (kind == 7) {
                EXPECT_EQ(listed(), (std::vector<wxString>{"Gesamtkosten.xml", "Kleinstkapital.xml",
                                                           "Umsatzkosten.xml"}));
                EXPECT_EQ(label(lbID_GVA_SHOW), "zeigen");
                EXPECT_EQ(label(lbID_GVA_PROVE), U("prüfen"));
                EXPECT_EQ(label(lbID_GVA_BRING), "XML neu laden");
                EXPECT_EQ(label(lbID_GVA_HTML), "als HTML\nspeichern");
                EXPECT_EQ(label(lbID_GVA_INSERT), U("Zeile einfügen"));
                EXPECT_EQ(label(lbID_GVA_CHANGE), U("Zeile ändern"));
                EXPECT_EQ(label(lbID_GVA_DELETE), U("Zeile löschen"));
                EXPECT_EQ(label(lbID_GVA_SAVE), "Text speichern");
                EXPECT_EQ(note(), " ");
                for (int id : {lbID_GVA_EXPENSE, lbID_GVA_INCOME}) {
                    EXPECT_FALSE(get<wxTextCtrl>(id)->IsEditable());
                    EXPECT_TRUE(get<wxTextCtrl>(id)->HasFlag(wxTE_RIGHT));
                }
                // The children come in the order in which they were created, so this list also
                // fixes that order. The note is left out because it has an id of its own and is
                // checked above.
                std::vector<wxString> labels;
                for (wxWindow* child : win->GetChildren())
                    if (auto* text = dynamic_cast<wxStaticText*>(child);
                        text && child->GetId() != lbID_GVA_NOTE)
                        labels.push_back(text->GetLabel());
                EXPECT_EQ(labels, (std::vector<wxString>{"Summen:", "Aufwand", "Ertrag", "Text -Aufbau:"}));
                lbGVALi* tree = gva->list();
                EXPECT_EQ(get<lbGVALi>(lbID_GVA_TREE), tree);
                EXPECT_EQ(tree->GetColumnCount(), 4u);
                EXPECT_GE(tree->GetSize().GetWidth(), 850);
                EXPECT_GE(tree->GetSize().GetHeight(), 460);
                EXPECT_EQ(tree->shownText(0, 0), U(" 1. Umsatzerlöse"));
                EXPECT_TRUE(gva->list()->tree().loaded());
                EXPECT_EQ(get<wxTextCtrl>(lbID_GVA_INCOME)->GetValue(), "") << "nothing booked before March";
            } else {
                EXPECT_EQ(listed(),
                          (std::vector<wxString>{"BilanzKleinst.xml", "BilanzMax.xml", "BilanzMed.xml"}));
                EXPECT_EQ(label(lbID_BI_OPENING), U("Eröffnungs-Bilanz\noder Monats-Bilanz"));
                EXPECT_FALSE(get<wxCheckBox>(lbID_BI_OPENING)->GetValue());
                EXPECT_EQ(label(lbID_BI_SHOW), "zeige");
                EXPECT_EQ(label(lbID_BI_CHANGE), U("ändern"));
                EXPECT_EQ(label(lbID_BI_SAVE), " speichern");
                EXPECT_EQ(label(lbID_BI_BRING), "XML neu laden");
                EXPECT_EQ(label(lbID_BI_PROVE), U("prüfen"));
                EXPECT_EQ(label(lbID_BI_HTML), " als Html");
                EXPECT_EQ(label(lbID_BI_AKTIVA_RADIO), "Aktiva");
                EXPECT_EQ(label(lbID_BI_PASSIVA_RADIO), "Passiva");
                EXPECT_TRUE(get<wxRadioButton>(lbID_BI_AKTIVA_RADIO)->GetValue());
                EXPECT_EQ(bi->chosenSide(), 0);
                EXPECT_EQ(get<lbBiLi>(lbID_BI_AKTIVA), bi->aktiva());
                EXPECT_EQ(get<lbBiLi>(lbID_BI_PASSIVA), bi->passiva());
                EXPECT_LT(bi->aktiva()->GetRect().GetRight(), bi->passiva()->GetPosition().x);
                for (lbBiLi* side : {bi->aktiva(), bi->passiva()}) {
                    EXPECT_GE(side->GetSize().GetWidth(), 556);
                    EXPECT_GE(side->GetSize().GetHeight(), 460);
                }
                EXPECT_EQ(bi->aktiva()->shownText(0, 0), U("A.  Anlagevermögen"));
            }
            // Columns, colour and the month selector above the trees.
            lbStView* tree = kind == 7 ? static_cast<lbStView*>(gva->list()) : bi->passiva();
            const char* first = kind == 7 ? "GUV" : "Passiva";
            const std::vector<wxString> headings = {first, "davon", " ", "Summe"};
            for (unsigned c = 0; c < 4; ++c)
                EXPECT_EQ(tree->GetDataView()->GetColumn(c)->GetTitle(), headings[c]);
            EXPECT_EQ(tree->GetDataView()->GetColumn(3)->GetAlignment(), wxALIGN_RIGHT);
            EXPECT_EQ(tree->GetBackgroundColour(), wxColour(204, 255, 255));
            EXPECT_LT(win->months()->GetRect().GetBottom(), tree->GetPosition().y);
            EXPECT_TRUE(get<wxButton>(kind == 7 ? lbID_GVA_PROVE : lbID_BI_PROVE)->IsEnabled());
        }
    }
}

// The GuV window's top row on a 1024-pixel screen: "prüfen" and "XML neu
// laden" move to the second line together.
TEST_F(StatementTest, TheGuvButtonsWrapTogetherWhenTheRowIsTooWide) {
    // One window is resized twice. At 1210 pixels the whole row fits on one line. At 1024 the two
    // buttons must start below the bottom edge of the show button, while the income field stays
    // beside it.
    openGva();
    for (const int width : {1210, 1024}) {
        SCOPED_TRACE(width);
        frame->SetSize(width, 760);
        frame->Layout();
        // Lets pending size events be handled, so the positions read below belong to the new
        // width.
        wxTheApp->Yield(true);
        // Controls of different heights in one row are centred on each other, so their tops differ
        // and the middles are compared. The halving is integer division: a control at y 10 with
        // height 25 has its middle at 22. The tolerance of 1 below absorbs that rounding.
        auto middle = [](wxWindow* w) { return w->GetRect().GetY() + w->GetRect().GetHeight() / 2; };
        wxWindow* show = get<wxWindow>(lbID_GVA_SHOW);
        wxWindow* prove = get<wxWindow>(lbID_GVA_PROVE);
        EXPECT_NEAR(middle(get<wxWindow>(lbID_GVA_BRING)), middle(prove), 1);
        EXPECT_NEAR(middle(get<wxWindow>(lbID_GVA_INCOME)), middle(show), 1);
        if (width == 1210)
            EXPECT_NEAR(middle(prove), middle(show), 1);
        else
            EXPECT_GT(prove->GetPosition().y, show->GetRect().GetBottom());
    }
}

TEST_F(StatementTest, TheMarchExampleIsShownAndFollowsNewPostings) {
    openGva();
    show("Gesamtkosten.xml");
    // The result further down follows from these two: 9.500,00 income less 4.950,00 expense is
    // 4.550,00.
    EXPECT_EQ(expense(), "4.950,00");
    EXPECT_EQ(income(), "9.500,00");
    lbGVALi* tree = gva->list();
    EXPECT_EQ(shownRows(tree), modelRows(tree->tree()));
    EXPECT_EQ(tree->shownText(lineOf(tree, " 1. Umsatzerlöse"), 3), "9.500,00");
    EXPECT_EQ(tree->shownText(lineOf(tree, " 1. Umsatzerlöse"), 2), "+");
    EXPECT_EQ(tree->shownText(lineOf(tree, "17. Jahresüberschuss/Jahresfehlbetrag"), 3), "4.550,00");
    const int wages = lineOf(tree, " a) Löhne und Gehälter");
    EXPECT_EQ(tree->GetItemParent(tree->itemOf(wages)), tree->itemOf(lineOf(tree, " 6. Personalaufwand")));
    wxString remembered;
    // The second argument picks the kind of statement: 0 holds the name of the profit-and-loss
    // file last shown, 1 that of the balance sheet.
    file->conf()->bzGetGXml(remembered, 0);
    EXPECT_EQ(remembered, "Gesamtkosten.xml");

    // Shown again for the same period, a later posting is in the figures.
    lbPostLine("6000", "2800", "150,00", "20.03.2024");
    // No question is expected, since the lines were not edited. The 150,00 raises the expense from
    // 4.950,00 to 5.100,00 and lowers the result from 4.550,00 to 4.400,00.
    click(lbID_GVA_SHOW);
    EXPECT_EQ(expense(), "5.100,00");
    EXPECT_EQ(tree->shownText(lineOf(tree, "17. Jahresüberschuss/Jahresfehlbetrag"), 3), "4.400,00");
    // The whole year counts April too; March alone does not.
    lbSetClock(wxDateTime(15, wxDateTime::Apr, 2024, 9, 0, 0));
    // Adds 1.000,00 of income in April, with the clock moved on to that month. The whole year then
    // shows 9.500,00 + 1.000,00 = 10.500,00, and going back to March must give the old figure
    // again, so the sums are worked out for the period at each showing.
    lbPostLine("2400", "5000", "1000,00", "05.04.2024");
    show("Gesamtkosten.xml", "Gesamtjahr");
    EXPECT_EQ(income(), "10.500,00");
    show("Gesamtkosten.xml", "März");
    EXPECT_EQ(income(), "9.500,00");
    show("Kleinstkapital.xml", "März");
    // The result is the last line of this form. The same tree object is used because choosing
    // another file refills the tree and does not replace it.
    EXPECT_EQ(tree->shownText(tree->shownLines() - 1, 3), "4.400,00") << "another form, the same result";

    openBi();
    show("BilanzMax.xml");
    // Both sides must come to the same total. The period's result of 4.400,00 is part of the
    // Passiva side, so the totals agree only when the profit and loss has been carried over into
    // the balance sheet.
    const std::pair<lbBiLi*, const char*> sums[] = {{bi->aktiva(), "Summe Aktiva"},
                                                    {bi->passiva(), "Summe Passiva"}};
    for (const auto& [side, line] : sums) {
        EXPECT_EQ(side->shownText(lineOf(side, line), 3), "7.300,00") << line;
        EXPECT_EQ(shownRows(side), modelRows(side->model()));
    }
    EXPECT_EQ(bi->passiva()->shownText(lineOf(bi->passiva(), "V.  Jahresüberschuss/Jahresfehlbetrag"), 3),
              "4.400,00");
    // The last row on this side has a sum only when the two totals differ, so an empty cell means
    // that they balance.
    EXPECT_EQ(bi->passiva()->shownText(bi->passiva()->shownLines() - 1, 3), "") << "no difference";
    file->conf()->bzGetGXml(remembered, 1);
    EXPECT_EQ(remembered, "BilanzMax.xml");
    // The opening balance sheet: nothing booked into it, no period result.
    get<wxCheckBox>(lbID_BI_OPENING)->SetValue(true);
    // Setting the check box from code redraws nothing. The figures change when the sheet is shown
    // again.
    click(lbID_BI_SHOW);
    EXPECT_EQ(bi->passiva()->shownText(lineOf(bi->passiva(), "V.  Jahresüberschuss/Jahresfehlbetrag"), 3),
              "");
    EXPECT_EQ(bi->aktiva()->shownText(lineOf(bi->aktiva(), "Summe Aktiva"), 3), "");
}

TEST_F(StatementTest, WithoutAccountListNothingIsShown) {
    // The list is deleted before a window opens. Creation then leaves the tree empty without a
    // word, whereas the show button, pressed by the user, has to give the reason.
    ASSERT_TRUE(wxRemoveFile(listFile()));
    for (int kind : {7, 8}) {
        kind == 7 ? openGva() : openBi(); // no message at creation
        lbStView* tree = kind == 7 ? static_cast<lbStView*>(gva->list()) : bi->aktiva();
        EXPECT_EQ(tree->shownLines(), 0);
        wxTEST_DIALOG(click(kind == 7 ? lbID_GVA_SHOW : lbID_BI_SHOW),
                      lbExpectMessage("Keine Kontendatei!", kind == 7 ? "GUV" : "Bilanz"));
        EXPECT_EQ(tree->shownLines(), 0);
    }
}

TEST_F(StatementTest, InsertingAndDeletingLinesAndTheQuestionBeforeEditsAreLost) {
    openGva();
    show("Gesamtkosten.xml");
    lbGVALi* tree = gva->list();
    // Count of the unedited form. The later checks are relative to it: four inserts give lines +
    // 4, one deletion lines + 3, and discarding the edits brings back lines.
    const int lines = tree->shownLines();
    // Nothing selected: a line above or below needs one; an empty text is refused.
    wxTEST_DIALOG(click(lbID_GVA_INSERT), insertDialog("Kind", 0, 2),
                  lbExpectMessage(U("Keine Zeile angewählt!"), "GUV"));
    // Nothing is selected here either, yet the message is about the text, so a blank text is
    // refused before the selection is looked at.
    wxTEST_DIALOG(click(lbID_GVA_INSERT), insertDialog("   ", 0, 1),
                  lbExpectMessage("Kein Zeilentext!", U("Zeile einfügen")));
    EXPECT_EQ(tree->shownLines(), lines);
    EXPECT_EQ(note(), " ");

    clickLine(tree, 0);
    insert("Neu", 0, 1); // after " 1. Umsatzerlöse"
    EXPECT_EQ(texts()[1], " 2. Neu");
    EXPECT_EQ(texts()[2].Left(4), " 3. ") << "the following lines move on";
    EXPECT_EQ(tree->shownText(1, 2), "-");
    EXPECT_EQ(tree->GetSelection(), tree->itemOf(1)) << "the new line is selected";
    EXPECT_EQ(note(), U("Text ist geändert,\n bitte speichern!"));
    insert("Davor", 1, 0);
    insert("Kind", 0, 2);
    insert("Teil", 1, 3);
    const std::vector<wxString> shown = texts();
    EXPECT_EQ(std::vector<wxString>(shown.begin(), shown.begin() + 5),
              (std::vector<wxString>{U(" 1. Umsatzerlöse"), " 2. Davor", " a) Kind", "Teil", " 3. Neu"}));
    EXPECT_EQ(tree->GetItemParent(tree->itemOf(3)), tree->itemOf(2));
    // The type comes from the choice in the dialog, where entry 1 stands for EFE. Nothing follows
    // the last tab because a new line has no accounts yet.
    EXPECT_EQ(tree->tree().records()[3], "n\tEFE\t2\t");
    // A second child under a sub-line would not be shown after reloading.
    clickLine(tree, 2);
    // "Kind" already has "Teil" below it. The refusal must come before anything is added, as the
    // unchanged line count shows.
    wxTEST_DIALOG(click(lbID_GVA_INSERT), insertDialog("Noch", 0, 3),
                  lbExpectMessage(lbGVATree::refusedInsertMessage(), U("Zeile einfügen")));
    EXPECT_EQ(tree->shownLines(), lines + 4);

    // A line with children stays; a leaf goes after "Ja" only.
    clickLine(tree, 1);
    // " 2. Davor" still has "Kind" below it. The refusal replaces the question, so a whole branch
    // cannot be lost with one "Ja".
    wxTEST_DIALOG(click(lbID_GVA_DELETE),
                  lbExpectMessage(U("Zeile 2. Davor...\nhat Unterpunkte!"), U("löschen")));
    clickLine(tree, 3);
    const wxString question = U("Wollen Sie Zeile\nTeil...\n löschen?");
    wxTEST_DIALOG(click(lbID_GVA_DELETE), lbExpectQuestion(question, U("löschen"), wxID_NO));
    EXPECT_EQ(tree->shownLines(), lines + 4);
    wxTEST_DIALOG(click(lbID_GVA_DELETE), lbExpectQuestion(question, U("löschen"), wxID_YES));
    EXPECT_EQ(tree->shownLines(), lines + 3);
    EXPECT_EQ(tree->GetSelection(), tree->itemOf(2)) << "the line before is selected";

    // "zeigen" and another file ask before the edits go.
    wxTEST_DIALOG(click(lbID_GVA_SHOW), lbExpectQuestion(discardQuestion(), "GUV", wxID_NO));
    EXPECT_EQ(tree->shownLines(), lines + 3);
    wxTEST_DIALOG(choose("Kleinstkapital.xml"), lbExpectQuestion(discardQuestion(), "GUV", wxID_NO));
    EXPECT_EQ(gva->chooser()->selectedName(), "Gesamtkosten.xml");
    EXPECT_EQ(tree->shownLines(), lines + 3);
    wxTEST_DIALOG(click(lbID_GVA_SHOW), lbExpectQuestion(discardQuestion(), "GUV", wxID_YES));
    EXPECT_EQ(tree->shownLines(), lines);
    EXPECT_EQ(note(), " ");
    insert("Neu", 0, 0);
    // With edits pending, a "Ja" shows the chosen file at once. Without edits, as in the last step
    // of this test, the choice loads nothing and the tree keeps its file until the show button is
    // pressed.
    wxTEST_DIALOG(choose("Kleinstkapital.xml"), lbExpectQuestion(discardQuestion(), "GUV", wxID_YES));
    EXPECT_EQ(tree->tree().currentFile(), "Kleinstkapital.xml");
    EXPECT_EQ(texts().back(), U(" 8. Jahresüberschuss/Jahresfehlbetrag"));
    choose("Gesamtkosten.xml"); // nothing changed: no question, shown on "zeigen"
    EXPECT_EQ(tree->tree().currentFile(), "Kleinstkapital.xml");
}

TEST_F(StatementTest, LineDialogRenamesAndAssignsAccounts) {
    openGva();
    show("Gesamtkosten.xml");
    wxTEST_DIALOG(click(lbID_GVA_CHANGE), lbExpectMessage(U("Keine Zeile angewählt!"), "GUV"));
    lbGVALi* tree = gva->list();
    const int line = lineOf(tree, " 1. Umsatzerlöse");
    clickLine(tree, line);
    // A copy of the stored record, in which the accounts follow a tab and each ends with a
    // semicolon. The full share is written as "5000;", a part as "5000:50;".
    const wxString before = tree->tree().records()[line];
    ASSERT_NE(before.Find("\t5000;"), wxNOT_FOUND) << before;

    // Abbruch changes nothing, whatever was moved.
    wxTEST_DIALOG(click(lbID_GVA_CHANGE), lbExpectDialog<lbBKLineDia>([](lbBKLineDia* d) {
                      // An account is really moved inside the dialog before it is cancelled. The
                      // record must not change, so the dialog has to work on its own copy until it
                      // is closed with OK.
                      auto* assigned = dynamic_cast<wxListBox*>(d->FindWindow(lbID_LINE_ASSIGNED));
                      assigned->SetSelection(0);
                      lbClickButton(d, lbID_LINE_REMOVE);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(tree->tree().records()[line], before);
    EXPECT_EQ(gva->changed(), false);

    wxTEST_DIALOG(click(lbID_GVA_CHANGE), lbExpectDialog<lbBKLineDia>([](lbBKLineDia* d) {
                      EXPECT_EQ(d->GetTitle(), U("Konten für Saldensumme  in Zeile wählen"));
                      EXPECT_EQ(d->GetBackgroundColour(), wxColour(255, 221, 255));
                      auto* name = dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_LINE_NAME));
                      auto* percent = dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_LINE_PERCENT));
                      auto* available = dynamic_cast<wxListBox*>(d->FindWindow(lbID_LINE_AVAILABLE));
                      auto* assigned = dynamic_cast<wxListBox*>(d->FindWindow(lbID_LINE_ASSIGNED));
                      EXPECT_EQ(name->GetValue(), U("Umsatzerlöse"));
                      EXPECT_EQ(percent->GetValue(), "100");
                      EXPECT_EQ(dynamic_cast<wxButton*>(d->FindWindow(lbID_LINE_ASSIGN))->GetLabel(), ">");
                      EXPECT_EQ(dynamic_cast<wxButton*>(d->FindWindow(lbID_LINE_REMOVE))->GetLabel(), "<");
                      bool typeShown = false;
                      // The type is a plain label without an id to look it up by, so the children
                      // are searched for its text.
                      for (wxWindow* child : d->GetChildren())
                          typeShown |= child->GetLabel() == "EFE | Ertragskonto";
                      EXPECT_TRUE(typeShown);
                      // 5000 back to the available accounts, then assigned with half.
                      EXPECT_TRUE(assigned->GetString(0).StartsWith("5000|")) << assigned->GetString(0);
                      // An account is in one of the two lists at a time. Taking it off the line
                      // puts it among the available ones and selects it there, so the assign
                      // button can follow without another selection.
                      EXPECT_EQ(available->FindString(assigned->GetString(0)), wxNOT_FOUND);
                      assigned->SetSelection(0);
                      lbClickButton(d, lbID_LINE_REMOVE);
                      const int free = available->GetSelection();
                      EXPECT_TRUE(available->GetString(free).StartsWith("5000|"))
                          << "the moved account is selected";
                      percent->SetValue("50");
                      lbClickButton(d, lbID_LINE_ASSIGN);
                      // The share goes back to 100 after each assignment, so a 50 typed for one
                      // account does not carry over to the next.
                      EXPECT_EQ(percent->GetValue(), "100");
                      EXPECT_TRUE(assigned->GetString(assigned->GetSelection()).StartsWith("5000:50|"));
                      name->SetValue(U("Umsätze"));
                      return wxID_OK;
                  }));
    // The dialog edits the name without its number, and the tree puts the number in front again:
    // "Umsatzerlöse" becomes "Umsätze" and is shown as " 1. Umsätze".
    EXPECT_EQ(tree->shownText(line, 0), U(" 1. Umsätze"));
    EXPECT_NE(tree->tree().records()[line].Find("5000:50;"), wxNOT_FOUND);
    EXPECT_EQ(tree->shownText(line, 3), "4.500,00") << "half of 10000,00 less 500,00";
    EXPECT_EQ(income(), "4.500,00");
    EXPECT_TRUE(gva->changed());

    // On the balance sheet "ändern" uses the tree selected last, the
    // Passiva tree before any selection.
    openBi();
    show("BilanzMax.xml");
    wxTEST_DIALOG(click(lbID_BI_CHANGE), lbExpectMessage(U("Keine Zeile angewählt!"), "Bilanz"));
    // From here on the Aktiva tree is the one selected last, and the dialog must open with the
    // name of its first line.
    clickLine(bi->aktiva(), 0);
    wxTEST_DIALOG(click(lbID_BI_CHANGE), lbExpectDialog<lbBBLineDia>([](lbBBLineDia* d) {
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_LINE_NAME))->GetValue(),
                                U("Anlagevermögen"));
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(bi->changed());
}

TEST_F(StatementTest, SavingStructuresUnderTheirOwnOrANewName) {
    openBi();
    show("BilanzMax.xml");
    // Remembers the button's normal colour, which depends on the platform. The button turns to a
    // fixed colour while edits are unsaved and must return to this one after saving.
    const wxColour own = get<wxButton>(lbID_BI_SAVE)->GetBackgroundColour();
    clickLine(bi->aktiva(), 0);
    wxTEST_DIALOG(click(lbID_BI_CHANGE), lbExpectDialog<lbBBLineDia>([](lbBBLineDia* d) {
                      dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_LINE_NAME))->SetValue("Anlagen");
                      return wxID_OK;
                  }));
    EXPECT_EQ(bi->aktiva()->shownText(0, 0), "A.  Anlagen");
    EXPECT_EQ(get<wxButton>(lbID_BI_SAVE)->GetBackgroundColour(), wxColour(255, 221, 85));

    // A name that leaves the directory is refused; nothing is written.
    const auto before = snapshotWithDirs(db);
    wxTEST_DIALOG(click(lbID_BI_SAVE), saveDialog("Bilanz", "BilanzMax.xml", "../x"),
                  lbExpectMessage(U("Ungültiger Dateiname!"), "Bilanz"));
    EXPECT_EQ(snapshotWithDirs(db), before);

    // "Neu" becomes "Neu.xml" with both sides, listed, selected, current.
    wxTEST_DIALOG(click(lbID_BI_SAVE), saveDialog("Bilanz", "BilanzMax.xml", "Neu"),
                  lbExpectMessage("\"Neu.xml\" gespeichert!", "Bilanz"));
    EXPECT_EQ(listed(),
              (std::vector<wxString>{"BilanzKleinst.xml", "BilanzMax.xml", "BilanzMed.xml", "Neu.xml"}));
    EXPECT_EQ(bi->chooser()->selectedName(), "Neu.xml");
    EXPECT_EQ(bi->sheet().currentFile(), "Neu.xml");
    EXPECT_EQ(get<wxButton>(lbID_BI_SAVE)->GetBackgroundColour(), own);
    // Reads the new file into a second, independent sheet. Writing that out again must give the
    // same bytes, which shows that nothing is lost between saving and loading. The figures are not
    // compared, only the rows, the line counts and the changed text.
    lbBiSheet saved(lbStWin::data());
    ASSERT_EQ(saved.loadXml("Neu.xml"), lbStLoad::Loaded);
    EXPECT_EQ(lbToUtf8(saved.xmlText("Neu.xml")), lbSlurp(db + "/Bilanz/BDF/Neu.xml"));
    EXPECT_EQ(modelRows(saved.aktiva()).size(), modelRows(bi->sheet().aktiva()).size());
    EXPECT_EQ(saved.aktiva().displayText(0), "A.  Anlagen");
    EXPECT_EQ(saved.passiva().lineCount(), bi->sheet().passiva().lineCount());
    // Saving under a new name must leave the file that the structure came from as it was shipped.
    EXPECT_EQ(lbSlurp(db + "/Bilanz/BDF/BilanzMax.xml"), lbSlurp(kRef + "/BDF/BilanzMax.xml"));
    wxString remembered;
    file->conf()->bzGetGXml(remembered, 1);
    EXPECT_EQ(remembered, "Neu.xml");

    // The profit-and-loss structure under its own name keeps the old file
    // as ".bak"; a failed write says so.
    openGva();
    show("Gesamtkosten.xml");
    clickLine(gva->list(), 0);
    insert("Neu", 0, 1);
    wxTEST_DIALOG(click(lbID_GVA_SAVE), saveDialog("Erfolgsrechnung", "Gesamtkosten.xml", "Gesamtkosten.xml"),
                  lbExpectMessage("\"Gesamtkosten.xml\" gespeichert!", "GUV"));
    // The old content is compared with the shipped file, because that is what stood there before
    // the first save.
    EXPECT_EQ(lbSlurp(db + "/Bilanz/XML/Gesamtkosten.xml.bak"), lbSlurp(kRef + "/XML/Gesamtkosten.xml"));
    EXPECT_EQ(lbSlurp(db + "/Bilanz/XML/Gesamtkosten.xml"), lbToUtf8(gva->list()->tree().xmlText()));
    EXPECT_EQ(note(), " ");
    // A directory with the target's name makes the write fail without a failing disk. The current
    // file must then stay "Gesamtkosten.xml", or a later save would propose a name that was not
    // written.
    ASSERT_TRUE(wxMkdir(db + "/Bilanz/XML/Ordner.xml"));
    wxTEST_DIALOG(click(lbID_GVA_SAVE), saveDialog("Erfolgsrechnung", "Gesamtkosten.xml", "Ordner.xml"),
                  lbExpectMessage("\"Ordner.xml\" nicht gespeichert!", "GUV"));
    EXPECT_EQ(gva->list()->tree().currentFile(), "Gesamtkosten.xml");
    // Closes with a cancelled dialog and lists no message after it: neither success nor failure
    // may be reported.
    wxTEST_DIALOG(click(lbID_GVA_SAVE), saveDialog("Erfolgsrechnung", "Gesamtkosten.xml", "x", wxID_CANCEL));
}

TEST_F(StatementTest, HtmlPagesOfTheShownPeriod) {
    // The April posting makes the whole year differ from March, 10.500,00 against 9.500,00, so a
    // page made for the wrong period would be noticed.
    lbSetClock(wxDateTime(15, wxDateTime::Apr, 2024, 9, 0, 0));
    lbPostLine("2400", "5000", "1000,00", "05.04.2024");
    openGva();
    show("Gesamtkosten.xml");
    // Proposed from the period shown, even when the selector moved on.
    ASSERT_TRUE(gva->months()->SetStringSelection("April"));
    wxTEST_DIALOG(click(lbID_GVA_HTML), htmlDialog(U("GUV_März_2024")),
                  lbExpectMessage("gespeichert!", "GUV"));
    const std::string page = lbSlurp(db + U("/Html/GUV_März_2024.htm"));
    EXPECT_NE(page.find("<title>GUV_März_2024</title>"), std::string::npos);
    // The page handed out is in the change log with its hash.
    EXPECT_NE(lbSlurp(db + "/Journal/Protokoll.csv")
                  .find(";EXPORT;" + (db + U("/Html/GUV_März_2024.htm")).utf8_string() + ";;SHA-256 " +
                        lbSha256Hex(page)),
              std::string::npos);
    // The page holds the amounts as the files do; the tree shows them with points.
    const lbCells shown = shownRows(gva->list());
    // The page is compared with the stored form, for instance "9500,00", and the tree with the
    // display form, "9.500,00".
    EXPECT_EQ(htmlRows(page), escaped(storedRows(gva->list()->tree())));
    EXPECT_EQ(shown[0][3], "9.500,00");

    show("Gesamtkosten.xml", "Gesamtjahr");
    EXPECT_EQ(income(), "10.500,00");
    // For the whole year the proposed name has no month in it.
    wxTEST_DIALOG(click(lbID_GVA_HTML), htmlDialog("GUV_2024"), lbExpectMessage("gespeichert!", "GUV"));
    EXPECT_EQ(htmlRows(lbSlurp(db + "/Html/GUV_2024.htm")), escaped(storedRows(gva->list()->tree())));
    EXPECT_EQ(shownRows(gva->list())[0][3], "10.500,00");
    // Pages go to the Html directory, so this name would end up one level higher, directly in the
    // database directory. That is where the next check looks.
    wxTEST_DIALOG(click(lbID_GVA_HTML), htmlDialog("GUV_2024", "../weg.htm"),
                  lbExpectMessage(U("Ungültiger Dateiname!"), "GUV"));
    EXPECT_FALSE(wxFileName::FileExists(db + "/weg.htm"));

    // The balance sheet writes the side the radio buttons choose.
    openBi();
    show("BilanzMax.xml");
    auto* passiva = get<wxRadioButton>(lbID_BI_PASSIVA_RADIO);
    // Setting the button from code sends no event. chosenSide() gives 1 right afterwards, so the
    // choice is effective without a click handler.
    passiva->SetValue(true);
    EXPECT_EQ(bi->chosenSide(), 1);
    // After a cancelled dialog there is neither a message nor a file. The same export is then
    // confirmed, which shows that the missing file was due to the cancelling.
    wxTEST_DIALOG(click(lbID_BI_HTML), htmlDialog(U("Passiva_März_2024"), wxString(), wxID_CANCEL));
    EXPECT_FALSE(wxFileName::FileExists(db + U("/Html/Passiva_März_2024.htm")));
    wxTEST_DIALOG(click(lbID_BI_HTML), htmlDialog(U("Passiva_März_2024")),
                  lbExpectMessage("gespeichert!", "Bilanz:Passiva"));
    EXPECT_EQ(htmlRows(lbSlurp(db + U("/Html/Passiva_März_2024.htm"))),
              escaped(storedRows(bi->passiva()->model())));
}

TEST_F(StatementTest, FilesThatCannotBeShownWhole) {
    // 30 top lines: the tree shows 29 and says that saving loses the rest.
    std::vector<lbStLineOut> lines;
    // Lines without accounts, all on the top level and of type EFA. They are written with the
    // program's own writer, so the file is well formed and its length is the one thing unusual
    // about it.
    for (int i = 1; i <= 30; ++i)
        lines.push_back({wxUniChar('K'), wxString::Format("Zeile %d", i), "EFA", "", 0});
    lbSpit(db + "/Bilanz/XML/Lang.xml", lbToUtf8(lbStFrameHead("GUV") + lbStWriteLines(lines, 'M')));
    lbSpit(db + "/Bilanz/XML/Kaputt.xml", "<M><K Name=\"a\">");
    openGva();
    const wxString dropped =
        "\"Lang.xml\" hat mehr Zeilen, als angezeigt werden.\nBeim Speichern gehen sie verloren!";
    wxTEST_DIALOG(show("Lang.xml"), lbExpectMessage(dropped, "GUV"));
    EXPECT_EQ(gva->list()->tree().lineCount(), 29);
    // Its lines hold no accounts: every booked account is shown below them.
    EXPECT_EQ(gva->list()->shownLines(), 29 + 1 + static_cast<int>(gva->list()->tree().unassigned().size()));
    const std::string original = lbSlurp(db + "/Bilanz/XML/Lang.xml");
    // Even under its own name the file is not replaced without a second question, since writing
    // the 29 lines would drop the thirtieth. After "Nein" the file must still have its old bytes.
    wxTEST_DIALOG(click(lbID_GVA_SAVE), saveDialog("Erfolgsrechnung", "Lang.xml", "Lang.xml"),
                  lbExpectQuestion(dropped + "\nTrotzdem speichern?", "GUV", wxID_NO));
    EXPECT_EQ(lbSlurp(db + "/Bilanz/XML/Lang.xml"), original);

    wxTEST_DIALOG(show("Kaputt.xml"), lbExpectMessage("\"Kaputt.xml\" ist nicht lesbar!", "GUV"));
    EXPECT_EQ(gva->list()->shownLines(), 0);
    // With nothing loaded there is nothing to write. The check below makes sure that the
    // unreadable file was not replaced by an empty structure, which would take away the chance to
    // repair it by hand.
    click(lbID_GVA_SAVE); // nothing loaded: no dialog
    click(lbID_GVA_HTML);
    EXPECT_EQ(lbSlurp(db + "/Bilanz/XML/Kaputt.xml"), "<M><K Name=\"a\">");
}

// The structure file remembered from the last run, nested 200,000 levels
// deep (the program crashed at its start) or with one assignment of 1 MB
// (read in quadratic time): the window opens empty, quietly as at every
// start, and "zeige" says the file cannot be read.
TEST_F(StatementTest, RememberedFileTooDeepOrTooLongIsUnreadable) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n<M Name=\"GUV\">";
    std::string deep = head;
    // The elements are opened and closed in equal number, so the text is well formed and depth
    // alone is the reason for refusing it.
    for (int i = 0; i < 200000; ++i)
        deep += "<K Name=\"a\" Typ=\"EFA\" Konten=\"\">";
    for (int i = 0; i < 200000; ++i)
        deep += "</K>";
    lbSpit(db + "/Bilanz/XML/Tief.xml", deep + "</M>");
    // Must be set before the window opens, because the window reads the remembered name when it is
    // created.
    ASSERT_TRUE(file->conf()->bzSetGXml("Tief.xml", 0));
    openGva();
    EXPECT_EQ(gva->list()->shownLines(), 0);
    wxTEST_DIALOG(click(lbID_GVA_SHOW), lbExpectMessage("\"Tief.xml\" ist nicht lesbar!", "GUV"));

    std::string accounts;
    // Each entry is six digits and a semicolon, 7 bytes, so the loop stops after 149,797 entries
    // at 1,048,579 bytes, just past 1 MB. The numbers end at 249796 and keep their six digits
    // throughout.
    for (int i = 100000; accounts.size() < 1024 * 1024; ++i)
        accounts += std::to_string(i) + ";";
    lbSpit(db + "/Bilanz/BDF/Lang.xml", head + "<W Name=\"Aktiva\"><A Name=\"a\" Typ=\"BSA\" Konten=\"" +
                                            accounts + "\" /></W><W Name=\"Passiva\"></W></M>");
    ASSERT_TRUE(file->conf()->bzSetGXml("Lang.xml", 1));
    openBi();
    // The chooser still selects the unreadable file, so the show button tries that one again and
    // can name it in its message.
    EXPECT_EQ(bi->chooser()->GetStringSelection(), "Lang.xml");
    wxTEST_DIALOG(click(lbID_BI_SHOW), lbExpectMessage("\"Lang.xml\" ist nicht lesbar!", "Bilanz"));
}

// ---- assigning accounts to lines ------------------------------------------------

TEST_F(StatementTest, AnAccountIsDistributedOverTwoLinesAndSavedOnBeenden) {
    openGva();
    show("Gesamtkosten.xml");
    lbGVALi* tree = gva->list();
    // Line a starts at 2.900,00. Account 6000 accounts for 3.000,00 of that and the others on the
    // line take off 100,00, which is why half of 6000 later leaves 1.400,00 and not 1.450,00.
    const int a = lineOf(tree, " a) Aufwendungen für Roh-, Hilfs- und Betriebsstoffe und für bezogene Waren");
    const int b = lineOf(tree, " b) Aufwendungen für bezogene Leistungen");
    ASSERT_EQ(tree->shownText(a, 3), "2.900,00");
    wxArrayString labels;
    tree->tree().zehnZeiTxt(labels);

    // The dialog is not modal, so the click returns while it is open and the test can work with
    // both windows. The window keeps the pointer and hands it out through assignDialog().
    click(lbID_GVA_PROVE);
    lbZeiNrDia* dlg = gva->assignDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_FALSE(dlg->IsModal());
    EXPECT_EQ(dlg->GetTitle(), "Konten den Zeilen zuordnen");
    EXPECT_EQ(dlg->GetBackgroundColour(), wxColour(187, 187, 187));
    const std::pair<int, const char*> buttons[] = {{lbID_ZEI_EXPENSE, "Aufwand"},
                                                   {lbID_ZEI_INCOME, "Ertrag"},
                                                   {lbID_ZEI_DISTRIBUTE, "verteilen"},
                                                   {lbID_ZEI_END, "beenden"}};
    for (const auto& [id, text] : buttons)
        EXPECT_EQ(dlg->FindWindow(id)->GetLabel(), text);
    // While it is open, nothing reloads or reshapes the lines under it;
    // "prüfen" brings it to the front.
    for (int id : {lbID_GVA_SHOW, lbID_GVA_CHOOSER, lbID_GVA_INSERT, lbID_GVA_DELETE})
        EXPECT_FALSE(get<wxWindow>(id)->IsEnabled()) << id;
    // A second press must give the same dialog. Two of them would change the same lines
    // independently of each other.
    click(lbID_GVA_PROVE);
    EXPECT_EQ(gva->assignDialog(), dlg);

    auto* accounts = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_ZEI_ACCOUNTS));
    auto* lines = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_ZEI_LINES));
    EXPECT_EQ(accounts->GetCount(), 0u) << "empty until Aufwand or Ertrag";
    wxTEST_DIALOG(lbClickButton(dlg, lbID_ZEI_DISTRIBUTE),
                  lbExpectMessage(U("Keine Zeile angewählt!"), "GUV"));
    lbClickButton(dlg, lbID_ZEI_INCOME);
    EXPECT_EQ(lines->GetString(accounts->FindString(U("5000|Umsatzerlöse für eigene Erzeugnisse"))),
              wxString::Format("5000|(%d)|", lineOf(tree, " 1. Umsatzerlöse")) + U(" 1. Umsatzerlöse"));
    lbClickButton(dlg, lbID_ZEI_EXPENSE);
    const int k = accounts->FindString(U("6000|Aufwendungen für Rohstoffe/Fertigungsmaterial"));
    ASSERT_NE(k, wxNOT_FOUND);
    EXPECT_EQ(lines->GetString(k), wxString::Format("6000|(%d)|", a) + labels[a]);
    EXPECT_EQ(accounts->GetCount(), lines->GetCount());
    accounts->SetSelection(k);

    // A copy taken before the dialogs, to compare with after the cancelled one. The entry is
    // really deleted in that dialog, so the comparison would notice if it wrote to the tree
    // directly.
    const wxArrayString before = tree->tree().records();
    wxTEST_DIALOG(lbClickButton(dlg, lbID_ZEI_DISTRIBUTE), lbExpectDialog<lbBProzDia>([&](lbBProzDia* d) {
                      auto* entries = dynamic_cast<wxListBox*>(d->FindWindow(lbID_PROZ_ENTRIES));
                      entries->SetSelection(0);
                      lbClickButton(d, lbID_PROZ_DELETE);
                      EXPECT_EQ(entries->GetCount(), 0u);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(cellsOf(tree->tree().records()), cellsOf(before)) << "Abbruch changes nothing";
    EXPECT_FALSE(gva->hasUnsavedChanges());

    wxTEST_DIALOG(lbClickButton(dlg, lbID_ZEI_DISTRIBUTE), lbExpectDialog<lbBProzDia>([&](lbBProzDia* d) {
                      EXPECT_EQ(d->GetTitle(), "Konten  anteilig verteilen");
                      EXPECT_EQ(d->GetBackgroundColour(), wxColour(255, 187, 255));
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_PROZ_ACCOUNT))->GetValue(),
                                U("EFA|6000|Aufwendungen für Rohstoffe/Fertigungsmaterial"));
                      EXPECT_EQ(d->FindWindow(lbID_PROZ_ADD)->GetLabel(), U("hinzufügen"));
                      EXPECT_EQ(d->FindWindow(lbID_PROZ_DELETE)->GetLabel(), U("löschen"));
                      auto* entries = dynamic_cast<wxListBox*>(d->FindWindow(lbID_PROZ_ENTRIES));
                      auto* lineList = dynamic_cast<wxListBox*>(d->FindWindow(lbID_PROZ_LINES));
                      auto* percent = dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_PROZ_PERCENT));
                      EXPECT_EQ(lineList->GetCount(), labels.size());
                      EXPECT_EQ(entries->GetCount(), 1u);
                      // The count above is checked with EXPECT, which does not stop the dialog's
                      // code, so an empty list must be kept away from GetString(0).
                      if (entries->GetCount() > 0) {
                          // An entry is the account, "#", the line index and the line's text. A
                          // full share has no percentage; half of the account is written
                          // "6000:50#".
                          EXPECT_EQ(entries->GetString(0), wxString::Format("6000#%d|", a) + labels[a]);
                      }
                      EXPECT_EQ(percent->GetValue(), "100");
                      // Half on each line: the share on line a replaces the full one.
                      percent->SetValue("50");
                      // The share is typed once and used for both lines, so adding an entry must
                      // leave the percent field alone. This differs from the line dialog, which
                      // goes back to 100.
                      for (int line : {a, b}) {
                          lineList->SetSelection(line);
                          lbClickButton(d, lbID_PROZ_ADD);
                      }
                      EXPECT_EQ(entries->GetCount(), 2u);
                      EXPECT_EQ(entries->GetString(0), wxString::Format("6000:50#%d|", a) + labels[a]);
                      EXPECT_EQ(entries->GetString(1), wxString::Format("6000:50#%d|", b) + labels[b]);
                      return wxID_OK;
                  }));
    // The sums follow at once; the row still shows the first line.
    EXPECT_EQ(tree->shownText(a, 3), "1.400,00");
    // 3.000,00 is split into 1.500,00 for each line: a falls from 2.900,00 to 1.400,00 and b rises
    // from nothing to 1.500,00. The total expense stays at 4.950,00.
    EXPECT_EQ(tree->shownText(b, 3), "1.500,00");
    EXPECT_EQ(expense(), "4.950,00");
    EXPECT_EQ(lines->GetString(k), wxString::Format("6000|(%d)|", a) + labels[a]);
    EXPECT_TRUE(gva->hasUnsavedChanges()) << "a distribution is an unsaved change until \"beenden\"";

    // Ending writes the file under its current name without asking for one, so a single message is
    // expected.
    wxTEST_DIALOG(lbClickButton(dlg, lbID_ZEI_END),
                  lbExpectMessage("\"Gesamtkosten.xml\" gespeichert!", "GUV"));
    // Windows are deleted later, from the event loop, and not at the click. The pending deletion
    // has to run before the window can report that the dialog is gone and its buttons are back.
    flushPendingDeletes();
    EXPECT_EQ(gva->assignDialog(), nullptr);
    for (int id : {lbID_GVA_SHOW, lbID_GVA_CHOOSER, lbID_GVA_INSERT, lbID_GVA_DELETE})
        EXPECT_TRUE(get<wxWindow>(id)->IsEnabled()) << id;
    const std::string saved = lbSlurp(db + "/Bilanz/XML/Gesamtkosten.xml");
    EXPECT_NE(saved.find("6000:50;"), std::string::npos);
    // The next "zeigen" reads the file: the two halves are in the sums.
    click(lbID_GVA_SHOW);
    EXPECT_EQ(tree->shownText(a, 3), "1.400,00");
    EXPECT_EQ(tree->shownText(b, 3), "1.500,00");
    EXPECT_EQ(expense(), "4.950,00");
}

TEST_F(StatementTest, AnAccountOnNoLineIsShownAtTheEndAndListedFirstForAssigning) {
    lbAddAccount(*this, accounts, "6645", "Reisekosten Ausland", "EFA");
    lbPostLine("6645", "2800", "50,00");
    // The helpers use ASSERT themselves, and a fatal failure there returns from the helper alone.
    // This stops the test before it looks for an account that was not booked.
    ASSERT_FALSE(HasFatalFailure());

    openGva();
    show("Kleinstkapital.xml");
    lbGVALi* tree = gva->list();
    const int n = tree->tree().lineCount();
    // Two rows come after the n lines of the structure: a heading and the one account. The heading
    // has the total in the sum column, the account its own balance in the "davon" column.
    ASSERT_EQ(tree->shownLines(), n + 2);
    EXPECT_EQ(tree->shownRowText(n, 0), "Nicht zugeordnete Konten");
    EXPECT_EQ(tree->shownRowText(n, 2), "-");
    EXPECT_EQ(tree->shownRowText(n, 3), "50,00");
    EXPECT_EQ(tree->shownRowText(n + 1, 0), "6645 Reisekosten Ausland");
    EXPECT_EQ(tree->shownRowText(n + 1, 1), "50,00");
    // Clicking the added rows selects no line of the structure.
    tree->Select(tree->itemOfRow(n + 1));
    // The result -1 is what keeps the edit buttons away from these rows, for which the structure
    // has no record.
    EXPECT_EQ(tree->lineOf(tree->GetSelection()), -1);

    // "prüfen" opens on the expense accounts with 6645 at the top.
    click(lbID_GVA_PROVE);
    lbZeiNrDia* dlg = gva->assignDialog();
    ASSERT_NE(dlg, nullptr);
    auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_ZEI_ACCOUNTS));
    auto* lines = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_ZEI_LINES));
    // An account is left out here, so the dialog opens with its type already listed. When no
    // account is left out, as in the test before, the list stays empty until a type is chosen.
    ASSERT_EQ(dlg->rows().type(), "EFA");
    ASSERT_GT(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "6645|Reisekosten Ausland");
    // The row holds the number alone, without a line index or text, because the account is on no
    // line yet. It is selected already, so it can be distributed at once.
    EXPECT_EQ(lines->GetString(0), "6645");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(dlg->FindWindow(lbID_ZEI_LEFT_OUT)->GetLabel(),
              "1 Konto mit Saldo steht auf keiner Zeile (oben in der Liste).");

    // Distributed onto "6. sonstige Aufwendungen", it is on a line: the
    // statement's result equals the balances, the added rows are gone.
    const int other = lineOf(tree, " 6. sonstige Aufwendungen");
    // The share is not touched, so the account goes onto the line in full.
    wxTEST_DIALOG(lbClickButton(dlg, lbID_ZEI_DISTRIBUTE), lbExpectDialog<lbBProzDia>([&](lbBProzDia* d) {
                      dynamic_cast<wxListBox*>(d->FindWindow(lbID_PROZ_LINES))->SetSelection(other);
                      lbClickButton(d, lbID_PROZ_ADD);
                      return wxID_OK;
                  }));
    EXPECT_EQ(tree->shownLines(), n);
    // The line held 50,00 and now has another 50,00 from account 6645. The result falls from
    // 4.550,00 to 4.500,00. The tree follows when the inner dialog closes, before anything is
    // saved.
    EXPECT_EQ(tree->shownText(other, 3), "100,00");
    EXPECT_EQ(tree->shownText(n - 1, 3), "4.500,00");
    wxTEST_DIALOG(lbClickButton(dlg, lbID_ZEI_END),
                  lbExpectMessage("\"Kleinstkapital.xml\" gespeichert!", "GUV"));
    flushPendingDeletes();
}

TEST_F(StatementTest, TheBalanceSheetChecksTheChosenSideAndItsCloseBoxEnds) {
    openBi();
    show("BilanzMax.xml");
    // The side has to be chosen before the dialog opens, because it decides which accounts are
    // listed: BSP for Passiva.
    get<wxRadioButton>(lbID_BI_PASSIVA_RADIO)->SetValue(true);
    click(lbID_BI_PROVE);
    lbZeiNrDia* dlg = bi->assignDialog();
    ASSERT_NE(dlg, nullptr);
    // A side of the balance sheet has one type of account, so there is nothing to switch between
    // and the two type buttons are not created.
    EXPECT_EQ(dlg->FindWindow(lbID_ZEI_EXPENSE), nullptr);
    EXPECT_EQ(dlg->rows().type(), "BSP");
    ASSERT_EQ(dlg->rows().count(), static_cast<int>(lbStWin::data().eLines(1)->size()))
        << "the liability accounts";
    auto* lines = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_ZEI_LINES));
    // Finds the row of an account by its number. The same index is valid in the list box of lines.
    const int k = dlg->rows().find("4400");
    ASSERT_GE(k, 0);
    wxArrayString labels;
    bi->sheet().passiva().zehnZeiTxt(labels);
    const int line = lineOf(bi->passiva(), "4.  Verbindlichkeiten aus Lieferungen und Leistungen");
    EXPECT_EQ(lines->GetString(k), wxString::Format("4400|(%d)|", line) + labels[line]);
    for (int id : {lbID_BI_SHOW, lbID_BI_CHOOSER})
        EXPECT_FALSE(get<wxWindow>(id)->IsEnabled());

    // Closing with the close box has to end the dialog as its button does: the window's controls
    // are released again. The file comparison below shows that it was not written.
    dlg->Close(); // nothing changed: nothing saved, no message
    flushPendingDeletes();
    EXPECT_EQ(bi->assignDialog(), nullptr);
    EXPECT_TRUE(get<wxWindow>(lbID_BI_SHOW)->IsEnabled());
    EXPECT_EQ(lbSlurp(db + "/Bilanz/BDF/BilanzMax.xml"), lbSlurp(kRef + "/BDF/BilanzMax.xml"));
}

// ---- the reference download in the running program --------------------------

namespace {

class StatementDownloadTest : public ::testing::Test {
protected:
    // The order of these members matters: db is built from parent, and members are initialised in
    // the order of their declaration.
    lbTempDir home, parent;
    wxString db = parent / "Firma";
    lbFrame* frame = nullptr;

    // Also runs when start() gave up early, as deleting a null frame does nothing. The global
    // pointer is cleared so that nothing reaches the deleted frame while the program is ended.
    void TearDown() override {
        delete frame;
        glFrame = nullptr;
        lbEndProgram();
    }

    // The program on a new database (an account list only), downloading
    // from the shipped reference files (the default address).
    void start() {
        const wxString conf = home / "Lodo.conf";
        {
            // The inner block ends the life of the configuration object, whose destructor writes
            // the file. Without it the program would start before the database path is on disk.
            wxFileConfig cfg("Lodo", "norvex", conf, wxString(), wxCONFIG_USE_LOCAL_FILE);
            cfg.Write("dbpath", db);
        }
        // Creates the missing "Firma" directory too, since db is so far just a path inside the
        // temporary directory.
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(db + "/Konten/Kontenliste.csv", "1000;Kasse;BSA;;;;;;;;;;;;;\r\n");
        frame = lbStartProgram("lodo", conf);
    }
    lbNotebook* notebook() const { return frame->panel()->notebook(); }
    // The cast gives null for a page that is not a statement window, so callers check the result
    // before using it.
    lbStWin* window(int kind) const { return dynamic_cast<lbStWin*>(notebook()->getNWin(kind)); }

    // Presses "XML neu laden" and lets the chain of downloads run to its end.
    void bring(lbStWin* win, int button) {
        ASSERT_TRUE(lbClickButton(win, button));
        // Waits until the window's chain is at step 0 and the notebook has no request running.
        // Pending events are handled in each round because the answers arrive through them. After
        // 3000 rounds of 5 ms, about 15 seconds, the wait is given up and the check below reports
        // it.
        for (int i = 0; i < 3000 && (win->downloadStep() != 0 || notebook()->currentRequest() != 0); ++i) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        }
        EXPECT_EQ(win->downloadStep(), 0) << "the chain did not end";
    }
};

} // namespace

TEST_F(StatementDownloadTest, OnePressFetchesTheThreeReferenceFilesAndListsThem) {
    start();
    const struct {
        int kind, button;
        const char* dir;
        const wchar_t* const* files;
    } pages[] = {{7, lbID_GVA_BRING, "XML", strXFiles}, {8, lbID_BI_BRING, "BDF", strBLFiles}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.dir);
        lbStWin* win = window(p.kind);
        ASSERT_NE(win, nullptr);
        // The new database has no structure files, so the first press has nothing to overwrite and
        // no question is expected.
        EXPECT_EQ(win->chooser()->GetCount(), 0u);
        bring(win, p.button); // an unexpected question fails the test
        std::vector<wxString> names;
        for (int i = 0; i < 3; ++i) {
            const wxString target = db + "/Bilanz/" + p.dir + "/" + p.files[i];
            EXPECT_EQ(lbSlurp(target), lbSlurp(kRef + "/" + p.dir + "/" + p.files[i])) << p.files[i];
            names.push_back(p.files[i]);
        }
        // The download order differs from the chooser's, which lists names without regard to case,
        // so the expected names are sorted by the same rule.
        std::sort(names.begin(), names.end(),
                  [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
        ASSERT_EQ(win->chooser()->GetCount(), 3u);
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(win->chooser()->GetString(i), names[i]);
    }

    // Again, answered "Nein" three times: the files stay as they are.
    lbStWin* gva = window(7);
    const wxString mine = db + "/Bilanz/XML/Umsatzkosten.xml";
    // The file is changed before the snapshot, so keeping the user's own version can be told apart
    // from fetching the same shipped file again.
    lbSpit(mine, "<M/>");
    const auto before = snapshotWithDirs(db);
    auto question = [](const wchar_t* file) {
        return wxString::FromUTF8("Wollen Sie Ihre\n ") + file + wxString::FromUTF8(" überschreiben?");
    };
    // Three questions in the order of the file table: a "Nein" to one file leaves that file alone
    // and the chain goes on to the next.
    wxTEST_DIALOG(bring(gva, lbID_GVA_BRING), lbExpectQuestion(question(strXFiles[0]), "Lodo", wxID_NO),
                  lbExpectQuestion(question(strXFiles[1]), "Lodo", wxID_NO),
                  lbExpectQuestion(question(strXFiles[2]), "Lodo", wxID_NO));
    EXPECT_EQ(snapshotWithDirs(db), before);
    EXPECT_EQ(lbSlurp(mine), "<M/>");
}

// ---- pictures for a look by eye ---------------------------------------------

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path (the
// pages go to /path_guv.png and /path_bilanz.png): the March example.
TEST_F(StatementTest, DISABLED_Screenshot) {
    // The variable is the beginning of the file names, not a directory. Each picture adds its own
    // ending to it.
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the stem of the PNGs to write";
    openGva();
    show("Gesamtkosten.xml");
    clickLine(gva->list(), 3);
    EXPECT_TRUE(lbSaveShot(frame, std::string(out) + "_guv.png"));
    // The dialogs, shown without a modal loop for the picture.
    const int line = lineOf(gva->list(), " 5. Materialaufwand");
    // Built directly and not through the button, which would open it modally and hold up the test.
    // Destroy() takes it away again after its picture.
    auto* lineDia = new lbBKLineDia(gva, gva->list()->tree().getsKoLi(), "Materialaufwand", line);
    lineDia->Show();
    EXPECT_TRUE(lbSaveShot(lineDia, std::string(out) + "_line.png"));
    lineDia->Destroy();
    auto* insDia = new lbBGInsDia(gva);
    insDia->Show();
    EXPECT_TRUE(lbSaveShot(insDia, std::string(out) + "_insert.png"));
    insDia->Destroy();
    click(lbID_GVA_PROVE);
    lbZeiNrDia* assign = gva->assignDialog();
    ASSERT_NE(assign, nullptr);
    lbClickButton(assign, lbID_ZEI_EXPENSE);
    auto* accounts = dynamic_cast<wxListBox*>(assign->FindWindow(lbID_ZEI_ACCOUNTS));
    // The account has to be selected first, because its row index is what the distribution text
    // below is made from.
    accounts->SetSelection(accounts->FindString(U("6000|Aufwendungen für Rohstoffe/Fertigungsmaterial")));
    EXPECT_TRUE(lbSaveShot(assign, std::string(out) + "_assign.png"));
    auto* prozDia = new lbBProzDia(assign, labelsOf(gva->list()->tree()), gva->list()->tree().getsKoLi(),
                                   assign->rows().distributionText(accounts->GetSelection()));
    prozDia->Show();
    EXPECT_TRUE(lbSaveShot(prozDia, std::string(out) + "_proz.png"));
    prozDia->Destroy();
    assign->Close();
    // The months count from 0, so 2 is March.
    auto* htmlDia = new lbFNDia(gva, "GUV", 2024, 2);
    htmlDia->Show();
    EXPECT_TRUE(lbSaveShot(htmlDia, std::string(out) + "_html.png"));
    htmlDia->Destroy();
    openBi();
    show("BilanzMax.xml");
    EXPECT_TRUE(lbSaveShot(frame, std::string(out) + "_bilanz.png"));
}
