// lodo-cli balances: the balance list of the balance windows, for one
// account type or all types of the account list, as a table or as the
// balance files' CSV.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/balances/lbSalFu.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include <algorithm>
#include <vector>

namespace {

// The list as a table with aligned columns, amounts to the right, and the
// sum as the balance window shows it.
wxString table(const lbRows& list, const wxString& type, const wxString& period) {
    const wxString label = lbTypeDirectory(lbTypeNumber(type));
    wxString text =
        label + " (" + (type.empty() ? wxString::FromUTF8("ohne Schlüssel") : type) + "), " + period + "\n";
    // The columns but the type key (the block's heading names the type).
    auto row = [](auto cell) {
        std::vector<wxString> cells;
        for (int c = 0; c < SD_COUNT; ++c)
            if (c != SD_KEY)
                cells.push_back(cell(c));
        return cells;
    };
    std::vector<std::vector<wxString>> rows = {row([](int c) { return wxString(stSaldNu[c].heading); })};
    for (int r = 0; r < list.rowCount(); ++r)
        rows.push_back(row([&](int c) { return list.cell(r, c); }));
    text += lbCliTable(rows, [](std::size_t c) { return c == SD_AMOUNT - 1; });
    const bool debit = lbSalFu::debitFirst(type);
    text += label + (debit ? " Summe (S-H): " : " Summe (H-S): ") +
            lbSalFu::sumText(lbSalFu::checkedSum(list, debit)) + "\n";
    return text;
}

} // namespace

int lbCliBalances(const lbCliArgs& args, lbCliIO& io) {
    lbCliReading reading(args, io);
    if (!reading.ok())
        return lbCliUsage;
    const int year = reading.year();
    const int month = reading.month();
    lbKCOb& queries = reading.queries();
    wxString accountList;
    if (!queries.getKFile(accountList)) {
        lbCliWrite(io.err, "Keine Kontenliste in \"" + accountList + "\".\n");
        return lbCliRefused;
    }
    // One reading of the account list serves every type.
    wxString accounts;
    if (!lbReadTextFile(accountList, accounts)) {
        lbCliWrite(io.err, "Die Kontenliste \"" + accountList + "\" konnte nicht gelesen werden.\n");
        return lbCliRefused;
    }
    const std::vector<wxString> types =
        args.has("--type") ? std::vector<wxString>{args.text("--type")} : lbKCOb::typeCodes(accounts);
    const bool csv = args.has("--csv");
    const wxString period = lbCliPeriodText(year, month);
    // The CSV is the balance files' own: their header once, then the rows of
    // every type as the data store writes them.
    std::string bytes = csv ? lbFile::csvBytes(lbMemRows(SD_COUNT), lbSalFu::headLine(), ';') : std::string();
    wxString text;
    // All types at once: their sheets are summed together.
    std::vector<lbMemRows> lists(types.size(), lbMemRows(SD_COUNT));
    std::vector<lbRows*> targets;
    for (lbMemRows& list : lists)
        targets.push_back(&list);
    queries.readTyLists(targets, types, year, month - 1, accounts);
    for (std::size_t i = 0; i < types.size(); ++i) {
        const lbMemRows& list = lists[i];
        if (csv) {
            bytes += lbFile::csvBytes(list, wxString(), ';');
        } else {
            text += (i > 0 ? "\n" : "") + table(list, types[i], period);
        }
    }
    lbCliWrite(io.out, csv ? wxString::FromUTF8(bytes) : text);
    return lbCliOk;
}
