// Writes the six reference structure files under reference/XML and
// reference/BDF with the program's own structure writer. The lines follow
// the statement forms of the German commercial code (HGB §275 profit and
// loss, §266 balance sheet); the accounts of the shipped standard chart
// (reference/CSV/Kontenliste.csv) are assigned by number ranges of their
// IKR classes. Run once after changing a form:
//   cmake --build build --target make_structures && ./build/tests/make_structures
// The core test ReferenceStructures checks the files it wrote.
#include "core/statements/lbStXml.h"
#include "core/store/lbFileIO.h"

#include <wx/filefn.h>
#include <wx/init.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

// One line: level, element code, type, name (UTF-8) and the accounts of the
// chart it takes, as ranges of numbers ("6000-6082,6100"); only accounts of
// the line's type are taken.
struct Def {
    // Nesting depth, 0 for the outermost lines; a line belongs under the nearest line above it
    // with a smaller level, so the order of a table's entries carries the structure and must be
    // kept.
    int level;
    // Not derivable from level: 'U' stands at level 1 under "Materialaufwand" but at level 2 under
    // "Sachanlagen", so both have to be given.
    char code;
    // Compared exactly with the third field of the chart's lines, and also written to the
    // structure file. The "Sum" and "NNN" lines have no ranges, so for them the comparison is not
    // reached.
    const char* type;
    const char* name;
    // Both ends of a range are included. Leave it empty for headings and result lines; a range
    // that is given must match at least one account of the line's type, or the run ends with
    // status 1.
    const char* ranges;
};

// ---- profit and loss, HGB §275 -------------------------------------------

// The financial items, taxes and results, the same in both full forms
// (items 9 to 17 of §275(2), 8 to 16 of §275(3)).
const std::vector<Def> kFinanceAndResult = {
    {0, 'K', "EFE", "Erträge aus Beteiligungen", "5500"},
    {1, 'n', "EFE", "davon aus verbundenen Unternehmen", ""},
    {0, 'K', "EFE", "Erträge aus anderen Wertpapieren und Ausleihungen des Finanzanlagevermögens", "5600"},
    {1, 'n', "EFE", "davon aus verbundenen Unternehmen", ""},
    {0, 'K', "EFE", "sonstige Zinsen und ähnliche Erträge", "5700-5790"},
    {1, 'n', "EFE", "davon aus verbundenen Unternehmen", ""},
    {0, 'K', "EFA", "Abschreibungen auf Finanzanlagen und auf Wertpapiere des Umlaufvermögens", "7400-7460"},
    {0, 'K', "EFA", "Zinsen und ähnliche Aufwendungen", "7500-7590"},
    {1, 'n', "EFA", "davon an verbundene Unternehmen", ""},
    {0, 'K', "EFA", "Steuern vom Einkommen und vom Ertrag", "7700-7790"},
    {0, 'S', "Sum", "Ergebnis nach Steuern", ""},
    {0, 'K', "EFA", "sonstige Steuern", "7020-7090,7800"},
    {0, 'S', "Sum", "Jahresüberschuss/Jahresfehlbetrag", ""},
};

