// The bank statement readers: camt.053 (.02 with a prefix, .08 with
// batches), MT940 and two CSV profiles read from the test files into
// entries with their cents, sides, dates, names and texts; the balance check;
// hostile input answered with a German message; amounts, patterns and
// profile files.
#include "core/exchange/lbBankCsv.h"
#include "core/exchange/lbBankImport.h"
#include "core/exchange/lbBankRules.h"
#include "core/exchange/lbCamt.h"
#include "core/exchange/lbMt940.h"
#include "core/store/lbFold.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bytes come back undecoded, since the readers work out the encoding themselves and several
// tests change a few bytes of a good file before they hand it over.
std::string dataFile(const char* name) {
    return lbSlurp(wxString(LODO_TEST_DATA) + "/bank/" + name);
}

// Each statement and entry of a file as one line, to compare whole files.
std::vector<std::string> describe(const lbBankFile& file) {
    // The form is part of the expected texts below: a field added, dropped or moved here changes
    // the lines of each case that compares through this function. Value date, info text and notes
    // are not in it; tests that care about them check them on their own.
    std::vector<std::string> out;
    for (const lbBankStatement& s : file.statements) {
        // An empty field still leaves its blanks, so a statement without an own IBAN shows two
        // spaces before its opening balance, as in "S Eigene Bank  0,00 > 0,00".
        out.push_back(("S " + s.id + " " + s.ownIban + " " + lbBankAmountText(s.opening) + " > " +
                       lbBankAmountText(s.closing))
                          .utf8_string());
        for (const lbBankEntry& e : s.entries) {
            // The amount carries its sign, " R" marks a reversal, and the brackets stay when the
            // bank gave no reference: "E 05.02.2024 -25,50 R [REF-A2]" against "E 05.02.2024
            // -74,50 []".
            wxString line = "E " + e.bookingDate + " " + lbBankAmountText(e.signedCents()) +
                            (e.reversal ? " R" : "") + " [" + e.bankRef + "]";
            // A transaction holds its cents and its side separately, so the sign is put back from
            // credit: 7140 cents on the debit side become "-71,40". The end-to-end reference comes
            // last, which is why a transaction without one ends in "|}".
            for (const lbBankTx& t : e.txs)
                line += " {" + lbBankAmountText(t.credit ? t.cents : -t.cents) + "|" + t.counterparty + "|" +
                        t.counterIban + "|" + t.text + "|" + t.endToEnd + "}";
            out.push_back(line.utf8_string());
        }
    }
    return out;
}

// What one test file must read into: lines holds the statements and entries in the form that
// describe() gives, in file order, and notes is the number of remarks the reader leaves about
// things it did not take over as they stood.
struct FileCase {
    const char* file;
    const char* format;
    std::vector<std::string> lines;
    size_t notes;
};

} // namespace

