// Pictures of the whole program for a look by eye: every page of the main
// window at 1024x768, the entry window with a composed record also at
// 1210x760, the account picker, the calendar, the About box and the
// account-list check. Run by hand with
// --gtest_also_run_disabled_tests and LODO_SHOT=/dir (under LC_ALL=de_DE.UTF-8
// for the toolkit's German texts).
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbClock.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbPruD.h"
#include "gui/entry/lbDateD.h"
#include "gui/entry/lbFaWin.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/generic/aboutdlgg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>

// At 1024x768 no page cuts a control off at its right or bottom edge: rows
// wrap, lists and fields give way.
TEST(Screens, EveryPageFitsA1024x768Screen) {
    lbTestProgram program; // an empty database: the accounts page offers "IKR vom Internet" too
    program.start();
    ASSERT_NE(program.frame, nullptr);
    program.frame->SetSize(1024, 768);
    lbNotebook* pages = program.frame->panel()->notebook();
    ASSERT_EQ(pages->GetPageCount(), 10u);
    for (size_t p = 0; p < pages->GetPageCount(); ++p) {
        pages->SetSelection(p);
        wxWindow* page = pages->GetPage(p);
        for (int i = 0; i < 10; ++i)
            wxTheApp->Yield(true);
        const wxSize room = page->GetClientSize();
        ASSERT_GT(room.GetWidth(), 900) << pages->GetPageText(p);
        for (wxWindow* child : page->GetChildren()) {
            if (!child->IsShown() || child->IsTopLevel())
                continue;
            SCOPED_TRACE(pages->GetPageText(p) + ": " + child->GetLabel() + " " + child->GetName());
            EXPECT_LE(child->GetRect().GetRight(), room.GetWidth() - 1);
            EXPECT_LE(child->GetRect().GetBottom(), room.GetHeight() - 1);
        }
    }
}

TEST(Screens, DISABLED_EveryPageAtSmallAndUsualSizes) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the directory for the pictures";
    const wxString dir = wxString::FromUTF8(out);
    lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 5, 9));
    lbTestProgram program;
    ASSERT_TRUE(wxFileName::Mkdir(program.db + "/Konten", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(program.db + "/Journal", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Two accounts with stored sums no ledger sheet bears out, for the check.
    std::string chart = lbSlurp(wxString::FromUTF8(LODO_REFERENCE_DIR) + "/CSV/Kontenliste.csv");
    for (const char* number : {"2800;", "2880;"}) {
        const size_t at = chart.find(std::string("\n") + number);
        ASSERT_NE(at, std::string::npos);
        const size_t sums = chart.find(";BSA;", at) + 5;
        chart.replace(sums, 6, ";15,00;5,00;10,00;;;");
    }
    lbSpit(program.db + "/Konten/Kontenliste.csv", chart);
    const wxString sheets = program.db + "/Hauptbuch/HB2024/Aktiva";
    ASSERT_TRUE(wxFileName::Mkdir(sheets, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const char* number : {"2800", "2880"})
        lbSpit(sheets + "/Konto_" + number + ".csv",
               std::string("Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n"
                           "01.03.2024 10:00:00;") +
                   number + ";20,00;;;5000;20,00;EFE;\r\n");
    lbSpit(program.db + wxString::FromUTF8("/Journal/März_2024.csv"),
           "01.03.2024 10:00:00;2880;Kasse;10,00;5000;Umsatzerlöse;10,00;01.03.2024;A.pdf;Barverkauf;\r\n"
           "02.03.2024 11:00:00;2800;Bank;5,00;2880;Kasse;5,00;02.03.2024;B.pdf;Einzahlung;\r\n");
    program.start();
    ASSERT_NE(program.frame, nullptr);
    lbNotebook* pages = program.frame->panel()->notebook();

    auto* entry = program.window<lbFaWin>(WK_ENTRY);
    ASSERT_NE(entry, nullptr);
    auto type = [&](std::initializer_list<const char*> texts) {
        int i = 0;
        for (const char* t : texts)
            dynamic_cast<wxTextCtrl*>(entry->FindWindow(lbID_FA_FIELD + i++))
                ->SetValue(wxString::FromUTF8(t));
    };
    type({"6000", "Aufwendungen für Rohstoffe", "100,00", "", "", "", "03.03.2024", "R-17.pdf", "Material"});
    lbClickButton(entry, lbID_FA_ADD);
    type({"2600", "Vorsteuer", "19,00", "", "", "", "03.03.2024", "R-17.pdf", "Vorsteuer"});
    lbClickButton(entry, lbID_FA_ADD);
    type({"", "", "", "4400", "Verbindlichkeiten", "119,00", "03.03.2024", "R-17.pdf", "Lieferant"});
    lbClickButton(entry, lbID_FA_ADD);
    type({"2880", "Kasse", "12,50", "", "", "", "", "...", "..."});

    program.frame->SetSize(1024, 768);
    for (size_t p = 0; p < pages->GetPageCount(); ++p) {
        pages->SetSelection(p);
        EXPECT_TRUE(lbSaveShot(program.frame, dir + wxString::Format("/1024_%02zu_", p) +
                                                  pages->GetPageText(p).BeforeFirst('/') + ".png"));
    }
    pages->SetSelection(0);
    program.frame->SetSize(1210, 760);
    EXPECT_TRUE(lbSaveShot(program.frame, dir + "/1210_00_Eintrag.png"));

    auto* picker = new lbKoNuD(entry);
    picker->Show();
    dynamic_cast<wxTextCtrl*>(picker->FindWindow(lbID_KONU_SEARCH))->SetValue("bank");
    EXPECT_TRUE(lbSaveShot(picker, dir + "/picker.png"));
    picker->Destroy();
    auto* calendar = new lbDateD(entry);
    calendar->Show();
    EXPECT_TRUE(lbSaveShot(calendar, dir + "/calendar.png"));
    calendar->Destroy();

    wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
    about.SetEventObject(program.frame);
    wxTEST_DIALOG(program.frame->ProcessWindowEvent(about),
                  lbExpectDialog<wxGenericAboutDialog>([&](wxGenericAboutDialog* dlg) {
                      dlg->Show();
                      EXPECT_TRUE(lbSaveShot(dlg, dir + "/about.png"));
                      dlg->Hide();
                      return wxID_OK;
                  }));

    // The check of the account list against ledger sheets that do not exist:
    // every row with sums differs.
    auto* accounts = program.window<lbConWin>(WK_ACCOUNTS);
    ASSERT_NE(accounts, nullptr);
    lbClickButton(accounts, lbConWin::ID_CHECK);
    lbPruD* check = accounts->checkDialog();
    ASSERT_NE(check, nullptr);
    lbClickButton(check, lbPruD::ID_CHECK);
    EXPECT_TRUE(lbSaveShot(check, dir + "/check.png"));
    check->Destroy();
    lbResetClock();
}
