// The journal side of saving a booking record: the file names of the month
// journals, loading a journal into a list, turning a posted booking record
// into journal lines shown at the top of a journal list, and appending
// journal lines to the month's journal file.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// Journal file name of a month (0 Januar .. 11 Dezember) and a four-digit
// year: "März_2024.csv"; empty for a month out of range.
wxString lbJournalFileName(int month0, int year);
// The month (0 to 11) and four-digit year of a journal file name
// ("März_2024.csv"); false for any other name (the chain, the change log, a
// copy with another name).
bool lbParseJournalFileName(const wxString& name, int& month0, int& year);
// Full path of that file in "Journal" of the open database; empty when no
// database is open or the month is out of range.
wxString lbJournalPath(int month0, int year);
// Full path of the journal file for a record: the month and year of its time
// stamp (or date text "dd.mm.yyyy..."), of now when the text has no date.
wxString lbJournalPathForStamp(const wxString& stamp);

// Fills list from the journal file fileName in "Journal" (empty: the current
// month's file), its records sorted by time stamp - a record booked later on
// an earlier date stands where its date belongs - each record's lines in file
// order: with reverse the newest record first, otherwise the oldest. Records
// of the same stamp keep the order of saving (with reverse the last saved
// first). Returns the number of rows read; 0 with no database or no file
// (the list then keeps its rows).
int lbJournalLoad(lbRows& list, const wxString& fileName, bool reverse);

// Sort key of a record's time stamp "dd.mm.yyyy hh:mm:ss" (or a date
// "dd.mm.yyyy"): "yyyymmddhhmmss"; empty for a text that begins with no
// date, which sorts before every stamp.
wxString lbJournalSortKey(const wxString& stamp);

// One journal line: first, ";", then every cell of the booking row (between
// double quotes when it holds ";"), each followed by ";". TAB, CR, LF and
// NUL in a cell become blanks (lbCleanLineText), so the line stays one line.
wxString lbJournalLine(const wxString& first, const lbRows& booking, int row);

// Saves a booking record under stamp, its booking date and time "dd.mm.yyyy
// hh:mm:ss" (empty: now, lbJetzt()): posts booking through
// lbF->ini->updateKoLi and, when that succeeded, inserts one row per booking
// line into journal (time stamp on the first, "-" on the others, then the
// nine cells) where the stamp belongs in a list shown newest first: before
// the first record that is not newer, so a record of today comes on top.
// The journal lines go into lines. Returns the number of lines, 0 for an
// empty booking list, or the engine's negative code (journal and lines are
// then left as they were; for lbPostWriteError lbF->ini->failedPath() names
// the file). The rows are inserted only when journal has one column more
// than booking (shownAt, when given, receives the first row, else -1); the
// lines are made in any case.
int lbJournalAddLines(lbRows& journal, lbRows& booking, const wxString& stamp, wxArrayString& lines,
                      int* shownAt = nullptr);

class lbPostingTx;

// Puts journal lines into tx, to be appended to the journal file of the
// record, "Journal/" + month name + "_" + year + ".csv", month and year
// taken from the record's own time stamp (the first field of the first
// line; now when that holds no date); "Journal" is created when missing.
// Each line gets CR LF; a TAB, CR, LF or NUL inside a line becomes a blank.
// Returns the file's path; empty (nothing put) when no database is open.
wxString lbJournalQueueLines(lbPostingTx& tx, const wxArrayString& lines);

// Appends journal lines to the journal file of the record (as
// lbJournalQueueLines) as a transaction of their own. False when no
// database is open or the write failed; path, when given, receives the
// file's path. An empty array writes nothing and gives true.
bool lbJournalSaveLines(const wxArrayString& lines, wxString* path = nullptr);

// Turns tab-separated booking lines into journal lines: firstField, ";",
// then every field (a tab at the very end gives no empty last field),
// cleaned with lbCleanField (";", TAB, CR, LF, NUL become blanks), each
// followed by ";".
wxArrayString lbJournalBiLines(const wxArrayString& lines, const wxString& firstField);
// lbJournalBiLines appended with lbJournalSaveLines.
bool lbJournalSaveBiLines(const wxArrayString& lines, const wxString& firstField, wxString* path = nullptr);
