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

std::string lbAccountListBytes::bytes(const lbRows& list) {
    const int rows = list.rowCount();
    const uint64_t structure = list.structureRevision();
    if (structure == 0 || structure != m_structure || m_rows.size() != static_cast<size_t>(rows)) {
        m_structure = structure;
        m_marks.assign(static_cast<size_t>(rows), 0);
        m_rows.assign(static_cast<size_t>(rows), std::string());
    }
    size_t size = 0;
    for (int r = 0; r < rows; ++r) {
        const size_t i = static_cast<size_t>(r);
        const uint64_t mark = list.rowRevision(r);
        if (mark == 0 || mark != m_marks[i]) {
            if (!lbFile::csvRowBytes(list, r, m_rows[i])) {
                // A character UTF-8 cannot carry: the whole list decides.
                m_structure = 0;
                m_rows.clear();
                m_marks.clear();
                return lbFile::csvBytes(list);
            }
            m_marks[i] = mark;
        }
        size += m_rows[i].size();
    }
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
    tx.replace(path, kept ? kept->bytes(list) : lbFile::csvBytes(list));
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
    g_lastStamp = day.Format("%d.%m.%Y") + now.Format(" %H:%M:%S");
    return g_lastStamp;
}

const wxString& lbLastStamp() {
    return g_lastStamp;
}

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
