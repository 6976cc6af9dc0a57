#include "core/posting/lbIni.h"

#include "core/app/lbFu.h"
#include "core/posting/lbBuFi.h"
#include "core/posting/lbBuOb.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFuE.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <wx/filename.h>

#include <string>

wxArrayString* stkoli = nullptr;

namespace {

// True when an amount text counts as an amount in the line check: not empty
// and not zero.
bool hasAmount(const wxString& amount) {
    const lbAmountField field = lbValTest::readAmount(amount);
    return field.kind == lbAmountInvalid || field.kind == lbAmountNegative || field.cents != 0;
}

// Account checks of one booking line: -7 for a number that cannot be a file
// name, -6 for an amount on a side without an account; else 0.
int checkLineAccounts(const wxString& debitNr, const wxString& debitAmount, const wxString& creditNr,
                      const wxString& creditAmount) {
    const wxString* sides[2][2] = {{&debitNr, &debitAmount}, {&creditNr, &creditAmount}};
    for (const auto& side : sides) {
        wxString nr = *side[0];
        nr.Trim(true).Trim(false);
        if (!nr.empty() && !lbIsPlainAccountNumber(nr))
            return lbPostBadAccount;
    }
    for (const auto& side : sides) {
        wxString nr = *side[0];
        nr.Trim(true).Trim(false);
        if (nr.empty() && hasAmount(*side[1]))
            return lbPostMissingAccount;
    }
    return 0;
}

} // namespace

lbIni::lbIni()
    : m_buOb(std::make_unique<lbBuOb>(m_names, m_types, m_positions)),
      m_buFi(std::make_unique<lbBuFi>(m_types, m_positions, arBuS, arBuH)) {
    stkoli = &m_names;
    // The amount objects live as long as the program.
    static lbValTest valTest;
    static lbFuE fuE;
    if (!gValTest)
        gValTest = &valTest;
    if (!glFue)
        glFue = &fuE;
}

lbIni::~lbIni() {
    if (stkoli == &m_names)
        stkoli = nullptr;
}

// ---- account index ----------------------------------------------------------

int lbIni::readIniLi(lbRows* list) {
    if (list) {
        m_list = list;
        m_withoutSums.clear();
    } else
        list = m_list;
    if (!list)
        return 0;
    const int rows = list->rowCount();
    if (rows < 1)
        return 0;
    // The index read last is the one the account picker shows (another
    // index may have taken the global and gone since).
    stkoli = &m_names;
    m_names.Empty();
    m_types.Empty();
    m_positions.clear();
    m_names.reserve(rows);
    m_types.reserve(rows);
    m_positions.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const wxString nr = list->cell(r, KN_NR);
        m_names.Add(nr + "\t" + list->cell(r, KN_NAME));
        m_types.Add(nr + "\t" + list->cell(r, KN_KEY));
        const auto [it, added] = m_positions.emplace(nr, r);
        if (!added)
            it->second = -1; // twice: the lists are searched for the first
    }
    return rows;
}

void lbIni::setRowsWithoutSums(const std::vector<wxString>& numbers) {
    m_withoutSums = std::set<wxString>(numbers.begin(), numbers.end());
}

void lbIni::forgetList(const lbRows* list) {
    if (list && m_list == list)
        m_list = nullptr;
}

int lbIni::getKoTy(const wxString& number, wxString* typeName) const {
    return m_buOb->getKoTy(number, typeName);
}

bool lbIni::datName(wxString& fileName, const wxString& number, int year) const {
    return m_buOb->datName(fileName, number, year);
}

int lbIni::fillTabArray(wxArrayString& fields, const wxString& line) {
    fields.Empty();
    const size_t n = line.length();
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (line[i] == '\t') {
            fields.Add(line.Mid(start, i - start));
            start = i + 1;
        }
    }
    if (start < n)
        fields.Add(line.Mid(start));
    return static_cast<int>(fields.size());
}

// ---- posting ----------------------------------------------------------------

int lbIni::checkSums() {
    if (!m_list)
        return 0;
    for (const AOfK* sides : {&arBuS, &arBuH})
        for (const BuW& w : *sides) {
            const wxString refusal = lbAccountSumsRefusal(*m_list, m_buFi->rowOf(*m_list, w.number), w.number,
                                                          m_withoutSums.count(w.number) > 0);
            if (!refusal.empty()) {
                if (m_refusal.empty())
                    m_refusal = refusal; // the first of a page of opening-balance lines
                return lbPostBadSums;
            }
        }
    return 0;
}

