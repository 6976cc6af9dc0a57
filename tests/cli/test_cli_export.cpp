// lodo-cli export --datev and --z3 on a demo year. DATEV: every row of the
// twelve batches well formed (amount, side, accounts, TTMM, Belegfeld 1,
// texts within their limits, bytes Windows-1252 defines); per Belegfeld 1 the
// rows move each DATEV account as the record moves its accounts, so the
// transit account nets to zero; all rows together give each account's
// balance of lodo-cli balances. Z3: xmllint accepts index.xml with the
// grammar of the DTD, every column index.xml declares is in every row of its
// file with its type, and the trial balance is that of lodo-cli balances.
// The refusals of the command line.
#include "core/exchange/lbCp1252.h"
#include "core/exchange/lbDatev.h"
#include "core/exchange/lbJournalRecords.h"
#include "core/store/lbCents.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbSha256.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// begin moves behind each CR LF and reaches the end of the bytes just when the last line is
// terminated too: "a\r\nb\r\n" takes it from 0 to 3 to 6, the size. A lone LF stays inside its
// line, and empty input gives no lines.
std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        out.push_back(bytes.substr(begin, end - begin));
    EXPECT_EQ(begin, bytes.size()) << "every line ends with CR LF";
    return out;
}

// Fields of a line; a field between double quotes keeps its quotes, and a
// separator inside it does not cut.
std::vector<std::string> cut(const std::string& line) {
    // Starting with one empty field makes n separators give n + 1 fields, so trailing empty fields
    // count and an empty line gives one field.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (const char c : line) {
        // A doubled quote inside a field flips the state twice and so leaves it unchanged; in
        // "a"";b" the semicolon still counts as quoted.
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The text of a quoted field; empty for an empty field.
std::string unquote(const std::string& field) {
    // An empty field is written without quotes and must not run into the check for them.
    if (field.empty())
        return field;
    EXPECT_TRUE(field.size() >= 2 && field.front() == '"' && field.back() == '"') << field;
    std::string out;
    // The bounds leave out the outer quotes. A quote inside must be followed by a second one,
    // which is skipped: "a""b" gives a"b.
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"') {
            EXPECT_EQ(field[i + 1], '"') << field;
            ++i;
        }
    }
    return out;
}

// Turns a decimal comma amount into whole cents, 12,34 into 1234, so that sums and comparisons are
// exact. An unreadable amount fails the test but doesn't end it.
int64_t cents(const std::string& amount) {
    int64_t c = 0;
    EXPECT_TRUE(lbParseCents(wxString::FromUTF8(amount), c, true)) << amount;
    return c;
}

// Balances of lodo-cli balances per account, debit balances positive.
std::map<std::string, int64_t> balancesOf(const wxString& dir, int year) {
    const lbCliRun run = lbRunCli({"balances", dir, "--year", wxString::Format("%d", year), "--csv"});
    EXPECT_EQ(run.status, lbCliOk) << run.err;
    std::map<std::string, int64_t> out;
    std::stringstream in(run.out);
    std::string line;
    // The first line holds the headings and is dropped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // getline cuts at the LF, which would leave the CR in the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = cut(line);
        // Column 3 is the unsigned balance and column 4 its side. Rows with neither S nor H are
        // left out, so a map compared with this one must not hold zero entries.
        if (f.size() >= 5 && (f[4] == "S" || f[4] == "H"))
            out[f[0]] = f[4] == "S" ? cents(f[3]) : -cents(f[3]);
    }
    return out;
}

// Comparing maps compares their keys as well, so an account with 0 would differ from one that is
// missing. erase returns the next iterator, which keeps the loop valid while it removes entries.
void dropZeros(std::map<std::string, int64_t>& sums) {
    for (auto it = sums.begin(); it != sums.end();)
        it = it->second == 0 ? sums.erase(it) : std::next(it);
}