// Joins the operating items of a full form with the shared closing items. The left table is taken
// by value, so the constant tables stay as they are; the right one follows it, which puts the
// results after all the items.
std::vector<Def> operator+(std::vector<Def> a, const std::vector<Def>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Items 1 to 8 of §275(2).
const std::vector<Def> kGesamtkosten = {
    {0, 'K', "EFE", "Umsatzerlöse", "5000-5199"},
    {0, 'K', "EFE", "Erhöhung oder Verminderung des Bestands an fertigen und unfertigen Erzeugnissen",
     "5200-5202"},
    {0, 'K', "EFE", "andere aktivierte Eigenleistungen", "5300"},
    {0, 'K', "EFE", "sonstige betriebliche Erträge", "5400-5495,5800"},
    {1, 'n', "EFE", "davon Erträge aus der Währungsumrechnung", "5495"},
    {0, 'K', "EFA", "Materialaufwand", ""},
    {1, 'U', "EFA", "Aufwendungen für Roh-, Hilfs- und Betriebsstoffe und für bezogene Waren", "6000-6082"},
    {1, 'U', "EFA", "Aufwendungen für bezogene Leistungen", "6100-6170"},
    {0, 'K', "EFA", "Personalaufwand", ""},
    {1, 'U', "EFA", "Löhne und Gehälter", "6200-6390"},
    {1, 'U', "EFA", "soziale Abgaben und Aufwendungen für Altersversorgung und für Unterstützung",
     "6400-6490"},
    {2, 'n', "EFA", "davon für Altersversorgung", "6440"},
    {0, 'K', "EFA", "Abschreibungen", ""},
    {1, 'U', "EFA", "auf immaterielle Vermögensgegenstände des Anlagevermögens und Sachanlagen", "6510-6550"},
    {1, 'U', "EFA",
     "auf Vermögensgegenstände des Umlaufvermögens, soweit diese die in der Kapitalgesellschaft üblichen "
     "Abschreibungen überschreiten",
     "6570-6580"},
    {0, 'K', "EFA", "sonstige betriebliche Aufwendungen", "6600-6995,7600,7900"},
    {1, 'n', "EFA", "davon Aufwendungen aus der Währungsumrechnung", "6995"},
};

// The chart books costs by kind; the functional costs of §275(3) are
// approximated by the cost accounts that usually belong to them.
// Inventory changes and own work capitalised reduce the production costs.
// Items 1 to 7 of §275(3).
const std::vector<Def> kUmsatzkosten = {
    {0, 'K', "EFE", "Umsatzerlöse", "5000-5199"},
    {0, 'K', "EFA", "Herstellungskosten der zur Erzielung der Umsatzerlöse erbrachten Leistungen", ""},
    {1, 'U', "EFA", "Aufwendungen der Herstellung", "6000-6082,6100,6160,6170,6200-6290,6400,6520-6550"},
    {1, 'U', "EFE",
     "Bestandsveränderungen und andere aktivierte Eigenleistungen (mindern die Herstellungskosten)",
     "5200-5300"},
    {0, 'S', "Sum", "Bruttoergebnis vom Umsatz", ""},
    {0, 'K', "EFA", "Vertriebskosten", "6140,6150,6760,6860,6870"},
    {0, 'K', "EFA", "allgemeine Verwaltungskosten", "6300-6390,6410-6490,6510,6600-6750,6770-6850,6890-6920"},
    {0, 'K', "EFE", "sonstige betriebliche Erträge", "5400-5495,5800"},
    {1, 'n', "EFE", "davon Erträge aus der Währungsumrechnung", "5495"},
    {0, 'K', "EFA", "sonstige betriebliche Aufwendungen", "6570-6580,6880,6930-6995,7600,7900"},
    {1, 'n', "EFA", "davon Aufwendungen aus der Währungsumrechnung", "6995"},
};

// Complete in itself, so main writes it without kFinanceAndResult: financial income falls into
// 5200-5800 and the taxes have their own line. The accounts in 7400-7460, one line in the full
// forms, are divided here: 7400 and 7420 go to the write-downs, 7450 and 7460 to the other
// expenses.
const std::vector<Def> kKleinstkapital = {
    {0, 'K', "EFE", "Umsatzerlöse", "5000-5199"},
    {0, 'K', "EFE", "sonstige Erträge", "5200-5800"},
    {0, 'K', "EFA", "Materialaufwand", "6000-6170"},
    {0, 'K', "EFA", "Personalaufwand", "6200-6490"},
    {0, 'K', "EFA", "Abschreibungen", "6510-6580,7400,7420"},
    {0, 'K', "EFA", "sonstige Aufwendungen", "6600-6995,7450,7460,7500-7590,7600,7900"},
    {0, 'K', "EFA", "Steuern", "7020-7090,7700-7800"},
    {0, 'S', "Sum", "Jahresüberschuss/Jahresfehlbetrag", ""},
};

// ---- balance sheet, HGB §266 ------------------------------------------------

const std::vector<Def> kMaxAktiva = {
    {0, 'A', "BSA", "Anlagevermögen", ""},
    {1, 'I', "BSA", "Immaterielle Vermögensgegenstände", ""},
    {2, 'U', "BSA", "Selbst geschaffene gewerbliche Schutzrechte und ähnliche Rechte und Werte", "0100-0190"},
    {2, 'U', "BSA",
     "entgeltlich erworbene Konzessionen, gewerbliche Schutzrechte und ähnliche Rechte und Werte sowie "
     "Lizenzen an "
     "solchen Rechten und Werten",
     "0200-0240"},
    {2, 'U', "BSA", "Geschäfts- oder Firmenwert", "0300"},
    {2, 'U', "BSA", "geleistete Anzahlungen", "0400"},
    {1, 'I', "BSA", "Sachanlagen", ""},
    {2, 'U', "BSA",
     "Grundstücke, grundstücksgleiche Rechte und Bauten einschließlich der Bauten auf fremden Grundstücken",
     "0500-0590"},
    {2, 'U', "BSA", "technische Anlagen und Maschinen", "0700-0790"},
    {2, 'U', "BSA", "andere Anlagen, Betriebs- und Geschäftsausstattung", "0800-0891"},
    {2, 'U', "BSA", "geleistete Anzahlungen und Anlagen im Bau", "0900-0950"},
    {1, 'I', "BSA", "Finanzanlagen", ""},
    {2, 'U', "BSA", "Anteile an verbundenen Unternehmen", "1100"},
    {2, 'U', "BSA", "Ausleihungen an verbundene Unternehmen", "1200"},
    {2, 'U', "BSA", "Beteiligungen", "1300"},
    {2, 'U', "BSA", "Ausleihungen an Unternehmen, mit denen ein Beteiligungsverhältnis besteht", "1400"},
    {2, 'U', "BSA", "Wertpapiere des Anlagevermögens", "1500"},
    {2, 'U', "BSA", "sonstige Ausleihungen", "1600-1690"},
    {0, 'A', "BSA", "Umlaufvermögen", ""},
    {1, 'I', "BSA", "Vorräte", ""},
    {2, 'U', "BSA", "Roh-, Hilfs- und Betriebsstoffe", "2000-2070"},
    {2, 'U', "BSA", "unfertige Erzeugnisse, unfertige Leistungen", "2100-2190"},
    {2, 'U', "BSA", "fertige Erzeugnisse und Waren", "2200-2282"},
    {2, 'U', "BSA", "geleistete Anzahlungen", "2300"},
    {1, 'I', "BSA", "Forderungen und sonstige Vermögensgegenstände", ""},
    {2, 'U', "BSA", "Forderungen aus Lieferungen und Leistungen", "2400-2470"},
    {2, 'U', "BSA", "Forderungen gegen verbundene Unternehmen", "2500"},
    {2, 'U', "BSA", "Forderungen gegen Unternehmen, mit denen ein Beteiligungsverhältnis besteht", "2510"},
    {2, 'U', "BSA", "sonstige Vermögensgegenstände", "0000,2600-2690"},
    {1, 'I', "BSA", "Wertpapiere", ""},
    {2, 'U', "BSA", "Anteile an verbundenen Unternehmen", "2700"},
    {2, 'U', "BSA", "sonstige Wertpapiere", "2710-2790"},
    {1, 'I', "BSA", "Kassenbestand, Bundesbankguthaben, Guthaben bei Kreditinstituten und Schecks",
     "2800-2890"},
    {0, 'A', "BSA", "Rechnungsabgrenzungsposten", "2900-2930"},
    {0, 'A', "BSA", "Aktive latente Steuern", "2950"},
    {0, 'A', "BSA", "Aktiver Unterschiedsbetrag aus der Vermögensverrechnung", ""},
    {0, 'A', "BSA", "Nicht durch Eigenkapital gedeckter Fehlbetrag", "2990"},
    {0, 'S', "NNN", "Summe Aktiva", ""},
};

// The 'n' lines repeat accounts of the line above them: 4840 is found by 4800-4890 and again by
// its own line. Apart from those, the ranges do not overlap, and a new one should not either, or
// an account would stand under two items. The 'T', 'S' and 'E' lines take no accounts.
const std::vector<Def> kMaxPassiva = {
    {0, 'A', "BSP", "Eigenkapital", ""},
    {1, 'I', "BSP", "Gezeichnetes Kapital", "3000-3010"},
    {1, 'I', "BSP", "Kapitalrücklage", "3100"},
    {1, 'I', "BSP", "Gewinnrücklagen", ""},
    {2, 'U', "BSP", "gesetzliche Rücklage", "3210"},
    {2, 'U', "BSP", "Rücklage für Anteile an einem herrschenden oder mehrheitlich beteiligten Unternehmen",
     "3220"},
    {2, 'U', "BSP", "satzungsmäßige Rücklagen", "3230"},
    {2, 'U', "BSP", "andere Gewinnrücklagen", "3240"},
    {1, 'I', "BSP", "Gewinnvortrag/Verlustvortrag", "3310-3400"},
    {1, 'T', "NNN", "Jahresüberschuss/Jahresfehlbetrag", ""},
    {0, 'A', "BSP", "Rückstellungen", ""},
    {1, 'U', "BSP", "Rückstellungen für Pensionen und ähnliche Verpflichtungen", "3700"},
    {1, 'U', "BSP", "Steuerrückstellungen", "3800-3850"},
    {1, 'U', "BSP", "sonstige Rückstellungen", "3900-3990"},
    {0, 'A', "BSP", "Verbindlichkeiten", ""},
    {1, 'U', "BSP", "Anleihen", "4100"},
    {2, 'n', "BSP", "davon konvertibel", ""},
    {1, 'U', "BSP", "Verbindlichkeiten gegenüber Kreditinstituten", "4200-4250"},
    {1, 'U', "BSP", "erhaltene Anzahlungen auf Bestellungen", "4300"},
    {1, 'U', "BSP", "Verbindlichkeiten aus Lieferungen und Leistungen", "4400"},
    {1, 'U', "BSP", "Verbindlichkeiten aus der Annahme gezogener Wechsel und der Ausstellung eigener Wechsel",
     "4500"},
    {1, 'U', "BSP", "Verbindlichkeiten gegenüber verbundenen Unternehmen", "4600"},
    {1, 'U', "BSP", "Verbindlichkeiten gegenüber Unternehmen, mit denen ein Beteiligungsverhältnis besteht",
     "4700"},
    {1, 'U', "BSP", "sonstige Verbindlichkeiten", "4800-4890"},
    {2, 'n', "BSP", "davon aus Steuern", "4800-4830"},
    {2, 'n', "BSP", "davon im Rahmen der sozialen Sicherheit", "4840"},
    {0, 'A', "BSP", "Rechnungsabgrenzungsposten", "4900"},
    {0, 'A', "BSP", "Passive latente Steuern", "4950"},
    {0, 'A', "BSP", "Sonderposten mit Rücklageanteil und Wertberichtigungen", "3500-3680"},
    {0, 'S', "NNN", "Summe Passiva", ""},
    {0, 'E', "NNN", "Differenz zur Aktivseite", ""},
};

// Each range spans several lines of the long form, 0100-0400 for instance its four lines of
// intangible assets. A span also takes numbers between those lines: a new BSA account 1150 would
// land in 1100-1690 here but in no range of kMaxAktiva, so compare the forms after a change to the
// chart.
const std::vector<Def> kMedAktiva = {
    {0, 'A', "BSA", "Anlagevermögen", ""},
    {1, 'I', "BSA", "Immaterielle Vermögensgegenstände", "0100-0400"},
    {1, 'I', "BSA", "Sachanlagen", "0500-0950"},
    {1, 'I', "BSA", "Finanzanlagen", "1100-1690"},
    {0, 'A', "BSA", "Umlaufvermögen", ""},
    {1, 'I', "BSA", "Vorräte", "2000-2300"},
    {1, 'I', "BSA", "Forderungen und sonstige Vermögensgegenstände", "0000,2400-2690"},
    {1, 'I', "BSA", "Wertpapiere", "2700-2790"},
    {1, 'I', "BSA", "Kassenbestand, Bundesbankguthaben, Guthaben bei Kreditinstituten und Schecks",
     "2800-2890"},
    {0, 'A', "BSA", "Rechnungsabgrenzungsposten", "2900-2930"},
    {0, 'A', "BSA", "Aktive latente Steuern", "2950"},
    {0, 'A', "BSA", "Aktiver Unterschiedsbetrag aus der Vermögensverrechnung", ""},
    {0, 'A', "BSA", "Nicht durch Eigenkapital gedeckter Fehlbetrag", "2990"},
    {0, 'S', "NNN", "Summe Aktiva", ""},
};

// Without 'n' lines no account stands in two lines here. 3500-3680 lies between equity and
// provisions by number but has its own line further down, so neither neighbouring range may be
// widened over it.
const std::vector<Def> kMedPassiva = {
    {0, 'A', "BSP", "Eigenkapital", ""},
    {1, 'I', "BSP", "Gezeichnetes Kapital", "3000-3010"},
    {1, 'I', "BSP", "Kapitalrücklage", "3100"},
    {1, 'I', "BSP", "Gewinnrücklagen", "3210-3240"},
    {1, 'I', "BSP", "Gewinnvortrag/Verlustvortrag", "3310-3400"},
    {1, 'T', "NNN", "Jahresüberschuss/Jahresfehlbetrag", ""},
    {0, 'A', "BSP", "Rückstellungen", "3700-3990"},
    {0, 'A', "BSP", "Verbindlichkeiten", "4100-4890"},
    {0, 'A', "BSP", "Rechnungsabgrenzungsposten", "4900"},
    {0, 'A', "BSP", "Passive latente Steuern", "4950"},
    {0, 'A', "BSP", "Sonderposten mit Rücklageanteil und Wertberichtigungen", "3500-3680"},
    {0, 'S', "NNN", "Summe Passiva", ""},
    {0, 'E', "NNN", "Differenz zur Aktivseite", ""},
};

// Micro firms: the letters only. Deferred taxes, which they need not show,
// go with the accruals (assets) and the provisions (liabilities).
const std::vector<Def> kKleinstAktiva = {
    {0, 'A', "BSA", "Anlagevermögen", "0100-1690"},
    {0, 'A', "BSA", "Umlaufvermögen", "0000,2000-2890"},
    {0, 'A', "BSA", "Rechnungsabgrenzungsposten", "2900-2950"},
    {0, 'A', "BSA", "Nicht durch Eigenkapital gedeckter Fehlbetrag", "2990"},
    {0, 'S', "NNN", "Summe Aktiva", ""},
};

// Equity ends at 3400 because 3500-3680 has its own line. The result line stays one level below
// equity although equity itself takes accounts in this form.
const std::vector<Def> kKleinstPassiva = {
    {0, 'A', "BSP", "Eigenkapital", "3000-3400"},
    {1, 'T', "NNN", "Jahresüberschuss/Jahresfehlbetrag", ""},
    {0, 'A', "BSP", "Rückstellungen", "3700-3990,4950"},
    {0, 'A', "BSP", "Verbindlichkeiten", "4100-4890"},
    {0, 'A', "BSP", "Rechnungsabgrenzungsposten", "4900"},
    {0, 'A', "BSP", "Sonderposten mit Rücklageanteil und Wertberichtigungen", "3500-3680"},
    {0, 'S', "NNN", "Summe Passiva", ""},
    {0, 'E', "NNN", "Differenz zur Aktivseite", ""},
};

// ---- writing ------------------------------------------------------------------

struct Account {
    // The number as an integer, for comparing with the ends of a range; "0100" becomes 100.
    long value;
    // The number as the chart spells it. This text goes into the structure file, since the integer
    // would lose the leading zeros of "0100".
    wxString number;
    wxString type;
};

// Filled by main before the first table is converted, in the order of the chart file; that order
// is also the order of the accounts within a range.
std::vector<Account> gChart;
// Set by any bad range, range without accounts or failed write, and not cleared again. Work goes
// on after such an error, so that one run reports them all; main turns the flag into the exit
// status.
bool gFailed = false;

// "number;" for every account of the chart of the given type in the ranges.
wxString accountsOf(const Def& def) {
    // Collects in the order of the ranges, then of the chart. Nothing removes duplicates, so
    // ranges of one line that overlap would list an account twice.
    wxString out;
    wxArrayString ranges = wxSplit(def.ranges, ',');
    for (const wxString& range : ranges) {
        // An empty piece is no error: headings such as "Materialaufwand" have no accounts of their
        // own.
        if (range.empty())
            continue;
        long lo = 0;
        long hi = 0;
        const wxString from = range.BeforeFirst('-');
        // A single number is a range of one: "6100" gives 6100 for both ends, "6000-6082" gives
        // 6000 and 6082. The test for the dash is needed because AfterFirst returns an empty
        // string when there is none, and that would not convert.
        const wxString to = range.Contains("-") ? range.AfterFirst('-') : from;
        // ToLong wants the whole text to be a number, so "6000-" or "60x0" is refused here. It
        // reads base 10, so the leading zero of "0500" does not make it octal.
        if (!from.ToLong(&lo) || !to.ToLong(&hi)) {
            std::fprintf(stderr, "bad range %s\n", static_cast<const char*>(range.utf8_str()));
            gFailed = true;
            continue;
        }
        // Counted for each range, not for the whole line: in "7020-7090,7800" a missing 7800 is
        // reported even if the first range found accounts.
        int found = 0;
        for (const Account& a : gChart)
            if (a.type == def.type && a.value >= lo && a.value <= hi) {
                // The semicolon ends each number and does not just separate them: 6000 and 6002
                // give "6000;6002;".
                out += a.number + ";";
                ++found;
            }
        // Accounts of another type do not count, so this also catches a line whose type does not
        // fit its numbers.
        if (found == 0) {
            std::fprintf(stderr, "no %s account in %s\n", def.type,
                         static_cast<const char*>(range.utf8_str()));
            gFailed = true;
        }
    }
    return out;
}

// Turns a table into the writer's lines, one for each entry and in the same order. gChart must be
// loaded by then, or every range would be reported as empty.
std::vector<lbStLineOut> linesOf(const std::vector<Def>& defs) {
    std::vector<lbStLineOut> lines;
    // The values follow the order of lbStLineOut, where the level comes last and not first as in
    // Def. The name goes through FromUTF8 because a plain conversion would depend on the locale
    // and could spoil the umlauts.
    for (const Def& d : defs)
        lines.push_back({wxUniChar(d.code), wxString::FromUTF8(d.name), d.type, accountsOf(d), d.level});
    return lines;
}

// Replaces one structure file with the text as UTF-8. A failure is noted in gFailed and the
// remaining files are still tried.
void write(const wxString& path, const wxString& text) {
    if (!lbReplaceFile(path, lbToUtf8(text), false)) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
        gFailed = true;
    }
}

