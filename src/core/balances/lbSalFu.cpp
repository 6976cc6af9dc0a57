/*
 * Writes a balance list to its semicolon-separated file and adds the list up to one signed sum.
 * salFileSave gets the path from salFileName, which also makes the directories, and hands the rows
 * to the shared file writer. debitFirst chooses the sign rule for an account type; its answer is
 * the flag checkedSum expects, and sumText turns that sum into text.
 */
#include "core/balances/lbSalFu.h"

#include "core/accounts/lbLedgerLine.h"
#include "core/app/lbFu.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbRows.h"

#include <wx/filename.h>

lbSalFu* lbSF = nullptr;

const lbColumn stSaldNu[] = {
    {L"Konto Nr", 1, 90}, {L"Name", 4, 160}, {L"Schlüssel", 3, 50},
    {L"Saldo", 0, 80},    {L"Seite", 2, 40}, {L"", 0, 0},
};

wxString lbSalFu::headLine() {
    wxString line;
    // The loop stops at the entry with an empty heading, so stSaldNu must keep that entry last.
    for (const lbColumn* c = stSaldNu; c->heading[0] != 0; ++c) {
        line += c->heading;
        line += ';';
    }
    return line;
}

bool lbSalFu::salFileName(wxString& path, const wxString& type, int year, int month) {
    path = lbPaths().balanceFile(lbTypeNumber(type), year, month);
    if (path.empty())
        return false;
    // A directory that cannot be made is reported by the write into it,
    // which names the file.
    lbFsMakeDirs(wxFileName(path).GetPath());
    return true;
}

int lbSalFu::salFileSave(const lbRows& list, const wxString& header, const wxString& type, int year,
                         int month, wxString* path) {
    if (path)
        path->clear();
    if (lbDatabasePath().empty() || list.rowCount() == 0)
        return 0;
    wxString file;
    if (!salFileName(file, type, year, month))
        return -1;
    // Set before the write, so the caller can name the file even when saving fails.
    if (path)
        *path = file;
    return lbF->file->saveCSVFile(file, list, header, ';');
}

bool lbSalFu::debitFirst(const wxString& type) {
    return type != "BSP" && type != "EFE";
}

// With debitFirst, a row of 100,00 on "S" and one of 30,00 on "H" give 10000 - 3000 = 7000 cents;
// without it the same rows give -7000.
int64_t lbSalFu::checkedSum(const lbRows& list, bool debitFirst) {
    const wxString subtracted = debitFirst ? "H" : "S";
    const wxString added = debitFirst ? "S" : "H";
    int64_t total = 0;
    for (int r = 0; r < list.rowCount(); ++r) {
        const wxString side = list.cell(r, SD_SIDE);
        // Wrapping (lbAddCents): a sheet edited by hand may give absurd
        // balances, and they must not make the sum undefined.
        if (side == subtracted)
            total = lbCentsDifference(total, lbBiFi::getLW(list.cell(r, SD_AMOUNT), 100));
        else if (side == added)
            lbAddCents(total, lbBiFi::getLW(list.cell(r, SD_AMOUNT), 100));
    }
    return total;
}

wxString lbSalFu::sumText(int64_t cents) {
    return cents == 0 ? wxString("0,00") : lbBiFi::forVal(cents);
}
