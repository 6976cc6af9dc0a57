// lodo-cli post: booking records from a file in the journal's column layout,
// each saved as the entry window saves it, on the booking date of its first
// field.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"

#include "core/entry/lbRecordCheck.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <vector>

namespace {

// A record of the file: the number of its first line, its booking date (the
// first field of that line), and per line the line's number and its nine
// booking fields.
struct FileRecord {
    int firstLine = 0;
    wxString bookingDate;
    std::vector<std::pair<int, wxArrayString>> lines;
};

// The lines of the file, grouped into records: a line whose first field is
// not "-" starts a record, the following "-" lines belong to it. Blank lines
// are skipped. A "-" line before any record goes to `stray`, a line longer
// than lbMaxLineLength (it is not read) to `tooLong`.
std::vector<FileRecord> readRecords(const wxString& text, std::vector<int>& stray,
                                    std::vector<int>& tooLong) {
    std::vector<FileRecord> records;
    const wxArrayString lines = lbSplitLines(text);
    lbMemRows row(1 + LF_COUNT);
    row.appendRow();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].length() > lbMaxLineLength) {
            tooLong.push_back(number);
            continue;
        }
        if (wxString(lines[i]).Trim(true).Trim(false).empty())
            continue;
        for (int c = 0; c < row.columnCount(); ++c)
            row.setCell(0, c, wxString());
        lbFile::fillRow(row, 0, lines[i], ';');
        wxArrayString fields;
        for (int c = 1; c <= LF_COUNT; ++c)
            fields.Add(row.cell(0, c));
        if (wxString(row.cell(0, 0)).Trim(true).Trim(false) == "-") {
            if (records.empty()) {
                stray.push_back(number);
                continue;
            }
        } else {
            records.emplace_back();
            records.back().firstLine = number;
            records.back().bookingDate = row.cell(0, 0);
        }
        records.back().lines.emplace_back(number, fields);
    }
    return records;
}

} // namespace

int lbCliPost(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    if (!lbCliDatabaseDir(args, io, dir))
        return lbCliUsage;
    wxString error;
    const wxString path = args.positional[1];
    std::string bytes;
    if (!wxFileName::FileExists(path) || !lbReadFileBytes(path, bytes)) {
        lbCliWrite(io.err, "Die Datei \"" + path + "\" kann nicht gelesen werden.\n");
        return lbCliUsage;
    }
    // Bytes that are no text in a known encoding are refused: read as
    // nothing, or as text with NUL bytes between the characters, they would
    // book nothing or name accounts that do not exist.
    wxString text;
    switch (lbDecodeOutsideText(bytes, text)) {
    case lbTextDecoding::Ok:
        break;
    case lbTextDecoding::BomMismatch:
        lbCliWrite(io.err, "Die Datei \"" + path +
                               wxString::FromUTF8("\" ist nicht lesbar: Ihre Bytes passen nicht zu ihrer "
                                                  "Byte-Order-Markierung (BOM).\n"));
        return lbCliRefused;
    case lbTextDecoding::Unknown:
        lbCliWrite(io.err, "Die Datei \"" + path +
                               wxString::FromUTF8("\" ist nicht lesbar: Ihre Kodierung wird nicht erkannt "
                                                  "(UTF-16 oder UTF-32 ohne Byte-Order-Markierung?). "
                                                  "Bitte als UTF-8 speichern.\n"));
        return lbCliRefused;
    }
    // The database is held for the whole run; an interrupted posting is
    // completed (or dropped) before the first record.
    const lbCliWriteAccess access(dir, io);
    if (!access.ok())
        return lbCliRefused;
    access.logStart("lodo-cli post");
    lbCliBooks books(dir);
    if (!books.loadAccounts(error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }

    std::vector<int> stray, tooLong;
    const std::vector<FileRecord> records = readRecords(text, stray, tooLong);
    int refused = 0;
    for (int line : tooLong) {
        lbCliWrite(io.err,
                   wxString::Format(wxString::FromUTF8("Zeile %d: Die Zeile ist länger als %zu Zeichen.\n"),
                                    line, lbMaxLineLength));
        ++refused;
    }
    for (int line : stray) {
        lbCliWrite(io.err, wxString::Format(
                               wxString::FromUTF8("Zeile %d: \"-\"-Zeile ohne Buchungssatz davor\n"), line));
        ++refused;
    }
    int posted = 0;
    lbCliProgress bar(io, "Buchen");
    for (std::size_t n = 0; n < records.size(); ++n) {
        const FileRecord& rec = records[n];
        // Every line is taken over as the entry window takes a typed line,
        // then the record is saved through the window's save path.
        lbMemRows record(LF_COUNT);
        int badLine = 0;
        wxString message;
        for (const auto& [number, fields] : rec.lines) {
            wxArrayString typed = fields;
            const int taken = lbTakeOverLine(dir, typed, record);
            if (taken != lbLineTaken) {
                badLine = number;
                message = lbLineMessage(taken, typed);
                break;
            }
        }
        if (badLine == 0) {
            lbMemRows journal(1); // the journal rows are not kept
            // The file gives the date: one long past is booked without asking.
            lbSaveOptions options;
            options.bookingDate = rec.bookingDate;
            options.oldDateConfirmed = true;
            const lbSaveResult result = lbSaveRecord(journal, record, options);
            if (result.state != lbSaveDone) {
                badLine = rec.firstLine;
                message = result.message.empty() ? wxString::FromUTF8("nicht gebucht") : result.message;
            } else if (!result.message.empty()) {
                // Booked, with something to tell: a write fault that the next
                // recovery mends, or what recovery did before this record.
                bar.finish();
                lbCliWrite(io.err, wxString::Format("Zeile %d: ", rec.firstLine) + result.message + "\n");
            }
        }
        if (badLine != 0) {
            bar.finish();
            lbCliWrite(io.err, wxString::Format("Zeile %d: ", badLine) + message + "\n");
            ++refused;
        } else {
            ++posted;
        }
        bar.update(n + 1, records.size());
    }
    bar.finish();
    lbCliWrite(io.out, wxString::Format(wxString::FromUTF8("%d Buchungssätze gebucht, %d abgelehnt.\n"),
                                        posted, refused));
    return refused > 0 ? lbCliRefused : lbCliOk;
}
