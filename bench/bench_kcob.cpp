// Account data queries over a year of 100,000 booking lines (200,000 ledger
// lines) on 500 accounts: the balances of every type for the year and for a
// month, the result of a period, and the account-list check of every account.
#include "core/accounts/lbKCOb.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Keep this a multiple of 10: the types are dealt out by i % 5, 100 accounts each, and the
// account-list check expects exactly kAccounts / 10 differing lines.
constexpr int kAccounts = 500;
constexpr int kBookingLines = 100000;
constexpr int kYear = 2024;
// Indexed by an account's type; the order must match the directory names in the constructor, BSA
// with Aktiva through GVR with Ergebnis.
const char* const kCodes[] = {"BSA", "BSP", "EFA", "EFE", "GVR"};

// A database built once per process in a temporary directory and removed
// at exit.
class Books {
public:
    // The books, entered as the registry's open database (another benchmark
    // may have pointed it elsewhere in between).
    static Books& get() {
        // The static is built on the first call, but the registry pointer is set on each one. The
        // account index is not registered; m_kco reaches it through its callback.
        static Books books;
        lbF->file = books.m_file.get();
        return books;
    }

    lbKCOb& kco() { return *m_kco; }
    const std::vector<wxArrayString>& accountLines() const { return m_accountLines; }

private:
    Books() {
        char tmpl[] = "/tmp/lodo-bench-XXXXXX";
        m_dir = wxString::FromUTF8(::mkdtemp(tmpl));
        m_file = std::make_unique<lbFile>(nullptr);
        m_file->setDB(m_dir);
        wxFileName::Mkdir(m_dir + "/Konten", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

        // An account while the books are generated: its sheet as text and its running totals in
        // cents, from which the account list is written afterwards.
        struct Account {
            std::string number;
            int type = 0;
            std::string sheet;
            int64_t debit = 0;
            int64_t credit = 0;
            std::string lastDate;
            std::string lastAmount;
        };
        std::vector<Account> accounts;
        for (int i = 0; i < kAccounts; ++i) {
            Account a;
            a.number = std::to_string(1000 + i);
            a.type = i % 5;
            accounts.push_back(a);
        }
        std::string header;
        // The headings come from the table itself, which ends at an empty heading, so the sheets
        // follow a change of its columns.
        for (int c = 0; stKoBo[c].heading[0] != L'\0'; ++c)
            header += wxString(stKoBo[c].heading).utf8_string() + ";";
        for (auto& a : accounts)
            a.sheet = header + "\r\n";

        // The fixed seed repeats the same bookings in each run, which keeps timings comparable.
        std::mt19937 rng(4711);
        std::uniform_int_distribution<int> pick(0, kAccounts - 1);
        std::uniform_int_distribution<int> cents(1, 500000);
        std::uniform_int_distribution<int> month(1, 12);
        std::uniform_int_distribution<int> day(1, 28);
        for (int n = 0; n < kBookingLines; ++n) {
            Account& d = accounts[pick(rng)];
            Account* c = &accounts[pick(rng)];
            // Draws again until the accounts differ, so each booking adds one line to each of two
            // sheets.
            while (c == &d)
                c = &accounts[pick(rng)];
            const int64_t value = cents(rng);
            const std::string amount = lbBiFi::forVal(value).utf8_string();
            char date[32];
            std::snprintf(date, sizeof date, "%02d.%02d.%d %02d:%02d:%02d", day(rng), month(rng), kYear,
                          n % 24, n % 60, n % 59);
            const std::string dType = kCodes[d.type];
            const std::string cType = kCodes[c->type];
            // The side is told by position: a debit line fills the second and third fields and
            // leaves the next two empty, a credit line does the reverse. Both end with the other
            // account's number, the amount and that account's type.
            d.sheet += std::string(date) + ";" + d.number + ";" + amount + ";;;" + c->number + ";" + amount +
                       ";" + cType + ";\r\n";
            c->sheet += std::string(date) + ";;;" + c->number + ";" + amount + ";" + d.number + ";" + amount +
                        ";" + dType + ";\r\n";
            d.debit += value;
            c->credit += value;
            // Last in order of generation, not by calendar: the dates are random, so a later date
            // may stand earlier in the sheet.
            d.lastDate = c->lastDate = date;
            d.lastAmount = c->lastAmount = amount;
        }

        std::string list;
        const char* const dirs[] = {"Aktiva", "Passiva", "Aufwand", "Ertrag", "Ergebnis"};
        for (auto& a : accounts) {
            const wxString typeDir = m_dir + wxString::Format("/Hauptbuch/HB%d/", kYear) + dirs[a.type];
            wxFileName::Mkdir(typeDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            lbReplaceFile(typeDir + "/Konto_" + a.number + ".csv", a.sheet);
            // Every tenth stored line disagrees with its sheet.
            const int64_t storedDebit = a.debit + (std::stoi(a.number) % 10 == 0 ? 100 : 0);
            const std::string line = a.number + ";Konto " + a.number + ";" + kCodes[a.type] + ";;" +
                                     lbBiFi::forVal(storedDebit).utf8_string() + ";" +
                                     lbBiFi::forVal(a.credit).utf8_string() + ";" +
                                     lbBiFi::forVal(a.credit - a.debit).utf8_string() + ";" + a.lastDate +
                                     ";" + a.lastAmount + ";;;;;;;";
            list += line + "\r\n";
            wxArrayString fields;
            // Splits the line once here, so that BM_KcoCheckAllLines times the check and not the
            // parsing.
            lbKCOb::getArrayStr(wxString::FromUTF8(line), fields, -1, ';');
            m_accountLines.push_back(fields);
        }
        lbReplaceFile(m_dir + "/Konten/Kontenliste.csv", list);

        // The posting engine's account index, read from the account list.
        lbMemRows rows(KN_COUNT);
        for (const auto& fields : m_accountLines) {
            const int r = rows.appendRow();
            for (int c = 0; c < static_cast<int>(fields.size()); ++c)
                rows.setCell(r, c, fields[c]);
        }
        m_ini = std::make_unique<lbIni>();
        m_ini->readIniLi(&rows);
        // The callback keeps this and reads m_ini at each look-up. That holds because the object
        // is a static that is not moved, and m_kco is declared after m_ini and so destroyed before
        // it.
        m_kco = std::make_unique<lbKCOb>([this](const wxString& number) { return m_ini->getKoTy(number); });
    }
    ~Books() {
        // Another benchmark may have registered its own database since; that pointer is left
        // alone.
        if (lbF->file == m_file.get())
            lbF->file = nullptr;
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }

    wxString m_dir;
    std::unique_ptr<lbFile> m_file;
    std::unique_ptr<lbIni> m_ini;
    std::unique_ptr<lbKCOb> m_kco;
    std::vector<wxArrayString> m_accountLines;
};

// The balances of all 500 accounts, type by type, as the statement windows
// ask for them; month -1 is the whole year.
void BM_KcoReadTyLiAllTypes(benchmark::State& state) {
    auto& kco = Books::get().kco();
    const int month = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int accounts = 0;
        // Each call returns the number of accounts of its type, 100 here. The five must add up to
        // 500 for a single month as well, or the run is reported as failed.
        for (const char* code : kCodes)
            accounts += kco.readTyLi(nullptr, code, kYear, month);
        benchmark::DoNotOptimize(accounts);
        if (accounts != kAccounts)
            state.SkipWithError("wrong number of accounts");
    }
    // Counts the ledger lines of the whole year, two per booking, for the month run too; its rate
    // is therefore not one of matching lines.
    state.SetItemsProcessed(state.iterations() * 2 * kBookingLines);
}
BENCHMARK(BM_KcoReadTyLiAllTypes)->Arg(-1)->Arg(5)->Unit(benchmark::kMillisecond);

// The same into a report list, as the balance windows fill theirs.
void BM_KcoReadTyLiIntoList(benchmark::State& state) {
    auto& kco = Books::get().kco();
    // One list serves all five types and every pass, so its allocation stays outside the timing.
    lbMemRows list(5);
    for (auto _ : state) {
        int accounts = 0;
        for (const char* code : kCodes)
            accounts += kco.readTyLi(&list, code, kYear, -1);
        benchmark::DoNotOptimize(accounts);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kBookingLines);
}
BENCHMARK(BM_KcoReadTyLiIntoList)->Unit(benchmark::kMillisecond);

void BM_KcoGetSalSum(benchmark::State& state) {
    auto& kco = Books::get().kco();
    for (auto _ : state)
        benchmark::DoNotOptimize(kco.getSalSum(kYear, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_KcoGetSalSum)->Arg(-1)->Arg(5)->Unit(benchmark::kMillisecond);

// The account-list check of every account (type found through the index).
void BM_KcoCheckAllLines(benchmark::State& state) {
    auto& books = Books::get();
    for (auto _ : state) {
        int differing = 0;
        // Takes the lines from memory, not from Kontenliste.csv, so what is timed is checkLine
        // alone, with the type look-up it needs.
        for (const auto& fields : books.accountLines())
            differing += books.kco().checkLine(fields, kYear) ? 1 : 0;
        benchmark::DoNotOptimize(differing);
        // Exactly the 50 lines altered in the constructor must be found; fewer means a missed
        // difference, more a false one.
        if (differing != kAccounts / 10)
            state.SkipWithError("wrong number of differing lines");
    }
}
BENCHMARK(BM_KcoCheckAllLines)->Unit(benchmark::kMillisecond);

} // namespace
