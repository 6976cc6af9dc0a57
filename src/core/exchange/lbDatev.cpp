/*
 * Turns the journal into DATEV posting batches, one CSV text for each month that has records, and
 * keeps the settings and the account mapping this needs. lbBuildDatev works in memory: it checks
 * the options, indexes the mapping by account, splits each record with lbDatevSplit into rows of
 * two accounts and joins head line, headings and rows. It gives up at the first problem, and
 * lbExportDatev writes only after the whole build succeeded. Rows are put together by counting
 * separators, so a change to them must stay in step with kHeadings.
 */
#include "core/exchange/lbDatev.h"

#include "core/accounts/lbAccountList.h"
#include "core/accounts/lbLineScan.h"
#include "core/exchange/lbCp1252.h"
#include "core/store/lbClock.h"
#include "core/store/lbCsvField.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace {

// Accepts only '0' to '9', so a sign, a blank or a digit of another script fails. Empty text fails
// too, so a missing number does not pass as valid.
bool allDigits(const wxString& text) {
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// text as a number within [min, max]; false for anything else.
bool numberIn(const wxString& text, long long min, long long max) {
    long long v = 0;
    // The digit test runs first, because ToLongLong alone would also take a sign. Leading zeros
    // are allowed but count towards the nine digits.
    return allDigits(text) && text.length() <= 9 && text.ToLongLong(&v) && v >= min && v <= max;
}

// ---- options ------------------------------------------------------------------

const char* const kConsultantKey = "Beraternummer";
// The reader and the writer of the settings share these keys. Changing one leaves the values in
// existing files unread.
const char* const kClientKey = "Mandantennummer";
const char* const kChartKey = "Kontenrahmen";
const char* const kTransitKey = "Transitkonto";
const char* const kLockKey = "Festschreibung";
const char* const kTargetKey = "Zielverzeichnis";

// ---- the defaults of the mapping ------------------------------------------------

struct Proposal {
    // Compared as text, so the leading zero of "0840" matters.
    const char* account; // the standard chart's account
    // Text rather than a number, because leading zeros belong to the account, as in "0320".
    const char* skr03;
    // Equal to skr03 for some accounts, such as "10000" and "70000"; these say nothing about which
    // chart an entry was made for.
    const char* skr04;
    // Becomes the mark "AM" in the mapping that lbDatevDefaults makes.
    bool automatic; // revenue on an automatic account (AM)
};

// The standard chart's accounts that the invoice dialog, the tax keys, the
// VAT return and the firm of the demo book on; numbers from the DATEV
// standard charts, to be confirmed by the adviser.
const Proposal kProposals[] = {
    {"0840", "0320", "0520", false},   // Fuhrpark: Pkw
    {"0860", "0490", "0690", false},   // Büromaschinen: sonstige Betriebs- und Geschäftsausstattung
    {"0870", "0420", "0650", false},   // Büromöbel: Büroeinrichtung
    {"2280", "3980", "1140", false},   // Waren: Bestand Waren
    {"2400", "10000", "10000", false}, // Forderungen: Sammeldebitor
    {"2600", "1576", "1406", false},   // Vorsteuer 19 %
    {"2620", "1574", "1404", false},   // Vorsteuer aus innergemeinschaftlichem Erwerb
    {"2800", "1200", "1800", false},   // Bank
    {"2880", "1000", "1600", false},   // Kasse
    {"3000", "0880", "2010", false},   // Eigenkapital: variables Kapital
    {"3001", "1800", "2100", false},   // Privatentnahmen
    {"3002", "1890", "2180", false},   // Privateinlagen
    {"4200", "0640", "3160", false},   // Verbindlichkeiten gegenüber Kreditinstituten bis 1 Jahr
    {"4250", "0650", "3170", false},   // Verbindlichkeiten gegenüber Kreditinstituten 1 bis 5 Jahre
    {"4400", "70000", "70000", false}, // Verbindlichkeiten: Sammelkreditor
    {"4800", "1776", "3806", false},   // Umsatzsteuer 19 %
    {"4810", "1771", "3801", false},   // Umsatzsteuer 7 %
    {"4820", "1774", "3804", false},   // Umsatzsteuer aus innergemeinschaftlichem Erwerb
    {"4830", "1736", "3700", false},   // Verbindlichkeiten aus Steuern und Abgaben
    {"4840", "1742", "3740", false},   // Verbindlichkeiten im Rahmen der sozialen Sicherheit
    {"5000", "8400", "4400", true},    // Erlöse 19 %
    {"5001", "8720", "4720", true},    // Erlösschmälerungen 19 %
    {"5010", "8300", "4300", true},    // Erlöse 7 %
    {"5050", "8400", "4400", true},    // Erlöse 19 %
    {"5051", "8720", "4720", true},    // Erlösschmälerungen 19 %
    {"5060", "8125", "4125", false},   // steuerfreie innergemeinschaftliche Lieferungen
    {"5070", "8120", "4120", false},   // steuerfreie Ausfuhrlieferungen
    {"5100", "8400", "4400", true},    // Erlöse 19 %
    {"5101", "8720", "4720", true},    // Erlösschmälerungen 19 %
    {"6000", "3000", "5100", false},   // Roh-, Hilfs- und Betriebsstoffe
    {"6050", "4240", "6325", false},   // Gas, Strom, Wasser
    {"6080", "3200", "5200", false},   // Wareneingang
    {"6140", "4730", "6740", false},   // Ausgangsfrachten
    {"6300", "4120", "6020", false},   // Gehälter
    {"6310", "4120", "6020", false},   // Gehälter
    {"6410", "4130", "6110", false},   // gesetzliche soziale Aufwendungen
    {"6520", "4830", "6220", false},   // Abschreibungen auf Sachanlagen
    {"6700", "4210", "6310", false},   // Miete
    {"6750", "4970", "6855", false},   // Nebenkosten des Geldverkehrs
    {"6800", "4930", "6815", false},   // Bürobedarf
    {"6820", "4920", "6805", false},   // Telefon
    {"6870", "4600", "6600", false},   // Werbekosten
    {"6900", "4360", "6400", false},   // Versicherungen
    {"6910", "4520", "6520", false},   // Kfz-Versicherungen
    {"7030", "4510", "7685", false},   // Kfz-Steuer
    {"7510", "2100", "7300", false},   // Zinsen und ähnliche Aufwendungen
    {"8000", "9000", "9000", false},   // Saldenvorträge Sachkonten
};

// A field of the mapping file as it is kept: its stored text (the cell
// rule), TAB, CR, LF and NUL as blanks, no blanks around it.
wxString mapField(const wxString& value) {
    // Used for writing and for reading the mapping. A line break left in a field would split its
    // entry in two, since lbReadDatevMap goes line by line.
    return lbCleanLineText(value).Trim(true).Trim(false);
}

// ---- the batch ------------------------------------------------------------------

const std::vector<const char*> kHeadings = {"Umsatz (ohne Soll/Haben-Kz)",
                                            "Soll/Haben-Kennzeichen",
                                            "WKZ Umsatz",
                                            "Kurs",
                                            "Basis-Umsatz",
                                            "WKZ Basis-Umsatz",
                                            "Konto",
                                            "Gegenkonto (ohne BU-Schlüssel)",
                                            "BU-Schlüssel",
                                            "Belegdatum",
                                            "Belegfeld 1",
                                            "Belegfeld 2",
                                            "Skonto",
                                            "Buchungstext",
                                            "Postensperre",
                                            "Diverse Adressnummer",
                                            "Geschäftspartnerbank",
                                            "Sachverhalt",
                                            "Zinssperre",
                                            "Beleglink",
                                            "Beleginfo - Art 1",
                                            "Beleginfo - Inhalt 1",
                                            "Beleginfo - Art 2",
                                            "Beleginfo - Inhalt 2",
                                            "Beleginfo - Art 3",
                                            "Beleginfo - Inhalt 3",
                                            "Beleginfo - Art 4",
                                            "Beleginfo - Inhalt 4",
                                            "Beleginfo - Art 5",
                                            "Beleginfo - Inhalt 5",
                                            "Beleginfo - Art 6",
                                            "Beleginfo - Inhalt 6",
                                            "Beleginfo - Art 7",
                                            "Beleginfo - Inhalt 7",
                                            "Beleginfo - Art 8",
                                            "Beleginfo - Inhalt 8",
                                            "KOST1 - Kostenstelle",
                                            "KOST2 - Kostenstelle",
                                            "Kost-Menge",
                                            "EU-Land u. UStID (Bestimmung)",
                                            "EU-Steuersatz (Bestimmung)",
                                            "Abw. Versteuerungsart",
                                            "Sachverhalt L+L",
                                            "Funktionsergänzung L+L",
                                            "BU 49 Hauptfunktionstyp",
                                            "BU 49 Hauptfunktionsnummer",
                                            "BU 49 Funktionsergänzung",
                                            "Zusatzinformation - Art 1",
                                            "Zusatzinformation- Inhalt 1",
                                            "Zusatzinformation - Art 2",
                                            "Zusatzinformation- Inhalt 2",
                                            "Zusatzinformation - Art 3",
                                            "Zusatzinformation- Inhalt 3",
                                            "Zusatzinformation - Art 4",
                                            "Zusatzinformation- Inhalt 4",
                                            "Zusatzinformation - Art 5",
                                            "Zusatzinformation- Inhalt 5",
                                            "Zusatzinformation - Art 6",
                                            "Zusatzinformation- Inhalt 6",
                                            "Zusatzinformation - Art 7",
                                            "Zusatzinformation- Inhalt 7",
                                            "Zusatzinformation - Art 8",
                                            "Zusatzinformation- Inhalt 8",
                                            "Zusatzinformation - Art 9",
                                            "Zusatzinformation- Inhalt 9",
                                            "Zusatzinformation - Art 10",
                                            "Zusatzinformation- Inhalt 10",
                                            "Zusatzinformation - Art 11",
                                            "Zusatzinformation- Inhalt 11",
                                            "Zusatzinformation - Art 12",
                                            "Zusatzinformation- Inhalt 12",
                                            "Zusatzinformation - Art 13",
                                            "Zusatzinformation- Inhalt 13",
                                            "Zusatzinformation - Art 14",
                                            "Zusatzinformation- Inhalt 14",
                                            "Zusatzinformation - Art 15",
                                            "Zusatzinformation- Inhalt 15",
                                            "Zusatzinformation - Art 16",
                                            "Zusatzinformation- Inhalt 16",
                                            "Zusatzinformation - Art 17",
                                            "Zusatzinformation- Inhalt 17",
                                            "Zusatzinformation - Art 18",
                                            "Zusatzinformation- Inhalt 18",
                                            "Zusatzinformation - Art 19",
                                            "Zusatzinformation- Inhalt 19",
                                            "Zusatzinformation - Art 20",
                                            "Zusatzinformation- Inhalt 20",
                                            "Stück",
                                            "Gewicht",
                                            "Zahlweise",
                                            "Forderungsart",
                                            "Veranlagungsjahr",
                                            "Zugeordnete Fälligkeit",
                                            "Skontotyp",
                                            "Auftragsnummer",
                                            "Buchungstyp",
                                            "USt-Schlüssel (Anzahlungen)",
                                            "EU-Land (Anzahlungen)",
                                            "Sachverhalt L+L (Anzahlungen)",
                                            "EU-Steuersatz (Anzahlungen)",
                                            "Erlöskonto (Anzahlungen)",
                                            "Herkunft-Kz",
                                            "Buchungs GUID",
                                            "KOST-Datum",
                                            "SEPA-Mandatsreferenz",
                                            "Skontosperre",
                                            "Gesellschaftername",
                                            "Beteiligtennummer",
                                            "Identifikationsnummer",
                                            "Zeichnernummer",
                                            "Postensperre bis",
                                            "Bezeichnung SoBil-Sachverhalt",
                                            "Kennzeichen SoBil-Buchung",
                                            "Festschreibung",
                                            "Leistungsdatum",
                                            "Datum Zuord. Steuerperiode",
                                            "Fälligkeit",
                                            "Generalumkehr (GU)",
                                            "Steuersatz",
                                            "Land",
                                            "Abrechnungsreferenz",
                                            "BVV-Position",
                                            "EU-Land u. UStID (Ursprung)",
                                            "EU-Steuersatz (Ursprung)",
                                            "Abw. Skontokonto"

};

// A mapped account: the DATEV account and whether it computes tax itself.
struct Target {
    // Compared as text when a row is built, to find rows whose two sides land on the same DATEV
    // account.
    std::string datev;
    // Set for any mark in the mapping, AM and AV alike.
    bool automatic = false;
};

// Expects zero or more cents, which lbDatevSplit ensures by refusing negative amounts. 123456
// becomes "1234,56" and 5 becomes "0,05".
void appendCents(std::string& out, int64_t cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld,%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    out += text;
}

// A text field between quotes, in Windows-1252, cut to maxChars, its quotes doubled.
void appendText(std::string& out, std::string_view utf8Text, std::size_t maxChars, int64_t& replaced) {
    // The text is cut before its quotes are doubled, so the limit counts characters of content and
    // no doubled quote is cut in half.
    const std::string cp = lbCp1252Field(utf8Text, maxChars, replaced);
    out += '"';
    for (const char c : cp) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

// Largest amount of a row: ten digits before the comma.
constexpr int64_t kMaxRowCents = 999999999999LL;

} // namespace

// ---- options ---------------------------------------------------------------------

const char* const lbDatevConfName = "DATEV.conf";

wxString lbDatevConfPath(const wxString& db) {
    return db.empty() ? wxString() : lbDbPaths(db).templatesFile(lbDatevConfName);
}

// Every value but 4 counts as SKR03, so the result is one of the two names that lbReadDatevOptions
// accepts.
wxString lbDatevChartName(int chart) {
    return chart == 4 ? "SKR04" : "SKR03";
}

// False means that the settings file could not be read, and options then holds the defaults. A
// wrong value in the file is no false result: it is described in badValue, which
// lbDatevOptionsProblem reports before anything else.
bool lbReadDatevOptions(const wxString& db, lbDatevOptions& options) {
    options = lbDatevOptions();
    lbExportOptions values;
    if (!lbReadExportOptions(lbDatevConfPath(db), values))
        return false;
    // The numbers are taken over unchecked here; lbDatevOptionsProblem tests them before a batch
    // is built.
    values.get(kConsultantKey, options.consultant);
    values.get(kClientKey, options.client);
    values.get(kTransitKey, options.transit);
    values.get(kTargetKey, options.target);
    wxString chart, lock;
    values.get(kChartKey, chart);
    values.get(kLockKey, lock);
    // A value that is none is named, not taken as the default: "04" read as
    // SKR03 would map every account to the other chart's.
    if (chart.empty() || chart.Upper() == "SKR03" || chart.Upper() == "SKR04")
        options.chart = chart.Upper() == "SKR04" ? 4 : 3;
    else
        options.badValue = U("Der Kontenrahmen muss SKR03 oder SKR04 sein, nicht \"") + chart + "\".";
    // A message about the chart is not overwritten, so badValue names the first wrong value only.
    // An empty lock counts as 0.
    if (lock.empty() || lock == "0" || lock == "1")
        options.lock = lock == "1";
    else if (options.badValue.empty())
        options.badValue = U("Die Festschreibung muss 0 oder 1 sein, nicht \"") + lock + "\".";
    return true;
}

bool lbWriteDatevOptions(const wxString& db, const lbDatevOptions& options) {
    // Chart and lock are written in the spellings the reader accepts. badValue is not stored, as
    // it describes a read and is no setting.
    return lbWriteExportOptions(db, lbDatevConfPath(db),
                                {{kConsultantKey, options.consultant},
                                 {kClientKey, options.client},
                                 {kChartKey, lbDatevChartName(options.chart)},
                                 {kTransitKey, options.transit},
                                 {kLockKey, options.lock ? "1" : "0"},
                                 {kTargetKey, options.target}});
}

// Empty text means that the options can be used. badValue comes first, because the field it speaks
// of still holds a default in place of what the file said.
wxString lbDatevOptionsProblem(const lbDatevOptions& options) {
    if (!options.badValue.empty())
        return options.badValue;
    if (!numberIn(options.consultant, 1001, 9999999))
        return U("Die Beraternummer muss eine Zahl von 1001 bis 9999999 sein.");
    if (!numberIn(options.client, 1, 99999))
        return U("Die Mandantennummer muss eine Zahl von 1 bis 99999 sein.");
    // The transit account must be valid even when no record turns out to need it, since this check
    // runs before the journal is read.
    if (!allDigits(options.transit) || options.transit.length() > 4)
        return U("Das Transitkonto muss ein DATEV-Sachkonto mit höchstens vier Ziffern sein.");
    return wxString();
}

// ---- the mapping -----------------------------------------------------------------

wxString lbDatevMapPath(const wxString& db) {
    return db.empty() ? wxString() : lbDbPaths(db).datevMapping();
}

// One to five digits pass, with leading zeros kept as they are. lbReadDatevMap only asks whether
// the message is empty and drops its text.
wxString lbDatevAccountProblem(const wxString& datev) {
    if (!allDigits(datev) || datev.length() > 5)
        return "Das DATEV-Konto \"" + datev +
               U("\" muss eine Nummer aus höchstens fünf Ziffern sein (Sachkonto vier, Personenkonto fünf).");
    return wxString();
}

// Missing and Unreadable are kept apart because lbLoadDatevMap creates the defaults only for a
// missing file. A mapping that exists but cannot be read must not be replaced by them.
lbDatevRead lbReadDatevMap(const wxString& db, lbDatevMap& map, int* ignored) {
    map.clear();
    if (ignored)
        *ignored = 0;
    const wxString path = lbDatevMapPath(db);
    if (path.empty() || !wxFileExists(path))
        return lbDatevRead::Missing;
    wxString text;
    if (!lbReadTextFile(path, text))
        return lbDatevRead::Unreadable;
    std::vector<lbTextSpan> spans;
    for (const wxString& line : lbSplitLines(text)) {
        // Trim changes the string it is called on, so a copy is trimmed. Blank lines are not
        // counted as ignored.
        if (wxString(line).Trim().empty())
            continue;
        lbCutFields(line, 0, line.length(), wxUniChar(';'), spans);
        // A line may have fewer than four fields; the missing ones read as empty. The spans point
        // into the current line and are refilled for the next.
        auto field = [&](std::size_t i) {
            return i < spans.size() ? mapField(lbCsvFieldText(line, spans[i].begin, spans[i].end))
                                    : wxString();
        };
        lbDatevMapEntry e;
        e.account = field(0);
        e.datev = field(1);
        e.automatic = field(2).Upper();
        e.remark = field(3);
        const bool known = e.automatic.empty() || e.automatic == "AM" || e.automatic == "AV";
        // An account without a DATEV number is a valid entry and stays in the map. Dropped are
        // lines without an account, with a number that is not one to five digits, or with an
        // unknown mark.
        if (e.account.empty() || (!e.datev.empty() && !lbDatevAccountProblem(e.datev).empty()) || !known) {
            if (ignored)
                ++*ignored;
            continue;
        }
        map.push_back(e);
    }
    return lbDatevRead::Read;
}

bool lbWriteDatevMap(const wxString& db, const lbDatevMap& map) {
    const wxString path = lbDatevMapPath(db);
    if (path.empty())
        return false;
    wxString text;
    for (const lbDatevMapEntry& e : map) {
        // The reader would count a line without an account as ignored, so none is written.
        if (mapField(e.account).empty())
            continue;
        // The order must match field(0) to field(3) in lbReadDatevMap. Each field ends in ";", the
        // last one too; the empty fifth field this makes is not looked at when reading.
        for (const wxString* f : {&e.account, &e.datev, &e.automatic, &e.remark})
            text += lbCsvCell(mapField(*f)) + ";";
        text += "\r\n";
    }
    // The folder has to exist before the file can be written, and when it cannot be made the write
    // is not tried.
    return lbFsMakeDirs(wxFileName(path).GetPath()) && lbReplaceFile(path, lbToUtf8(text), true);
}

// Goes by the given account list, not by the proposals. An account for which there is neither a
// proposal nor a rule gets no entry, and lbBuildDatev names it once a record uses it.
lbDatevMap lbDatevDefaults(int chart, const wxString& accountList) {
    std::map<wxString, const Proposal*> proposals;
    for (const Proposal& p : kProposals)
        proposals.emplace(p.account, &p);
    // lbDatevOtherChartProposal recognises a proposal by exactly this text, so the two must change
    // together.
    const wxString remark = "Vorgabe " + lbDatevChartName(chart);
    lbDatevMap map;
    for (const auto& [nr, name] : lbAccountsOfList(accountList)) {
        const auto it = proposals.find(nr);
        if (it != proposals.end()) {
            const Proposal& p = *it->second;
            map.push_back({nr, chart == 4 ? p.skr04 : p.skr03, p.automatic ? "AM" : "", remark});
            continue;
        }
        long n = 0;
        // 24017 becomes 10017 and 44005 becomes 70005. The bounds leave out 24000 and 44000, whose
        // results 10000 and 70000 are the collective accounts that kProposals gives to 2400 and
        // 4400.
        if (nr.length() == 5 && nr.ToLong(&n) && ((n > 24000 && n < 25000) || (n > 44000 && n < 45000)))
            map.push_back(
                {nr, wxString::Format("%ld", n < 30000 ? n - 24000 + 10000 : n - 44000 + 70000), "", remark});
    }
    return map;
}

// True for an entry that still looks as lbDatevDefaults made it for the other chart: remark and
// number must both be that proposal's. An entry whose number was changed by hand is not reported,
// even with the old remark.
bool lbDatevOtherChartProposal(const lbDatevMapEntry& e, int chart) {
    const int other = chart == 4 ? 3 : 4;
    if (e.remark != "Vorgabe " + lbDatevChartName(other))
        return false;
    // Equal numbers are no conflict: 2400 is "10000" in both charts, so its entry stays usable
    // when the chart changes. The wxString makes the last test compare text; two char pointers
    // would be compared by address.
    for (const Proposal& p : kProposals)
        if (e.account == p.account)
            return e.datev == (other == 4 ? p.skr04 : p.skr03) && wxString(p.skr03) != p.skr04;
    // Accounts such as 24017 have no proposal and end here; their number is worked out the same
    // way for both charts.
    return false;
}

lbDatevRead lbLoadDatevMap(const wxString& db, int chart, const wxString& accountList, lbDatevMap& map,
                           bool& created, bool& writeFailed) {
    // Missing is returned even when the defaults were made, so callers need these two flags to
    // learn what became of the file. After a failed write the map is still filled and can be used.
    created = false;
    writeFailed = false;
    const lbDatevRead read = lbReadDatevMap(db, map);
    if (read != lbDatevRead::Missing)
        return read;
    map = lbDatevDefaults(chart, accountList);
    // Without any default no file is created, so a later call with a fuller account list tries
    // again.
    if (map.empty())
        return read;
    if (lbWriteDatevMap(db, map))
        created = true;
    else
        writeFailed = true;
    return read;
}

// ---- the rows of a record ----------------------------------------------------------

bool lbDatevSplit(const lbJournalRecord& record, std::vector<lbDatevSplitRow>& rows) {
    // Cleared before any check, so rows of the previous record do not survive a false result.
    rows.clear();
    // account points into the record and must not outlive it. line is the index of the journal
    // line from which lbBuildDatev takes the row's remark and voucher.
    struct Side {
        const std::string* account;
        int64_t cents;
        std::size_t line;
    };
    std::vector<Side> debit, credit;
    int64_t debitSum = 0, creditSum = 0;
    bool pairs = true; // every line has both sides of equal amounts
    for (std::size_t i = 0; i < record.lines.size(); ++i) {
        const lbJournalLine& l = record.lines[i];
        // The rows carry the direction as 'S' or 'H' and the amount without a sign, so a negative
        // amount has no place in them.
        if (l.debit.cents < 0 || l.credit.cents < 0)
            return false;
        const bool d = l.debit.used() && l.debit.cents > 0;
        const bool c = l.credit.used() && l.credit.cents > 0;
        if (!d && !c)
            continue; // a line that moves nothing
        // Lines that move nothing were skipped before this, so they do not spoil the pairing.
        if (!d || !c || l.debit.cents != l.credit.cents)
            pairs = false;
        if (d) {
            debit.push_back({&l.debit.account, l.debit.cents, i});
            debitSum += l.debit.cents;
        }
        if (c) {
            credit.push_back({&l.credit.account, l.credit.cents, i});
            creditSum += l.credit.cents;
        }
    }
    // Checked before any row is built. The cases below, which take the amounts from one side only,
    // are right only for a balanced record.
    if (debitSum != creditSum)
        return false;
    // With pairs set, each counted line added one item to both lists, so index i means the same
    // line in both. A record whose lines all move nothing also comes here and yields no rows.
    if (pairs) {
        for (std::size_t i = 0; i < debit.size(); ++i)
            rows.push_back({debit[i].cents, 'S', *debit[i].account, *credit[i].account, debit[i].line});
    } else if (credit.size() == 1) {
        // One credit against several debits: 100.00 and 19.00 against 119.00 give two 'S' rows
        // that share the contra account. The credit's own amount is covered by their sum.
        for (const Side& s : debit)
            rows.push_back({s.cents, 'S', *s.account, *credit[0].account, s.line});
    } else if (debit.size() == 1) {
        // The mirrored case: the amounts come from the credits, so the rows are marked 'H' with
        // the one debit account as contra.
        for (const Side& s : credit)
            rows.push_back({s.cents, 'H', *s.account, *debit[0].account, s.line});
    } else {
        // With several accounts on both sides nothing tells which debit belongs to which credit.
        // Each gets a row with an empty contra, which lbBuildDatev replaces by the transit
        // account. As both sums are equal, these rows cancel out there.
        for (const Side& s : debit)
            rows.push_back({s.cents, 'S', *s.account, std::string(), s.line});
        for (const Side& s : credit)
            rows.push_back({s.cents, 'H', *s.account, std::string(), s.line});
    }
    return true;
}

// ---- the batch ------------------------------------------------------------------

wxString lbDatevFileName(int month0, int year) {
    // month0 counts from 0, so 0 and 2024 give "EXTF_Buchungsstapel_2024_01.csv". With the year in
    // front the names sort by time.
    return wxString::Format("EXTF_Buchungsstapel_%04d_%02d.csv", year, month0 + 1);
}

const std::vector<const char*>& lbDatevHeadings() {
    return kHeadings;
}

std::string lbDatevDocumentField(int year, int64_t nr) {
    // Record 17 of 2024 becomes "LD2024-000017". Numbers beyond six digits are written in full,
    // and the buffer has room for any int64_t.
    char text[40];
    std::snprintf(text, sizeof text, "LD%04d-%06lld", year, static_cast<long long>(nr));
    return text;
}

// month0 from 0 to 11 picks one month, a negative value the whole year. When ok is false, message
// says why, but files may already hold earlier months, so callers must test ok before they use
// them.
lbDatevBuild lbBuildDatev(const wxString& db, int year, int month0, const lbDatevOptions& options,
                          const lbDatevMap& map) {
    lbDatevBuild build;
    const wxString problem = lbDatevOptionsProblem(options);
    if (!problem.empty()) {
        build.message = problem;
        return build;
    }
    std::unordered_map<std::string, Target> targets;
    for (const lbDatevMapEntry& e : map) {
        // Checked before the journal is read. Numbers of the other chart are well-formed, so none
        // of the later checks would notice them.
        if (lbDatevOtherChartProposal(e, options.chart)) {
            build.message = wxString::Format(U("Konto %s ist nach der %s dem DATEV-Konto %s zugeordnet, der "
                                               "Kontenrahmen ist aber %s; die Zuordnung passt nicht zum "
                                               "Kontenrahmen."),
                                             e.account, e.remark, e.datev, lbDatevChartName(options.chart));
            return build;
        }
        // An entry without a DATEV number is left out here, so that its use is reported like an
        // account without any mapping. When an account occurs twice, the later entry wins.
        if (!e.datev.empty())
            targets[lbToUtf8(e.account)] = {lbToUtf8(e.datev), !e.automatic.empty()};
    }
    std::map<std::string, wxString> names;
    wxString accountList;
    // The names serve only the message about an account without a mapping, so a list that cannot
    // be read is no reason to stop.
    lbReadTextFile(lbDbPaths(db).accountList(), accountList);
    for (const auto& [nr, name] : lbAccountsOfList(accountList))
        names.emplace(lbToUtf8(nr), name);
    // Not automatic, so on a row against it the other account alone decides the tax key.
    const Target transit{lbToUtf8(options.transit), false};

    std::string heading;
    {
        // Replacements in the headings go into a counter of their own, because build.replaced is
        // what the user is told about the journal's texts.
        int64_t none = 0;
        for (std::size_t i = 0; i < kHeadings.size(); ++i) {
            if (i > 0)
                heading += ';';
            heading += lbCp1252Field(kHeadings[i], 100, none);
        }
        heading += "\r\n";
    }
    // Taken once, so all files of a run carry the same time: 14 digits for date and time and three
    // for the milliseconds.
    const wxDateTime now = lbNow();
    char created[32];
    std::snprintf(created, sizeof created, "%s%03d", lbToUtf8(now.Format("%Y%m%d%H%M%S")).c_str(),
                  static_cast<int>(now.GetMillisecond()));

    lbJournalMonth journal;
    std::vector<lbDatevSplitRow> split;
    for (int m = 0; m < 12; ++m) {
        if (month0 >= 0 && m != month0)
            continue;
        wxString error;
        if (!lbReadJournalMonth(db, m, year, journal, error)) {
            build.message = error;
            return build;
        }
        // A month without records gets no file. Only when this holds for every chosen month does
        // the message after the loop appear.
        if (journal.records.empty())
            continue;
        std::string body;
        // An estimate that saves reallocations, not a limit.
        body.reserve(journal.records.size() * 600);
        // Both start values lie outside any date with a four-digit year, so the first record
        // replaces them.
        int first = 99999999, last = 0; // the booking dates, yyyymmdd
        int rows = 0;
        for (const lbJournalRecord& record : journal.records) {
            const wxString label = lbRecordLabel(journal, record);
            // Must be caught before the date is computed, or a day of 0 would become the smallest
            // date and end up in the head line.
            if (record.day == 0) {
                build.message = "Der " + label + " hat kein Buchungsdatum.";
                return build;
            }
            // Only the year has to match. A record booked in another month of it is accepted and
            // widens the date range in the head.
            if (record.year != year) {
                build.message = wxString::Format(U("Der %s ist im Jahr %d gebucht, sein Journal gehört zum "
                                                   "Jahr %d; ein DATEV-Stapel nimmt "
                                                   "nur Buchungen eines Wirtschaftsjahres."),
                                                 label, record.year, year);
                return build;
            }
            // The number is the core of the document field that ties the rows of a record
            // together.
            if (record.nr <= 0) {
                build.message = "Der " + label + " hat keine Satznummer.";
                return build;
            }
            if (!lbDatevSplit(record, split)) {
                build.message = "Im " + label + U(" sind die Summen von Soll und Haben ungleich.");
                return build;
            }
            // 5 March 2024 becomes 20240305, so comparing these numbers compares the dates.
            const int date = record.year * 10000 + record.month * 100 + record.day;
            first = std::min(first, date);
            last = std::max(last, date);
            // Day and month only, "0503" for 5 March. The rows carry no year, so a record of
            // another year could not be told apart in the file.
            char ttmm[8];
            std::snprintf(ttmm, sizeof ttmm, "%02d%02d", record.day, record.month);
            const std::string document = lbDatevDocumentField(year, record.nr);
            // The record's first remark and voucher, for lines without their own.
            const std::string* remark = nullptr;
            const std::string* voucher = nullptr;
            for (const lbJournalLine& l : record.lines) {
                if (!remark && !l.remark.empty())
                    remark = &l.remark;
                if (!voucher && !l.voucher.empty())
                    voucher = &l.voucher;
            }
            // Null means that build.message is set and the caller must return build at once. The
            // name comes from the account list and only otherwise from the journal line. The
            // pointers stay valid, as targets and transit no longer change.
            auto target = [&](const std::string& account, const lbJournalSide& side) -> const Target* {
                const auto it = targets.find(account);
                if (it != targets.end())
                    return &it->second;
                const auto named = names.find(account);
                const wxString name = named != names.end() ? named->second : wxString::FromUTF8(side.name);
                build.message = U("Für Konto ") + wxString::FromUTF8(account) +
                                (name.empty() ? wxString() : " (" + name + ")") +
                                U(" ist kein DATEV-Konto zugeordnet.");
                return nullptr;
            };
            for (const lbDatevSplitRow& r : split) {
                const lbJournalLine& l = record.lines[r.line];
                const lbJournalSide& own = r.side == 'S' ? l.debit : l.credit;
                const Target* account = target(r.account, own);
                if (!account)
                    return build;
                // Stays in place for the rows to which lbDatevSplit gave no contra account.
                const Target* contra = &transit;
                if (!r.contra.empty()) {
                    // the contra side stands on this line or on the record's other lines
                    const lbJournalSide* other = nullptr;
                    // Searches for the contra side only to have its name for the message; the
                    // mapping itself goes by the account number.
                    for (const lbJournalLine& x : record.lines) {
                        const lbJournalSide& s = r.side == 'S' ? x.credit : x.debit;
                        if (s.account == r.contra)
                            other = &s;
                    }
                    contra = target(r.contra, other ? *other : own);
                    if (!contra)
                        return build;
                }
                // Two accounts mapped to the same DATEV account would make a row that moves
                // nothing. It is left out, but the record still counts.
                if (account->datev == contra->datev)
                    continue;
                // The limit of 999999999999 cents is 9999999999,99.
                if (r.cents > kMaxRowCents) {
                    build.message =
                        "Der Betrag " + wxString::FromUTF8([&] {
                            std::string t;
                            appendCents(t, r.cents);
                            return t;
                        }()) +
                        " im " + label +
                        U(" hat mehr als zehn Stellen vor dem Komma; ein DATEV-Stapel nimmt höchstens "
                          "9999999999,99.");
                    return build;
                }
                appendCents(body, r.cents);
                // The four separators after the currency leave fields 4 to 6 empty, so the account
                // lands in field 7 as in kHeadings.
                body += r.side == 'S' ? ";\"S\";\"EUR\";;;;" : ";\"H\";\"EUR\";;;;";
                body += account->datev;
                body += ';';
                body += contra->datev;
                // One automatic side is enough for the key; otherwise the field is an empty text
                // in quotes.
                body += account->automatic || contra->automatic ? ";\"40\";" : ";\"\";";
                body += ttmm;
                body += ";\"";
                body += document;
                // Leaves fields 12 and 13 empty and leads to the posting text in field 14.
                body += "\";;;";
                // The line's own remark comes first, then the record's first one; the last choice
                // is the line's empty text. All three are lvalues, so the reference binds without
                // a copy.
                const std::string& text = !l.remark.empty() ? l.remark : remark ? *remark : l.remark;
                appendText(body, text, 60, build.replaced);
                // Passes over fields 15 to 20; field 21 is the kind of the first document info.
                body += ";;;;;;;";
                const std::string* file = !l.voucher.empty() ? &l.voucher : voucher;
                if (file) {
                    body += "\"Belegdatei\";";
                    appendText(body, *file, 210, build.replaced);
                } else {
                    // Stands for the separator after field 21, so both branches end in field 22
                    // and the count that follows fits either.
                    body += ';';
                }
                // From field 22, 92 separators lead to field 114, the lock. Eleven more close the
                // row at field 125, the last entry of kHeadings.
                body.append(92, ';');
                body += options.lock ? '1' : '0';
                body.append(11, ';');
                body += "\r\n";
                ++rows;
            }
            // Counts the record even when all its rows were left out as moving nothing.
            ++build.records;
        }
        build.rows += rows;
        // Datum vom / bis: the month, widened to the booking dates of its records.
        const int monthFirst = year * 10000 + (m + 1) * 100 + 1;
        // The number of days takes leap years into account: February 2024 ends at 20240229.
        const int monthLast = year * 10000 + (m + 1) * 100 +
                              wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(m), year);
        std::string bytes;
        bytes.reserve(body.size() + heading.size() + 300);
        // lbDatevOptionsProblem has limited consultant and client to nine digits each, so the line
        // fits. A longer field added here needs a larger buffer, as snprintf would cut the line.
        char head[160];
        std::snprintf(
            head, sizeof head,
            "\"EXTF\";700;21;\"Buchungsstapel\";13;%s;;\"RE\";\"Lodo\";\"\";%s;%s;%04d0101;4;%d;%d;", created,
            lbToUtf8(options.consultant).c_str(), lbToUtf8(options.client).c_str(), year,
            std::min(first, monthFirst), std::max(last, monthLast));
        bytes += head;
        // The batch name is cut to 30 characters, and what is replaced in it is kept out of the
        // user's count as well.
        int64_t none = 0;
        appendText(bytes, lbToUtf8("Lodo Journal " + wxString(stMoNa[m]) + wxString::Format(" %d", year)), 30,
                   none);
        bytes += ";\"\";1;0;";
        // The same option is written into each row, so head and rows agree on the lock.
        bytes += options.lock ? '1' : '0';
        bytes += options.chart == 4 ? ";\"EUR\";;\"\";;;\"04\";;;\"\";\"\"\r\n"
                                    : ";\"EUR\";;\"\";;;\"03\";;;\"\";\"\"\r\n";
        // The head line, the headings and each row already end in CR LF, so the parts are simply
        // joined.
        bytes += heading;
        bytes += body;
        build.files.push_back({lbDatevFileName(m, year), std::move(bytes)});
    }
    if (build.files.empty()) {
        build.message =
            month0 >= 0 ? wxString::Format(U("Im %s %d gibt es keine Buchungssätze."), stMoNa[month0], year)
                        : wxString::Format(U("Im Jahr %d gibt es keine Buchungssätze."), year);
        return build;
    }
    build.ok = true;
    return build;
}

