// The bank import on a temporary database: the own account asked once and
// remembered, accounts and tax keys chosen, the entries booked through the
// entry window's save road (journal, ledger sheets, consistent books), a
// re-import that books nothing, two identical entries of one day that both
// book once, rules (by IBAN, by text, to a template) and the remembered
// choices, and dates the save road refuses.
#include "core/accounts/lbConsistency.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbSeal.h"
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbVorlF.h"
#include "core/exchange/lbBankImport.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

class BankImportTest : public ::testing::Test, protected lbTestDb {
protected:
    BankImportTest() : lbTestDb({.now = wxDateTime(20, wxDateTime::Mar, 2024, 10, 0, 0)}) {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart("1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                  "1210;Sparkasse;BSA;;;;;;;;;;;;;\r\n"
                  "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                  "3400;Wareneingang 19%;EFA;;;;;;;;;;;;;\r\n"
                  "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                  "4930;Bürobedarf;EFA;;;;;;;;;;;;;\r\n"
                  "6310;Miete;EFA;;;;;;;;;;;;;\r\n"
                  "8400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n",
                  accounts);
    }
    ~BankImportTest() override { ini->forgetList(&accounts); }

    // Reads a test file and prepares its review.
    void open(const char* name, lbBankImport& review) {
        lbBankFile file;
        wxString error;
        ASSERT_TRUE(lbReadBankStatement(wxString(LODO_TEST_DATA) + "/bank/" + name, db, file, error))
            << error;
        ASSERT_TRUE(review.prepare(file, error)) << error;
    }
    std::vector<lbBankStatus> statuses(const lbBankImport& review) {
        std::vector<lbBankStatus> out;
        for (const lbBankEntryState& e : review.entries())
            out.push_back(e.status);
        return out;
    }
    std::string bankFile(const char* name) const { return lbSlurp(db + "/Bank/" + name); }

    lbMemRows accounts;
};

using S = lbBankStatus;

} // namespace

