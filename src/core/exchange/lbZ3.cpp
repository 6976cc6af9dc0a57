/*
 * Turns one year of a bookkeeping database into a data export of five CSV tables and an index.xml
 * that describes them in the form of the Beschreibungsstandard. kTables is the shared plan: the
 * Csv class takes its header rows from it, lbZ3IndexXml its descriptions, and lbBuildZ3 the file
 * names, so a change there must be matched by the code that fills the rows. lbBuildZ3 checks the
 * optional DTD, reads the books and assembles all files in memory; lbExportZ3 passes them on for
 * writing once that has succeeded. Because index.xml uses the constructs in kGrammar, a DTD is
 * accepted only if it declares those elements with the same content models.
 */
#include "core/exchange/lbZ3.h"

#include "core/accounts/lbKCOb.h"
#include "core/accounts/lbLineScan.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbChain.h"
#include "core/exchange/lbDatev.h"
#include "core/exchange/lbJournalRecords.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdio>
#include <map>

namespace {

using T = lbZ3Type;

// Position matters twice. lbBuildZ3 picks the tables by index 0 to 4, and it appends the fields of
// a row in the order of the columns here, with no check that the two agree. Inserting or moving a
// table or column therefore means changing the matching calls there. Key columns must stand first
// in their table, since the DTD model of VariableLength wants the VariablePrimaryKey elements
// ahead of the VariableColumn elements and index.xml keeps this order. The values after the type
// are accuracy, maximum length, key flag and time pattern.
const std::vector<lbZ3Table> kTables = {
    {"buchungsjournal.csv",
     "Buchungsjournal",
     "Jede Buchungsseite jedes Buchungssatzes der Monatsjournale des Jahres",
     true,
     {
         {"Satznummer", "Laufende Nummer des Buchungssatzes (Belegfeld 1 im DATEV-Stapel: LD<Jahr>-<Nummer>)",
          T::Numeric, 0, 0, true},
         {"Position", "Buchungsseite innerhalb des Satzes, ab 1, in der Folge der Zeilen (Soll vor Haben)",
          T::Numeric, 0, 0, true},
         {"Buchungsdatum", "Buchungsdatum des Satzes", T::Date},
         {"Buchungszeit", "Uhrzeit des Zeitstempels des Satzes", T::AlphaNumeric, 0, 8, false, "HH:MM:SS"},
         {"Belegdatum", "Eingangsdatum des Belegs (Feld Eingang), leer ohne Datum", T::Date},
         {"Konto", "Konto dieser Buchungsseite", T::AlphaNumeric, 0, 64},
         {"Kontobezeichnung", "Name des Kontos, wie er im Journal steht", T::AlphaNumeric},
         {"Gegenkonto", "Erstes Konto der anderen Seite des Satzes", T::AlphaNumeric, 0, 64},
         {"Betrag", "Betrag in Euro", T::Numeric, 2},
         {"Seite", "S Soll, H Haben", T::AlphaNumeric, 0, 1},
         {"Beleg", "Dateiname des Belegs im Verzeichnis Belege", T::AlphaNumeric},
         {"Buchungstext", "Bemerkung der Zeile", T::AlphaNumeric},
         {"Journaldatei", "Monatsjournal im Verzeichnis Journal", T::AlphaNumeric},
         {"Journalzeile", "Zeile im Monatsjournal, ab 1 (Datei und Zeile der Prüfkette)", T::Numeric},
     },
     {{"Konto", "Kontenplan", "Konto"}, {"Gegenkonto", "Kontenplan", "Konto"}}},
    {"kontenplan.csv",
     "Kontenplan",
     "Die Kontenliste mit Kontoart und DATEV-Konto",
     false,
     {
         {"Konto", "Kontonummer", T::AlphaNumeric, 0, 64, true},
         {"Bezeichnung", "Name des Kontos", T::AlphaNumeric},
         {"Kontoart",
          "BSA aktives Bestandskonto, BSP passives Bestandskonto, EFA Aufwand, EFE Ertrag, GVR Abschluss, "
          "sonst sonstiges Konto",
          T::AlphaNumeric},
         {"Bemerkung", "Bemerkung zum Konto", T::AlphaNumeric},
         {"DATEV-Konto", "Konto im DATEV-Kontenrahmen des Steuerberaters, leer ohne Zuordnung",
          T::AlphaNumeric, 0, 9},
     },
     {}},
    {"summen_salden.csv",
     "Summen- und Saldenliste",
     "Soll- und Habensummen und Saldo jedes Kontos mit Buchungen im Jahr, aus dem Buchungsjournal",
     true,
     {
         {"Konto", "Kontonummer", T::AlphaNumeric, 0, 64, true},
         {"Bezeichnung", "Name des Kontos", T::AlphaNumeric},
         {"Kontoart", "Schlüssel der Kontoart wie im Kontenplan", T::AlphaNumeric},
         {"Summe Soll", "Summe der Sollbuchungen des Jahres", T::Numeric, 2},
         {"Summe Haben", "Summe der Habenbuchungen des Jahres", T::Numeric, 2},
         {"Saldo", "Betrag des Saldos", T::Numeric, 2},
         {"Saldoseite", "S Sollsaldo, H Habensaldo, N ausgeglichen", T::AlphaNumeric, 0, 1},
     },
     {{"Konto", "Kontenplan", "Konto"}}},
    {"protokoll.csv",
     "Protokoll",
     "Das Änderungsprotokoll der Datenbank (Kontenänderungen, Abschlüsse, Exporte, Sicherungen, Prüfungen)",
     false,
     {
         {"Nr", "Laufende Nummer des Eintrags", T::Numeric, 0, 0, true},
         {"Datum", "Tag des Eintrags", T::Date},
         {"Zeit", "Uhrzeit des Eintrags", T::AlphaNumeric, 0, 8, false, "HH:MM:SS"},
         {"Ereignis", "Art des Ereignisses", T::AlphaNumeric},
         {"Objekt", "Was sich geändert hat", T::AlphaNumeric},
         {"Alt", "Alter Wert", T::AlphaNumeric},
         {"Neu", "Neuer Wert", T::AlphaNumeric},
         {"Programmversion", "Programm und Version", T::AlphaNumeric},
     },
     {}},
    {"pruefkette.csv",
     "Prüfkette",
     "Die Hash-Kette über Journalzeilen, Belege, Protokoll und Abschlüsse: Kette(n) = SHA-256(Kette(n-1) "
     "\";\" P(n)) mit P(n) = Nr;Art;Datei;Zeile;Inhalt;Datum Zeit; (Datum und Zeit durch ein Leerzeichen "
     "verbunden, wie sie in Journal/Pruefkette.csv stehen), Kette(-1) = LODO-KETTE-1",
     false,
     {
         {"Nr", "Laufende Nummer des Eintrags, ab 0", T::Numeric, 0, 0, true},
         {"Art",
          "G Beginn, Z Journalzeile, A übernommene Journalzeile, B Belegdatei, P Protokollzeile, M "
          "Monatsabschluss, "
          "J Jahresabschluss",
          T::AlphaNumeric, 0, 1},
         {"Datei", "Datei relativ zum Datenbankverzeichnis (bei G die Kennung der Datenbank)",
          T::AlphaNumeric},
         {"Zeile", "Zeile in der Datei, ab 1 (bei M die Zeilenzahl)", T::Numeric},
         {"Inhalt", "SHA-256 der Zeile oder Datei", T::AlphaNumeric, 0, 64},
         {"Datum", "Tag des Eintrags", T::Date},
         {"Zeit", "Uhrzeit des Eintrags", T::AlphaNumeric, 0, 8, false, "HH:MM:SS"},
         {"Kette", "Kettenwert SHA-256", T::AlphaNumeric, 0, 64},
     },
     {}},
};

// The grammar index.xml is written against: each element it uses with its
// content model in the DTD of the Beschreibungsstandard (versions 1.5 and
// 1.6 declare them alike).
const std::pair<const char*, const char*> kGrammar[] = {
    {"DataSet", "(Extension*, Version, DataSupplier?, Command*, Media+, Command*)"},
    {"Version", "(#PCDATA)"},
    {"Media", "(Name, Command*, Table*, Command*, AcceptNoTables?)"},
    {"Name", "(#PCDATA)"},
    {"Table",
     "(URL, Name?, Description?, Validity?, (ANSI | Macintosh | OEM | UTF16 | UTF7 | UTF8)?, "
     "(DecimalSymbol, DigitGroupingSymbol)?, SkipNumBytes?, Range?, Epoch?, (VariableLength | FixedLength))"},
    {"URL", "(#PCDATA)"},
    {"Description", "(#PCDATA)"},
    {"Validity", "(Range, Format?)"},
    {"Range", "(From, (To | Length)?)"},
    {"From", "(#PCDATA)"},
    {"To", "(#PCDATA)"},
    {"Format", "(#PCDATA)"},
    {"UTF8", "EMPTY"},
    {"DecimalSymbol", "(#PCDATA)"},
    {"DigitGroupingSymbol", "(#PCDATA)"},
    {"VariableLength", "(ColumnDelimiter?, RecordDelimiter?, TextEncapsulator?, ((VariablePrimaryKey+, "
                       "VariableColumn*) | (VariableColumn+)), ForeignKey*)"},
    {"ColumnDelimiter", "(#PCDATA)"},
    {"RecordDelimiter", "(#PCDATA)"},
    {"TextEncapsulator", "(#PCDATA)"},
    {"VariablePrimaryKey", "(Name, Description?, (Numeric | (AlphaNumeric, MaxLength?) | Date), Map*)"},
    {"VariableColumn", "(Name, Description?, (Numeric | (AlphaNumeric, MaxLength?) | Date), Map*)"},
    {"Numeric", "((ImpliedAccuracy | Accuracy)?)"},
    {"Accuracy", "(#PCDATA)"},
    {"AlphaNumeric", "EMPTY"},
    {"MaxLength", "(#PCDATA)"},
    {"Date", "(Format?)"},
    {"Map", "(Description?, From, To)"},
    {"ForeignKey", "(Name+, References, Alias*)"},
    {"References", "(#PCDATA)"},
    {"Alias", "(From, To)"},
};

// Lets two content models compare equal when they differ only in spacing or line breaks, so
// "(From, To)" and "(From,To)" both become "(From,To)".
std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (!lbIsWhite(c))
            out += c;
    return out;
}

