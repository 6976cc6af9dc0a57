// The account-list check "Konsistenz-Prüfung" against the ledger sheets of
// all years, with the clock fixed.
#include "core/store/lbClock.h"
#include "gui/accounts/lbPruD.h"

#include "test_accounts_fixture.h"

namespace {
const char* const kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

// 800: stored debit sum 100,00, the sheet of 2024 says 120,00.
// 1000: stored line agrees with its sheet.
// 4400: wrong sums; booked only in 2023 (the stored sums run over all years).
// 9999: no sheet at all.
const std::string kChart =
    "800;Bank;BSA;;100,00;;-100,00;01.03.2024 10:00:00;100,00;1.000,00;01.01.2024;S;;;;\r\n"
    "1000;Kasse;BSA;;;50,00;50,00;02.03.2024 09:00:00;50,00;;;;;;;\r\n"
    "4400;Erlöse;EFE;;;999,00;999,00;;;;;;;;;\r\n"
    "9999;Ohne Blatt;DIV;;5,00;;;;;;;;;;;\r\n";

class CheckTest : public AccountsWindowTest {
protected:
    void SetUp() override {
        AccountsWindowTest::SetUp();
        lbSetClock(wxDateTime(10, wxDateTime::Mar, 2024, 12, 0, 0));
    }
    void TearDown() override {
        lbResetClock();
        AccountsWindowTest::TearDown();
    }

    void writeSheet(int year, const wxString& type, const wxString& number, const std::string& lines) {
        const wxString dir = db + "/Hauptbuch/HB" + wxString::Format("%d", year) + "/" + type;
        ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(dir + "/Konto_" + number + ".csv", kHeader + lines);
    }

    void writeBooks() {
        writeChart(kChart);
        writeSheet(2024, "Aktiva", "800",
                   "01.03.2024 10:00:00;800;100,00;;;1200;100,00;BSA;\r\n"
                   "05.03.2024 11:30:00;800;20,00;;;1200;20,00;BSA;\r\n");
        writeSheet(2024, "Aktiva", "1000", "02.03.2024 09:00:00;;;1000;50,00;4400;50,00;EFE;\r\n");
        writeSheet(2023, "Ertrag", "4400", "02.05.2023 09:00:00;;;4400;10,00;1000;10,00;BSA;\r\n");
    }

    lbPruD* openCheck() {
        click(lbConWin::ID_CHECK);
        lbPruD* dlg = win->checkDialog();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }

    static void press(lbPruD* dlg, int id) {
        wxWindow* w = dlg->FindWindow(id);
        ASSERT_NE(w, nullptr) << "button " << id;
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(ev);
    }

    static std::vector<wxString> row(lbPruD* dlg, int r) {
        wxArrayString fields;
        EXPECT_EQ(dlg->getLine(fields, r), 1);
        return std::vector<wxString>(fields.begin(), fields.end());
    }
};
} // namespace

TEST_F(CheckTest, DialogShowsTheAccountListFile) {
    writeBooks();
    open();
    lbPruD* dlg = openCheck();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetTitle(), U("Konsistenz-Prüfung"));
    EXPECT_EQ(dlg->GetParent(), win);
    EXPECT_FALSE(dlg->IsModal());
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(dlg->GetSize(), wxSize(800, 540));
    EXPECT_EQ(dlg->GetBackgroundColour(), wxColour(221, 221, 255));
    EXPECT_EQ(dlg->FindWindow(lbPruD::ID_CHECK)->GetLabel(), U("Einträge  überprüfen"));
    EXPECT_EQ(dlg->FindWindow(lbPruD::ID_SAVE)->GetLabel(), "speichern");
    EXPECT_EQ(dlg->FindWindow(wxID_CANCEL)->GetLabel(), "Abbruch");
    EXPECT_EQ(dlg->FindWindow(lbPruD::ID_LIST), dlg->list());
    EXPECT_GE(dlg->list()->GetSize().y, 400);
    EXPECT_EQ(dlg->list()->GetColumnCount(), 15);
    EXPECT_EQ(dlg->list()->GetColumnWidth(1), 80);
    EXPECT_EQ(dlg->list()->GetColumnWidth(11), 20);
    // Sums and balances are shown as in the accounts window, the cells as the file holds them.
    dlg->list()->setCell(0, KN_SALDO, "-10500,00");
    EXPECT_EQ(dlg->list()->GetItemText(0, KN_SALDO), "-10.500,00");
    EXPECT_EQ(dlg->list()->GetItemText(0, 9), "1.000,00");
    EXPECT_EQ(dlg->list()->GetItemText(0, KN_DATE_LB), "01.03.2024 10:00:00");
    EXPECT_EQ(dlg->list()->cell(0, KN_SALDO), "-10500,00");
    EXPECT_EQ(dlg->list()->rowCount(), 4);
    EXPECT_EQ(dlg->list()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0);
    EXPECT_EQ(dlg->list()->firstSelected(), -1);
    wxArrayString fields;
    fields.Add("alt");
    EXPECT_EQ(dlg->getLine(fields, 4), 0); // past the end
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(dlg->setLine(fields, 4), 0);
}

