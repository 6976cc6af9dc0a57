/*
 * Turns the time stamp of a ledger line into the rows of the posting viewer. The parsed stamp
 * gives month and year, these give the journal file, the file is scanned for the lines of the
 * record, and each line is split into a debit and a credit row. lbLoadRecord runs this chain; a
 * step that fails leaves the list of lines empty, and lbRecordRows still runs to clear what was
 * shown before. The record numbers use the same path lookup but come from lbRecordNumbersOfFile.
 */
#include "core/ledger/lbRecordView.h"
#include "core/app/lbFu.h"
#include "core/audit/lbRecordNumbers.h"

#include "core/accounts/lbKCOb.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

#include <wx/datetime.h>
#include <wx/filename.h>

namespace {

// Field i of fields (their stored texts, lbKCOb::getArrayStr); empty when
// there is none.
wxString fieldAt(const wxArrayString& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : wxString();
}

} // namespace

bool lbParseStamp(const wxString& stamp, int& month0, int& year) {
    // Length and separators are tested first, so the fixed positions read below all lie within the
    // text.
    if (stamp.length() != 19 || stamp[2] != '.' || stamp[5] != '.' || stamp[10] != ' ' || stamp[13] != ':' ||
        stamp[16] != ':')
        return false;
    const int day = lbDigitsAt(stamp, 0, 2);
    const int month = lbDigitsAt(stamp, 3, 2);
    const int y = lbDigitsAt(stamp, 6, 4);
    const int hour = lbDigitsAt(stamp, 11, 2);
    const int minute = lbDigitsAt(stamp, 14, 2);
    const int second = lbDigitsAt(stamp, 17, 2);
    if (day < 1 || month < 1 || month > 12 || y < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    // The month is known to be 1 to 12 here, as the cast needs, and wxDateTime counts months from
    // 0. The year decides on leap days: 29.02.2024 passes, 29.02.2023 does not.
    if (day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), y))
        return false;
    // The results are written only after every test, so a refused stamp leaves the caller's values
    // alone.
    month0 = month - 1;
    year = y;
    return true;
}

bool lbRecordJournalPath(const wxString& stamp, wxString& path) {
    path.clear();
    int month0 = 0, year = 0;
    if (!lbParseStamp(stamp, month0, year))
        return false;
    path = lbJournalPath(month0, year);
    // path keeps the name of a journal that does not exist; only the return value tells the
    // difference.
    return !path.empty() && wxFileName::FileExists(path);
}

int lbReadRecordLines(const wxString& path, const wxString& stamp, wxArrayString& lines) {
    lines.Empty();
    wxString text;
    if (stamp.empty() || !lbReadTextFile(path, text))
        return 0;
    const wxString head = stamp + ";";
    const wxArrayString fileLines = lbSplitLines(text);
    bool found = false;
    int looked = 0;
    for (const wxString& line : fileLines) {
        ++looked;
        // Continuation lines carry no stamp and belong to the record above them, so they count
        // only once the record was found. Those of earlier records fall through and are passed
        // over.
        if (found && line.length() > 1 && line[0] == '-') {
            lines.Add(line);
        } else if (line.length() > stamp.length()) {
            if (line.StartsWith(head)) {
                lines.Add(line);
                found = true;
            } else if (found) {
                break;
            }
        }
    }
    return looked;
}

void lbAddRecordSide(lbRows& rows, int start, const wxArrayString& fields) {
    // A negative start is read as 0, since the conversion to an unsigned index would otherwise
    // give a huge number.
    const std::size_t s = start < 0 ? 0 : static_cast<std::size_t>(start);
    const int row = rows.appendRow();
    rows.setCell(row, 0, fieldAt(fields, s));
    rows.setCell(row, 1, fieldAt(fields, s + 1));
    rows.setCell(row, start == 1 ? 2 : 3, fieldAt(fields, s + 2));
}

int lbRecordRows(const wxArrayString& lines, lbRows& rows, wxString& eingang, wxString& beleg) {
    rows.deleteAll();
    eingang.clear();
    beleg.clear();
    wxArrayString fields;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lbKCOb::getArrayStr(lines[i], fields, -1, ';');
        // Index 8 exists only with at least nine fields. Later lines never touch eingang and
        // beleg, so the first line alone decides them.
        if (i == 0 && fields.size() > 8) {
            eingang = fieldAt(fields, 7);
            beleg = fieldAt(fields, 8);
        }
        // The account number decides whether a side exists: with field 1 filled and field 4 empty
        // the line gives a debit row only, with both filled two rows, debit first.
        if (!fieldAt(fields, 1).empty())
            lbAddRecordSide(rows, 1, fields);
        if (!fieldAt(fields, 4).empty())
            lbAddRecordSide(rows, 4, fields);
    }
    rows.refresh();
    return rows.rowCount();
}

wxString lbRecordNumberText(const wxString& stamp) {
    wxString path;
    if (!lbRecordJournalPath(stamp, path))
        return wxString();
    wxString numbers;
    // The lookup wants the bare file name, and a journal holds a whole month, so the entries are
    // filtered by the stamp.
    for (const lbRecordNumber& n : lbRecordNumbersOfFile(lbDatabasePath(), wxFileName(path).GetFullName()))
        if (n.stamp == stamp)
            numbers += (numbers.empty() ? wxString("Nr. ") : wxString(", ")) +
                       wxString::Format("%lld", static_cast<long long>(n.nr));
    return numbers;
}

int lbLoadRecord(const wxString& stamp, lbRows& rows, wxString& eingang, wxString& beleg) {
    wxString path;
    wxArrayString lines;
    if (lbRecordJournalPath(stamp, path))
        lbReadRecordLines(path, stamp, lines);
    return lbRecordRows(lines, rows, eingang, beleg);
}
