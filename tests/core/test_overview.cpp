// The year at a glance: the monthly figures of the March example, the amount
// axis (German amounts, steps of 1, 2 and 5), and the chart as SVG with its
// bars, the bank-and-cash line and the page around it.
#include "core/accounts/lbKCOb.h"
#include "core/balances/lbOverview.h"

#include "../support/lbMarchExample.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The search resumes one character past each hit, not past the whole match, so overlapping
// occurrences are counted too.
int count(const wxString& text, const wxString& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(Overview, TheMonthsOfTheMarchExample) {
    lbTestDb t({.accountQueries = true, .now = wxDateTime(15, wxDateTime::Mar, 2024, 9, 0, 0)});
    ASSERT_TRUE(t.created);
    lbMemRows accounts;
    lbMakeMarchExample(t, accounts);
    // A fatal assertion inside a called function only leaves that function, so the test has to
    // look for it and stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    // Cash in April: 2880 is bank and cash too; 2400 is not.
    lbSetClock(wxDateTime(12, wxDateTime::Apr, 2024, 9, 0, 0));
    // Both postings raise bank and cash, but only this one is revenue: April gains 30000 cents of
    // revenue, while liquid gains 30000 + 100000.
    lbPostLine("2880", "5000", "300,00", "10.04.2024");
    lbPostLine("2800", "2400", "1000,00", "11.04.2024");
    ASSERT_FALSE(HasFatalFailure());
    lbKCOb kco;
    lbOverview o;
    ASSERT_TRUE(lbReadOverview(kco, 2024, o));
    EXPECT_EQ(o.year, 2024);
    // months counts from 0, so index 1 is February and 2 is March; amounts are whole cents, 950000
    // being 9.500,00.
    EXPECT_EQ(o.months[1].revenue, 0);
    EXPECT_EQ(o.months[2].revenue, 950000);
    EXPECT_EQ(o.months[2].expense, 495000);
    EXPECT_EQ(o.months[2].result, 455000);
    EXPECT_EQ(o.months[2].liquid, -205000) << "2000,00 and 50,00 paid from the bank";
    EXPECT_EQ(o.months[3].revenue, 30000);
    // Unlike revenue, liquid carries over from month to month: March's -205000 plus April's 130000
    // gives -75000.
    EXPECT_EQ(o.months[3].liquid, -205000 + 30000 + 100000);
    EXPECT_EQ(o.months[11].liquid, o.months[3].liquid) << "the balance runs on";

    lbTestDb empty({.accountQueries = true});
    lbKCOb none;
    EXPECT_FALSE(lbReadOverview(none, 2024, o)) << "no account list";
}

TEST(Overview, AxisStepsAndGermanAmounts) {
    struct Case {
        int64_t low, high;
        std::vector<int64_t> ticks;
    };
    // Ticks are multiples of the step, in cents, and enclose both ends: -580000 to 9600000 with
    // step 2000000 starts at -2000000 and ends at 10000000.
    const Case cases[] = {
        {0, 0, {0, 2000, 4000, 6000, 8000, 10000}}, // an empty year: 100 euros
        {-580000, 9600000, {-2000000, 0, 2000000, 4000000, 6000000, 8000000, 10000000}},
        {-580062, 17165127, {-5000000, 0, 5000000, 10000000, 15000000, 20000000}},
        {0, 1234500, {0, 500000, 1000000, 1500000}},
        {-300000,
         -100000,
         {-300000, -250000, -200000, -150000, -100000, -50000, 0}}, // 0 is always on the axis
    };
    for (const Case& c : cases)
        EXPECT_EQ(lbAxisTicks(c.low, c.high), c.ticks) << c.low << " " << c.high;
    // The number is only grouped, not scaled: ticks in cents must be divided by 100 first, so that
    // 1200000 is labelled 12.000.
    EXPECT_EQ(lbAxisAmount(0), "0");
    EXPECT_EQ(lbAxisAmount(-12500), "-12.500");
    EXPECT_EQ(lbAxisAmount(1250000), "1.250.000");
    EXPECT_EQ(lbAxisAmount(999), "999");
}

TEST(Overview, TheChartAsSvgAndThePage) {
    lbOverview o;
    o.year = 2024;
    // The fields are revenue, expense, result and liquid; December gets 1200000, 50000, 1150000
    // and 220000, the figures expected in the page's table below.
    for (int m = 0; m < 12; ++m)
        o.months[m] = {100000 * (m + 1), 50000, 100000 * (m + 1) - 50000, 20000 * m};
    // Liquid stays at 20000 * 4, so the line still rises through the month without bars.
    o.months[4] = {0, 0, 0, 80000}; // a month without figures draws no bars
    const lbChartDrawing d = lbOverviewChart(o, 800, 400);
    EXPECT_EQ(d.rects.size(), 3u * 11 + 3) << "three bars a month, three legend marks";
    ASSERT_EQ(d.liquid.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_GT(d.liquid[i].first, i == 0 ? 0 : d.liquid[i - 1].first);
        // SVG's y grows downwards, so a rising balance means a y that never increases.
        EXPECT_LE(d.liquid[i].second, i == 0 ? 400 : d.liquid[i - 1].second) << "a rising balance";
    }
    for (const lbChartRect& r : d.rects) {
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, 800);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.h, 400);
    }
    const wxString svg = lbChartSvg(d);
    EXPECT_TRUE(svg.StartsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"400\""));
    EXPECT_EQ(count(svg, "<circle "), 12);
    // The leading > ties each text to a whole label; without it, 0 would also match the end of
    // 12.000.
    for (const char* text :
         {">Jan</text>", ">Mär</text>", ">Dez</text>", ">12.000</text>", ">0</text>", ">Erträge</text>",
          ">Bank und Kasse (Monatsende)</text>", ">Jahresübersicht 2024</text>"})
        EXPECT_NE(svg.find(U(text)), wxString::npos) << text;

    const wxString page = lbOverviewPage(o);
    EXPECT_TRUE(page.StartsWith("<!DOCTYPE html>"));
    EXPECT_NE(page.find("<svg "), wxString::npos);
    EXPECT_NE(page.find("<td>Dezember</td><td class=\"r\">12.000,00</td><td class=\"r\">500,00</td>"
                        "<td class=\"r\">11.500,00</td><td class=\"r\">2.200,00</td></tr>"),
              wxString::npos)
        << page;
    EXPECT_EQ(lbOverviewFileName(2024), "Jahresuebersicht_2024.htm");
}
