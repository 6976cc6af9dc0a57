// The tax key dialog "Steuerschlüssel": its rows with the table's defaults
// and the accounts' names, a changed account written to
// "Vorlagen/Steuerschluessel.conf", a row that cannot be taken refused with
// the dialog kept open and the file unchanged; from the main menu.
#include "core/entry/lbTaxKeys.h"
#include "gui/entry/lbStSchlD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

class TaxKeyDialogTest : public ::testing::Test, protected lbTestDb {
protected:
    lbMemRows accounts{15};
    wxFrame* frame = nullptr;

    void SetUp() override {
        ASSERT_TRUE(created);
        ASSERT_EQ(loadChart("2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                            "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                            "4810;Umsatzsteuer 7%;BSP;;;;;;;;;;;;;\r\n",
                            accounts)
                      .second,
                  3);
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo");
    }
    void TearDown() override {
        frame->Destroy();
        flushPendingDeletes();
    }
    static wxTextCtrl* text(wxWindow* dlg, int id) { return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id)); }
    static wxString label(wxWindow* dlg, int id) {
        return dynamic_cast<wxStaticText*>(dlg->FindWindow(id))->GetLabel();
    }
};

} // namespace

TEST_F(TaxKeyDialogTest, RowsAreCheckedAndWritten) {
    const wxString path = db + "/Vorlagen/Steuerschluessel.conf";
    lbStSchlD dlg(frame);
    EXPECT_EQ(dlg.GetTitle(), U("Steuerschlüssel"));
    const char* const rates[] = {"19", "7", "19", "7"};
    const char* const numbers[] = {"2600", "2600", "4800", "4810"};
    const char* const names[] = {"Vorsteuer", "Vorsteuer", "Umsatzsteuer", "Umsatzsteuer 7%"};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text(&dlg, lbID_TAXD_RATE + r)->GetValue(), rates[r]);
        EXPECT_EQ(text(&dlg, lbID_TAXD_ACCOUNT + r)->GetValue(), numbers[r]);
        EXPECT_EQ(label(&dlg, lbID_TAXD_NAME + r), names[r]);
        EXPECT_EQ(dynamic_cast<wxButton*>(dlg.FindWindow(lbID_TAXD_PICK + r))->GetLabel(), "<>");
    }

    // An account the chart does not have: refused, the name says so, nothing written.
    text(&dlg, lbID_TAXD_ACCOUNT + 3)->SetValue("4711");
    EXPECT_EQ(label(&dlg, lbID_TAXD_NAME + 3), "(nicht im Kontenplan)");
    wxTEST_DIALOG(lbClick(&dlg, wxID_OK), lbExpectMessage("Konto:4711gibt es nicht!", U("Steuerschlüssel")));
    text(&dlg, lbID_TAXD_ACCOUNT + 3)->SetValue("4800");
    text(&dlg, lbID_TAXD_RATE + 2)->SetValue("19,5");
    wxTEST_DIALOG(lbClick(&dlg, wxID_OK),
                  lbExpectMessage("Der Steuersatz von \"USt 19 %\" muss eine ganze Zahl von 0 bis 99 sein.",
                                  U("Steuerschlüssel")));
    EXPECT_FALSE(wxFileName::Exists(path));

    text(&dlg, lbID_TAXD_RATE + 2)->SetValue("16");
    std::vector<lbTaxKey> keys;
    wxString message;
    ASSERT_TRUE(dlg.readRows(keys, message)) << message;
    ASSERT_TRUE(lbWriteTaxKeys(keys));
    EXPECT_EQ(lbSlurp(path),
              "VSt 19 %;19;2600;\r\nVSt 7 %;7;2600;\r\nUSt 19 %;16;4800;\r\nUSt 7 %;7;4800;\r\n");
    EXPECT_EQ(lbReadTaxKeys()[2].percent, 16);
}

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png:
// the dialog with the defaults.
TEST_F(TaxKeyDialogTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    auto* dlg = new lbStSchlD(frame);
    dlg->Show();
    EXPECT_TRUE(lbSaveShot(dlg, wxString::FromUTF8(out)));
    dlg->Destroy();
}
