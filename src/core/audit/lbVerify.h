// Verification of a database's audit trail ("Bücher prüfen", lodo-cli check):
// the chain's own hash links, every chained line against the file it names,
// the order of the chained lines of each file, lines no entry covers, the
// seals, the voucher files, anchors kept outside, the record numbers, and the
// form of the files. Every finding has a code and a German text; nothing is
// ever repaired.
//
// Codes: K01 no chain, K02 chain broken, K03 line changed, K04 line missing,
// K05 file missing, K06 lines without entry, K07 sealed month changed, K08
// voucher changed, K09 voucher missing, K10 anchor (given, or named by the
// change log for a backup or a page) does not match, K11 the
// chained lines of a file out of order, K12 ledger against journal (the
// books' consistency), K13 record numbers against the chain; W01 line end
// changed, W02 byte-order mark. K.. are findings, W.. warnings.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct lbFinding {
    std::string code; // "K03", "W01", ...
    wxString text;    // the German message
    wxString file;    // the file concerned, relative to the database ("" when none)
    int64_t line = 0; // its line, where there is one
    bool warning() const { return !code.empty() && code[0] == 'W'; }
};

// A chain value kept outside the books: entry nr had the value (at least
// its first 16 hexadecimal digits); date says when it was handed out, for
// the message (may be empty).
struct lbAnchor {
    int64_t nr = 0;
    std::string value;
    wxString date;
};
// Reads "NR:HEX" (HEX at least 16 hexadecimal digits); false for anything else.
bool lbParseAnchor(const wxString& text, lbAnchor& anchor);

struct lbVerifyOptions {
    // Only the chain's entries of the current and the previous month's
    // journal (and the seals): the quick check at start.
    bool quick = false;
    // Only the chain of these files (relative to the database, "/" between
    // parts), as the quick check; empty for all.
    std::vector<std::string> files;
    std::vector<lbAnchor> anchors;
    // Called now and then with (steps done, steps in all).
    std::function<void(size_t, size_t)> progress;
};

struct lbVerifyReport {
    std::vector<lbFinding> findings; // in the order found
    bool chained = false;            // the chain exists
    int64_t entries = 0;             // chain entries read
    std::string head;                // the last entry's chain value
    int64_t records = 0;             // record numbers checked
    int64_t lines = 0;               // chained lines compared with their files

    bool hasFindings() const;
    bool hasWarnings() const;
    // 0 fine, 1 only warnings, 2 findings.
    int exitStatus() const;
    // "Prüfkette in Ordnung: {n} Einträge, letzter Kettenwert {hex16}…"
    wxString okText() const;
};

// Verifies the audit trail of the database db (read only).
lbVerifyReport lbVerifyBooks(const wxString& db, const lbVerifyOptions& options = lbVerifyOptions());

// The books' consistency (account list against all years' ledger sheets,
// journal records against ledger lines, lbCheckConsistency on the open
// database) as K12 findings, each with its detail on a second line. Returns
// the consistency check's own report (what it counted). shown: the details'
// amounts with thousands points, for the window (see lbCheckConsistency).
struct lbConsistencyReport;
lbConsistencyReport lbAddConsistencyFindings(lbVerifyReport& report,
                                             const std::function<void(size_t, size_t)>& progress = {},
                                             bool shown = false);

// The hint of the quick check at start: the first finding and
// "Bitte „Bücher prüfen“ im Menü ausführen."
wxString lbQuickCheckMessage(const lbVerifyReport& report);
