// Where a new account belongs in a statement structure: the line that holds
// the assigned account of the same type with the longest common number
// prefix (6645 goes where 6640 is, 24001 where 2400 is). Charts number their
// accounts by groups, so the nearest number in the same group is the best
// guess the structure itself offers; an account with no neighbour of its
// type gets no proposal and is left to the user.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

struct lbStProposal {
    int line = -1;        // the record's index; -1: no proposal
    wxString neighbour;   // the assigned account that decided it
    bool already = false; // the account stands on that line already
};

// The proposal for account `number` of `type` among a tree's line records
// (lbStTree::records): only lines that count accounts of that type
// (lbStLineCounts with kind 0 profit and loss, 1 balance sheet) and whose
// type is the account's. The longest common prefix of at least one
// character wins; among equally long ones the nearest number at or below
// the account's (both padded with "0" to the same length), else the nearest
// above, else the first line. An account already on such a line gets that
// line (already set).
lbStProposal lbStProposeLine(const wxArrayString& records, int kind, const wxString& number,
                             const wxString& type);

// ---- assigning accounts in the structure files -------------------------------

class lbRows;

struct lbStAccount {
    wxString number;
    wxString name;
    wxString type;
};

// The accounts of an account list (rows with the account-list columns).
std::vector<lbStAccount> lbStAccountsOf(const lbRows& accountList);

// A structure file: kind 0 in "Bilanz/XML" (profit and loss), 1 in
// "Bilanz/BDF" (balance sheet).
struct lbStFileRef {
    int kind = 0;
    wxString name;
};

// The structure files in use in the open database: the file each statement
// window shows (profitAndLoss, balanceSheet: the remembered names, may be
// empty) and the shipped reference files, those of them that lie in the
// structure directories.
std::vector<lbStFileRef> lbStFilesInUse(const wxString& profitAndLoss, const wxString& balanceSheet);

// Which accounts stand on no line of which structure file, where each is
// proposed to go, the user's changes, and the writing of the files. Each
// file is loaded once; an account that stands on a counting line of its type
// (in full or in part) is left alone. Nothing is written before apply().
class lbStAssignPlan {
public:
    struct Item {
        int file = 0; // index into files()
        wxString number;
        wxString name;
        wxString type;
        int proposed = -1;  // the proposal's line (see lineLabel), -1: none
        wxString neighbour; // the account that decided the proposal
        int line = -1;      // the line chosen (the proposal unless changed)
    };
    struct File {
        lbStFileRef ref;
        // Why the file is left as it is ("" when it can take assignments):
        // it cannot be read, or it has more lines than are loaded.
        wxString problem;
    };

    lbStAssignPlan();
    ~lbStAssignPlan();
    lbStAssignPlan(const lbStAssignPlan&) = delete;
    lbStAssignPlan& operator=(const lbStAssignPlan&) = delete;

    // Loads each file and collects the accounts of its types ("EFA", "EFE"
    // for profit and loss, "BSA", "BSP" for a balance sheet) that stand on
    // none of its counting lines of their type, with their proposals.
    void build(const std::vector<lbStFileRef>& files, const std::vector<lbStAccount>& accounts);

    const std::vector<File>& files() const { return m_files; }
    const std::vector<Item>& items() const { return m_items; }
    int proposals() const;

    // The lines item k may go to: the counting lines of its type in its
    // file, as line numbers of the file (a balance sheet's Aktiva lines, then
    // its Passiva lines).
    std::vector<int> choices(int k) const;
    // The label of a line of item k's file: the line's label for the
    // dialogs, after "Aktiva: " or "Passiva: " on a balance sheet.
    wxString lineLabel(int k, int line) const;
    // Chooses a line for item k (one of choices(k), or -1 for none); false
    // for anything else.
    bool choose(int k, int line);

    // Assigns every item with a line in full and writes each file that
    // changed (the previous file kept as ".bak"). written receives the names
    // of the files written, errors a German message per file that could not
    // be written. The result is the number of accounts assigned. A plan is
    // applied once; build it again for further changes.
    int apply(wxArrayString& written, wxArrayString& errors);

private:
    struct Loaded;
    const wxArrayString& records(int file) const;

    std::vector<File> m_files;
    std::vector<Item> m_items;
    std::vector<std::unique_ptr<Loaded>> m_loaded;
};
