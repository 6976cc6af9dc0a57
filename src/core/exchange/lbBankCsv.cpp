/*
 * Turns a bank's CSV export into statements and entries, guided by profiles that name the column
 * headings, date format, decimal mark and encoding of one kind of export. Profiles come from
 * built-in texts and from .conf files of the database, both through lbParseBankProfile.
 * lbReadBankCsv first splits the opening lines with each profile's separator to find the one whose
 * headings fit best, then decodes and splits the whole text as that profile says. The records
 * become rows, which are put in oldest-first order before they are grouped by own account and
 * their running balances checked. One unreadable entry refuses the whole import.
 */
#include "core/exchange/lbBankCsv.h"
#include "core/exchange/lbCp1252.h"

#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFold.h"
#include "core/store/lbText.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <map>

namespace {

// The heading line is looked for among the first lines only.
constexpr size_t kHeadingLines = 30;
constexpr size_t kMaxColumns = 200;

// The shipped texts go through the same parser as a user's own file, so each key must be one that
// lbParseBankProfile knows. A text that fails to parse is dropped from the list without a message.
const char* const kSparkasse = "# Sparkasse, Export \"CSV-CAMT\"\n"
                               "Name=Sparkasse (CSV-CAMT)\n"
                               "Trennzeichen=;\n"
                               "Kodierung=automatisch\n"
                               "Datumsformat=TT.MM.JJ\n"
                               "Dezimalzeichen=,\n"
                               "Konto=Auftragskonto\n"
                               "Buchungstag=Buchungstag\n"
                               "Valuta=Valutadatum\n"
                               "Text=Verwendungszweck\n"
                               "EndToEnd=Kundenreferenz (End-to-End)\n"
                               "Gegenseite=Beguenstigter/Zahlungspflichtiger\n"
                               "IBAN=Kontonummer/IBAN\n"
                               "Betrag=Betrag\n";

// The amount column carries no sign here: "12,50" beside S becomes -1250 cents, beside H 1250. The
// two mark values are cell contents, not headings.
const char* const kGenossenschaft =
    "# Volks- und Raiffeisenbanken: Umsatz ohne Vorzeichen, Soll oder Haben daneben\n"
    "Name=Genossenschaftsbank (Umsatz mit S/H)\n"
    "Trennzeichen=;\n"
    "Kodierung=automatisch\n"
    "Datumsformat=TT.MM.JJJJ\n"
    "Dezimalzeichen=,\n"
    "Buchungstag=Buchungstag\n"
    "Valuta=Valuta\n"
    "Gegenseite=Empfänger/Zahlungspflichtiger\n"
    "IBAN=IBAN\n"
    "Text=Vorgang/Verwendungszweck\n"
    "Betrag=Umsatz\n"
    "Kennzeichen=Soll/Haben\n"
    "KennzeichenSoll=S\n"
    "KennzeichenHaben=H\n";

// "absteigend" matters together with Saldo: the rows are reversed before each balance is compared
// with the one before it, and in the wrong order that check would refuse the file. Naming UTF-8
// outright makes a wrongly encoded file fail with the line and byte instead of being guessed at.
const char* const kTwoColumns =
    "# Girokonto mit Soll und Haben in zwei Spalten und dem Kontostand, neueste zuerst\n"
    "Name=Soll und Haben getrennt\n"
    "Trennzeichen=;\n"
    "Kodierung=UTF-8\n"
    "Datumsformat=TT.MM.JJJJ\n"
    "Dezimalzeichen=,\n"
    "Buchungstag=Buchungsdatum\n"
    "Valuta=Wertstellung\n"
    "Gegenseite=Name\n"
    "IBAN=IBAN\n"
    "Text=Verwendungszweck\n"
    "Referenz=Referenz\n"
    "Soll=Soll\n"
    "Haben=Haben\n"
    "Saldo=Saldo\n"
    "Reihenfolge=absteigend\n";

// Both sides of a heading comparison must pass through this, so that case and blanks at the ends
// do not matter.
wxString folded(const wxString& text) {
    return lbFoldCase(wxString(text).Trim(true).Trim(false));
}

// Gives one character per byte and cannot fail, which is why automatic detection tries it last.
// Byte 0x80 becomes the euro sign as Windows-1252 and U+0080 as ISO-8859-1.
wxString decodeSingleByte(const std::string& bytes, bool cp1252) {
    wxString out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        // A byte Windows-1252 leaves empty keeps its ISO-8859-1 meaning.
        const char32_t mapped = cp1252 ? lbCp1252Char(c) : c;
        out += wxUniChar(static_cast<wxUint32>(mapped == 0xFFFD ? c : mapped));
    }
    return out;
}

