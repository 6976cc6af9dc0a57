/*
 * Keeps a list of fixed assets in a semicolon-separated file and does the row work on it. Loading,
 * saving and archiving take their file name from lbAbscPath; archiving saves first, then copies
 * the saved bytes under a dated name. The sums go through one adder in whole cents. Moving and
 * deleting change only the rows in memory, so they reach the file with the next save.
 */
#include "core/assets/lbAbsc.h"

#include "core/store/lbCents.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdint>

// The entries stand in the order of lbAbscColumn, whose values index the cells, and the empty
// heading ends the loop in lbAbscHeadLine.
const lbColumn stAbsLi[] = {
    {L"Sache", AK_PLAIN, 200},    {L"Methode", AK_METHOD, 100},   {L"Preis", AK_AMOUNT, 80},
    {L"wie oft", AK_PLAIN, 50},   {L"Datum ab", AK_DATE, 80},     {L"Datum zuletzt", AK_DATE, 80},
    {L"Betrag", AK_AMOUNT, 80},   {L"Restwert", AK_AMOUNT, 80},   {L"Datum nächst", AK_DATE, 80},
    {L"Anz. noch", AK_PLAIN, 50}, {L"Bemerkung  ", AK_TEXT, 250}, {L"", 0, 0},
};

const wchar_t* const chs[] = {L"linear ", L"degressiv", L"Leistungsabhängig ", L""};

namespace {

const wchar_t* const kFileName = L"Sachanlagen.csv";

// Adds the amount of text to sum; cells that are not amounts (and a sum that
// would leave the 64-bit range) add nothing.
void addCell(int64_t& sum, const wxString& text) {
    int64_t cents = 0;
    int64_t total = 0;
    // The built-in stores a wrapped value in total on overflow, so sum is assigned only when the
    // result fits.
    if (lbParseCents(text, cents, true) && !__builtin_add_overflow(sum, cents, &total))
        sum = total;
}

// A positive total as "1967,17" or "1200"; "" for 0 or below.
wxString positiveText(int64_t cents) {
    if (cents <= 0)
        return wxString();
    wxString text = lbFormatCents(cents);
    if (text.EndsWith(",00"))
        text.RemoveLast(3);
    return text;
}

} // namespace

wxString lbAbscMethod(int index) {
    // Walking up to the empty end entry lets a negative or too large index fall through instead of
    // reading outside the table.
    for (int i = 0; chs[i][0]; ++i)
        if (i == index)
            return wxString(chs[i]).Trim(true);
    return wxString();
}

wxString lbAbscHeadLine() {
    wxString head;
    for (int i = 0; stAbsLi[i].heading[0]; ++i)
        head << stAbsLi[i].heading << ";";
    return head;
}

wxString lbAbscCell(const wxString& text) {
    return lbCleanLineText(text);
}

bool lbAbscPath(const wxString& db, const wxString& name, bool archive, wxString& path) {
    const wxString dir = lbDbPaths(db).depreciationDir(archive);
    if (dir.empty())
        return false;
    const wxString file = name.empty() ? wxString(kFileName) : name;
    path = dir + wxFileName::GetPathSeparator() + (archive ? lbNow().Format("%Y-%m-%d") + "_" + file : file);
    // A directory that cannot be made is named as the place of the failure.
    wxString failed;
    if (!lbFsMakeDirs(dir, &failed)) {
        path = failed;
        return false;
    }
    return true;
}

int lbAbscLoad(lbFile& file, lbRows& list, const wxString& name) {
    wxString path;
    // Asking for the path also creates a missing directory, even though this only reads.
    if (!lbAbscPath(file.getDB(), name, false, path))
        return 0;
    return file.readCSVFile(path, list, true, ';');
}

int lbAbscSave(lbFile& file, const lbRows& list, wxString& path, const wxString& name) {
    path.clear();
    if (!lbAbscPath(file.getDB(), name, false, path))
        return -1;
    // Cleaning works on a copy, so the caller's list keeps its cells as typed.
    lbMemRows cells(AC_COUNT);
    for (int r = 0; r < list.rowCount(); ++r) {
        const int row = cells.appendRow();
        for (int c = 0; c < AC_COUNT; ++c)
            cells.setCell(row, c, lbAbscCell(list.cell(r, c)));
    }
    if (cells.rowCount() == 0) {
        // The data store writes nothing for an empty list; here the deleted
        // rows must stay deleted, so the header goes out alone.
        return lbReplaceFile(path, lbToUtf8(lbAbscHeadLine() + "\r\n"), true) ? 0 : -1;
    }
    return file.saveCSVFile(path, cells, lbAbscHeadLine(), ';');
}

int lbAbscArchive(lbFile& file, const lbRows& list, wxString& path, const wxString& name) {
    if (list.rowCount() == 0)
        return AA_EMPTY;
    if (lbAbscSave(file, list, path, name) <= 0)
        return AA_SAVE_FAILED;
    std::string bytes;
    // path is reused for the copy below, so the saved file's name is kept here for reading it
    // back.
    const wxString saved = path;
    if (!lbAbscPath(file.getDB(), name, true, path))
        return AA_COPY_FAILED;
    if (!lbReadFileBytes(saved, bytes) || !lbReplaceFile(path, bytes, false))
        return AA_COPY_FAILED;
    return AA_DONE;
}

wxString lbAbscSumYear(const lbRows& list, int year, int dateColumn, int amountColumn) {
    int64_t sum = 0;
    for (int r = 0; r < list.rowCount(); ++r) {
        wxString date = list.cell(r, dateColumn);
        date.Trim(true);
        bool counts;
        // "31.12.2024" has ten characters and counts for 2024 by its last four; "5.3.2024" has
        // eight, so it counts only when year is 0.
        if (date.length() > 9) {
            long y = 0;
            counts = date.Right(4).ToLong(&y) && y == year;
        } else {
            counts = year == 0;
        }
        if (counts)
            addCell(sum, list.cell(r, amountColumn));
    }
    return positiveText(sum);
}

wxString lbAbscSumColumn(const lbRows& list, int column) {
    int64_t sum = 0;
    for (int r = 0; r < list.rowCount(); ++r)
        addCell(sum, list.cell(r, column));
    return positiveText(sum);
}

int lbAbscMove(lbRows& list, int row, int step) {
    const int target = row + step;
    if (row < 0 || row >= list.rowCount() || target < 0 || target >= list.rowCount() || step == 0)
        return -1;
    for (int c = 0; c < list.columnCount(); ++c) {
        const wxString a = list.cell(row, c);
        list.setCell(row, c, list.cell(target, c));
        list.setCell(target, c, a);
    }
    list.refresh();
    return target;
}

int lbAbscDelete(lbRows& list, std::vector<int> rows) {
    // Sorting comes first because std::unique drops only neighbouring duplicates; the deletion
    // order and rows.front() below rely on it too.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= list.rowCount(); }),
               rows.end());
    if (rows.empty())
        return -1;
    // Going from the highest row down keeps the remaining indices valid, since a deletion shifts
    // only the rows after it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        list.deleteRow(*it);
    list.refresh();
    if (list.rowCount() == 0)
        return -1;
    // Deleting rows 1 and 3 of five leaves three and selects row 1; deleting 3 and 4 selects row
    // 2, the new last one.
    return std::min(rows.front(), list.rowCount() - 1);
}
