/*
 * Turns the raw pieces of a bank file (amounts, dates, account numbers, texts) into the one form
 * the importer compares and stores, and proves a statement's balances against its entries. The
 * functions share no state. The parsers report failure by returning false and set their output
 * only on success, so a caller keeps its old value after a refusal. Sums are formed in 128 bits
 * and brought back to 64 only after a range check.
 */
#include "core/exchange/lbBankData.h"

#include "core/store/lbAmountDisplay.h"
#include "core/store/lbCents.h"
#include "core/store/lbText.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cstdint>

const wchar_t* const lbBankTitle = L"Kontoauszug importieren";

namespace {
// __int128 is an extension of GCC and Clang; __extension__ keeps their pedantic warnings quiet
// about it.
__extension__ typedef __int128 Wide;

// The exact sum of the entries: a file of many huge amounts goes beyond 64
// bits, and a sum that wrapped around could match the closing balance.
Wide wideSum(const std::vector<lbBankEntry>& entries) {
    Wide total = 0;
    for (const lbBankEntry& e : entries)
        total += e.signedCents();
    return total;
}

// To be asked before a Wide is cast to int64_t, since the cast would silently drop the upper bits.
bool fits(Wide value) {
    return value >= INT64_MIN && value <= INT64_MAX;
}
} // namespace

// A sum outside 64 bits is clamped to the nearest limit. lbCheckBankBalances therefore works on
// wideSum directly: a clamped figure is no longer exact and could match by chance.
int64_t lbBankStatement::sum() const {
    const Wide total = wideSum(entries);
    return fits(total) ? static_cast<int64_t>(total) : (total < 0 ? INT64_MIN : INT64_MAX);
}

size_t lbBankFile::entryCount() const {
    size_t n = 0;
    for (const lbBankStatement& s : statements)
        n += s.entries.size();
    return n;
}

wxString lbNormaliseIban(const wxString& iban) {
    wxString out;
    out.reserve(iban.length());
    for (wxUniChar c : iban) {
        // 0xA0 is the no-break space, which copied or exported numbers may carry.
        if (c == ' ' || c == '\t' || c == 0xA0)
            continue;
        // Only a to z are raised, without the locale; other characters, hyphens included, stay.
        out += (c >= 'a' && c <= 'z') ? wxUniChar(c.GetValue() - 'a' + 'A') : c;
    }
    return out;
}

wxString lbShowIban(const wxString& iban) {
    // Two letters followed by two digits mark an IBAN. The groups are counted from the characters
    // as given, so blanks must already be out (lbNormaliseIban).
    const bool looksLikeIban = iban.length() > 4 && lbIsAsciiLetter(iban[0]) && lbIsAsciiLetter(iban[1]) &&
                               lbIsAsciiDigit(iban[2]) && lbIsAsciiDigit(iban[3]);
    if (!looksLikeIban)
        return iban;
    wxString out;
    for (size_t i = 0; i < iban.length(); ++i) {
        if (i > 0 && i % 4 == 0)
            out += ' ';
        out += iban[i];
    }
    return out;
}

bool lbBankDate(int year, int month, int day, wxString& out) {
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    // wxDateTime counts months from 0, hence month - 1; the range test above must come first to
    // keep that cast valid. The year decides on leap days: 29.02.2024 passes, 29.02.2023 does not.
    if (day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year))
        return false;
    out = wxString::Format("%02d.%02d.%04d", day, month, year);
    return true;
}

