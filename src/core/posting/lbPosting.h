// Module-level pieces of the posting engine: the sides of the booking record
// being posted (arBuS for the debit sides, arBuH for the credit sides), the
// result of the last amount check, the helpers that fill and read them, the
// account-list save and the posting time stamp.
#pragma once

#include "core/store/lbRows.h"

#include <wx/datetime.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Where each account number stands in the account index (its position,
// which is also its row in the account list the index was read from; -1 for
// a number the index holds more than once): look-ups without a scan of the
// list. A position is always checked against the list it points into.
using lbAccountPositions = std::unordered_map<wxString, int, wxStringHash, wxStringEqual>;

// One side of one booking line.
struct BuW {
    wxString number; // account number, blanks trimmed at both ends
    wxString amount; // amount text: two decimals, decimal comma ("12,50")
    int64_t cents = 0;
};

using AOfK = std::vector<BuW>;

// Debit and credit sides of the record being posted; emptied at the start of
// every posting and valid only during it.
extern AOfK arBuS;
extern AOfK arBuH;
// Result of the last amount check of a booking line (lbValTest::testLine);
// 0 when none failed.
extern int enw;

// Side numbers: the column offset of the account number within a booking
// line (0 to 2 debit number, name, amount; 3 to 5 the credit side).
constexpr int lbSideDebit = 0;
constexpr int lbSideCredit = 3;

// Result codes of a posting. A positive result is the number of booking lines
// posted, 0 means there was nothing to post.
enum lbPostResult : int {
    lbPostUnequal = -1,        // debit and credit totals differ
    lbPostSameAccount = -2,    // an account stands on both sides
    lbPostNegative = -3,       // a negative amount
    lbPostZeroLine = -4,       // a line without any amount
    lbPostNotANumber = -5,     // an amount that is not a number
    lbPostMissingAccount = -6, // an amount without an account, or a side without any account
    lbPostBadAccount = -7,     // an account number that cannot be part of a file name
    lbPostWriteError = -8,     // a file could not be written; see lbIni::failedPath()
    lbPostBadSums = -9,        // an account's sums in the account list are no amounts; see lbIni::refusal()
    lbPostTooLong = -10,       // a text field longer than lbMaxFieldLength; see lbIni::refusal()
};

// The German message the entry window shows for a negative result code;
// detail completes it: the failed path for lbPostWriteError, the refusal
// (lbIni::refusal) for lbPostBadSums and lbPostTooLong.
wxString lbPostMessage(int code, const wxString& detail = wxString());

// The largest number of digits before the comma of a sum in the account list.
constexpr int lbMaxSumDigits = 15;

// Why the sums of account number (in row of the account list list; -1 when
// it has none) cannot be posted to: a "Summe S" or "Summe H" cell that is
// not an amount (empty counts as 0), or a line without sum cells (noSums);
// empty when they can.
wxString lbAccountSumsRefusal(const lbRows& list, int row, const wxString& number, bool noSums);

// Adds one side of a booking line to arBuS (side 0) or arBuH (any other
// side). The number is trimmed; an empty number adds nothing. The amount is
// read by lbValTest::readAmount (exact cents; 0 for a field that is no
// amount, which the line check refuses before anything is posted); the
// amount text is the cents with two decimals and a decimal comma.
void bwAdd(const wxString& number, const wxString& amount, int side);

// Sum of the cents of all sides.
int64_t getSum(const AOfK& sides);

// Number and amount text of the first side, the counter account of the
// other side's ledger lines; false (both emptied) when sides is empty.
bool getGK(const AOfK& sides, wxString& number, wxString& amount);

// Full path of the account list file "Konten/Kontenliste.csv" of the open
// database; empty when no database is open.
wxString lbAccountListPath();

class lbPostingTx;

// The account list's file bytes kept row by row between postings, so that a
// posting writes again only the rows that changed since the last one (the
// list's change marks tell which: lbRows::rowRevision). Rows without marks
// are written every time; the bytes are always those of lbFile::csvBytes.
//
// It also knows what an account is (number, name, type code, remark, its
// first four cells) as the file last written holds it, so that a write tells
// which accounts are new, gone or changed in one of them: the change log
// records these. Only rows written again are compared; a list whose rows
// were added, removed or sorted is compared account by account.
class lbAccountListBytes {
public:
    // What an account is before and after a write: its first four cells
    // joined by lbAccountIdentitySeparator; empty for none (a new account has
    // no old one, a deleted account no new one).
    struct Change {
        wxString before, after;
    };
    // The bytes of the whole list; changes, when given, receives the
    // accounts that changed since the bytes were last made (the first time:
    // since the file on disk).
    std::string bytes(const lbRows& list, std::vector<Change>* changes = nullptr);
    // Forgets the rows kept: they did not reach the file.
    void forget();

private:
    uint64_t m_structure = 0;        // the list's structure mark when the rows were kept
    std::vector<uint64_t> m_marks;   // each kept row's change mark
    std::vector<std::string> m_rows; // each kept row's bytes
    std::vector<wxString> m_ids;     // each kept row's account as it is written
    bool m_known = false;            // m_ids hold what the file holds
};

// Between the cells of an account's identity.
constexpr wxChar lbAccountIdentitySeparator = 0x1F;
// The note a transaction carries for the change log when accounts changed:
// the pairs of identities, before and after, one after the other.
extern const char* const lbAccountChangesNote;

// Puts the account list (as saveKlist writes it) into tx; false (nothing
// put) when the list is empty or no database is open. With kept, the rows
// kept there are used and brought up to date, and the accounts that changed
// go into the transaction's note lbAccountChangesNote.
bool lbQueueAccountList(const lbRows& list, lbPostingTx& tx, lbAccountListBytes* kept = nullptr);

// Writes the account list to "Kontenliste.csv" in "Konten" (no header, ";",
// the previous file kept as ".bak", replaced safely). Returns the number of
// rows written, 0 when the list is empty or no database is open (nothing is
// written then), -1 when the file could not be written.
int saveKlist(const lbRows& list);

// The posting time stamp: now, formatted "%d.%m.%Y %H:%M:%S". The last
// stamp is kept and available through lbLastStamp().
wxString lbJetzt();
// The time stamp of a record booked on day: that date with the time of day
// of now (lbJetzt() when day is today or invalid). Kept like lbJetzt's.
wxString lbJetzt(const wxDateTime& day);
const wxString& lbLastStamp();

// Month (0 to 11) and year of a time stamp or date text that begins with
// "dd.mm.yyyy"; false when it does not.
bool lbStampMonthYear(const wxString& stamp, int& month0, int& year);