TEST(BankReaders, TestFilesReadIntoTheirEntries) {
    // The expected balances can be checked by hand when a file changes. In the batch file 2000,00
    // - 300,00 + 1234,56 - 40,00 gives 2894,56. The MT940 file holds two statements, and the
    // second opens with the 1325,50 at which the first closes. Two equal lines in a case are two
    // separate entries: a reader must not merge them, because only the import decides what is a
    // duplicate.
    const std::vector<FileCase> cases = {
        {"camt053-sample.xml",
         "camt.053.001.08",
         {"S 2024-03-07-001 DE02120300000000202051 1000,00 > 1119,00",
          "E 07.03.2024 238,00 [2024030712345001] {238,00|Muster Kunde GmbH|DE89370400440532013000|Rechnung "
          "RE-2024-0815 vom 01.03.2024|RE-2024-0815}",
          "E 07.03.2024 -119,00 [2024030712345002] {-71,40|Lieferant Eins KG|DE75512108001245126199|Rechnung "
          "4711|LIEF-4711} {-47,60|Lieferant Zwei e.K.||Rechnung 4712|LIEF-4712}"},
         0},
        {"camt053-v02-reversal.xml",
         "camt.053.001.02",
         {"S 2024-02-05-V02 DE12500105170648489890 500,00 > 425,50",
          "E 05.02.2024 100,00 [REF-A1] {100,00|Anna Kundin|DE44500105175407324931|Rechnung 17|E2E-17}",
          // The returned direct debit names the customer it came from.
          "E 05.02.2024 -25,50 R [REF-A2] {-25,50|Anna Kundin|DE44500105175407324931|Lastschrift "
          "Januar|LS-2024-01}",
          "E 05.02.2024 -74,50 [] {-74,50|Stadtwerke|DE75512108001245126199|Abschlag Strom|}",
          "E 05.02.2024 -74,50 [] {-74,50|Stadtwerke|DE75512108001245126199|Abschlag Strom|}"},
         0},
        {"camt053-v08-batch.xml",
         "camt.053.001.08",
         {"S 2024-03-10-V08 DE02100100100006820101 2000,00 > 2894,56",
          "E 10.03.2024 -300,00 [B-1] {-100,00|Alpha GmbH|DE89370400440532013000|Rechnung A-1|SAMMLER-1} "
          "{-120,00|Beta KG|DE44500105175407324931|Rechnung B-2|SAMMLER-2} {-80,00|Gamma e.K.||Rechnung "
          "C-3|SAMMLER-3}",
          "E 10.03.2024 1234,56 [B-2] {1234,56|Kunde & Partner AG|DE12500105170648489890|Rechnung "
          "RE-2024-0099 "
          "Kunden-Nr. 4711|RE-2024-0099}",
          // Transactions without amounts cannot be parts: one, with both texts.
          "E 10.03.2024 -40,00 [B-3] {-40,00|Verein||Beitrag Spende|}"},
         1},
        {"mt940-statement.sta",
         "MT940",
         {"S STARTUMS/1/1 10020030/1234567890 1000,00 > 1325,50",
          "E 01.03.2024 -12,50 [2024030100001] {-12,50|Bank|DE02100100100006820101|Kontofuehrung Februar|}",
          "E 01.03.2024 238,00 [2024030100002] {238,00|Muster Kunde GmbH|DE89370400440532013000|Rechnung "
          "RE-2024-0815 vom 01.03.2024|RE-2024-0815}",
          "E 02.03.2024 100,00 R [2024030200003] {100,00|Lieferant Eins KG||Retoure Bestellung 12|}",
          "S STARTUMS/2/1 10020030/1234567890 1325,50 > 1275,50",
          "E 04.03.2024 -50,00 [] {-50,00|||Lastschrift Versicherung Beitrag Maerz|}"},
         0},
        {"csv-sparkasse.csv",
         "CSV (Profil „Sparkasse (CSV-CAMT)“)",
         {"S DE02 1203 0000 0000 2020 51 DE02120300000000202051 0,00 > 0,00",
          "E 05.03.2024 1234,56 [] {1234,56|Müller & Söhne|DE89370400440532013000|Rechnung 2024-11 "
          "Bürobedarf|RE-11}",
          "E 06.03.2024 -850,00 [] {-850,00|Hausverwaltung Schmidt|DE44500105175407324931|Miete März|}"},
         1}, // "-0,00" is no entry
        {"csv-genossenschaft.csv",
         "CSV (Profil „Genossenschaftsbank (Umsatz mit S/H)“)",
         {"S Genossenschaftsbank (Umsatz mit S/H)  0,00 > 0,00",
          "E 07.03.2024 -59,50 [] {-59,50|Telekom Deutschland GmbH|DE12500105170648489890|Rechnung Telefon "
          "Februar|}",
          "E 07.03.2024 -59,50 [] {-59,50|Telekom Deutschland GmbH|DE12500105170648489890|Rechnung Telefon "
          "Februar|}",
          "E 08.03.2024 2380,00 [] {2380,00|Kunde AG|DE44500105175407324931|Zahlung RE 99; danke|}"},
         0},
    };
    // The trace names the file in each failure. An ASSERT that fails leaves the whole test, so the
    // cases after it are then not run.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.file);
        lbBankFile file;
        wxString error;
        // The database path is empty, so the CSV files have to be recognised by the shipped
        // profiles alone.
        ASSERT_TRUE(lbReadBankBytes(dataFile(c.file), wxString(), file, error)) << error;
        EXPECT_EQ(file.format, U(c.format));
        // Comparing whole vectors also catches an entry too many, one missing, or a changed order.
        EXPECT_EQ(describe(file), c.lines);
        EXPECT_EQ(file.notes.size(), c.notes);
    }
}

TEST(BankReaders, ClosingBalanceThatDoesNotFollowIsRefusedWithTheDifference) {
    std::string camt = dataFile("camt053-sample.xml");
    // Only the closing balance is changed, by text of the same length, so the entries still add up
    // to 119,00. The difference is the stated balance less the computed one: 1120,00 - 1119,00 =
    // 1,00. If the test file no longer held this text, find() would give npos and replace() would
    // throw.
    camt.replace(camt.find("1119.00"), 7, "1120.00");
    std::string mt940 = dataFile("mt940-statement.sta");
    // The 22 characters are the whole field up to the cents, which ties the change to the first
    // statement's closing balance; the same amount also opens the second statement. Here the
    // stated balance is the smaller one, so the difference is negative: 1325,00 - 1325,50 = -0,50.
    mt940.replace(mt940.find(":62F:C240302EUR1325,50"), 22, ":62F:C240302EUR1325,00");
    struct Case {
        std::string bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {camt, "Der Kontoauszug „2024-03-07-001“ geht nicht auf: Anfangssaldo 1000,00 + Umsätze 119,00 = "
               "1119,00, der Endsaldo ist aber 1120,00 (Differenz 1,00). Die Datei wird nicht importiert."},
        {mt940, "Der Kontoauszug „STARTUMS/1/1“ geht nicht auf: Anfangssaldo 1000,00 + Umsätze 325,50 = "
                "1325,50, der Endsaldo ist aber 1325,00 (Differenz -0,50). Die Datei wird nicht importiert."},
    };
    // A refusal must leave no statement behind, or a caller could go on to book half a file.
    for (const Case& c : cases) {
        lbBankFile file;
        wxString error;
        EXPECT_FALSE(lbReadBankBytes(c.bytes, wxString(), file, error));
        EXPECT_EQ(error, U(c.message));
        EXPECT_TRUE(file.statements.empty());
    }
}

