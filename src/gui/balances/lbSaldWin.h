// Balance window: two balance lists side by side for a chosen year and
// month (or the whole year), a signed sum above each, reading both from the
// ledger sheets and saving both as balance files. The profit-and-loss page
// (lbGewWin) and the stock page (lbBesWin) are this window with their own
// setup.
#pragma once

#include "gui/app/lbWorkWin.h"

class lbDateCmb;
class lbOverviewPanel;
class lbSaldLi;
class wxNotebook;
class wxBookCtrlEvent;
class wxTextCtrl;

// Identifiers inside a balance window.
constexpr int lbID_SALD_SHOW = 327;       // "Salden lesen"
constexpr int lbID_SALD_SAVE = 328;       // "Salden speichern"
constexpr int lbID_SALD_LEFT_SUM = 329;   // sum of the left list
constexpr int lbID_SALD_RIGHT_SUM = 330;  // sum of the right list
constexpr int lbID_SALD_PAGES = 331;      // the pages "Salden" and "Übersicht"
constexpr int lbID_SALD_CHART = 332;      // the year's chart on "Übersicht"
constexpr int lbID_SALD_CHART_HTML = 333; // "als HTML speichern" of the chart

// What tells the two balance windows apart.
struct lbSaldSetup {
    const char* title;      // static text at the start of the top row
    const char* leftType;   // account type code of the left list (sum S-H)
    const char* rightType;  // account type code of the right list (sum H-S)
    const char* leftLabel;  // label before the left sum
    const char* rightLabel; // label before the right sum
};

// Expense against revenue accounts, and asset against liability accounts.
extern const lbSaldSetup stGewSetup;
extern const lbSaldSetup stBesSetup;

class lbSaldWin : public lbWorkWin {
public:
    lbSaldWin(wxWindow* notebook, int kind, const lbSaldSetup& setup);

    // "Salden lesen": both lists for the selected year and month, then the
    // two sums.
    void OnShow(wxCommandEvent& event);
    // "Salden speichern": both lists into the balance files of the period
    // they were read for.
    void OnSave(wxCommandEvent& event);

    // The page "Übersicht" (shown by selecting it, or "Salden lesen" while
    // it is shown): the chart of the selected year; its button writes the
    // page "Html/Jahresuebersicht_<year>.htm".
    lbOverviewPanel* chart() const { return m_chart; }
    wxNotebook* pages() const { return m_pages; }

    lbSaldLi* leftList() const { return m_left; }
    lbSaldLi* rightList() const { return m_right; }
    bool hasRead() const { return m_read; }

private:
    const lbSaldSetup& m_setup;
    lbDateCmb* m_years = nullptr;
    lbDateCmb* m_months = nullptr;
    lbSaldLi* m_left = nullptr;
    lbSaldLi* m_right = nullptr;
    wxTextCtrl* m_leftSum = nullptr;
    wxTextCtrl* m_rightSum = nullptr;
    bool m_read = false;
    wxNotebook* m_pages = nullptr;
    lbOverviewPanel* m_chart = nullptr;

    void OnPage(wxBookCtrlEvent& event);
    void showChart();

    wxDECLARE_EVENT_TABLE();
};
