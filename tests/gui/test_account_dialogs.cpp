// The account dialog "Konto erstellen" and the key dialog "Schlüssel wählen".
#include "gui/accounts/lbKCode.h"
#include "gui/accounts/lbKDial.h"

#include "../support/lbGuiTestUtil.h"
#include "core/store/lbText.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace {
// An account line of fifteen fields.
wxArrayString fullLine() {
    // The tests address these values by position: 0 to 3 are number, name, type code and remark, 4
    // to 6 amounts, 7 a date with time. Inserting or moving a value shifts every index used below.
    const char* fields[] = {
        "4400",  "Erlöse 19%", "EFE",        "Inland", "10,00", "250,00", "240,00", "03.03.2024 14:05:09",
        "50,00", "1.000,00",   "01.01.2024", "H",      "",      "",       ""};
    wxArrayString line;
    for (const char* f : fields)
        line.Add(U(f));
    return line;
}

// Each test gets a fresh, shown frame as parent and builds its dialog as a local object on top of
// it. The helpers reach controls through their window ids, so the tests need no access to the
// dialog's members.
class AccountDialogTest : public ::testing::Test {
protected:
    wxFrame* frame = nullptr;
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "Konten", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
    }
    // Deletes at once instead of calling Destroy(), which would leave a top-level window to a
    // later idle event. The dialogs are locals of the test body, so they are already gone when
    // their parent goes.
    void TearDown() override { delete frame; }

    // The entries have consecutive ids from ID_FIELD0 on. The result is null when no such window
    // exists or it is not a text control, which is how a test proves a field absent.
    static wxTextCtrl* entry(wxWindow* dlg, int index) {
        return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbKDial::ID_FIELD0 + index));
    }
    // Sends the button event straight to its handler, so it needs neither mouse nor focus and
    // returns only when the handler is through, including any modal dialog it opened. The
    // assertion leaves only this helper; the calling test runs on.
    static void click(wxWindow* dlg, int id) {
        wxWindow* button = dlg->FindWindow(id);
        ASSERT_NE(button, nullptr) << "button " << id;
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(ev);
    }
    // Looks at direct children only and keeps their order in the child list, so a comparison with
    // the result checks the sequence of the labels as well as their texts.
    static std::vector<wxString> labels(wxWindow* dlg) {
        std::vector<wxString> out;
        for (wxWindow* child : dlg->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                out.push_back(text->GetLabel());
        return out;
    }
};
} // namespace

TEST_F(AccountDialogTest, CreateModeShowsTheFourMasterFieldsAndStoresThem) {
    wxArrayString line = fullLine(); // create mode ignores what the buffer holds
    lbKDial dlg(frame, line, false);
    EXPECT_EQ(dlg.GetTitle(), "Konto erstellen");
    EXPECT_GE(dlg.GetSize().x, 610);
    EXPECT_GE(dlg.GetSize().y, 280);
    EXPECT_LT(dlg.GetSize().y, 450);
    EXPECT_EQ(dlg.fieldCount(), 4);
    EXPECT_EQ(labels(&dlg),
              (std::vector<wxString>{"   Konto Nr. ", "   Name ", U("   Schlüssel "), "   Bemerkung "}));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(entry(&dlg, i), nullptr) << i;
        EXPECT_EQ(entry(&dlg, i)->GetValue(), "") << i;
    }
    EXPECT_EQ(entry(&dlg, 4), nullptr);
    ASSERT_NE(dlg.FindWindow(lbKDial::ID_CODE_BUTTON), nullptr);
    EXPECT_EQ(dlg.FindWindow(lbKDial::ID_CODE_BUTTON)->GetLabel(), "X");

    entry(&dlg, 0)->SetValue("Kasse2"); // letters are a valid account number
    entry(&dlg, 1)->SetValue("Nebenkasse");
    entry(&dlg, 2)->SetValue("BSA");
    entry(&dlg, 3)->SetValue("Filiale; Nord");
    // Writes the entries back into the array given to the constructor: the fifteen strings in line
    // shrink to the four master fields.
    dlg.getFillString();
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0], "Kasse2");
    EXPECT_EQ(line[1], "Nebenkasse");
    EXPECT_EQ(line[2], "BSA");
    // The semicolon, which separates fields in the account list file, turns into a blank. Together
    // with the blank already typed that makes two.
    EXPECT_EQ(line[3], "Filiale  Nord");
}

