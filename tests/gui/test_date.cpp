// The date dialog and the month and year selectors, with the program clock
// fixed to known days.
#include "core/app/lbFu.h"
#include "core/store/lbClock.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbDateD.h"

#include "../support/lbGuiTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/frame.h>
#include <wx/generic/calctrlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdint>

namespace {

// Reads the toolkit's own list of top-level windows. A dialog that was told to Destroy() stays in
// that list until its pending delete has run, so the tests call flushPendingDeletes() before they
// count.
int countDateDialogs() {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<lbDateD*>(w))
            ++n;
    return n;
}

// A parent window for the controls under test, the clock fixed for the test.
class DateTest : public ::testing::Test {
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "Test"); }
    // Destroy() on a top-level window just queues the deletion. The flush carries it out, together
    // with the selectors and fields the test made with new, before the next test starts. The clock
    // is reset last, so a day fixed here does not reach later tests.
    void TearDown() override {
        frame->Destroy();
        flushPendingDeletes();
        lbResetClock();
    }
    // The hour defaults to noon, well away from a change of day. Tests about the edge of a day
    // pass 0, 0 or 23, 59 instead.
    static wxDateTime day(int d, wxDateTime::Month m, int y, int hour = 12, int minute = 0) {
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), m, y,
                          static_cast<wxDateTime::wxDateTime_t>(hour),
                          static_cast<wxDateTime::wxDateTime_t>(minute));
    }

    // Owns the controls a test creates with new. A control on the stack is gone when the test body
    // ends, before TearDown destroys the frame, so it is not deleted twice.
    wxFrame* frame = nullptr;
};

// ---- selectors ---------------------------------------------------------------

TEST_F(DateTest, YearSelectorListsElevenYearsAroundTheCurrentOne) {
    lbSetClock(day(15, wxDateTime::Jun, 2024));
    auto* years = new lbDateCmb(frame, lbID_YEAR_CMB, dtYears);
    // Looking the control up by the literal number pins the value of lbID_YEAR_CMB as well as the
    // parent.
    EXPECT_EQ(frame->FindWindow(3015), years);

    ASSERT_EQ(years->GetCount(), 11u);
    for (unsigned int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        // The list runs backwards from next year. With the clock in 2024, item 0 is 2025, item 1
        // is 2024 and item 10 is 2015.
        const int year = 2025 - static_cast<int>(i);
        EXPECT_EQ(years->GetString(i), wxString::Format("%d", year));
        // The client data is no pointer to an object but the year itself stored in the pointer
        // value, so it is converted back through intptr_t before it is narrowed to int.
        EXPECT_EQ(static_cast<int>(reinterpret_cast<std::intptr_t>(years->GetClientData(i))), year);
    }
    EXPECT_EQ(years->GetSelection(), 1);
    EXPECT_EQ(years->GetStringSelection(), "2024");
    EXPECT_EQ(years->getIData(), 2024);

    // getIData gives the year of the item, not its position.
    years->SetSelection(0);
    EXPECT_EQ(years->getIData(), 2025);
    years->SetSelection(10);
    EXPECT_EQ(years->getIData(), 2015);
    // Without a selection there is no item to read a year from, and getIData answers -1.
    years->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(years->getIData(), -1);
}

TEST_F(DateTest, YearSelectorFollowsTheClockAtConstruction) {
    // The first minute of a year: the list has to move on to 2026 down to 2016, with 2025
    // selected.
    lbSetClock(day(1, wxDateTime::Jan, 2025, 0, 0));
    auto* years = new lbDateCmb(frame, lbID_YEAR_CMB, dtYears);
    lbSetClock(day(31, wxDateTime::Dec, 2030)); // later changes do not refill it
    ASSERT_EQ(years->GetCount(), 11u);
    EXPECT_EQ(years->GetString(0), "2026");
    EXPECT_EQ(years->GetString(10), "2016");
    EXPECT_EQ(years->getIData(), 2025);
}