// Splits text into records of fields at sep, honouring double quotes (a
// quoted field may hold the separator, line breaks and doubled quotes).
// Each record gets the number of the line it starts on.
struct Record {
    // Line of the file, counted from 1, not an index into the records: blank lines are dropped,
    // and a quoted field may span several lines.
    int line = 0;
    std::vector<wxString> fields;
};

// Walks the text once. quoted means the position is inside quotes; wasQuoted remembers until the
// end of the field that it had quotes, so that its blanks are kept. On false, error is set and
// records still holds the records completed before the fault, which the search for the heading
// line relies on.
bool splitCsv(const wxString& text, wxUniChar sep, std::vector<Record>& records, wxString& error) {
    Record rec;
    wxString field;
    bool quoted = false, wasQuoted = false;
    int line = 1;
    rec.line = 1;
    // Counts the characters of the whole record, across line breaks inside quotes, so a quote that
    // is never closed stops at the limit instead of swallowing the rest of the file.
    size_t recordLength = 0;
    auto endField = [&]() {
        if (!wasQuoted)
            field.Trim(true).Trim(false);
        rec.fields.push_back(field);
        field.clear();
        wasQuoted = false;
    };
    // Drops a record that consists of one empty field, which is what an empty line gives, as does
    // the end of a text that closes with a line break. A line holding just ";" has two fields and
    // stays. The caller must have advanced line first, because the next record takes its start
    // from it.
    auto endRecord = [&]() {
        endField();
        const bool blank = rec.fields.size() == 1 && rec.fields[0].empty();
        if (!blank)
            records.push_back(std::move(rec));
        rec = Record();
        rec.line = line;
        recordLength = 0;
    };
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (++recordLength > lbMaxLineLength) {
            error = wxString::Format(wxString::FromUTF8("Zeile %d ist länger als %zu Zeichen."), rec.line,
                                     lbMaxLineLength);
            return false;
        }
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one quote character: "a ""b""" in the file yields a
                // "b". The second one is skipped here so that it does not close the field.
                if (i + 1 < text.length() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Only LF is counted, so a CR LF inside quotes advances the line number by one.
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only when nothing but blanks came before it in the field;
        // those blanks are discarded. In 5" Rohr the quote is an ordinary character.
        if (c == '"' && wxString(field).Trim(false).empty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == sep) {
            endField();
            if (rec.fields.size() > kMaxColumns) {
                error = wxString::Format(wxString::FromUTF8("Zeile %d hat mehr als %zu Spalten."), rec.line,
                                         kMaxColumns);
                return false;
            }
        } else if (c == '\r' || c == '\n') {
            // CR LF is taken as one line end; a CR or an LF alone ends the record as well.
            if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
            ++line;
            endRecord();
            // The allowance of kHeadingLines leaves room for the lines that stand above and in the
            // heading, which are records here but not entries.
            if (records.size() > lbBankMaxEntries + kHeadingLines) {
                error = wxString::Format(wxString::FromUTF8("Die Datei hat mehr als %zu Zeilen."),
                                         lbBankMaxEntries);
                return false;
            }
        } else {
            field += c;
        }
    }
    // The message names the line on which the record began, since the end of the text says nothing
    // about where the quote was opened. The search for headings also ends here when its cut falls
    // inside a quoted field.
    if (quoted) {
        error = wxString::Format(wxString::FromUTF8("Zeile %d: Ein Feld in Anführungszeichen endet nicht."),
                                 rec.line);
        return false;
    }
    // Stores a last line that has no line end.
    endRecord();
    return true;
}

// The column of each heading of the profile in a heading record; false when
// one is missing.
bool columnsOf(const lbBankProfile& p, const Record& heading, std::map<wxString, size_t>& columns) {
    // The result is keyed by the heading as the profile spells it, not by the folded form, because
    // cellOf looks it up with the profile's own strings. After false the map may be partly filled
    // and must not be used.
    columns.clear();
    std::map<wxString, size_t> byName;
    // emplace keeps the first entry, so of two columns with the same heading the left one is read:
    // in "Betrag;Währung;Betrag" the heading Betrag means column 0.
    for (size_t i = 0; i < heading.fields.size(); ++i)
        byName.emplace(folded(heading.fields[i]), i);
    for (const wxString& h : p.headings()) {
        const auto it = byName.find(folded(h));
        if (it == byName.end())
            return false;
        columns[h] = it->second;
    }
    return true;
}