TEST_F(AccountDialogTest, ChangeModeStartsFromTheLineAndCleansTheAmounts) {
    wxArrayString line = fullLine();
    // The dialog writes into line itself, so the comparison needs its own copy of the starting
    // values.
    const wxArrayString before = line;
    lbKDial dlg(frame, line, true);
    EXPECT_GE(dlg.GetSize().x, 610);
    EXPECT_GE(dlg.GetSize().y, 450);
    EXPECT_EQ(dlg.fieldCount(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(entry(&dlg, i)->GetValue(), before[i]) << i;

    entry(&dlg, 4)->SetValue("1.234,56");
    entry(&dlg, 5)->SetValue("12.50");
    entry(&dlg, 9)->SetValue("2.000,00"); // fields after the balance stay as typed
    dlg.getFillString();
    ASSERT_EQ(line.size(), 15u);
    // The thousands point goes and the decimal comma stays: "1.234,56" becomes "1234,56".
    EXPECT_EQ(line[4], "1234,56");
    EXPECT_EQ(line[5], "12.50"); // no thousands point: left as typed, not 1250
    EXPECT_EQ(line[6], "240,00");
    EXPECT_EQ(line[7], "03.03.2024 14:05:09");
    EXPECT_EQ(line[9], "2.000,00");
    EXPECT_EQ(line[1], U("Erlöse 19%"));
}

TEST_F(AccountDialogTest, FieldsArePlacedByTheirLayoutCodes) {
    wxArrayString line = fullLine();
    lbKDial dlg(frame, line, true);
    // The dialog is never shown here, so the layout is requested before any position is read.
    dlg.Layout();
    auto y = [&](int i) { return entry(&dlg, i)->GetPosition().y; };
    auto x = [&](int i) { return entry(&dlg, i)->GetPosition().x; };
    // One row each for number, name, type code and remark, then the rows
    // "Summe S Summe H", "Saldo Datum LB Letzte Buchung", "EB ...", "AB ...".
    const std::vector<std::vector<int>> rows = {{0},    {1},       {2},         {3},
                                                {4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}};
    // Entries of one row share their y and grow in x; the first entry of a row lies below that of
    // the row before. For {6, 7, 8}, fields 7 and 8 are compared with 6 in height and each with
    // its left neighbour in x.
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        for (size_t k = 1; k < rows[r].size(); ++k) {
            EXPECT_EQ(y(rows[r][k]), y(rows[r][0]));
            EXPECT_GT(x(rows[r][k]), x(rows[r][k - 1]));
        }
        if (r > 0) {
            EXPECT_GT(y(rows[r][0]), y(rows[r - 1][0]));
        }
    }
    // Every entry lies inside the dialog, whatever the font.
    for (int i = 0; i < 15; ++i) {
        EXPECT_LE(x(i) + entry(&dlg, i)->GetSize().x, dlg.GetClientSize().x) << i;
        EXPECT_LE(y(i) + entry(&dlg, i)->GetSize().y, dlg.GetClientSize().y) << i;
    }
    EXPECT_EQ(entry(&dlg, 1)->GetSize().x, 400);
    EXPECT_EQ(entry(&dlg, 3)->GetSize().x, 400);
    wxWindow* x0 = dlg.FindWindow(lbKDial::ID_CODE_BUTTON);
    EXPECT_LT(x0->GetPosition().x, x(2)); // the "X" button stands in front of the type code
    // Compares the vertical centres, not the top edges, because button and entry may differ in
    // height; less than 4 pixels apart counts as aligned.
    EXPECT_LT(std::abs(x0->GetPosition().y + x0->GetSize().y / 2 - (y(2) + entry(&dlg, 2)->GetSize().y / 2)),
              4);
}

TEST_F(AccountDialogTest, KeyDialogPreselectsTheKindOfTheCode) {
    struct Case {
        const char* code;
        int selected;
    };
    // Only the exact upper-case codes hit their own kind: "efa" falls to the last entry just like
    // the unknown "XYZ". An empty code is not treated as unknown but selects the first kind.
    const std::vector<Case> cases = {{"BSA", 0}, {"BSP", 1}, {"EFA", 2}, {"EFE", 3}, {"GVR", 4},
                                     {"DIV", 5}, {"XYZ", 5}, {"efa", 5}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        lbKCode dlg(frame, c.code);
        EXPECT_EQ(dlg.GetTitle(), U("Schlüssel wählen"));
        auto* box = dynamic_cast<wxRadioBox*>(dlg.FindWindow(lbKCode::ID_KIND));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLabel(), "Konto Typ");
        // Has to stop the test on a wrong count, since the entries 0 and 5 are read next.
        ASSERT_EQ(box->GetCount(), 6u);
        EXPECT_EQ(box->GetString(0), "Aktives Bestandskonto ");
        EXPECT_EQ(box->GetString(5), "sonstiges Konto");
        EXPECT_EQ(box->GetSelection(), c.selected);
    }
}