int lbIni::checkSides() {
    for (const AOfK* sides : {&arBuS, &arBuH})
        for (const BuW& w : *sides)
            if (!lbIsPlainAccountNumber(w.number))
                return lbPostBadAccount;
    // Without an account on each side there is no counter account for the
    // ledger lines of the other side.
    if (arBuS.empty() || arBuH.empty())
        return lbPostMissingAccount;
    if (getSum(arBuS) != getSum(arBuH))
        return lbPostUnequal;
    if (m_buFi->dedoub())
        return lbPostSameAccount;
    return checkSums();
}

// Order of effects: account list cells, then - in the transaction - the
// account list file (with its ".bak"), the ledger sheets of the debit sides,
// those of the credit sides. Nothing is written here: the transaction does
// it (and makes the ledger directories) when it is committed.
int lbIni::applySides(const wxString& dateText, int year, bool saveList) {
    if (m_list) {
        m_buFi->updAllKoList(*m_list, dateText, lbSideDebit);
        m_buFi->updAllKoList(*m_list, dateText, lbSideCredit);
    }
    if (!m_tx)
        return 0;
    if (saveList && m_list)
        lbQueueAccountList(*m_list, *m_tx, &m_listBytes);

    wxArrayString texts;
    wxString gkNumber, gkAmount;
    getGK(arBuH, gkNumber, gkAmount);
    texts.Add(dateText);
    texts.Add(gkNumber);
    texts.Add(gkAmount);
    m_buOb->saveAllK(arBuS, texts, lbSideDebit, year, *m_tx);
    getGK(arBuS, gkNumber, gkAmount);
    texts[1] = gkNumber;
    texts[2] = gkAmount;
    m_buOb->saveAllK(arBuH, texts, lbSideCredit, year, *m_tx);
    return 0;
}

void lbIni::beginTransaction(lbPostingTx& tx) {
    m_tx = &tx;
    m_failedPath.clear();
    m_buFi->clearChanges();
}

void lbIni::endTransaction(const lbTxResult& committed) {
    if (!committed.saved()) {
        if (m_list)
            m_buFi->undoChanges(*m_list);
        m_listBytes.forget(); // the file does not hold them
        m_failedPath = committed.path;
    }
    m_buFi->clearChanges();
    m_tx = nullptr;
}

void lbIni::abandonTransaction() {
    if (m_list)
        m_buFi->undoChanges(*m_list);
    m_listBytes.forget();
    m_buFi->clearChanges();
    m_tx = nullptr;
}

int lbIni::finishOwnTransaction(lbPostingTx& tx, int r) {
    m_tx = nullptr;
    m_lastCommit = lbTxResult();
    if (r == 0) {
        m_lastCommit = tx.commit();
        if (!m_lastCommit.saved()) {
            // Busy or blocked postings name the database directory.
            m_failedPath = m_lastCommit.path.empty() ? tx.db() : m_lastCommit.path;
            r = lbPostWriteError;
        }
    }
    if (r < 0 && m_list)
        m_buFi->undoChanges(*m_list);
    if (r < 0)
        m_listBytes.forget();
    m_buFi->clearChanges();
    return r;
}

int lbIni::saveAccountList(const lbRows& list) {
    const wxString db = lbDatabasePath();
    if (db.empty() || list.rowCount() <= 0)
        return 0;
    lbPostingTx tx(db, lbNow().Format("%d.%m.%Y %H:%M:%S"));
    lbAccountListBytes other;
    lbQueueAccountList(list, tx, &list == m_list ? &m_listBytes : &other);
    m_lastCommit = tx.commit();
    if (!m_lastCommit.saved()) {
        if (&list == m_list)
            m_listBytes.forget();
        return -1;
    }
    return list.rowCount();
}

