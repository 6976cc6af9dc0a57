// Tax keys: a line typed with a key becomes the net line and the tax line,
// net + tax = gross for every amount and both rates; input tax splits the
// debit side, output tax the credit side; a missing tax account or a side
// without an amount is refused and nothing is taken over; the table
// "Vorlagen/Steuerschluessel.conf" with its defaults, read back and checked.
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbTaxKeys.h"
#include "core/posting/lbIni.h"
#include "core/store/lbCents.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TaxKeyTest : public ::testing::Test, protected lbTestDb {
protected:
    TaxKeyTest() {
        // The tests rely on what this chart has and lacks: 2600, 4800 and 4810 are the accounts of
        // the default keys, while 2610 and 4711 must stay absent because they are used as unknown
        // accounts.
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart("1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                  "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                  "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                  "4810;Umsatzsteuer 7%;BSP;;;;;;;;;;;;;\r\n"
                  "5000;Erlöse;EFE;;;;;;;;;;;;;\r\n"
                  "6000;Aufwendungen;EFA;;;;;;;;;;;;;\r\n",
                  accounts);
    }
    // The list is a member of this class and is destroyed before the base lbTestDb with its ini.
    // It has to be taken out of ini first, or ini would be left with a list that is gone.
    ~TaxKeyTest() override { ini->forgetList(&accounts); }

    // Gives a copy, so a test can change the account of a key without touching the defaults. A
    // name that is not found gives an empty key, which is why the split test checks the percentage
    // before it goes on.
    static lbTaxKey key(const char* name) {
        for (const lbTaxKey& k : lbDefaultTaxKeys())
            if (k.key == name)
                return k;
        return {};
    }
    // Takes the typed line over with the key; the message of a refusal.
    int takeOver(std::vector<const char*> typed, const lbTaxKey& k, wxString& message) {
        // The typed fields may be fewer than the nine of a full line; the refusal cases pass only
        // six. Accepted lines are added to the member "lines", which keeps them between calls.
        wxArrayString fields;
        for (const char* t : typed)
            fields.Add(U(t));
        return lbTakeOverTaxLine(db, fields, lines, k, ini.get(), message);
    }

    lbMemRows accounts;
    lbMemRows lines{LF_COUNT};
};

} // namespace

TEST_F(TaxKeyTest, GrossSplitsIntoNetAndTaxThatAddUp) {
    struct Case {
        const char* gross;
        int percent;
        const char* net;
        const char* tax; // nullptr: no tax line (the tax is 0,00)
    };
    // The tax is contained in the gross amount. 1,19 at 7 %: 119 * 7 / 107 = 7,79 cents, rounded
    // to 8, which leaves 1,11 net. 0,05 at 19 %: 5 * 19 / 119 = 0,80, so 1 cent tax and 4 net.
    // 0,05 at 7 % gives 0,33 of a cent, rounded to 0, and then no tax line is made at all.
    const Case cases[] = {
        {"0,01", 19, "0,01", nullptr},
        {"0,01", 7, "0,01", nullptr},
        {"0,05", 19, "0,04", "0,01"},
        {"0,05", 7, "0,05", nullptr},
        {"1,19", 19, "1,00", "0,19"},
        {"1,19", 7, "1,11", "0,08"},
        {"119,00", 19, "100,00", "19,00"},
        {"119,00", 7, "111,21", "7,79"},
        {"999.999,99", 19, "840336,13", "159663,86"},
        {"999.999,99", 7, "934579,43", "65420,56"},
    };
    for (const Case& c : cases) {
        for (const bool input : {true, false}) {
            SCOPED_TRACE(wxString::Format("%s at %d, %s", c.gross, c.percent, input ? "VSt" : "USt"));
            lbTaxKey k = key(input ? (c.percent == 19 ? "VSt 19 %" : "VSt 7 %")
                                   : (c.percent == 19 ? "USt 19 %" : "USt 7 %"));
            ASSERT_EQ(k.percent, c.percent);
            // Taking over appends, so the rows of the round before must go; the checks below count
            // the rows and look at rows 0 and 1.
            lines.deleteAll();
            wxString message;
            // Input tax: expense against the bank; output tax: the bank against revenue.
            const int r =
                input ? takeOver({"6000", "Aufwendungen", c.gross, "1200", "Bank", c.gross, "02.01.2027",
                                  "R-1", "Einkauf"},
                                 k, message)
                      : takeOver({"1200", "Bank", c.gross, "5000", "", c.gross, "", "A-1", ""}, k, message);
            ASSERT_EQ(r, lbLineTaken) << message;
            ASSERT_EQ(lines.rowCount(), c.tax ? 2 : 1);
            // The other side keeps the gross amount as taken over (thousands points removed).
            wxString plainGross = U(c.gross);
            // The typed "999.999,99" is expected as "999999,99", without its thousands point.
            plainGross.Replace(".", "");
            // Only the side that carries the tax changes to the net amount: debit for input tax,
            // credit for output tax. The blank name typed for 5000 stays blank; it is not filled
            // in from the chart.
            if (input)
                EXPECT_EQ(cellsOf(lines)[0],
                          (std::vector<wxString>{"6000", "Aufwendungen", c.net, "1200", "Bank", plainGross,
                                                 "02.01.2027", "R-1", "Einkauf"}));
            else
                EXPECT_EQ(cellsOf(lines)[0], (std::vector<wxString>{"1200", "Bank", plainGross, "5000", "",
                                                                    c.net, "", "A-1", ""}));
            if (c.tax) {
                // The tax line fills one side only and repeats date, voucher and text of the typed
                // line. Its account name comes from the chart: 4810 brings "Umsatzsteuer 7%".
                const std::vector<wxString> tax =
                    input ? std::vector<wxString>{"2600", "Vorsteuer",  c.tax, "",       "",
                                                  "",     "02.01.2027", "R-1", "Einkauf"}
                          : std::vector<wxString>{"",
                                                  "",
                                                  "",
                                                  c.percent == 19 ? "4800" : "4810",
                                                  c.percent == 19 ? U("Umsatzsteuer") : U("Umsatzsteuer 7%"),
                                                  c.tax,
                                                  "",
                                                  "A-1",
                                                  ""};
                EXPECT_EQ(cellsOf(lines)[1], tax);
            }
            // Without a tax line the tax stays 0, and the net amount must equal the gross. The
            // cells were compared with these same texts above, so the sum proven here in cents
            // holds for the lines taken over too.
            int64_t net = 0, tax = 0, gross = 0;
            ASSERT_TRUE(lbParseCents(U(c.net), net));
            if (c.tax) {
                ASSERT_TRUE(lbParseCents(U(c.tax), tax));
            }
            ASSERT_TRUE(lbParseCents(U(c.gross), gross));
            EXPECT_EQ(net + tax, gross);
        }
    }
}

