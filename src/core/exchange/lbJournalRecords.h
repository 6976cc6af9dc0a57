// The booking records of a month journal as the exports read them: every
// record with its record number (Satznummer), its booking date and time from
// the time stamp, and its lines with both sides' accounts and amounts in
// cents, read the way the posting engine reads them. Bytes in UTF-8 (a
// journal in Latin-1 is decoded first), so that a year of a hundred thousand
// records is read in a fraction of a second.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

// One side of a journal line: an account (empty: the side is not used).
struct lbJournalSide {
    std::string account; // trimmed
    std::string name;    // the name the line carries
    int64_t cents = 0;   // 0 for an empty amount
    bool used() const { return !account.empty(); }
};

struct lbJournalLine {
    lbJournalSide debit;
    lbJournalSide credit;
    std::string receipt; // "Eingang" as it stands
    std::string voucher; // "Beleg"
    std::string remark;  // "Bemerkung"
    int64_t line = 0;    // physical line in the file (1-based)
};

struct lbJournalRecord {
    int64_t nr = 0;    // record number; 0 when the books have none for it
    std::string stamp; // field 0 of its first line
    int day = 0;       // booking date from the stamp; 0 when it begins with no date
    int month = 0;     // 1 .. 12
    int year = 0;
    std::string time; // "hh:mm:ss" of the stamp, empty for a date alone
    std::vector<lbJournalLine> lines;
    int64_t line() const { return lines.empty() ? 0 : lines.front().line; }
};

struct lbJournalMonth {
    int month0 = 0; // 0 January .. 11 December
    int year = 0;
    wxString fileName; // "März_2024.csv"
    bool exists = false;
    std::vector<lbJournalRecord> records; // in file order
};

// Reads the journal of a month of the database db with the record numbers
// of "Journal/Satznummern.csv". False with a German message in error when
// the file cannot be read or an amount of a used side is no amount (or is
// negative, which the posting engine never books); a missing file is an
// empty month (exists false).
bool lbReadJournalMonth(const wxString& db, int month0, int year, lbJournalMonth& month, wxString& error);

// "dd.mm.yyyy" of a record's booking date.
std::string lbRecordDateText(const lbJournalRecord& record);
// How a record is named in messages: "Buchungssatz 17 vom 05.03.2024
// (März_2024.csv, Zeile 40)".
wxString lbRecordLabel(const lbJournalMonth& month, const lbJournalRecord& record);

struct lbTextSpan;
// The stored text of a field of a semicolon line in bytes, by the cell rule
// of every reader (lbCsvFieldBytes).
std::string lbFieldText(const char* bytes, const lbTextSpan& field);

// The date "dd.mm.yyyy" at the start of text (a time may follow after a
// blank): day, month, year of a real calendar date; false otherwise.
bool lbReadDatePrefix(const std::string& text, int& day, int& month, int& year);
