// Amounts as whole cents: reading a typed amount text strictly into cents
// and writing cents back as an amount text. Used where the program computes
// with amounts itself (VAT of an invoice, sums of the depreciation notes),
// so that no cent is lost to a double's rounding.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Reads an amount typed the German way into cents: lbValTest::readAmount
// with 13 digits allowed before the comma. Blanks around it are ignored.
// Accepted: digits, optionally with thousands points in groups of three
// ("1.234.567"), optionally followed by "," and one or two decimals
// ("12,5", "1.190,00", "0,99"); with allowNegative a leading "-" as well.
// Anything else ("12.50", "1,234", "abc", "", "1 190", more than 13 digits
// before the comma, leading zeros not counted) is refused: false, and cents
// is left alone.
bool lbParseCents(const wxString& text, int64_t& cents, bool allowNegative = false);

// Cents as an amount text with two decimals and a decimal comma, no
// thousands separator: 123456 -> "1234,56", -5 -> "-0,05", 0 -> "0,00".
wxString lbFormatCents(int64_t cents);

// Rounds numerator / denominator (denominator > 0) to the nearest whole
// number, halves away from zero.
int64_t lbRoundDiv(int64_t numerator, int64_t denominator);
