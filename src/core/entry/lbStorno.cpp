#include "core/entry/lbStorno.h"

#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>

#include <algorithm>

const wchar_t* const lbStornoText = L"Storno";

namespace {
// Journal list columns: "Datum" first, then the booking-line fields.
constexpr int kDatum = 0;
int journalColumn(int field) {
    return field + 1;
}

bool beginsRecord(const lbRows& journal, int row) {
    return !lbIsContinuation(journal.cell(row, kDatum));
}
} // namespace

// Walks upwards from row to the nearest one that is no continuation; -1 when there is none up to
// the top.
int lbRecordFirstRow(const lbRows& journal, int row) {
    if (row < 0 || row >= journal.rowCount())
        return -1;
    for (int r = row; r >= 0; --r)
        if (beginsRecord(journal, r))
            return r;
    return -1;
}

bool lbReverseRow(const lbRows& journal, int row, wxString& text) {
    if (row < 0 || row >= journal.rowCount())
        return false;
    text.clear();
    for (int field :
         {LF_CREDIT_NR, LF_CREDIT_NAME, LF_CREDIT_AMOUNT, LF_DEBIT_NR, LF_DEBIT_NAME, LF_DEBIT_AMOUNT})
        text += journal.cell(row, journalColumn(field)) + '\t';
    return true;
}

wxString lbStornoRemark(int64_t number) {
    return wxString::Format("Storno Nr. %lld", static_cast<long long>(number));
}

int lbReverseRecord(const lbRows& journal, int from, const wxString& key, wxArrayString& exchange,
                    int64_t number) {
    exchange.clear();
    const int rows = journal.rowCount();
    int row = from < 0 ? rows : from;
    while (row < rows && journal.cell(row, kDatum) != key)
        ++row;
    if (row >= rows)
        return 0;
    exchange.Add(lbStornoText);
    const wxString tail =
        key + '\t' + lbStornoText + '\t' + (number > 0 ? lbStornoRemark(number) : wxString()) + '\t';
    do {
        wxString line;
        lbReverseRow(journal, row, line);
        exchange.Add(line + tail);
        ++row;
    } while (row < rows && !beginsRecord(journal, row));
    return static_cast<int>(exchange.size()) - 1;
}

namespace {
// True when remark names the reversal of record number ("Storno Nr. 12",
// not "Storno Nr. 123").
bool namesNumber(const wxString& remark, int64_t number) {
    wxString rest;
    if (!wxString(remark).Trim(false).StartsWith(lbStornoRemark(number), &rest))
        return false;
    return rest.empty() || rest[0] < '0' || rest[0] > '9';
}
} // namespace

bool lbWasReversed(const wxString& key, int64_t number) {
    int month = 0, year = 0;
    if (key.empty() || !lbStampMonthYear(key, month, year))
        return false;
    const wxDateTime now = lbNow();
    const int last = now.GetYear() * 12 + static_cast<int>(now.GetMonth());
    lbMemRows row(LF_COUNT + 1);
    // A reversal is booked on a date of the user's choice, so it may stand
    // in a month before the record's own: a year back is looked at too. A
    // key dated after today is looked for up to its own month.
    const int own = year * 12 + month;
    for (int m = own - 12; m <= std::max(own, last); ++m) {
        const wxString path = lbJournalPath(m % 12, m / 12);
        wxString text;
        if (path.empty() || !wxFileName::FileExists(path) || !lbReadTextFile(path, text))
            continue;
        for (const wxString& line : lbSplitLines(text)) {
            if (line.find(lbStornoText) == wxString::npos)
                continue;
            row.deleteAll();
            lbFile::fillRow(row, row.appendRow(), line, ';');
            if (row.cell(0, journalColumn(LF_VOUCHER)) != lbStornoText)
                continue;
            const wxString remark = row.cell(0, journalColumn(LF_REMARK));
            // A reversal that names a number counts for that record only.
            if (number > 0 && remark.find("Storno Nr.") != wxString::npos) {
                if (namesNumber(remark, number))
                    return true;
            } else if (row.cell(0, journalColumn(LF_DATE)) == key) {
                return true;
            }
        }
    }
    return false;
}

wxString lbReversedAgainQuestion() {
    return "Dieser Buchungssatz wurde bereits storniert.\nTrotzdem stornieren?";
}
