// The data for a tax audit on a medium (Datenträgerüberlassung, "Z3"): the
// books of a year as CSV tables described by an "index.xml" in the form of
// the Beschreibungsstandard, which the auditors' programs read:
//  - "buchungsjournal.csv": one row per booking side of every record of the
//    year's month journals (record number, side within the record, booking
//    date and time, voucher date, account, contra account, amount, side,
//    voucher, text, journal file and line);
//  - "kontenplan.csv": the account list with type and DATEV account;
//  - "summen_salden.csv": the trial balance of the year from the journal;
//  - "protokoll.csv": the change log; "pruefkette.csv": the hash chain.
// UTF-8, ";" between fields, CR LF, texts between double quotes, decimal
// comma, dates DD.MM.YYYY, one heading line; the tables and their columns
// are declared once (lbZ3Tables), so that index.xml and the files agree.
//
// The DTD of the Beschreibungsstandard is not shipped with the program (its
// publisher gives it no licence for that); the user supplies the file. It
// is taken only when it declares the grammar index.xml is written against,
// and is then copied unmodified beside index.xml, which names it.
#pragma once

#include "core/exchange/lbExport.h"

#include <wx/string.h>

#include <string>
#include <vector>

enum class lbZ3Type { Numeric, AlphaNumeric, Date };

struct lbZ3Column {
    const char* name; // UTF-8
    const char* description;
    lbZ3Type type;
    int accuracy = 0;           // Numeric: digits after the comma
    int maxLength = 0;          // AlphaNumeric: 0 for none
    bool key = false;           // part of the primary key (keys come first)
    const char* time = nullptr; // AlphaNumeric holding a time: its format ("HH:MM:SS")
};

struct lbZ3ForeignKey {
    const char* column;
    const char* references; // the Name of the other table
    const char* to;         // the column there (its key)
};

struct lbZ3Table {
    const char* url;
    const char* name;
    const char* description;
    bool ofYear; // its rows belong to the year (Validity)
    std::vector<lbZ3Column> columns;
    std::vector<lbZ3ForeignKey> foreignKeys;
};

// What the dialog remembers per database ("Vorlagen/Z3.conf"): the
// directory of the last export ("Zielverzeichnis") and the DTD file ("DTD").
struct lbZ3Options {
    wxString target;
    wxString dtd;
};
extern const char* const lbZ3ConfName; // "Z3.conf"
bool lbReadZ3Options(const wxString& db, lbZ3Options& options);
bool lbWriteZ3Options(const wxString& db, const lbZ3Options& options);

// The tables, in the order of index.xml.
const std::vector<lbZ3Table>& lbZ3Tables();

// The name index.xml gives the DTD when none is supplied: version 1.6 of the
// Beschreibungsstandard.
extern const char* const lbZ3DefaultDtd; // "gdpdu-01-03-2019.dtd"

// index.xml of year, naming the DTD dtdName.
std::string lbZ3IndexXml(int year, const wxString& dtdName);

// The largest DTD file taken (the standard's is about 9 KB).
constexpr long lbZ3MaxDtdSize = 256 * 1024;

// Why the bytes of a supplied DTD are not the Beschreibungsstandard's
// (German), empty when every element index.xml uses is declared there with
// the content model it is written against.
wxString lbZ3DtdProblem(const std::string& bytes);

struct lbZ3Build {
    bool ok = false;
    wxString message;                // why nothing can be written, or hints (the DTD not supplied)
    std::vector<lbExportFile> files; // index.xml, the DTD when supplied, the tables
    int records = 0;
    int sides = 0;
};
// The files of the year of db in memory; dtdPath the DTD file to add (empty:
// none).
lbZ3Build lbBuildZ3(const wxString& db, int year, const wxString& dtdPath);

// The whole export: record numbers given where the books have none yet, the
// files built, written into dir and noted in the change log as "EXPORT".
lbExportResult lbExportZ3(const wxString& db, const wxString& dir, int year, const wxString& dtdPath);
