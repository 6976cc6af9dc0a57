// The percent calculator "Prozent berechnen": its controls (the computations,
// calMwst and lbContainedTax, are tested with the core), both directions, and
// the hand-over of its result to the clipboard or into the amount field
// through the "%" button of the entry window.
#include "core/app/lbFu.h"
#include "gui/app/lbAbW.h"
#include "gui/entry/lbDial.h"
#include "gui/entry/lbFaWin.h"

#include "../support/lbGuiTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// What a click on a button of the dialog fires.
void press(wxDialog* dlg, int id) {
    wxWindow* b = dlg->FindWindow(id);
    // In a void helper a failed ASSERT only leaves the helper, so the calling test runs on with
    // its next line; the streamed id tells which button was missing.
    ASSERT_NE(b, nullptr) << id;
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(b);
    // The event goes straight to the button's handler and from there up to the dialog, as command
    // events do, so the dialog need not be shown and no real mouse input is needed.
    b->GetEventHandler()->ProcessEvent(ev);
}

// Null when the id is missing or belongs to another kind of control. Only the first test checks
// for that; the others dereference the result at once.
wxTextCtrl* textOf(wxDialog* dlg, int id) {
    return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
}

class CalculatorTest : public ::testing::Test {
protected:
    wxFrame* frame = nullptr;
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "Test"); }
    void TearDown() override {
        // Destroy() on a top-level window only queues the deletion. Flushing the queue makes sure
        // the frame and its child windows are gone before the next test builds its own.
        frame->Destroy();
        flushPendingDeletes();
    }
};

} // namespace

TEST_F(CalculatorTest, DialogHasItsControls) {
    lbDial dlg(frame, "100,00");
    EXPECT_EQ(dlg.GetTitle(), "Prozent berechnen");
    EXPECT_EQ(dlg.GetBackgroundColour(), wxColour(204, 204, 204));
    EXPECT_GE(dlg.GetSize().GetWidth(), 160);
    EXPECT_GE(dlg.GetSize().GetHeight(), 230);

    wxTextCtrl* amount = textOf(&dlg, lbID_DIAL_AMOUNT);
    wxTextCtrl* result = textOf(&dlg, lbID_DIAL_RESULT);
    auto* spin = dynamic_cast<wxSpinCtrl*>(dlg.FindWindow(lbID_DIAL_SPIN));
    // The three pointers are checked together here, since the lines below dereference them.
    ASSERT_TRUE(amount && result && spin);
    EXPECT_EQ(amount->GetValue(), "100,00");
    EXPECT_TRUE(amount->HasFlag(wxTE_RIGHT));
    EXPECT_EQ(amount->GetSize().GetWidth(), 100);
    EXPECT_EQ(result->GetValue(), "");
    EXPECT_TRUE(result->HasFlag(wxTE_RIGHT));
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 100);

    const std::pair<int, const char*> buttons[] = {{lbID_DIAL_19, "19%"},         {lbID_DIAL_7, "7%"},
                                                   {lbID_DIAL_N, "N%"},           {wxID_OK, "Kopieren"},
                                                   {lbID_DIAL_INTO, "Einsetzen"}, {wxID_CANCEL, "Abbruch"}};
    for (const auto& [id, label] : buttons) {
        auto* b = dynamic_cast<wxButton*>(dlg.FindWindow(id));
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->GetLabel(), label);
    }
}

// The other direction: the tax contained in the amount as a gross amount.
TEST_F(CalculatorTest, ContainedTaxIsTheOtherDirection) {
    lbDial dlg(frame, "119,00");
    auto* of = dynamic_cast<wxRadioButton*>(dlg.FindWindow(lbID_DIAL_OF));
    auto* contained = dynamic_cast<wxRadioButton*>(dlg.FindWindow(lbID_DIAL_CONTAINED));
    ASSERT_TRUE(of && contained);
    EXPECT_EQ(of->GetLabel(), "Anteil vom Betrag");
    EXPECT_EQ(contained->GetLabel(), "enthaltene Steuer");
    // Later checks in this test rely on this starting state: the first press of 19% has to take
    // the percentage of the whole amount.
    EXPECT_TRUE(of->GetValue()) << "percent of the amount, as before, at the start";
    press(&dlg, lbID_DIAL_19);
    // 119,00 * 19 / 100 = 22,61.
    EXPECT_EQ(textOf(&dlg, lbID_DIAL_RESULT)->GetValue(), "22,61");
    // Setting a radio button from code sends no event, so the next press has to find the new
    // direction by itself.
    contained->SetValue(true);
    press(&dlg, lbID_DIAL_19);
    // The amount now counts as 119 percent: 119,00 * 19 / 119 = 19,00. In the same way 107,00 at
    // 7% gives 7,00 below.
    EXPECT_EQ(textOf(&dlg, lbID_DIAL_RESULT)->GetValue(), "19,00");
    textOf(&dlg, lbID_DIAL_AMOUNT)->SetValue("107,00");
    press(&dlg, lbID_DIAL_7);
    EXPECT_EQ(textOf(&dlg, lbID_DIAL_RESULT)->GetValue(), "7,00");
}

