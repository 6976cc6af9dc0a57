// The account picker "Konto wählen" over the names list of the account index.
#include "core/posting/lbIni.h"
#include "core/store/lbText.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

// Walks wxWidgets' global list of top-level windows, in which a dialog stays until it is really
// deleted. A picker that has been told to go but still waits for deletion is therefore counted;
// other dialogs and frames fail the cast and are skipped.
int countPickers() {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<lbKoNuD*>(w))
            ++n;
    return n;
}

// A parent frame with the caller's two fields; the names list of the index
// replaced by a list of the test's own for the test's duration.
class PickerTest : public ::testing::Test {
protected:
    // One entry per account, number and name divided by a tab. The picker reads this array through
    // stkoli, so a test adds its own entries before it opens the dialog.
    wxArrayString names;
    // The pointer found in stkoli at the start; TearDown puts it back, since names dies with the
    // fixture and stkoli must not outlive it.
    wxArrayString* savedIndex = nullptr;
    wxFrame* frame = nullptr;
    wxTextCtrl* numberField = nullptr;
    wxTextCtrl* nameField = nullptr;

    void SetUp() override {
        savedIndex = stkoli;
        names.Add("1200\tBank");
        names.Add("1576\tVorsteuer 19%");
        names.Add(U("4400\tErlöse 19%"));
        stkoli = &names;
        frame = new wxFrame(nullptr, wxID_ANY, "Test");
        // The two start values differ in case, so a test that finds "alt" and "Alt" again also
        // knows that the fields were not mixed up.
        numberField = new wxTextCtrl(frame, wxID_ANY, "alt");
        nameField = new wxTextCtrl(frame, wxID_ANY, "Alt");
    }
    void TearDown() override {
        stkoli = savedIndex;
        // Destroy on a top-level window only queues it for deletion. The pending events and the
        // idle round have to run before the count, or windows still in the queue would be found.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        EXPECT_EQ(countPickers(), 0) << "the picker is destroyed after use";
    }

    // Finds the list by its window id; null if no such child exists or it is no wxListBox.
    static wxListBox* listOf(lbKoNuD* dlg) { return dynamic_cast<wxListBox*>(dlg->FindWindow(360)); }
};

} // namespace

TEST_F(PickerTest, OkWithoutAClickGivesTheFirstAccount) {
    // Starts with the opposite of the expected result, so that the value checked below must come
    // from the call.
    bool picked = false;
    wxTEST_DIALOG(picked = lbPickAccount(frame, numberField, nameField),
                  lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
                      EXPECT_EQ(dlg->GetTitle(), U("Konto wählen"));
                      EXPECT_GE(dlg->GetSize().GetWidth(), 410);
                      EXPECT_GE(dlg->GetSize().GetHeight(), 300);
                      EXPECT_EQ(dlg->GetBackgroundColour(), *wxGREEN);
                      EXPECT_EQ(dlg->GetBackgroundColour(), wxColour(0, 255, 0));
                      wxListBox* list = listOf(dlg);
                      // ASSERT_TRUE would not compile here, as it returns without a value from a
                      // lambda that must return a button id. So the check is an EXPECT, and the
                      // null case leaves by hand with wxID_CANCEL, which then also fails the check
                      // of picked.
                      EXPECT_TRUE(list != nullptr);
                      if (!list)
                          return wxID_CANCEL;
                      EXPECT_GE(list->GetSize().GetWidth(), 310);
                      EXPECT_GE(list->GetSize().GetHeight(), 250);
                      EXPECT_TRUE(list->HasFlag(wxLB_HSCROLL));
                      EXPECT_FALSE(list->HasMultipleSelection());
                      EXPECT_EQ(list->GetCount(), 3u);
                      EXPECT_EQ(list->GetString(2), U("4400\tErlöse 19%"));
                      // This preselection is what makes a plain Ok yield 1200 and "Bank" below.
                      EXPECT_EQ(list->GetSelection(), 0);
                      // wxTEST_DIALOG answers ShowModal without showing the dialog, so the
                      // positions checked below need an explicit layout first.
                      dlg->Layout(); // as showing the dialog does

                      auto* ok = dynamic_cast<wxButton*>(dlg->FindWindow(wxID_OK));
                      auto* cancel = dynamic_cast<wxButton*>(dlg->FindWindow(wxID_CANCEL));
                      EXPECT_TRUE(ok && cancel);
                      if (ok && cancel) {
                          EXPECT_EQ(ok->GetLabel(), "Ok");
                          EXPECT_EQ(cancel->GetLabel(), "Abbruch");
                          // The buttons sit below the list, "Abbruch" 20 pixels right of "Ok".
                          EXPECT_GT(ok->GetPosition().y, list->GetRect().GetBottom());
                          // GetRight is the last pixel inside the button, hence the + 1. With "Ok"
                          // at x = 10 and 80 wide, GetRight is 89 and "Abbruch" has to start at
                          // 110.
                          EXPECT_EQ(cancel->GetPosition().x, ok->GetRect().GetRight() + 1 + 20);
                      }
                      // The search field 10 pixels from the top, the list below it.
                      wxWindow* search = dlg->FindWindow(lbID_KONU_SEARCH);
                      EXPECT_NE(search, nullptr);
                      if (search) {
                          EXPECT_EQ(search->GetPosition().y, 10);
                          EXPECT_GT(list->GetPosition().y, search->GetRect().GetBottom());
                      }
                      return wxID_OK;
                  }));
    EXPECT_TRUE(picked);
    EXPECT_EQ(numberField->GetValue(), "1200");
    EXPECT_EQ(nameField->GetValue(), "Bank");
}

