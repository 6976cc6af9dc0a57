#include "core/posting/lbJournal.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

namespace {
wxString journalDir() {
    if (!lbF || !lbF->file || lbF->file->getDB().empty())
        return wxString();
    return lbF->file->getDB() + wxFileName::GetPathSeparator() + "Journal";
}
} // namespace

wxString lbJournalFileName(int month0, int year) {
    if (month0 < 0 || month0 > 11)
        return wxString();
    return wxString(stMoNa[month0]) + wxString::Format("_%04d.csv", year);
}

wxString lbJournalPath(int month0, int year) {
    const wxString dir = journalDir();
    const wxString name = lbJournalFileName(month0, year);
    if (dir.empty() || name.empty())
        return wxString();
    return dir + wxFileName::GetPathSeparator() + name;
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

int lbJournalLoad(lbRows& list, const wxString& fileName, bool reverse) {
    const wxString dir = journalDir();
    if (dir.empty())
        return 0;
    wxString name = fileName;
    if (name.empty()) {
        const wxDateTime now = lbNow();
        name = lbJournalFileName(static_cast<int>(now.GetMonth()), now.GetYear());
    }
    const wxString path = dir + wxFileName::GetPathSeparator() + name;
    return reverse ? lbF->file->readRevCSVFile(path, list, ';')
                   : lbF->file->readCSVFile(path, list, false, ';');
}

wxString lbJournalLine(const wxString& first, const lbRows& booking, int row) {
    wxString line = first + ";";
    const int columns = booking.columnCount();
    for (int c = 0; c < columns; ++c) {
        const wxString cell = lbCleanLineText(booking.cell(row, c));
        if (cell.find(';') != wxString::npos)
            line += "\"" + cell + "\"";
        else
            line += cell;
        line += ';';
    }
    return line;
}

int lbJournalAddLines(lbRows& journal, lbRows& booking, wxArrayString& lines, wxString* stamp) {
    const int n = booking.rowCount();
    if (n <= 0)
        return 0;
    const wxString t = lbJetzt();
    if (stamp)
        *stamp = t;
    if (!lbF || !lbF->ini)
        return 0;
    const int r = lbF->ini->updateKoLi(booking, t);
    if (r <= 0)
        return r;

    lines.Empty();
    const int columns = booking.columnCount();
    const bool show = journal.columnCount() == columns + 1;
    for (int i = 0; i < n; ++i) {
        const wxString first = i == 0 ? t : wxString("-");
        lines.Add(lbJournalLine(first, booking, i));
        if (!show)
            continue;
        // Row i, so that the record shows at the top in its own order.
        const int row = journal.insertRow(i);
        journal.setCell(row, 0, first);
        for (int c = 0; c < columns; ++c)
            journal.setCell(row, c + 1, booking.cell(i, c));
    }
    if (show)
        journal.refresh();
    return n;
}

wxString lbJournalQueueLines(lbPostingTx& tx, const wxArrayString& lines) {
    if (journalDir().empty())
        return wxString();
    const wxString stamp = lines.empty() ? wxString() : lines[0].BeforeFirst(';');
    const wxString file = lbJournalPathForStamp(stamp);
    std::string bytes;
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
    const wxString db = journalDir().empty() ? wxString() : lbF->file->getDB();
    if (db.empty())
        return false;
    lbPostingTx tx(db, lines.empty() ? wxString() : lines[0].BeforeFirst(';'));
    const wxString file = lbJournalQueueLines(tx, lines);
    if (path)
        *path = file;
    return tx.commit().saved();
}

wxArrayString lbJournalBiLines(const wxArrayString& lines, const wxString& firstField) {
    wxArrayString journal;
    wxArrayString fields;
    for (const wxString& line : lines) {
        lbIni::fillTabArray(fields, line);
        wxString out = lbCleanField(firstField) + ";";
        for (const wxString& field : fields)
            out += lbCleanField(field) + ";";
        journal.Add(out);
    }
    return journal;
}

bool lbJournalSaveBiLines(const wxArrayString& lines, const wxString& firstField, wxString* path) {
    if (path)
        path->clear();
    if (journalDir().empty())
        return false;
    return lbJournalSaveLines(lbJournalBiLines(lines, firstField), path);
}
