// The year at a glance in a balance window: the chart of the core layout
// (lbOverviewChart) drawn with the toolkit's own drawing at the panel's
// size, and the page "Html/Jahresuebersicht_<year>.htm" written from the
// same figures.
#pragma once

#include "core/balances/lbOverview.h"

#include <wx/panel.h>

class lbOverviewPanel : public wxPanel {
public:
    lbOverviewPanel(wxWindow* parent, wxWindowID id);

    // Reads the figures of a year afresh and draws them. False without an
    // account list (the chart then stays empty).
    bool showYear(int year);
    const lbOverview& overview() const { return m_overview; }
    bool shown() const { return m_shown; }

private:
    void OnPaint(wxPaintEvent& event);

    lbOverview m_overview;
    bool m_shown = false;
};

// Writes the page of a year's overview into the database's "Html"
// directory and says so in a message box (title "Salden"); a write error or
// a database without account list is reported. True when written.
bool lbSaveOverviewPage(int year);
// "Jahresübersicht speichern": asks for the year (the current one proposed),
// then lbSaveOverviewPage.
void lbAskAndSaveOverview(wxWindow* parent);
