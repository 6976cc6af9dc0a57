/*
 * Decides from the stored sums and the ledger sheets on disk whether accounts may be deleted, and
 * words the German messages; it deletes nothing itself. lbAccountRefusedForDeletion tries the sums
 * in the row first and searches the sheets only when no remaining row holds the same number. That
 * search goes through the year directories and the type directories inside them. Content that
 * cannot be read or understood counts as a reason to keep the account.
 */
#include "core/accounts/lbAccountDelete.h"

#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace {

// The subdirectories of dir; with years only those named as a year's
// ledger directory.
wxArrayString subdirectories(const wxString& dir, bool years) {
    wxArrayString out;
    wxDir d(dir);
    if (!d.IsOpened())
        return out;
    wxString name;
    // Without wxDIR_DOTDOT, wxDir leaves out "." and "..", so the search cannot climb back up the
    // tree.
    for (bool more = d.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = d.GetNext(&name))
        if (!years || lbDbPaths::ledgerYearOf(name) > 0)
            out.Add(dir + wxFileName::GetPathSeparator() + name);
    return out;
}

// A sheet holds a posting when a line below its heading is not empty.
bool sheetHasPostings(const wxString& path) {
    wxString text;
    if (!lbReadTextFile(path, text))
        return true; // what cannot be read cannot be shown to be empty
    const wxArrayString lines = lbSplitLines(text);
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lbTrimmed(lines[i]).empty())
            return true;
    return false;
}

} // namespace

bool lbAccountHasPostings(const wxString& db, const wxString& number) {
    const wxString key = lbTrimmed(number);
    // Tested before the number becomes part of a file name, so that one holding a path separator
    // does not reach the disk.
    if (db.empty() || !lbIsPlainAccountNumber(key))
        return false;
    const wxString sep = wxFileName::GetPathSeparator();
    const wxString sheet = lbDbPaths::sheetFileName(key);
    for (const wxString& year : subdirectories(lbDbPaths(db).ledgerRoot(), true))
        for (const wxString& type : subdirectories(year, false)) {
            // A sheet with only its heading does not end the search, as another type or year may
            // still hold postings.
            const wxString path = type + sep + sheet;
            if (wxFileName::Exists(path) && sheetHasPostings(path))
                return true;
        }
    return false;
}

bool lbAccountRowHasSums(const lbRows& accounts, int row) {
    // One sum is enough: an account with 500,00 on both sides has a balance of zero but still
    // counts as used. Columns the list does not have are skipped.
    for (int column : {KN_SUM_S, KN_SUM_H, KN_SALDO}) {
        if (column >= accounts.columnCount())
            continue;
        const lbAmountField sum = lbValTest::readAmount(accounts.cell(row, column));
        // A cell that is no amount is no proof of zero either.
        if (sum.kind != lbAmountEmpty && !(sum.kind == lbAmountValue && sum.cents == 0))
            return true;
    }
    return false;
}

wxString lbAccountRefusedForDeletion(const lbRows& accounts, const std::vector<int>& rows,
                                     const wxString& db) {
    for (int row : rows) {
        if (row < 0 || row >= accounts.rowCount())
            continue;
        const wxString number = accounts.cell(row, KN_NR);
        // This applies even when another row of the same number stays, since the sums belong to
        // the row being removed.
        if (lbAccountRowHasSums(accounts, row))
            return number;
        // A second row of the same number that stays keeps the account.
        bool stays = false;
        // If rows 3 and 7 both hold 1200, deleting row 3 alone leaves row 7 to own the sheets, so
        // they are not searched; deleting both finds no remaining row and searches them.
        for (int other = 0; other < accounts.rowCount() && !stays; ++other)
            stays = lbTrimmed(accounts.cell(other, KN_NR)) == lbTrimmed(number) &&
                    std::find(rows.begin(), rows.end(), other) == rows.end();
        if (!stays && lbAccountHasPostings(db, number))
            return number;
    }
    return wxString();
}

wxString lbAccountHasPostingsMessage(const wxString& number) {
    return "Konto " + number + wxString::FromUTF8(" hat Buchungen und kann nicht gelöscht werden.");
}

wxString lbDeleteAccountsQuestion(const lbRows& accounts, const std::vector<int>& rows) {
    // The range test guards the cell access; a single index outside the list gets the wording with
    // the count.
    if (rows.size() == 1 && rows[0] >= 0 && rows[0] < accounts.rowCount())
        return "Konto " + accounts.cell(rows[0], KN_NR) + wxString::FromUTF8(" löschen?");
    return wxString::Format(wxString::FromUTF8("%zu Konten löschen?"), rows.size());
}
