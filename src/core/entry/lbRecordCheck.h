// The bookkeeping side of the entry window: taking typed fields over as a
// booking line (normalisations and checks), the checks before a booking
// record is saved, saving it (posting, journal lines, journal file), and the
// exchange list through which a record travels to and from the template and
// reversal dialogs. The window only reads its controls, calls these and shows
// the message they return.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class lbIni;

// The nine fields of a booking line, in the order of the journal columns.
enum lbLineField : int {
    LF_DEBIT_NR = 0,
    LF_DEBIT_NAME = 1,
    LF_DEBIT_AMOUNT = 2,
    LF_CREDIT_NR = 3,
    LF_CREDIT_NAME = 4,
    LF_CREDIT_AMOUNT = 5,
    LF_DATE = 6,
    LF_VOUCHER = 7,
    LF_REMARK = 8,
    LF_COUNT = 9
};

// Titles of the entry window's message boxes.
extern const wchar_t* const lbLineTitle;        // "Zeile"
extern const wchar_t* const lbRecordErrorTitle; // "Buchung Fehler"

// Placeholder title of a record handed to the template editor.
extern const wchar_t* const lbExchangeTitle; // "XXX"

// ---- taking a line over -----------------------------------------------------

// Outcome of taking typed fields over as a booking line.
enum lbLineCheck : int {
    lbLineTaken = 0,      // the line was appended
    lbLineNoDatabase = 1, // no database directory chosen
    lbLineNoAccount = 2,  // neither a debit nor a credit account number
    lbLineNoAmount = 3,   // neither a debit nor a credit amount
    lbLineTooLong = 4,    // a field longer than lbMaxFieldLength
    lbLineTaxRefused = 5, // the line's tax key cannot split it (lbTakeOverTaxLine says why)
};

// Message of a line check ("" for lbLineTaken); the title is lbLineTitle.
// With the checked fields, lbLineTooLong names the field.
wxString lbLineMessage(int check, const wxArrayString& fields = wxArrayString());

// Normalises typed fields in place (the array is padded or cut to nine):
// thousands points are removed from the two amount fields when they stand
// between groups of three digits (1.234,56 -> 1234,56; lbValTest::
// plainAmount), other points stay and make the amount refused on saving,
// every ";" (the journal's field separator), TAB, CR, LF and NUL becomes a
// blank in every field (lbCleanField), and trailing blanks are trimmed last,
// so no field ends in a blank. The placeholder "..." of the date, voucher
// and remark fields becomes the empty text: it is never stored.
void lbNormaliseLine(wxArrayString& fields);

// The placeholder the entry window and the invoice dialog show in an empty
// date, voucher or remark field.
extern const wchar_t* const lbFieldPlaceholder; // "..."
// True when text, without blanks at its ends, is that placeholder.
bool lbIsFieldPlaceholder(const wxString& text);

// Normalises fields and checks them: a field longer than lbMaxFieldLength
// gives lbLineTooLong, both account numbers empty lbLineNoAccount, both
// amounts empty lbLineNoAmount. Names are not compared
// with the account list; amounts are read only when the record is saved.
int lbCheckLine(wxArrayString& fields);

// The whole take-over: with no database (db empty) lbLineNoDatabase and
// fields untouched; otherwise lbCheckLine, and when it passes one row with
// the nine normalised fields is appended to lines. fields keeps the
// normalised texts in every case after the database check.
int lbTakeOverLine(const wxString& db, wxArrayString& fields, lbRows& lines);

// ---- checks before saving ---------------------------------------------------

// True when every non-empty account number of the record (for each row in
// order, first the debit then the credit number) is in the account index.
// Numbers are looked up with blanks at both ends removed, as the posting
// engine reads them. Otherwise false, and unknown receives the first number
// that is not in the index (as it stands in the record). Without an index
// every number counts as unknown.
bool lbAccountsExist(const lbRows& record, const lbIni* ini, wxString& unknown);

// The name of the account number in the account index's names list
// (stkoli), the number compared with blanks at both ends removed; empty when
// the number is not in the index or there is no index.
wxString lbAccountNameOf(const wxString& number);

// The name field beside an account number field once the number field is
// left: an empty name is filled from the index (lbAccountNameOf); a name
// that is the index's name of the number the field held before (a name
// filled from that number) follows a changed number, becoming the new
// number's name or empty when the new number is unknown. Any other name
// (typed by the user) stays. Returns the name field's new text.
wxString lbNameForNumber(const wxString& before, const wxString& number, const wxString& name);

// "Konto:" + number + "gibt es nicht!" (no blanks between the pieces).
wxString lbUnknownAccountMessage(const wxString& number);

