/*
 * Reads a typed booking date, grades it against today and makes the time stamp or the message that
 * follows from the grade. lbReadBookingDate fills an lbBookingDay, which the caller passes on to
 * lbBookingStamp or lbBookingDateMessage. Reading is strict: each part must have its exact form,
 * or the whole entry is invalid.
 */
#include "core/entry/lbBookingDate.h"

#include "core/posting/lbPosting.h"
#include "core/store/lbClock.h"
#include "core/store/lbText.h"

const wchar_t* const lbBookingDateTitle = L"Buchungsdatum";

namespace {

// Reads text[from, to) as a number of min to max digits; -1 otherwise.
int digits(const wxString& text, size_t from, size_t to, size_t min, size_t max) {
    // The order of the tests matters: the positions are unsigned, so to - from would wrap if to
    // were smaller.
    if (to < from || to - from < min || to - from > max)
        return -1;
    return lbDigitsAt(text, from, to - from);
}

// "d.m.yyyy" into day; false when it is no day of the calendar.
bool readDate(const wxString& text, wxDateTime& day) {
    const size_t dot1 = text.find('.');
    const size_t dot2 = dot1 == wxString::npos ? wxString::npos : text.find('.', dot1 + 1);
    // Covers one missing dot as well as two, since dot2 stays npos when there is no first dot.
    if (dot2 == wxString::npos)
        return false;
    const int d = digits(text, 0, dot1, 1, 2);
    const int m = digits(text, dot1 + 1, dot2, 1, 2);
    // A third dot falls into this part and makes it longer than four characters, so "1.2.2024." is
    // refused.
    const int y = digits(text, dot2 + 1, text.length(), 4, 4);
    // The -1 of a failed part is caught by these lower limits too. The month must be in range
    // before it is used for the number of days below.
    if (d < 1 || m < 1 || m > 12 || y < 1000)
        return false;
    const auto month = static_cast<wxDateTime::Month>(m - 1);
    if (d > wxDateTime::GetNumberOfDays(month, y))
        return false;
    day = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), month, y);
    return day.IsValid();
}

// "hh:mm:ss", two digits each, a time of the day.
bool readTime(const wxString& text) {
    if (text.length() != 8 || text[2] != ':' || text[5] != ':')
        return false;
    const int h = digits(text, 0, 2, 2, 2), m = digits(text, 3, 5, 2, 2), s = digits(text, 6, 8, 2, 2);
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59;
}

} // namespace

lbBookingDay lbReadBookingDate(const wxString& text) {
    lbBookingDay date;
    wxString t = text;
    t.Trim(true).Trim(false);
    const wxDateTime today = lbNow().GetDateOnly();
    if (t.empty()) {
        date.day = today;
    } else {
        const size_t blank = t.find(' ');
        const wxString datePart = blank == wxString::npos ? t : t.Left(blank);
        const wxString timePart = blank == wxString::npos ? wxString() : t.Mid(blank + 1);
        // A blank promises a time, so what follows it must be a full "hh:mm:ss"; a second blank
        // makes it nine characters and fails.
        if (!readDate(datePart, date.day) || (blank != wxString::npos && !readTime(timePart))) {
            // readDate may already have filled the day when only the time is wrong. check still
            // has its initial lbDateInvalid.
            date.day = wxDateTime();
            return date;
        }
        date.time = timePart;
    }
    date.dateText = date.day.Format("%d.%m.%Y");
    // The first day of the previous month.
    wxDateTime since(1, today.GetMonth(), today.GetYear());
    // With today 15.03.2025 since becomes 01.02.2025: that day is still lbDateOk, 31.01.2025 is
    // lbDateOld.
    since -= wxDateSpan::Month();
    if (date.day.IsLaterThan(today))
        date.check = lbDateFuture;
    else if (date.day.IsEarlierThan(since))
        date.check = lbDateOld;
    else
        date.check = lbDateOk;
    return date;
}

// Old and future dates get a stamp as well; whether they may be booked is for the caller to decide
// from check.
wxString lbBookingStamp(const lbBookingDay& date) {
    if (date.check == lbDateInvalid || !date.day.IsValid())
        return wxString();
    if (!date.time.empty())
        return date.dateText + " " + date.time;
    return lbJetzt(date.day);
}

wxString lbBookingDateMessage(const lbBookingDay& date, const wxString& typed) {
    switch (date.check) {
    case lbDateFuture:
        return "Das Buchungsdatum liegt in der Zukunft!";
    case lbDateOld:
        return "Buchungsdatum " + date.dateText + wxString::FromUTF8(" liegt mehr als einen Monat zurück. ") +
               "Trotzdem buchen?";
    case lbDateInvalid: {
        // What was typed, cut short when it is long (a field of a file).
        wxString shown = wxString(typed).Trim(true).Trim(false);
        if (shown.length() > 40)
            shown = shown.Left(40) + wxString::FromUTF8("…");
        return "Das Buchungsdatum \"" + shown +
               wxString::FromUTF8("\" ist kein gültiges Datum (TT.MM.JJJJ)!");
    }
    default:
        return wxString();
    }
}
