// A bank statement of 10,000 entries read, checked and proposed: the file
// parsed (camt.053 through the XML guard and the toolkit's parser, MT940,
// a Sparkasse CSV), the balances checked, every entry's duplicate key looked
// up among 10,000 keys imported before and its account proposed by 100 rules
// (half by IBAN, half by text pattern with wildcards) and 1,000 remembered
// choices. The aim: at most 1 s for 10,000 entries. Booking them costs the
// posting per record (BM_SaveRecord).
//
// Counters: entries, and msPer10k, the time scaled to 10,000 entries.
#include "core/app/lbFu.h"
#include "core/exchange/lbBankImport.h"
#include "core/posting/lbIni.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Builds a 22-character IBAN: iban(0) is DE10000000000370400440. The last 18 digits grow with i,
// so two different i give two different IBANs; the two digits after DE just cycle through 10 to 98
// and are not computed from the rest.
std::string iban(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "DE%02d%018d", 10 + i % 89, 370400440 + i);
    return buf;
}

// Writes an amount with a decimal point, 158480 as 1584.80. It expects c to be zero or more, since
// a negative remainder would put a minus sign behind the point.
std::string cents(long long c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", c / 100, c % 100);
    return buf;
}

// A camt.053.001.08 statement of n entries, every 20th a batch of three.
std::string camtOf(int n) {
    std::string entries;
    // Net movement in cents, credits added and debits subtracted. The closing balance is written
    // from it, so it must follow every entry or the balance check fails.
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        const bool credit = i % 3 == 0;
        // Spreads the amounts over 1.00 to 2,500.99 without a random generator, so each run sees
        // the same statement. The product is int arithmetic and holds up to an i of about 271,000.
        const long long amount = 100 + (i * 7919) % 250000;
        sum += credit ? amount : -amount;
        const std::string side = credit ? "CRDT" : "DBIT";
        const std::string party = credit ? "Dbtr" : "Cdtr";
        // Gives 10 to 27: two digits without padding, and between the two balance dates, 9 and 31
        // March.
        const std::string day = std::to_string(10 + i % 18);
        entries +=
            "<Ntry><Amt Ccy=\"EUR\">" + cents(amount) + "</Amt><CdtDbtInd>" + side +
            "</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>2024-03-" + day +
            "</Dt></BookgDt><ValDt><Dt>2024-03-" + day + "</Dt></ValDt><AcctSvcrRef>REF" +
            std::to_string(1000000 + i) +
            "</AcctSvcrRef><BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>RCDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly>"
            "</Domn><Prtry><Cd>NTRF+166+00900</Cd><Issr>DK</Issr></Prtry></BkTxCd><NtryDtls>";
        const int parts = i % 20 == 0 ? 3 : 1;
        for (int p = 0; p < parts; ++p) {
            // The last of three parts takes what the division leaves, so a batch adds up to its
            // entry: 100 cents become 33, 33 and 34.
            const long long part = parts == 1 ? amount : (p < 2 ? amount / 3 : amount - 2 * (amount / 3));
            entries += "<TxDtls><Refs><EndToEndId>E2E-" + std::to_string(i) + "-" + std::to_string(p) +
                       "</EndToEndId></Refs><Amt Ccy=\"EUR\">" + cents(part) + "</Amt><CdtDbtInd>" + side +
                       "</CdtDbtInd><RltdPties><" + party + "><Pty><Nm>Firma Nummer " +
                       std::to_string(i % 700) + " GmbH</Nm></Pty></" + party + "><" + party +
                       "Acct><Id><IBAN>" + iban(i % 1500) + "</IBAN></Id></" + party +
                       "Acct></RltdPties><RmtInf><Ustrd>Rechnung RE-2024-" + std::to_string(i) +
                       " vom 01.03.2024 Kundennummer " + std::to_string(i % 977) +
                       "</Ustrd></RmtInf></TxDtls>";
        }
        entries += "</NtryDtls><AddtlNtryInf>UEBERWEISUNG</AddtlNtryInf></Ntry>\n";
    }
    // The opening balance, 10,000,000.00. Two of three entries are debits, so 10,000 entries lower
    // it by roughly four million; it stays positive, as the fixed CRDT on the closing balance
    // requires.
    const long long opening = 1000000000;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt>"
           "<GrpHdr><MsgId>BENCH</MsgId><CreDtTm>2024-03-31T06:00:00</CreDtTm></GrpHdr><Stmt><Id>BENCH</Id>"
           "<Acct><Id><IBAN>DE02120300000000202051</IBAN></Id><Ccy>EUR</Ccy></Acct>"
           "<Bal><Tp><CdOrPrtry><Cd>PRCD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" +
           cents(opening) +
           "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-03-09</Dt></Dt></Bal>"
           "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" +
           cents(opening + sum) + "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-03-31</Dt></Dt></Bal>\n" +
           entries + "</Stmt></BkToCstmrStmt></Document>\n";
}