TEST_F(CheckTest, WrongRowTurnsRedAndSavingRewritesTheFile) {
    writeBooks();
    open();
    lbPruD* dlg = openCheck();
    ASSERT_NE(dlg, nullptr);
    press(dlg, lbPruD::ID_CHECK); // differences were found: no message
    EXPECT_EQ(dlg->differences(), 2);
    EXPECT_EQ(dlg->FindWindow(lbPruD::ID_COUNT)->GetLabel(), "Abweichende Zeilen: 2");

    // Recomputed: sums, balance (credit minus debit), date and amount of the
    // last ledger line; the other fields as stored.
    EXPECT_EQ(row(dlg, 0),
              (std::vector<wxString>{"800", "Bank", "BSA", "", "120,00", "", "-120,00", "05.03.2024 11:30:00",
                                     "20,00", "1.000,00", "01.01.2024", "S", "", "", ""}));
    EXPECT_EQ(row(dlg, 2), (std::vector<wxString>{"4400", U("Erlöse"), "EFE", "", "", "10,00", "10,00",
                                                  "02.05.2023 09:00:00", "10,00", "", "", "", "", "", ""}));
    for (int r : {0, 2})
        EXPECT_EQ(dlg->list()->rowColour(r), *wxRED) << r;
    for (int r : {1, 3})
        EXPECT_FALSE(dlg->list()->rowColour(r).IsOk()) << r; // agrees, or no sheet

    // Unsaved edits of the accounts window would be saved with the
    // corrections: asked first, "Nein" writes nothing.
    win->clSort(true);
    const wxString question = U("Die Kontenliste hat ungespeicherte Änderungen.\nSie werden mit den "
                                "Korrekturen gespeichert.\nFortfahren?");
    wxTEST_DIALOG(press(dlg, lbPruD::ID_SAVE), lbExpectQuestion(question, U("Konsistenz-Prüfung"), wxID_NO));
    EXPECT_EQ(lbSlurp(listFile()), kChart);
    EXPECT_TRUE(dlg->IsShown());
    wxTEST_DIALOG(press(dlg, lbPruD::ID_SAVE), lbExpectQuestion(question, U("Konsistenz-Prüfung"), wxID_YES));
    EXPECT_EQ(lbSlurp(listFile()),
              "800;Bank;BSA;;120,00;;-120,00;05.03.2024 11:30:00;20,00;1.000,00;01.01.2024;S;;;;\r\n"
              "1000;Kasse;BSA;;;50,00;50,00;02.03.2024 09:00:00;50,00;;;;;;;\r\n"
              "4400;Erlöse;EFE;;;10,00;10,00;02.05.2023 09:00:00;10,00;;;;;;;\r\n"
              "9999;Ohne Blatt;DIV;;5,00;;;;;;;;;;;\r\n");
    EXPECT_EQ(lbSlurp(listFile() + ".bak"), kChart);
    // The accounts window shows the file again, and the dialog is gone.
    EXPECT_EQ(list()->cell(0, 4), "120,00");
    EXPECT_EQ(list()->cell(0, 8), "20,00");
    EXPECT_FALSE(win->changed());
    wxTheApp->ProcessIdle();
    EXPECT_EQ(win->checkDialog(), nullptr);
}

