/*
 * Holds the working pieces of a posting: the debit and credit sides in arBuS and arBuH, the checks
 * and messages around them, the saving of the account list and the time stamp. bwAdd fills the two
 * side lists, which getSum and getGK can then read; they are not emptied here, so that has to
 * happen before each new record. The account list is written either directly by saveKlist or
 * through a transaction by lbQueueAccountList, where lbAccountListBytes reuses unchanged rows and
 * reports changed accounts. Both lbJetzt forms store their result in g_lastStamp, which
 * lbLastStamp hands out by reference.
 */
#include "core/posting/lbPosting.h"

#include "core/app/lbFu.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFuE.h"
#include "core/store/lbTables.h"
#include "core/store/lbValTest.h"

#include <wx/filename.h>

#include <map>

AOfK arBuS;
AOfK arBuH;
int enw = 0;

namespace {
wxString g_lastStamp;

// Value of the two decimal digits at text[pos], or -1.
int twoDigits(const wxString& text, size_t pos) {
    if (pos + 1 >= text.length())
        return -1;
    const wxUniChar a = text[pos], b = text[pos + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a.GetValue() - '0') * 10 + (b.GetValue() - '0');
}
} // namespace

wxString lbPostMessage(int code, const wxString& detail) {
    switch (code) {
    case lbPostNotANumber:
        return wxString::FromUTF8("Kein gültige Zahl!");
    case lbPostZeroLine:
        return "Nullzeile!";
    case lbPostNegative:
        return "Negative Werte!";
    case lbPostSameAccount:
        return "Gleiche Kontonummern!";
    case lbPostUnequal:
        return wxString::FromUTF8("Summen stimmen nicht überein!");
    case lbPostMissingAccount:
        return "Kontonummer fehlt!";
    case lbPostBadAccount:
        return wxString::FromUTF8("Ungültige Kontonummer!");
    case lbPostWriteError:
        return lbWriteErrorText(detail);
    case lbPostBadSums:
    case lbPostTooLong:
        return detail;
    default:
        return "Fehler";
    }
}

wxString lbAccountSumsRefusal(const lbRows& list, int row, const wxString& number, bool noSums) {
    const wxString notSaved = "\nDie Buchung wurde nicht gespeichert.";
    // Tested before row, because missing sum cells refuse the posting even when row is -1.
    if (noSums)
        return "Konto " + number +
               wxString::FromUTF8(": Die Zeile der Kontenliste endet vor \"Summe S\" und \"Summe H\".") +
               notSaved;
    if (row < 0)
        return wxString();
    for (int col : {KN_SUM_S, KN_SUM_H}) {
        const wxString cell = list.cell(row, col);
        const lbAmountKind kind = lbValTest::readAmount(cell, lbMaxSumDigits).kind;
        if (kind == lbAmountInvalid)
            return "Konto " + number + ": \"" + cell + "\" in \"" + stKoNu[col].heading +
                   wxString::FromUTF8("\" der Kontenliste ist kein Betrag.") + notSaved;
    }
    return wxString();
}

void bwAdd(const wxString& number, const wxString& amount, int side) {
    wxString nr = number;
    nr.Trim(true).Trim(false);
    if (nr.empty())
        return;
    const lbAmountField field = lbValTest::readAmount(amount);
    BuW w;
    w.number = nr;
    w.cents = field.cents;
    // The text is rebuilt from the cents, so both fields state the same value: 1250 cents become
    // "12,50". The division serves the text only; getSum adds the whole cents.
    w.amount = lbFuE::formatTwoDecimals(static_cast<double>(field.cents) / 100.0);
    (side != lbSideDebit ? arBuH : arBuS).push_back(std::move(w));
}

int64_t getSum(const AOfK& sides) {
    int64_t sum = 0;
    for (const BuW& w : sides)
        sum += w.cents;
    return sum;
}