TEST_F(BankImportTest, SampleIsBookedOnceThroughTheSaveRoad) {
    lbBankImport review;
    open("camt053-sample.xml", review);
    ASSERT_EQ(review.items().size(), 3u); // an entry and a batch of two
    EXPECT_EQ(statuses(review), (std::vector<S>{S::NoAccount, S::NoAccount}));
    EXPECT_EQ(review.bankAccount(0), "");

    lbMemRows record(LF_COUNT);
    wxString error;
    review.setAccount(0, "8400");
    EXPECT_FALSE(review.recordOf(0, record, error));
    EXPECT_EQ(error, U("Für das Konto DE02 1203 0000 0000 2020 51 ist kein Bankkonto gewählt."));
    EXPECT_FALSE(review.setBankAccount(0, "9999", true, error));
    EXPECT_EQ(error, "Konto:9999gibt es nicht!");
    ASSERT_TRUE(review.setBankAccount(0, "1200", true, error)) << error;
    EXPECT_EQ(bankFile("Bankkonten.csv"), "IBAN;Konto;\r\nDE02120300000000202051;1200;\r\n");

    review.setTaxKey(0, U("USt 19 %"));
    review.setAccount(1, "3400");
    review.setTaxKey(1, U("VSt 19 %"));
    review.setAccount(2, "3400");
    EXPECT_EQ(statuses(review), (std::vector<S>{S::New, S::New}));
    EXPECT_TRUE(review.entries()[0].chosen && review.entries()[1].chosen);

    // The batch: one line per transaction, the first split by its tax key.
    ASSERT_TRUE(review.recordOf(1, record, error)) << error;
    const wxString ref = "2024030712345002";
    EXPECT_EQ(cellsOf(record), (lbCells{{"3400", "Wareneingang 19%", "60,00", "1200", "Bank", "71,40",
                                         "07.03.2024", ref, "Lieferant Eins KG, Rechnung 4711"},
                                        {"2600", "Vorsteuer", "11,40", "", "", "", "07.03.2024", ref,
                                         "Lieferant Eins KG, Rechnung 4711"},
                                        {"3400", "Wareneingang 19%", "47,60", "1200", "Bank", "47,60",
                                         "07.03.2024", ref, U("Lieferant Zwei e.K., Rechnung 4712")}}));

    const lbBankBookResult booked = review.book(false);
    EXPECT_EQ(booked.booked, 2);
    EXPECT_EQ(booked.refused, 0);
    EXPECT_EQ(statuses(review), (std::vector<S>{S::Booked, S::Booked}));
    // Booked on the bank's date: the journal of March, the time of day of saving.
    const std::string journal = lbSlurp(journalFile());
    EXPECT_NE(journal.find("07.03.2024 10:00:00;1200;Bank;238,00;8400;Erlöse 19%;200,00;07.03.2024;"
                           "2024030712345001;Muster Kunde GmbH, Rechnung RE-2024-0815 vom 01.03.2024;"),
              std::string::npos)
        << journal;
    EXPECT_NE(journal.find("-;;;;4800;Umsatzsteuer;38,00;07.03.2024;2024030712345001;"), std::string::npos);
    EXPECT_NE(lbSlurp(ledger("Aktiva", "1200")).find("07.03.2024 10:00:00;;;1200;71,40;3400;60,00;EFA;"),
              std::string::npos);
    EXPECT_TRUE(lbCheckConsistency().ok());
    const std::string imported = bankFile("Importiert.csv");
    EXPECT_EQ(imported.rfind("Schlüssel;Buchungstag;Betrag;Gebucht;\r\n", 0), 0u);
    EXPECT_NE(
        imported.find("R:DE02120300000000202051:2024030712345001;07.03.2024;238,00;20.03.2024 10:00:00;\r\n"),
        std::string::npos);
    EXPECT_EQ(bankFile("Gegenkonten.csv"), "IBAN;Konto;Steuerschlüssel;\r\n"
                                           "DE75512108001245126199;3400;VSt 19 %;\r\n"
                                           "DE89370400440532013000;8400;USt 19 %;\r\n");

    // Again: the own account and the choices are remembered, nothing is booked twice.
    const auto before = snapshot(db);
    lbBankImport again;
    open("camt053-sample.xml", again);
    EXPECT_EQ(again.bankAccount(0), "1200");
    EXPECT_EQ(statuses(again), (std::vector<S>{S::Duplicate, S::Duplicate}));
    EXPECT_EQ(again.items()[0].account, "8400");
    EXPECT_EQ(again.items()[0].source, "zuletzt");
    again.setChosen(0, true);
    EXPECT_FALSE(again.entries()[0].chosen);
    EXPECT_EQ(again.book(true).booked, 0);
    EXPECT_EQ(snapshot(db), before);
}

