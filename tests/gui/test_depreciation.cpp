// The depreciation notes window (kind 9) on a temporary database, the
// program clock fixed to 5 March 2024: the controls, the form with its
// method and calendar buttons, changing, deleting and moving rows, the sums,
// saving with the changed colour, archiving, and what a restart reads back.
#include "core/assets/lbAbsc.h"
#include "gui/assets/lbAbscDia.h"
#include "gui/assets/lbAbscLi.h"
#include "gui/assets/lbAbscMeth.h"
#include "gui/assets/lbAbscWin.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbDateD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The save tests compare the file byte for byte, so the two blanks after "Bemerkung", the closing
// semicolon and the CR LF all count.
const std::string kHeader = "Sache;Methode;Preis;wie oft;Datum ab;Datum zuletzt;Betrag;Restwert;Datum nächst;"
                            "Anz. noch;Bemerkung  ;\r\n";
// Two rows have their last date in 2024 and one in 2023, which tells the sum of a year from the
// sum over all rows. The remark of the third row contains the separator and therefore stands in
// quotes.
const std::string kRows =
    "Halle;linear;10.000,00;6;01.01.2024;31.12.2024;1.666,67;8.333,33;31.12.2025;5;;\r\n"
    "PC;linear;1.200,00;3;01.01.2023;31.12.2023;400,00;800,00;31.12.2024;2;;\r\n"
    "Regal;degressiv;900,00;;;30.06.2024;300,50;599,50;;;\"Halle 2; Regal\";\r\n";

// Bases are built in the order listed and destroyed in reverse, so the window fixture goes away
// before the database it works on.
class DepreciationWindowTest : public ::testing::Test,
                               protected lbTestDb,
                               protected lbWindowFixture<lbAbscWin> {
protected:
    // The fixed day decides two results checked below: the year selected at the start, 2024, and
    // the date in front of the archive's file name.
    DepreciationWindowTest()
        : lbTestDb({.accountIndex = false, .now = wxDateTime(5, wxDateTime::Mar, 2024, 9, 0, 0)}) {}

    // A fatal failure in SetUp keeps the test body from running, so no window is opened on a
    // database that could not be created.
    void SetUp() override { ASSERT_TRUE(created); }

    wxString listPath() const { return db + "/Abschreibungen/Sachanlagen.csv"; }
    wxString archivePath() const { return db + "/Abschreibungen/Archiv/2024-03-05_Sachanlagen.csv"; }
    // Call it before open(), which reads the file. The full flag creates missing parent
    // directories and accepts a directory that is already there.
    void writeList(const std::string& rows) {
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Abschreibungen", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(listPath(), kHeader + rows);
    }

    // The window (again: a restart).
    void open() { openWindow(9); }

    lbAbscLi* list() const { return win->list(); }
    // The ID must belong to a text control of the window, because the result of the cast is used
    // directly.
    wxString field(int id) const { return dynamic_cast<wxTextCtrl*>(win->FindWindow(id))->GetValue(); }

    // Hands the event straight to the button's handler, so the call returns when the handler is
    // done, including any dialog it opened. The parent may be the window or a dialog. It returns
    // void because ASSERT_NE needs that.
    static void click(wxWindow* parent, int id) {
        wxWindow* b = parent->FindWindow(id);
        ASSERT_NE(b, nullptr) << "no button " << id;
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(ev);
    }

    // selectOnly(-1) clears the old selection first, since SetItemState adds rows to what is
    // already selected.
    void select(std::initializer_list<int> rows) {
        list()->selectOnly(-1);
        for (int r : rows)
            list()->SetItemState(r, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // The first column in display order, enough to tell the test rows apart after moving and
    // deleting.
    std::vector<wxString> things() const {
        std::vector<wxString> out;
        for (int r = 0; r < list()->rowCount(); ++r)
            out.push_back(list()->cell(r, AC_THING));
        return out;
    }

    // The window's two answers and the colour of the save button have to agree, so a change that
    // updates just one of them is noticed.
    void expectChanged(bool changed) {
        EXPECT_EQ(win->changed(), changed);
        EXPECT_EQ(win->hasUnsavedChanges(), changed);
        EXPECT_EQ(win->FindWindow(lbID_ABSC_SAVE)->GetBackgroundColour(),
                  changed ? lbAbscWin::changedColour() : win->normalSaveColour());
    }

    // Fills the form's fields (column -> text) and answers it with id.
    static lbExpectDialog<lbAbscDia> form(std::vector<std::pair<int, const char*>> texts, int id = wxID_OK) {
        // The texts and the ID are captured by value because the lambda runs after form() has
        // returned, when the dialog is opened.
        return lbExpectDialog<lbAbscDia>([texts, id](lbAbscDia* dlg) {
            for (const auto& [column, t] : texts)
                dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_ABSC_FIELD + column))->SetValue(U(t));
            return id;
        });
    }
};

} // namespace