// The frame head gets the fixed "GUV" here, whereas writeBalanceSheet passes the file name; the
// lines are written in mode 'M' instead of 'W'.
void writeProfitAndLoss(const wxString& dir, const char* name, const std::vector<Def>& defs) {
    write(dir + "/XML/" + name, lbStFrameHead("GUV") + lbStWriteLines(linesOf(defs), 'M'));
}

// Both sides have the same type, so the compiler would not notice swapped arguments: assets first,
// then liabilities.
void writeBalanceSheet(const wxString& dir, const char* name, const std::vector<Def>& aktiva,
                       const std::vector<Def>& passiva) {
    // One frame holds both sides, each opened by its own side head. The compiler may convert the
    // two tables in either order, which can change the order of messages on stderr but not the
    // text.
    write(dir + "/BDF/" + name, lbStFrameHead(name) + lbStSideHead("Aktiva") +
                                    lbStWriteLines(linesOf(aktiva), 'W') + lbStSideHead("Passiva") +
                                    lbStWriteLines(linesOf(passiva), 'W') + lbStFrameEnd());
}

} // namespace

// Loads the chart, makes the two directories and then writes the files, as each table needs the
// chart and each file its directory. Returns 1 when the chart cannot be read or gFailed was set,
// else 0.
int main(int argc, char** argv) {
    // Keeps wxWidgets initialised until main returns, so it has to come before the other calls
    // into the library.
    wxInitializer init(argc, argv);
    // The directory is both source and target: one given as argument must already hold
    // CSV/Kontenliste.csv and receives the XML and BDF files.
    const wxString dir = argc > 1 ? wxString::FromUTF8(argv[1]) : wxString::FromUTF8(LODO_REFERENCE_DIR);
    wxString text;
    // The one error that stops at once, before any existing structure file is replaced; without
    // the chart no line could get its accounts.
    if (!lbReadTextFile(dir + "/CSV/Kontenliste.csv", text)) {
        std::fprintf(stderr, "no chart in %s\n", static_cast<const char*>(dir.utf8_str()));
        return 1;
    }
    for (const wxString& line : lbSplitLines(text)) {
        // The '\0' switches off wxSplit's escape character. With the default, a backslash at the
        // end of a name would swallow the semicolon and shift the type out of field 2.
        const wxArrayString fields = wxSplit(line, ';', '\0');
        long value = 0;
        // Takes lines with at least three fields and a numeric first one; a heading or blank line
        // is passed over silently. "2600;Vorsteuer 19%;BSA;" becomes value 2600, number "2600" and
        // type "BSA". The size is tested first because an empty line may have no field 0.
        if (fields.size() > 2 && fields[0].ToLong(&value))
            gChart.push_back({value, fields[0], fields[2]});
    }
    // wxMkdir makes a single level, which is enough: dir itself exists, as the chart was just read
    // from below it.
    for (const char* sub : {"/XML", "/BDF"})
        if (!wxDirExists(dir + sub))
            wxMkdir(dir + sub);
    // The March example in tests/support/lbMarchExample.h copies the files by these names from the
    // same two directories, so a renamed file has to be changed there too.
    writeProfitAndLoss(dir, "Umsatzkosten.xml", kUmsatzkosten + kFinanceAndResult);
    writeProfitAndLoss(dir, "Kleinstkapital.xml", kKleinstkapital);
    writeProfitAndLoss(dir, "Gesamtkosten.xml", kGesamtkosten + kFinanceAndResult);
    writeBalanceSheet(dir, "BilanzMax.xml", kMaxAktiva, kMaxPassiva);
    writeBalanceSheet(dir, "BilanzKleinst.xml", kKleinstAktiva, kKleinstPassiva);
    writeBalanceSheet(dir, "BilanzMed.xml", kMedAktiva, kMedPassiva);
    // Status 1 does not mean that nothing was written: files may be in place with the accounts of
    // a faulty range left out, so correct the reported ranges and run again before using them.
    return gFailed ? 1 : 0;
}