// One demo firm serves all tests of this suite, and they change it: the first DATEV export creates
// the account map, and Refusals seals March. The tests therefore rely on running in the order they
// are written here.
class CliExchange : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to come first, as dir() dereferences s_tmp.
        s_tmp = new lbTempDir();
        const lbCliRun run = lbRunCli({"demo", dir(), "--year", "2023", "--records", "400", "--seed", "3"});
        ASSERT_EQ(run.status, lbCliOk) << run.err;
        // Written after the demo command has made the firm. The three values return in the header
        // of each DATEV file, SKR04 as "04".
        lbSpit(dir() + "/Vorlagen/DATEV.conf",
               "Beraternummer=29098\r\nMandantennummer=55003\r\nKontenrahmen=SKR04\r\n");
    }
    static void TearDownTestSuite() {
        delete s_tmp;
        s_tmp = nullptr;
    }
    // Valid between SetUpTestSuite and TearDownTestSuite; outside of that s_tmp is null.
    static wxString dir() { return *s_tmp / "Firma"; }

    static lbTempDir* s_tmp;
};
lbTempDir* CliExchange::s_tmp = nullptr;

} // namespace

TEST_F(CliExchange, DatevRowsOfADemoYear) {
    lbTempDir out;
    // No month is sealed at this point, so without --unsealed the export would be refused.
    const lbCliRun run =
        lbRunCli({"export", dir(), "--datev", out / "datev", "--year", "2023", "--unsealed"});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    // Expects the account map to be created by this very run, so no earlier test may export to
    // DATEV.
    EXPECT_NE(run.out.find("mit den Vorgaben SKR04 angelegt"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("12 Dateien nach"), std::string::npos) << run.out;

    lbDatevMap map;
    // Reads the map the export has just written, which is why it can't be done before the run.
    ASSERT_EQ(lbReadDatevMap(dir(), map), lbDatevRead::Read);
    // Leads from the firm's account to the DATEV account. The lookups below use at(), so an
    // account without an entry throws and fails the test.
    std::map<std::string, std::string> datevOf;
    for (const lbDatevMapEntry& e : map)
        datevOf[e.account.utf8_string()] = e.datev.utf8_string();

    // What each record moves, by record number, in DATEV accounts.
    std::map<std::string, std::map<std::string, int64_t>> expected;
    // Months count from 0 here, but from 1 in the names of the exported files below.
    for (int m = 0; m < 12; ++m) {
        lbJournalMonth month;
        wxString error;
        ASSERT_TRUE(lbReadJournalMonth(dir(), m, 2023, month, error)) << error;
        for (const lbJournalRecord& r : month.records) {
            // The same document field stands in the exported rows, which lets the two sides be
            // matched record by record.
            auto& moves = expected[lbDatevDocumentField(2023, r.nr)];
            for (const lbJournalLine& l : r.lines) {
                // A journal line can carry a debit, a credit or both. Debits add and credits
                // subtract, so the moves of a balanced record sum to zero.
                if (l.debit.used())
                    moves[datevOf.at(l.debit.account)] += l.debit.cents;
                if (l.credit.used())
                    moves[datevOf.at(l.credit.account)] -= l.credit.cents;
            }
            // Two accounts can share a DATEV account and cancel out there; such a zero is removed
            // on both sides of the comparison.
            dropZeros(moves);
        }
    }

    // Accepts 0,05 and 12,50, but neither 0,00 nor 012,50 nor 12,5: the amount is never zero, has
    // no leading zeros and has two decimals.
    const std::regex amount("[1-9][0-9]{0,9},[0-9]{2}|0,(0[1-9]|[1-9][0-9])");
    const std::regex account("[0-9]{1,9}");
    const std::regex document("\"LD2023-[0-9]{6,}\"");
    std::map<std::string, std::map<std::string, int64_t>> moved;
    std::map<std::string, int64_t> total;
    int rows = 0;
    bool transit = false;
    for (int m = 1; m <= 12; ++m) {
        const std::string bytes =
            lbSlurp(out / "datev" + "/" + wxString::Format("EXTF_Buchungsstapel_2023_%02d.csv", m));
        const std::vector<std::string> lines = crlfLines(bytes);
        // Windows-1252 through and through: each line decoded and encoded
        // again gives its bytes.
        int64_t replaced = 0;
        // The line's own size is the limit, so encoding can't shorten it. A byte without a
        // character in Windows-1252 would not come back as itself or would be counted in replaced.
        for (const std::string& line : lines)
            EXPECT_EQ(lbCp1252Field(lbToUtf8(lbFromCp1252(line)), line.size(), replaced), line);
        EXPECT_EQ(replaced, 0);
        // Two heading lines and at least one row, so each month must have something booked.
        ASSERT_GE(lines.size(), 3u);
        const std::vector<std::string> head = cut(lines[0]);
        ASSERT_EQ(head.size(), 31u);
        // Five fields joined without separators and compared at once; texts keep their quotes,
        // numbers have none.
        EXPECT_EQ(head[0] + head[1] + head[2] + head[3] + head[4], "\"EXTF\"70021\"Buchungsstapel\"13");
        EXPECT_EQ(head[10] + " " + head[11] + " " + head[26], "29098 55003 \"04\"");
        // Eight digits and the terminating zero fit into 12 bytes. For March this gives 20230301,
        // the first day of the batch's month.
        char vom[12];
        std::snprintf(vom, sizeof vom, "2023%02d01", m);
        EXPECT_EQ(head[14], vom);
        std::string headings;
        // Builds the second line with the exporter's own headings and encoding, so it tests the
        // order and the form of the line rather than the wording.
        for (const char* h : lbDatevHeadings())
            headings += (headings.empty() ? "" : ";") + lbCp1252Field(h, 100, replaced);
        EXPECT_EQ(lines[1], headings);
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const std::vector<std::string> f = cut(lines[i]);
            // ASSERT, because the checks below index up to field 21 and would read past the end of
            // a short row.
            ASSERT_EQ(f.size(), 125u) << lines[i];
            SCOPED_TRACE(lines[i]);
            EXPECT_TRUE(std::regex_match(f[0], amount));
            // The amount has no sign; the side says how it moves the account in field 6, and field
            // 7 gets the opposite.
            EXPECT_TRUE(f[1] == "\"S\"" || f[1] == "\"H\"");
            EXPECT_TRUE(std::regex_match(f[6], account));
            EXPECT_TRUE(std::regex_match(f[7], account));
            // A row with the same account on both sides would move nothing and hide an error in
            // the split.
            EXPECT_NE(f[6], f[7]);
            EXPECT_TRUE(f[8] == "\"\"" || f[8] == "\"40\"");
            // The date is day and month without a year: 0503 is 5 March, and its last two digits
            // must match the month of the file. The length is asserted so that substr and stoi
            // have digits to work on.
            ASSERT_EQ(f[9].size(), 4u);
            EXPECT_EQ(std::stoi(f[9].substr(2)), m);
            EXPECT_TRUE(std::regex_match(f[10], document));
            // Sizes are measured without the quotes. They are bytes, which equal characters in
            // Windows-1252.
            EXPECT_LE(unquote(f[10]).size(), 36u);
            EXPECT_LE(unquote(f[13]).size(), 60u);
            EXPECT_LE(unquote(f[21]).size(), 210u);
            const int64_t c = cents(f[0]);
            const int64_t sign = f[1] == "\"S\"" ? 1 : -1;
            // A row of 198,00 with S adds 19800 to the account in field 6 and takes 19800 from the
            // one in field 7. The sums are kept per document and also for the whole year.
            auto& moves = moved[unquote(f[10])];
            moves[f[6]] += sign * c;
            moves[f[7]] -= sign * c;
            total[f[6]] += sign * c;
            total[f[7]] -= sign * c;
            // A record with several sides on both can't be written as plain pairs, so its rows go
            // through 9090. Seeing it once proves that the demo year covers this case.
            transit = transit || f[7] == "9090";
            ++rows;
        }
    }
    // Each of the 400 records needs at least one row, and the opening lines and split records need
    // more.
    EXPECT_GT(rows, 400);
    EXPECT_TRUE(transit) << "the demo year has records with several sides on both";
    // The transit account comes to 0 within its document and drops out here; a remainder on it
    // would stay and break the comparison with the journal.
    for (auto& [doc, moves] : moved)
        dropZeros(moves);
    // The documents are keys too, so a record that is missing or exported under another number
    // also fails.
    EXPECT_EQ(moved, expected);

    // All rows together: the balances of lodo-cli balances, in DATEV accounts.
    std::map<std::string, int64_t> balances;
    // Adds instead of assigning, because several accounts may lead to one DATEV account.
    for (const auto& [nr, balance] : balancesOf(dir(), 2023))
        balances[datevOf.at(nr)] += balance;
    dropZeros(balances);
    dropZeros(total);
    EXPECT_EQ(total, balances);
}

