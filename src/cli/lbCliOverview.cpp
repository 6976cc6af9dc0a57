// lodo-cli overview: the year at a glance, the revenue, expenses and result
// of each month and bank and cash at its end, printed as a table or written
// as the page with the chart that the balance windows save.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/accounts/lbKCOb.h"
#include "core/balances/lbOverview.h"
#include "core/statements/lbBiCalOb.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include <algorithm>
#include <cerrno>

int lbCliOverview(const lbCliArgs& args, lbCliIO& io) {
    wxString error;
    if (args.has("--month"))
        error = wxString::FromUTF8("Die Jahresübersicht gilt einem ganzen Jahr; --month gibt es hier nicht.");
    lbCliReading reading(args, io, error);
    if (!reading.ok())
        return lbCliUsage;
    const int year = reading.year();
    lbKCOb& queries = reading.queries();
    lbOverview overview;
    if (!lbReadOverview(queries, year, overview)) {
        lbCliWrite(io.err, "Keine Kontendatei!\n");
        return lbCliRefused;
    }
    if (args.has("--html")) {
        const wxString out = args.text("--html");
        if (!lbReplaceFile(out, lbToUtf8(lbOverviewPage(overview)))) {
            lbCliWrite(io.err, lbWriteErrorText(out, errno) + "\n");
            return lbCliRefused;
        }
        lbCliWrite(io.out, "Html geschrieben: " + out + "\n");
        return lbCliOk;
    }
    // The table: month, then the four figures right-aligned.
    const wxString heads[] = {"Monat", lbOverviewLegend(lbChartInk::Revenue),
                              lbOverviewLegend(lbChartInk::Expense), lbOverviewLegend(lbChartInk::Result),
                              "Bank und Kasse"};
    std::vector<std::vector<wxString>> rows = {{heads[0], heads[1], heads[2], heads[3], heads[4]}};
    for (int m = 0; m < 12; ++m) {
        const lbOverviewMonth& v = overview.months[m];
        rows.push_back({wxString(stMoNa[m])});
        for (int64_t cents : {v.revenue, v.expense, v.result, v.liquid})
            rows.back().push_back(cents == 0 ? wxString("0,00") : lbBiCalOb::amountText(cents));
    }
    const wxString text =
        lbOverviewTitle(year) + "\n" + lbCliTable(rows, [](std::size_t c) { return c > 0; });
    lbCliWrite(io.out, text);
    return lbCliOk;
}
