// The audit trail of a database: record numbers, the hash chain over the
// journal, month and year seals and the change log, all written inside the
// posting transaction (lbPostingTx) by its hook, so that a kill at any step
// leaves journal, chain and numbers agreeing after recovery.
//
// Files below "Journal" of the database (every field followed by ";", CR LF,
// UTF-8 without byte-order mark; only ever appended to):
//  - "Pruefkette.csv": the chain (layout and hash rule in lbChain.h); one
//    entry per journal line written, per change-log line, per voucher file
//    first named by a record, per seal;
//  - "Satznummern.csv": one line per saved record, "Nr;Datei;Zeile;Datum;":
//    its number (1, 2, ... per database, gapless, never reused), the
//    journal file and physical line of its first line and its time stamp.
//    The journal lines stay as they were; the numbers live here and, derived,
//    in the chain's order;
//  - "Protokoll.csv": the change log, "Nr;Zeit;Ereignis;Objekt;Alt;Neu;
//    Programmversion;", each line chained.
// Books without a chain are adopted by the first transaction that needs one:
// a genesis entry, an "A" entry for every line of every month journal (files
// in calendar order), numbers for their records and the change-log event
// "UEBERNAHME" saying that nothing before that day can be proven.
#pragma once

#include "core/posting/lbTransaction.h"
#include "core/store/lbRows.h"

#include <wx/string.h>

#include <set>
#include <string>
#include <vector>

// The files, relative to the database directory.
extern const char* const lbChainFileName;  // "Journal/Pruefkette.csv"
extern const char* const lbNumberFileName; // "Journal/Satznummern.csv"
extern const char* const lbLogFileName;    // "Journal/Protokoll.csv"

// Full path of one of them in the database db.
wxString lbAuditPath(const wxString& db, const char* name);

// Installs the hook into every posting transaction of this process
// (lbInitRegistry does it). Idempotent.
void lbAuditInstall();

// The program and version that go into the change log ("Lodo 0.1.0").
wxString lbAuditProgramVersion();

// ---- change-log events ------------------------------------------------------------

// Event codes of the change log.
namespace lbEvent {
inline const char* const AccountNew = "KONTO_NEU";
inline const char* const AccountName = "KONTO_NAME";
inline const char* const AccountType = "KONTO_ART";
inline const char* const AccountRemark = "KONTO_BEMERKUNG";
inline const char* const AccountDeleted = "KONTO_GELOESCHT";
inline const char* const MonthSealed = "MONAT_ABGESCHLOSSEN";
inline const char* const YearSealed = "JAHR_ABGESCHLOSSEN";
inline const char* const Export = "EXPORT";
inline const char* const Backup = "SICHERUNG";
inline const char* const Check = "PRUEFUNG";
inline const char* const Recovery = "WIEDERHERSTELLUNG";
inline const char* const Adoption = "UEBERNAHME";
inline const char* const ProgramStart = "PROGRAMMSTART";
inline const char* const ProcedureDoc = "VERFAHRENSDOKUMENTATION";
} // namespace lbEvent

// Puts a change-log event into tx: its line and chain entry are written
// with the transaction's other changes.
void lbAuditNoteEvent(lbPostingTx& tx, const wxString& code, const wxString& object,
                      const wxString& oldValue = wxString(), const wxString& newValue = wxString());

// Puts the seal of a month journal (relative name "Journal/März_2024.csv",
// and its month as text for the log) or of a year into tx; the hook makes
// the entries and their events, and refuses a period sealed already (and a
// year with a month still open).
void lbAuditNoteSealMonth(lbPostingTx& tx, const wxString& rel, const wxString& monthText);
void lbAuditNoteSealYear(lbPostingTx& tx, int year);

// Writes one event as a transaction of its own into the database db.
lbTxResult lbAuditLogEvent(const wxString& db, const wxString& code, const wxString& object,
                           const wxString& oldValue = wxString(), const wxString& newValue = wxString());

// Makes sure the database db has a chain (adopting its books when it has
// none); nothing is written when it has one. A new chain's genesis names id
// as the database's id (a random UUID when id is empty).
lbTxResult lbAuditEnsureChain(const wxString& db, const wxString& id = wxString());

// The change-log event for what recovery did at opening (nothing when it did
// nothing), into tx.
void lbAuditNoteRecovery(lbPostingTx& tx, const lbRecovery& recovery);

// The event of a file handed out from db: code (an export "EXPORT" or a
// backup "SICHERUNG"), the file as Objekt and as
// Neu its SHA-256 and the chain's head when it was written ("SHA-256 <hex>,
// Prüfkette Nr N, Kettenwert <16 hexadecimal digits>…"): the anchor such a
// file hands out.
lbTxResult lbAuditLogExport(const wxString& db, const wxString& code, const wxString& file);
// The chain's head as a file handed out names it (", Prüfkette Nr N,
// Kettenwert <16 hexadecimal digits>…"), empty while db has no chain.
wxString lbAuditChainHeadText(const wxString& db);
// lbAuditLogExport of a backup archive ("SICHERUNG").
lbTxResult lbAuditLogBackup(const wxString& db, const wxString& archive);

// The start of a program on the database db: the chain made when missing,
// "PROGRAMMSTART" with program, version and what (for example "lodo-cli
// post"), and the recovery's event; one transaction.
lbTxResult lbAuditLogStart(const wxString& db, const wxString& what, const lbRecovery& recovery);

// The headings of the change log's fields, for its window.
inline const char* const lbChangeLogColumns[] = {"Nr",  "Zeit", "Ereignis",       "Objekt",
                                                 "Alt", "Neu",  "Programmversion"};
constexpr int lbChangeLogColumnCount = 7;

// Replaces rows (seven columns) by the lines of the change log of db, in
// file order. The number of lines; 0 without a log, -1 when it cannot be read.
int lbReadChangeLog(const wxString& db, lbRows& rows);

// ---- what the chain says, as this process last read it ----------------------------

struct lbChainHead {
    bool exists = false;
    int64_t entries = 0; // number of entries
    std::string value;   // Kette of the last entry
    std::string lastTime;
};
// The head of the chain of db (read afresh as far as it grew). False when
// the chain cannot be read.
bool lbReadChainHead(const wxString& db, lbChainHead& head);

// The sealed month files ("Journal/März_2024.csv") and sealed years of db.
struct lbSeals {
    std::set<wxString> months;
    std::set<int> years;
};
bool lbReadSeals(const wxString& db, lbSeals& seals);

// Message of a posting refused because its month is sealed:
// "Der Monat März 2026 ist abgeschlossen. Es kann nicht mehr in diesen Monat
// gebucht werden."
wxString lbSealedMonthMessage(int month0, int year);

// ---- for tests ------------------------------------------------------------------------

// The source of new database ids (a random UUID unless set); null resets it.
void lbAuditSetIdSource(std::string (*source)());
// Forgets what this process has read of every database (tests that change
// files behind the program's back).
void lbAuditForget();