// Only the three formats that lbParseBankProfile accepts can arrive here. Whether day and month
// exist is left to lbBankDate.
bool readDate(const wxString& format, const wxString& text, wxString& out) {
    const wxString t = wxString(text).Trim(true).Trim(false);
    if (lbIsText(format, "JJJJ-MM-TT"))
        return lbBankIsoDate(t, out);
    const bool shortYear = lbIsText(format, "TT.MM.JJ");
    // The length is tested first, so the accesses to positions 2 and 5 stay inside the text. In
    // "05.03.24" the parts are 05, 03 and, from position 6, 24, which becomes 2024; two-digit
    // years always count from 2000.
    if (t.length() != (shortYear ? 8u : 10u) || t[2] != '.' || t[5] != '.')
        return false;
    long d = 0, m = 0, y = 0;
    if (!t.Mid(0, 2).ToLong(&d) || !t.Mid(3, 2).ToLong(&m) || !t.Mid(6).ToLong(&y))
        return false;
    // ToLong also accepts a sign or leading blanks, so "+5.03.2024" would get through without this
    // check for digits.
    for (wxUniChar c : t)
        if (c != '.' && !lbIsAsciiDigit(c))
            return false;
    return lbBankDate(shortYear ? static_cast<int>(2000 + y) : static_cast<int>(y), static_cast<int>(m),
                      static_cast<int>(d), out);
}

// An amount cell: the profile's decimal mark, thousands separators in groups
// of three, a sign, a currency after it ("EUR", "€") allowed.
bool readCsvAmount(const lbBankProfile& p, const wxString& text, int64_t& cents) {
    wxString t = wxString(text).Trim(true).Trim(false);
    static const wxString units[] = {"EUR", wxString::FromUTF8("€")};
    for (const wxString& u : units)
        if (t.EndsWith(u))
            t = t.Left(t.length() - u.length()).Trim(true);
    // The separator of thousands is derived from the decimal mark, so the two can never be the
    // same character: with "," as decimal mark, "1.234,50 EUR" loses its unit and is read with "."
    // as the group mark.
    const wxUniChar group = p.decimal == ',' ? '.' : ',';
    return lbBankReadAmount(t, p.decimal, group, true, cents);
}

// Yields an empty text when the profile names no such column or the record is too short. That lets
// the date and amount of a short closing line be looked at before the number of fields is checked.
wxString cellOf(const Record& r, const std::map<wxString, size_t>& columns, const wxString& heading) {
    if (heading.empty())
        return wxString();
    const auto it = columns.find(heading);
    if (it == columns.end() || it->second >= r.fields.size())
        return wxString();
    return r.fields[it->second];
}

wxString profileList(const std::vector<lbBankProfile>& profiles) {
    wxString out;
    for (const lbBankProfile& p : profiles)
        out += (out.empty() ? "" : ", ") + wxString::FromUTF8("„") + p.name + wxString::FromUTF8("“");
    return out;
}

} // namespace

// Every heading listed here must be present in a file for the profile to match, and their number
// decides between matching profiles. A new profile field that names a column has to be added here,
// otherwise columnsOf never resolves it and cellOf returns empty text for it. The mark values for
// debit and credit are left out because they are cell contents.
wxArrayString lbBankProfile::headings() const {
    wxArrayString out;
    for (const wxString* h : {&date, &valueDate, &amount, &debit, &credit, &mark, &counterparty, &iban,
                              &reference, &endToEnd, &account, &balance})
        if (!h->empty())
            out.Add(*h);
    for (const wxString& t : text)
        out.Add(t);
    return out;
}