// Writes to dir as given; options.target is not consulted here.
lbExportResult lbExportDatev(const wxString& db, const wxString& dir, int year, int month0,
                             const lbDatevOptions& options, const lbDatevMap& map) {
    lbExportResult result;
    // The message doubles as the test: empty text means that the export may start.
    result.message = lbExportStartProblem(db, dir);
    if (!result.message.empty())
        return result;
    lbDatevBuild build = lbBuildDatev(db, year, month0, options, map);
    if (!build.ok) {
        result.message = build.message;
        return result;
    }
    const wxString what = "DATEV-Buchungsstapel " +
                          (month0 >= 0 ? wxString(stMoNa[month0]) + " " : wxString()) +
                          wxString::Format("%d", year);
    // This assignment replaces the whole result, so replaced can be set only after it.
    result = lbWriteExport(db, dir, build.files, what);
    result.replaced = build.replaced;
    if (!result.ok)
        return result;
    // The counts are added only after a successful write, so a failure shows the message of
    // lbWriteExport alone.
    result.message += "\n" + lbCountOf(build.records, "Buchungssatz", "Buchungssätze") + " in " +
                      lbCountOf(build.rows, "Zeile", "Zeilen") + ".";
    if (build.replaced > 0)
        result.message +=
            wxString::Format(U("\n%lld Zeichen, die Windows-1252 nicht kennt, als \"?\" geschrieben."),
                             static_cast<long long>(build.replaced));
    return result;
}
