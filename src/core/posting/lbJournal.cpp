/*
 * Loads month journals into lists in time-stamp order, and turns booking records into
 * ";"-separated lines that are shown in a list and appended to the month's file. A record is one
 * row with its stamp followed by rows marked "-", and sorting or inserting treats them as a block.
 * For a new booking lbJournalAddLines has to run first, since it posts the record and builds the
 * lines; lbJournalQueueLines or lbJournalSaveLines then writes them. The stamp travels as the
 * first field of the first line, from which the saving side works out the month file.
 */
#include "core/posting/lbJournal.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbClock.h"
#include "core/store/lbCsvField.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <algorithm>
#include <utility>
#include <vector>

wxString lbJournalFileName(int month0, int year) {
    return lbDbPaths::journalFileName(month0, year);
}

bool lbParseJournalFileName(const wxString& name, int& month0, int& year) {
    return lbDbPaths::journalMonthOf(name, month0, year);
}

wxString lbJournalPath(int month0, int year) {
    return lbPaths().journal(month0, year);
}

wxString lbJournalPathForStamp(const wxString& stamp) {
    int month0 = 0, year = 0;
    if (!lbStampMonthYear(stamp, month0, year)) {
        const wxDateTime now = lbNow();
        month0 = static_cast<int>(now.GetMonth());
        year = now.GetYear();
    }
    return lbJournalPath(month0, year);
}

namespace {

// The rows of list as records: [first row, end) of every record, a row
// beginning a record unless it is a continuation row ("-").
std::vector<std::pair<int, int>> journalRecords(const lbRows& list) {
    // Every row lands in exactly one range: first cells stamp, "-", "-", stamp give [0, 3) and [3,
    // 4). A "-" in the very first row has no record to extend and begins one itself.
    std::vector<std::pair<int, int>> records;
    const int rows = list.rowCount();
    for (int r = 0; r < rows; ++r) {
        const wxString* datum = list.cellRef(r, 0);
        const bool continues = lbIsContinuation(datum ? *datum : list.cell(r, 0));
        if (continues && !records.empty())
            records.back().second = r + 1;
        else
            records.emplace_back(r, r + 1);
    }
    return records;
}

// Puts the records of list into time-stamp order (newest first or oldest
// first), equal stamps keeping their order. A list already in order is left
// untouched, so a journal saved day by day costs one look at each stamp.
void sortJournalRecords(lbRows& list, bool newestFirst) {
    const std::vector<std::pair<int, int>> records = journalRecords(list);
    std::vector<wxString> keys;
    keys.reserve(records.size());
    bool sorted = true;
    for (const auto& [first, end] : records) {
        keys.push_back(lbJournalSortKey(list.cell(first, 0)));
        if (keys.size() > 1) {
            const wxString& before = keys[keys.size() - 2];
            // Equal neighbours count as sorted, which agrees with the stable sort below leaving
            // them in place.
            sorted = sorted && (newestFirst ? before >= keys.back() : before <= keys.back());
        }
    }
    if (sorted)
        return;
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Record numbers are sorted instead of rows, so continuation rows move with their stamp row.
    // The comparison has to stay strict: with >= or <= equal keys would break the ordering
    // std::stable_sort requires.
    std::stable_sort(order.begin(), order.end(), [&keys, newestFirst](size_t a, size_t b) {
        return newestFirst ? keys[a] > keys[b] : keys[a] < keys[b];
    });
    const int columns = list.columnCount();
    // All cells are copied out before the first setCell, because writing row 0 overwrites a record
    // that may belong further down. The number of rows stays the same, so the list is refilled in
    // place.
    std::vector<std::vector<wxString>> cells;
    cells.reserve(static_cast<size_t>(list.rowCount()));
    for (size_t i : order)
        for (int r = records[i].first; r < records[i].second; ++r) {
            std::vector<wxString>& row = cells.emplace_back();
            row.reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row.push_back(list.cell(r, c));
        }
    for (size_t r = 0; r < cells.size(); ++r)
        for (int c = 0; c < columns; ++c)
            list.setCell(static_cast<int>(r), c, cells[r][static_cast<size_t>(c)]);
    list.refresh();
}

} // namespace

wxString lbJournalSortKey(const wxString& stamp) {
    int month0 = 0, year = 0;
    if (!lbStampMonthYear(stamp, month0, year))
        return wxString();
    // "dd.mm.yyyy hh:mm:ss" -> "yyyymmddhhmmss"; a date alone sorts first
    // among the stamps of its day.
    wxString key = stamp.Mid(6, 4) + stamp.Mid(3, 2) + stamp.Mid(0, 2);
    if (stamp.length() >= 19 && stamp[10] == ' ')
        key += stamp.Mid(11, 2) + stamp.Mid(14, 2) + stamp.Mid(17, 2);
    // The parts stand in falling weight at fixed width, so comparing keys as text compares times:
    // "05.03.2024 14:07:09" gives "20240305140709", which is below "20240401" for 01.04.2024.
    return key;
}