std::string mt940Amount(long long c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld,%02lld", c / 100, c % 100);
    return buf;
}

// Uses the amounts and sides of camtOf, so for the same n both statements end at the same closing
// balance.
std::string mt940Of(int n) {
    std::string body;
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        const bool credit = i % 3 == 0;
        const long long amount = 100 + (i * 7919) % 250000;
        sum += credit ? amount : -amount;
        char day[8];
        std::snprintf(day, sizeof day, "%02d", 10 + i % 18);
        // The value date stays at 10 March while the booking day runs from 10 to 27. The purpose
        // text breaks a date across subfields 21 and 22 ("01." and "03.2024"), so a reader has to
        // join them to get it whole.
        body += std::string(":61:240310") + "03" + day + (credit ? "CR" : "DR") + mt940Amount(amount) +
                "NTRFNONREF//" + std::to_string(1000000 + i) +
                "\r\n:86:166?00UEBERWEISUNG?109310?20EREF+E2E-" + std::to_string(i) +
                "?21SVWZ+Rechnung RE-2024-" + std::to_string(i) + " vom 01.?2203.2024?30COBADEFF?31" +
                iban(i % 1500) + "?32Firma Nummer " + std::to_string(i % 700) + " GmbH\r\n";
    }
    // The opening balance is a literal here and must equal the 1000000000 cents in the closing
    // one; changing only one of them breaks the balance check.
    return ":20:BENCH\r\n:25:DE02120300000000202051\r\n:28C:1/1\r\n:60F:C240309EUR10000000,00\r\n" + body +
           ":62F:C240331EUR" + mt940Amount(1000000000 + sum) + "\r\n-\r\n";
}

std::string csvOf(int n) {
    std::string text =
        "\"Auftragskonto\";\"Buchungstag\";\"Valutadatum\";\"Buchungstext\";\"Verwendungszweck\";"
        "\"Kundenreferenz (End-to-End)\";\"Beguenstigter/Zahlungspflichtiger\";\"Kontonummer/IBAN\";"
        "\"Betrag\";\"Waehrung\"\r\n";
    for (int i = 0; i < n; ++i) {
        const bool credit = i % 3 == 0;
        const long long amount = 100 + (i * 7919) % 250000;
        char day[8];
        std::snprintf(day, sizeof day, "%02d", 10 + i % 18);
        // The side shows only in the sign before the amount: entry 1 is a debit of 8019 cents and
        // becomes -80,19.
        text += "\"DE02120300000000202051\";\"" + std::string(day) + ".03.24\";\"" + day +
                ".03.24\";\"UEBERWEISUNG\";"
                "\"Rechnung RE-2024-" +
                std::to_string(i) + "\";\"E2E-" + std::to_string(i) + "\";\"Firma Nummer " +
                std::to_string(i % 700) + " GmbH\";\"" + iban(i % 1500) + "\";\"" + (credit ? "" : "-") +
                mt940Amount(amount) + "\";\"EUR\"\r\n";
    }
    return text;
}