bool getGK(const AOfK& sides, wxString& number, wxString& amount) {
    if (sides.empty()) {
        number.clear();
        amount.clear();
        return false;
    }
    number = sides.front().number;
    amount = sides.front().amount;
    return true;
}

wxString lbAccountListPath() {
    return lbPaths().accountList();
}

const char* const lbAccountChangesNote = "accounts.changed";

namespace {

// The first four cells of a row: number, name, type code, remark.
wxString identityOf(const lbRows& list, int row) {
    wxString id;
    for (int c = 0; c < 4; ++c) {
        // A separator stands even beside empty cells, so a text moving to another column gives a
        // different identity, and what precedes the first separator is the account number.
        if (c > 0)
            id += lbAccountIdentitySeparator;
        id += list.cell(row, c);
    }
    return id;
}

// The accounts of the account list file as it is on disk.
std::vector<wxString> identitiesOnDisk() {
    std::vector<wxString> ids;
    const wxString path = lbAccountListPath();
    // Without a file the result is empty, and compareAccounts then reports every account as new.
    if (path.empty() || !wxFileName::FileExists(path) || !lbF || !lbF->file)
        return ids;
    lbMemRows rows(4);
    lbF->file->readCSVFile(path, rows, false, ';');
    for (int r = 0; r < rows.rowCount(); ++r)
        ids.push_back(identityOf(rows, r));
    return ids;
}

// Account by account (by number): the ones gone, new or changed.
void compareAccounts(const std::vector<wxString>& before, const std::vector<wxString>& after,
                     std::vector<lbAccountListBytes::Change>& changes) {
    // Keyed by number, so the order of rows plays no part; emplace keeps the first of several rows
    // with one number. Before 1200 "Bank" and 1400, after 1200 "Giro" and 1500, gives a pair for
    // 1200, 1400 without an after and 1500 without a before.
    std::map<wxString, wxString> old, now;
    for (const wxString& id : before)
        old.emplace(id.BeforeFirst(lbAccountIdentitySeparator), id);
    for (const wxString& id : after)
        now.emplace(id.BeforeFirst(lbAccountIdentitySeparator), id);
    for (const auto& [number, id] : old) {
        const auto it = now.find(number);
        if (it == now.end())
            changes.push_back({id, wxString()});
        else if (it->second != id)
            changes.push_back({id, it->second});
    }
    for (const auto& [number, id] : now)
        if (!old.count(number))
            changes.push_back({wxString(), id});
}

} // namespace

// With m_known false the next call that asks for changes compares against the file on disk instead
// of m_ids, and the structure mark 0 makes it rebuild every row.
void lbAccountListBytes::forget() {
    m_structure = 0;
    m_marks.clear();
    m_rows.clear();
    m_ids.clear();
    m_known = false;
}

