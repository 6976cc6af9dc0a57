/*
 * Computes statement amounts in whole cents from text lines. An amount text becomes an integer
 * through parseCents, the account's share is found with findShare and applied with applyShare, and
 * the finished sum goes back to text through amountText. calSum and calEKBSum share the middle
 * part of that path in assignedValue, while periodResult adds the amounts without looking at
 * assignments. The functions keep no state between calls, so they need no particular order.
 */
#include "core/statements/lbBiCalOb.h"

#include "core/statements/lbBiDa.h"
#include "core/statements/lbStXml.h"
#include "core/store/lbText.h"

#include <wx/xml/xml.h>

#include <cstddef>

lbBiCalOb* glBiCalOb = nullptr;

namespace {

// A product of cents and numerator can exceed 64 bits: 15 digits from parseCents times up to 18
// from itemShare make 33, while int64_t ends at 19.
__extension__ typedef __int128 Wide;

// Account number of a balance or opening line: the text before the first
// separator.
wxString accountOf(const wxString& line, wxUniChar separator) {
    const std::size_t at = line.find(separator);
    return at == wxString::npos ? line : line.substr(0, at);
}

// The share of an assigned account applied to cents; false when the account
// is not assigned.
bool assignedValue(const wxString& accounts, const wxString& number, int64_t cents, int64_t& value) {
    // When the account is not assigned, value stays untouched, so callers set it to 0 beforehand.
    int64_t num = 0;
    int64_t den = 1;
    if (number.empty() || !lbBiCalOb::findShare(accounts, number, num, den))
        return false;
    value = lbBiCalOb::applyShare(cents, num, den);
    return true;
}

} // namespace

