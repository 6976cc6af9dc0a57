// Journal window (kind 1, page "Journal"): the user picks a month and a year
// and "zeige" shows that month's journal in file order; the current month is
// shown when the window opens, a month without a journal file shows an empty
// list, and the month shown is read again whenever the page is shown again.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbDateCmb;
class lbJourLi;

// Identifiers inside the journal window.
constexpr int lbID_JOUR_SHOW = 327; // button "zeige"
constexpr int lbID_JOUR_LIST = 500; // the journal list

class lbJourWin : public lbWorkWin {
public:
    lbJourWin(wxWindow* notebook, int kind);

    // "zeige": loads the file month + "_" + year + ".csv" of the two
    // selectors in file order.
    void OnShow(wxCommandEvent& event);
    // Shows the month of the selectors (an empty list when it has no file);
    // the number of rows.
    int showChosenMonth();
    // The page shown again: the month shown is read afresh, so that records
    // saved since (in the entry window, by lodo-cli) are there.
    void pageShown() override;

    lbJourLi* list() const { return m_list; }

private:
    lbDateCmb* m_years = nullptr;
    lbDateCmb* m_months = nullptr;
    lbJourLi* m_list = nullptr;
    // The month and year on show (as the selectors gave them).
    int m_shownMonth = 0;
    int m_shownYear = 0;

    int showMonth();

    wxDECLARE_EVENT_TABLE();
};
