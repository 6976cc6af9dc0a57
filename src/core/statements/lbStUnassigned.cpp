/*
 * Works out which accounts carry a balance that the lines of a statement do not fully take up. The
 * accounts texts of the counting lines, as lbStLineCounts() picks them, must all be in an
 * lbStShares before lbStUnassignedOf() or lbStUnassignedOpening() is called with it. Both read
 * their lines in order and pass each account to addIfShort(), which compares its shares with 100
 * percent and keeps the uncovered rest.
 */
#include "core/statements/lbStUnassigned.h"

#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbBiDa.h"

#include <set>

namespace {

// 128 bits keep the sum in total() from overflowing; __extension__ stops pedantic warnings about
// the non-standard type.
__extension__ typedef __int128 Wide;

constexpr int64_t kWhole = 100000000; // 100 percent in millionths of a percent

// The direction of a balance line's amount: side "H" counts as credit,
// anything else as debit, as the line sums count it.
int64_t directed(const wxString& line, bool debitMinusCredit) {
    wxString amount, side;
    int64_t cents = 0;
    lbBiDa::getField(line, amount, 3, ';');
    // An unreadable amount becomes 0, which addIfShort() then drops.
    if (!lbBiCalOb::parseCents(amount, cents))
        return 0;
    lbBiDa::getField(line, side, 4, ';');
    const bool credit = side == "H";
    // The amount is negated when its side opposes the wanted direction: 10000 cents on "H" give
    // -10000 for debit minus credit and 10000 for credit minus debit.
    return credit == debitMinusCredit ? -cents : cents;
}

void addIfShort(std::vector<lbUnassignedAccount>& out, const lbStShares& shares, const wxString& number,
                const wxString& name, const wxString& type, int64_t cents) {
    if (number.empty() || cents == 0)
        return;
    const int64_t total = shares.total(number);
    // Must come before the rest is looked at, because truncation can leave cents over on a full
    // assignment: 33.33, 33.33 and 33.34 percent of 100 cents take 33 each and leave 1, yet the
    // account is complete.
    if (total >= kWhole)
        return;
    const int64_t rest = shares.rest(number, cents);
    if (rest == 0)
        return;
    out.push_back({number, name, type, rest, total > 0});
}

} // namespace

bool lbUnassignedBefore(const lbUnassignedAccount& a, const lbUnassignedAccount& b) {
    unsigned long long x = 0, y = 0;
    const bool xNumber = a.number.ToULongLong(&x);
    const bool yNumber = b.number.ToULongLong(&y);
    if (xNumber != yNumber)
        return xNumber;
    // By value "70" comes before "100", which text order would reverse. Equal values such as
    // "0100" and "100" fall through to the text, so different numbers never compare as equal.
    if (xNumber && x != y)
        return x < y;
    return a.number < b.number;
}

wxString lbUnassignedTitle() {
    return "Nicht zugeordnete Konten";
}

wxString lbUnassignedDifferenceNote() {
    return "davon nicht zugeordnet:";
}

wxString lbUnassignedText(const lbUnassignedAccount& account) {
    wxString text = account.number;
    if (!account.name.empty())
        text += " " + account.name;
    if (account.partly)
        text += " (nur zum Teil zugeordnet)";
    return text;
}

bool lbStLineCounts(const wxString& record, int kind) {
    if (record.length() <= 8)
        return false;
    // The opening sheet, kind 2, shares the line classes of the balance sheet.
    const int statement = kind == 0 ? 0 : 1;
    if (lbBiDa::dataTyp(record, nullptr, statement) == 3)
        return false; // "davon" lines repeat accounts and do not count
    const wxString type = record.Mid(2, 3);
    if (kind == 0)
        return type == "EFA" || type == "EFE";
    const wxUniChar code = record[0];
    if (code == 'S' || code == 'T' || code == 'E')
        return false;
    // The type matters only for the sheet of a period; the opening sheet takes any.
    return kind == 2 || type == "BSA" || type == "BSP";
}

