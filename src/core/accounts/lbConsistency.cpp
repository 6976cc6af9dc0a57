#include "core/accounts/lbConsistency.h"

#include "core/accounts/lbKCOb.h"
#include "core/accounts/lbLedgerLine.h"
#include "core/app/lbFu.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

const wxString kSep = wxFileName::GetPathSeparator();

// Cents of an amount cell; an empty cell is 0. False for anything that is
// no amount.
bool cellCents(const wxString& cell, int64_t& cents) {
    // cents is set even when the cell is no amount, so callers must look at the result before
    // using it.
    const lbAmountField f = lbValTest::readAmount(cell);
    cents = f.cents;
    return f.kind != lbAmountInvalid;
}

// Adding 1 before negating keeps the lowest int64_t from overflowing. The sign is printed
// separately because -5 cents has no whole euros to carry it: the result is "-0,05".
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
    // The TABs keep neighbouring fields from running together. Amounts go in as cents, so the way
    // a file spells an amount does not matter. After the stamp, a debit of 119,00 on 1200 against
    // 100,00 on 8400 reads 1200, S, 11900, 8400, 10000. readJournal's side and readSheet must
    // build this key alike, or nothing matches.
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

// An amount in a text: the files' form, or with thousands points for a window.
wxString amountText(int64_t cents, bool shown) {
    return shown ? lbDisplayCents(cents) : centsText(cents);
}

wxString sideText(const Place& p, bool shown) {
    return "Konto " + p.account + (p.debit ? " Soll " : " Haben ") + amountText(p.cents, shown);
}

// The multiset of ledger lines the journal expects against the multiset the
// sheets hold, without keeping either: every line's key is hashed into one
// of many buckets, each holding the count (expected minus found) and the
// sum of the hashes. A bucket that comes out at zero on both holds the same
// lines on both sides (but for a chance of 2^-64); only the lines of the
// other buckets are read again, with their keys, to name each difference.
// So the check keeps a fixed few megabytes, however large the books.
constexpr unsigned kBucketBits = 20;
constexpr size_t kBuckets = size_t(1) << kBucketBits;
// Buckets whose lines are gathered with their keys in one further pass.
constexpr size_t kBucketsPerPass = 16384;
size_t g_bucketsPerPass = kBucketsPerPass;

uint64_t keyHash(const std::string& key) {
    return std::hash<std::string_view>{}(key);
}

size_t bucketOf(uint64_t hash) {
    return static_cast<size_t>(hash >> (64 - kBucketBits));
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
    // A directory that is missing or cannot be opened simply adds no files.
    if (!d.IsOpened())
        return;
    wxString name;
    wxArrayString subdirs;
    for (bool more = d.GetFirst(&name, pattern, wxDIR_FILES); more; more = d.GetNext(&name))
        out.Add(dir + kSep + name);
    // The subdirectories are walked in a second pass over the same wxDir. Without the wxDIR_DOTDOT
    // flag, "." and ".." are not returned, so the recursion ends.
    if (recursive)
        for (bool more = d.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = d.GetNext(&name))
            filesBelow(dir + kSep + name, pattern, true, out);
}

class Checker {
public:
    Checker(const wxString& db, lbConsistencyReport& report, const lbConsistencyProgress& progress,
            bool shown)
        : m_db(db), m_report(report), m_progress(progress), m_shown(shown), m_count(kBuckets, 0),
          m_sum(kBuckets, 0) {}

    void run() {
        const lbDbPaths paths(m_db);
        filesBelow(paths.journalDir(), "*.csv", false, m_journals);
        // Month journals only: the chain, the record numbers and the change
        // log lie beside them.
        for (size_t i = m_journals.size(); i-- > 0;) {
            int month0 = 0, year = 0;
            if (!lbParseJournalFileName(wxFileName(m_journals[i]).GetFullName(), month0, year))
                m_journals.RemoveAt(i);
        }
        filesBelow(paths.ledgerRoot(), lbDbPaths::sheetFileName("*"), true, m_sheets);
        m_journals.Sort();
        m_sheets.Sort();
        m_total = 1 + m_journals.size() + m_sheets.size();

        checkAccountList();
        tick();
        // The first pass: what every file holds, into the buckets.
        const auto tally = [this](const std::string& key, bool expected, const PlaceOf&) {
            const uint64_t h = keyHash(key);
            const size_t b = bucketOf(h);
            m_count[b] += expected ? 1 : -1;
            m_sum[b] += expected ? h : 0 - h;
        };
        for (const wxString& path : m_journals) {
            readJournal(path, true, tally);
            tick();
        }
        for (const wxString& path : m_sheets) {
            readSheet(path, true, tally);
            tick();
        }
        compare();
    }

private:
    // Where a line is, made only for the lines whose keys are gathered.
    using PlaceOf = std::function<Place()>;
    using Visit = std::function<void(const std::string& key, bool expected, const PlaceOf& place)>;