TEST_F(DepreciationWindowTest, WindowLoadsTheListAndShowsTheSums) {
    writeList(kRows);
    open();
    EXPECT_EQ(win->GetId(), 509);
    EXPECT_EQ(win->GetBackgroundColour(), wxColour(204, 255, 187));
    const std::pair<int, const char*> buttons[] = {
        {327, "neue Zeile"}, {328, "ändern"}, {329, "löschen"},     {330, "speichern"},
        {332, "^"},          {333, "v"},      {331, "archivieren"},
    };
    for (const auto& [id, label] : buttons) {
        auto* b = dynamic_cast<wxButton*>(win->FindWindow(id));
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->GetLabel(), U(label));
    }
    std::vector<wxString> labels;
    // Children come in the order they were created, so this compares the order of the labels as
    // well as their wording.
    for (wxWindow* child : win->GetChildren())
        if (auto* st = dynamic_cast<wxStaticText*>(child))
            labels.push_back(st->GetLabel());
    EXPECT_EQ(labels, (std::vector<wxString>{"Hier wird nicht gebucht nur notiert!",
                                             "Summe vom Jahr:", "Restwert-Summe:"}));

    auto* year = dynamic_cast<lbDateCmb*>(win->FindWindow(lbID_YEAR_CMB));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->getIData(), 2024);
    for (int id : {lbID_ABSC_YEAR_SUM, lbID_ABSC_REST_SUM}) {
        auto* t = dynamic_cast<wxTextCtrl*>(win->FindWindow(id));
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->IsEditable());
        EXPECT_TRUE(t->HasFlag(wxTE_RIGHT));
    }
    // Counted by the year of "Datum zuletzt": Halle 1.666,67 plus Regal 300,50 gives 1.967,17. The
    // 400,00 of PC belong to 2023.
    EXPECT_EQ(field(lbID_ABSC_YEAR_SUM), "1.967,17");
    // The remaining values are added up over all rows, whatever their year: 8.333,33 + 800,00 +
    // 599,50 = 9.732,83.
    EXPECT_EQ(field(lbID_ABSC_REST_SUM), "9.732,83");

    // A year chosen: its sum.
    year->SetSelection(2); // 2023
    wxCommandEvent ev(wxEVT_CHOICE, lbID_YEAR_CMB);
    ev.SetEventObject(year);
    year->GetEventHandler()->ProcessEvent(ev);
    EXPECT_EQ(field(lbID_ABSC_YEAR_SUM), "400,00");

    ASSERT_EQ(list()->GetColumnCount(), AC_COUNT);
    wxListItem col;
    // GetColumn() fills in just the parts named in the mask; without the format bit the alignment
    // checked below would not be read.
    col.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
    for (int i = 0; i < AC_COUNT; ++i) {
        ASSERT_TRUE(list()->GetColumn(i, col));
        EXPECT_EQ(col.GetText(), wxString(stAbsLi[i].heading));
        EXPECT_EQ(col.GetAlign(), stAbsLi[i].code == AK_AMOUNT ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT)
            << i;
    }
    EXPECT_EQ(list()->GetBackgroundColour(), wxColour(221, 255, 255));
    EXPECT_FALSE(list()->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_EQ(things(), (std::vector<wxString>{"Halle", "PC", "Regal"}));
    // The quotes of the file are gone and the semicolon inside them did not split the field.
    EXPECT_EQ(list()->cell(2, AC_REMARK), "Halle 2; Regal");
    expectChanged(false);
}