void lbStShares::add(const wxString& accounts) {
    // The set lives for one call, so the same account in another text adds a further share.
    std::set<wxString> seen; // a text counts the first item of an account only
    wxString number;
    int64_t numerator = 0;
    int64_t denominator = 1;
    // The '\0' turns off wxSplit's escape character, so a backslash stays ordinary text.
    for (const wxString& item : wxSplit(accounts, ';', '\0')) {
        // The number is noted only after the item was read, so an unreadable item does not block a
        // later one of the same account.
        if (!lbBiCalOb::itemShare(item, number, numerator, denominator) || !seen.insert(number).second)
            continue;
        m_shares[number].push_back({numerator, denominator});
    }
}

int64_t lbStShares::total(const wxString& number) const {
    const auto it = m_shares.find(number);
    if (it == m_shares.end())
        return 0;
    Wide sum = 0;
    for (const Share& s : it->second)
        if (s.denominator > 0)
            sum += static_cast<Wide>(s.numerator) * (1000000 / s.denominator);
    // Shares are percentages as fractions: 50/1 gives 50000000 and 335/10 gives 33500000. The
    // division is exact only for denominators that divide 1000000. The cap makes the result fit
    // into 64 bits.
    return sum >= kWhole ? kWhole : static_cast<int64_t>(sum);
}

int64_t lbStShares::rest(const wxString& number, int64_t cents) const {
    const auto it = m_shares.find(number);
    if (it == m_shares.end())
        return cents;
    int64_t rest = cents;
    // Each share is taken from the full amount, not from what is left: 1000 cents with 50 and 25
    // percent leave 250. Shares above 100 percent would turn the sign, which is why addIfShort()
    // asks total() first.
    for (const Share& s : it->second)
        rest -= lbBiCalOb::applyShare(cents, s.numerator, s.denominator);
    return rest;
}

std::vector<lbUnassignedAccount> lbStUnassignedOf(const wxArrayString* balanceLines, bool debitMinusCredit,
                                                  const lbStShares& shares) {
    std::vector<lbUnassignedAccount> out;
    if (balanceLines == nullptr)
        return out;
    wxString number, name, type;
    for (const wxString& line : *balanceLines) {
        lbBiDa::getField(line, number, 0, ';');
        lbBiDa::getField(line, name, 1, ';');
        lbBiDa::getField(line, type, 2, ';');
        addIfShort(out, shares, number, name, type, directed(line, debitMinusCredit));
    }
    return out;
}

std::vector<lbUnassignedAccount> lbStUnassignedOpening(const wxArrayString& openingLines,
                                                       const lbStShares& shares,
                                                       const wxArrayString* assetLines,
                                                       const wxArrayString* liabilityLines) {
    // number -> (name, type) of the accounts the balance lines know
    std::map<wxString, std::pair<wxString, wxString>> known;
    wxString number, name;
    for (const auto& [lines, type] : {std::pair{assetLines, "BSA"}, std::pair{liabilityLines, "BSP"}}) {
        if (lines == nullptr)
            continue;
        for (const wxString& line : *lines) {
            lbBiDa::getField(line, number, 0, ';');
            lbBiDa::getField(line, name, 1, ';');
            // emplace keeps the first entry, so an account in both lists stays an asset.
            known.emplace(number, std::pair{name, wxString(type)});
        }
    }
    std::vector<lbUnassignedAccount> out;
    for (const wxString& line : openingLines) {
        const std::size_t tab = line.find('\t');
        int64_t cents = 0;
        // A line without a tab or with an unreadable amount is skipped.
        if (tab == wxString::npos || !lbBiCalOb::parseCents(line.substr(tab + 1), cents))
            continue;
        number = line.substr(0, tab);
        const auto it = known.find(number);
        // The opening amount already has its sign, so directed() is not needed here. An unknown
        // account is kept with an empty name rather than left out.
        addIfShort(out, shares, number, it == known.end() ? wxString() : it->second.first,
                   it == known.end() ? wxString("BSA") : it->second.second, cents);
    }
    return out;
}
