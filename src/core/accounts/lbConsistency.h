// The consistency of the books of the open database, as one check that the
// crash and fault tests, and `lodo-cli check`, use:
//  - the account list's sums ("Summe S", "Summe H", "Saldo") against the
//    ledger sheets of all years (lbKCOb::getDataAllYears);
//  - every journal record against its ledger lines: each booking side of a
//    record is one ledger line in the sheet of its account, under the
//    record's time stamp, with its amount and the counter account of the
//    record (the first side of the other kind) and its amount;
//  - and back: every ledger line belongs to a journal record.
// Nothing is written. The registry's data store names the database.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

struct lbInconsistency {
    enum Kind : int {
        AccountSums = 0,         // an account's sums differ from its ledger sheets
        MissingLedgerLine,       // a booking side of a journal record has no ledger line
        LedgerLineWithoutRecord, // a ledger line belongs to no journal record
        UnknownAccount,          // a ledger sheet of an account that is not in the account list
        Unreadable,              // a file that cannot be read, or a line that cannot be understood
    };
    Kind kind = AccountSums;
    wxString path;    // the file concerned (account list, journal file, ledger sheet)
    wxString account; // the account number, where there is one
    wxString stamp;   // the record's time stamp, where there is one
    wxString text;    // one German line that says what is wrong
};

struct lbConsistencyReport {
    std::vector<lbInconsistency> items; // in the order found: accounts, journal, ledger sheets
    int accounts = 0;                   // rows of the account list checked
    int records = 0;                    // journal records checked
    int ledgerLines = 0;                // ledger lines checked
    bool ok() const { return items.empty(); }
};

// Called now and then with (files done, files in all); for a progress bar.
using lbConsistencyProgress = std::function<void(size_t done, size_t total)>;

// Checks the books of the open database (lbF->file). With no database open
// the report is empty.
// The check reads every file once and keeps a fixed few megabytes; where
// the books differ it reads them again, gathering the differing lines a
// share at a time, so that badly damaged books stay within that memory too.
// The texts name amounts as the files hold them ("1234,50"); shown: with
// thousands points ("1.234,50"), for a window (lodo-cli keeps the files' form).
lbConsistencyReport lbCheckConsistency(const lbConsistencyProgress& progress = {}, bool shown = false);

// Tests only: the share gathered per further reading (in buckets of the
// check; 0 sets the program's own). The report never depends on it.
void lbSetConsistencyShare(size_t buckets);