// A database with 10,000 keys imported before (of other entries), 100
// rules and 1,000 remembered choices, below $TMPDIR (or /tmp).
class BankBooks {
public:
    static BankBooks& get() {
        static BankBooks books;
        return books;
    }
    void activate() {
        lbF->file = m_file.get();
        lbF->ini = m_ini.get();
    }
    ~BankBooks() {
        // Clears only pointers that are still its own, so another benchmark's database stays
        // registered and none is left pointing at members about to be destroyed.
        if (lbF->file == m_file.get())
            lbF->file = nullptr;
        if (lbF->ini == m_ini.get())
            lbF->ini = nullptr;
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }

private:
    BankBooks() {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkdtemp replaces the X characters in place, hence the
        // writable string.
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/lodo-bench-bank-XXXXXX";
        m_dir = wxString::FromUTF8(::mkdtemp(tmpl.data()));
        m_file = std::make_unique<lbFile>(nullptr);
        m_file->newDB(m_dir + "/Firma");
        m_ini = std::make_unique<lbIni>();
        activate();
        const wxString bank = m_dir + "/Firma/Bank";
        wxFileName::Mkdir(bank, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The OLD references occur in none of the generated statements, so these keys make the
        // look-up large without marking entries as duplicates.
        std::string imported = "Schlüssel;Buchungstag;Betrag;Gebucht;\r\n";
        for (int i = 0; i < 10000; ++i)
            imported += "R:DE02120300000000202051:OLD" + std::to_string(i) +
                        ";01.02.2024;12,00;01.02.2024 10:00:00;\r\n";
        lbAppendFile(bank + "/Importiert.csv", imported);
        // The rules are built to miss: the statements use iban(0) to iban(1499), not 2000 to 2049,
        // and no entry's text contains "lieferant".
        std::string rules = "Art;Muster;Konto;Vorlage;Steuerschlüssel;\r\n";
        for (int i = 0; i < 50; ++i)
            rules += "IBAN;" + iban(2000 + i) + ";4400;;;\r\n";
        for (int i = 0; i < 50; ++i)
            rules += "Text;*lieferant*" + std::to_string(i) + "*rechnung*;3400;;VSt 19 %;\r\n";
        lbAppendFile(bank + "/Regeln.csv", rules);
        // Covers two thirds of the 1,500 IBANs in the statements. With 10,000 entries, 7,000 have
        // a remembered choice and 3,000 have none.
        std::string choices = "IBAN;Konto;Steuerschlüssel;\r\n";
        for (int i = 0; i < 1000; ++i)
            choices += iban(i) + ";8400;;\r\n";
        lbAppendFile(bank + "/Gegenkonten.csv", choices);
        // Ties the statements' own IBAN to account 1200; the generators must keep using this same
        // IBAN.
        lbAppendFile(bank + "/Bankkonten.csv", "IBAN;Konto;\r\nDE02120300000000202051;1200;\r\n");
    }

    wxString m_dir;
    std::unique_ptr<lbFile> m_file;
    std::unique_ptr<lbIni> m_ini;
};

void readCheckPropose(benchmark::State& state, const std::string& bytes) {
    BankBooks::get().activate();
    size_t entries = 0;
    // Own stopwatch for msPer10k. It stops before file and review are destroyed, while the
    // benchmark's own time includes that clean-up.
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lbBankFile file;
        wxString error;
        if (!lbReadBankBytes(bytes, lbDatabasePath(), file, error)) {
            state.SkipWithError(error.utf8_string().c_str());
            return;
        }
        lbBankImport review;
        // The parsed file is moved into the review, so both objects are made anew in each pass.
        if (!review.prepare(std::move(file), error)) {
            state.SkipWithError(error.utf8_string().c_str());
            return;
        }
        entries = review.entries().size();
        benchmark::DoNotOptimize(review.items().data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["entries"] = static_cast<double>(entries);
    // Average per pass, scaled by the entry count: 1.5 s over 3 passes of 5,000 entries gives
    // 1,000 ms. With no entries it divides by 1 instead of 0.
    state.counters["msPer10k"] = seconds * 1000 / static_cast<double>(state.iterations()) * 10000 /
                                 static_cast<double>(entries ? entries : 1);
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}

void BM_BankCamt(benchmark::State& state) {
    // Built once, before the timed loop, from the first argument seen. A second Arg would silently
    // reuse this size, so the static has to go before sizes are added; the same holds for the two
    // benchmarks below.
    static const std::string bytes = camtOf(static_cast<int>(state.range(0)));
    readCheckPropose(state, bytes);
}
BENCHMARK(BM_BankCamt)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BankMt940(benchmark::State& state) {
    static const std::string bytes = mt940Of(static_cast<int>(state.range(0)));
    readCheckPropose(state, bytes);
}
BENCHMARK(BM_BankMt940)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BankCsv(benchmark::State& state) {
    static const std::string bytes = csvOf(static_cast<int>(state.range(0)));
    readCheckPropose(state, bytes);
}
BENCHMARK(BM_BankCsv)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
