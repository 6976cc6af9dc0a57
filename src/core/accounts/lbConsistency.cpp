#include "core/accounts/lbConsistency.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"
#include "core/store/lbValTest.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <map>
#include <string>
#include <unordered_map>

namespace {

const wxString kSep = wxFileName::GetPathSeparator();

wxString trimmed(wxString text) {
    text.Trim(true).Trim(false);
    return text;
}

// Cents of an amount cell; an empty cell is 0. False for anything that is
// no amount.
bool cellCents(const wxString& cell, int64_t& cents) {
    const lbAmountField f = lbValTest::readAmount(cell);
    cents = f.cents;
    return f.kind != lbAmountInvalid;
}

wxString centsText(int64_t cents) {
    const bool negative = cents < 0;
    const uint64_t v = negative ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    return wxString::Format("%s%llu,%02llu", negative ? "-" : "", static_cast<unsigned long long>(v / 100),
                            static_cast<unsigned long long>(v % 100));
}

// One ledger line as the posting engine writes it, as a key: the record's
// time stamp, the account, the side, the amount and the counter account
// with its amount.
std::string lineKey(const wxString& stamp, const wxString& account, bool debit, int64_t cents,
                    const wxString& counter, int64_t counterCents) {
    std::string key = lbToUtf8(stamp);
    key += '\t';
    key += lbToUtf8(account);
    key += debit ? "\tS\t" : "\tH\t";
    key += std::to_string(cents);
    key += '\t';
    key += lbToUtf8(counter);
    key += '\t';
    key += std::to_string(counterCents);
    return key;
}

// Where a ledger line was found or a journal side was expected, to name it.
struct Place {
    wxString path;
    wxString stamp;
    wxString account;
    bool debit = true;
    int64_t cents = 0;
};

struct Tally {
    int count = 0;
    Place place;
};

wxString sideText(const Place& p) {
    return "Konto " + p.account + (p.debit ? " Soll " : " Haben ") + centsText(p.cents);
}

bool readLines(const wxString& path, wxArrayString& lines) {
    wxString text;
    if (!lbReadTextFile(path, text))
        return false;
    lines = lbSplitLines(text);
    return true;
}

void add(lbConsistencyReport& report, lbInconsistency::Kind kind, const wxString& path,
         const wxString& account, const wxString& stamp, const wxString& text) {
    lbInconsistency item;
    item.kind = kind;
    item.path = path;
    item.account = account;
    item.stamp = stamp;
    item.text = text;
    report.items.push_back(std::move(item));
}

// The files below dir whose names fit pattern, sorted; recursively when asked.
void filesBelow(const wxString& dir, const wxString& pattern, bool recursive, wxArrayString& out) {
    wxDir d(dir);
    if (!d.IsOpened())
        return;
    wxString name;
    wxArrayString subdirs;
    for (bool more = d.GetFirst(&name, pattern, wxDIR_FILES); more; more = d.GetNext(&name))
        out.Add(dir + kSep + name);
    if (recursive)
        for (bool more = d.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = d.GetNext(&name))
            filesBelow(dir + kSep + name, pattern, true, out);
}

class Checker {
public:
    Checker(const wxString& db, lbConsistencyReport& report, const lbConsistencyProgress& progress)
        : m_db(db), m_report(report), m_progress(progress) {}

    void run() {
        wxArrayString journals, sheets;
        const lbDbPaths paths(m_db);
        filesBelow(paths.journalDir(), "*.csv", false, journals);
        // Month journals only: the chain, the record numbers and the change
        // log lie beside them.
        for (size_t i = journals.size(); i-- > 0;) {
            int month0 = 0, year = 0;
            if (!lbParseJournalFileName(wxFileName(journals[i]).GetFullName(), month0, year))
                journals.RemoveAt(i);
        }
        filesBelow(paths.ledgerRoot(), lbDbPaths::sheetFileName("*"), true, sheets);
        journals.Sort();
        sheets.Sort();
        m_total = 1 + journals.size() + sheets.size();

        checkAccountList();
        tick();
        for (const wxString& path : journals) {
            readJournal(path);
            tick();
        }
        for (const wxString& path : sheets) {
            readSheet(path);
            tick();
        }
        compare();
    }

private:
    void tick() {
        ++m_done;
        if (m_progress)
            m_progress(m_done, m_total);
    }

