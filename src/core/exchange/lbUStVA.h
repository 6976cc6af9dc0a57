// The figures of the advance VAT return (Umsatzsteuer-Voranmeldung) of a
// month, a quarter or a year, from the booked records: the Kennzahlen of the
// form, which accounts feed which Kennzahl ("Vorlagen/UStVA.conf"), the
// computation from the ledger sheets by booking date, the check of the
// booked output tax against the tax computed from the bases, and the figures
// as rows, as a CSV file and as an HTML page. Nothing is transmitted: the
// figures are for typing into the tax office's form.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// ---- the Kennzahlen ---------------------------------------------------------

enum class lbKzKind {
    Base,      // a turnover in full euros without a tax of its own (41, 43, 48, 21, 45, 35, 46, 84)
    TaxedBase, // a turnover in full euros whose tax is `rate` % of it (81, 86, 89, 93)
    OutputTax, // a tax owed, in cents (36, 47, 85, 69)
    InputTax,  // a deductible input tax, in cents (66, 61, 62, 67, 63, 64, 59)
    BookedTax, // the booked tax of a TaxedBase, for the check only ("USt81": the tax of 81)
};

struct lbKennzahl {
    const char* code; // "81"; "USt81" for the booked tax of 81
    const char* name; // German, UTF-8
    lbKzKind kind;
    int rate;           // TaxedBase: percent
    const char* checks; // BookedTax: the code of the TaxedBase it checks
    // Tax of a reverse charge (intra-EU acquisition, the recipient owing the
    // tax): its input tax (61, 67) is booked against its output tax.
    bool reverseCharge;
};

// Every Kennzahl an account can feed, in the order of the form, the
// booked-tax entries of the check last.
const std::vector<lbKennzahl>& lbKennzahlen();
// The Kennzahl of a code; null for an unknown one.
const lbKennzahl* lbFindKennzahl(const wxString& code);
// The name of a Kennzahl (null: the empty text).
wxString lbKennzahlName(const lbKennzahl* kz);
// Kz 83, the remaining advance payment (negative: the refund).
extern const char* const lbKz83Code; // "83"
wxString lbKz83Name();

// ---- the mapping account -> Kennzahl ------------------------------------

// One line of the mapping: an account and the code of its Kennzahl.
struct lbUStVAEntry {
    wxString account;
    wxString code;
};
using lbUStVAMap = std::vector<lbUStVAEntry>;

// "UStVA.conf", in "Vorlagen" of the database.
extern const char* const lbUStVAConfName;
// The mapping file of a database directory ("" for none).
wxString lbUStVAConfPath(const wxString& db);

// The mapping of the shipped standard chart: revenue at 19 % (5000, 5001,
// 5050, 5051, 5100, 5101) -> 81, at 7 % (5010) -> 86, tax-free intra-EU
// deliveries (5060) -> 41, other tax-free turnovers with input-tax
// deduction (5070) -> 43, input tax (2600) -> 66, input tax on intra-EU
// acquisitions (2620) -> 61, and the booked output tax 4800 and 4810 as the
// check of 81 and 86. Only the accounts that stand in the account list's
// text with the chart's type code.
lbUStVAMap lbUStVADefaults(const wxString& accountList);

enum class lbUStVARead {
    Read,       // the file was read
    Missing,    // there is no file
    Unreadable, // the file is there but cannot be read
};

// Reads the mapping file of db: lines "account=code", the first line of an
// account counting. Lines without "=", with an account that cannot be a key
// (empty, TAB, CR, LF or NUL in it) or an unknown code are left out and
// counted in ignored (when given), so that what is read can be written.
lbUStVARead lbReadUStVAMap(const wxString& db, lbUStVAMap& map, int* ignored = nullptr);
// Writes map as the mapping file of db (a line "account=code" each, CR LF,
// sorted by account number), replacing it safely; makes "Vorlagen" when it
// is missing. Entries whose account cannot be a key (empty, "=", TAB, CR,
// LF, NUL) or whose code is unknown are left out. False when it could not
// be written; the old file is then unchanged.
bool lbWriteUStVAMap(const wxString& db, const lbUStVAMap& map);

// What the windows use: the mapping file of db, or, when there is none, the
// defaults for accountList, written as the file (created then says so; a
// failed write leaves created false and writeFailed true, the defaults still
// in map). No defaults (no account of them in the account list): nothing is
// written.
lbUStVARead lbLoadUStVAMap(const wxString& db, const wxString& accountList, lbUStVAMap& map, bool& created,
                           bool& writeFailed);

// ---- the period -----------------------------------------------------------

struct lbUStVAPeriod {
    int year = 0;
    int month = -1;  // 0 January ... 11 December for a month
    int quarter = 0; // 1 to 4 for a quarter (when month is -1)

    static lbUStVAPeriod ofMonth(int year, int month) { return {year, month, 0}; }
    static lbUStVAPeriod ofQuarter(int year, int quarter) { return {year, -1, quarter}; }
    static lbUStVAPeriod ofYear(int year) { return {year, -1, 0}; }
    bool isMonth() const { return month >= 0 && month < 12; }
    bool isQuarter() const { return !isMonth() && quarter >= 1 && quarter <= 4; }
    // The months of the period (1 to 12).
    std::vector<int> months() const;
};

