// The posting engine and its account index. The index is two lookup lists
// built from the account list (number + tab + name, number + tab + type
// code); the engine checks a booking record, updates the account list the
// accounts window shows, saves it and appends the ledger lines. One lbIni
// exists, reached through lbF->ini.
#pragma once

#include "core/posting/lbPosting.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <set>
#include <vector>

class lbBuOb;
class lbBuFi;

// The names list of the account index ("number\tname" per account, in
// account-list order), read by the account picker; null before the index exists.
extern wxArrayString* stkoli;

class lbIni {
public:
    // Creates the index lists (publishing stkoli), the ledger writer, the
    // account-list updater and, when missing, the amount objects gValTest
    // and glFue.
    lbIni();
    ~lbIni();
    lbIni(const lbIni&) = delete;
    lbIni& operator=(const lbIni&) = delete;

    // Rebuilds the index from a list with the account-list columns and
    // remembers the list; with no list the remembered one is used. Returns
    // the number of accounts; 0 when there is no list or it has no rows (the
    // old index then stays as it was).
    int readIniLi(lbRows* list = nullptr);
    // The accounts whose line in the account list file ends before its sums
    // (lbLoadAccountList): a posting to one of them is refused
    // (lbPostBadSums) until the list is read or given again (readIniLi with
    // a list).
    void setRowsWithoutSums(const std::vector<wxString>& numbers);
    // The German message of the refusal lbPostBadSums or lbPostTooLong in
    // the last updateKoLi or updateBiLi (its first one): the account and the
    // cell of the account list, or the field that is too long.
    const wxString& refusal() const { return m_refusal; }

    // Forgets the remembered list when it is list (a window being destroyed).
    void forgetList(const lbRows* list);
    lbRows* accountList() const { return m_list; }

    const wxArrayString& names() const { return m_names; }
    const wxArrayString& types() const { return m_types; }

    // Type number of an account: 0 "BSA", 1 "BSP", 2 "EFA", 3 "EFE", 4
    // "GVR", 5 any other code, -1 when the number is not in the index.
    // typeName receives the type directory name ("Aktiva" ...), or "sonst"
    // when the account is not found.
    int getKoTy(const wxString& number, wxString* typeName = nullptr) const;

    // Full path of an account's ledger sheet for year (0 or less: the current
    // year); creates the directories on the way. False when no database is
    // open, the account is not in the index, its number cannot be part of a
    // file name, or a directory cannot be created.
    bool datName(wxString& fileName, const wxString& number, int year = 0) const;

    // Splits line at tabs into fields (cleared first); a tab at the very end
    // gives no empty last field, an empty line no field. Returns the count.
    static int fillTabArray(wxArrayString& fields, const wxString& line);

    // Posts the booking record in list (the nine booking-line columns) under
    // timeStamp, the record's booking date and time "dd.mm.yyyy hh:mm:ss"
    // given by the caller (empty: now, lbJetzt()): the account list cells at once, the account list file and
    // the ledger lines as one transaction (lbPostingTx). Returns the number
    // of lines, 0 for an empty list, or a negative lbPostResult. Codes -7 to
    // -1 are found before anything is changed; lbPostWriteError (a file that
    // could not be written, see failedPath() and lastCommit()) leaves cells
    // and files as they were. The ledger sheets go to the year of the time
    // stamp. Inside beginTransaction the file changes join the caller's
    // transaction instead of being committed here.
    int updateKoLi(lbRows& list, const wxString& timeStamp);

    // Posts tab-separated opening-balance lines one by one (ledger sheets of
    // year) as one unit: lines the checks refuse are left out, and lines that
    // are not posted are removed from lines. The account list is saved once
    // at the end when a line was posted; account list and ledger lines are
    // one transaction, so a failed write leaves every line of the call out
    // (cells and files as before): the result is then 0, lines is empty and
    // failedPath() names the file. Returns the number of posted lines.
    // results, when given, receives one code per input line: the
    // updateOneKoLi result (> 0 posted), or lbPostWriteError for every line
    // that was posted or not tried when a write failed. Inside
    // beginTransaction the changes join the caller's transaction.
    int updateBiLi(wxArrayString& lines, const wxString& dateText, int year,
                   std::vector<int>* results = nullptr);
    // One opening-balance line: the number of fields when posted, 0 when an
    // amount check failed, or a negative lbPostResult.
    int updateOneKoLi(const wxString& line, const wxString& dateText, int year);
    // Checks and posts the sides in arBuS/arBuH with dateText and year,
    // without saving the account list: 0 or a negative lbPostResult.
    int chaKoDat(const wxString& dateText, int year);

    // Postings from now on put their file changes into tx (the caller adds
    // the journal lines and commits) and their cell changes are kept apart,
    // until endTransaction: the cells stay when the commit saved the
    // posting, and get their old texts back otherwise (failedPath() then
    // names the file).
    void beginTransaction(lbPostingTx& tx);
    void endTransaction(const lbTxResult& committed);
    // Ends a transaction that was not committed: the cells get their old texts.
    void abandonTransaction();

    // Writes list as the account list file, as one transaction of its own
    // (the accounts that changed go into the change log). The rows written;
    // 0 for an empty list or no database, -1 when it could not be written
    // (lastCommit() says why).
    int saveAccountList(const lbRows& list);

    // Path of the file (or directory) whose write failed during the last
    // posting; empty when every write succeeded.
    const wxString& failedPath() const { return m_failedPath; }
    // The outcome of the last commit made by updateKoLi or updateBiLi themselves.
    const lbTxResult& lastCommit() const { return m_lastCommit; }

    lbBuOb& buOb() { return *m_buOb; }
    lbBuFi& buFi() { return *m_buFi; }

private:
    // -7 a number that cannot be a file name, -6 a side without any
    // account, -1 unequal totals, -2 an account on both sides, -9 an
    // account whose sums in the account list are no amounts; else 0.
    int checkSides();
    // -9 (and m_refusal) when an account of the record has a sum cell
    // in the account list that is no amount, or no sum cells; else 0.
    int checkSums();
    // Updates the account list cells and puts the account list (when
    // saveList), the debit and then the credit ledger lines into the running
    // transaction. Returns 0.
    int applySides(const wxString& dateText, int year, bool saveList);
    // Commits the transaction updateKoLi or updateBiLi opened themselves
    // when r is 0 (nothing failed so far); the cells are kept when the
    // posting was saved and restored otherwise. Returns r or lbPostWriteError.
    int finishOwnTransaction(lbPostingTx& tx, int r);

    wxArrayString m_types;
    wxArrayString m_names;
    lbAccountPositions m_positions;
    lbAccountListBytes m_listBytes; // the account list's bytes, kept between postings
    lbRows* m_list = nullptr;
    std::unique_ptr<lbBuOb> m_buOb;
    std::unique_ptr<lbBuFi> m_buFi;
    wxString m_failedPath;
    std::set<wxString> m_withoutSums;
    wxString m_refusal;
    lbTxResult m_lastCommit;
    // The transaction postings put their file changes into; null outside one.
    lbPostingTx* m_tx = nullptr;
};
