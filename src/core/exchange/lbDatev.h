// The DATEV booking batch ("EXTF" Buchungsstapel, header version 700, format
// version 13) for the tax adviser: one file "EXTF_Buchungsstapel_<year>_<mm>.csv"
// per month journal, Windows-1252, CR LF, the 31 header fields, the 125
// column headings and one row per booking side pair.
//
// A row is an amount with the side of its account (field 7) against one
// contra account (field 8). A record of several lines becomes several rows
// that share its record number in Belegfeld 1 ("LD2024-000017") and its
// booking date as Belegdatum (TTMM):
//  1. every line with both sides of equal amounts: one row per line, the
//     debit account "S" against the credit account;
//  2. else one credit side: every debit side "S" against it;
//  3. else one debit side: every credit side "H" against it;
//  4. else (several on both sides): every side against the transit account
//     of the options, which then nets to zero within the record.
// Sides of 0 cents give no row; a row whose account and contra account map
// to the same DATEV account is left out (it moves nothing there).
// VAT: net and tax stay the separate rows the books hold; a row on an
// automatic account of the mapping ("AM", "AV") gets BU-Schlüssel "40", so
// that DATEV books it as it is without computing tax again.
//
// The Lodo accounts become DATEV accounts by "Konten/DATEV-Zuordnung.csv";
// the options (Beraternummer, Mandantennummer, chart, transit account,
// Festschreibung) are "Vorlagen/DATEV.conf". Either is checked before
// anything is written: an account without a DATEV account, an amount beyond
// ten digits or a record booked in another year than its journal stops the
// export with a German message, and no file is written.
#pragma once

#include "core/exchange/lbExport.h"
#include "core/exchange/lbJournalRecords.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

// ---- options: "Vorlagen/DATEV.conf" ----------------------------------------------

struct lbDatevOptions {
    wxString consultant;       // "Beraternummer": 1001 .. 9999999
    wxString client;           // "Mandantennummer": 1 .. 99999
    int chart = 3;             // "Kontenrahmen": 3 SKR03, 4 SKR04
    wxString transit = "9090"; // "Transitkonto": the DATEV account of records with several sides on both
    bool lock = false;         // "Festschreibung": the batch is locked in DATEV after its import
    wxString target;           // "Zielverzeichnis": where the last export went (the dialog proposes it)
    wxString badValue;         // why a value read from the file is none (German), empty when all are
};

extern const char* const lbDatevConfName; // "DATEV.conf"
wxString lbDatevConfPath(const wxString& db);

// Reads the options of db (the defaults above for keys without a line and
// for a missing file). False when the file is there but cannot be read.
bool lbReadDatevOptions(const wxString& db, lbDatevOptions& options);
// Writes them (lbWriteExportOptions); false when they could not be written.
bool lbWriteDatevOptions(const wxString& db, const lbDatevOptions& options);
// Why the options cannot make a batch (German), empty when they can.
wxString lbDatevOptionsProblem(const lbDatevOptions& options);
// "SKR03" or "SKR04".
wxString lbDatevChartName(int chart);

// ---- the account mapping: "Konten/DATEV-Zuordnung.csv" ---------------------------

struct lbDatevMapEntry {
    wxString account;   // the Lodo account
    wxString datev;     // its DATEV account (empty: none)
    wxString automatic; // "AM" (automatic output tax), "AV" (automatic input tax) or empty
    wxString remark;
};
using lbDatevMap = std::vector<lbDatevMapEntry>;

wxString lbDatevMapPath(const wxString& db);

enum class lbDatevRead { Read, Missing, Unreadable };

// Reads the mapping of db: lines "account;DATEV account;AM/AV/empty;remark;".
// Lines without an account, with a DATEV account that cannot be one or an
// unknown automatic mark are left out and counted in ignored.
lbDatevRead lbReadDatevMap(const wxString& db, lbDatevMap& map, int* ignored = nullptr);
// Writes the mapping (in its order, each field by the cell rule, so that it
// reads back as it was), replacing the file safely; false when it could not
// be written.
bool lbWriteDatevMap(const wxString& db, const lbDatevMap& map);
// Why a DATEV account text cannot be one (German), empty when it can: one
// to five digits (a Sachkonto of four, a Personenkonto of five).
wxString lbDatevAccountProblem(const wxString& datev);

// The proposals for the accounts of the standard chart that stand in the
// account list's text (chart 3: SKR03, 4: SKR04), in the list's order, each
// with the remark "Vorgabe SKR03"/"Vorgabe SKR04": bank, cash, receivables
// and payables on the collection accounts 10000 and 70000, input and output
// tax, revenue on the automatic accounts, the expenses, equity and assets
// the firm of the demo books; customer accounts 24001 .. 24999 and supplier
// accounts 44001 .. 44999 on the Personenkonten 10001 ... and 70001 ...
// To be confirmed by the tax adviser.
lbDatevMap lbDatevDefaults(int chart, const wxString& accountList);
// True when e is a proposal of the other chart than chart as it was made
// (remark "Vorgabe SKR03"/"Vorgabe SKR04", its DATEV account that chart's)
// and chart proposes another account for it: a mapping made for SKR03 and
// used for SKR04. The batch refuses such an entry; "Vorgaben" replaces it.
bool lbDatevOtherChartProposal(const lbDatevMapEntry& e, int chart);

// The mapping of db, or, when there is none, the defaults for accountList
// written as the file (created says so; a failed write leaves writeFailed
// true and the defaults in map).
lbDatevRead lbLoadDatevMap(const wxString& db, int chart, const wxString& accountList, lbDatevMap& map,
                           bool& created, bool& writeFailed);

// ---- the rows of a record --------------------------------------------------------

struct lbDatevSplitRow {
    int64_t cents = 0;
    char side = 'S';      // of account
    std::string account;  // a Lodo account
    std::string contra;   // a Lodo account; empty: the transit account
    std::size_t line = 0; // the record's line the side comes from
};
// The rows of one record by the rules at the top of this file. False when
// its debit and credit sides differ in sum (the posting engine never books
// such a record) or a side is negative.
bool lbDatevSplit(const lbJournalRecord& record, std::vector<lbDatevSplitRow>& rows);

// ---- the batch ------------------------------------------------------------------

// "EXTF_Buchungsstapel_2024_03.csv".
wxString lbDatevFileName(int month0, int year);
// The 125 column headings, as line 2 of every batch writes them.
const std::vector<const char*>& lbDatevHeadings();
// Belegfeld 1 of a record: "LD" + booking year + "-" + record number of at least six digits.
std::string lbDatevDocumentField(int year, int64_t nr);

struct lbDatevBuild {
    bool ok = false;
    wxString message;                // German: why nothing can be written
    std::vector<lbExportFile> files; // one per month with records, January first
    int records = 0;
    int rows = 0;
    int64_t replaced = 0; // characters of texts Windows-1252 lacks, written as "?"
};
// The batches of a month (month0 0 .. 11) or of every month of year
// (month0 -1) of db, built in memory; nothing is read but the journals, the
// record numbers and the account list.
lbDatevBuild lbBuildDatev(const wxString& db, int year, int month0, const lbDatevOptions& options,
                          const lbDatevMap& map);

// The whole export: the books given record numbers where they have none yet
// (the chain adopted), the batches built, written into dir and noted in the
// change log as "EXPORT" with every file's SHA-256. message says what was
// done or why not (nothing written then).
lbExportResult lbExportDatev(const wxString& db, const wxString& dir, int year, int month0,
                             const lbDatevOptions& options, const lbDatevMap& map);