TEST_F(CliExchange, Z3OfADemoYear) {
    lbTempDir out;
    // The export has to keep this file name, since the copy beside index.xml is looked up under it
    // below.
    const wxString supplied = out / "gdpdu-01-03-2019.dtd";
    lbSpit(supplied, lbSlurp(LODO_TEST_DATA "/z3/gdpdu-grammar.dtd"));
    const wxString z3 = out / "z3";
    const lbCliRun run =
        lbRunCli({"export", dir(), "--z3", z3, "--year", "2023", "--dtd", supplied, "--unsealed"});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    EXPECT_EQ(lbSlurp(z3 + "/gdpdu-01-03-2019.dtd"), lbSlurp(supplied))
        << "the DTD beside index.xml, unmodified";

    // xmllint validates index.xml against it; the one message it gives is about
    // the DTD's own content model of Media, not about the document.
    const std::string command = "cd '" + z3.utf8_string() + "' && xmllint --valid --noout index.xml 2>&1";
    // The command changes into the export directory so that xmllint finds the DTD by its relative
    // name. Its messages go to stderr, and 2>&1 brings them into the pipe.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buf[512];
    // Read to the end before pclose, or xmllint could be cut off while still writing and its exit
    // status would mean nothing.
    while (std::fgets(buf, sizeof buf, pipe))
        said += buf;
    // pclose gives the status of the shell command; 0 means that xmllint found the document valid.
    EXPECT_EQ(pclose(pipe), 0) << said;
    const std::string known = "validity error : Content model of Media is not determinist";
    const std::size_t at = said.find(known);
    // Removes a single occurrence of the known message, which itself contains the word "error".
    // Any further error stays in the text and is found below.
    if (at != std::string::npos)
        said.erase(at, known.size());
    EXPECT_EQ(said.find("error"), std::string::npos) << said;

    // Every declared column in every row, with its type.
    wxXmlDocument index;
    wxStringInputStream xmlIn(wxString::FromUTF8(lbSlurp(z3 + "/index.xml")));
    ASSERT_TRUE(index.Load(xmlIn));
    // Checks the form and the ranges of day and month, not the calendar: 31.12.2023 fits,
    // 32.12.2023 doesn't, 31.02.2023 does.
    const std::regex date("(0[1-9]|[12][0-9]|3[01])\\.(0[1-9]|1[0-2])\\.[0-9]{4}");
    int tables = 0;
    // Rows by the file name index.xml gives, without the heading line. The fields are kept as cut,
    // so texts still need unquote.
    std::map<std::string, std::vector<std::vector<std::string>>> rowsOf;
    for (wxXmlNode* media = index.GetRoot()->GetChildren(); media; media = media->GetNext()) {
        if (media->GetName() != "Media")
            continue;
        for (wxXmlNode* table = media->GetChildren(); table; table = table->GetNext()) {
            if (table->GetName() != "Table")
                continue;
            ++tables;
            std::string url;
            // An accuracy of 0 means whole numbers, and a maxLength of 0 means that no limit was
            // declared.
            struct Column {
                std::string name, type;
                int accuracy = 0;
                std::size_t maxLength = 0;
            };
            std::vector<Column> columns;
            for (wxXmlNode* n = table->GetChildren(); n; n = n->GetNext()) {
                if (n->GetName() == "URL")
                    url = n->GetNodeContent().utf8_string();
                if (n->GetName() != "VariableLength")
                    continue;
                // Key columns and other columns go into one list in document order, because that
                // must be the order of the columns in the file.
                for (wxXmlNode* c = n->GetChildren(); c; c = c->GetNext()) {
                    if (c->GetName() != "VariablePrimaryKey" && c->GetName() != "VariableColumn")
                        continue;
                    Column col;
                    for (wxXmlNode* p = c->GetChildren(); p; p = p->GetNext()) {
                        const std::string name = p->GetName().utf8_string();
                        if (name == "Name")
                            col.name = p->GetNodeContent().utf8_string();
                        else if (name == "Numeric" || name == "AlphaNumeric" || name == "Date")
                            col.type = name;
                        // The first child of Numeric holds the number of decimals; an element
                        // without children leaves the accuracy at 0.
                        if (name == "Numeric" && p->GetChildren())
                            col.accuracy = std::stoi(p->GetChildren()->GetNodeContent().utf8_string());
                        if (name == "MaxLength")
                            col.maxLength = std::stoul(p->GetNodeContent().utf8_string());
                    }
                    columns.push_back(col);
                }
            }
            SCOPED_TRACE(url);
            const std::vector<std::string> lines = crlfLines(lbSlurp(z3 + "/" + wxString::FromUTF8(url)));
            ASSERT_FALSE(lines.empty());
            const std::vector<std::string> heading = cut(lines[0]);
            // Both lists are indexed with the same number below, so their sizes have to agree
            // first.
            ASSERT_EQ(heading.size(), columns.size());
            for (std::size_t c = 0; c < columns.size(); ++c)
                EXPECT_EQ(unquote(heading[c]), columns[c].name);
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::vector<std::string> f = cut(lines[i]);
                ASSERT_EQ(f.size(), columns.size()) << lines[i];
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const Column& col = columns[c];
                    // An empty field is accepted for each type, as it has no form to check.
                    if (f[c].empty())
                        continue;
                    if (col.type == "Numeric") {
                        // An accuracy of 2 gives the pattern -?[0-9]+,[0-9]{2}, which accepts
                        // -225,14 but not 225.14 or 225,1.
                        const std::string form = col.accuracy > 0
                                                     ? "-?[0-9]+,[0-9]{" + std::to_string(col.accuracy) + "}"
                                                     : "-?[0-9]+";
                        EXPECT_TRUE(std::regex_match(f[c], std::regex(form))) << col.name << " " << f[c];
                    } else if (col.type == "Date") {
                        EXPECT_TRUE(std::regex_match(f[c], date)) << col.name << " " << f[c];
                    } else {
                        EXPECT_EQ(col.type, "AlphaNumeric") << col.name;
                        // The limit counts characters, not bytes, so the field is decoded first;
                        // an umlaut takes two bytes in UTF-8.
                        if (col.maxLength > 0) {
                            EXPECT_LE(wxString::FromUTF8(unquote(f[c])).length(), col.maxLength) << col.name;
                        }
                    }
                }
                rowsOf[url].push_back(f);
            }
        }
    }
    EXPECT_EQ(tables, 5);
    // The journal table has one row per account and side, so 400 records give at least 800 rows
    // and the opening entries lift it above that.
    EXPECT_GT(rowsOf["buchungsjournal.csv"].size(), 800u);
    // An empty table would let the loop over the chain pass without checking a single entry.
    EXPECT_FALSE(rowsOf["pruefkette.csv"].empty());

    // The chain is computed again from its table by the rule index.xml
    // states for it: the table splits the entry's time into Datum and Zeit.
    std::string previous = "LODO-KETTE-1";
    for (const auto& f : rowsOf["pruefkette.csv"]) {
        // Rebuilds the text that was hashed: texts without quotes, numbers and date as they stand,
        // and date and time joined again by a blank. A different order or separator would change
        // each hash.
        const std::string prefix = f[0] + ";" + unquote(f[1]) + ";" + unquote(f[2]) + ";" + f[3] + ";" +
                                   unquote(f[4]) + ";" + f[5] + " " + unquote(f[6]) + ";";
        // Each hash covers the one before it, so a changed entry breaks the chain from there on.
        // ASSERT stops at the first break, since the later entries would say no more.
        ASSERT_EQ(lbSha256Hex(previous + ";" + prefix), unquote(f[7])) << "entry " << f[0];
        previous = unquote(f[7]);
    }
    // The rule stated for the reader of the export has to match the one computed above; a new
    // field order must be changed in both.
    EXPECT_NE(lbSlurp(z3 + "/index.xml").find("P(n) = Nr;Art;Datei;Zeile;Inhalt;Datum Zeit;"),
              std::string::npos);

    // The trial balance is that of lodo-cli balances, and the journal's rows
    // summed per account give it.
    std::map<std::string, int64_t> trial, journal;
    for (const auto& f : rowsOf["summen_salden.csv"]) {
        const int64_t saldo = cents(f[5]);
        const std::string side = unquote(f[6]);
        // The balance column has no sign: 500,00 with S becomes 50000, with H -50000, and without
        // a side 0.
        trial[unquote(f[0])] = side == "S" ? saldo : side == "H" ? -saldo : 0;
        // Debit sum less credit sum must give the signed balance, so the columns of a row agree
        // with each other.
        EXPECT_EQ(cents(f[3]) - cents(f[4]), trial[unquote(f[0])]);
    }
    // Each row names one account, an unsigned amount and a side, so the year's rows rebuild the
    // balances without the other table.
    for (const auto& f : rowsOf["buchungsjournal.csv"])
        journal[unquote(f[5])] += (unquote(f[9]) == "S" ? 1 : -1) * cents(f[8]);
    // balancesOf leaves out accounts without a balance, so they have to go from these two maps as
    // well.
    dropZeros(trial);
    dropZeros(journal);
    EXPECT_EQ(trial, balancesOf(dir(), 2023));
    EXPECT_EQ(journal, trial);

    // The export is in the change log with the hashes of its files.
    const std::string log = lbSlurp(dir() + "/Journal/Protokoll.csv");
    // The hash is computed from the file on disk, so the log entry must describe exactly the bytes
    // that were exported.
    EXPECT_NE(log.find("buchungsjournal.csv SHA-256 " + lbSha256Hex(lbSlurp(z3 + "/buchungsjournal.csv"))),
              std::string::npos);
}