// Works inward from both ends past the blanks, then reads sign, digits and decimals. For "12,5"
// value goes 12, 125 and is padded once to 1250 cents.
bool lbBiCalOb::parseCents(const wxString& text, int64_t& cents) {
    cents = 0;
    std::size_t i = 0;
    const std::size_t n = text.length();
    while (i < n && text[i] == ' ')
        ++i;
    std::size_t end = n;
    while (end > i && text[end - 1] == ' ')
        --end;
    bool negative = false;
    if (i < end && text[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t value = 0;
    int digits = 0;
    for (; i < end && lbIsDigit(text[i]); ++i) {
        // Leading zeros count as digits too. With two decimals value has at most 15 digits, so it
        // cannot overflow.
        if (++digits > 13)
            return false;
        value = value * 10 + static_cast<int64_t>(text[i].GetValue() - '0');
    }
    int decimals = 0;
    if (i < end && text[i] == ',') {
        for (++i; i < end && lbIsDigit(text[i]); ++i) {
            if (++decimals > 2)
                return false;
            value = value * 10 + static_cast<int64_t>(text[i].GetValue() - '0');
        }
    }
    // Text left over is refused, so "1.234,56" fails at the point. The second test refuses "", "-"
    // and ",", but ",5" (50 cents) and "7," (700 cents) pass.
    if (i != end || digits + decimals == 0)
        return false;
    for (; decimals < 2; ++decimals)
        value *= 10;
    cents = negative ? -value : value;
    return true;
}

wxString lbBiCalOb::amountText(int64_t cents) {
    if (cents == 0)
        return wxString();
    // Negating as unsigned keeps the smallest int64_t defined. The sign is printed separately
    // because -5 cents has no whole part to carry it: the text is "-0,05".
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    return wxString::Format("%s%llu,%02llu", cents < 0 ? "-" : "",
                            static_cast<unsigned long long>(magnitude / 100),
                            static_cast<unsigned long long>(magnitude % 100));
}

bool lbBiCalOb::itemShare(const wxString& item, wxString& number, int64_t& numerator, int64_t& denominator) {
    numerator = 100;
    denominator = 1;
    const std::size_t colon = item.find(':');
    number = colon == wxString::npos ? item : item.substr(0, colon);
    number.Trim(true).Trim(false);
    if (number.empty())
        return false;
    if (colon == wxString::npos)
        return true;
    // The percentage: leading digits, optionally a decimal comma (or
    // point) and up to six decimals; anything after is ignored.
    const wxString pct = wxString(item.substr(colon + 1)).Trim(false);
    // The decimals are folded into value and scale counts them: "33,50" ends as 3350 / 100. At
    // most 12 digits before and six after the comma are taken, so value stays below 10^18 and fits
    // int64_t.
    int64_t value = 0;
    int64_t scale = 1;
    std::size_t i = 0;
    int digits = 0;
    for (; i < pct.length() && lbIsDigit(pct[i]) && digits < 12; ++i, ++digits)
        value = value * 10 + static_cast<int64_t>(pct[i].GetValue() - '0');
    if (i < pct.length() && (pct[i] == ',' || pct[i] == '.'))
        for (++i; i < pct.length() && lbIsDigit(pct[i]) && scale < 1000000; ++i) {
            value = value * 10 + static_cast<int64_t>(pct[i].GetValue() - '0');
            scale *= 10;
        }
    numerator = value;
    denominator = scale;
    return true;
}

bool lbBiCalOb::findShare(const wxString& accounts, const wxString& number, int64_t& numerator,
                          int64_t& denominator) {
    numerator = 100;
    denominator = 1;
    std::size_t begin = 0;
    const std::size_t n = accounts.length();
    wxString account;
    while (begin < n) {
        std::size_t end = accounts.find(';', begin);
        if (end == wxString::npos)
            end = n;
        const wxString item = accounts.substr(begin, end - begin);
        // Without a closing ";" end is n, so begin becomes n + 1 and the loop ends.
        begin = end + 1;
        if (itemShare(item, account, numerator, denominator) && account == number)
            return true;
    }
    // itemShare has overwritten both outputs with the shares of items that did not match, so they
    // are reset to 100 percent.
    numerator = 100;
    denominator = 1;
    return false;
}

int64_t lbBiCalOb::applyShare(int64_t cents, int64_t numerator, int64_t denominator) {
    if (denominator <= 0)
        return 0;
    const Wide product = static_cast<Wide>(cents) * numerator;
    // The factor 100 turns the percentage into a fraction: 1001 cents at 3350 / 100 give 3353350 /
    // 10000 = 335, and -1001 gives -335.
    return static_cast<int64_t>(product / (static_cast<Wide>(denominator) * 100)); // truncates toward zero
}

// Each account is truncated before it is added, so two accounts of 1 cent at 50 percent give 0,
// not 1. With 50,00 on side "H" and 30,00 on side "S", the result is 2000 and "20,00" for credit
// minus debit, or -2000 the other way round.
int64_t lbBiCalOb::calSum(const wxArrayString* balanceLines, wxString& out, bool debitMinusCredit,
                          const wxString& accounts) {
    out.clear();
    if (balanceLines == nullptr)
        return 0;
    int64_t debit = 0;
    int64_t credit = 0;
    wxString amount;
    wxString side;
    for (const wxString& line : *balanceLines) {
        int64_t cents = 0;
        int64_t value = 0;
        lbBiDa::getField(line, amount, 3, ';');
        if (!parseCents(amount, cents) || !assignedValue(accounts, accountOf(line, ';'), cents, value) ||
            value == 0)
            continue;
        lbBiDa::getField(line, side, 4, ';');
        (side == "H" ? credit : debit) += value;
    }
    const int64_t sum = debitMinusCredit ? debit - credit : credit - debit;
    out = amountText(sum);
    return sum;
}

int64_t lbBiCalOb::calEKBSum(const wxArrayString& openingLines, wxString& out, const wxString& accounts) {
    int64_t sum = 0;
    for (const wxString& line : openingLines) {
        const std::size_t tab = line.find('\t');
        int64_t cents = 0;
        int64_t value = 0;
        // A line without a TAB or with an unreadable amount is skipped and the remaining lines
        // still count.
        if (tab == wxString::npos || !parseCents(line.substr(tab + 1), cents))
            continue;
        if (assignedValue(accounts, line.substr(0, tab), cents, value))
            sum += value;
    }
    out = amountText(sum);
    return sum;
}

int64_t lbBiCalOb::periodResult(const wxArrayString& incomeLines, const wxArrayString& expenseLines) {
    int64_t result = 0;
    wxString amount;
    wxString side;
    // One sign rule serves both lists, since subtracting debit minus credit is the same as adding
    // credit minus debit. Income 500,00 "H" and expense 300,00 "S" give 50000 - 30000 = 20000.
    for (const wxArrayString* lines : {&incomeLines, &expenseLines})
        for (const wxString& line : *lines) {
            int64_t cents = 0;
            lbBiDa::getField(line, amount, 3, ';');
            if (!parseCents(amount, cents))
                continue;
            lbBiDa::getField(line, side, 4, ';');
            // A side that is neither "H" nor "S" is left out here, whereas calSum counts it as
            // debit.
            if (side == "H")
                result += cents;
            else if (side == "S")
                result -= cents;
        }
    return result;
}

void lbBiCalOb::getDaSt(const wxXmlNode* element, wxString& name, wxString& type, wxString& accounts) {
    // Cleared first, so a null element leaves all three texts empty, the type included; "NNN" is
    // set only for an element that exists.
    name.clear();
    type.clear();
    accounts.clear();
    if (element == nullptr)
        return;
    name = lbStCleanText(element->GetAttribute("Name"));
    type = lbStCleanText(element->GetAttribute("Typ"));
    if (type.length() != 3)
        type = "NNN";
    accounts = lbStCleanText(element->GetAttribute("Konten"));
}