// Among many agreeing accounts the first differing one is scrolled to the top
// of the list, so that the rows after it are in view too.
TEST_F(CheckTest, CheckScrollsToTheFirstDifferingRow) {
    std::string chart;
    for (int i = 0; i < 300; ++i)
        chart += std::to_string(1000 + i) + ";Konto " + std::to_string(i) + ";BSA;;;;;;;;;;;;;\r\n";
    chart += "2900;Falsch;BSA;;1,00;;-1,00;;;;;;;;;\r\n";
    for (int i = 0; i < 100; ++i)
        chart += std::to_string(3000 + i) + ";Konto " + std::to_string(i) + ";BSA;;;;;;;;;;;;;\r\n";
    writeChart(chart);
    writeSheet(2024, "Aktiva", "2900", "01.03.2024 10:00:00;2900;2,00;;;1200;2,00;BSA;\r\n");
    open();
    lbPruD* dlg = openCheck();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->list()->GetTopItem(), 0);
    press(dlg, lbPruD::ID_CHECK);
    EXPECT_EQ(dlg->differences(), 1);
    EXPECT_EQ(dlg->FindWindow(lbPruD::ID_COUNT)->GetLabel(), "Abweichende Zeilen: 1");
    lbRowList* list = dlg->list();
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 300);
    wxTheApp->Yield(true);
    EXPECT_EQ(list->GetTopItem(), 300);
}

TEST_F(CheckTest, AgreeingListSaysKeinFehler) {
    writeChart("1000;Kasse;BSA;;;50,00;50,00;02.03.2024 09:00:00;50,00;;;;;;;\r\n");
    writeSheet(2024, "Aktiva", "1000", "02.03.2024 09:00:00;;;1000;50,00;4400;50,00;EFE;\r\n");
    open();
    lbPruD* dlg = openCheck();
    ASSERT_NE(dlg, nullptr);
    wxTEST_DIALOG(press(dlg, lbPruD::ID_CHECK), lbExpectMessage("Kein Fehler", U("Einträge")));
    EXPECT_FALSE(dlg->list()->rowColour(0).IsOk());

    // "Abbruch" only hides; the next click opens a fresh dialog on the file.
    press(dlg, wxID_CANCEL);
    EXPECT_FALSE(dlg->IsShown());
    lbPruD* again = openCheck();
    EXPECT_TRUE(again->IsShown());
    // While it is shown, the button brings the same dialog forward.
    click(lbConWin::ID_CHECK);
    EXPECT_EQ(win->checkDialog(), again);

    // Saving without a check rewrites the file with what it held.
    const std::string before = lbSlurp(listFile());
    press(again, lbPruD::ID_SAVE);
    EXPECT_EQ(lbSlurp(listFile()), before);
    EXPECT_TRUE(wxFileExists(listFile() + ".bak"));
}

TEST_F(CheckTest, WithoutAccountListFileNothingHappens) {
    open();
    lbPruD* dlg = openCheck();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->list()->rowCount(), 0);
    press(dlg, lbPruD::ID_CHECK); // no message: there is nothing to check
    press(dlg, lbPruD::ID_SAVE);
    EXPECT_FALSE(wxFileExists(listFile()));
    EXPECT_TRUE(dlg->IsShown());
}

TEST_F(CheckTest, ClosingTheWindowTakesTheDialogAlong) {
    writeBooks();
    open();
    lbPruD* shown = openCheck();
    ASSERT_NE(shown, nullptr);
    wxWeakRef<lbPruD> ref(shown);
    delete frame;
    frame = nullptr;
    EXPECT_EQ(ref.get(), nullptr);

    // A dialog that saved (and so destroyed itself) just before the window
    // went away is gone as well.
    open();
    lbPruD* saved = openCheck();
    ASSERT_NE(saved, nullptr);
    wxWeakRef<lbPruD> ref2(saved);
    press(saved, lbPruD::ID_SAVE);
    delete frame;
    frame = nullptr;
    wxTheApp->ProcessIdle();
    EXPECT_EQ(ref2.get(), nullptr);
}
