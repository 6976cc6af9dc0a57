// Reader of MT940 account statements (SWIFT, as German banks deliver them):
// ":20:" starts a statement, ":25:" names the account, ":60F:"/":60M:" the
// opening and ":62F:"/":62M:" the closing balance, ":61:" an entry and the
// ":86:" after it its details, with the sub-fields "?00" (posting text),
// "?20" to "?29" and "?60" to "?63" (remittance), "?30"/"?31" (the other
// party's bank and account), "?32"/"?33" (its name), and inside the
// remittance the SEPA tags "EREF+", "SVWZ+", "KREF+", "MREF+", ... SWIFT
// blocks ("{1:...}{2:...}{4:" ... "-}") around the text are allowed.
#pragma once

#include "core/exchange/lbBankData.h"

#include <string>

// True when bytes look like MT940: a line starting ":20:" within the first
// lines, or a SWIFT block "{1:".
bool lbLooksLikeMt940(const std::string& bytes);

// Reads MT940 bytes (UTF-8, else Latin-1, as the banks write them) into
// file, one statement per ":20:" (or per ":60M:" part). False with a German
// message naming the line for anything it cannot read; nothing is returned
// then.
bool lbReadMt940(const std::string& bytes, lbBankFile& file, wxString& error);

// The SEPA parts of an ":86:" remittance text: the end-to-end id after
// "EREF+", the text after "SVWZ+" (the whole text when there are no tags).
// Exposed for the tests.
void lbSplitSepaText(const wxString& purpose, wxString& text, wxString& endToEnd);