// The "Zeitraum" of the form: "01" to "12" for a month, "41" to "44" for a
// quarter, "" for the year.
wxString lbUStVAZeitraum(const lbUStVAPeriod& period);
// "März 2026", "1. Quartal 2026", "Jahr 2026".
wxString lbUStVAPeriodText(const lbUStVAPeriod& period);
// The name of the period's files: "UStVA_März_2026", "UStVA_Q1_2026",
// "UStVA_Jahr_2026" (the HTML page gets ".htm", the CSV file ".csv").
wxString lbUStVAFileName(const lbUStVAPeriod& period);

// ---- the computation --------------------------------------------------------

// One Kennzahl of a period.
struct lbUStVAFigure {
    const lbKennzahl* kz = nullptr;
    wxArrayString accounts; // its accounts in the mapping
    int64_t cents = 0; // the exact sum of the period: credit minus debit, for input tax debit minus credit
    int64_t euros = 0; // Base and TaxedBase: cents with the cents dropped (toward zero)
    int64_t tax = 0;   // TaxedBase: rate % of euros; the tax kinds: cents
    // TaxedBase with booked-tax accounts: their tax (credit minus debit) and
    // the difference booked minus computed.
    bool checked = false;
    wxArrayString checkAccounts;
    int64_t booked = 0;
    int64_t difference = 0;
};

struct lbUStVAResult {
    lbUStVAPeriod period;
    std::vector<lbUStVAFigure> figures; // the Kennzahlen that have accounts, in the order of the form
    int64_t kz83 = 0;                   // the sum: taxes owed minus input taxes, in cents
    // The check over all checked Kennzahlen.
    bool checked = false;
    int64_t booked = 0;
    int64_t computed = 0;
    int64_t difference = 0;
    wxArrayString unknownAccounts; // accounts of the mapping that are not in the account list
    wxArrayString unreadable;      // ledger sheets that are there but could not be read
};

// The figures of period from the ledger sheets of its year (the registry's
// open database), each line by the month of its booking date. accountList
// is the account list's text (it gives the type, and so the sheet, of each
// account); openingAccount the number of the opening-balance account.
// Lines that are no turnover of the period do not count: a line against the
// opening-balance account (the opening balance), and on the tax accounts a
// line against a tax account of the other side (input tax against output
// tax: the settlement of a return), except the reverse-charge pair (the
// input tax of 61 or 67 against the tax of 89, 93, 47 or 85), which is how
// that tax is booked.
lbUStVAResult lbComputeUStVA(const wxString& accountList, const lbUStVAMap& map, const lbUStVAPeriod& period,
                             const wxString& openingAccount);

// ---- the figures as rows, CSV and HTML ---------------------------------------

enum lbUStVAColumn : int {
    UV_KZ = 0,         // "Kz"
    UV_NAME = 1,       // "Bezeichnung"
    UV_BASE = 2,       // "Bemessungsgrundlage": full euros
    UV_TAX = 3,        // "Steuer": euros and cents
    UV_BOOKED = 4,     // "Steuer gebucht": the booked tax of the check
    UV_DIFFERENCE = 5, // "Differenz": booked minus computed
    UV_COLUMNS = 6
};
// The headings of the columns.
wxString lbUStVAHeading(int column);

// rows becomes one row per figure and the row of Kz 83 last.
void lbUStVARows(const lbUStVAResult& result, lbRows& rows);
// Full euros as text ("1234", "-12").
wxString lbUStVAEuros(int64_t euros);
// The title: "Umsatzsteuer-Voranmeldung März 2026 (Zeitraum 03)".
wxString lbUStVATitle(const lbUStVAPeriod& period);
// The check as a sentence ("" without a check): booked, computed, difference;
// with shown the amounts in the display form of the windows ("1.175,25").
wxString lbUStVACheckText(const lbUStVAResult& result, bool shown = false);
// Hints on the figures: accounts of the mapping not in the account list,
// sheets that could not be read; one line each.
wxArrayString lbUStVAHints(const lbUStVAResult& result);

// The CSV text: the line "Jahr;Zeitraum;Kz;Bezeichnung;Bemessungsgrundlage;
// Steuer;Steuer gebucht;Differenz;", then a line per row of lbUStVARows,
// CR LF line ends.
wxString lbUStVACsv(const lbUStVAResult& result);
// The HTML page: the head of the statement pages, a table of the rows, the
// check and the hints.
wxString lbUStVAPage(const lbUStVAResult& result);

enum class lbUStVASave {
    Written,
    NoDatabase,
    WriteFailed, // nothing changed; path names the file
};
// Writes the page into "Html/<lbUStVAFileName>.htm" or the CSV text into
// "Steuer/<lbUStVAFileName>.csv" of the open database (the directory made
// when missing, the previous file kept as ".bak"); path receives the file.
lbUStVASave lbSaveUStVAPage(const lbUStVAResult& result, wxString& path);
lbUStVASave lbSaveUStVACsv(const lbUStVAResult& result, wxString& path);