TEST_F(CalculatorTest, PercentButtonsFillTheResult) {
    lbDial dlg(frame, "100,00");
    // A non-empty start value shows that GetData empties the string when there is no result, and
    // does not just leave it alone.
    wxString data = "unchanged";
    EXPECT_FALSE(dlg.GetData(data)) << "no result before a button was pressed";
    EXPECT_EQ(data, "");

    press(&dlg, lbID_DIAL_19);
    EXPECT_TRUE(dlg.GetData(data));
    EXPECT_EQ(data, "19,00");
    press(&dlg, lbID_DIAL_7);
    EXPECT_EQ(textOf(&dlg, lbID_DIAL_RESULT)->GetValue(), "7,00");
    // The spin control starts at 10, so 16,00 below can only come from the value set here and read
    // when N% is pressed.
    dynamic_cast<wxSpinCtrl*>(dlg.FindWindow(lbID_DIAL_SPIN))->SetValue(16);
    press(&dlg, lbID_DIAL_N);
    EXPECT_EQ(textOf(&dlg, lbID_DIAL_RESULT)->GetValue(), "16,00");

    // The buttons read the amount as it stands now, as a record reads it:
    // with its thousands point.
    textOf(&dlg, lbID_DIAL_AMOUNT)->SetValue("1.190,00");
    press(&dlg, lbID_DIAL_19);
    EXPECT_TRUE(dlg.GetData(data));
    // 1.190,00 * 19 / 100 = 226,10. Had the point been taken for a decimal sign, the result would
    // be far smaller.
    EXPECT_EQ(data, "226,10");
    textOf(&dlg, lbID_DIAL_AMOUNT)->SetValue("nichts");
    press(&dlg, lbID_DIAL_7);
    // Text that is no number counts as zero and gives a result of 0,00; it does not leave the
    // former result standing.
    EXPECT_EQ(textOf(&dlg, lbID_DIAL_RESULT)->GetValue(), "0,00");
}

// The entry window's "%" button: "Kopieren" puts the result on the
// clipboard, only when there is one; "Abbruch" copies nothing.
TEST_F(CalculatorTest, EntryWindowCopiesTheResultOnlyAfterAButton) {
    std::unique_ptr<lbAbW> clip;
    // lbAbOb is a global pointer. If nobody has set it, the test lends it an object of its own and
    // puts the old value back at the end, before clip deletes that object.
    lbAbW* savedClip = lbAbOb;
    if (!lbAbOb) {
        clip = std::make_unique<lbAbW>();
        lbAbOb = clip.get();
    }
    // The window is a child of frame and is deleted with it in TearDown, so the test does not
    // delete it.
    auto* win = new lbFaWin(frame, 0);
    // The same offset of 2 picks the amount field here and its "%" button in openCalculator.
    auto* amount = dynamic_cast<wxTextCtrl*>(win->FindWindow(lbID_FA_FIELD + 2));
    ASSERT_NE(amount, nullptr);
    amount->SetValue("100,00");
    // Presses the "%" button and stands in for the user: the hook catches the modal dialog, runs
    // answer on it, and the number answer returns becomes the result of the modal call. The test
    // fails if no lbDial comes up.
    auto openCalculator = [&](std::function<int(lbDial*)> answer) {
        wxWindow* b = win->FindWindow(lbID_FA_BUTTON + 2);
        ASSERT_NE(b, nullptr);
        wxCommandEvent ev(wxEVT_BUTTON, b->GetId());
        ev.SetEventObject(b);
        wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(ev), lbExpectDialog<lbDial>(answer));
    };

    struct Case {
        const char* what;
        std::function<int(lbDial*)> answer;
        const char* clipboard;
    };
    const Case cases[] = {
        {"Kopieren before any button", [](lbDial*) { return wxID_OK; }, "vorher"},
        {"Abbruch after 19%",
         [](lbDial* d) {
             press(d, lbID_DIAL_19);
             return wxID_CANCEL;
         },
         "vorher"},
        {"Kopieren after 7%",
         [](lbDial* d) {
             press(d, lbID_DIAL_7);
             return wxID_OK;
         },
         "7,00"},
        {"Kopieren after 16 N%",
         [](lbDial* d) {
             dynamic_cast<wxSpinCtrl*>(d->FindWindow(lbID_DIAL_SPIN))->SetValue(16);
             press(d, lbID_DIAL_N);
             return wxID_OK;
         },
         "16,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, so that a result copied by the case before cannot pass for one
        // of this case.
        setClipboard("vorher");
        openCalculator(c.answer);
        EXPECT_EQ(clipboardText(), c.clipboard);
        EXPECT_EQ(amount->GetValue(), "100,00") << "the amount field is not changed";
    }
    // "Einsetzen" puts the result into the amount field, not on the clipboard.
    amount->SetValue("119,00");
    openCalculator([](lbDial* d) {
        dynamic_cast<wxRadioButton*>(d->FindWindow(lbID_DIAL_CONTAINED))->SetValue(true);
        press(d, lbID_DIAL_19);
        return static_cast<int>(lbID_DIAL_INTO);
    });
    EXPECT_EQ(amount->GetValue(), "19,00");
    // Still the text of the last case in the loop, which shows that "Einsetzen" left the clipboard
    // alone.
    EXPECT_EQ(clipboardText(), "16,00");
    setClipboard("");
    lbAbOb = savedClip;
}

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png:
// the calculator after "19%" on 1234,50.
TEST_F(CalculatorTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    auto* dlg = new lbDial(frame, "1234,50");
    // Shown without a modal loop, so that the press and the picture can follow at once; a dialog
    // made with new is then removed by Destroy().
    dlg->Show();
    press(dlg, lbID_DIAL_19);
    EXPECT_TRUE(lbSaveShot(dlg, out));
    dlg->Destroy();
}
