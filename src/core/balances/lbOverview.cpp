#include "core/balances/lbOverview.h"

#include "core/accounts/lbKCOb.h"
#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <algorithm>
#include <cmath>

const char* const lbLiquidPrefix = "28";

namespace {

// Amount of a balance row (cells: number, name, type, amount, side) as
// debit minus credit.
int64_t debitMinusCredit(const lbRows& rows, int r) {
    int64_t cents = 0;
    if (!lbBiCalOb::parseCents(rows.cell(r, 3), cents))
        return 0;
    const wxString side = rows.cell(r, 4);
    return side == "H" ? -cents : side == "S" ? cents : 0;
}

wxString monthShort(int m) {
    return wxString(stMoNa[m]).Left(3);
}

} // namespace

const char* lbChartColour(lbChartInk ink) {
    switch (ink) {
    case lbChartInk::Axis:
        return "#404040";
    case lbChartInk::Grid:
        return "#d0d0d0";
    case lbChartInk::Revenue:
        return "#2e7d32";
    case lbChartInk::Expense:
        return "#c62828";
    case lbChartInk::Result:
        return "#1565c0";
    case lbChartInk::Liquid:
        return "#ef6c00";
    case lbChartInk::Text:
        return "#202020";
    }
    return "#000000";
}

namespace {

wxString number(double v) {
    return wxString::FromCDouble(std::round(v * 10) / 10, 1);
}

} // namespace

bool lbReadOverview(lbKCOb& queries, int year, lbOverview& out) {
    out = lbOverview();
    out.year = year;
    wxString path, list;
    if (!queries.getKFile(path) || !lbReadTextFile(path, list))
        return false;
    const std::vector<wxString> types = {"EFE", "EFA", "BSA"};
    int64_t liquid = 0;
    for (int m = 0; m < 12; ++m) {
        lbMemRows revenue(5), expense(5), assets(5);
        queries.readTyLists({&revenue, &expense, &assets}, types, year, m, list);
        lbOverviewMonth& month = out.months[m];
        for (int r = 0; r < revenue.rowCount(); ++r)
            month.revenue -= debitMinusCredit(revenue, r);
        for (int r = 0; r < expense.rowCount(); ++r)
            month.expense += debitMinusCredit(expense, r);
        for (int r = 0; r < assets.rowCount(); ++r)
            if (assets.cell(r, 0).StartsWith(lbLiquidPrefix))
                liquid += debitMinusCredit(assets, r);
        month.result = month.revenue - month.expense;
        month.liquid = liquid;
    }
    return true;
}

wxString lbOverviewTitle(int year) {
    return wxString::Format(wxString::FromUTF8("Jahresübersicht %d"), year);
}

wxString lbOverviewLegend(lbChartInk ink) {
    switch (ink) {
    case lbChartInk::Revenue:
        return wxString::FromUTF8("Erträge");
    case lbChartInk::Expense:
        return "Aufwendungen";
    case lbChartInk::Result:
        return "Ergebnis";
    case lbChartInk::Liquid:
        return "Bank und Kasse (Monatsende)";
    default:
        return wxString();
    }
}

wxString lbAxisAmount(int64_t euros) {
    return lbDisplayWhole(euros);
}

std::vector<int64_t> lbAxisTicks(int64_t low, int64_t high) {
    low = std::min<int64_t>(low, 0);
    high = std::max<int64_t>(high, 0);
    if (high - low < 10000)
        high = low + 10000; // an empty year still gets an axis of 100 euros
    // A step of 1, 2 or 5 times a power of ten (at least one euro) that
    // gives four to seven marks.
    const double rough = static_cast<double>(high - low) / 6.0;
    int64_t power = 100;
    while (power * 10 <= rough)
        power *= 10;
    int64_t step = power;
    for (int64_t f : {1, 2, 5, 10})
        if (power * f >= rough) {
            step = power * f;
            break;
        }
    std::vector<int64_t> ticks;
    int64_t t = low >= 0 ? 0 : -((-low + step - 1) / step) * step;
    for (; t < high + step; t += step) {
        ticks.push_back(t);
        if (t >= high)
            break;
    }
    return ticks;
}