int lbIni::updateKoLi(lbRows& list, const wxString& bookingStamp) {
    arBuS.clear();
    arBuH.clear();
    enw = 0;
    m_failedPath.clear();
    m_refusal.clear();
    const int n = list.rowCount();
    if (n < 1)
        return n;

    // Every line is checked before anything is changed.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < list.columnCount(); ++c)
            if (list.cell(r, c).length() > lbMaxFieldLength) {
                m_refusal = lbFieldTooLongMessage(c < 9 ? wxString(stGrux[c].heading) : wxString());
                return lbPostTooLong;
            }
    for (int r = 0; r < n; ++r) {
        const wxString debitNr = list.cell(r, 0), debitAmount = list.cell(r, 2);
        const wxString creditNr = list.cell(r, 3), creditAmount = list.cell(r, 5);
        const int check = lbValTest::testLine(debitAmount, creditAmount);
        if (check != 0) {
            enw = check;
            return -check - 2;
        }
        bwAdd(debitNr, debitAmount, lbSideDebit);
        bwAdd(creditNr, creditAmount, lbSideCredit);
        const int accounts = checkLineAccounts(debitNr, debitAmount, creditNr, creditAmount);
        if (accounts != 0)
            return accounts;
    }
    const int sides = checkSides();
    if (sides != 0)
        return sides;

    // The ledger sheets belong to the year of the record's own time stamp
    // (its booking date), like its journal file, so that a record saved in
    // the last instant of a year is found in that year.
    const wxString timeStamp = bookingStamp.empty() ? lbJetzt() : bookingStamp;
    int month0 = 0, year = 0;
    if (!lbStampMonthYear(timeStamp, month0, year))
        year = 0;
    if (m_tx)
        return applySides(timeStamp, year, true) < 0 ? lbPostWriteError : n;
    lbPostingTx tx(lbDatabasePath(), timeStamp);
    m_tx = &tx;
    m_buFi->clearChanges();
    const int applied = finishOwnTransaction(tx, applySides(timeStamp, year, true));
    return applied < 0 ? applied : n;
}

int lbIni::chaKoDat(const wxString& dateText, int year) {
    const int check = checkSides();
    if (check != 0)
        return check;
    if (m_tx)
        return applySides(dateText, year, false);
    lbPostingTx tx(lbDatabasePath(), dateText);
    m_tx = &tx;
    m_buFi->clearChanges();
    return finishOwnTransaction(tx, applySides(dateText, year, false));
}

int lbIni::updateOneKoLi(const wxString& line, const wxString& dateText, int year) {
    arBuS.clear();
    arBuH.clear();
    enw = 0;
    wxArrayString fields;
    const int n = fillTabArray(fields, line);
    for (int i = 0; i < n; ++i)
        if (fields[i].length() > lbMaxFieldLength) {
            if (m_refusal.empty())
                m_refusal = lbFieldTooLongMessage(i < 9 ? wxString(stGrux[i].heading) : wxString());
            return lbPostTooLong;
        }
    if (n > 2) {
        auto field = [&](int i) { return i < n ? fields[i] : wxString(); };
        enw = lbValTest::testLine(field(2), field(5));
        if (enw != 0)
            return 0;
        bwAdd(field(0), field(2), lbSideDebit);
        bwAdd(field(3), field(5), lbSideCredit);
        const int accounts = checkLineAccounts(field(0), field(2), field(3), field(5));
        if (accounts != 0)
            return accounts;
    }
    // A line of fewer than three fields names no account on either side and
    // is refused by chaKoDat.
    const int r = chaKoDat(dateText, year);
    return r != 0 ? r : n;
}

int lbIni::updateBiLi(wxArrayString& lines, const wxString& dateText, int year, std::vector<int>* results) {
    m_failedPath.clear();
    m_refusal.clear();
    const bool own = m_tx == nullptr;
    lbPostingTx tx(lbDatabasePath(), dateText);
    if (own) {
        m_tx = &tx;
        m_buFi->clearChanges();
    }
    std::vector<int> codes(lines.size(), lbPostWriteError);
    wxArrayString posted;
    bool failed = false;
    for (size_t i = 0; i < lines.size() && !failed; ++i) {
        codes[i] = updateOneKoLi(lines[i], dateText, year);
        if (codes[i] > 0)
            posted.Add(lines[i]);
        failed = codes[i] == lbPostWriteError;
    }
    if (!failed && m_list && !posted.empty())
        lbQueueAccountList(*m_list, *m_tx, &m_listBytes);
    if (own)
        failed = finishOwnTransaction(tx, failed ? lbPostWriteError : 0) < 0;
    if (failed) {
        for (int& code : codes)
            if (code > 0)
                code = lbPostWriteError;
        posted.clear();
    }
    lines = posted;
    if (results)
        *results = codes;
    return static_cast<int>(posted.size());
}
