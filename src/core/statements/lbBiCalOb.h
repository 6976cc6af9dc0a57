// Sums of the statement trees: the amount of one statement line from the
// balance lines of its assigned accounts or from the opening-balance
// amounts, the result of a period, and the reading of one element of a
// structure file. All amounts are whole cents; amount texts are read and
// written exactly (no floating point), so a sum never drifts by a cent.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class wxXmlNode;

class lbBiCalOb {
public:
    lbBiCalOb() = default;

    // Amount of one line from balance lines ("number;name;type;amount;side;"):
    // every balance line whose account is assigned in `accounts` (see
    // findShare) adds its amount, scaled by the assigned share and truncated
    // toward zero, to the credit sum (side "H") or the debit sum (any other
    // side). The result is debit minus credit when debitMinusCredit is set
    // (expense and asset lines), else credit minus debit; out is its amount
    // text (empty for 0). No lines (nullptr) give 0.
    static int64_t calSum(const wxArrayString* balanceLines, wxString& out, bool debitMinusCredit,
                          const wxString& accounts);

    // Amount of one line from opening-balance amounts ("number" TAB
    // "amount", the amount signed): each assigned account adds its amount
    // with its own sign, scaled by its share. out as in calSum.
    static int64_t calEKBSum(const wxArrayString& openingLines, wxString& out, const wxString& accounts);

    // Result of a period from the balance lines of the income and the
    // expense accounts: income accounts count credit minus debit, expense
    // accounts debit minus credit, and the result is income minus expense.
    // So every credit balance raises it and every debit balance lowers it,
    // also an income account with a debit balance (sales deductions).
    static int64_t periodResult(const wxArrayString& incomeLines, const wxArrayString& expenseLines);

    // Looks up an account in an assignment text ("4000;4100:50;4120:33,50;").
    // The text is split at ";"; the first item whose part before ":"
    // (trimmed) equals number counts. Its share is the percentage after ":"
    // (decimal comma, any number of decimals up to six; a text that is not
    // a number counts as 0 percent), 100 percent without ":". The share is
    // returned as numerator / denominator of the percentage. False when the
    // account is not assigned.
    static bool findShare(const wxString& accounts, const wxString& number, int64_t& numerator,
                          int64_t& denominator);
    // One item of an assignment text: number receives its part before ":"
    // (trimmed), the share as findShare reads it. False for an item
    // without a number.
    static bool itemShare(const wxString& item, wxString& number, int64_t& numerator, int64_t& denominator);
    // cents * percentage / 100, truncated toward zero, exactly.
    static int64_t applyShare(int64_t cents, int64_t numerator, int64_t denominator);

    // Reads an amount text exactly: optional blanks, an optional "-", digits,
    // optionally "," and one or two decimals ("1234,56", "-200,00", "12,5",
    // "7"). False (cents 0) for anything else or more than 13 digits
    // before the comma.
    static bool parseCents(const wxString& text, int64_t& cents);
    // Amount text of cents with a decimal comma and two decimals, without
    // thousands separators; the empty text for 0.
    static wxString amountText(int64_t cents);

    // Reads one line element of a structure file: name from "Name", type
    // from "Typ" ("NNN" when missing or not exactly three characters long),
    // accounts from "Konten"; a missing attribute reads as empty. TAB, CR,
    // LF and the other control characters become blanks, so that a line
    // record keeps its four fields.
    static void getDaSt(const wxXmlNode* element, wxString& name, wxString& type, wxString& accounts);
};

extern lbBiCalOb* glBiCalOb;