    wxString amount(int64_t cents) const { return amountText(cents, m_shown); }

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
        lbTextLines lines;
        if (!lines.open(path)) {
            add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                wxString::FromUTF8("Die Kontenliste kann nicht gelesen werden."));
            return;
        }
        for (wxString line; lines.next(line);)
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
            const int64_t balance = lbCentsDifference(credit, debit); // wrapping: a sheet may be absurd
            if (s != debit || h != credit || saldo != balance)
                add(m_report, lbInconsistency::AccountSums, path, number, wxString(),
                    "Konto " + number + ": Kontenliste Summe S " + amount(s) + ", Summe H " + amount(h) +
                        ", Saldo " + amount(saldo) + "; Hauptbuch Summe S " + amount(debit) + ", Summe H " +
                        amount(credit) + ", Saldo " + amount(balance) + ".");
        }
    }

    // Every booking side of every record of a journal file is one expected
    // ledger line. first: the first pass, which also reports and counts.
    void readJournal(const wxString& path, bool first, const Visit& visit) {
        lbTextLines lines;
        if (!lines.open(path)) {
            if (first)
                add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                    wxString::FromUTF8("Das Journal kann nicht gelesen werden."));
            return;
        }
        lbMemRows record(10);
        for (wxString line; lines.next(line);) {
            if (line.empty())
                continue;
            if (!lbIsContinuation(line)) {
                expectRecord(path, record, first, visit);
                record.deleteAll();
            }
            lbFile::fillRow(record, record.appendRow(), line, ';');
        }
        expectRecord(path, record, first, visit);
        if (first && lines.failed())
            add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                wxString::FromUTF8("Das Journal kann nicht gelesen werden."));
    }

    struct Side {
        wxString account;
        int64_t cents = 0;
    };

    void expectRecord(const wxString& path, const lbRows& record, bool first, const Visit& visit) {
        if (record.rowCount() == 0 || lbIsContinuation(record.cell(0, 0)))
            return; // continuation lines without a record: nothing to check them against
        const wxString stamp = record.cell(0, 0);
        if (first)
            ++m_report.records;
        std::vector<Side> debit, credit;
        for (int r = 0; r < record.rowCount(); ++r) {
            for (int side = 0; side < 2; ++side) {
                const wxString account = lbTrimmed(record.cell(r, side == 0 ? 1 : 4));
                if (account.empty())
                    continue;
                int64_t cents = 0;
                if (!cellCents(record.cell(r, side == 0 ? 3 : 6), cents)) {
                    if (first)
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
            for (const Side& s : own)
                visit(lineKey(stamp, s.account, side == 0, s.cents, counter.account, counter.cents), true,
                      [&] {
                          return Place{path, stamp, s.account, side == 0, s.cents};
                      });
        }
    }

    void readSheet(const wxString& path, bool first, const Visit& visit) {
        lbTextLines lines;
        if (!lines.open(path)) {
            if (first)
                add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                    wxString::FromUTF8("Das Hauptbuchblatt kann nicht gelesen werden."));
            return;
        }
        const wxString account = lbDbPaths::sheetAccount(path);
        if (first && !m_types.empty() && m_types.find(account) == m_types.end())
            add(m_report, lbInconsistency::UnknownAccount, path, account, wxString(),
                "Konto " + account + wxString::FromUTF8(": Hauptbuchblatt ohne Konto in der Kontenliste."));
        lbMemRows row(8);
        row.appendRow();
        size_t i = 0;
        for (wxString line; lines.next(line); ++i) {
            if (line.empty() || (i == 0 && lbIsLedgerHeader(line)))
                continue;
            for (int c = 0; c < 8; ++c)
                row.setCell(0, c, wxString());
            lbFile::fillRow(row, 0, line, ';');
            if (first)
                ++m_report.ledgerLines;
            const wxString stamp = row.cell(0, 0);
            const wxString debitNr = lbTrimmed(row.cell(0, 1)), creditNr = lbTrimmed(row.cell(0, 3));
            const bool debit = !debitNr.empty();
            int64_t cents = 0, counterCents = 0;
            if ((debit ? debitNr : creditNr).empty() || !cellCents(row.cell(0, debit ? 2 : 4), cents) ||
                !cellCents(row.cell(0, 6), counterCents)) {
                if (first)
                    add(m_report, lbInconsistency::Unreadable, path, account, stamp,
                        wxString::Format(
                            wxString::FromUTF8("Zeile %zu des Hauptbuchblatts ist keine Buchungszeile."),
                            i + 1));
                continue;
            }
            const wxString& own = debit ? debitNr : creditNr;
            visit(lineKey(stamp, own, debit, cents, lbTrimmed(row.cell(0, 5)), counterCents), false, [&] {
                return Place{path, stamp, own, debit, cents};
            });
        }
        if (first && lines.failed())
            add(m_report, lbInconsistency::Unreadable, path, wxString(), wxString(),
                wxString::FromUTF8("Das Hauptbuchblatt kann nicht gelesen werden."));
    }

    // The lines of the buckets that differ, gathered with their keys a few
    // thousand buckets at a time; each key expected more often than found is
    // a missing ledger line, each found more often than expected a line
    // without a record (named where it occurs first).
    void compare() {
        std::vector<size_t> differing;
        for (size_t b = 0; b < kBuckets; ++b)
            if (m_count[b] != 0 || m_sum[b] != 0)
                differing.push_back(b);
        std::vector<int32_t>().swap(m_count);
        std::vector<uint64_t>().swap(m_sum);

        struct Keyed {
            int expected = 0;
            int found = 0;
            Place expectedAt, foundAt;
        };
        std::map<std::string, Place> missing, extra;
        std::vector<bool> wanted(kBuckets, false);
        for (size_t from = 0; from < differing.size(); from += g_bucketsPerPass) {
            const size_t to = std::min(differing.size(), from + g_bucketsPerPass);
            std::fill(wanted.begin(), wanted.end(), false);
            for (size_t i = from; i < to; ++i)
                wanted[differing[i]] = true;
            std::unordered_map<std::string, Keyed> keyed;
            const auto gather = [&](const std::string& key, bool expected, const PlaceOf& place) {
                if (!wanted[bucketOf(keyHash(key))])
                    return;
                Keyed& k = keyed[key];
                if ((expected ? k.expected++ : k.found++) == 0)
                    (expected ? k.expectedAt : k.foundAt) = place();
            };
            for (const wxString& path : m_journals)
                readJournal(path, false, gather);
            for (const wxString& path : m_sheets)
                readSheet(path, false, gather);
            for (auto& [key, k] : keyed) {
                if (k.expected > k.found)
                    missing.emplace(key, std::move(k.expectedAt));
                else if (k.found > k.expected)
                    extra.emplace(key, std::move(k.foundAt));
            }
        }
        // Journal order first (sorted keys: by time stamp text), then the sheets.
        for (const auto& [key, p] : missing)
            add(m_report, lbInconsistency::MissingLedgerLine, p.path, p.account, p.stamp,
                "Buchung vom " + p.stamp + ", " + sideText(p, m_shown) + ": keine Zeile im Hauptbuch.");
        for (const auto& [key, p] : extra)
            add(m_report, lbInconsistency::LedgerLineWithoutRecord, p.path, p.account, p.stamp,
                "Hauptbuchzeile vom " + p.stamp + ", " + sideText(p, m_shown) +
                    ": keine Buchung im Journal.");
    }

    wxString m_db;
    lbConsistencyReport& m_report;
    const lbConsistencyProgress& m_progress;
    bool m_shown = false;
    size_t m_done = 0;
    size_t m_total = 0;
    wxArrayString m_journals, m_sheets;
    std::map<wxString, wxString> m_types; // account number -> type code
    std::vector<int32_t> m_count;         // per bucket: lines expected minus lines found
    std::vector<uint64_t> m_sum;          // per bucket: hashes expected minus hashes found
};

} // namespace

lbConsistencyReport lbCheckConsistency(const lbConsistencyProgress& progress, bool shown) {
    lbConsistencyReport report;
    if (lbDatabasePath().empty())
        return report;
    wxLogNull quiet;
    Checker(lbDatabasePath(), report, progress, shown).run();
    return report;
}

void lbSetConsistencyShare(size_t buckets) {
    g_bucketsPerPass = buckets == 0 ? kBucketsPerPass : buckets;
}
