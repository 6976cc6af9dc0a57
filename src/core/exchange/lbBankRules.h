// The bank import's tables in the database's "Bank" directory, each a small
// semicolon file with a heading line, rewritten safely as a whole:
//  - "Regeln.csv": the rules "Art;Muster;Konto;Vorlage;Steuerschlüssel;",
//    Art "IBAN" (the other party's IBAN) or "Text" (a pattern on the other
//    party's name and the remittance text), and either an account (with an
//    optional tax key) or a booking template of "Vorlagen/Buchungen.txt";
//  - "Bankkonten.csv": "IBAN;Konto;", the account of the chart that each own
//    bank account is booked on;
//  - "Gegenkonten.csv": "IBAN;Konto;Steuerschlüssel;", the account last
//    chosen for each other party's IBAN.
//
// A text pattern is no regular expression: it is found anywhere in the text
// without regard to case, "*" stands for any run of characters and "?" for
// one. Matching takes at most pattern length times text length steps (one
// point to go back to), whatever the pattern, and both are limited, so no
// pattern a user types can make the import slow.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

struct lbBankRule {
    enum Kind : int { Iban = 0, Text = 1 };
    Kind kind = Iban;
    wxString pattern; // the IBAN (normalised) or the text pattern
    wxString account; // the account, or
    wxString templ;   // the booking template's name
    wxString taxKey;  // with an account: "" or a tax key ("VSt 19 %")
};

// The remembered choice for an IBAN.
struct lbBankChoice {
    wxString account;
    wxString taxKey;
};

// Longest text pattern.
constexpr size_t lbBankMaxPattern = 200;
// Most rules read from "Regeln.csv".
constexpr size_t lbBankMaxRules = 2000;

// The files' names in "Bank".
extern const wchar_t* const lbBankRulesFile;    // "Regeln.csv"
extern const wchar_t* const lbBankAccountsFile; // "Bankkonten.csv"
extern const wchar_t* const lbBankChoicesFile;  // "Gegenkonten.csv"
extern const wchar_t* const lbBankImportedFile; // "Importiert.csv"

// A pattern prepared for matching: folded, limited to lbBankMaxPattern
// characters, runs of "*" made one.
wxString lbPreparePattern(const wxString& pattern);
// True when the prepared pattern occurs in the folded text (see above).
bool lbPatternMatches(const wxString& prepared, const wxString& foldedText);

// The rule that applies to an other party's IBAN and its name-and-text: the
// first in table order; -1 for none. The text must be folded (lbFoldCase)
// and the patterns prepared (lbPreparePattern).
int lbFindBankRule(const std::vector<lbBankRule>& prepared, const wxString& iban, const wxString& foldedText);

// Reads the rules of the database db (none when there is no file). False
// with a German message (the line) when the file cannot be read or a line
// is no rule; rules then holds the lines before it.
bool lbReadBankRules(const wxString& db, std::vector<lbBankRule>& rules, wxString& error);
// Writes the rules as the whole file ("Bank" made when missing). False with
// the write-error message.
bool lbWriteBankRules(const wxString& db, const std::vector<lbBankRule>& rules, wxString& error);
// The rule table's bytes.
std::string lbBankRuleBytes(const std::vector<lbBankRule>& rules);

// "Bankkonten.csv" and "Gegenkonten.csv": IBAN -> choice. Reading a missing
// file gives none; a line that is not readable is skipped. False with the
// German message when the file is there and cannot be read: taken as empty,
// it would be written anew without the choices it holds.
bool lbReadBankChoices(const wxString& db, const wxString& fileName,
                       std::map<wxString, lbBankChoice>& choices, wxString& error);
bool lbWriteBankChoices(const wxString& db, const wxString& fileName,
                        const std::map<wxString, lbBankChoice>& choices, wxString& error);