TEST_F(DepreciationWindowTest, NewRowThroughTheFormIsSaved) {
    open();
    EXPECT_EQ(list()->rowCount(), 0);
    // With no rows the sum is blank, not "0,00".
    EXPECT_EQ(field(lbID_ABSC_YEAR_SUM), "");
    // The expectations are used up in the order given. The form comes first, and while its lambda
    // runs, its three clicks open the method dialog and the two calendars, which meet the
    // remaining ones. Changing the order of the clicks means changing the order of the
    // expectations.
    wxTEST_DIALOG(
        click(win, lbID_ABSC_NEW), lbExpectDialog<lbAbscDia>([](lbAbscDia* dlg) {
            EXPECT_EQ(dlg->GetTitle(), "Abschreibung notieren");
            EXPECT_EQ(dlg->GetBackgroundColour(), wxColour(255, 187, 187));
            for (int i = 0; i < AC_COUNT; ++i) {
                auto* f = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_ABSC_FIELD + i));
                // EXPECT with an early return, because ASSERT would need a void function and this
                // lambda returns the dialog's result.
                EXPECT_NE(f, nullptr) << i;
                if (!f)
                    return wxID_CANCEL;
                EXPECT_EQ(f->GetValue(), "");
                EXPECT_EQ(f->HasFlag(wxTE_RIGHT), stAbsLi[i].code == AK_AMOUNT) << i;
            }
            for (int id : {600, 601, 602, 999})
                EXPECT_EQ(dlg->FindWindow(id)->GetLabel(), "X") << id;
            EXPECT_EQ(dlg->FindWindow(wxID_OK)->GetLabel(), "Ok");
            EXPECT_EQ(dlg->FindWindow(wxID_CANCEL)->GetLabel(), "Abbruch");
            const std::pair<int, const char*> typed[] = {{AC_THING, "Lager\"halle\""},
                                                         {AC_PRICE, "10.000,00"},
                                                         {AC_AMOUNT, "1.666,67"},
                                                         {AC_REST, "8.333,33"},
                                                         {AC_REMARK, "Halle 2; Regal"}};
            for (const auto& [column, t] : typed)
                dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_ABSC_FIELD + column))->SetValue(U(t));
            click(dlg, 999); // the method dialog
            click(dlg, 601); // the calendar for "Datum zuletzt"
            click(dlg, 602); // cancelled calendar for "Datum nächst"
            // Field IDs are lbID_ABSC_FIELD plus the column, written here as plain numbers: 367 is
            // the method, 371 "Datum zuletzt" and 374 "Datum nächst", columns 1, 5 and 8 of the
            // heading line.
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(367))->GetValue(), U("Leistungsabhängig"));
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(371))->GetValue(), "31.12.2024");
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(374))->GetValue(), "");
            return wxID_OK;
        }),
        lbExpectDialog<lbAbscMeth>([](lbAbscMeth* dlg) {
            EXPECT_EQ(dlg->GetTitle(), "Abschreibung");
            auto* box = dynamic_cast<wxRadioBox*>(dlg->FindWindow(lbID_ABSC_METHOD));
            EXPECT_NE(box, nullptr);
            if (!box)
                return wxID_CANCEL;
            EXPECT_EQ(box->GetLabel(), "Methode");
            EXPECT_EQ(box->GetCount(), 3u);
            box->SetSelection(2);
            return wxID_OK;
        }),
        lbExpectDialog<lbDateD>([](lbDateD* d) {
            d->getCalendar()->SetDate(wxDateTime(31, wxDateTime::Dec, 2024));
            return wxID_OK;
        }),
        lbExpectDialog<lbDateD>([](lbDateD*) { return wxID_CANCEL; }));

    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->cell(0, AC_THING), "Lager\"halle\"") << "a double quote is stored as typed";
    EXPECT_EQ(list()->cell(0, AC_METHOD), U("Leistungsabhängig"));
    // The row counts for 2024 because of the date the calendar put into "Datum zuletzt"; no date
    // was typed.
    EXPECT_EQ(field(lbID_ABSC_YEAR_SUM), "1.666,67");
    EXPECT_EQ(field(lbID_ABSC_REST_SUM), "8.333,33");
    expectChanged(true);

    // A cancelled form changes nothing.
    wxTEST_DIALOG(click(win, lbID_ABSC_NEW), form({{AC_THING, "PC"}}, wxID_CANCEL));
    EXPECT_EQ(list()->rowCount(), 1);

    wxTEST_DIALOG(click(win, lbID_ABSC_SAVE), lbExpectMessage("gespeichert!", "Abschreibungen"));
    expectChanged(false);
    // Fields left blank are written as nothing between two semicolons. The remark is quoted
    // because it contains a semicolon, whereas the quotes in "Sache" alone cause no quoting.
    EXPECT_EQ(lbSlurp(listPath()), kHeader +
                                       "Lager\"halle\";Leistungsabhängig;10.000,00;;;31.12.2024;1.666,67;"
                                       "8.333,33;;;\"Halle 2; Regal\";\r\n");
}