bool lbBankIsoDate(const wxString& text, wxString& out) {
    const wxString t = wxString(text).Trim(true).Trim(false);
    // The length test comes first, so that the indexes 4, 7 and 10 exist. "2024-03-05T10:15"
    // passes and what follows the T is not looked at; "2024-03-05+01:00" is refused.
    if (t.length() < 10 || t[4] != '-' || t[7] != '-' || (t.length() > 10 && t[10] != 'T'))
        return false;
    const int y = lbDigitsAt(t, 0, 4), m = lbDigitsAt(t, 5, 2), d = lbDigitsAt(t, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return false;
    return lbBankDate(y, m, d, out);
}

wxString lbBankDateKey(const wxString& date) {
    // Text of another length comes back unchanged, so an empty date sorts before the others.
    if (date.length() != 10)
        return date;
    return date.Mid(6, 4) + date.Mid(3, 2) + date.Mid(0, 2);
}

wxString lbBankAmountText(int64_t cents, bool shown) {
    return shown ? lbDisplayCents(cents) : lbFormatCents(cents);
}

// Splits at the first decimal mark and reads both halves as integers, so no binary fraction can
// round a cent. With "," and ".", "1.234,5" gives units 1234 and hundredths 5, raised to 50, hence
// 123450 cents.
bool lbBankReadAmount(const wxString& text, wxChar decimal, wxChar group, bool sign, int64_t& cents,
                      int decimals) {
    wxString t = wxString(text).Trim(true).Trim(false);
    bool negative = false;
    if (sign && !t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t = t.Mid(1);
    }
    if (t.empty())
        return false;
    const size_t mark = t.find(decimal);
    const wxString whole = mark == wxString::npos ? t : t.Left(mark);
    const wxString fraction = mark == wxString::npos ? wxString() : t.Mid(mark + 1);
    // ",50" is refused for want of a whole part, while "12," passes as 1200 cents.
    if (whole.empty() || fraction.length() > static_cast<size_t>(decimals))
        return false;
    int64_t units = 0;
    int digits = 0;
    bool grouped = false;
    size_t sinceGroup = 0;
    for (size_t i = 0; i < whole.length(); ++i) {
        const wxUniChar c = whole[i];
        if (group != 0 && c == group) {
            // A separator needs digits before it and exactly three after it.
            if (i == 0 || (grouped && sinceGroup != 3) || (!grouped && sinceGroup > 3))
                return false;
            grouped = true;
            sinceGroup = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        ++sinceGroup;
        // Leading zeros do not count towards the 12 digits. The limit keeps units * 100 + 99 far
        // inside 64 bits.
        if (digits > 0 || c != '0')
            ++digits;
        if (digits > 12)
            return false;
        units = units * 10 + static_cast<int64_t>(c.GetValue() - '0');
    }
    // The last group has no separator after it to check it in the loop: "1.23" fails here.
    if (grouped && sinceGroup != 3)
        return false;
    int64_t hundredths = 0;
    for (size_t i = 0; i < fraction.length(); ++i) {
        const wxUniChar c = fraction[i];
        if (c < '0' || c > '9')
            return false;
        // With decimals at 3, "1,500" gives 150 cents and "1,505" is refused rather than rounded.
        if (i < 2)
            hundredths = hundredths * 10 + static_cast<int64_t>(c.GetValue() - '0');
        else if (c != '0')
            return false; // a part of a cent
    }
    if (fraction.length() == 1)
        hundredths *= 10;
    cents = units * 100 + hundredths;
    if (negative)
        cents = -cents;
    return true;
}

wxString lbBankCleanText(const wxString& text) {
    wxString out;
    out.reserve(std::min(text.length(), lbBankMaxText));
    bool blank = false;
    for (wxUniChar c : text) {
        const wxUint32 v = c.GetValue();
        const bool space = v == ' ' || v == '\t' || v == '\r' || v == '\n' || v == 0xA0;
        if (space) {
            // A blank is only noted here and written before the next kept character, so blanks at
            // either end never reach the result.
            blank = !out.empty();
            continue;
        }
        // Tested after the white space, because tab and line ends also lie below 0x20. Dropped
        // characters leave no gap: "A", 0x01, "B" becomes "AB".
        if (v < 0x20 || v == 0x7F || (v >= 0x80 && v < 0xA0))
            continue;
        if (blank)
            out += ' ';
        blank = false;
        out += c;
        if (out.length() >= lbBankMaxText)
            break;
    }
    return out;
}

wxString lbBankReference(const wxString& text) {
    const wxString ref = lbBankCleanText(text);
    // Compared after cleaning, so blanks around the word do not matter; the case does.
    return lbIsText(ref, "NONREF") || lbIsText(ref, "NOTPROVIDED") ? wxString() : ref;
}

bool lbCheckBankBalances(const lbBankFile& file, wxString& message, bool shown) {
    const auto amount = [shown](int64_t cents) { return lbBankAmountText(cents, shown); };
    for (const lbBankStatement& s : file.statements) {
        // A statement without balances has nothing to compare with and counts as passed.
        if (!s.hasBalances)
            continue;
        const Wide exact = wideSum(s.entries);
        if (exact + s.opening == s.closing)
            continue;
        const wxString name =
            s.id.empty() ? wxString() : wxString::FromUTF8(" „") + s.id + wxString::FromUTF8("“");
        // The sum, the expected balance and the difference are all printed as 64-bit cents, so
        // each must fit before the casts below.
        if (!fits(exact) || !fits(exact + s.opening) || !fits(s.closing - (exact + s.opening))) {
            message =
                wxString::Format(wxString::FromUTF8("Der Kontoauszug%s geht nicht auf: Die Summe seiner "
                                                    "Umsätze ist größer, als ein Betrag sein kann. Die "
                                                    "Datei wird nicht importiert."),
                                 name);
            return false;
        }
        const int64_t sum = static_cast<int64_t>(exact);
        // Opening 100000 with entries of -11900 expects 88100; a closing balance of 88000 is
        // reported with the difference -100.
        const int64_t expected = s.opening + sum;
        message = wxString::Format(wxString::FromUTF8("Der Kontoauszug%s geht nicht auf: Anfangssaldo %s + "
                                                      "Umsätze %s = %s, der Endsaldo ist aber %s "
                                                      "(Differenz %s). Die Datei wird nicht importiert."),
                                   name, amount(s.opening), amount(sum), amount(expected), amount(s.closing),
                                   amount(s.closing - expected));
        return false;
    }
    return true;
}
