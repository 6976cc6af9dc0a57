// lodo-cli statement: the profit-and-loss statement or the balance sheet of
// a structure file, computed by the same calls the statement windows make,
// printed as rows or written as the page the windows export.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/accounts/lbKCOb.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbBiTree.h"
#include "core/statements/lbGHtm.h"
#include "core/statements/lbGVATree.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <algorithm>
#include <vector>

namespace {

// The lines of a statement as text: each line indented by its level, its
// text, the "davon" amount, the sign and the amount in aligned columns.
wxString rowsText(const lbStTree& tree) {
    std::vector<std::vector<wxString>> table;
    for (const lbStRow& row : tree.displayRows()) {
        table.push_back({wxString(' ', 2 * static_cast<std::size_t>(row.level)) + row.cells[ST_TEXT]});
        for (int c = ST_DAVON; c < ST_COLUMNS; ++c)
            table.back().push_back(row.cells[c]);
    }
    return lbCliTable(table, [](std::size_t c) { return c != ST_TEXT; });
}

// out with "_" + side put before its extension ("bilanz.htm" becomes
// "bilanz_Aktiva.htm").
wxString sidePath(const wxString& out, const wxString& side) {
    wxFileName name(out);
    name.SetName(name.GetName() + "_" + side);
    return name.GetFullPath();
}

// Writes the page of tree to path, as the statement windows export it (the
// proposed title, three indentation columns).
bool writePage(const lbStTree& tree, const wxString& title, const wxString& path, lbCliIO& io) {
    int rows = 0;
    if (!lbReplaceFile(path, lbToUtf8(lbGHtm::pageText(tree, title, 3, rows)))) {
        lbCliWrite(io.err, lbWriteErrorText(path) + "\n");
        return false;
    }
    lbCliWrite(io.out, "Html geschrieben: " + path + "\n");
    return true;
}

} // namespace

int lbCliStatement(const lbCliArgs& args, lbCliIO& io) {
    wxString error;
    wxString name;
    if (lbCliStructureFileName(args, name, error)) {
        if (args.has("--month") && args.has("--opening"))
            error = U("--month und --opening schließen einander aus.");
        else if (args.has("--guv") && args.has("--bilanz"))
            error = U("--guv und --bilanz schließen einander aus.");
    }
    lbCliReading reading(args, io, error);
    if (!reading.ok())
        return lbCliUsage;
    const int y = reading.year();
    const int month = reading.month();
    lbCliBooks& books = reading.books();
    lbKCOb& queries = reading.queries();
    wxString accountList;
    if (!queries.getKFile(accountList)) {
        lbCliWrite(io.err, "Keine Kontendatei!\n");
        return lbCliRefused;
    }
    const int kind = lbCliStructureKind(args, name, error);
    if (kind < 0) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    const bool balanceSheet = kind == 1;
    if (args.has("--opening") && !balanceSheet) {
        lbCliWrite(io.err, U("--opening gilt nur für eine Bilanz.\n"));
        return lbCliUsage;
    }
    const bool opening = args.has("--opening");
    const int m = month - 1; // -1: the whole year, as the windows' "Gesamtjahr"
    const wxString period = lbCliPeriodText(y, month);
    // Reading the opening balance needs the account index for the types.
    if (opening && !books.loadAccounts(error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }

    lbBiDa data;
    lbStLoad result;
    wxString text;
    lbGVATree statement(data);
    lbBiSheet sheet(data);
    if (!balanceSheet) {
        result = statement.showStatement(queries, name, y, m);
        wxString expense, income;
        statement.getSuStrings(expense, income);
        text = U("Gewinn und Verlust \"") + name + "\", " + period + "\n" + rowsText(statement) +
               "Summen: Aufwand " + (expense.empty() ? wxString("0,00") : expense) + ", Ertrag " +
               (income.empty() ? wxString("0,00") : income) + "\n";
    } else {
        wxString openingAccount;
        lbBiFi().getEBK(openingAccount, false);
        result = sheet.showSheet(queries, name, y, m, opening, openingAccount);
        text = wxString(opening ? U("Eröffnungsbilanz \"") : wxString("Bilanz \"")) + name + "\", " + period +
               "\n";
        for (int s = 0; s < 2; ++s)
            text += "\n" + sheet.side(s).sideName() + "\n" + rowsText(sheet.side(s));
    }
    if (result != lbStLoad::Loaded) {
        lbCliWrite(io.err, lbBiDa::unreadableMessage(name) + "\n");
        return lbCliRefused;
    }
    const int dropped = balanceSheet ? sheet.droppedLines() : statement.droppedLines();
    if (dropped > 0)
        lbCliWrite(io.err, "\"" + name + "\" hat mehr Zeilen, als angezeigt werden.\n");

    // A statement that leaves accounts out is shown, and said to be incomplete.
    std::vector<lbUnassignedAccount> leftOut;
    for (const lbStTree* tree : balanceSheet ? std::vector<const lbStTree*>{&sheet.aktiva(), &sheet.passiva()}
                                             : std::vector<const lbStTree*>{&statement})
        leftOut.insert(leftOut.end(), tree->unassigned().begin(), tree->unassigned().end());
    const int done = leftOut.empty() ? lbCliOk : lbCliRefused;
    if (!leftOut.empty()) {
        wxString numbers;
        const std::size_t named = std::min<std::size_t>(leftOut.size(), 10);
        for (std::size_t i = 0; i < named; ++i)
            numbers += (numbers.empty() ? "" : ", ") + leftOut[i].number;
        if (named < leftOut.size())
            numbers += wxString::Format(U(" und %zu weitere"), leftOut.size() - named);
        const wxString count = leftOut.size() == 1
                                   ? U("1 Konto mit Saldo steht")
                                   : wxString::Format(U("%zu Konten mit Saldo stehen"), leftOut.size());
        lbCliWrite(io.err, count + U(" auf keiner Zeile (") + numbers +
                               U("); die Aufstellung ist unvollständig. Zuordnen: lodo-cli assign.\n"));
    }

    if (!args.has("--html")) {
        lbCliWrite(io.out, text);
        return done;
    }
    const wxString out = args.text("--html");
    const int month0 = opening ? -1 : m;
    if (!balanceSheet)
        return writePage(statement, lbGHtm::proposeName(lbGuvTitle, y, month0), out, io) ? done
                                                                                         : lbCliRefused;
    for (int s = 0; s < 2; ++s) {
        const lbBiTree& side = sheet.side(s);
        if (!writePage(side, lbGHtm::proposeName(side.sideName(), y, month0), sidePath(out, side.sideName()),
                       io))
            return lbCliRefused;
    }
    return done;
}
