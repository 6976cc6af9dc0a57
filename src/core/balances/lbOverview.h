// The year at a glance: for each of the twelve months of a year the revenue,
// the expenses and the result of the profit-and-loss accounts, and the
// balance of bank and cash at the month's end; drawn as a chart (bars for
// the three figures, a line for bank and cash) by one layout that both the
// balance windows (the toolkit's drawing) and the HTML page (SVG) render.
//
// Bank and cash are the asset accounts ("BSA") of the chart's group of
// liquid funds, whose numbers begin with "28" (2800 bank, 2880 cash, ...);
// their month-end balance runs from the year's first booking, the opening
// balance included, to the month's end.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class lbKCOb;

struct lbOverviewMonth {
    int64_t revenue = 0; // "EFE" accounts: credit minus debit
    int64_t expense = 0; // "EFA" accounts: debit minus credit
    int64_t result = 0;  // revenue minus expense
    int64_t liquid = 0;  // bank and cash at the month's end: debit minus credit
};

struct lbOverview {
    int year = 0;
    lbOverviewMonth months[12];
};

// The number prefix of the bank and cash accounts.
extern const char* const lbLiquidPrefix; // "28"

// Reads the year's figures through the account queries (the account list and
// the ledger sheets, each sheet once per month). False, with nothing read,
// when the database has no account list.
bool lbReadOverview(lbKCOb& queries, int year, lbOverview& out);

// ---- the chart ------------------------------------------------------------------

// What the chart is drawn of, in pixels of a width x height area with the
// origin top left: rectangles (bars, legend marks), lines (axes, grid, the
// bank-and-cash line), texts at an anchor.
enum class lbChartInk { Axis, Grid, Revenue, Expense, Result, Liquid, Text };

struct lbChartRect {
    double x, y, w, h;
    lbChartInk ink;
};
struct lbChartLine {
    double x1, y1, x2, y2;
    lbChartInk ink;
    double width;
};
struct lbChartText {
    double x, y; // the anchor: the text's baseline at x
    wxString text;
    int align; // 0 left of the anchor's x begins the text, 1 centred on it, 2 ends at it
    bool bold;
};
struct lbChartDrawing {
    int width = 0;
    int height = 0;
    std::vector<lbChartRect> rects;
    std::vector<lbChartLine> lines;
    std::vector<lbChartText> texts;
    std::vector<std::pair<double, double>> liquid; // the points of the bank-and-cash line
    double fontSize = 12;                          // pixels
};

// The colour of an ink as "#rrggbb".
const char* lbChartColour(lbChartInk ink);

// "Jahresübersicht 2024"
wxString lbOverviewTitle(int year);
// The legend's texts, in the order of lbChartInk's Revenue, Expense,
// Result, Liquid: "Erträge", "Aufwendungen", "Ergebnis", "Bank und Kasse
// (Monatsende)".
wxString lbOverviewLegend(lbChartInk ink);
// An axis amount in whole euros with thousands separators: "-12.500", "0",
// "1.250.000".
wxString lbAxisAmount(int64_t euros);
// The steps of the amount axis: from at most the smallest to at least the
// largest of the values and 0, in steps of 1, 2 or 5 times a power of ten,
// four to seven marks; in cents.
std::vector<int64_t> lbAxisTicks(int64_t low, int64_t high);

// The chart of a year for a drawing area of width x height pixels.
lbChartDrawing lbOverviewChart(const lbOverview& overview, int width, int height);

// The chart as an SVG element of its drawing's size.
wxString lbChartSvg(const lbChartDrawing& drawing);
// The page "Jahresuebersicht_<year>.htm": the title, the chart as SVG and a
// table of the monthly figures (German amounts).
wxString lbOverviewPage(const lbOverview& overview);
// "Jahresuebersicht_2024.htm"
wxString lbOverviewFileName(int year);