    // The account list's sums against the ledger sheets of all years.
    void checkAccountList() {
        const wxString path = lbDbPaths(m_db).accountList();
        if (!wxFileName::FileExists(path))
            return;
        lbMemRows list(KN_COUNT);
        wxArrayString lines;
        if (!readLines(path, lines)) {
            add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                wxString::FromUTF8("Die Kontenliste kann nicht gelesen werden."));
            return;
        }
        for (const wxString& line : lines)
            if (!line.empty())
                lbFile::fillRow(list, list.appendRow(), line, ';');
        for (int r = 0; r < list.rowCount(); ++r)
            m_types[list.cell(r, KN_NR)] = list.cell(r, KN_KEY);
        lbKCOb queries([this](const wxString& number) {
            const auto it = m_types.find(number);
            return it == m_types.end() ? -1 : lbTypeNumber(it->second);
        });
        for (int r = 0; r < list.rowCount(); ++r) {
            const wxString number = list.cell(r, KN_NR);
            ++m_report.accounts;
            int64_t s = 0, h = 0, saldo = 0;
            if (!cellCents(list.cell(r, KN_SUM_S), s) || !cellCents(list.cell(r, KN_SUM_H), h) ||
                !cellCents(list.cell(r, KN_SALDO), saldo)) {
                add(m_report, lbInconsistency::Unreadable, path, number, wxString(),
                    "Konto " + number +
                        wxString::FromUTF8(": die Summen in der Kontenliste sind keine Beträge."));
                continue;
            }
            if (!lbIsPlainAccountNumber(number))
                continue; // such an account has no ledger sheet to compare with
            queries.getDataAllYears(number, list.cell(r, KN_KEY));
            const int64_t debit = queries.debitSum(), credit = queries.creditSum();
            if (s != debit || h != credit || saldo != credit - debit)
                add(m_report, lbInconsistency::AccountSums, path, number, wxString(),
                    "Konto " + number + ": Kontenliste Summe S " + centsText(s) + ", Summe H " +
                        centsText(h) + ", Saldo " + centsText(saldo) + "; Hauptbuch Summe S " +
                        centsText(debit) + ", Summe H " + centsText(credit) + ", Saldo " +
                        centsText(credit - debit) + ".");
        }
    }

