// Drop-down selector of a month or of a year, placed in the tool rows of the
// windows that show data of one month or one year. The windows find the
// selectors by their identifiers and read them with getIData().
#pragma once

#include <wx/choice.h>

// Identifiers of the selectors throughout the program.
constexpr int lbID_MONTH_CMB = 3014;
constexpr int lbID_YEAR_CMB = 3015;

// Kind of a selector; any other value gives an empty selector.
enum dtTyp : int {
    dtMonths = 0, // "Januar" .. "Dezember", client datum 0 .. 11
    dtYears = 1,  // current year + 1 down to current year - 9, client datum the year
};

class lbDateCmb : public wxChoice {
public:
    // Extra entries of a month selector.
    enum Option {
        NoOption = 0,
        WithWholeYear = 1, // "Gesamtjahr" after "Dezember", getIData() -1
    };

    // Fills the selector by kind from today's date (lbNow()) at this moment:
    // months with the current month selected, years with the current year
    // (item 1) selected.
    lbDateCmb(wxWindow* parent, wxWindowID id, int kind, Option option = NoOption);

    // -1 when nothing is selected; the selected year for a year selector;
    // the selected index otherwise (0 = Januar .. 11 = Dezember), and -1
    // for "Gesamtjahr", the whole year.
    int getIData() const;

    int kind() const { return m_kind; }

private:
    int m_kind;
};