// For an account number that is not in the account index but stands in the
// account list the index was read from (typed in the accounts window and
// not saved yet): "Das Konto <number> steht in der Kontenliste, ist aber
// noch nicht gespeichert.\nBitte im Fenster \"Konten\" auf \"Save\"
// klicken." Empty for any other number.
wxString lbUnsavedAccountNote(const wxString& number);

// ---- saving a record --------------------------------------------------------

enum lbSaveState : int {
    lbSaveNothing = 0,    // empty record or no database: nothing done, nothing shown
    lbSaveUnknownAccount, // an account number is not in the index; nothing posted
    lbSavePostError,      // the posting engine refused the record (or failed to write)
    lbSaveJournalError,   // posted, but the journal file could not be appended to
    lbSaveDone,           // posted and journalised; the record was emptied
    lbSaveDateRefused,    // the booking date is invalid or in the future; nothing posted
    lbSaveDateQuestion,   // the booking date lies before the previous month: message is the
                          // question (title lbBookingDateTitle); nothing posted until the
                          // caller saves again with oldDateConfirmed
};

// How a record is booked: on which date, and whether a date before the
// previous month was confirmed.
struct lbSaveOptions {
    // The booking date: "dd.mm.yyyy" (the time stamp gets the time of day of
    // saving), a whole time stamp "dd.mm.yyyy hh:mm:ss" (taken as it is), or
    // empty for today (the stamp is then lbJetzt(), as always).
    wxString bookingDate;
    // A date before the previous month is booked without asking (the user
    // said yes, or a file gives the date).
    bool oldDateConfirmed = false;
    // Lines that belong to the record and go into its transaction (a bank
    // import's keys of the entry it books): bytes appended to the file at
    // path below the database, header before them when the file is new.
    // None by default.
    struct Append {
        wxString path;
        std::string bytes;
        std::string header;
    };
    std::vector<Append> appends = {};
};

struct lbSaveResult {
    lbSaveState state = lbSaveNothing;
    int code = 0;        // result of the posting (lines posted or negative code)
    wxString message;    // message to show; empty when there is none
    wxString title;      // title of that message
    wxString stamp;      // time stamp of the record when it was posted
    wxArrayString lines; // the journal lines of the record when it was posted
};

// Saves the booking record held in record (nine booking-line columns) on
// the booking date of options:
//  1. nothing when the record has no rows or no database is open;
//  2. every account number must be in the index (lbAccountsExist), else
//     "Konto:...gibt es nicht!" with nothing posted;
//  3. the booking date (lbReadBookingDate): an invalid one or one after
//     today is refused (lbSaveDateRefused with its message); one before the
//     previous month gives lbSaveDateQuestion unless oldDateConfirmed;
//  4. posts it through the journal (lbJournalAddLines: the record's time
//     stamp - the booking date and the time of day of saving -, posting
//     engine, journal rows inserted into journal where the stamp belongs
//     in a list shown newest first); a negative code gives the engine's
//     message (lbPostMessage) and leaves everything as it was;
//  5. commits account list, ledger sheets (of the booking date's year),
//     the journal lines of the booking date's month's journal file and the
//     appends of options as one transaction (lbPostingTx) and empties record. When a file cannot be
//     written nothing of the record is in the books: the record keeps its
//     lines (nothing typed is lost), the rows just inserted into journal
//     are taken out again, the cells of the account list are as before, and
//     the message is "Schreibfehler: " + the file's path (state
//     lbSaveJournalError when it is the journal file); saving the lines
//     again posts them once. When the record is in the books but a step
//     after the commit point failed, it counts as saved (the next recovery
//     completes it) and the message says so.
// Error messages carry the title lbRecordErrorTitle. A saved record has a
// message only when recovery finished an interrupted posting first (title
// "Lodo") or a fault happened on the way (lbRecordErrorTitle).
lbSaveResult lbSaveRecord(lbRows& journal, lbRows& record, const lbSaveOptions& options = lbSaveOptions());

// ---- exchange list ----------------------------------------------------------

// getLines: clears exchange; when record has rows, adds lbExchangeTitle and
// then per row all its cells, each trimmed of trailing blanks and followed by
// a tab. Returns the number of lines added (rows).
int lbRecordToExchange(const lbRows& record, wxArrayString& exchange);

// setLines: with fewer than two elements returns 0 and leaves record as it
// is. Otherwise replaces the rows of record by the elements from index 1 on:
// each element is split at tabs, the piece before the n-th tab going to
// column n (up to the record's column count); text after the last tab is
// ignored; thousands points are removed from the pieces of the two amount
// columns (lbValTest::plainAmount). Returns
// the number of elements (title included).
int lbExchangeToRecord(const wxArrayString& exchange, lbRows& record);