// Writes one element on a line of its own. The text is expected as UTF-8 and is escaped, while the
// name goes out as it is and must already be a valid element name. Content that must reach the
// file unescaped has to be appended directly instead.
void element(std::string& out, int indent, const char* name, const std::string& text) {
    out.append(static_cast<std::size_t>(indent), ' ');
    out += std::string("<") + name + ">";
    out += lbToUtf8(lbGHtm::escape(wxString::FromUTF8(text)));
    out += std::string("</") + name + ">\n";
}

// ---- the CSV tables --------------------------------------------------------------

// One table's text: fields appended one by one, rows ended by CR LF.
class Csv {
public:
    explicit Csv(const lbZ3Table& table) {
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            alpha(table.columns[i].name);
        end();
    }
    // An empty text leaves the field bare, without quotes, but its separator is still written so
    // that later columns keep their place. Inner quotes are doubled: a"b becomes "a""b". Line
    // breaks, tabs and NUL characters turn into blanks, which keeps each record on one physical
    // line.
    void alpha(const std::string& text) {
        sep();
        if (text.empty())
            return;
        m_out += '"';
        for (const char c : text) {
            if (c == '"')
                m_out += '"';
            m_out += (c == '\r' || c == '\n' || c == '\t' || c == '\0') ? ' ' : c;
        }
        m_out += '"';
    }
    void number(int64_t v) {
        sep();
        // The longest 64-bit value has 19 digits and a sign, so 24 bytes hold it with its
        // terminator.
        char text[24];
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
        m_out += text;
    }
    // Formats an amount held in cents by integer arithmetic alone, so no rounding can occur:
    // 123456 gives 1234,56 and -1205 gives -12,05. The comma is the DecimalSymbol declared in
    // index.xml.
    void cents(int64_t v) {
        sep();
        char text[32];
        const int64_t m = v < 0 ? -v : v;
        // The sign is taken from v and printed separately, because the euro part alone would lose
        // it: for -5 the quotient is 0, and the result must be -0,05. The two-digit padding keeps
        // 5 cents from reading as 0,5.
        std::snprintf(text, sizeof text, "%s%lld,%02lld", v < 0 ? "-" : "", static_cast<long long>(m / 100),
                      static_cast<long long>(m % 100));
        m_out += text;
    }
    // Appends without quoting or replacing anything, so the text must hold no semicolon, quote or
    // line break. It serves dates and digit strings that were checked beforehand; an empty text
    // gives an empty field.
    void raw(const std::string& text) {
        sep();
        m_out += text;
    }
    void end() {
        m_out += "\r\n";
        // The next field starts a row and must get no separator before it.
        m_first = true;
    }
    // Moves the text out, so this is the last call on a table.
    std::string take() { return std::move(m_out); }
    void reserve(std::size_t n) { m_out.reserve(n); }

private:
    // Each appending method calls this before it writes, even for an empty value. The number of
    // separators thus depends on the number of calls and not on what the fields contain.
    void sep() {
        if (!m_first)
            m_out += ';';
        m_first = false;
    }
    std::string m_out;
    bool m_first = true;
};