// Fills a local profile and assigns it at the very end, so the caller's profile is untouched on
// failure. Keys and fixed values are compared with exact case; when a key occurs twice, the later
// line wins.
bool lbParseBankProfile(const wxString& text, lbBankProfile& profile, wxString& error) {
    lbBankProfile p;
    const wxArrayString lines = lbSplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const wxString line = wxString(lines[i]).Trim(true).Trim(false);
        if (line.empty() || line.StartsWith("#"))
            continue;
        // The first "=" divides the line, so a value may itself contain "=".
        const int eq = line.Find('=');
        if (eq == wxNOT_FOUND) {
            error = wxString::Format(wxString::FromUTF8("Zeile %d: „Schlüssel=Wert“ erwartet."), number);
            return false;
        }
        const wxString key = line.Left(eq).Trim(true);
        const wxString value = line.Mid(eq + 1).Trim(false);
        // Returns false in every case, so that a caller can set the message and leave in one
        // statement.
        auto bad = [&](const char* what) {
            error = wxString::Format("Zeile %d: ", number) + key + wxString::FromUTF8(" „") + value +
                    wxString::FromUTF8("“ ") + wxString::FromUTF8(what);
            return false;
        };
        if (key == "Name") {
            p.name = value;
        } else if (key == "Trennzeichen") {
            // The tab has to be written as a word: a real tab at the end of the line was already
            // removed by the trimming above.
            if (value == "TAB")
                p.separator = '\t';
            else if (value == ";" || value == "," || value == "|")
                p.separator = value[0];
            else
                return bad("ist kein Trennzeichen (;  ,  |  TAB).");
        } else if (key == "Kodierung") {
            if (value != "UTF-8" && value != "ISO-8859-1" && value != "Windows-1252" &&
                value != "automatisch")
                return bad("ist keine Kodierung (UTF-8, ISO-8859-1, Windows-1252, automatisch).");
            p.encoding = value;
        } else if (key == "Datumsformat") {
            if (value != "TT.MM.JJJJ" && value != "TT.MM.JJ" && value != "JJJJ-MM-TT")
                return bad("ist kein Datumsformat (TT.MM.JJJJ, TT.MM.JJ, JJJJ-MM-TT).");
            p.dateFormat = value;
        } else if (key == "Dezimalzeichen") {
            if (value != "," && value != ".")
                return bad("ist kein Dezimalzeichen (, oder .).");
            p.decimal = value[0];
        } else if (key == "Reihenfolge") {
            if (value != "aufsteigend" && value != "absteigend")
                return bad("ist keine Reihenfolge (aufsteigend, absteigend).");
            p.newestFirst = value == "absteigend";
        } else if (key == "Text") {
            // The bar separates several headings whose cells are later joined in this order;
            // "Vorgang | Zweck" gives two. The '\0' switches off the escape character of wxSplit,
            // so a backslash in a heading stays as it is.
            p.text = wxSplit(value, '|', '\0');
            for (wxString& t : p.text)
                t.Trim(true).Trim(false);
        } else {
            wxString* target = key == "Buchungstag"        ? &p.date
                               : key == "Valuta"           ? &p.valueDate
                               : key == "Betrag"           ? &p.amount
                               : key == "Soll"             ? &p.debit
                               : key == "Haben"            ? &p.credit
                               : key == "Kennzeichen"      ? &p.mark
                               : key == "KennzeichenSoll"  ? &p.markDebit
                               : key == "KennzeichenHaben" ? &p.markCredit
                               : key == "Gegenseite"       ? &p.counterparty
                               : key == "IBAN"             ? &p.iban
                               : key == "Referenz"         ? &p.reference
                               : key == "EndToEnd"         ? &p.endToEnd
                               : key == "Konto"            ? &p.account
                               : key == "Saldo"            ? &p.balance
                                                           : nullptr;
            // An unknown key is an error, so a misspelt one is reported with its line instead of
            // leaving a column unread.
            if (!target) {
                error = wxString::Format(wxString::FromUTF8("Zeile %d: unbekannter Schlüssel „"), number) +
                        key + wxString::FromUTF8("“.");
                return false;
            }
            *target = value;
        }
    }
    if (p.name.empty()) {
        error = wxString::FromUTF8("Das Profil hat keinen Namen (Name=…).");
        return false;
    }
    if (p.date.empty()) {
        error = wxString::FromUTF8("Das Profil nennt die Spalte des Buchungstags nicht (Buchungstag=…).");
        return false;
    }
    // Exactly one of the three forms must hold. Betrag together with Soll and Haben makes the sum
    // 2 and fails. The sum alone does not see leftovers, which the two further conditions catch:
    // Kennzeichen without Betrag beside Soll and Haben, or Betrag beside a lone Soll, both give a
    // sum of 1.
    const bool signedAmount = !p.amount.empty() && p.mark.empty();
    const bool markedAmount = !p.amount.empty() && !p.mark.empty();
    const bool twoColumns = !p.debit.empty() && !p.credit.empty();
    if (static_cast<int>(signedAmount) + static_cast<int>(markedAmount) + static_cast<int>(twoColumns) != 1 ||
        (p.amount.empty() && !p.mark.empty()) || (p.debit.empty() != p.credit.empty())) {
        error = wxString::FromUTF8("Das Profil nennt den Betrag nicht auf genau eine Weise: Betrag=…, oder "
                                   "Betrag=… mit Kennzeichen=…, oder Soll=… und Haben=….");
        return false;
    }
    profile = p;
    return true;
}

