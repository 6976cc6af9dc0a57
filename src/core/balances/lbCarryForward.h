// The year-end carry-forward (Saldenvortrag): the closing balance of every
// asset and liability account of a year, and the year's result on the
// result account, booked as the opening balance of the next year against
// the opening-balance account, dated 01.01. of that year, in one
// transaction. The side of a line follows the sign of its amount (an
// overdrawn bank account is credited, never booked with a negative amount);
// accounts at 0,00 are left out.
//
// What the next year's opening balance holds already is read from the books
// themselves: the opening-balance account's ledger sheet of that year, as
// the opening-balance window and the opening balance sheet read it. So a
// second run books only the difference of each account (nothing when
// nothing changed), whatever was typed by hand, reversed or restored in
// between; there is no record of earlier runs that could disagree with the
// books.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class lbKCOb;
class lbRows;
struct lbSealResult;

// "ErgNr": key of the result account in "REAKonten.conf".
extern const wchar_t* const lbCarryResultKey;

// "3400 | Jahresüberschuss/Jahresfehlbetrag", the result account of the
// standard chart, used while none is stored.
wxString lbCarryDefaultResultAccount();
// Whether a result account is stored under "ErgNr".
bool lbCarryHasResultAccount();
// The result account text stored under "ErgNr", or the default.
wxString lbCarryReadResultAccount();
// Stores text under "ErgNr"; false when it could not be written (path, when
// given, then receives the option file's path).
bool lbCarrySaveResultAccount(const wxString& text, wxString* path = nullptr);

// One account of the carry-forward. Amounts are signed as the account's side
// of the balance sheet counts them: an asset account debit minus credit, a
// liability account credit minus debit (a negative amount stands on the
// other side).
struct lbCarryLine {
    wxString number;
    wxString name;
    wxString type;       // "BSA" or "BSP"
    int64_t closing = 0; // closing balance of the year (the result account: with the year's result)
    int64_t carried = 0; // what the next year's opening balance holds for the account
    bool result = false; // the result account
    int64_t difference() const { return closing - carried; }
    // The account is debited by its booking line (an asset account with a
    // positive difference, a liability account with a negative one).
    bool debited() const { return (type == "BSA") == (difference() > 0); }
};

// What the carry-forward of one year comes to, before anything is booked.
struct lbCarryPlan {
    int fromYear = 0;
    wxString openingNumber; // the opening-balance account
    wxString openingName;
    wxString resultNumber; // the result account
    wxString resultName;
    int64_t result = 0; // the year's result: revenue minus expense, as the balance sheet shows it
    // Every asset and liability account with a closing balance or an amount
    // carried already, in the order of the account list (assets first).
    std::vector<lbCarryLine> lines;
    // Why nothing can be booked (German); empty when the plan can be booked.
    wxString problem;
    // The problem is the result account (not in the account list, or no
    // liability account): another one may be chosen.
    bool resultProblem = false;

    int toBook() const; // lines with a difference
    // Sum of the closing balances of one side ("BSA" or "BSP").
    int64_t closingTotal(const wxString& type) const;
    // Sum of what the next year's opening balance holds for one side.
    int64_t carriedTotal(const wxString& type) const;
};

// Computes the carry-forward of fromYear into fromYear + 1 with the account
// queries (the balance lists of the balance windows and statements for the
// closing balances and the result, readEBKData for what is carried):
//  - no open database or no account list: "Keine Kontendatei!";
//  - the opening-balance account (of openingAccountText, "number | name")
//    not in the account list: "Das Eröffnungsbilanzkonto 8000 steht nicht in
//    der Kontenliste.";
//  - fromYear not over by the clock: "Das Jahr 2027 ist noch nicht zu Ende;
//    der Saldenvortrag in das Jahr 2028 kann erst ab dem 01.01.2028 gebucht
//    werden." (its closing balances are not known, the date is in the future);
//  - nothing booked in fromYear: "Im Jahr 2026 ist nichts gebucht; es gibt
//    keine Salden vorzutragen." (so that a year left empty by mistake never
//    takes back an opening balance typed by hand);
//  - a result that is not 0 and a result account (of resultAccountText) not
//    in the account list, or not a liability account: "Das Ergebniskonto
//    3400 steht nicht in der Kontenliste." / "Das Ergebniskonto 1200 ist kein
//    Konto der Passiva (Schlüssel BSP)."
// Lines are filled as far as they are known also when there is a problem.
lbCarryPlan lbCarryPlanFor(int fromYear, const wxString& openingAccountText,
                           const wxString& resultAccountText, lbKCOb& queries);