int lbJournalLoad(lbRows& list, const wxString& fileName, bool reverse) {
    const wxString dir = lbPaths().journalDir();
    if (dir.empty())
        return 0;
    wxString name = fileName;
    if (name.empty()) {
        const wxDateTime now = lbNow();
        name = lbJournalFileName(static_cast<int>(now.GetMonth()), now.GetYear());
    }
    const wxString path = dir + wxFileName::GetPathSeparator() + name;
    // Read newest saved first (or in file order), then put into stamp order:
    // for equal stamps the reading's order stays.
    const int rows =
        reverse ? lbF->file->readRevCSVFile(path, list, ';') : lbF->file->readCSVFile(path, list, false, ';');
    if (rows > 0)
        sortJournalRecords(list, reverse);
    return rows;
}

wxString lbJournalLine(const wxString& first, const lbRows& booking, int row) {
    // first goes in unquoted, so BeforeFirst(';') can later read the stamp back from the line.
    // With first "-" and cells "1200" and "Bank" the line is "-;1200;Bank;".
    wxString line = first + ";";
    const int columns = booking.columnCount();
    for (int c = 0; c < columns; ++c)
        line += lbCsvCell(booking.cell(row, c)) + ';';
    return line;
}

int lbJournalAddLines(lbRows& journal, lbRows& booking, const wxString& stamp, wxArrayString& lines,
                      int* shownAt) {
    if (shownAt)
        *shownAt = -1;
    const int n = booking.rowCount();
    if (n <= 0)
        return 0;
    if (!lbF || !lbF->ini)
        return 0;
    const wxString t = stamp.empty() ? lbJetzt() : stamp;
    // The posting comes before any change to journal or lines, so a refused booking leaves both
    // untouched. t is fixed beforehand, which gives the posting and the journal lines the same
    // stamp.
    const int r = lbF->ini->updateKoLi(booking, t);
    if (r <= 0)
        return r;

    lines.Empty();
    const int columns = booking.columnCount();
    const bool show = journal.columnCount() == columns + 1;
    int at = 0;
    if (show) {
        // Before the first record that is not newer than this one.
        const wxString key = lbJournalSortKey(t);
        // Stays at the end when every record shown is newer. The new record goes in front of one
        // with an equal key, so of two bookings with one stamp the later one stands on top.
        at = journal.rowCount();
        for (const auto& [first, end] : journalRecords(journal)) {
            if (lbJournalSortKey(journal.cell(first, 0)) <= key) {
                at = first;
                break;
            }
        }
        if (shownAt)
            *shownAt = at;
    }
    for (int i = 0; i < n; ++i) {
        const wxString first = i == 0 ? t : wxString("-");
        lines.Add(lbJournalLine(first, booking, i));
        if (!show)
            continue;
        // The record's lines in their own order.
        const int row = journal.insertRow(at + i);
        journal.setCell(row, 0, first);
        for (int c = 0; c < columns; ++c)
            journal.setCell(row, c + 1, booking.cell(i, c));
    }
    if (show)
        journal.refresh();
    return n;
}

wxString lbJournalQueueLines(lbPostingTx& tx, const wxArrayString& lines) {
    if (lbDatabasePath().empty())
        return wxString();
    const wxString stamp = lines.empty() ? wxString() : lines[0].BeforeFirst(';');
    const wxString file = lbJournalPathForStamp(stamp);
    std::string bytes;
    // CR LF is added after the cleaning, which would turn it into blanks. All lines go to the file
    // chosen by the first one, as the "-" lines carry no date of their own.
    for (const wxString& line : lines)
        bytes += lbToUtf8(lbCleanLineText(line)) + "\r\n";
    // All lines in one append, so a record is never left half written.
    if (!bytes.empty())
        tx.append(file, bytes);
    return file;
}

bool lbJournalSaveLines(const wxArrayString& lines, wxString* path) {
    if (path)
        path->clear();
    const wxString db = lbDatabasePath();
    if (db.empty())
        return false;
    lbPostingTx tx(db, lines.empty() ? wxString() : lines[0].BeforeFirst(';'));
    const wxString file = lbJournalQueueLines(tx, lines);
    // Set before the commit, so the caller can name the file when writing fails.
    if (path)
        *path = file;
    return tx.commit().saved();
}

wxArrayString lbJournalBiLines(const wxArrayString& lines, const wxString& firstField) {
    wxArrayString journal;
    wxArrayString fields;
    for (const wxString& line : lines) {
        lbIni::fillTabArray(fields, line);
        // Each line gets firstField, not just the first one as in lbJournalAddLines. With
        // firstField "05.03.2024" the fields "1200" and "Bank" become "05.03.2024;1200;Bank;".
        wxString out = lbCsvCell(lbCleanField(firstField)) + ";";
        for (const wxString& field : fields)
            out += lbCsvCell(lbCleanField(field)) + ";";
        journal.Add(out);
    }
    return journal;
}

bool lbJournalSaveBiLines(const wxArrayString& lines, const wxString& firstField, wxString* path) {
    if (path)
        path->clear();
    if (lbDatabasePath().empty())
        return false;
    return lbJournalSaveLines(lbJournalBiLines(lines, firstField), path);
}