// The order counts: when two profiles match a file with equally many headings, the earlier one is
// used. The texts are UTF-8 and have to be converted as such.
const std::vector<const char*>& lbShippedProfileTexts() {
    static const std::vector<const char*> texts = {kSparkasse, kGenossenschaft, kTwoColumns};
    return texts;
}

// Starts with the shipped profiles and lays those of the database over them. A file that cannot be
// used is skipped and named in problems, which may be null; the others still load.
std::vector<lbBankProfile> lbBankProfiles(const wxString& db, wxArrayString* problems) {
    std::vector<lbBankProfile> out;
    for (const char* text : lbShippedProfileTexts()) {
        lbBankProfile p;
        wxString error;
        if (lbParseBankProfile(wxString::FromUTF8(text), p, error))
            out.push_back(p);
    }
    const wxString dir = lbDbPaths(db).bankProfileDir();
    if (dir.empty() || !wxDir::Exists(dir))
        return out;
    wxArrayString names;
    // wxDIR_FILES without wxDIR_DIRS keeps the search out of subdirectories.
    wxDir::GetAllFiles(dir, &names, "*.conf", wxDIR_FILES);
    // Makes the result independent of the order in which the directory lists its files; of two
    // files with the same profile name, the later path wins.
    names.Sort();
    for (const wxString& path : names) {
        std::string bytes;
        wxString text, error;
        size_t bad = 0;
        lbBankProfile p;
        // The conditions run in this order so that an oversized file is never read. Only the
        // parser fills error; when an earlier step fails it is empty, and the general message is
        // used.
        if (wxFileName::GetSize(path) > 64 * 1024 || !lbReadFileBytes(path, bytes) ||
            !lbDecodeBankText(bytes, "automatisch", text, bad) || !lbParseBankProfile(text, p, error)) {
            if (problems)
                problems->Add(wxFileName(path).GetFullName() + ": " +
                              (error.empty() ? wxString::FromUTF8("nicht lesbar.") : error));
            continue;
        }
        p.source = path;
        // A file with the name of a known profile replaces it in its place, which is how a user
        // adapts a shipped one; the order, and with it the choice between equal matches, stays the
        // same.
        const auto same =
            std::find_if(out.begin(), out.end(), [&](const lbBankProfile& o) { return o.name == p.name; });
        if (same != out.end())
            *same = p;
        else
            out.push_back(p);
    }
    return out;
}

