/*
 * Finds account rows whose stored sums differ from the ledger and puts the recomputed lines in
 * their place. Checking and correcting share one step: the cells of a row go to
 * lbKCOb::checkLineAllYears, and when that reports a difference the new line is taken from cmpLine
 * before the next row is checked. Saving runs the same correction on a list freshly read from the
 * file.
 */
#include "core/accounts/lbAccountCheck.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"

#include <algorithm>

namespace {
wxArrayString rowFields(const lbRows& list, int row) {
    wxArrayString fields;
    for (int c = 0; c < list.columnCount(); ++c)
        fields.Add(list.cell(row, c));
    return fields;
}
} // namespace

std::vector<lbCheckedRow> lbCheckAccountRows(lbKCOb& queries, const lbRows& list) {
    std::vector<lbCheckedRow> differing;
    for (int r = 0; r < list.rowCount(); ++r)
        if (queries.checkLineAllYears(rowFields(list, r)))
            differing.push_back({r, queries.cmpLine()});
    return differing;
}

int lbApplyAccountCorrections(lbKCOb& queries, const wxArrayString& numbers, lbRows& target) {
    int changed = 0;
    for (const wxString& number : numbers) {
        for (int r = 0; r < target.rowCount(); ++r) {
            if (target.cell(r, KN_NR) != number)
                continue;
            if (queries.checkLineAllYears(rowFields(target, r))) {
                const wxArrayString& line = queries.cmpLine();
                // The recomputed line and the target may differ in width, so the shorter one sets
                // the limit.
                const int cells = std::min(static_cast<int>(line.size()), target.columnCount());
                for (int c = 0; c < cells; ++c)
                    target.setCell(r, c, line[c]);
                ++changed;
            }
            // The first row with this number ends the search, even when it needed no change.
            break;
        }
    }
    if (changed > 0)
        target.refresh();
    return changed;
}

int lbSaveAccountCorrections(lbKCOb& queries, const wxArrayString& numbers) {
    wxString path;
    if (!lbF || !lbF->file || !queries.getKFile(path))
        return 0;
    lbMemRows list(lbColumnCount(stKoNu));
    // Stopping here on an empty or failed read keeps the file from being overwritten with an empty
    // list.
    if (lbF->file->readCSVFile(path, list, false, ';') <= 0)
        return 0;
    lbApplyAccountCorrections(queries, numbers, list);
    return lbF->file->saveCSVFile(path, list);
}