TEST_F(DateTest, MonthSelectorSelectsTheCurrentMonth) {
    struct Case {
        wxDateTime now;
        int index;
        const char* name;
    };
    // The last minute of December, the first of January and a leap day, where an offset of one in
    // the month or a shifted time would select a neighbouring item.
    const Case cases[] = {
        {day(31, wxDateTime::Dec, 2024, 23, 59), 11, "Dezember"},
        {day(1, wxDateTime::Jan, 2025, 0, 0), 0, "Januar"},
        {day(29, wxDateTime::Feb, 2024), 1, "Februar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.FormatISOCombined().utf8_string());
        lbSetClock(c.now);
        auto* months = new lbDateCmb(frame, lbID_MONTH_CMB, dtMonths);
        ASSERT_EQ(months->GetCount(), 12u);
        for (unsigned int i = 0; i < 12; ++i) {
            // Items, client data and lbDt->month() share one numbering that starts at 0 for
            // January, as wxDateTime::Month does.
            EXPECT_EQ(months->GetString(i), lbDt->month(static_cast<int>(i)));
            EXPECT_EQ(reinterpret_cast<std::intptr_t>(months->GetClientData(i)),
                      static_cast<std::intptr_t>(i));
        }
        EXPECT_EQ(months->GetSelection(), c.index);
        EXPECT_EQ(months->GetStringSelection(), c.name);
        EXPECT_EQ(months->getIData(), c.index);
        // A child window is deleted at once by Destroy(), so the selectors of the three cases do
        // not pile up in the frame under the same ID.
        months->Destroy();
    }
}

TEST_F(DateTest, MonthSelectorNamesRunJanuarToDezember) {
    lbSetClock(day(10, wxDateTime::May, 2024));
    lbDateCmb months(frame, lbID_MONTH_CMB, dtMonths);
    EXPECT_EQ(months.GetString(0), "Januar");
    EXPECT_EQ(months.GetString(2), wxString::FromUTF8("März"));
    EXPECT_EQ(months.GetString(11), "Dezember");
    // May is month 4 when counting from 0.
    EXPECT_EQ(months.getIData(), 4);
    months.SetSelection(7);
    EXPECT_EQ(months.getIData(), 7);
    EXPECT_EQ(frame->FindWindow(3014), &months);
}

TEST_F(DateTest, MonthSelectorWithWholeYearEndsInGesamtjahr) {
    lbSetClock(day(31, wxDateTime::Dec, 2024));
    lbDateCmb months(frame, lbID_MONTH_CMB, dtMonths, lbDateCmb::WithWholeYear);
    ASSERT_EQ(months.GetCount(), 13u);
    EXPECT_EQ(months.GetString(11), "Dezember");
    EXPECT_EQ(months.GetString(12), "Gesamtjahr");
    EXPECT_EQ(months.getIData(), 11) << "the current month stays selected";
    months.SetSelection(12);
    // The whole year is reported as -1, the same value the year selector gives when nothing is
    // selected. A caller that must tell the two apart has to look at GetSelection().
    EXPECT_EQ(months.getIData(), -1);
    months.SetSelection(2);
    EXPECT_EQ(months.getIData(), 2);

    // The option adds nothing to a year selector.
    lbDateCmb years(frame, lbID_YEAR_CMB, dtYears, lbDateCmb::WithWholeYear);
    EXPECT_EQ(years.GetCount(), 11u);
    EXPECT_EQ(years.getIData(), 2024);
}

TEST_F(DateTest, OtherKindsGiveAnEmptySelector) {
    lbSetClock(day(15, wxDateTime::Jun, 2024));
    // Values other than dtMonths and dtYears, one of them negative: the constructor must leave the
    // control without items instead of falling back to one of the two lists.
    for (int kind : {5, 2, -1}) {
        SCOPED_TRACE(kind);
        lbDateCmb other(frame, wxID_ANY, kind);
        EXPECT_EQ(other.GetCount(), 0u);
        EXPECT_EQ(other.GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(other.getIData(), -1);
    }
}

// ---- date dialog -------------------------------------------------------------

// What the test saw of the dialog while it was "shown".
struct Seen {
    wxString title;
    wxString okLabel, cancelLabel;
    // Recorded apart from the labels, so that a missing button can be told from one with an empty
    // label.
    bool okFound = false, cancelFound = false;
    wxDateTime initial;
};

// Answers the date dialog: records what it shows, picks `pick` (when valid)
// in the calendar and returns `answer` as the modal result.
class ExpectDateD : public wxExpectModalBase<lbDateD, ExpectDateD> {
public:
    // The results go out through a pointer because OnInvoked is const. The Seen object has to
    // outlive the wxTEST_DIALOG statement.
    ExpectDateD(Seen* seen, wxDateTime pick, int answer) : m_seen(seen), m_pick(pick), m_answer(answer) {}

protected:
    // Called by the testing hook in place of the modal loop, so the dialog never waits for a user.
    // The returned ID becomes the result of ShowModal().
    int OnInvoked(lbDateD* dlg) const override {
        m_seen->title = dlg->GetTitle();
        if (auto* ok = dynamic_cast<wxButton*>(dlg->FindWindow(wxID_OK))) {
            m_seen->okFound = true;
            m_seen->okLabel = ok->GetLabel();
        }
        if (auto* cancel = dynamic_cast<wxButton*>(dlg->FindWindow(wxID_CANCEL))) {
            m_seen->cancelFound = true;
            m_seen->cancelLabel = cancel->GetLabel();
        }
        auto* cal = dynamic_cast<wxGenericCalendarCtrl*>(dlg->FindWindow(lbID_DATE_CAL));
        if (cal) {
            // Read before the pick is set, otherwise the test would see its own date here instead
            // of the one the dialog started on.
            m_seen->initial = cal->GetDate();
            if (m_pick.IsValid())
                cal->SetDate(m_pick);
        }
        return m_answer;
    }

private:
    Seen* m_seen;
    wxDateTime m_pick;
    int m_answer;
};

TEST_F(DateTest, OkPutsThePickedDayIntoTheField) {
    // Today, the field's date and the picked date are three different days, so each check shows
    // which one was used: 07.03. from the clock, 01.01. from the field, 05.02. from the pick.
    lbSetClock(day(7, wxDateTime::Mar, 2024, 9, 30));
    auto* field = new wxTextCtrl(frame, wxID_ANY, "01.01.2024");
    Seen seen;
    bool ok = false;
    wxTEST_DIALOG(ok = lbPickDateInto(frame, field),
                  ExpectDateD(&seen, wxDateTime(5, wxDateTime::Feb, 2024), wxID_OK));
    EXPECT_TRUE(ok);
    EXPECT_EQ(field->GetValue(), "05.02.2024");

    EXPECT_EQ(seen.title, "Datum");
    EXPECT_TRUE(seen.okFound);
    EXPECT_EQ(seen.okLabel, "Ok");
    EXPECT_TRUE(seen.cancelFound);
    EXPECT_EQ(seen.cancelLabel, "Abbruch");
    EXPECT_EQ(seen.initial.Format("%d.%m.%Y"), "01.01.2024") << "the calendar starts on the field's date";

    flushPendingDeletes();
    EXPECT_EQ(countDateDialogs(), 0) << "the dialog is destroyed after use";

    // A field without a date: the calendar starts on today.
    field->SetValue("...");
    wxTEST_DIALOG(lbPickDateInto(frame, field),
                  ExpectDateD(&seen, wxDateTime(5, wxDateTime::Feb, 2024), wxID_OK));
    EXPECT_EQ(seen.initial.Format("%d.%m.%Y"), "07.03.2024");
}

TEST_F(DateTest, CancelLeavesTheFieldAsItWas) {
    lbSetClock(day(7, wxDateTime::Mar, 2024));
    auto* field = new wxTextCtrl(frame, wxID_ANY, "31.12.2023");
    Seen seen;
    // Starts as true, so the check below fails unless the cancelled call really returns false.
    bool ok = true;
    wxTEST_DIALOG(ok = lbPickDateInto(frame, field),
                  ExpectDateD(&seen, wxDateTime(5, wxDateTime::Feb, 2024), wxID_CANCEL));
    EXPECT_FALSE(ok);
    EXPECT_EQ(field->GetValue(), "31.12.2023");
    EXPECT_EQ(seen.title, "Datum");

    flushPendingDeletes();
    EXPECT_EQ(countDateDialogs(), 0) << "the dialog is destroyed after cancel too";
}

TEST_F(DateTest, DialogLayoutAndResult) {
    lbSetClock(day(7, wxDateTime::Mar, 2024, 23, 59));
    // Built directly and never run modally, so the test has to destroy it itself at the end.
    auto* dlg = new lbDateD(frame);
    EXPECT_EQ(dlg->GetTitle(), "Datum");
    EXPECT_EQ(dlg->GetParent(), frame);
    EXPECT_EQ(dlg->GetSize().GetWidth(), 280);
    EXPECT_EQ(dlg->GetBackgroundColour(), *wxBLUE);

    auto* cal = dynamic_cast<wxGenericCalendarCtrl*>(dlg->FindWindow(lbID_DATE_CAL));
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal, dlg->getCalendar());
    EXPECT_TRUE(cal->HasFlag(wxCAL_SHOW_HOLIDAYS));
    // A German week: the first column of the week-day heading is Monday,
    // whatever the locale.
    cal->SetSize(cal->GetBestSize());
    wxDateTime::WeekDay firstColumn = wxDateTime::Inv_WeekDay;
    // The height of the heading is not known here, so the scan goes down pixel by pixel at x = 3,
    // inside the first column, until HitTest reports the heading. If none is found, firstColumn
    // stays invalid and the check for Monday fails.
    for (int y = 0; y < cal->GetSize().GetHeight() && firstColumn == wxDateTime::Inv_WeekDay; ++y) {
        wxDateTime::WeekDay wd = wxDateTime::Inv_WeekDay;
        if (cal->HitTest(wxPoint(3, y), nullptr, &wd) == wxCAL_HITTEST_HEADER)
            firstColumn = wd;
    }
    EXPECT_EQ(firstColumn, wxDateTime::Mon);

    // Today from the program clock, in the program's date format.
    EXPECT_EQ(dlg->lbGetDate(), "07.03.2024");
    EXPECT_EQ(dlg->chosenDate(), "07.03.2024");
    // Single-digit day and month get their leading zero; the result is kept.
    cal->SetDate(wxDateTime(9, wxDateTime::Jan, 2025));
    EXPECT_EQ(dlg->lbGetDate(), "09.01.2025");
    EXPECT_EQ(dlg->chosenDate(), "09.01.2025");

    // "Ok", a 20-pixel gap, then "Abbruch", in one row below the calendar.
    wxWindow* ok = dlg->FindWindow(wxID_OK);
    wxWindow* cancel = dlg->FindWindow(wxID_CANCEL);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    // The program's buttons are found by the toolkit's standard IDs, whose numbers are pinned
    // here.
    EXPECT_EQ(ok->GetId(), 5100);
    EXPECT_EQ(cancel->GetId(), 5101);
    EXPECT_EQ(ok->GetPosition().y, cancel->GetPosition().y);
    // GetRight() is the last pixel inside the button, hence the extra 1. A button at x = 10 that
    // is 80 wide has its right edge at 89, and "Abbruch" at 110 gives 110 - 89 - 1 = 20.
    EXPECT_EQ(cancel->GetPosition().x - ok->GetRect().GetRight() - 1, 20);
    EXPECT_GE(ok->GetPosition().y, cal->GetRect().GetBottom() + 1 + 2);
    EXPECT_EQ(cal->GetPosition().y, 2);
    dlg->Destroy();
}

} // namespace