TEST_F(AccountDialogTest, KeyButtonWritesTheChosenCodeIntoTheTypeField) {
    wxArrayString line = fullLine();
    line[2] = "XYZ";
    lbKDial dlg(frame, line, true);

    // An unknown code preselects "sonstiges Konto"; confirming writes "DIV".
    int seen = -1;
    // The callback runs in place of the modal loop, and the id it returns is what the caller gets
    // from ShowModal(). wxTEST_DIALOG fails the test if the expected dialog does not appear.
    wxTEST_DIALOG(click(&dlg, lbKDial::ID_CODE_BUTTON), lbExpectDialog<lbKCode>([&](lbKCode* key) {
                      seen = dynamic_cast<wxRadioBox*>(key->FindWindow(lbKCode::ID_KIND))->GetSelection();
                      return wxID_OK;
                  }));
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(entry(&dlg, 2)->GetValue(), "DIV");

    // "Abbruch" leaves the field alone.
    wxTEST_DIALOG(click(&dlg, lbKDial::ID_CODE_BUTTON), lbExpectDialog<lbKCode>([&](lbKCode* key) {
                      // Kind 1 would write "BSP", so a field still holding "DIV" shows that the
                      // selection was dropped on cancelling.
                      dynamic_cast<wxRadioBox*>(key->FindWindow(lbKCode::ID_KIND))->SetSelection(1);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(entry(&dlg, 2)->GetValue(), "DIV");

    // Choosing another kind writes its code.
    wxTEST_DIALOG(click(&dlg, lbKDial::ID_CODE_BUTTON), lbExpectDialog<lbKCode>([&](lbKCode* key) {
                      dynamic_cast<wxRadioBox*>(key->FindWindow(lbKCode::ID_KIND))->SetSelection(2);
                      return wxID_OK;
                  }));
    EXPECT_EQ(entry(&dlg, 2)->GetValue(), "EFA");
}

TEST_F(AccountDialogTest, KeyDialogStartsOnTheFirstKindInCreateMode) {
    wxArrayString line;
    lbKDial dlg(frame, line, false);
    // In change mode this code would preselect kind 3. Here the key dialog opens on kind 0
    // regardless, and confirming it replaces the typed "EFE" with "BSA".
    entry(&dlg, 2)->SetValue("EFE");
    int seen = -1;
    wxTEST_DIALOG(click(&dlg, lbKDial::ID_CODE_BUTTON), lbExpectDialog<lbKCode>([&](lbKCode* key) {
                      seen = dynamic_cast<wxRadioBox*>(key->FindWindow(lbKCode::ID_KIND))->GetSelection();
                      return wxID_OK;
                  }));
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(entry(&dlg, 2)->GetValue(), "BSA");
}

TEST_F(AccountDialogTest, OkRefusesAnAccountNumberThatCannotNameALedgerSheet) {
    wxArrayString line;
    lbKDial dlg(frame, line, false);
    // Starts from a value other than wxID_OK, so that the return code can tell a refused click
    // from an accepted one; the dialog itself is not run modally.
    dlg.SetReturnCode(0);
    for (const char* bad : {"12/3", "..", ""}) {
        SCOPED_TRACE(bad);
        entry(&dlg, 0)->SetValue(bad);
        wxArrayString one;
        one.Add(bad);
        // The click is expected to raise exactly this message, with the refused number quoted in
        // it; for the empty entry the quotes enclose nothing.
        wxTEST_DIALOG(
            click(&dlg, wxID_OK),
            lbExpectMessage(
                U("Die Kontonummer \"") + bad +
                    U("\" ist nicht zulässig.\nEine Kontonummer darf nicht leer, \".\" oder \"..\" "
                      "sein und keinen \"/\", \"\\\" und kein Steuerzeichen enthalten.\nSie hat höchstens 64 "
                      "Zeichen."),
                "Kontonummer"));
        EXPECT_NE(dlg.GetReturnCode(), wxID_OK); // the dialog stays open with what was typed
    }
    // Uses the same dialog after three refusals, which shows that a corrected number is accepted
    // without reopening it.
    entry(&dlg, 0)->SetValue("4711");
    click(&dlg, wxID_OK);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
}
