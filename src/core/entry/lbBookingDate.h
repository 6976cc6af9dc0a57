// The booking date of a record: the day it is booked on. Its time stamp is
// that date with the time of day of saving, so the record goes into the
// journal file of that month, the ledger sheets of that year and every month
// filter, balance and statement by that date. The rules which dates may be
// booked are here, for the entry window, lodo-cli and every reader that
// books through the entry window's save road.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// What a booking date is worth, from good to refused.
enum lbDateCheck : int {
    lbDateOk = 0,      // today, or a day since the first of the previous month
    lbDateOld = 1,     // before the previous month: booked only when the user confirms
    lbDateFuture = 2,  // after today: refused
    lbDateInvalid = 3, // no date of the calendar: refused
};

// A booking date as read from a field or a file.
struct lbBookingDay {
    int check = lbDateInvalid;
    wxDateTime day;    // the date at midnight; invalid for lbDateInvalid
    wxString time;     // "hh:mm:ss" when a whole time stamp was given, else empty
    wxString dateText; // the date as "dd.mm.yyyy"; empty for lbDateInvalid
};

// Reads a booking date and judges it against today (lbNow()): empty (blanks
// only) means today; otherwise "d.m.yyyy" with one or two digits for day and
// month and four for the year (1000 to 9999), or a whole time stamp
// "dd.mm.yyyy hh:mm:ss"; blanks around it are ignored. A day that the
// calendar does not have (31.04., 29.02. of a common year) is invalid.
lbBookingDay lbReadBookingDate(const wxString& text);

// The time stamp of a record booked on that date: the given whole stamp, or
// the date with the time of day of now (lbJetzt(day); exactly lbJetzt() for
// today). Empty for an invalid date.
wxString lbBookingStamp(const lbBookingDay& date);

// The message of a check: lbDateFuture "Das Buchungsdatum liegt in der
// Zukunft!", lbDateOld the question "Buchungsdatum 15.10.2026 liegt mehr als
// einen Monat zurück. Trotzdem buchen?", lbDateInvalid "Das Buchungsdatum
// "<text>" ist kein gültiges Datum (TT.MM.JJJJ)!" with the text as typed
// (blanks around it trimmed, cut to 40 characters and "…"); empty for
// lbDateOk.
wxString lbBookingDateMessage(const lbBookingDay& date, const wxString& typed);

// Title of the question before an old date is booked.
extern const wchar_t* const lbBookingDateTitle; // "Buchungsdatum"