lbChartDrawing lbOverviewChart(const lbOverview& overview, int width, int height) {
    lbChartDrawing d;
    d.width = width;
    d.height = height;
    d.fontSize = std::clamp(height / 30.0, 10.0, 14.0);
    const double font = d.fontSize;
    int64_t low = 0;
    int64_t high = 0;
    for (const lbOverviewMonth& m : overview.months)
        for (int64_t v : {m.revenue, m.expense, m.result, m.liquid}) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    const std::vector<int64_t> ticks = lbAxisTicks(low, high);
    const double left = font * 6.5;
    const double right = width - font;
    const double top = font * 4.2;
    const double bottom = height - font * 2.2;
    const double plotH = std::max(bottom - top, 10.0);
    const double lo = static_cast<double>(ticks.front());
    const double hi = static_cast<double>(ticks.back());
    auto y = [&](int64_t cents) { return bottom - (static_cast<double>(cents) - lo) / (hi - lo) * plotH; };

    d.texts.push_back({left, font * 1.3, lbOverviewTitle(overview.year), 0, true});
    d.texts.push_back({left - font * 0.5, top - font * 0.6, "EUR", 2, false});
    // The legend: a mark and a text for each series, in one row.
    double x = left;
    for (lbChartInk ink :
         {lbChartInk::Revenue, lbChartInk::Expense, lbChartInk::Result, lbChartInk::Liquid}) {
        const double mid = font * 2.6;
        if (ink == lbChartInk::Liquid)
            d.lines.push_back({x, mid - font * 0.35, x + font, mid - font * 0.35, ink, 3});
        else
            d.rects.push_back({x, mid - font * 0.8, font * 0.9, font * 0.9, ink});
        d.texts.push_back({x + font * 1.3, mid, lbOverviewLegend(ink), 0, false});
        x += font * 1.3 + font * 0.55 * static_cast<double>(lbOverviewLegend(ink).length()) + font * 1.5;
    }
    for (int64_t t : ticks) {
        d.lines.push_back({left, y(t), right, y(t), t == 0 ? lbChartInk::Axis : lbChartInk::Grid, 1});
        d.texts.push_back({left - font * 0.5, y(t) + font * 0.35, lbAxisAmount(t / 100), 2, false});
    }
    d.lines.push_back({left, top, left, bottom, lbChartInk::Axis, 1});
    const double group = (right - left) / 12.0;
    const double bar = group * 0.24;
    for (int m = 0; m < 12; ++m) {
        const lbOverviewMonth& month = overview.months[m];
        const double start = left + group * m + group * 0.14;
        int k = 0;
        for (const auto& [value, ink] :
             {std::pair{month.revenue, lbChartInk::Revenue}, std::pair{month.expense, lbChartInk::Expense},
              std::pair{month.result, lbChartInk::Result}}) {
            const double y0 = y(0);
            const double y1 = y(value);
            if (value != 0)
                d.rects.push_back({start + bar * k, std::min(y0, y1), bar, std::abs(y1 - y0), ink});
            ++k;
        }
        d.liquid.emplace_back(left + group * (m + 0.5), y(month.liquid));
        d.texts.push_back({left + group * (m + 0.5), bottom + font * 1.5, monthShort(m), 1, false});
    }
    for (std::size_t i = 1; i < d.liquid.size(); ++i)
        d.lines.push_back({d.liquid[i - 1].first, d.liquid[i - 1].second, d.liquid[i].first,
                           d.liquid[i].second, lbChartInk::Liquid, 2.5});
    return d;
}

