#include "core/accounts/lbAccountFile.h"

#include "core/accounts/lbAccountList.h"
#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>

namespace {
lbFile* store() {
    return lbF ? lbF->file : nullptr;
}

// Path of the account list file and whether it exists; empty without a database.
bool accountListFile(wxString& path) {
    return lbKCOb().getKFile(path);
}
} // namespace

int lbLoadAccountList(lbRows& accounts) {
    wxString path;
    if (!store() || !accountListFile(path))
        return 0;
    std::vector<int> fields;
    const int count = store()->readCSVFile(path, accounts, false, ';', &fields);
    if (lbF->ini) {
        lbF->ini->readIniLi(&accounts);
        // A line that ends before its sums was not written by this program:
        // its accounts are not posted to until the list is mended.
        std::vector<wxString> short_;
        for (int r = 0; r < count && static_cast<size_t>(r) < fields.size(); ++r)
            if (fields[static_cast<size_t>(r)] <= KN_SUM_H)
                short_.push_back(accounts.cell(r, KN_NR));
        lbF->ini->setRowsWithoutSums(short_);
    }
    return count;
}

int lbSaveAccountList(const lbRows& accounts) {
    wxString path;
    if (accounts.rowCount() == 0 || !store())
        return 0;
    // Written also when the file does not exist yet: accounts typed into a
    // new database must not be lost.
    accountListFile(path);
    if (path.empty())
        return 0;
    // Through the engine: one transaction, and the change log learns which
    // accounts are new, gone or changed.
    if (lbF->ini)
        return lbF->ini->saveAccountList(accounts);
    return store()->saveCSVFile(path, accounts);
}

int lbAccountsOfType(const lbRows& accounts, wxArrayString& list, const wxString& type) {
    wxString path;
    if (!accountListFile(path))
        return 0;
    list.Clear();
    // A row with number 1200, name Bank and type BSA is listed as "1200|Bank" when type is "BSA".
    for (int r = 0; r < accounts.rowCount(); ++r)
        if (accounts.cell(r, KN_KEY) == type)
            list.Add(accounts.cell(r, KN_NR) + "|" + accounts.cell(r, KN_NAME));
    return static_cast<int>(list.size());
}

std::vector<wxArrayString> lbImportAccounts(const wxArrayString& lines, wxArrayString* refused) {
    std::vector<wxArrayString> accepted;
    wxArrayString fields;
    for (const wxString& line : lines) {
        lbSplitImportLine(line, fields);
        // The split fills three fields even for a short line, so this index is in range.
        if (!lbIsPlainAccountNumber(fields[KN_NR])) {
            if (refused)
                refused->Add(fields[KN_NR]);
            continue;
        }
        // This stores a copy, because fields is cleared and refilled for the next line.
        accepted.push_back(fields);
    }
    return accepted;
}

int lbReadImportItems(const wxString& path, wxUniChar separator, wxArrayString& items) {
    wxString text;
    if (!wxFileName::FileExists(path) || !lbReadTextFile(path, text))
        return 0;
    int added = 0;
    for (const wxString& line : lbSplitLines(text)) {
        const wxString item = lbImportItem(line, separator);
        if (!item.empty()) {
            items.Add(item);
            ++added;
        }
    }
    return added;
}