// badAt is set only when the encoding is named as UTF-8 and a byte does not fit; it is then the
// offset in the undecoded bytes. The automatic way can fail too, but leaves badAt at npos.
bool lbDecodeBankText(const std::string& bytes, const wxString& encoding, wxString& text, size_t& badAt) {
    text.clear();
    badAt = std::string::npos;
    if (encoding == "UTF-8") {
        const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        // The check covers the bytes including a byte order mark, which is itself valid UTF-8, so
        // the offset needs no correction by start.
        badAt = lbFirstBadUtf8(bytes);
        if (badAt != std::string::npos)
            return false;
        text = wxString::FromUTF8(bytes.data() + start, bytes.size() - start);
        return true;
    }
    if (encoding == "ISO-8859-1" || encoding == "Windows-1252") {
        text = decodeSingleByte(bytes, encoding == "Windows-1252");
        return true;
    }
    // automatisch: a mark decides, then valid UTF-8, else Windows-1252.
    const bool bom = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                           (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
    // A zero byte does not occur in ordinary single-byte or UTF-8 text, but UTF-16 has one in
    // every ASCII character. It has to be caught here, since the UTF-8 check and Windows-1252
    // would both let it pass.
    if (bom || bytes.find('\0') != std::string::npos)
        return lbDecodeOutsideText(bytes, text) == lbTextDecoding::Ok;
    // UTF-8 must be tried before Windows-1252, because the latter accepts any bytes and would turn
    // each umlaut into two characters.
    if (lbFirstBadUtf8(bytes) == std::string::npos) {
        const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        text = wxString::FromUTF8(bytes.data() + start, bytes.size() - start);
        return true;
    }
    text = decodeSingleByte(bytes, true);
    return true;
}

// Decodes up to twice: automatically to find the headings, then as the chosen profile says. Rows
// are collected completely before statements are built, because their order may have to be turned
// first. On false, error says why and file must not be used.
bool lbReadBankCsv(const std::string& bytes, const std::vector<lbBankProfile>& profiles, lbBankFile& file,
                   wxString& error, const wxArrayString& profileProblems, bool shown) {
    file = lbBankFile();
    wxString text;
    size_t bad = 0;
    if (!lbDecodeBankText(bytes, "automatisch", text, bad)) {
        error = wxString::FromUTF8("Die Kodierung der Datei wird nicht erkannt (UTF-16 ohne "
                                   "Byte-Order-Markierung?).");
        return false;
    }
    // The profile: the one whose headings a heading line holds, the most of them.
    const lbBankProfile* chosen = nullptr;
    // Carried over as a line number because the full split below produces its own records; the
    // line is what both have in common.
    size_t headingLine = 0;
    {
        wxString firstLines;
        size_t lines = 0;
        for (size_t i = 0; i < text.length() && lines < kHeadingLines; ++i) {
            firstLines += text[i];
            if (text[i] == '\n')
                ++lines;
        }
        size_t best = 0;
        std::map<wxString, size_t> columns;
        for (const lbBankProfile& p : profiles) {
            std::vector<Record> recs;
            wxString ignored;
            // The result is ignored on purpose: the cut after kHeadingLines can fall inside a
            // quoted field, or the separator may not suit the file, and the records finished
            // before that are still worth checking.
            splitCsv(firstLines, p.separator, recs, ignored);
            for (size_t r = 0; r < recs.size(); ++r) {
                // Only a strictly larger number of headings replaces the choice, so a profile with
                // seven matching headings beats one with five, and on a tie the earlier profile
                // stays.
                if (columnsOf(p, recs[r], columns) && p.headings().size() > best) {
                    best = p.headings().size();
                    chosen = &p;
                    headingLine = static_cast<size_t>(recs[r].line);
                    break;
                }
            }
        }
    }
    if (!chosen) {
        error = wxString::FromUTF8("Die Datei ist kein Kontoauszug im Format camt.053 oder MT940, und kein "
                                   "CSV-Profil passt zu ihren Spaltenüberschriften (") +
                profileList(profiles) +
                wxString::FromUTF8("). Ein eigenes Profil gehört nach Bank/Profile/<Name>.conf.");
        for (const wxString& problem : profileProblems)
            error += "\n" + problem;
        return false;
    }
    const lbBankProfile& p = *chosen;
    file.format = wxString::FromUTF8("CSV (Profil „") + p.name + wxString::FromUTF8("“)");
    // A single-byte encoding named for bytes that are UTF-8 with letters
    // beyond ASCII: the bank writes UTF-8 now, and read as the profile says
    // every umlaut would become two characters. Latin-1 text is practically
    // never valid UTF-8 once it holds such letters.
    const bool singleByte = p.encoding == "ISO-8859-1" || p.encoding == "Windows-1252";
    // A byte of 0x80 or more is required because pure ASCII is valid UTF-8 as well and reads the
    // same in all these encodings.
    if (singleByte && lbFirstBadUtf8(bytes) == std::string::npos &&
        std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        error = wxString::Format(
            wxString::FromUTF8("Die Datei ist UTF-8-kodiert, das Profil „%s“ sagt aber %s; so "
                               "würden Umlaute falsch gelesen. Bitte im Profil "
                               "„Kodierung=UTF-8“ oder „Kodierung=automatisch“ eintragen."),
            p.name, p.encoding);
        return false;
    }
    if (p.encoding != "automatisch") {
        // Only UTF-8 can fail here, as the single-byte encodings accept everything; bad is
        // therefore a real offset when the message reads that byte. With two line feeds before it,
        // the line is 3.
        if (!lbDecodeBankText(bytes, p.encoding, text, bad)) {
            const int line =
                1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(bad), '\n'));
            error = wxString::Format(wxString::FromUTF8("Zeile %d ist nicht %s-kodiert, wie das Profil „%s“ "
                                                        "sagt (Byte 0x%02X). Ist die Datei in ISO-8859-1 "
                                                        "oder Windows-1252?"),
                                     line, p.encoding, p.name,
                                     static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])));
            return false;
        }
    }
    std::vector<Record> records;
    if (!splitCsv(text, p.separator, records, error))
        return false;
    std::map<wxString, size_t> columns;
    size_t first = 0;
    // Finds the heading record again by its line; the columns are then resolved anew from the text
    // in its final decoding.
    while (first < records.size() && static_cast<size_t>(records[first].line) < headingLine)
        ++first;
    if (first >= records.size() || !columnsOf(p, records[first], columns)) {
        error = wxString::FromUTF8("Die Spaltenüberschriften der Datei sind nicht lesbar.");
        return false;
    }
    // The highest column in use plus one: with columns 0, 4 and 14 a record needs 15 fields.
    // Missing fields to the right of that do no harm.
    size_t needed = 0;
    for (const auto& [heading, column] : columns)
        needed = std::max(needed, column + 1);

    // An entry with what is needed to assign and check it later: own is the normalised IBAN of the
    // own account, empty when the profile names no such column.
    struct Row {
        lbBankEntry entry;
        wxString own;
        bool hasBalance = false;
        int64_t balance = 0;
    };
    std::vector<Row> rows;
    for (size_t r = first + 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        // Discards what was gathered so far, so an error in one line leaves no partial import
        // behind.
        auto fail = [&](const wxString& why) {
            error = wxString::Format("Zeile %d: ", rec.line) + why;
            file = lbBankFile();
            return false;
        };
        const wxString dateCell = cellOf(rec, columns, p.date);
        // For two columns the joined text serves only the test for emptiness just below; the
        // amounts are read from their own cells later.
        const wxString amountCell = p.amount.empty()
                                        ? cellOf(rec, columns, p.debit) + cellOf(rec, columns, p.credit)
                                        : cellOf(rec, columns, p.amount);
        // A line without date and amount (a sum or a note at the end) is no entry.
        if (wxString(dateCell).Trim().empty() && wxString(amountCell).Trim().empty())
            continue;
        // Comes after the test for lines without date and amount, so a short note at the end of
        // the file is skipped rather than reported.
        if (rec.fields.size() < needed)
            return fail(wxString::Format(
                wxString::FromUTF8("Die Zeile hat %zu Spalten, das Profil „%s“ braucht %zu."),
                rec.fields.size(), p.name, needed));
        Row row;
        lbBankEntry& e = row.entry;
        e.where = rec.line;
        if (!readDate(p.dateFormat, dateCell, e.bookingDate))
            return fail(wxString::FromUTF8("Das Datum „") + dateCell.Left(40) +
                        wxString::FromUTF8("“ passt nicht zum Datumsformat ") + p.dateFormat + ".");
        // An empty value date is accepted and leaves the entry's field as it was; one that is
        // filled must match the format.
        const wxString valueCell = cellOf(rec, columns, p.valueDate);
        if (!wxString(valueCell).Trim().empty() && !readDate(p.dateFormat, valueCell, e.valueDate))
            return fail(wxString::FromUTF8("Das Valutadatum „") + valueCell.Left(40) +
                        wxString::FromUTF8("“ passt nicht zum Datumsformat ") + p.dateFormat + ".");
        int64_t cents = 0;
        auto amountError = [&](const wxString& cell) {
            return fail(wxString::FromUTF8("Der Betrag „") + cell.Left(40) +
                        wxString::FromUTF8("“ ist kein Betrag mit dem Dezimalzeichen „") +
                        wxString(p.decimal) + wxString::FromUTF8("“."));
        };
        if (!p.amount.empty()) {
            if (!readCsvAmount(p, amountCell, cents))
                return amountError(amountCell);
            if (!p.mark.empty()) {
                const wxString mark = wxString(cellOf(rec, columns, p.mark)).Trim(true).Trim(false);
                // With a mark column the direction comes from the mark alone. "-12,50" beside S
                // could mean either direction, so it is refused instead of guessed.
                if (cents < 0)
                    return fail(
                        wxString::FromUTF8("Der Betrag „") + amountCell.Left(40) +
                        wxString::FromUTF8("“ hat ein Vorzeichen, obwohl Soll oder Haben daneben steht."));
                if (mark == p.markDebit)
                    cents = -cents;
                else if (mark != p.markCredit)
                    return fail(wxString::FromUTF8("Das Kennzeichen „") + mark.Left(20) +
                                wxString::FromUTF8("“ ist weder „") + p.markDebit +
                                wxString::FromUTF8("“ noch „") + p.markCredit + wxString::FromUTF8("“."));
            }
        } else {
            const wxString debit = wxString(cellOf(rec, columns, p.debit)).Trim(true).Trim(false);
            const wxString credit = wxString(cellOf(rec, columns, p.credit)).Trim(true).Trim(false);
            int64_t d = 0, c = 0;
            if (!debit.empty() && !readCsvAmount(p, debit, d))
                return amountError(debit);
            if (!credit.empty() && !readCsvAmount(p, credit, c))
                return amountError(credit);
            // Only two amounts other than zero contradict each other; "0,00" in one column beside
            // "50,00" in the other is accepted. A debit of "50,00" or "-50,00" gives -5000 cents.
            if (d != 0 && c != 0)
                return fail(wxString::FromUTF8("Soll und Haben sind beide ausgefüllt."));
            // A debit may be written with or without its minus.
            cents = c != 0 ? (c < 0 ? -c : c) : -(d < 0 ? -d : d);
        }
        // A zero amount has no direction, so it becomes a note instead of an entry. It leaves the
        // running balance as it is, so the check of the following rows is not disturbed.
        if (cents == 0) {
            file.notes.Add(
                wxString::Format(wxString::FromUTF8("Zeile %d: Betrag 0,00, nicht übernommen."), rec.line));
            continue;
        }
        // From here on the amount is positive and the direction stands in credit; -1250 becomes
        // 1250 with credit false.
        e.credit = cents > 0;
        e.cents = cents > 0 ? cents : -cents;
        e.bankRef = lbBankReference(cellOf(rec, columns, p.reference));
        lbBankTx tx;
        tx.cents = e.cents;
        tx.credit = e.credit;
        // Joins the text cells in the order of the profile, cleaning after each step.
        for (const wxString& h : p.text)
            tx.text = lbBankCleanText(tx.text + " " + cellOf(rec, columns, h));
        tx.counterparty = lbBankCleanText(cellOf(rec, columns, p.counterparty));
        tx.counterIban = lbNormaliseIban(lbBankCleanText(cellOf(rec, columns, p.iban)));
        tx.endToEnd = lbBankCleanText(cellOf(rec, columns, p.endToEnd));
        // NOTPROVIDED is the SEPA placeholder for a missing end-to-end reference and must not pass
        // for a real one.
        if (lbIsText(tx.endToEnd, "NOTPROVIDED"))
            tx.endToEnd.clear();
        e.txs.push_back(tx);
        row.own = lbNormaliseIban(lbBankCleanText(cellOf(rec, columns, p.account)));
        if (!p.balance.empty()) {
            const wxString cell = cellOf(rec, columns, p.balance);
            if (!readCsvAmount(p, cell, row.balance))
                return fail(wxString::FromUTF8("Der Saldo „") + cell.Left(40) +
                            wxString::FromUTF8("“ ist kein Betrag."));
            row.hasBalance = true;
        }
        rows.push_back(std::move(row));
    }
    // Has to happen before the grouping below: opening balance and balance check both assume that
    // the oldest row comes first.
    if (p.newestFirst)
        std::reverse(rows.begin(), rows.end());
    // One statement per own account, in the order they come.
    std::map<wxString, size_t> byOwn;
    // The map holds an index, not a pointer, because the vector of statements may move its
    // elements as it grows.
    for (Row& row : rows) {
        auto it = byOwn.find(row.own);
        if (it == byOwn.end()) {
            it = byOwn.emplace(row.own, file.statements.size()).first;
            lbBankStatement s;
            s.ownIban = row.own;
            s.currency = "EUR";
            s.id = row.own.empty() ? p.name : lbShowIban(row.own);
            if (row.hasBalance) {
                s.hasBalances = true;
                // The opening balance is worked back from the first row: a balance of 100,00 after
                // an amount of -20,00 gives 120,00. closing starts there too, so the check below
                // holds for this row and first bites on the next one.
                s.opening = row.balance - row.entry.signedCents();
                s.closing = s.opening;
            }
            file.statements.push_back(s);
        }
        lbBankStatement& s = file.statements[it->second];
        if (row.hasBalance) {
            // Each balance follows from the one before and the amount.
            const int64_t expected = s.closing + row.entry.signedCents();
            // A gap means that a line is missing, changed or out of order. With 100,00 before and
            // an amount of 50,00 the row must show 150,00; at 170,00 the message gives a
            // difference of 20,00 and nothing is imported.
            if (expected != row.balance) {
                error = wxString::Format(
                    wxString::FromUTF8("Zeile %d: Der Kontostand %s folgt nicht aus dem "
                                       "davor und dem Betrag %s (erwartet %s, Differenz %s). "
                                       "Die Datei wird nicht importiert."),
                    row.entry.where, lbBankAmountText(row.balance, shown),
                    lbBankAmountText(row.entry.signedCents(), shown), lbBankAmountText(expected, shown),
                    lbBankAmountText(row.balance - expected, shown));
                file = lbBankFile();
                return false;
            }
            s.closing = row.balance;
        }
        s.entries.push_back(std::move(row.entry));
    }
    // Reached when the heading was found but each line below it was skipped, as having neither
    // date nor amount or an amount of zero.
    if (file.statements.empty()) {
        error = wxString::FromUTF8("Die Datei enthält keinen Umsatz.");
        return false;
    }
    return true;
}