std::string lbAccountListBytes::bytes(const lbRows& list, std::vector<Change>* changes) {
    const int rows = list.rowCount();
    const uint64_t structure = list.structureRevision();
    // A structure mark of 0 gives nothing to compare, so the rows are rebuilt each time. After a
    // structural change row r may be another account, which makes the marks and identities kept by
    // index useless.
    const bool rebuild =
        structure == 0 || structure != m_structure || m_rows.size() != static_cast<size_t>(rows);
    std::vector<wxString> before;
    // Taken here because the rebuild below clears m_ids, which hold the accounts as last written.
    if (changes && (rebuild || !m_known))
        before = m_known ? m_ids : identitiesOnDisk();
    const bool whole = changes && (rebuild || !m_known);
    if (rebuild) {
        m_structure = structure;
        m_marks.assign(static_cast<size_t>(rows), 0);
        m_rows.assign(static_cast<size_t>(rows), std::string());
        m_ids.assign(static_cast<size_t>(rows), wxString());
    }
    size_t size = 0;
    for (int r = 0; r < rows; ++r) {
        const size_t i = static_cast<size_t>(r);
        const uint64_t mark = list.rowRevision(r);
        if (mark == 0 || mark != m_marks[i]) {
            if (!lbFile::csvRowBytes(list, r, m_rows[i])) {
                // A character UTF-8 cannot carry: the whole list decides.
                forget();
                if (changes) {
                    std::vector<wxString> after;
                    for (int k = 0; k < rows; ++k)
                        after.push_back(identityOf(list, k));
                    compareAccounts(before.empty() ? identitiesOnDisk() : before, after, *changes);
                }
                return lbFile::csvBytes(list);
            }
            const wxString id = identityOf(list, r);
            // Rows keep their index in this case, so the old identity at i belongs to the same
            // row. A changed sum alters the bytes but not the identity and is not reported.
            if (changes && !whole && id != m_ids[i])
                changes->push_back({m_ids[i], id});
            m_ids[i] = id;
            m_marks[i] = mark;
        }
        size += m_rows[i].size();
    }
    if (whole)
        compareAccounts(before, m_ids, *changes);
    // A call without changes does not set this, so the first call that asks for them still starts
    // from the file on disk.
    m_known = m_known || changes != nullptr;
    std::string out;
    out.reserve(size);
    for (const std::string& row : m_rows)
        out += row;
    return out;
}

bool lbQueueAccountList(const lbRows& list, lbPostingTx& tx, lbAccountListBytes* kept) {
    const wxString path = lbAccountListPath();
    if (path.empty() || list.rowCount() <= 0)
        return false;
    if (!kept) {
        tx.replace(path, lbFile::csvBytes(list));
        return true;
    }
    std::vector<lbAccountListBytes::Change> changes;
    // kept is brought up to date before the commit. If the transaction then fails, forget() has to
    // be called, or the next write would compare with accounts the file never received.
    tx.replace(path, kept->bytes(list, &changes));
    if (!changes.empty()) {
        lbTxNote note{lbAccountChangesNote, {}};
        for (const auto& c : changes) {
            note.texts.push_back(c.before);
            note.texts.push_back(c.after);
        }
        tx.addNote(std::move(note));
    }
    return true;
}

int saveKlist(const lbRows& list) {
    const wxString path = lbAccountListPath();
    if (path.empty() || list.rowCount() <= 0)
        return 0;
    return lbF->file->saveCSVFile(path, list);
}

wxString lbJetzt() {
    g_lastStamp = lbNow().Format("%d.%m.%Y %H:%M:%S");
    return g_lastStamp;
}

wxString lbJetzt(const wxDateTime& day) {
    if (!day.IsValid())
        return lbJetzt();
    const wxDateTime now = lbNow();
    // Booking on 05.03.2024 when the clock shows 14:07:09 gives "05.03.2024 14:07:09", so records
    // entered later for the same past day still sort by time of entry.
    g_lastStamp = day.Format("%d.%m.%Y") + now.Format(" %H:%M:%S");
    return g_lastStamp;
}

const wxString& lbLastStamp() {
    return g_lastStamp;
}

// month0 and year are written only on success. "05.03.2024" gives month0 2 and year 20 * 100 + 24;
// "05.03.20245" is refused for its fifth year digit.
bool lbStampMonthYear(const wxString& stamp, int& month0, int& year) {
    if (stamp.length() < 10 || stamp[2] != '.' || stamp[5] != '.')
        return false;
    const int day = twoDigits(stamp, 0);
    const int month = twoDigits(stamp, 3);
    const int hi = twoDigits(stamp, 6), lo = twoDigits(stamp, 8);
    if (day < 1 || day > 31 || month < 1 || month > 12 || hi < 0 || lo < 0)
        return false;
    // Exactly four year digits.
    if (stamp.length() > 10 && stamp[10] >= '0' && stamp[10] <= '9')
        return false;
    month0 = month - 1;
    year = hi * 100 + lo;
    return true;
}
