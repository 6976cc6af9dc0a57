// The opening balance without windows: the rows of an opening-balance list
// (one per asset or liability account), the marks of the accounts already
// booked in the opening balance of a year, the page sum, the booking lines
// of a page and the booking of a page against the opening-balance account.
// The window reads its controls, calls these and shows what they return.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class lbKCOb;

// Columns of an opening-balance list.
enum lbEBKColumn : int {
    EBK_NR = 0,      // "Ko.Nr."
    EBK_NAME = 1,    // "Konto"
    EBK_AMOUNT = 2,  // "Geldwert"
    EBK_MARK = 3,    // "" or "gb"
    EBK_VOUCHER = 4, // "Beleg"
    EBK_REMARK = 5,  // "Anmerkung"
    EBK_COLUMNS = 6
};

extern const wchar_t* const lbEBKMark;  // "gb": the account is booked in the opening balance
extern const wchar_t* const lbEBKKey;   // "EBKNr": key of the account in "REAKonten.conf"
extern const wchar_t* const lbEBKTitle; // "EBK": title of the booking messages

// "8000 | Eröffnungsbilanzkonto", the opening-balance account when none is stored.
wxString lbEBKDefaultAccount();

// The account text stored under key in "REAKonten.conf"; empty when there
// is none (or no database).
wxString lbReadAccountOption(const wxString& key);
// Stores text under key in "REAKonten.conf"; false when it could not be
// written (path, when given, then receives the option file's path).
bool lbSaveAccountOption(const wxString& key, const wxString& text, wxString* path = nullptr);

// The opening-balance account text stored under "EBKNr" in "REAKonten.conf",
// or the default when there is none (or no database).
wxString lbEBKReadAccount();
// Stores text under "EBKNr"; false when it could not be written (path,
// when given, then receives the option file's path).
bool lbEBKSaveAccount(const wxString& text, wxString* path = nullptr);
// Name of an account text "number | name": the text after the first "|",
// trimmed at both ends; empty without "|". (The number: lbAccountTextNumber.)
wxString lbEBKAccountName(const wxString& text);

// Replaces the rows by one row per entry "number|name" (as the accounts
// window's list gives them for a type, in account-list order) whose "|" is
// not its first character: number, name and four empty cells. Returns the
// number of rows.
int lbEBKPrepRows(lbRows& rows, const wxArrayString& entries);

// The first row whose number is `number` gets amount and the mark "gb";
// false when no row has that number.
bool lbEBKCheckLine(lbRows& rows, const wxString& number, const wxString& amount);

// True when a row without the mark "gb" has an amount cell that is not
// blank: something typed that is not booked yet.
bool lbEBKHasUnbooked(const lbRows& rows);

// Reads an amount cell as the booking reads it: blanks around it ignored,
// thousands points in groups of three, a decimal comma with one or two
// decimals, a leading "-" allowed ("1.500,50" is 150050 cents). False for an
// empty cell or one that is no amount ("12.50", "abc").
bool lbEBKCellCents(const wxString& cell, int64_t& cents);

// What a field typed in the line dialog becomes in its cell (column is an
// lbEBKColumn): ";" becomes a blank; an amount the booking can read loses
// its thousands points ("1.500,50" gives "1500,50"), anything else in the
// amount field stays as typed ("12.50" is no amount, so that booking
// refuses it instead of reading 1250,00).
wxString lbEBKTypedCell(int column, const wxString& typed);

// Sum of the amount cells of all rows in cents, booked rows with their
// booked amount; cells that are empty or no amount add nothing. The text
// has two decimals and a decimal comma ("1750,50"); empty for no rows.
wxString lbEBKSum(const lbRows& rows);

// Booking lines of a page: one per row without a mark whose amount is not
// 0, in row order; lines receives them (cleared first) and rowOfLine the row
// of each. A line holds nine fields, each followed by a TAB: for the page
// "Aktiva" the row's account on the debit side and the opening-balance
// account on the credit side, for "Passiva" the other way round; both
// amounts the row's amount with two decimals ("1500,50"); an empty entry
// date; the row's voucher and remark. TAB, CR, LF and ";" in the texts
// become blanks. Returns the number of lines, or -1 when an amount cell is
// not empty and no amount (badRow, when given, receives that row).
int lbEBKGetLines(const lbRows& rows, const wxString& accountText, bool aktiva, wxArrayString& lines,
                  std::vector<int>& rowOfLine, int* badRow = nullptr);

// What booking a page came to.
struct lbEBKBookResult {
    int posted = 0;              // lines posted
    wxString message;            // message to show; empty when there is none
    wxString title;              // its title
    std::vector<int> postedRows; // rows of the page that were posted (now marked)
};

// The bookkeeping state of one opening-balance window: whether the lists
// were read, and for which year and opening-balance account.
class lbEBK {
public:
    // "Liste lesen", after both pages got their rows (lbEBKPrepRows): when
    // they hold at least one row together, the lists count as read for year
    // and the opening-balance account of accountText; the account's ledger
    // sheet of year is read once (queries) and the booked rows of both pages
    // get their booked amount and the mark. Returns the number of marked
    // rows (0 and nothing changed when both pages are empty).
    int read(lbRows& aktiva, lbRows& passiva, const wxString& accountText, int year, lbKCOb& queries);

    // Books the page (aktiva: the page "Aktiva") against the opening-balance
    // account in year, on the booking date 01.01. of year (the time stamp
    // that date with the time of day of now, lbJetzt(day)), so that the
    // journal lines go to "Januar_<year>.csv":
    //  - no database: nothing, no message;
    //  - not read, or read for another year or another opening-balance
    //    account: "Keine Konten gelesen!" titled "Konten";
    //  - the opening-balance account, then the account of every line to
    //    book, must be in the account index: else "Konto:" + number +
    //    "gibt es nicht!";
    //  - an amount cell that is no amount: "Kein gültiger Betrag bei Konto "
    //    + number + "!";
    //  - the lines go through lbPostBiLines (all of them or, when a write
    //    fails, none: "Schreibfehler: " + path);
    //  - the posted rows get their amount with two decimals and the mark;
    //    rows the engine refused stay as they were; "n Zeilen gebucht!".
    // Every refusal leaves the files and the rows unchanged. Titles are
    // "EBK" except for "Keine Konten gelesen!".
    lbEBKBookResult book(lbRows& page, bool aktiva, const wxString& accountText, int year);

    bool hasRead() const { return m_read; }

    // What "Eingabe" says before "Liste lesen" filled the pages (title
    // "Konten"): "Keine Konten gelesen!\nZuerst \"Liste lesen\" drücken, dann
    // eine Zeile wählen."
    static wxString editBeforeReadingMessage();
    int readYear() const { return m_year; }

private:
    bool m_read = false;
    int m_year = 0;
    wxString m_account; // number of the opening-balance account that was read
};