TEST_F(DepreciationWindowTest, ChangeMoveDeleteArchiveAndRestart) {
    writeList(kRows);
    open();
    // Without a selected row these do nothing (an unexpected dialog fails the test).
    for (int id : {lbID_ABSC_CHANGE, lbID_ABSC_DELETE, lbID_ABSC_UP, lbID_ABSC_DOWN})
        click(win, id);
    expectChanged(false);

    // "ändern" shows the row's cells and writes the form back.
    select({1});
    // Declared outside so that the lambda can hand the value out by reference; it is filled while
    // the macro runs the click.
    wxString shown;
    wxTEST_DIALOG(
        click(win, lbID_ABSC_CHANGE), lbExpectDialog<lbAbscDia>([&](lbAbscDia* dlg) {
            shown = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_ABSC_FIELD + AC_AMOUNT))->GetValue();
            dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_ABSC_FIELD + AC_LAST))->SetValue("31.12.2024");
            return wxID_OK;
        }));
    EXPECT_EQ(shown, "400,00");
    // PC's last date moved from 2023 to 2024, so its 400,00 now join this year's sum: 1.967,17 +
    // 400,00 = 2.367,17.
    EXPECT_EQ(field(lbID_ABSC_YEAR_SUM), "2.367,17");
    expectChanged(true);

    // Moving: the first row cannot go up; the selection follows the row.
    select({0});
    // The click up on row 0 does nothing. The click down then swaps Halle with PC, so Halle ends
    // in row 1 and is still selected.
    click(win, lbID_ABSC_UP);
    click(win, lbID_ABSC_DOWN);
    EXPECT_EQ(things(), (std::vector<wxString>{"PC", "Halle", "Regal"}));
    EXPECT_EQ(list()->selectedRows(), std::vector<int>{1});

    // Two rows selected: one question naming the first; "Nein" keeps both.
    select({0, 2});
    // Rows 0 and 2 are PC and Regal after the move, and the question names the upper one.
    const wxString question = U("Wollen Sie die Zeile \"PC\" löschen?");
    wxTEST_DIALOG(click(win, lbID_ABSC_DELETE), lbExpectQuestion(question, "Abschreibung", wxID_NO));
    EXPECT_EQ(list()->rowCount(), 3);
    wxTEST_DIALOG(click(win, lbID_ABSC_DELETE), lbExpectQuestion(question, "Abschreibung", wxID_YES));
    EXPECT_EQ(things(), std::vector<wxString>{"Halle"});
    // Halle slides up to row 0 and is selected after the deletion. The next delete click below
    // relies on this, as it does not call select() first.
    EXPECT_EQ(list()->selectedRows(), std::vector<int>{0});
    EXPECT_EQ(field(lbID_ABSC_YEAR_SUM), "1.666,67");

    // Archiving saves the list and copies it; the changed mark goes.
    wxTEST_DIALOG(click(win, lbID_ABSC_ARCHIVE), lbExpectMessage("archiviert!", "Archiv"));
    expectChanged(false);
    EXPECT_EQ(lbSlurp(archivePath()), lbSlurp(listPath()));
    EXPECT_EQ(things().size(), 1u);

    // Every row deleted and saved: a restart shows none.
    wxTEST_DIALOG(click(win, lbID_ABSC_DELETE),
                  lbExpectQuestion(U("Wollen Sie die Zeile \"Halle\" löschen?"), "Abschreibung", wxID_YES));
    click(win, lbID_ABSC_ARCHIVE); // an empty list: nothing archived, no message
    wxTEST_DIALOG(click(win, lbID_ABSC_SAVE), lbExpectMessage("gespeichert!", "Abschreibungen"));
    // The heading line remains in the file even when there are no rows.
    EXPECT_EQ(lbSlurp(listPath()), kHeader);
    open();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(field(lbID_ABSC_REST_SUM), "");
}

TEST_F(DepreciationWindowTest, FailedSaveNamesTheFileAndKeepsTheChangedMark) {
    open();
    wxTEST_DIALOG(click(win, lbID_ABSC_NEW), form({{AC_THING, "Halle"}}));
    // A plain Mkdir makes one level, so the "Abschreibungen" directory has to exist by now. With a
    // directory under the file's name, writing the list must fail.
    ASSERT_TRUE(wxFileName::Mkdir(listPath())); // a directory in the file's place
    wxTEST_DIALOG(click(win, lbID_ABSC_SAVE),
                  lbExpectMessage("Schreibfehler: " + listPath(), "Abschreibungen"));
    expectChanged(true);
    // The failed save loses nothing: the row is still there to be saved again.
    EXPECT_EQ(list()->rowCount(), 1);

    // Without a database nothing is saved and nothing is said.
    file->setDB("");
    click(win, lbID_ABSC_SAVE);
    click(win, lbID_ABSC_ARCHIVE);
    expectChanged(true);
}

// ---- picture for a look by eye ------------------------------------------------

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png;
// with LODO_FORM=/path.png the form of the selected row as well.
TEST_F(DepreciationWindowTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    writeList(kRows);
    open();
    select({1});
    // PC moves below Regal and the selection goes with it, so the form opened further down shows
    // PC.
    click(win, lbID_ABSC_DOWN); // marks the list as changed
    EXPECT_TRUE(lbSaveShot(frame, out));
    if (const char* form = std::getenv("LODO_FORM"))
        wxTEST_DIALOG(click(win, lbID_ABSC_CHANGE), lbExpectDialog<lbAbscDia>([form](lbAbscDia* dlg) {
                          // The testing hook answers in place of the modal loop and the dialog
                          // would not appear by itself, so it is shown for the picture and hidden
                          // again. The cancel result leaves the row as it was.
                          dlg->Show();
                          EXPECT_TRUE(lbSaveShot(dlg, form));
                          dlg->Hide();
                          return wxID_CANCEL;
                      }));
}