wxString lbChartSvg(const lbChartDrawing& d) {
    wxString svg =
        wxString::Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                         "viewBox=\"0 0 %d %d\" font-family=\"Arial, sans-serif\" font-size=\"%s\">\n",
                         d.width, d.height, d.width, d.height, number(d.fontSize));
    svg += wxString::Format("<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n", d.width,
                            d.height);
    auto lines = [&](bool grid) {
        for (const lbChartLine& l : d.lines)
            if ((l.ink == lbChartInk::Grid) == grid && (l.ink != lbChartInk::Liquid || !grid))
                svg += "<line x1=\"" + number(l.x1) + "\" y1=\"" + number(l.y1) + "\" x2=\"" + number(l.x2) +
                       "\" y2=\"" + number(l.y2) + "\" stroke=\"" + lbChartColour(l.ink) +
                       "\" stroke-width=\"" + number(l.width) + "\"/>\n";
    };
    lines(true); // the grid below the bars
    for (const lbChartRect& r : d.rects)
        svg += "<rect x=\"" + number(r.x) + "\" y=\"" + number(r.y) + "\" width=\"" + number(r.w) +
               "\" height=\"" + number(r.h) + "\" fill=\"" + lbChartColour(r.ink) + "\"/>\n";
    lines(false);
    for (const auto& [px, py] : d.liquid)
        svg += "<circle cx=\"" + number(px) + "\" cy=\"" + number(py) + "\" r=\"3.5\" fill=\"" +
               lbChartColour(lbChartInk::Liquid) + "\"/>\n";
    for (const lbChartText& t : d.texts)
        svg +=
            "<text x=\"" + number(t.x) + "\" y=\"" + number(t.y) + "\"" +
            (t.align == 1   ? " text-anchor=\"middle\""
             : t.align == 2 ? " text-anchor=\"end\""
                            : "") +
            (t.bold ? " font-weight=\"bold\" font-size=\"" + number(d.fontSize * 1.3) + "\"" : wxString()) +
            " fill=\"" + lbChartColour(lbChartInk::Text) + "\">" + lbGHtm::escape(t.text) + "</text>\n";
    return svg + "</svg>\n";
}

wxString lbOverviewPage(const lbOverview& overview) {
    const wxString title = lbOverviewTitle(overview.year);
    wxString page =
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\" />\n<title>" +
        lbGHtm::escape(title) +
        "</title>\n<style>body {font-family:arial; background:#ffeecc} "
        "table {border-collapse:collapse; margin:1em auto} "
        "td, th {padding:2px 10px} td.r {text-align:right; color:navy} "
        "div.chart {text-align:center}</style>\n</head>\n<body>\n<h2 style=\"text-align:center\">" +
        lbGHtm::escape(title) + "</h2>\n<div class=\"chart\">\n" +
        lbChartSvg(lbOverviewChart(overview, 960, 480)) + "</div>\n<table>\n<tr><th>Monat</th>";
    for (lbChartInk ink : {lbChartInk::Revenue, lbChartInk::Expense, lbChartInk::Result, lbChartInk::Liquid})
        page += "<th>" + lbGHtm::escape(lbOverviewLegend(ink)) + "</th>";
    page += "</tr>\n";
    int64_t revenue = 0, expense = 0;
    for (int m = 0; m < 12; ++m) {
        const lbOverviewMonth& month = overview.months[m];
        revenue += month.revenue;
        expense += month.expense;
        page += "<tr><td>" + lbGHtm::escape(wxString(stMoNa[m])) + "</td>";
        for (int64_t v : {month.revenue, month.expense, month.result, month.liquid})
            page += "<td class=\"r\">" + lbDisplayCents(v) + "</td>";
        page += "</tr>\n";
    }
    page += "<tr><th>Jahr</th><td class=\"r\"><b>" + lbDisplayCents(revenue) +
            "</b></td><td class=\"r\"><b>" + lbDisplayCents(expense) + "</b></td><td class=\"r\"><b>" +
            lbDisplayCents(revenue - expense) + "</b></td><td class=\"r\"><b>" +
            lbDisplayCents(overview.months[11].liquid) + "</b></td></tr>\n";
    return page + "</table>\n</body>\n</html>\n";
}

wxString lbOverviewFileName(int year) {
    return wxString::Format("Jahresuebersicht_%d.htm", year);
}
