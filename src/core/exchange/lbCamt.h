// Reader of camt.053 bank statements (ISO 20022 "BankToCustomerStatement",
// versions .02 to .08 and later): elements are found by their local names,
// so a namespace prefix and the differences between the versions (a status
// "<Sts>BOOK</Sts>" or "<Sts><Cd>BOOK</Cd></Sts>", a party "<Cdtr><Nm>" or
// "<Cdtr><Pty><Nm>") do not matter. The bytes pass the XML guard with the
// limits of a bank statement before the toolkit parses them.
#pragma once

#include "core/exchange/lbBankData.h"

#include <string>

struct lbXmlLimits;

// The limits of a camt file: lbBankMaxBytes, 40 levels, 4 million elements.
const lbXmlLimits& lbCamtLimits();

// True when bytes look like an XML document (a "<" after blanks and a
// byte-order mark).
bool lbLooksLikeXml(const std::string& bytes);

// Reads a camt.053 document into file: every statement with its account,
// its opening (OPBD, else PRCD) and closing balance (CLBD), its booked
// entries (status BOOK; others are left out with a note) with their
// transactions. A batch whose transactions carry amounts that add up to the
// entry keeps them as its parts; otherwise the entry is one transaction.
// False with a German message in error for a file that cannot be read or
// is no camt.053 statement in euros; nothing of it is returned then.
bool lbReadCamt(const std::string& bytes, lbBankFile& file, wxString& error);