// "dd.mm.yyyy" of a text that begins with a date, else empty.
std::string dateOf(const std::string& text) {
    int d = 0, m = 0, y = 0;
    // The numbers read are not needed, only the verdict that a date stands at the start; the first
    // ten characters are then copied as they are.
    return lbReadDatePrefix(text, d, m, y) ? text.substr(0, 10) : std::string();
}

// "hh:mm:ss" after the date of a stamp, else empty.
std::string timeOf(const std::string& text) {
    // In "31.12.2024 08:15:30" the time starts at index 11 and its colons are at 13 and 16, so the
    // stamp needs at least 19 characters. Only the date and the colons are tested, not the digits
    // of the time.
    if (text.size() >= 19 && !dateOf(text).empty() && text[13] == ':' && text[16] == ':')
        return text.substr(11, 8);
    return std::string();
}

// What the account list says about an account besides its number, which is the key of the map in
// lbBuildZ3. Fields absent from a short line stay empty.
struct Account {
    wxString name;
    wxString type;
    wxString remark;
};

// Accepts only names that can stand unescaped in the DOCTYPE line and serve as a plain file name
// in the export: ASCII letters, digits, dot, hyphen and underscore, at most 100 characters. The
// ending is compared without regard to case, so "GDPDU.DTD" passes, while a blank, a quote or an
// umlaut is refused.
bool plainDtdName(const wxString& name) {
    if (!name.Lower().EndsWith(".dtd") || name.length() > 100)
        return false;
    for (wxUniChar c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

const char* const lbZ3ConfName = "Z3.conf";

bool lbReadZ3Options(const wxString& db, lbZ3Options& options) {
    // Resets first, so a caller that gets false holds default options and not those of an earlier
    // call.
    options = lbZ3Options();
    lbExportOptions values;
    if (db.empty() || !lbReadExportOptions(lbDbPaths(db).templatesFile(lbZ3ConfName), values))
        return false;
    values.get("Zielverzeichnis", options.target);
    values.get("DTD", options.dtd);
    return true;
}

// The two keys must stay the same as those lbReadZ3Options asks for, or saved settings would no
// longer be found.
bool lbWriteZ3Options(const wxString& db, const lbZ3Options& options) {
    return lbWriteExportOptions(db, lbDbPaths(db).templatesFile(lbZ3ConfName),
                                {{"Zielverzeichnis", options.target}, {"DTD", options.dtd}});
}

const std::vector<lbZ3Table>& lbZ3Tables() {
    return kTables;
}

// Named in the DOCTYPE line when no DTD file is chosen. lbBuildZ3 then puts no DTD among the files
// and says so in its message.
const char* const lbZ3DefaultDtd = "gdpdu-01-03-2019.dtd";

// Appends the elements in the order that the content models in kGrammar prescribe, so moving a
// block can make the result invalid against the DTD. The DTD name goes into the DOCTYPE line
// unescaped; lbBuildZ3 has passed a chosen name through plainDtdName before. The year only sets
// the media name and the validity ranges, as the table structure is the same for each year.
std::string lbZ3IndexXml(int year, const wxString& dtdName) {
    char from[16], to[16];
    std::snprintf(from, sizeof from, "01.01.%04d", year);
    std::snprintf(to, sizeof to, "31.12.%04d", year);
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE DataSet SYSTEM \"" +
                    lbToUtf8(dtdName) + "\">\n<DataSet>\n";
    element(x, 2, "Version", "1.0");
    x += "  <Media>\n";
    element(x, 4, "Name", "Lodo Datenüberlassung " + std::to_string(year));
    for (const lbZ3Table& t : kTables) {
        x += "    <Table>\n";
        element(x, 6, "URL", t.url);
        element(x, 6, "Name", t.name);
        element(x, 6, "Description", t.description);
        // Only tables limited to the exported year state a validity. The account list, change log
        // and hash chain are exported without a year filter and so claim no period.
        if (t.ofYear) {
            x += "      <Validity>\n        <Range>\n";
            element(x, 10, "From", from);
            element(x, 10, "To", to);
            x += "        </Range>\n";
            element(x, 8, "Format", "DD.MM.YYYY");
            x += "      </Validity>\n";
        }
        x += "      <UTF8/>\n";
        element(x, 6, "DecimalSymbol", ",");
        // The grammar allows the two symbols only as a pair, so the grouping symbol is declared
        // although Csv::cents writes no grouping.
        element(x, 6, "DigitGroupingSymbol", ".");
        x += "      <Range>\n";
        element(x, 8, "From", "2");
        x += "      </Range>\n      <VariableLength>\n";
        element(x, 8, "ColumnDelimiter", ";");
        // Appended directly because element() would escape the ampersands, and the character
        // references for CR and LF would then be read as plain text. They must match what Csv::end
        // writes.
        x += "        <RecordDelimiter>&#13;&#10;</RecordDelimiter>\n";
        element(x, 8, "TextEncapsulator", "\"");
        for (const lbZ3Column& c : t.columns) {
            const char* kind = c.key ? "VariablePrimaryKey" : "VariableColumn";
            x += std::string("        <") + kind + ">\n";
            element(x, 10, "Name", c.name);
            element(x, 10, "Description", c.description);
            switch (c.type) {
            case T::Numeric:
                // An accuracy of 2 yields an Accuracy element; 0 yields an empty Numeric, which
                // stands for whole numbers such as the record number.
                if (c.accuracy > 0) {
                    x += "          <Numeric>\n";
                    element(x, 12, "Accuracy", std::to_string(c.accuracy));
                    x += "          </Numeric>\n";
                } else {
                    x += "          <Numeric/>\n";
                }
                break;
            case T::AlphaNumeric:
                x += "          <AlphaNumeric/>\n";
                // MaxLength follows AlphaNumeric as a sibling and is not nested in it, as the
                // grammar demands. A length of 0 means that no limit is stated.
                if (c.maxLength > 0)
                    element(x, 10, "MaxLength", std::to_string(c.maxLength));
                break;
            case T::Date:
                x += "          <Date>\n";
                element(x, 12, "Format", "DD.MM.YYYY");
                x += "          </Date>\n";
                break;
            }
            // The grammar has no time type, so a time column is declared AlphaNumeric and carries
            // its pattern in a Map, with the same text in From and To.
            if (c.time) {
                x += "          <Map>\n";
                element(x, 12, "From", c.time);
                element(x, 12, "To", c.time);
                x += "          </Map>\n";
            }
            x += std::string("        </") + kind + ">\n";
        }
        for (const lbZ3ForeignKey& k : t.foreignKeys) {
            x += "        <ForeignKey>\n";
            element(x, 10, "Name", k.column);
            element(x, 10, "References", k.references);
            // An alias is needed only when the column is called differently in the referenced
            // table. Gegenkonto refers to Konto in the Kontenplan and gets one; Konto refers to a
            // column of the same name and gets none.
            if (std::string(k.column) != k.to) {
                x += "          <Alias>\n";
                element(x, 12, "From", k.column);
                element(x, 12, "To", k.to);
                x += "          </Alias>\n";
            }
            x += "        </ForeignKey>\n";
        }
        x += "      </VariableLength>\n    </Table>\n";
    }
    x += "  </Media>\n</DataSet>\n";
    return x;
}

// Returns an empty text if the DTD fits, else a message for the user. This is a comparison with
// kGrammar and not a full DTD parser: elements that index.xml does not use may be declared in any
// way, and attribute lists or entities are not looked at.
wxString lbZ3DtdProblem(const std::string& bytes) {
    if (bytes.size() > static_cast<std::size_t>(lbZ3MaxDtdSize))
        return U("Die Datei ist keine DTD des Beschreibungsstandards: sie ist zu groß.");
    // The element declarations outside comments, their models without blanks.
    std::map<std::string, std::string> declared;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t comment = bytes.find("<!--", pos);
        const std::size_t decl = bytes.find("<!ELEMENT", pos);
        // Without a further declaration the rest of the file cannot matter, not even an open
        // comment.
        if (decl == std::string::npos)
            break;
        // A comment that opens before the next declaration is skipped as a whole, since it may
        // contain a disabled declaration that must not count. An unclosed one ends the scan, and
        // elements not yet found are then reported as undeclared.
        if (comment != std::string::npos && comment < decl) {
            const std::size_t close = bytes.find("-->", comment + 4);
            if (close == std::string::npos)
                break;
            pos = close + 3;
            continue;
        }
        const std::size_t end = bytes.find('>', decl);
        if (end == std::string::npos)
            break;
        // Nine is the length of "<!ELEMENT". From "<!ELEMENT Range (From, (To | Length)?)>" the
        // first loop skips to the name, the second finds its end, and the stored pair is "Range"
        // and "(From,(To|Length)?)". If a name is declared twice, the later model replaces the
        // earlier one.
        std::size_t i = decl + 9;
        while (i < end && lbIsWhite(bytes[i]))
            ++i;
        std::size_t n = i;
        while (n < end && !lbIsWhite(bytes[n]))
            ++n;
        declared[bytes.substr(i, n - i)] = withoutBlanks(bytes.substr(n, end - n));
        pos = end + 1;
    }
    // Stops at the first mismatch in the order of kGrammar, so the message names one element even
    // when several are wrong.
    for (const auto& [name, model] : kGrammar) {
        const auto it = declared.find(name);
        if (it == declared.end())
            return U("Die Datei ist keine DTD des Beschreibungsstandards: das Element ") + name +
                   " ist nicht deklariert.";
        if (it->second != withoutBlanks(model))
            return U("Die Datei ist keine DTD des Beschreibungsstandards: das Element ") + name +
                   U(" ist anders deklariert, als index.xml es braucht.");
    }
    return wxString();
}

// Assembles the export in memory and writes nothing to disk. Each failure returns early with a
// message, and ok is set only at the very end, so callers must test ok before using the files. A
// message can also accompany success, as a note that no DTD was supplied. Journal rows and account
// sums come from the same pass, which keeps the trial balance in step with the journal table.
lbZ3Build lbBuildZ3(const wxString& db, int year, const wxString& dtdPath) {
    lbZ3Build build;
    const lbDbPaths paths(db);

    // The DTD first: a wrong file stops the export before the work.
    wxString dtdName = lbZ3DefaultDtd;
    // Stays empty only if no path was given, because an empty file fails lbZ3DtdProblem at the
    // first element. The end of the method relies on this to tell the two cases apart.
    std::string dtd;
    if (!dtdPath.empty()) {
        dtdName = wxFileName(dtdPath).GetFullName();
        if (!plainDtdName(dtdName)) {
            build.message = "Der Name der DTD-Datei \"" + dtdName +
                            U("\" muss auf .dtd enden und darf nur Buchstaben, Ziffern, Punkt, Binde- und "
                              "Unterstrich enthalten.");
            return build;
        }
        wxStructStat st;
        // The size is tested before reading so that a huge file picked by mistake is not loaded.
        // If wxStat fails, the read that follows reports the problem.
        if (wxStat(dtdPath, &st) == 0 && st.st_size > lbZ3MaxDtdSize) {
            build.message = U("Die DTD-Datei \"") + dtdPath +
                            U("\" ist zu groß für eine DTD des Beschreibungsstandards.");
            return build;
        }
        if (!lbReadFileBytes(dtdPath, dtd)) {
            build.message = U("Die DTD-Datei \"") + dtdPath + U("\" kann nicht gelesen werden.");
            return build;
        }
        const wxString problem = lbZ3DtdProblem(dtd);
        if (!problem.empty()) {
            build.message = "\"" + dtdPath + "\": " + problem;
            return build;
        }
    }

    // The account list and the DATEV accounts.
    std::map<std::string, Account> accounts;
    // Remembers the sequence of the account list, which the map loses by sorting the numbers as
    // text: there "1000" comes before "200".
    std::vector<std::string> order;
    // A file that is there and cannot be read stops the export: a table
    // left empty would look like books without it.
    auto unreadable = [&build](const wxString& path) {
        build.message = U("Die Datei \"") + path +
                        U("\" kann nicht gelesen werden; ohne sie wären die Daten unvollständig.");
        return build;
    };
    wxString accountList;
    // A missing list is accepted and leaves the accounts empty; only one that exists but cannot be
    // read ends the build.
    if (!lbReadTextFile(paths.accountList(), accountList) && wxFileName::Exists(paths.accountList()))
        return unreadable(paths.accountList());
    wxArrayString f;
    for (const wxString& line : lbSplitLines(accountList)) {
        if (lbKCOb::getArrayStr(line, f, -1, ';') < 1)
            continue;
        const std::string nr = lbToUtf8(wxString(f[0]).Trim(true).Trim(false));
        // The first line for an account number wins. A repeated number would otherwise appear
        // twice in the chart, where Konto is the primary key.
        if (nr.empty() || accounts.count(nr))
            continue;
        accounts[nr] = {f.size() > 1 ? f[1] : wxString(), f.size() > 2 ? f[2] : wxString(),
                        f.size() > 3 ? f[3] : wxString()};
        order.push_back(nr);
    }
    lbDatevMap map;
    // Any result other than Unreadable goes on with the entries in the map, and accounts without
    // an entry get an empty DATEV column.
    if (lbReadDatevMap(db, map) == lbDatevRead::Unreadable)
        return unreadable(lbDatevMapPath(db));
    std::map<std::string, std::string> datev;
    for (const lbDatevMapEntry& e : map)
        datev[lbToUtf8(e.account)] = lbToUtf8(e.datev);

    // The journal, one row per booking side, and the sums per account.
    struct Sums {
        int64_t debit = 0;
        int64_t credit = 0;
        std::string name; // from the journal, for an account not in the list
    };
    std::map<std::string, Sums> sums;
    Csv journal(kTables[0]);
    lbJournalMonth month;
    for (int m = 0; m < 12; ++m) {
        wxString error;
        if (!lbReadJournalMonth(db, m, year, month, error)) {
            build.message = error;
            return build;
        }
        journal.reserve(month.records.size() * 400);
        const std::string file = lbToUtf8(month.fileName);
        for (const lbJournalRecord& r : month.records) {
            // The record number is part of the primary key of the journal table, so a record
            // without a positive one stops the whole export and is not left out silently.
            if (r.nr <= 0) {
                build.message = "Der " + lbRecordLabel(month, r) + " hat keine Satznummer.";
                return build;
            }
            const std::string date = dateOf(r.stamp);
            const std::string time = timeOf(r.stamp);
            std::string firstDebit, firstCredit;
            for (const lbJournalLine& l : r.lines) {
                if (firstDebit.empty())
                    firstDebit = l.debit.account;
                if (firstCredit.empty())
                    firstCredit = l.credit.account;
            }
            // Counts the used sides through all lines of the record and, with the record number,
            // forms the key of the row. Two lines with both sides filled give 1 to 4; an unused
            // side consumes no number, so there are no gaps.
            int64_t position = 0;
            for (const lbJournalLine& l : r.lines) {
                const std::pair<const lbJournalSide*, char> sides[] = {{&l.debit, 'S'}, {&l.credit, 'H'}};
                for (const auto& [side, s] : sides) {
                    if (!side->used())
                        continue;
                    journal.number(r.nr);
                    journal.number(++position);
                    journal.raw(date);
                    journal.alpha(time);
                    journal.raw(dateOf(l.receipt));
                    journal.alpha(side->account);
                    journal.alpha(side->name);
                    journal.alpha(s == 'S' ? firstCredit : firstDebit);
                    journal.cents(side->cents);
                    journal.alpha(s == 'S' ? "S" : "H");
                    journal.alpha(l.voucher);
                    journal.alpha(l.remark);
                    journal.alpha(file);
                    journal.number(l.line);
                    journal.end();
                    // The entry is created with zero sums on first use. The first non-empty name
                    // found in the journal is kept as a fallback for accounts that the list lacks.
                    Sums& sum = sums[side->account];
                    (s == 'S' ? sum.debit : sum.credit) += side->cents;
                    if (sum.name.empty())
                        sum.name = side->name;
                    ++build.sides;
                }
            }
            ++build.records;
        }
    }

    Csv chart(kTables[1]);
    for (const std::string& nr : order) {
        const Account& a = accounts[nr];
        chart.alpha(nr);
        chart.alpha(lbToUtf8(a.name));
        chart.alpha(lbToUtf8(a.type));
        chart.alpha(lbToUtf8(a.remark));
        const auto d = datev.find(nr);
        chart.alpha(d != datev.end() ? d->second : std::string());
        chart.end();
    }

    // The trial balance in the order of the account list, then the accounts
    // of the journal that the list lacks.
    Csv balance(kTables[2]);
    // Writes one account's row, preferring name and type from the account list; without an entry
    // there the name comes from the journal and the type stays empty. The balance carries no sign,
    // its side is a column of its own: a debit of 150000 cents and a credit of 30000 give 1500,00,
    // 300,00, 1200,00 and S. Equal sums give 0,00 and N.
    auto balanceRow = [&](const std::string& nr, const Sums& s) {
        const auto a = accounts.find(nr);
        balance.alpha(nr);
        balance.alpha(a != accounts.end() ? lbToUtf8(a->second.name) : s.name);
        balance.alpha(a != accounts.end() ? lbToUtf8(a->second.type) : std::string());
        balance.cents(s.debit);
        balance.cents(s.credit);
        balance.cents(s.debit > s.credit ? s.debit - s.credit : s.credit - s.debit);
        balance.alpha(s.debit > s.credit ? "S" : s.credit > s.debit ? "H" : "N");
        balance.end();
    };
    // Accounts without bookings in the year have no entry in sums and so get no row.
    for (const std::string& nr : order) {
        const auto s = sums.find(nr);
        if (s != sums.end())
            balanceRow(nr, s->second);
    }
    for (const auto& [nr, s] : sums)
        if (!accounts.count(nr))
            balanceRow(nr, s);

    // Keeps a numeric column free of other text: anything but digits becomes an empty field. The
    // limit of 18 digits ensures that the value fits a signed 64-bit integer, whose maximum has
    // 19. Accepted text is copied unchanged, leading zeros included.
    auto numberOr = [](Csv& csv, const std::string& text) {
        bool digits = !text.empty() && text.size() < 19;
        for (const char c : text)
            digits = digits && c >= '0' && c <= '9';
        if (digits)
            csv.raw(text);
        else
            csv.raw(std::string());
    };
    Csv log(kTables[3]);
    lbMemRows changes(lbChangeLogColumnCount);
    if (lbReadChangeLog(db, changes) < 0)
        return unreadable(paths.changeLogFile());
    // Column 1 of the change log holds date and time together and is split over two fields, so a
    // row has one field more than lbChangeLogColumnCount. That sum must equal the eight columns of
    // the Protokoll table.
    for (int r = 0; r < changes.rowCount(); ++r) {
        auto at = [&](int c) { return lbToUtf8(changes.cell(r, c)); };
        numberOr(log, at(0));
        log.raw(dateOf(at(1)));
        log.alpha(timeOf(at(1)));
        for (int c = 2; c < lbChangeLogColumnCount; ++c)
            log.alpha(at(c));
        log.end();
    }

    Csv chain(kTables[4]);
    std::string chainBytes;
    // A database without a chain file gets a table with only the header row, as index.xml lists
    // all five tables in any case.
    if (wxFileName::Exists(paths.chainFile())) {
        if (!lbReadFileBytes(paths.chainFile(), chainBytes))
            return unreadable(paths.chainFile());
        lbChainEntry e;
        for (const lbRawLine& raw : lbSplitRawLines(chainBytes)) {
            if (!lbParseChainEntry(chainBytes.substr(raw.begin, raw.length), e))
                continue;
            chain.number(e.nr);
            chain.alpha(std::string(1, e.kind));
            chain.alpha(e.file);
            chain.number(e.line);
            chain.alpha(e.content);
            // Date and time are split here, while the chain value is formed over both joined by a
            // blank. The description of the table in kTables tells the reader how to put them
            // together again.
            chain.raw(dateOf(e.time));
            chain.alpha(timeOf(e.time));
            chain.alpha(e.value);
            chain.end();
        }
    }

    // The CSV names come from kTables, the same source as the URL elements, so index.xml points at
    // the files that are delivered. The DTD is added with its bytes unchanged, under the name used
    // in the DOCTYPE line.
    build.files.push_back({"index.xml", lbZ3IndexXml(year, dtdName)});
    if (!dtd.empty())
        build.files.push_back({dtdName, dtd});
    build.files.push_back({kTables[0].url, journal.take()});
    build.files.push_back({kTables[1].url, chart.take()});
    build.files.push_back({kTables[2].url, balance.take()});
    build.files.push_back({kTables[3].url, log.take()});
    build.files.push_back({kTables[4].url, chain.take()});
    // This is a note and not an error: the build still succeeds, and lbExportZ3 shows the text
    // below the counts.
    if (dtd.empty())
        build.message = "Die DTD des Beschreibungsstandards (" + dtdName +
                        U(") liegt nicht bei; sie gehört unverändert neben index.xml.");
    build.ok = true;
    return build;
}

// Runs in three steps, each of which can end the export with its own message: the start check, the
// build and the writing. Since the build comes before lbWriteExport, a faulty DTD or an unreadable
// journal ends the export before any of its files are handed over for writing.
lbExportResult lbExportZ3(const wxString& db, const wxString& dir, int year, const wxString& dtdPath) {
    lbExportResult result;
    result.message = lbExportStartProblem(db, dir);
    if (!result.message.empty())
        return result;
    lbZ3Build build = lbBuildZ3(db, year, dtdPath);
    if (!build.ok) {
        result.message = build.message;
        return result;
    }
    // Replaces the whole result, so the counts and the DTD note can only be appended afterwards,
    // and only if writing succeeded.
    result = lbWriteExport(db, dir, build.files, wxString::Format(U("Datenträgerüberlassung %d"), year));
    if (!result.ok)
        return result;
    result.message += "\n" + lbCountOf(build.records, "Buchungssatz", "Buchungssätze") + " mit " +
                      lbCountOf(build.sides, "Buchungsseite", "Buchungsseiten") + ".";
    if (!build.message.empty())
        result.message += "\n" + build.message;
    return result;
}