TEST_F(BankImportTest, TwoIdenticalEntriesOfOneDayBothBookOnce) {
    lbBankImport review;
    open("camt053-v02-reversal.xml", review);
    wxString error;
    ASSERT_TRUE(review.setBankAccount(0, "1210", true, error)) << error;
    ASSERT_EQ(review.entries().size(), 4u);
    EXPECT_EQ(review.entries()[2].key, review.entries()[3].key);
    // A rule from the third entry gives the fourth its account.
    review.setAccount(2, "6310");
    lbBankRule rule;
    ASSERT_TRUE(review.makeRule(2, rule, error)) << error;
    EXPECT_EQ(bankFile("Regeln.csv"),
              "Art;Muster;Konto;Vorlage;Steuerschlüssel;\r\nIBAN;DE75512108001245126199;6310;;;\r\n");
    EXPECT_EQ(review.items()[3].account, "6310");
    EXPECT_EQ(review.items()[3].source, "Regel 1");
    // Only one of the two is booked now.
    review.setChosen(3, false);
    ASSERT_EQ(review.book(false).booked, 1);

    lbBankImport second;
    open("camt053-v02-reversal.xml", second);
    EXPECT_EQ(statuses(second), (std::vector<S>{S::NoAccount, S::NoAccount, S::Duplicate, S::New}));
    second.setAccount(0, "8400");
    second.setAccount(1, "8400");
    // The returned direct debit takes the revenue back from the bank.
    lbMemRows record(LF_COUNT);
    ASSERT_TRUE(second.recordOf(1, record, error)) << error;
    EXPECT_EQ(cellsOf(record),
              (lbCells{{"8400", "Erlöse 19%", "25,50", "1210", "Sparkasse", "25,50", "05.02.2024", "REF-A2",
                        U("Rückbuchung: Anna Kundin, Lastschrift Januar")}}));
    const lbBankBookResult booked = second.book(false);
    EXPECT_EQ(booked.booked, 3) << booked.message;
    EXPECT_TRUE(lbCheckConsistency().ok());

    lbBankImport third;
    open("camt053-v02-reversal.xml", third);
    EXPECT_EQ(statuses(third), (std::vector<S>(4, S::Duplicate)));
    // Two lines for the one key, one for each entry booked.
    const std::string imported = bankFile("Importiert.csv");
    const std::string key = third.entries()[2].key;
    size_t count = 0;
    for (size_t at = imported.find(key); at != std::string::npos; at = imported.find(key, at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

// Banks write a word in place of a reference they do not have ("NONREF",
// "NOTPROVIDED"). Such a word is no reference: taken as one, every later
// entry with the same word was "doppelt" and never booked.
TEST_F(BankImportTest, AReferenceThatSaysThereIsNoneKeysNoEntry) {
    const auto camt = [](const char* ref, const char* amount, const char* text) {
        return std::string(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\"><BkToCstmrStmt>"
                   "<Stmt><Id>S</Id><Acct><Id><IBAN>DE02120300000000202051</IBAN></Id></Acct>"
                   "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">0.00</Amt>"
                   "<CdtDbtInd>CRDT</CdtDbtInd></Bal>"
                   "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">") +
               amount +
               "</Amt><CdtDbtInd>CRDT</CdtDbtInd></Bal>"
               "<Ntry><Amt Ccy=\"EUR\">" +
               amount +
               "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>2024-03-05</Dt></BookgDt>"
               "<AcctSvcrRef>" +
               ref + "</AcctSvcrRef><NtryDtls><TxDtls><RmtInf><Ustrd>" + text +
               "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry></Stmt></BkToCstmrStmt></Document>\n";
    };
    const auto mt940 = [](const char* ref, const char* amount, const char* text) {
        return std::string(":20:S\r\n:25:DE02120300000000202051\r\n:60F:C240305EUR0,00\r\n"
                           ":61:2403050305C") +
               amount + "NTRFNONREF//" + ref + "\r\n:86:166?20" + text + "\r\n:62F:C240305EUR" + amount +
               "\r\n-\r\n";
    };
    const auto csv = [](const char* ref, const char* amount, const char* text) {
        return std::string("Buchungsdatum;Wertstellung;Name;IBAN;Verwendungszweck;Referenz;Soll;Haben;Saldo\n"
                           "05.03.2024;05.03.2024;Kunde;;") +
               text + ";" + ref + ";;" + amount + ";" + amount + "\n";
    };
    using Maker = std::function<std::string(const char*, const char*, const char*)>;
    struct Case {
        Maker file;
        const char* ref;
        const char* first; // the amounts of two entries in the file's form
        const char* second;
    };
    const std::vector<Case> cases = {
        {camt, "NOTPROVIDED", "10.00", "20.00"},  {camt, "NONREF", "10.00", "20.00"},
        {mt940, "NOTPROVIDED", "10,00", "20,00"}, {mt940, "NONREF", "10,00", "20,00"},
        {csv, "NONREF", "10,00", "20,00"},        {csv, "NOTPROVIDED", "10,00", "20,00"}};
    for (const Case& c : cases) {
        const std::string what = "case " + std::to_string(&c - cases.data()) + " " + c.ref;
        wxFileName::Rmdir(db + "/Bank", wxPATH_RMDIR_RECURSIVE);
        const std::string first = c.file(c.ref, c.first, "RE 1");
        const std::string second = c.file(c.ref, c.second, "RE 2");
        for (const std::string* bytes : {&first, &second}) {
            lbBankFile file;
            wxString error;
            ASSERT_TRUE(lbReadBankBytes(*bytes, db, file, error)) << what << ": " << error;
            EXPECT_EQ(file.statements.at(0).entries.at(0).bankRef, "") << what;
            lbBankImport review;
            ASSERT_TRUE(review.prepare(file, error)) << what << ": " << error;
            ASSERT_TRUE(review.setBankAccount(0, "1200", true, error)) << what << ": " << error;
            review.setAccount(0, "8400");
            // The second file's entry is another one and is booked as well.
            EXPECT_EQ(review.entries()[0].status, S::New) << what;
            EXPECT_EQ(review.book(true).booked, 1) << what;
        }
    }
    EXPECT_TRUE(lbCheckConsistency().ok());
}

TEST_F(BankImportTest, RulesLeadToAccountsTaxKeysAndTemplates) {
    wxFileName::Mkdir(db + "/Bank", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    lbSpit(db + "/Bank/Regeln.csv", "Art;Muster;Konto;Vorlage;Steuerschlüssel;\r\n"
                                    "Text;hausverwaltung*miete;;Miete;;\r\n"
                                    "IBAN;DE89 3704 0044 0532 0130 00;8400;;USt 19 %;\r\n"
                                    "Text;müller;4930;;;\r\n");
    // The template shares a rent of 400,00 between rent and office costs.
    wxArrayString rent;
    rent.Add("Miete");
    rent.Add("6310\tMiete\t300,00\t1200\tBank\t400,00\t\t\t\t");
    rent.Add("4930\t\t100,00\t\t\t\t\t\t\t");
    ASSERT_EQ(lbVorlF().saveSatz(rent), 3);

    lbBankImport review;
    open("csv-sparkasse.csv", review);
    wxString error;
    ASSERT_TRUE(review.setBankAccount(0, "1200", false, error));
    EXPECT_FALSE(wxFileName::Exists(db + "/Bank/Bankkonten.csv")); // not remembered
    const std::vector<lbBankItem>& items = review.items();
    ASSERT_EQ(items.size(), 2u);
    // The IBAN rule comes before the text rule that would match the name too.
    EXPECT_EQ(items[0].account, "8400");
    EXPECT_EQ(items[0].taxKey, U("USt 19 %"));
    EXPECT_EQ(items[0].source, "Regel 2");
    EXPECT_EQ(items[1].templ, "Miete");
    EXPECT_EQ(items[1].source, "Regel 1");

    lbMemRows record(LF_COUNT);
    ASSERT_TRUE(review.recordOf(1, record, error)) << error;
    EXPECT_EQ(cellsOf(record), (lbCells{{"6310", "Miete", "637,50", "1200", "Bank", "637,50", "06.03.2024",
                                         "", U("Hausverwaltung Schmidt, Miete März")},
                                        {"4930", U("Bürobedarf"), "212,50", "1200", "Bank", "212,50",
                                         "06.03.2024", "", U("Hausverwaltung Schmidt, Miete März")}}));
    review.setTaxKey(0, U("VSt 19 %"));
    EXPECT_FALSE(review.recordOf(0, record, error));
    EXPECT_EQ(error,
              U("Der Steuerschlüssel „VSt 19 %“ passt zu einer Ausgabe, der Umsatz ist eine Einnahme."));

    // A rule table that cannot be read stops the import with its line.
    lbSpit(db + "/Bank/Regeln.csv", "Art;Muster;Konto;Vorlage;Steuerschlüssel;\r\nName;x;1200;;;\r\n");
    lbBankFile file;
    lbBankImport broken;
    EXPECT_FALSE(broken.prepare(file, error));
    EXPECT_EQ(error, U("Bank/Regeln.csv, Zeile 2: Die Art einer Regel ist „IBAN“ oder „Text“."));
}

// A file of remembered choices that cannot be read (bytes that do not fit
// its byte-order mark) stops the import: read as empty, the next booking
// wrote it anew with the new choices alone, and the old ones were gone.
TEST_F(BankImportTest, RememberedChoicesThatCannotBeReadStopTheImport) {
    wxFileName::Mkdir(db + "/Bank", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string unreadable = "\xEF\xBB\xBFIBAN;Konto;\r\nDE89370400440532013000;1200;\xFF\r\n";
    for (const char* name : {"Bankkonten.csv", "Gegenkonten.csv"}) {
        lbSpit(db + "/Bank/" + name, unreadable);
        lbBankFile file;
        wxString error;
        ASSERT_TRUE(
            lbReadBankStatement(wxString(LODO_TEST_DATA) + "/bank/camt053-sample.xml", db, file, error))
            << error;
        lbBankImport review;
        EXPECT_FALSE(review.prepare(file, error)) << name;
        EXPECT_EQ(error, db + "/Bank/" + name + U(" ist nicht lesbar.")) << name;
        EXPECT_EQ(bankFile(name), unreadable) << name;
        wxRemoveFile(db + "/Bank/" + name);
    }
}

TEST_F(BankImportTest, DatesTheSaveRoadRefusesAreToldAndNothingIsWritten) {
    struct Case {
        wxDateTime now;
        int oldChosen;
        bool confirmed;
        const char* message; // nullptr: booked
    };
    const std::vector<Case> cases = {
        {wxDateTime(1, wxDateTime::Mar, 2024, 9, 0, 0), 0, true, "Das Buchungsdatum liegt in der Zukunft!"},
        {wxDateTime(20, wxDateTime::May, 2024, 9, 0, 0), 1, false,
         "Das Buchungsdatum 07.03.2024 liegt mehr als einen Monat zurück."},
        {wxDateTime(20, wxDateTime::May, 2024, 9, 0, 0), 1, true, nullptr},
    };
    for (const Case& c : cases) {
        lbSetClock(c.now);
        lbBankImport review;
        open("camt053-sample.xml", review);
        wxString error;
        ASSERT_TRUE(review.setBankAccount(0, "1200", false, error));
        review.setAccount(0, "8400");
        review.setChosen(1, false);
        EXPECT_EQ(review.oldChosen(), c.oldChosen);
        const auto before = snapshot(db);
        const lbBankBookResult result = review.book(c.confirmed);
        if (c.message) {
            EXPECT_EQ(result.refused, 1);
            EXPECT_EQ(review.entries()[0].status, S::Refused);
            EXPECT_EQ(review.entries()[0].message, U(c.message));
            EXPECT_EQ(snapshot(db), before);
            // Chosen again, it is booked once the date is right.
            review.setAccount(0, "8400");
            EXPECT_TRUE(review.entries()[0].chosen);
        } else {
            EXPECT_EQ(result.booked, 1);
            EXPECT_TRUE(lbCheckConsistency().ok());
        }
    }
}

// An entry dated in a sealed month is refused with the seal's message; the
// journal, the ledger and the imported keys stay as they were.
TEST_F(BankImportTest, AnEntryOfASealedMonthIsRefused) {
    lbSetClock(wxDateTime(20, wxDateTime::May, 2024, 9, 0, 0));
    ASSERT_TRUE(lbAuditEnsureChain(db).saved()); // as the program's start makes it
    const lbSealResult seal = lbSealMonth(db, 2, 2024);
    ASSERT_TRUE(seal.sealed) << seal.message;
    lbBankImport review;
    open("camt053-sample.xml", review);
    wxString error;
    ASSERT_TRUE(review.setBankAccount(0, "1200", false, error)) << error;
    review.setAccount(0, "8400");
    review.setChosen(1, false);
    const auto before = snapshot(db);
    const lbBankBookResult result = review.book(true);
    EXPECT_EQ(result.booked, 0);
    EXPECT_EQ(result.refused, 1);
    EXPECT_EQ(review.entries()[0].status, S::Refused);
    EXPECT_EQ(review.entries()[0].message, lbSealedMonthMessage(2, 2024));
    EXPECT_EQ(snapshot(db), before);
}

// A write that fails at any step of "Buchen" (a full disk, an I/O error)
// loses no entry and books none twice: each entry's record and its key are
// in the books together or not at all, and a second import books exactly
// what is missing.
TEST_F(BankImportTest, AFaultAtAnyStepOfBookingLosesNothingAndBooksNothingTwice) {
    const auto pristine = snapshotWithDirs(db);
    const auto restore = [&]() {
        wxFileName::Rmdir(db, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(db);
        for (const auto& [path, bytes] : pristine) {
            if (bytes == "<dir>")
                wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            else
                lbSpit(path, bytes);
        }
        accounts.deleteAll();
        file->readCSVFile(listFile(), accounts, false);
        ini->readIniLi(&accounts);
    };
    // The review of the file with every entry given an account.
    const auto prepared = [&](lbBankImport& review) {
        open("camt053-v02-reversal.xml", review);
        wxString error;
        ASSERT_TRUE(review.setBankAccount(0, "1210", true, error)) << error;
        for (size_t i = 0; i < review.items().size(); ++i)
            if (review.items()[i].account.empty())
                review.setAccount(i, i < 2 ? "8400" : "6310");
    };
    // Bank records in the journal and key lines in Importiert.csv.
    const auto counts = [&]() {
        int records = 0;
        for (const wxString& line : wxSplit(U(lbSlurp(journalFile("Februar_2024.csv")).c_str()), '\n', '\0'))
            records += line.StartsWith("05.02.2024") ? 1 : 0;
        int keys = -1; // the heading
        for (const wxString& line : wxSplit(U(bankFile("Importiert.csv").c_str()), '\n', '\0'))
            keys += line.empty() ? 0 : 1;
        return std::make_pair(records, std::max(keys, 0));
    };

    // The steps of an undisturbed booking.
    restore();
    size_t steps = 0;
    {
        lbBankImport review;
        prepared(review);
        lbSetFsHook([&](lbFsOp, const wxString&) {
            ++steps;
            return lbFsFault();
        });
        EXPECT_EQ(review.book(true).booked, 4);
        lbSetFsHook({});
    }
    ASSERT_GT(steps, 10u);

    int refusedRuns = 0; // runs in which the fault refused an entry
    for (size_t fail = 1; fail <= steps; ++fail) {
        const std::string what = "step " + std::to_string(fail);
        restore();
        {
            lbBankImport review;
            prepared(review);
            size_t step = 0;
            lbSetFsHook([&](lbFsOp, const wxString&) {
                lbFsFault fault;
                if (++step == fail)
                    fault.error = EIO;
                return fault;
            });
            const lbBankBookResult result = review.book(true);
            lbSetFsHook({});
            EXPECT_EQ(result.booked + result.refused, 4) << what;
            refusedRuns += result.refused > 0 ? 1 : 0;
        }
        // Opened again (recovery), the books agree, and every record has its key.
        const lbOpenResult opened = lbOpenDatabase(db);
        lbCloseDatabase(db);
        EXPECT_FALSE(opened.recovery.blocksPostings()) << what;
        accounts.deleteAll();
        file->readCSVFile(listFile(), accounts, false);
        ini->readIniLi(&accounts);
        EXPECT_TRUE(lbCheckConsistency().ok()) << what;
        const auto [records, keys] = counts();
        EXPECT_EQ(records, keys) << what;

        // The next import books what is missing, and nothing twice.
        lbBankImport again;
        prepared(again);
        int duplicates = 0;
        for (const lbBankEntryState& e : again.entries())
            duplicates += e.status == S::Duplicate ? 1 : 0;
        EXPECT_EQ(duplicates, keys) << what;
        EXPECT_EQ(again.book(true).booked, 4 - keys) << what;
        EXPECT_EQ(counts(), std::make_pair(4, 4)) << what;
        EXPECT_TRUE(lbCheckConsistency().ok()) << what;
    }
    EXPECT_GT(refusedRuns, 0);
}