// The booking lines of the plan's differences, in its order: nine fields
// each followed by a TAB (as an opening-balance page books them), the
// account on the debit side when debited(), else the opening-balance account;
// both amounts the difference's magnitude; no entry date and voucher; the
// remark "Saldenvortrag aus 2026", or "Saldenvortrag aus 2026, Differenz"
// for an account that was carried before.
wxArrayString lbCarryBookingLines(const lbCarryPlan& plan);

// The remark of a line's booking: "Saldenvortrag aus 2026", or
// "Saldenvortrag aus 2026, Differenz" for an account carried before.
wxString lbCarryRemark(const lbCarryPlan& plan, const lbCarryLine& line);

// Shows the plan on the pages of the opening-balance window (read for the
// next year, lbEBK::read): the row of every account with a difference gets
// that difference as its amount (negative: booked on the other side), no
// mark, no voucher and the remark of its booking. The other rows stay as
// they were read. Returns the number of rows filled.
int lbCarryFillPages(const lbCarryPlan& plan, lbRows& aktiva, lbRows& passiva);

// The question before booking: "Saldenvortrag aus 2026 in die
// Eröffnungsbilanz 2027 buchen?", the lines, the result account, the sums of
// both sides, and for a second run that only the differences are booked.
// The amounts are in the display form ("Summe Aktiva 14.000,00").
wxString lbCarryQuestion(const lbCarryPlan& plan);

// What booking a plan came to.
struct lbCarryResult {
    int posted = 0;      // lines booked
    bool booked = false; // every line of the plan is in the books (also: there was nothing to book)
    // Debit minus credit of the opening-balance account in the next year,
    // after booking: 0 when the opening balance nets out.
    int64_t openingNet = 0;
    wxString message; // German: what was booked, the opening-balance account's net, or why nothing was booked
};

// Books the plan's lines (lbCarryBookingLines) as one transaction on
// 01.01. of fromYear + 1 (with the time of day of now), through the
// opening-balance page's road (lbPostBiLines), then reads the
// opening-balance account's sheet of that year. A plan with a problem books
// nothing and says the problem. The message: "3 Zeilen gebucht." (or "Nichts
// zu buchen: die Eröffnungsbilanz 2027 enthält die Schlusssalden 2026
// schon."), a refusal or write error of the engine, then lbCarryNetText
// (its amount in the display form with shown, for a window).
lbCarryResult lbCarryBook(const lbCarryPlan& plan, lbKCOb& queries, bool shown = false);

// Whether "Jahr abschließen" is offered for year after its carry-forward:
// the year is over, not sealed yet, and the opening-balance account of the
// next year nets to 0,00.
bool lbCarryOfferSeal(const wxString& db, int year, const lbCarryResult& booked);
// The question that offers it: "Das Jahr 2026 jetzt abschließen? ...".
wxString lbCarrySealQuestion(int year);
// "Jahr abschließen" after the carry-forward: every month of year that is
// not sealed yet, then the year (the seals of the audit trail). Stops at the
// first month that cannot be sealed, with its message.
lbSealResult lbCarrySealYear(const wxString& db, int year);

// Debit minus credit of the opening-balance account's ledger sheet of year.
int64_t lbCarryOpeningNet(const wxString& openingNumber, int year, lbKCOb& queries);

// "Das Eröffnungsbilanzkonto 8000 steht für 2027 auf 0,00." or, when it does
// not net out, "Das Eröffnungsbilanzkonto 8000 steht für 2027 nicht auf 0,00,
// sondern auf 12,34 im Soll." ("im Haben" for a credit). With shown the
// amount is in the display form (lbDisplayCents, "1.234,56"), as a window
// shows it; without, as lodo-cli prints it ("1234,56").
wxString lbCarryNetText(const wxString& openingNumber, int year, int64_t net, bool shown = false);