// The refusals name their amounts as the files hold them (lodo-cli prints
// them so); the import window asks for them with thousands points.
TEST(BankReaders, RefusalsNameTheirAmountsInTheFilesFormOrAsShown) {
    std::string camt = dataFile("camt053-sample.xml");
    // The new amount has five digits before the point so that the grouping shows in the message:
    // 12345,67 - 1119,00 = 11226,67, or 11.226,67 when shown.
    camt.replace(camt.find("1119.00"), 7, "12345.67");
    const std::string csv =
        "Buchungsdatum;Wertstellung;Name;IBAN;Verwendungszweck;Referenz;Soll;Haben;Saldo\n"
        "08.03.2024;;B;;zwei;;;2500,00;3400,00\n"
        "07.03.2024;;A;;eins;;12,00;;1000,00\n";
    const struct {
        const std::string& bytes;
        bool shown;
        const char* message;
    } cases[] = {
        {camt, false,
         "Der Kontoauszug „2024-03-07-001“ geht nicht auf: Anfangssaldo 1000,00 + Umsätze 119,00 = "
         "1119,00, der Endsaldo ist aber 12345,67 (Differenz 11226,67). Die Datei wird nicht importiert."},
        {camt, true,
         "Der Kontoauszug „2024-03-07-001“ geht nicht auf: Anfangssaldo 1.000,00 + Umsätze 119,00 = "
         "1.119,00, der Endsaldo ist aber 12.345,67 (Differenz 11.226,67). Die Datei wird nicht importiert."},
        {csv, false,
         "Zeile 2: Der Kontostand 3400,00 folgt nicht aus dem davor und dem Betrag 2500,00 (erwartet "
         "3500,00, "
         "Differenz -100,00). Die Datei wird nicht importiert."},
        {csv, true,
         "Zeile 2: Der Kontostand 3.400,00 folgt nicht aus dem davor und dem Betrag 2.500,00 (erwartet "
         "3.500,00, Differenz -100,00). Die Datei wird nicht importiert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        lbBankFile file;
        wxString error;
        // The last argument chooses the form of the amounts in the message. The other tests leave
        // it out and get them without thousands points.
        EXPECT_FALSE(lbReadBankBytes(c.bytes, wxString(), file, error, c.shown));
        EXPECT_EQ(error, U(c.message));
    }
}

// An entry over 0,00 (a bank's closing of charges with nothing to charge) is
// no movement: left out with a note, as MT940 and CSV leave it out, instead
// of waiting in every import as a record the save road refuses ("Nullzeile!").
TEST(BankReaders, CamtEntryOverZeroIsLeftOutWithANote) {
    std::string camt = dataFile("camt053-sample.xml");
    // The inner find() stops at the first entry; searching again one character later finds the
    // second. The new entry goes in between, so it is the second of three.
    const size_t second = camt.find("<Ntry>", camt.find("<Ntry>") + 1);
    camt.insert(second,
                "<Ntry><Amt Ccy=\"EUR\">0.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
                "<BookgDt><Dt>2024-03-07</Dt></BookgDt><AddtlNtryInf>ABSCHLUSS</AddtlNtryInf></Ntry>\n");
    lbBankFile file;
    wxString error;
    ASSERT_TRUE(lbReadBankBytes(camt, wxString(), file, error)) << error;
    // The two real entries stay, and the closing balance still follows because the added entry
    // changes no sum. The note counts entries by their place in the file, the one left out
    // included, hence "Eintrag 2".
    EXPECT_EQ(file.entryCount(), 2u);
    EXPECT_EQ(cellsOf(file.notes), (std::vector<wxString>{U("Eintrag 2: Betrag 0,00, nicht übernommen.")}));
}

TEST(BankReaders, HostileInputGetsAGermanMessage) {
    const std::string sample = dataFile("camt053-sample.xml");
    // Takes the bytes by value, so each case starts from the unchanged sample, and replaces the
    // first occurrence alone. The text looked for must be in the file: otherwise replace() throws
    // and the test ends there.
    auto replaced = [](std::string bytes, const std::string& from, const std::string& to) {
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    // The tags are never closed, so the text is broken XML as well. The message expected is the
    // one about depth, which means the reader has to stop at its limit of 40 levels and not work
    // through all 100000 first.
    std::string deep = "<?xml version=\"1.0\"?><Document>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const std::string mt940 = dataFile("mt940-statement.sta");
    // A zero byte after each character is what UTF-16 little-endian makes of ASCII text. No
    // byte-order mark is put in front, so the zeros are the only hint the reader gets.
    std::string utf16;
    for (char c : mt940) {
        utf16 += c;
        utf16 += '\0';
    }
    // Entries whose sum is beyond what 64 bits hold, with the closing balance
    // that the sum wrapped around to: taken as that, it would pass the check.
    std::string huge = ":20:X\n:60F:C240307EUR0,00\n";
    // Twelve digits before the comma is the longest amount the readers accept, 99999999999999
    // cents. Times 184467 that is 18446699999999815533, which is 44073709736083 below 2 to the
    // power of 64. A wrapped sum would therefore be -440737097360,83, exactly the debit balance
    // written below. The text is about 7 MB, well under the size limit, so the sum is what gets it
    // refused.
    for (int i = 0; i < 184467; ++i)
        huge += ":61:240307CR999999999999,99NTRFNONREF\n";
    huge += ":62F:D240307EUR440737097360,83\n";
    // The start of a ZIP archive whose first member is name (a local header).
    auto zipWith = [](const std::string& name) {
        // Signature and zeros fill the first 26 bytes. Then come the low byte of the name's
        // length, its high byte and the two bytes of the extra field's length, so the name starts
        // at byte 30 as the ZIP format has it. With a single length byte set, a name must stay
        // under 256 characters. The bytes after it stand for packed data and need not unpack.
        std::string bytes = "PK\x03\x04" + std::string(22, '\0');
        bytes += static_cast<char>(name.size());
        bytes += std::string(3, '\0') + name + std::string(40, '\x9c');
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // the message, or its start when it ends in "…"
    };
    // Most cases damage one spot of a file that reads well, so that a single reason for refusal is
    // left and the message can be compared exactly. Where a message gives a line, an entry or a
    // byte position, it depends on the test file: a change to the sample above that spot moves the
    // number. The two ZIP cases differ in nothing but the first member's name, and that name
    // decides between "archive" and "spreadsheet".
    const std::vector<Case> cases = {
        {"huge", std::string(lbBankMaxBytes + 1, ' ') + "x", "Die Datei ist größer als 32 MiB."},
        {"empty", "  \r\n", "Die Datei ist leer."},
        {"deep", deep, "Die Datei ist tiefer als 40 Ebenen verschachtelt."},
        {"entities",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><Document>&b;"
         "</Document>",
         "Die Datei enthält eine Dokumenttyp-Deklaration (DTD); sie wird nicht gelesen."},
        {"latin-1 bytes in a UTF-8 file", replaced(sample, "Muster Kunde", "M\xfcller Kunde"),
         "Die Datei ist nicht UTF-8-kodiert, wie ihre XML-Deklaration sagt (Byte 0xFC an Stelle 1638)."},
        {"not XML", replaced(sample, "</Document>", "</Dokument>"), "Die Datei ist kein lesbares XML."},
        {"camt.052",
         replaced(replaced(sample, "<BkToCstmrStmt>", "<BkToCstmrAcctRpt>"), "</BkToCstmrStmt>",
                  "</BkToCstmrAcctRpt>"),
         "Die Datei ist kein Kontoauszug im Format camt.053 (BkToCstmrStmt fehlt)."},
        {"negative zero", replaced(sample, "<Amt Ccy=\"EUR\">238.00</Amt>", "<Amt Ccy=\"EUR\">-0.00</Amt>"),
         "Eintrag 1: Der Betrag „-0.00“ ist kein gültiger Betrag."},
        {"thousands separator in camt", replaced(sample, ">238.00<", ">1,238.00<"),
         "Eintrag 1: Der Betrag „1,238.00“ ist kein gültiger Betrag."},
        {"part of a cent", replaced(sample, ">238.00<", ">238.001<"),
         "Eintrag 1: Der Betrag „238.001“ ist kein gültiger Betrag."},
        {"dollars", replaced(sample, "<Ccy>EUR</Ccy>", "<Ccy>USD</Ccy>"),
         "Das Konto wird in USD geführt; gebucht werden nur Beträge in Euro (EUR)."},
        {"no closing balance", replaced(sample, "<Cd>CLBD</Cd>", "<Cd>CLAV</Cd>"),
         "Der Kontoauszug hat keinen Endsaldo (CLBD); so lässt er sich nicht prüfen."},
        {"MT940 as UTF-16 without a mark", utf16,
         "Die Kodierung der Datei wird nicht erkannt (UTF-16 ohne Byte-Order-Markierung?)."},
        {"MT940 amount", replaced(mt940, "CR238,00", "CR238.00"),
         "Zeile 8: Der Betrag des Umsatzes ist nicht lesbar: 2403010301CR238.00NTRFNONREF//2024030100"},
        {"MT940 without closing", replaced(mt940, ":62F:C240302EUR1325,50\n", ""),
         "Zeile 13: Der Kontoauszug ab Zeile 1 hat keinen Endsaldo (:62F:); so lässt er sich nicht prüfen."},
        {"MT940 long line", ":20:X\n:86:" + std::string(5000, 'x') + "\n",
         "Zeile 2 ist länger als 2000 Zeichen; das ist kein MT940."},
        {"CSV with thousands commas",
         "Buchungstag;Valuta;Empfänger/Zahlungspflichtiger;IBAN;Vorgang/Verwendungszweck;Umsatz;Soll/Haben\n"
         "07.03.2024;07.03.2024;X;DE1;Text;1,234.56;S\n",
         "Zeile 2: Der Betrag „1,234.56“ ist kein Betrag mit dem Dezimalzeichen „,“."},
        {"CSV date",
         "Buchungstag;Valuta;Empfänger/Zahlungspflichtiger;IBAN;Vorgang/Verwendungszweck;Umsatz;Soll/Haben\n"
         "31.02.2024;;X;DE1;Text;12,00;S\n",
         "Zeile 2: Das Datum „31.02.2024“ passt nicht zum Datumsformat TT.MM.JJJJ."},
        {"CSV in Latin-1 where the profile says UTF-8",
         "Buchungsdatum;Wertstellung;Name;IBAN;Verwendungszweck;Referenz;Soll;Haben;Saldo\n"
         "07.03.2024;;M\xfcller;;Miete;;12,00;;100,00\n",
         "Zeile 2 ist nicht UTF-8-kodiert, wie das Profil „Soll und Haben getrennt“ sagt (Byte 0xFC). Ist "
         "die "
         "Datei in ISO-8859-1 oder Windows-1252?"},
        {"CSV balance that does not follow",
         "Buchungsdatum;Wertstellung;Name;IBAN;Verwendungszweck;Referenz;Soll;Haben;Saldo\n"
         "08.03.2024;;B;;zwei;;;50,00;140,00\n"
         "07.03.2024;;A;;eins;;12,00;;100,00\n",
         "Zeile 2: Der Kontostand 140,00 folgt nicht aus dem davor und dem Betrag 50,00 (erwartet 150,00, "
         "Differenz -10,00). Die Datei wird nicht importiert."},
        {"sum beyond 64 bits", huge,
         "Der Kontoauszug „X“ geht nicht auf: Die Summe seiner Umsätze ist größer, als ein Betrag sein "
         "kann. Die Datei wird nicht importiert."},
        // Files that are no statement at all, as users pick them: the bank's
        // ZIP download, a spreadsheet, the PDF statement, a web page saved
        // instead of the download.
        {"ZIP archive", zipWith("camt053_2024-03-07.xml"),
         "Die Datei ist ein ZIP-Archiv. Bitte die Kontoauszüge darin (camt.053-Dateien) entpacken und "
         "einzeln importieren."},
        {"spreadsheet", zipWith("[Content_Types].xml"),
         "Die Datei ist eine Tabelle (Excel oder LibreOffice), kein Kontoauszug. Bitte als CSV-Datei "
         "speichern oder im Online-Banking als CSV, camt.053 oder MT940 herunterladen."},
        {"old spreadsheet", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0'),
         "Die Datei ist eine Tabelle (Excel oder LibreOffice), kein Kontoauszug. …"},
        {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n",
         "Die Datei ist ein PDF-Dokument, kein Kontoauszug zum Einlesen. Bitte im Online-Banking den "
         "Auszug als camt.053, MT940 oder CSV herunterladen."},
        {"web page", "\xEF\xBB\xBF\n<!DOCTYPE html>\n<html><body>Sitzung abgelaufen</body></html>\n",
         "Die Datei ist eine HTML-Seite, kein Kontoauszug (camt.053, MT940 oder CSV)."},
        {"web page without a doctype",
         "<HTML><head><title>Login</title></head><body><p>x<br></p></body></HTML>",
         "Die Datei ist eine HTML-Seite, kein Kontoauszug …"},
        {"CSV no profile", "Datum;Wert\n01.01.2024;1\n",
         "Die Datei ist kein Kontoauszug im Format camt.053 oder MT940, und kein CSV-Profil passt zu ihren "
         "Spaltenüberschriften (…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lbBankFile file;
        wxString error;
        EXPECT_FALSE(lbReadBankBytes(c.bytes, wxString(), file, error));
        const wxString expected = U(c.message);
        // The ellipsis is for messages whose tail is long or lists things that may grow, such as
        // the column headings of the profiles. It is one character, so cutting one off leaves the
        // part that must match.
        if (expected.EndsWith(U("…")))
            EXPECT_TRUE(error.StartsWith(expected.Left(expected.length() - 1))) << error;
        else
            EXPECT_EQ(error.utf8_string(), expected.utf8_string());
        // Whatever was read before the fault was met must not stay in the file handed back.
        EXPECT_EQ(file.entryCount(), 0u);
    }
}

TEST(BankReaders, Mt940DetailsAndBlocks) {
    // SWIFT blocks around the text, a booking date in January of a value
    // date in December, an ":86:" after the closing balance that belongs to
    // no entry, and a sub-field separator other than "?".
    const std::string bytes =
        "{1:F01BANKDEFFAXXX0000000000}{2:O9400000000000BANKDEFFXXXX00000000000000000000N}{4:\r\n"
        ":20:X\r\n:25:DE02100100100006820101\r\n:60F:D231230EUR10,00\r\n"
        ":61:2312310102C20,00N051NONREF\r\n"
        ":86:051/00GUTSCHRIFT/20KREF+K1/21EREF+NOTPROVIDED/22SVWZ+Zins/32Sparkasse\r\n"
        ":62F:C240102EUR10,00\r\n:86:Info zum Auszug\r\n-}\r\n";
    lbBankFile file;
    wxString error;
    ASSERT_TRUE(lbReadMt940(bytes, file, error)) << error;
    // The debit mark makes the opening balance -10,00, and with 20,00 credited it closes at 10,00.
    // In ":61:" the value date 231231 is followed by the booking day 0102 without a year; taken
    // from the value date the year would be 2023, so it has to move on to 2024. "NONREF" and
    // "NOTPROVIDED" both come out as empty references, and "KREF+K1" does not reach the text.
    EXPECT_EQ(describe(file), (std::vector<std::string>{"S X DE02100100100006820101 -10,00 > 10,00",
                                                        "E 02.01.2024 20,00 [] {20,00|Sparkasse||Zins|}"}));
    // describe() leaves these two out. The value date keeps its own year, and the info is
    // sub-field 00 of the details.
    EXPECT_EQ(file.statements[0].entries[0].valueDate, "31.12.2023");
    EXPECT_EQ(file.statements[0].entries[0].info, "GUTSCHRIFT");

    struct Sepa {
        const char* purpose;
        const char* text;
        const char* e2e;
    };
    // The purpose is what follows "SVWZ+", up to the next mark or the end. Without that mark, the
    // text before the first mark counts, so "Vorweg EREF+E3" gives "Vorweg" and "E3", and a text
    // with no marks is kept whole. "KREF+" ends the part before it, but its own value is dropped.
    for (const Sepa& c : std::vector<Sepa>{
             {"Rechnung 12", "Rechnung 12", ""},
             {"EREF+E1SVWZ+Miete Mai", "Miete Mai", "E1"},
             {"SVWZ+eins EREF+E2 KREF+x", "eins", "E2"},
             {"Vorweg EREF+E3", "Vorweg", "E3"},
         }) {
        wxString text, e2e;
        lbSplitSepaText(c.purpose, text, e2e);
        EXPECT_EQ(text, c.text) << c.purpose;
        EXPECT_EQ(e2e, c.e2e) << c.purpose;
    }
}

TEST(BankReaders, AmountsOfTheReaders) {
    // A group of 0 means that no thousands separator is allowed, and sign says whether a leading
    // plus or minus is. cents counts only where ok is true.
    struct Case {
        const char* text;
        char decimal;
        char group;
        bool sign;
        bool ok;
        int64_t cents;
    };
    // Zeros after the cents are harmless, so "12.34000" is 1234, but "12.345" is refused and not
    // rounded. One decimal means tens of cents: "-1.234.567,8" is -123456780. Once a group point
    // is used, the groups have to be right, which rules out "1234.567,00" as well as "12.34,5". A
    // digit is needed before the decimal mark but not after it: ",50" fails and "1000," passes.
    const std::vector<Case> cases = {
        {"238.00", '.', 0, false, true, 23800},
        {"238", '.', 0, false, true, 23800},
        {"0.5", '.', 0, false, true, 50},
        {"12.34000", '.', 0, false, true, 1234},
        {"12.345", '.', 0, false, false, 0},
        {"-1.00", '.', 0, false, false, 0},
        {"1.234,56", ',', '.', true, true, 123456},
        {"-1.234.567,8", ',', '.', true, true, -123456780},
        {"12.34,5", ',', '.', true, false, 0},
        {"1234.567,00", ',', '.', true, false, 0},
        {"1,234.56", ',', '.', true, false, 0},
        {"-0,00", ',', '.', true, true, 0},
        {"+5", ',', '.', true, true, 500},
        {",50", ',', '.', true, false, 0},
        {"1000,", ',', 0, false, true, 100000},
        {"1234567890123,00", ',', 0, false, false, 0},
        {"123456789012,99", ',', 0, false, true, 12345678901299},
    };
    for (const Case& c : cases) {
        int64_t cents = 0;
        // camt amounts (decimal point) may have five decimals.
        const int decimals = c.decimal == '.' ? 5 : 2;
        EXPECT_EQ(lbBankReadAmount(c.text, c.decimal, c.group, c.sign, cents, decimals), c.ok) << c.text;
        // After a refusal the value of cents is left open on purpose; callers have to go by the
        // result.
        if (c.ok) {
            EXPECT_EQ(cents, c.cents) << c.text;
        }
    }
}

TEST(BankRules, PatternsMatchAnywhereWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"telekom", "Telekom Deutschland GmbH Rechnung", true},
        {"TELEKOM", "telekom", true},
        {"miete*mai", "Hausverwaltung, Miete für Mai 2024", true},
        {"miete*juni", "Hausverwaltung, Miete für Mai 2024", false},
        {"re-????", "Rechnung RE-2024", true},
        {"re-?????", "Rechnung RE-2024", false},
        {"bürobedarf", "BÜROBEDARF März", true},
        {"*", "irgendwas", true},
        {"", "irgendwas", false},
    };
    // The matcher compares what it is given, so both sides are folded beforehand, the pattern by
    // lbPreparePattern and the text by lbFoldCase. Umlauts fold too, as the case with "bürobedarf"
    // shows.
    for (const Case& c : cases)
        EXPECT_EQ(lbPatternMatches(lbPreparePattern(U(c.pattern)), lbFoldCase(U(c.text))), c.matches)
            << c.pattern << " in " << c.text;
    // A pattern made to backtrack ends after length times length steps at most.
    const wxString text(wxUniChar('a'), lbBankMaxText);
    // The text has no "b", so the match must fail, but each star could take any number of the "a"s
    // first. Trying all these divisions would not end in useful time.
    EXPECT_FALSE(lbPatternMatches(lbPreparePattern(wxString("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b")), text));
    // A longer pattern is cut to the limit and not refused, which keeps the bound on the steps for
    // any rule a user writes.
    EXPECT_EQ(lbPreparePattern(wxString(wxUniChar('x'), 5000)).length(), lbBankMaxPattern);
}

TEST(BankProfiles, ShippedProfilesReadAndBadFilesAreNamed) {
    // A profile shipped with the program has to parse without an error, since a user could not
    // correct it.
    for (const char* text : lbShippedProfileTexts()) {
        lbBankProfile p;
        wxString error;
        EXPECT_TRUE(lbParseBankProfile(wxString::FromUTF8(text), p, error)) << error;
    }
    struct Case {
        const char* text;
        const char* error;
    };
    // A line that is wrong by itself is named with its number. What is missing or contradicts
    // shows only once the whole text is read, so those messages have no line. The last two cases
    // break the same rule from both sides: one gives the amount in two ways at once, the other
    // gives "Soll" without its "Haben" and so in no complete way.
    const std::vector<Case> cases = {
        {"Name=X\nBuchungstag=D\nBetrag=B\nFarbe=rot\n", "Zeile 4: unbekannter Schlüssel „Farbe“."},
        {"Name=X\nBuchungstag=D\nBetrag=B\nKodierung=EBCDIC\n",
         "Zeile 4: Kodierung „EBCDIC“ ist keine Kodierung (UTF-8, ISO-8859-1, Windows-1252, automatisch)."},
        {"Buchungstag=D\nBetrag=B\n", "Das Profil hat keinen Namen (Name=…)."},
        {"Name=X\nBetrag=B\n", "Das Profil nennt die Spalte des Buchungstags nicht (Buchungstag=…)."},
        {"Name=X\nBuchungstag=D\nBetrag=B\nSoll=S\nHaben=H\n",
         "Das Profil nennt den Betrag nicht auf genau eine Weise: Betrag=…, oder Betrag=… mit Kennzeichen=…, "
         "oder Soll=… und Haben=…."},
        {"Name=X\nBuchungstag=D\nSoll=S\n",
         "Das Profil nennt den Betrag nicht auf genau eine Weise: Betrag=…, oder Betrag=… mit Kennzeichen=…, "
         "oder Soll=… und Haben=…."},
    };
    for (const Case& c : cases) {
        lbBankProfile p;
        wxString error;
        EXPECT_FALSE(lbParseBankProfile(U(c.text), p, error)) << c.text;
        EXPECT_EQ(error, U(c.error));
    }
}

TEST(BankProfiles, DatabaseProfileReadsItsLayout) {
    // The other tests of the readers need no database; this one makes its own, because profiles of
    // the user are looked for under its Bank/Profile folder.
    lbTestDb books;
    ASSERT_TRUE(books.created);
    wxFileName::Mkdir(books.db + "/Bank/Profile", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // A profile of the database: tab-separated, ISO dates, decimal point.
    lbSpit(books.db + "/Bank/Profile/Eigene.conf",
           "Name=Eigene Bank\nTrennzeichen=TAB\nDatumsformat=JJJJ-MM-TT\nDezimalzeichen=.\n"
           "Buchungstag=Date\nBetrag=Amount\nText=Memo|Memo 2\nGegenseite=Payee\n");
    // This profile has a name and nothing else, so it fails at the first column it must give.
    lbSpit(books.db + "/Bank/Profile/Kaputt.conf", "Name=Kaputt\n");
    wxArrayString problems;
    // A profile that cannot be read is reported under its file name and left out, while the good
    // one beside it still counts. That makes the shipped profiles plus one.
    const std::vector<lbBankProfile> profiles = lbBankProfiles(books.db, &problems);
    EXPECT_EQ(profiles.size(), lbShippedProfileTexts().size() + 1);
    EXPECT_EQ(cellsOf(problems), std::vector<wxString>{U("Kaputt.conf: Das Profil nennt die Spalte des "
                                                         "Buchungstags nicht (Buchungstag=…).")});
    // The headings in the first line lead to the profile. "Text=Memo|Memo 2" joins two columns
    // with a blank into "Books and pens". With the point as decimal mark the comma separates
    // thousands, so "-1,234.50" is -1234,50. The layout has no columns for an own IBAN or a
    // balance: the statement is named after the profile and shows 0,00 twice.
    lbBankFile file;
    wxString error;
    ASSERT_TRUE(
        lbReadBankBytes("Date\tPayee\tMemo\tMemo 2\tAmount\n2024-03-05\tShop\tBooks\tand pens\t-1,234.50\n",
                        books.db, file, error))
        << error;
    EXPECT_EQ(describe(file),
              (std::vector<std::string>{"S Eigene Bank  0,00 > 0,00",
                                        "E 05.03.2024 -1234,50 [] {-1234,50|Shop||Books and pens|}"}));
}

// A profile that names a single-byte encoding and a file that is UTF-8 (the
// bank changed its export): read as Latin-1, every umlaut became two
// characters ("MÃ¼ller") in the records' remarks and in the duplicate keys.
TEST(BankProfiles, AUtf8FileUnderALatin1ProfileIsRefused) {
    lbBankProfile profile;
    wxString error;
    ASSERT_TRUE(lbParseBankProfile("Name=Alte Bank\nKodierung=ISO-8859-1\nBuchungstag=Tag\nBetrag=Betrag\n"
                                   "Gegenseite=Name\n",
                                   profile, error))
        << error;
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        const char* seen; // the other party read, or the message
    };
    // The byte 0xFC before an "l" cannot be UTF-8, so the first file fits its profile. Plain ASCII
    // is the same in both encodings and must not be refused as UTF-8. The third file would be
    // readable as Latin-1 too, since every byte is a character there; that its bytes form valid
    // UTF-8 beyond ASCII is the only sign of the mismatch.
    const std::vector<Case> cases = {
        {"Latin-1 as the profile says", "Tag;Name;Betrag\n05.03.2024;M\xfcller;-12,00\n", true, "Müller"},
        {"plain ASCII", "Tag;Name;Betrag\n05.03.2024;Mueller;-12,00\n", true, "Mueller"},
        {"UTF-8", "Tag;Name;Betrag\n05.03.2024;M\xc3\xbcller;-12,00\n", false,
         "Die Datei ist UTF-8-kodiert, das Profil „Alte Bank“ sagt aber ISO-8859-1; so würden Umlaute "
         "falsch gelesen. Bitte im Profil „Kodierung=UTF-8“ oder „Kodierung=automatisch“ eintragen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lbBankFile file;
        wxString message;
        // The profile is handed over directly, so neither the shipped ones nor a database can
        // answer in its place. The ASSERT comes first because a file that was refused has no entry
        // for at(0) to reach.
        ASSERT_EQ(lbReadBankCsv(c.bytes, {profile}, file, message, wxArrayString()), c.ok) << message;
        if (c.ok)
            EXPECT_EQ(file.statements.at(0).entries.at(0).txs.at(0).counterparty.utf8_string(), c.seen);
        else
            EXPECT_EQ(message.utf8_string(), c.seen);
    }
}

// The single-byte encodings of a profile: Windows-1252 gives the bytes 0x80
// to 0x9F their characters ("€", the German quotes); a byte it leaves empty
// and every such byte under ISO-8859-1 is a control character, which the
// texts of an entry drop. "automatisch" reads a file that is no UTF-8 as
// Windows-1252.
TEST(BankProfiles, SingleByteEncodingsOfTheProfile) {
    struct Case {
        const char* encoding;
        std::string name; // the other party's bytes in the file
        const char* seen;
    };
    // The bytes 0x80, 0x84 and 0x93 are "€", "„" and "“" under Windows-1252 and vanish under
    // ISO-8859-1, while 0xFC is "ü" in both. The second case holds the five bytes for which
    // Windows-1252 has no character. The last repeats the first one's bytes, so "automatisch" must
    // come to the same text.
    const std::vector<Case> cases = {
        {"Windows-1252", "\x80 \x84Kunde\x93 M\xfcller", "€ „Kunde“ Müller"},
        {"Windows-1252", "A\x81\x8d\x8f\x90\x9dZ", "AZ"},
        {"ISO-8859-1", "A\x80\x84\x93Z M\xfcller", "AZ Müller"},
        {"automatisch", "\x80 \x84Kunde\x93 M\xfcller", "€ „Kunde“ Müller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.seen);
        lbBankProfile profile;
        wxString error;
        // Only the encoding differs between the profiles, so a different result can come from
        // nothing else.
        ASSERT_TRUE(lbParseBankProfile(wxString("Name=Bank\nKodierung=") + c.encoding +
                                           "\nBuchungstag=Tag\nBetrag=Betrag\nGegenseite=Name\n",
                                       profile, error))
            << error;
        lbBankFile file;
        wxString message;
        ASSERT_TRUE(lbReadBankCsv("Tag;Name;Betrag\n05.03.2024;" + c.name + ";-12,00\n", {profile}, file,
                                  message, wxArrayString()))
            << message;
        EXPECT_EQ(file.statements.at(0).entries.at(0).txs.at(0).counterparty.utf8_string(), c.seen);
    }
}