TEST_F(CliExchange, Refusals) {
    lbTempDir out;
    struct Case {
        std::vector<wxString> args;
        int status;
        const char* says;
    };
    const wxString notADtd = out / "wrong.dtd";
    // Well formed, but DataSet is declared with other content than index.xml needs.
    lbSpit(notADtd, "<!ELEMENT DataSet (Version, Media+)>\n");
    const wxString tooLarge = out / "large.dtd";
    // 307200 blanks are no DTD either, yet the expected message speaks of the size, so that is
    // judged before the content.
    lbSpit(tooLarge, std::string(300 * 1024, ' '));
    // The first two cases need all twelve months unsealed, so they have to run before the seal
    // command further down. The DTD cases pass --unsealed, or the open months would be refused
    // first.
    const Case cases[] = {
        {{"--datev", out / "d", "--year", "2023"},
         lbCliRefused,
         "Die Monate Januar, Februar, März, April, Mai, Juni, Juli, August, September, Oktober, November und "
         "Dezember 2023 sind nicht abgeschlossen; mit --unsealed wird trotzdem exportiert."},
        {{"--datev", out / "d", "--year", "2023", "--month", "3"},
         lbCliRefused,
         "Der Monat März 2023 ist nicht abgeschlossen; mit --unsealed wird trotzdem exportiert."},
        {{"--datev", out / "d"}, lbCliUsage, "Die Option --year fehlt."},
        {{"--z3", out / "d", "--year", "2023", "--month", "3"},
         lbCliUsage,
         "Die Option --month gilt nur für --datev; --z3 exportiert ein ganzes Jahr."},
        {{"--datev", out / "d", "--z3", out / "e", "--year", "2023"},
         lbCliUsage,
         "Nur eine der Optionen --hledger, --datev oder --z3."},
        {{"--z3", out / "d", "--year", "2023", "--unsealed", "--dtd", notADtd},
         lbCliRefused,
         "wrong.dtd\": Die Datei ist keine DTD des Beschreibungsstandards: das Element DataSet ist anders "
         "deklariert, als index.xml es braucht."},
        {{"--z3", out / "d", "--year", "2023", "--unsealed", "--dtd", tooLarge},
         lbCliRefused,
         "large.dtd\" ist zu groß für eine DTD des Beschreibungsstandards."},
    };
    for (const Case& c : cases) {
        std::vector<wxString> args = {"export", dir()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream o, e;
        // The streams are the test's own, so the message can be read from e after the call.
        lbCliIO io{o, e, false};
        EXPECT_EQ(lbCliMain(args, io), c.status) << c.says;
        // Looks for a part of the output, because some messages begin with a path that differs
        // from run to run.
        EXPECT_NE(e.str().find(U(c.says).utf8_string()), std::string::npos) << e.str();
        // The cases share the target directory d, so a refused export must not leave it behind,
        // not even empty.
        EXPECT_FALSE(wxFileName::DirExists(out / "d")) << c.says;
    }

    // A sealed month is exported without being asked about.
    ASSERT_EQ(lbRunCli({"seal", dir(), "--year", "2023", "--month", "3"}).status, lbCliOk);
    // No --unsealed here: the seal alone has to be enough, and --month 3 keeps the other, still
    // open months out of the question.
    const lbCliRun sealed =
        lbRunCli({"export", dir(), "--datev", out / "sealed", "--year", "2023", "--month", "3"});
    EXPECT_EQ(sealed.status, lbCliOk) << sealed.err;
    EXPECT_TRUE(wxFileName::FileExists(out / "sealed" + "/EXTF_Buchungsstapel_2023_03.csv"));

    // Options that make no header name the file they come from.
    lbTempDir other;
    ASSERT_EQ(lbRunCli({"demo", other / "Firma", "--year", "2023", "--records", "10"}).status, lbCliOk);
    // This firm gets no DATEV.conf from the test, unlike the shared one. --unsealed takes the open
    // months out of the way, so that the refusal comes from the missing number.
    const lbCliRun run =
        lbRunCli({"export", other / "Firma", "--datev", out / "d", "--year", "2023", "--unsealed"});
    EXPECT_EQ(run.status, lbCliRefused);
    // The message has to name the allowed range and the full path, so that the user knows which
    // file to edit.
    EXPECT_NE(
        run.err.find(
            U("Die Beraternummer muss eine Zahl von 1001 bis 9999999 sein. Sie steht in \"").utf8_string() +
            (other / "Firma" + "/Vorlagen/DATEV.conf").utf8_string()),
        std::string::npos)
        << run.err;
    // The directory d has stayed absent through all the cases above, so finding it here would
    // point to this export.
    EXPECT_FALSE(wxFileName::DirExists(out / "d"));
}