// The record made of the split line is saved as it stands: net and tax
// against the gross amount.
TEST_F(TaxKeyTest, SplitLineIsSavedAsARecord) {
    wxString message;
    ASSERT_EQ(takeOver({"6000", "", "119,00", "1200", "", "119,00", "", "", ""}, key("VSt 19 %"), message),
              lbLineTaken);
    // The journal has one column more than the entry lines, for the time stamp in front.
    lbMemRows journal(LF_COUNT + 1);
    const lbSaveResult r = lbSaveRecord(journal, lines);
    ASSERT_EQ(r.state, lbSaveDone) << r.message;
    // The two lines form one record: the first carries the time stamp, the second a "-" in its
    // place. Debit 100,00 + 19,00 equals the credit of 119,00, so the record balances although its
    // second line has no credit side.
    EXPECT_EQ(lbSlurp(journalFile()), "03.03.2024 14:05:09;6000;;100,00;1200;;119,00;;;;\r\n"
                                      "-;2600;Vorsteuer;19,00;;;;;;;\r\n");
}

TEST_F(TaxKeyTest, RefusedSplitsTakeNothingOver) {
    // Two ways for a tax account to be missing: 2610 is entered but not in the chart, and the
    // other key has no account at all. Each has its own message.
    lbTaxKey unknown = key("VSt 19 %");
    unknown.account = "2610";
    lbTaxKey none = key("USt 7 %");
    none.account = "";
    struct Case {
        const char* what;
        std::vector<const char*> typed;
        lbTaxKey key;
        int check;
        const char* message;
    };
    // The amount is quoted in the message as it was typed. The two sides are told apart by the
    // key: input tax asks for account and amount in "Soll", output tax in "Haben", even when the
    // other side is complete. In the last case the general check of the line refuses first, with
    // its own code and no tax message.
    const Case cases[] = {
        {"tax account not in the chart",
         {"6000", "", "119,00", "1200", "", "119,00"},
         unknown,
         lbLineTaxRefused,
         "Das Steuerkonto 2610 des Steuerschlüssels \"VSt 19 %\" gibt es nicht!"},
        {"no tax account",
         {"1200", "", "10,70", "5000", "", "10,70"},
         none,
         lbLineTaxRefused,
         "Für den Steuerschlüssel \"USt 7 %\" ist kein Steuerkonto eingetragen!"},
        {"input tax without a debit amount",
         {"", "", "", "1200", "", "119,00"},
         key("VSt 19 %"),
         lbLineTaxRefused,
         "Der Steuerschlüssel \"VSt 19 %\" braucht Konto und Bruttobetrag im Soll!"},
        {"output tax without a credit account",
         {"1200", "", "119,00", "", "", "119,00"},
         key("USt 19 %"),
         lbLineTaxRefused,
         "Der Steuerschlüssel \"USt 19 %\" braucht Konto und Bruttobetrag im Haben!"},
        {"no amount",
         {"6000", "", "abc", "1200", "", ""},
         key("VSt 7 %"),
         lbLineTaxRefused,
         "Kein gültiger Bruttobetrag: abc"},
        {"negative",
         {"6000", "", "-5,00", "1200", "", ""},
         key("VSt 7 %"),
         lbLineTaxRefused,
         "Kein gültiger Bruttobetrag: -5,00"},
        {"the line's own checks come first",
         {"", "", "119,00", "", "", ""},
         key("VSt 19 %"),
         lbLineNoAccount,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString message;
        EXPECT_EQ(takeOver(c.typed, c.key, message), c.check);
        EXPECT_EQ(message, U(c.message));
        // The lines are not cleared between the cases, so a single line taken over by mistake
        // would show here and in each case after it.
        EXPECT_EQ(lines.rowCount(), 0);
    }
}

TEST_F(TaxKeyTest, TableWithDefaultsIsWrittenReadAndChecked) {
    const wxString path = db + "/Vorlagen/Steuerschluessel.conf";
    EXPECT_EQ(lbTaxKeyPath(), path);
    EXPECT_FALSE(wxFileName::FileExists(path));
    const std::vector<lbTaxKey> defaults = lbReadTaxKeys(); // no file: the defaults
    // The tests below reach into this list by index, so its size is asserted first. The order is
    // VSt 19, VSt 7, USt 19, USt 7.
    ASSERT_EQ(defaults.size(), 4u);
    ASSERT_TRUE(lbEnsureTaxKeyFile());
    EXPECT_EQ(lbSlurp(path),
              "VSt 19 %;19;2600;\r\nVSt 7 %;7;2600;\r\nUSt 19 %;19;4800;\r\nUSt 7 %;7;4810;\r\n");
    EXPECT_TRUE(defaults[0].inputTax());
    EXPECT_FALSE(defaults[2].inputTax());

    // Lines that cannot be read keep the default of their key; an unknown key is ignored.
    lbSpit(path, "USt 19 %;16;4801;\r\nVSt 7 %;sieben;2601;\r\nVSt 19 %;19;;\r\nGSt 5 %;5;1;\r\n");
    std::vector<lbTaxKey> keys = lbReadTaxKeys();
    ASSERT_EQ(keys.size(), 4u);
    // The keys keep the order of the defaults, not that of the file: USt 19 % stands first in the
    // file and is still found at index 2.
    EXPECT_EQ(keys[2].percent, 16);
    EXPECT_EQ(keys[2].account, "4801");
    // A line is taken whole or not at all: the rate "sieben" is no number, so the account 2601
    // beside it is dropped too and 2600 stays.
    EXPECT_EQ(keys[1].account, "2600");
    EXPECT_EQ(keys[0].account, "2600");
    ASSERT_TRUE(lbEnsureTaxKeyFile()); // there already: left alone
    // Had the defaults been written again, the account entered by hand would be lost.
    EXPECT_NE(lbSlurp(path).find("4801"), std::string::npos);
    keys[3].account = "4800";
    ASSERT_TRUE(lbWriteTaxKeys(keys));
    EXPECT_EQ(lbReadTaxKeys()[3].account, "4800");

    // Starts at a value no rate can have, so the 19 below must come from the call. Blanks around
    // the typed rate are accepted.
    int percent = -1;
    EXPECT_EQ(lbCheckTaxKeyRow("VSt 19 %", " 19 ", "2600", ini.get(), percent), "");
    EXPECT_EQ(percent, 19);
    // 100 is the first value above the range, and 7,5 is refused because rates are whole numbers.
    EXPECT_EQ(lbCheckTaxKeyRow("VSt 19 %", "100", "2600", ini.get(), percent),
              "Der Steuersatz von \"VSt 19 %\" muss eine ganze Zahl von 0 bis 99 sein.");
    EXPECT_EQ(lbCheckTaxKeyRow("VSt 19 %", "7,5", "2600", ini.get(), percent),
              "Der Steuersatz von \"VSt 19 %\" muss eine ganze Zahl von 0 bis 99 sein.");
    // An account of blanks counts as missing and gets another message than 4711, which is filled
    // in but not in the chart.
    EXPECT_EQ(lbCheckTaxKeyRow("USt 7 %", "7", " ", ini.get(), percent),
              U("Für \"USt 7 %\" fehlt das Steuerkonto."));
    EXPECT_EQ(lbCheckTaxKeyRow("USt 7 %", "7", "4711", ini.get(), percent), "Konto:4711gibt es nicht!");

    // Without a database both writing calls report failure, while reading still answers with the
    // four defaults, so a caller has keys to offer.
    file->setDB(wxString());
    EXPECT_FALSE(lbEnsureTaxKeyFile());
    EXPECT_FALSE(lbWriteTaxKeys(keys));
    EXPECT_EQ(lbReadTaxKeys().size(), 4u);
}
