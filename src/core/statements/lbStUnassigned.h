// Accounts a statement leaves out: those of its types that carry a balance
// in the period but stand on no line that counts their amount (or on lines
// whose shares add up to less than 100 percent). A statement shows them in a
// line of their own at its end, so that it never looks complete while an
// account is missing from it.
//
// Which lines count: on the profit-and-loss statement every line of type
// "EFA" or "EFE" except "davon" lines; on the balance sheet every line except
// "davon" lines and the sum, period result and difference lines ("S", "T",
// "E"), of type "BSA" or "BSP" for the sheet of a period and of any type for
// the opening sheet (whose amounts do not depend on the line's type). An
// account is found on a line by its whole number, as the line sums find it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

struct lbUnassignedAccount {
    wxString number;
    wxString name;
    wxString type;
    // The part of the balance on no line, in the direction of its type:
    // debit minus credit for "EFA" and "BSA", credit minus debit for "EFE"
    // and "BSP"; the signed opening amount on the opening sheet.
    int64_t cents = 0;
    // On lines whose shares add up to less than 100 percent.
    bool partly = false;
};

// Order of accounts by number: numbers of digits by their value, others by
// their text after them.
bool lbUnassignedBefore(const lbUnassignedAccount& a, const lbUnassignedAccount& b);

// "Nicht zugeordnete Konten": the statement's line of these accounts.
wxString lbUnassignedTitle();
// "davon nicht zugeordnet:": the note under a balance sheet's difference line.
wxString lbUnassignedDifferenceNote();
// The text of one account on that line: "6645 Reisekosten", with " (nur zum
// Teil zugeordnet)" after it when it is on lines for part of its balance.
wxString lbUnassignedText(const lbUnassignedAccount& account);

// Whether a line record ("code TAB type TAB level TAB accounts") counts the
// amounts of its accounts: kind 0 the profit-and-loss statement, 1 the
// balance sheet of a period, 2 the opening balance sheet (see above).
bool lbStLineCounts(const wxString& record, int kind);

// The assignment shares of the accounts in several accounts texts (one per
// counting line): for each account the sum of its shares over the texts,
// each text counting the account's first item there, as the line sums do.
class lbStShares {
public:
    void add(const wxString& accounts);
    // The account's shares in millionths of a percent (100 percent is
    // 100000000); 0 when it is on no line.
    int64_t total(const wxString& number) const;
    // cents less every share of the account applied to it (each truncated
    // toward zero, as the line sums truncate).
    int64_t rest(const wxString& number, int64_t cents) const;

private:
    struct Share {
        int64_t numerator;
        int64_t denominator;
    };
    std::map<wxString, std::vector<Share>> m_shares;
};

// The accounts of balance lines ("number;name;type;amount;side;", nullptr for
// none) that carry a balance but whose shares fall short of 100 percent,
// in the order of the lines. debitMinusCredit: the direction of their type.
std::vector<lbUnassignedAccount> lbStUnassignedOf(const wxArrayString* balanceLines, bool debitMinusCredit,
                                                  const lbStShares& shares);

// The same for opening amounts ("number TAB amount", signed): names and
// types from the balance lines of the assets and the liabilities, an account
// in neither taken as an asset.
std::vector<lbUnassignedAccount> lbStUnassignedOpening(const wxArrayString& openingLines,
                                                       const lbStShares& shares,
                                                       const wxArrayString* assetLines,
                                                       const wxArrayString* liabilityLines);
