/*
 * Keeps one year's figures in m_overview and lays the chart out anew from them at each paint, for
 * the client size of that moment. showYear is the step that reads the ledger; painting and
 * resizing reuse what it left there. Saving the HTML page takes a separate path that reads the
 * year again, so it needs no panel and doesn't depend on the year a panel shows.
 */
#include "gui/balances/lbOverviewPanel.h"

#include "core/accounts/lbKCOb.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbClock.h"
#include "core/store/lbFileIO.h"
#include "gui/app/lbDialogs.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

#include <cerrno>

lbOverviewPanel::lbOverviewPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(600, 300)) {
    // wxAutoBufferedPaintDC in OnPaint needs this style: the whole background is then painted
    // there and the system doesn't erase it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &lbOverviewPanel::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // The layout depends on the full size, so the entire panel is redrawn, not just the strip
        // that was uncovered.
        Refresh();
        e.Skip();
    });
}

bool lbOverviewPanel::showYear(int year) {
    m_shown = lbKO && lbReadOverview(*lbKO, year, m_overview);
    if (!m_shown) {
        // A failed read may follow a good one; the reset keeps the earlier year's figures from
        // being drawn under the new year.
        m_overview = lbOverview();
        m_overview.year = year;
    }
    Refresh();
    return m_shown;
}

void lbOverviewPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC paint(this);
    wxGCDC dc(paint);
    const wxSize size = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const lbChartDrawing d = lbOverviewChart(m_overview, size.GetWidth(), size.GetHeight());
    auto colour = [](lbChartInk ink) { return wxColour(lbChartColour(ink)); };
    // Rounds to the nearest pixel for coordinates from zero up: 79.5 becomes 80, 79.4 becomes 79.
    auto at = [](double v) { return static_cast<int>(v + 0.5); };
    // Drawing order decides what covers what: grid, axes, bars, the Liquid line with its dots,
    // then the texts on top.
    for (lbChartInk layer : {lbChartInk::Grid, lbChartInk::Axis})
        for (const lbChartLine& l : d.lines)
            if (l.ink == layer) {
                dc.SetPen(wxPen(colour(l.ink), at(l.width)));
                dc.DrawLine(at(l.x1), at(l.y1), at(l.x2), at(l.y2));
            }
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (const lbChartRect& r : d.rects) {
        dc.SetBrush(wxBrush(colour(r.ink)));
        // A value too small for a pixel still leaves a visible mark one pixel wide or high.
        dc.DrawRectangle(at(r.x), at(r.y), std::max(at(r.w), 1), std::max(at(r.h), 1));
    }
    for (const lbChartLine& l : d.lines)
        if (l.ink == lbChartInk::Liquid) {
            dc.SetPen(wxPen(colour(l.ink), at(l.width)));
            dc.DrawLine(at(l.x1), at(l.y1), at(l.x2), at(l.y2));
        }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour(lbChartInk::Liquid)));
    for (const auto& [x, y] : d.liquid)
        dc.DrawCircle(at(x), at(y), 3);
    wxFont font = GetFont();
    for (const lbChartText& t : d.texts) {
        font.SetPixelSize(wxSize(0, at(t.bold ? d.fontSize * 1.3 : d.fontSize)));
        font.SetWeight(t.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        dc.SetFont(font);
        dc.SetTextForeground(colour(lbChartInk::Text));
        wxCoord w = 0, h = 0, descent = 0;
        dc.GetTextExtent(t.text, &w, &h, &descent);
        const double left = t.align == 1 ? t.x - w / 2.0 : t.align == 2 ? t.x - w : t.x;
        // t.y is the baseline while DrawText wants the top edge: with y 100, height 16 and descent
        // 4 the text starts at 88.
        dc.DrawText(t.text, at(left), at(t.y - (h - descent)));
    }
}

bool lbSaveOverviewPage(int year) {
    lbOverview overview;
    if (!lbKO || !lbReadOverview(*lbKO, year, overview)) {
        lbMessage("Keine Kontendatei!", "Salden");
        return false;
    }
    const wxString name = lbOverviewFileName(year);
    wxString path;
    // Without a file name from getHtName nothing is written and no message appears here.
    if (!lbGHtm().getHtName(name, path, false))
        return false;
    if (!lbReplaceFile(path, lbToUtf8(lbOverviewPage(overview)), true)) {
        lbMessage(lbWriteErrorText(path, errno), "Salden");
        return false;
    }
    lbMessage("\"Html/" + name + "\" gespeichert!", "Salden");
    return true;
}

void lbAskAndSaveOverview(wxWindow* parent) {
    wxNumberEntryDialog dlg(parent, wxString::FromUTF8("Jahr der Übersicht:"), wxString(),
                            wxString::FromUTF8("Jahresübersicht speichern"), lbNow().GetYear(), 1900, 2999);
    if (dlg.ShowModal() != wxID_OK)
        return;
    lbSaveOverviewPage(static_cast<int>(dlg.GetValue()));
}