    // Every booking side of every record of a journal file is one expected
    // ledger line.
    void readJournal(const wxString& path) {
        wxArrayString lines;
        if (!readLines(path, lines)) {
            add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                wxString::FromUTF8("Das Journal kann nicht gelesen werden."));
            return;
        }
        lbMemRows record(10);
        for (const wxString& line : lines) {
            if (line.empty())
                continue;
            if (!lbIsContinuation(line)) {
                expectRecord(path, record);
                record.deleteAll();
            }
            lbFile::fillRow(record, record.appendRow(), line, ';');
        }
        expectRecord(path, record);
    }

    struct Side {
        wxString account;
        int64_t cents = 0;
    };

    void expectRecord(const wxString& path, const lbRows& record) {
        if (record.rowCount() == 0 || lbIsContinuation(record.cell(0, 0)))
            return; // continuation lines without a record: nothing to check them against
        const wxString stamp = record.cell(0, 0);
        ++m_report.records;
        std::vector<Side> debit, credit;
        for (int r = 0; r < record.rowCount(); ++r) {
            for (int side = 0; side < 2; ++side) {
                const wxString account = trimmed(record.cell(r, side == 0 ? 1 : 4));
                if (account.empty())
                    continue;
                int64_t cents = 0;
                if (!cellCents(record.cell(r, side == 0 ? 3 : 6), cents)) {
                    add(m_report, lbInconsistency::Unreadable, path, account, stamp,
                        "Buchung vom " + stamp + ", Konto " + account +
                            wxString::FromUTF8(": kein gültiger Betrag."));
                    continue;
                }
                (side == 0 ? debit : credit).push_back({account, cents});
            }
        }
        // The counter account of each side is the first side of the other kind.
        for (int side = 0; side < 2; ++side) {
            const std::vector<Side>& own = side == 0 ? debit : credit;
            const std::vector<Side>& other = side == 0 ? credit : debit;
            const Side counter = other.empty() ? Side() : other.front();
            for (const Side& s : own) {
                Tally& t =
                    m_expected[lineKey(stamp, s.account, side == 0, s.cents, counter.account, counter.cents)];
                if (t.count++ == 0)
                    t.place = {path, stamp, s.account, side == 0, s.cents};
            }
        }
    }

    void readSheet(const wxString& path) {
        wxArrayString lines;
        if (!readLines(path, lines)) {
            add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                wxString::FromUTF8("Das Hauptbuchblatt kann nicht gelesen werden."));
            return;
        }
        const wxString account = lbDbPaths::sheetAccount(path);
        if (!m_types.empty() && m_types.find(account) == m_types.end())
            add(m_report, lbInconsistency::UnknownAccount, path, account, wxString(),
                "Konto " + account + wxString::FromUTF8(": Hauptbuchblatt ohne Konto in der Kontenliste."));
        lbMemRows row(8);
        for (size_t i = 0; i < lines.size(); ++i) {
            const wxString& line = lines[i];
            if (line.empty() || (i == 0 && lbIsLedgerHeader(line)))
                continue;
            row.deleteAll();
            lbFile::fillRow(row, row.appendRow(), line, ';');
            ++m_report.ledgerLines;
            const wxString stamp = row.cell(0, 0);
            const wxString debitNr = trimmed(row.cell(0, 1)), creditNr = trimmed(row.cell(0, 3));
            const bool debit = !debitNr.empty();
            int64_t cents = 0, counterCents = 0;
            if ((debit ? debitNr : creditNr).empty() || !cellCents(row.cell(0, debit ? 2 : 4), cents) ||
                !cellCents(row.cell(0, 6), counterCents)) {
                add(m_report, lbInconsistency::Unreadable, path, account, stamp,
                    wxString::Format(
                        wxString::FromUTF8("Zeile %zu des Hauptbuchblatts ist keine Buchungszeile."), i + 1));
                continue;
            }
            Tally& t = m_found[lineKey(stamp, debit ? debitNr : creditNr, debit, cents,
                                       trimmed(row.cell(0, 5)), counterCents)];
            if (t.count++ == 0)
                t.place = {path, stamp, debit ? debitNr : creditNr, debit, cents};
        }
    }

    void compare() {
        // Journal order first (sorted keys: by time stamp text), then the sheets.
        std::map<std::string, const Tally*> missing, extra;
        for (const auto& e : m_expected) {
            const auto f = m_found.find(e.first);
            const int found = f == m_found.end() ? 0 : f->second.count;
            if (found < e.second.count)
                missing[e.first] = &e.second;
        }
        for (const auto& f : m_found) {
            const auto e = m_expected.find(f.first);
            const int expected = e == m_expected.end() ? 0 : e->second.count;
            if (expected < f.second.count)
                extra[f.first] = &f.second;
        }
        for (const auto& m : missing) {
            const Place& p = m.second->place;
            add(m_report, lbInconsistency::MissingLedgerLine, p.path, p.account, p.stamp,
                "Buchung vom " + p.stamp + ", " + sideText(p) + ": keine Zeile im Hauptbuch.");
        }
        for (const auto& x : extra) {
            const Place& p = x.second->place;
            add(m_report, lbInconsistency::LedgerLineWithoutRecord, p.path, p.account, p.stamp,
                "Hauptbuchzeile vom " + p.stamp + ", " + sideText(p) + ": keine Buchung im Journal.");
        }
    }

    wxString m_db;
    lbConsistencyReport& m_report;
    const lbConsistencyProgress& m_progress;
    size_t m_done = 0;
    size_t m_total = 0;
    std::map<wxString, wxString> m_types; // account number -> type code
    std::unordered_map<std::string, Tally> m_expected;
    std::unordered_map<std::string, Tally> m_found;
};

} // namespace

lbConsistencyReport lbCheckConsistency(const lbConsistencyProgress& progress) {
    lbConsistencyReport report;
    if (lbDatabasePath().empty())
        return report;
    wxLogNull quiet;
    Checker(lbDatabasePath(), report, progress).run();
    return report;
}
