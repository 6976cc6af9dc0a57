// Bank CSV exports and the profiles that describe them. A profile is a small
// text file of "Schlüssel=Wert" lines that names the separator, the
// encoding, the date form, the decimal mark and, by their headings, the
// columns of the booking date, the amount (signed, or unsigned with a
// debit/credit mark, or in a debit and a credit column), the text, the other
// party, its IBAN and so on. Three profiles ship with the program; a
// database may add its own as "Bank/Profile/<Name>.conf" (one of the same
// name takes the place of the shipped one). A file is read with the profile
// whose headings it has: its heading line (within the first 30 lines)
// holds every heading the profile names; the profile naming most of them
// wins.
#pragma once

#include "core/exchange/lbBankData.h"

#include <string>
#include <vector>

struct lbBankProfile {
    wxString name;                      // "Name"
    wxString source;                    // the profile file ("" for a shipped one)
    wxUniChar separator = ';';          // "Trennzeichen": ";", "," or "TAB"
    wxString encoding = "automatisch";  // "Kodierung": UTF-8, ISO-8859-1, Windows-1252, automatisch
    wxString dateFormat = "TT.MM.JJJJ"; // "Datumsformat": TT.MM.JJJJ, TT.MM.JJ, JJJJ-MM-TT
    wxUniChar decimal = ',';            // "Dezimalzeichen": "," (thousands ".") or "." (thousands ",")
    wxString date;                      // "Buchungstag": heading of the booking date (needed)
    wxString valueDate;                 // "Valuta"
    wxString amount;                    // "Betrag": a signed amount, or unsigned with "Kennzeichen"
    wxString debit, credit;             // "Soll", "Haben": amounts in two columns
    wxString mark;                      // "Kennzeichen": the column saying debit or credit
    wxString markDebit = "S";           // "KennzeichenSoll"
    wxString markCredit = "H";          // "KennzeichenHaben"
    wxArrayString text;                 // "Text": one heading or several joined by "|"
    wxString counterparty;              // "Gegenseite"
    wxString iban;                      // "IBAN": the other party's
    wxString reference;                 // "Referenz": the bank's reference
    wxString endToEnd;                  // "EndToEnd"
    wxString account;                   // "Konto": the own account's IBAN
    wxString balance;                   // "Saldo": the balance after each entry
    bool newestFirst = false;           // "Reihenfolge": "absteigend" (newest first) or "aufsteigend"

    // Every heading the profile names.
    wxArrayString headings() const;
};

// Reads a profile file's text. False with a German message (naming the
// line) for an unknown key, a bad value, no "Name" or "Buchungstag", or an
// amount given in none or more than one way.
bool lbParseBankProfile(const wxString& text, lbBankProfile& profile, wxString& error);

// The texts of the shipped profiles, in the profile file form.
const std::vector<const char*>& lbShippedProfileTexts();

// The profiles of a database (db may be empty): the shipped ones, then those
// in "Bank/Profile/*.conf" (a name already there replaced). A profile file
// that cannot be read is named in problems and left out.
std::vector<lbBankProfile> lbBankProfiles(const wxString& db, wxArrayString* problems = nullptr);

// Decodes outside bytes by an encoding name of a profile: "UTF-8" strictly
// (false and badAt the offset of the first bad byte), "ISO-8859-1",
// "Windows-1252", or "automatisch" (a byte-order mark, else UTF-8 when
// valid, else Windows-1252). False for UTF-16 or UTF-32 without a mark.
bool lbDecodeBankText(const std::string& bytes, const wxString& encoding, wxString& text, size_t& badAt);

// Reads a bank CSV file with the profile that fits it (see above). False
// with a German message for a file no profile fits (the profiles are
// named), a line the profile cannot read (its number and why), or an encoding
// that does not fit the profile. shown: the amounts of a message with
// thousands points, for a window (lbCheckBankBalances).
bool lbReadBankCsv(const std::string& bytes, const std::vector<lbBankProfile>& profiles, lbBankFile& file,
                   wxString& error, const wxArrayString& profileProblems = wxArrayString(),
                   bool shown = false);
