// Tax keys ("Steuerschlüssel") of the entry window: a booking line typed
// with a key carries the gross amount on the key's side, and taking it over
// makes two lines, the net amount on the line's account and the tax on the
// key's tax account. Input tax ("VSt") splits the debit side, output tax
// ("USt") the credit side. The keys, their rates and tax accounts are a
// small table per database, "Vorlagen/Steuerschluessel.conf": one line per
// key, "key;rate;account;" (for example "VSt 19 %;19;2600;").
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class lbIni;

struct lbTaxKey {
    wxString key;     // "VSt 19 %", "VSt 7 %", "USt 19 %" or "USt 7 %"
    int percent = 0;  // the rate, 0 to 99
    wxString account; // the tax account
    // Input tax: the debit side is split; output tax: the credit side.
    bool inputTax() const;
};

// The file name of the table in "Vorlagen".
extern const wchar_t* const lbTaxKeyFileName; // "Steuerschluessel.conf"
// Title of the tax key dialog and of its messages.
extern const wchar_t* const lbTaxKeyTitle; // "Steuerschlüssel"

// The keys with the standard chart's accounts: VSt 19 % and VSt 7 % on 2600,
// USt 19 % on 4800, USt 7 % on 4810.
std::vector<lbTaxKey> lbDefaultTaxKeys();

// Full path of the table in the open database; empty without one.
wxString lbTaxKeyPath();

// The four keys in their fixed order, rate and account from the table of the
// open database where it has a usable line for the key ("key;rate;account;",
// the rate a whole number 0 to 99), the defaults otherwise (no file, no
// database, a line that cannot be read).
std::vector<lbTaxKey> lbReadTaxKeys();

// The table's bytes for keys: "key;rate;account;" CR LF per key.
std::string lbTaxKeyBytes(const std::vector<lbTaxKey>& keys);

// Writes keys as the table of the open database (replaced safely). False
// when no database is open or the file could not be written (error, when
// given, receives the message "Schreibfehler: " + path).
bool lbWriteTaxKeys(const std::vector<lbTaxKey>& keys, wxString* error = nullptr);

// Creates the table with the defaults when the open database has none;
// true when it is there afterwards.
bool lbEnsureTaxKeyFile();

// Checks a key's row as the dialog takes it: a whole rate 0 to 99 and an
// account the index knows. Empty when it is good, else the German message.
wxString lbCheckTaxKeyRow(const wxString& key, const wxString& rate, const wxString& account,
                          const lbIni* ini, int& percent);

// Splits a normalised booking line (nine fields) by key: the amount on the
// key's side is the gross amount; net = round(gross / (1 + rate)) half away
// from zero and tax = gross - net (lbVatFromGross, the invoice dialog's
// rule), so net + tax = gross always. netLine receives the line with the net
// amount on that side, taxLine the tax line: the tax account with its name
// from the index and the tax on the same side, the date, voucher and remark
// of the line; taxLine stays empty when the tax is 0,00. Returns the empty
// text, or the German message why the line is refused (nothing split): no
// account or no amount on the key's side, an amount that is no positive
// amount, a tax account that is empty or not in the index.
wxString lbSplitTaxLine(const lbTaxKey& key, const wxArrayString& fields, const lbIni* ini,
                        wxArrayString& netLine, wxArrayString& taxLine);

// Taking over a line typed with a tax key: as lbTakeOverLine (database,
// normalisation, "keine Kontonummer!", "kein Geld!"), then the line is split
// by key and the net line and the tax line (when the tax is not 0,00) are
// appended to lines. A split that is refused appends nothing: the result is
// lbLineTaxRefused and message says why. fields keeps the normalised texts.
int lbTakeOverTaxLine(const wxString& db, wxArrayString& fields, lbRows& lines, const lbTaxKey& key,
                      const lbIni* ini, wxString& message);