TEST_F(PickerTest, ChosenEntrySplitsAtItsFirstTab) {
    names.Add("9999");          // no tab: the whole entry is the number
    names.Add("12\tA\tB");      // only the first tab divides
    names.Add("\tohne Nummer"); // nothing before the tab
    struct Case {
        int index;
        const char* number;
        const char* name;
    };
    // The index counts rows in the order of names, three from SetUp and then the three added
    // above. The list is not sorted: "12" stays at row 4, behind "9999" at row 3.
    const Case cases[] = {{2, "4400", "Erlöse 19%"},
                          {1, "1576", "Vorsteuer 19%"},
                          {3, "9999", ""},
                          {4, "12", "A\tB"},
                          {5, "", "ohne Nummer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Reset in each round, so that a text left by the case before cannot satisfy the checks.
        numberField->SetValue("alt");
        nameField->SetValue("Alt");
        bool picked = false;
        wxTEST_DIALOG(picked = lbPickAccount(frame, numberField, nameField),
                      lbExpectDialog<lbKoNuD>([&](lbKoNuD* dlg) {
                          listOf(dlg)->SetSelection(c.index);
                          // Filler texts show that both outputs are overwritten even when a part
                          // is empty: for "9999" the name must turn from "y" into "".
                          wxString number = "x", name = "y";
                          EXPECT_TRUE(dlg->bKoStrings(number, name));
                          EXPECT_EQ(number, U(c.number));
                          EXPECT_EQ(name, U(c.name));
                          return wxID_OK;
                      }));
        EXPECT_TRUE(picked);
        EXPECT_EQ(numberField->GetValue(), U(c.number));
        EXPECT_EQ(nameField->GetValue(), U(c.name));
    }
}

// The search narrows the list as one types; Enter (or a double click)
// confirms the selected entry; the list is as wide as its longest name.
TEST_F(PickerTest, SearchNarrowsTheListAndEnterConfirms) {
    names.Add("1210\tPostbank");
    names.Add("2880\tKasse");
    const wxString longName = "6999\tSonstige betriebliche Aufwendungen aus Anlagenabgang und Wertminderung";
    names.Add(longName);
    bool picked = false;
    // The lambda names its return type because it returns both an enumerator (wxID_CANCEL) and an
    // int (GetReturnCode), from which no common type can be deduced.
    wxTEST_DIALOG(picked = lbPickAccount(frame, numberField, nameField),
                  lbExpectDialog<lbKoNuD>([&](lbKoNuD* dlg) -> int {
                      auto* search = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_KONU_SEARCH));
                      wxListBox* list = listOf(dlg);
                      EXPECT_TRUE(search && list);
                      if (!search || !list)
                          return wxID_CANCEL;
                      EXPECT_GE(list->GetSize().GetWidth(), list->GetTextExtent(longName).GetWidth());
                      // SetValue sends a text event, unlike ChangeValue, so the list is already
                      // narrowed on the next line. The match ignores case and may lie inside the
                      // name: "bank" finds "Bank" and "Postbank".
                      search->SetValue("bank");
                      const wxArrayString shown = list->GetStrings();
                      // The parentheses around the expected vector keep the macro from splitting
                      // it at the comma between the braces.
                      EXPECT_EQ(std::vector<wxString>(shown.begin(), shown.end()),
                                (std::vector<wxString>{"1200\tBank", "1210\tPostbank"}));
                      EXPECT_EQ(list->GetSelection(), 0);
                      // Down moves the selection while the search field keeps the focus.
                      wxKeyEvent down(wxEVT_KEY_DOWN);
                      down.m_keyCode = WXK_DOWN;
                      // Handing the event straight to the handler runs it at once and needs
                      // neither a real keyboard nor the focus.
                      search->GetEventHandler()->ProcessEvent(down);
                      EXPECT_EQ(list->GetSelection(), 1);
                      search->SetValue("12");
                      EXPECT_EQ(list->GetCount(), 2u) << "numbers from their start: 1200 and 1210";
                      // Empties the list to try Enter without a selection. "POSTB" afterwards
                      // finds an entry again, so each search runs over all names and not just over
                      // the rows still shown.
                      search->SetValue("zz");
                      EXPECT_EQ(list->GetCount(), 0u);
                      wxCommandEvent enter(wxEVT_TEXT_ENTER, lbID_KONU_SEARCH);
                      enter.SetEventObject(search);
                      search->GetEventHandler()->ProcessEvent(enter);
                      EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "nothing to confirm";
                      search->SetValue("POSTB");
                      search->GetEventHandler()->ProcessEvent(enter);
                      // Returns the code the dialog set itself; were Enter ignored, this would not
                      // be wxID_OK.
                      return dlg->GetReturnCode();
                  }));
    EXPECT_TRUE(picked);
    EXPECT_EQ(numberField->GetValue(), "1210");
    EXPECT_EQ(nameField->GetValue(), "Postbank");

    // A double click on an entry confirms it.
    wxTEST_DIALOG(picked = lbPickAccount(frame, numberField, nameField),
                  lbExpectDialog<lbKoNuD>([&](lbKoNuD* dlg) {
                      wxListBox* list = listOf(dlg);
                      // Row 2 is 4400 only in the full list, so this new picker must not start
                      // with the last search. SetSelection sends no event, which is why the double
                      // click is built by hand.
                      list->SetSelection(2);
                      wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, lbID_KONU_LIST);
                      dclick.SetEventObject(list);
                      dclick.SetInt(2);
                      list->GetEventHandler()->ProcessEvent(dclick);
                      return dlg->GetReturnCode();
                  }));
    EXPECT_TRUE(picked);
    EXPECT_EQ(numberField->GetValue(), "4400");
}

