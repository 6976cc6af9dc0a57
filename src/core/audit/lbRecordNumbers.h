// Record numbers (Satznummern) as the books keep them in
// "Journal/Satznummern.csv": the number of every saved record, the journal
// file and physical line of its first line, its time stamp. Read only; the
// numbers are given when a record is saved (lbAudit.h). This is the reading
// side for everything that names a record by its number: the journal
// window, the posting viewer, reversals, exports.
#pragma once

#include "core/store/lbRows.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

struct lbRecordNumber {
    int64_t nr = 0;
    wxString file;    // "Journal/März_2024.csv"
    int64_t line = 0; // physical line of the record's first line in file
    wxString stamp;   // the record's time stamp (field 0 of that line)
};

// Every record number of the database db, in number order. A database
// without numbers gives none; false when the file cannot be read.
bool lbReadRecordNumbers(const wxString& db, std::vector<lbRecordNumber>& numbers);

// The records of one month journal ("März_2024.csv"), in the order of their
// lines.
std::vector<lbRecordNumber> lbRecordNumbersOfFile(const wxString& db, const wxString& fileName);

// The number of the record of the month journal fileName whose first line
// has the time stamp stamp; occurrence counts records with the same stamp in
// file order (0 the first). 0 when there is none.
int64_t lbRecordNumberOf(const wxString& db, const wxString& fileName, const wxString& stamp,
                         int occurrence = 0);

// Puts the record numbers into column `column` of a journal list loaded from
// fileName (first column the time stamp, continuation rows "-"): each first
// row gets its record's number, found by its stamp (records with the same
// stamp in their order in the list: file order, or the reverse with
// newestFirst). Rows of records without a number stay empty. Returns the
// number of rows that got one.
int lbFillRecordNumbers(lbRows& journal, const wxString& db, const wxString& fileName, int column,
                        bool newestFirst);