TEST_F(PickerTest, CancelLeavesTheFields) {
    bool picked = true;
    wxTEST_DIALOG(picked = lbPickAccount(frame, numberField, nameField),
                  lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
                      // A selection other than the first, to show that even a deliberate choice is
                      // dropped on cancel.
                      listOf(dlg)->SetSelection(2);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(picked);
    EXPECT_EQ(numberField->GetValue(), "alt");
    EXPECT_EQ(nameField->GetValue(), "Alt");
}

TEST_F(PickerTest, EmptyIndexGivesNothing) {
    // No index at all, and an index without accounts.
    wxArrayString none;
    // The cast gives both elements the same type, without which the loop could not deduce the type
    // of the braced list.
    for (wxArrayString* index : {static_cast<wxArrayString*>(nullptr), &none}) {
        SCOPED_TRACE(index ? "empty index" : "no index");
        stkoli = index;
        bool picked = true;
        wxTEST_DIALOG(picked = lbPickAccount(frame, numberField, nameField),
                      lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
                          EXPECT_EQ(listOf(dlg)->GetCount(), 0u);
                          EXPECT_EQ(dlg->fillList(), 0);
                          wxString number = "x", name = "y";
                          // With nothing selected the call reports false and leaves both outputs
                          // as they were. The picker then counts as not confirmed although the
                          // answer is wxID_OK.
                          EXPECT_FALSE(dlg->bKoStrings(number, name));
                          EXPECT_EQ(number, "x");
                          EXPECT_EQ(name, "y");
                          return wxID_OK;
                      }));
        EXPECT_FALSE(picked);
        EXPECT_EQ(numberField->GetValue(), "alt");
        EXPECT_EQ(nameField->GetValue(), "Alt");
    }
}

TEST_F(PickerTest, FillListReadsTheIndexAfresh) {
    // Made directly, without lbPickAccount or a modal loop. It lives on the heap because Destroy
    // deletes it later.
    auto* dlg = new lbKoNuD(frame);
    wxListBox* list = listOf(dlg);
    ASSERT_NE(list, nullptr);
    list->SetSelection(2);
    // Removing 1200 and adding 8400 keeps the count at 3, so the rows themselves have to prove the
    // refill: 1576 moves up to row 0 and 8400 takes row 2.
    names.RemoveAt(0);
    names.Add(U("8400\tErlöse 7%"));
    EXPECT_EQ(dlg->fillList(), 3);
    EXPECT_EQ(list->GetString(0), "1576\tVorsteuer 19%");
    EXPECT_EQ(list->GetString(2), U("8400\tErlöse 7%"));
    EXPECT_EQ(list->GetSelection(), 0) << "the first entry is selected again";
    // The deletion itself happens in TearDown at the latest, before the pickers are counted.
    dlg->Destroy();
}
