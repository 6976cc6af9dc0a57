/*
 * Turns a command line into one call of a command's function. lbCliMain answers help and version
 * requests first, then looks the first argument up in the table of lbCliCommands, lets lbCliParse
 * sort the rest by that command's options, checks the count of positional arguments and hands the
 * result to the entry's function, whose status it returns. The same table feeds the help text, so
 * an entry there is both the rule for parsing and its documentation. Refused calls are reported on
 * io.err with lbCliUsage, requested help goes to io.out. The lbCliArgs readers and lbCliTable are
 * the tools for reading options and laying out results in columns.
 */
#include "cli/lbCli.h"

#include "cli/lbCliCommands.h"
#include "core/store/lbText.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <charconv>

#ifndef LODO_VERSION
#error "LODO_VERSION must hold the program's version"
#endif

namespace {

// The pointer leads into the static table of lbCliCommands and so stays valid until the program
// ends. Names must match exactly, with no abbreviations; null means there is no such command.
const lbCliCommand* findCommand(const wxString& name) {
    for (const lbCliCommand& c : lbCliCommands())
        if (name == c.name)
            return &c;
    return nullptr;
}

// The general help, a command's own help and the usage errors share this line, so they show the
// same call.
wxString commandLine(const lbCliCommand& c) {
    return wxString("lodo-cli ") + c.name + " " + U(c.usage);
}

// text broken into lines of at most 78 characters at blanks, each line
// indented by `indent` blanks and ended by a line break.
wxString wrapped(const wxString& text, int indent) {
    // The indent counts towards the 78 characters: with 6 blanks, 72 are left for words.
    const wxString pad(' ', static_cast<size_t>(indent));
    wxString out;
    wxString line;
    // The '\0' switches off wxSplit's escape character, so a backslash in a help text stays as it
    // is.
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        // The 1 is the blank before the word. With an indent of 6 and a line of 65, a word of 6
        // gives 78 and still fits, one of 7 gives 79 and starts a new line. The test for an empty
        // line lets a word that is too long by itself stand alone, without an empty line before
        // it.
        if (!line.empty() && pad.length() + line.length() + 1 + word.length() > 78) {
            out += pad + line + "\n";
            line.clear();
        }
        line += (line.empty() ? wxString() : wxString(" ")) + word;
    }
    // The loop writes a line only when the next word no longer fits, so the last one is still
    // pending here. An empty text gives one line holding just the indent.
    return out + pad + line + "\n";
}

} // namespace

// Writes UTF-8 whatever the locale is. The length is passed along, so the text is not cut at a NUL
// inside it.
void lbCliWrite(std::ostream& to, const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    to.write(bytes.data(), static_cast<std::streamsize>(bytes.length()));
}

// Works in two passes, because a cell can be padded only once the widest cell of its column is
// known. Rows may differ in length: a short one simply ends early. Widths count characters and not
// UTF-8 bytes, so an umlaut does not shift the columns.
wxString lbCliTable(const std::vector<std::vector<wxString>>& rows,
                    const std::function<bool(std::size_t column)>& rightAligned) {
    std::vector<std::size_t> width;
    for (const std::vector<wxString>& row : rows) {
        // Grows to the longest row seen so far; new columns start at width 0.
        if (width.size() < row.size())
            width.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], row[c].length());
    }
    wxString text;
    for (const std::vector<wxString>& row : rows) {
        wxString line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A column that is empty in every row disappears together with its gap. The first
            // column is exempt: if it is empty, the lines begin with the two blanks of the next
            // column's gap.
            if (c > 0 && width[c] == 0)
                continue;
            // Cannot fall below zero, since the width is the maximum over these same rows. A cell
            // "12" in a column of width 4 gets two blanks, in front when right-aligned and behind
            // otherwise.
            const wxString pad(' ', width[c] - row[c].length());
            line += (c > 0 ? "  " : "") + (rightAligned(c) ? pad + row[c] : row[c] + pad);
        }
        // Trim removes the padding behind the last cell. A row of empty cells becomes an empty
        // line.
        text += line.Trim(true) + "\n";
    }
    return text;
}

// The name is given with its dashes, as in the command table. An absent option, a switch without a
// value and "--file=" all give an empty text; whether an option was named at all is a question for
// has().
wxString lbCliArgs::text(const char* option) const {
    const auto it = options.find(option);
    return it == options.end() ? wxString() : it->second;
}

// An absent option is a success and gives the fallback, which is not held against min and max and
// so may lie outside them as a mark for "not given". On failure value holds the fallback too, and
// error holds the message.
bool lbCliArgs::number(const char* option, int64_t min, int64_t max, int64_t fallback, int64_t& value,
                       wxString& error) const {
    value = fallback;
    if (!has(option))
        return true;
    // Kept in a variable of its own because the pointers of the conversion below point into it.
    const std::string digits = text(option).utf8_string();
    int64_t parsed = 0;
    const char* end = digits.data() + digits.size();
    const auto [at, ec] = std::from_chars(digits.data(), end, parsed);
    // The whole text must be one number in the range. With 1 to 12 allowed, "13" fails at the
    // maximum, "1.5" and "3x" because reading stops before the end, and " 3" or "+3" because
    // from_chars takes neither blanks nor a plus sign. A number too large for int64_t comes back
    // as an error code and does not wrap round. "07" reads as 7.
    if (digits.empty() || ec != std::errc() || at != end || parsed < min || parsed > max) {
        // The casts match %lld, as int64_t may be a different type, such as long.
        error = wxString::Format(U("Ungültiger Wert für %s: \"%s\" (erlaubt: %lld bis %lld)"), option,
                                 text(option), static_cast<long long>(min), static_cast<long long>(max));
        return false;
    }
    value = parsed;
    return true;
}

// Options and positional arguments may be mixed in any order: "Firma --year=2024 --csv" gives the
// positional "Firma", "--year" with "2024" and "--csv" with an empty value. It stops at the first
// error, and parsed then holds only what came before it.
bool lbCliParse(const std::vector<wxString>& args, const std::vector<lbCliOption>& allowed, lbCliArgs& parsed,
                wxString& error) {
    parsed = lbCliArgs();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const wxString& arg = args[i];
        // Only two dashes make an option. "-x" counts as positional, while a bare "--" is looked
        // up like any option and refused as unknown.
        if (!arg.StartsWith("--")) {
            parsed.positional.push_back(arg);
            continue;
        }
        wxString name = arg;
        wxString value;
        // Only the first "=" separates, so "--html=a=b.html" has the value "a=b.html".
        const bool inlineValue = arg.Find('=') != wxNOT_FOUND;
        if (inlineValue) {
            name = arg.BeforeFirst('=');
            value = arg.AfterFirst('=');
        }
        const lbCliOption* option = nullptr;
        for (const lbCliOption& o : allowed)
            if (name == o.name)
                option = &o;
        if (option == nullptr) {
            error = "Unbekannte Option: " + name;
            return false;
        }
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = "Die Option " + name + " braucht einen Wert.";
                return false;
            }
            // Takes the next argument whatever it begins with, so a value may start with a dash,
            // and steps over it so that the loop does not read it again.
            value = args[++i];
        } else if (!option->takesValue && inlineValue) {
            error = "Die Option " + name + " nimmt keinen Wert.";
            return false;
        }
        // A repeated option keeps its last value. A switch is stored with an empty value: the
        // entry itself is what tells that it was given.
        parsed.options[option->name] = value;
    }
    return true;
}

// Each entry holds the name, the usage, the help text, the exact number of positional arguments
// (the directory included, so 2 for "post"), the options with whether they take a value, and the
// function to run. Usage and help are only printed; the count and the option list decide what is
// accepted, so a new option has to be entered in both places. The order here is the order in the
// help.
const std::vector<lbCliCommand>& lbCliCommands() {
    // Further commands take their place in this table.
    static const std::vector<lbCliCommand> commands = {
        {"demo",
         "VERZEICHNIS [--year J] [--records N] [--seed S] [--accounts K]",
         "legt in einem neuen oder leeren Verzeichnis eine Beispielfirma an: den Standard-Kontenplan, "
         "die Eröffnungsbilanz und ein Jahr J (Vorgabe und spätestens: das letzte) mit N Buchungssätzen "
         "(Vorgabe: "
         "2000) eines kleinen Handelsbetriebs; gleicher Startwert S, gleiche Bücher; K Konten statt des "
         "Kontenplans wie geliefert",
         1,
         {{"--year", true}, {"--records", true}, {"--seed", true}, {"--accounts", true}},
         lbCliDemo},
        {"post",
         "VERZEICHNIS DATEI",
         "bucht die Buchungssätze einer Datei im Spaltenformat des Journals (eine erste Zeile und ihre "
         "\"-\"-Zeilen) wie das Eingabefenster, jeden an dem Buchungsdatum im ersten Feld seiner ersten "
         "Zeile (TT.MM.JJJJ oder ein ganzer Zeitstempel; leer: heute); nennt jeden abgelehnten Satz mit "
         "Zeile und Meldung",
         2,
         {},
         lbCliPost},
        {"carry-forward",
         "VERZEICHNIS --from J [--result-account KONTO] [--dry-run] [--seal]",
         "bucht den Saldenvortrag: die Schlusssalden aller Konten der Aktiva und Passiva des Jahres J und "
         "das Jahresergebnis auf dem Ergebniskonto (Vorgabe 3400, mit --result-account gewählt und für "
         "später gespeichert) als Eröffnungsbilanz des Jahres J+1 gegen das Eröffnungsbilanzkonto, am "
         "01.01. in einem Zug; ein zweiter Lauf bucht nur die Differenzen; zeigt, ob das "
         "Eröffnungsbilanzkonto auf 0,00 steht; mit --dry-run nur die Aufstellung; mit --seal danach das "
         "Jahr J abschließen (jeden offenen Monat und das Jahr)",
         1,
         {{"--from", true}, {"--result-account", true}, {"--dry-run", false}, {"--seal", false}},
         lbCliCarryForward},
        {"balances",
         "VERZEICHNIS --year J [--month M] [--type T] [--csv]",
         "die Saldenliste der Konten einer Art (Schlüssel T, sonst aller Arten) für das Jahr J oder "
         "den Monat M (1 bis 12); mit --csv im Format der Saldendateien",
         1,
         {{"--year", true}, {"--month", true}, {"--type", true}, {"--csv", false}},
         lbCliBalances},
        {"statement",
         "VERZEICHNIS --file NAME --year J [--month M | --opening] [--html AUSGABE] [--guv | --bilanz]",
         "die Gewinn- und Verlustrechnung (Strukturdatei NAME in Bilanz/XML) oder die Bilanz (in "
         "Bilanz/BDF) für das Jahr J oder den Monat M, mit --opening die Eröffnungsbilanz; als Zeilen "
         "oder mit --html als Html-Seite wie aus den Fenstern (bei der Bilanz zwei Seiten, AUSGABE mit "
         "_Aktiva und _Passiva vor der Endung); --guv oder --bilanz wählt, wenn NAME in beiden liegt",
         1,
         {{"--file", true},
          {"--year", true},
          {"--month", true},
          {"--opening", false},
          {"--html", true},
          {"--guv", false},
          {"--bilanz", false}},
         lbCliStatement},
        {"assign",
         "VERZEICHNIS --file NAME [--dry-run] [--guv | --bilanz]",
         "ordnet jedes Konto der Kontenliste, das in der Strukturdatei NAME auf keiner Zeile steht, der "
         "Zeile des Kontos seiner Art mit der längsten gleichen Nummer am Anfang zu (6645 zu 6640) und "
         "speichert die Datei; mit --dry-run nur die Vorschläge",
         1,
         {{"--file", true}, {"--dry-run", false}, {"--guv", false}, {"--bilanz", false}},
         lbCliAssign},
        {"overview",
         "VERZEICHNIS --year J [--html AUSGABE]",
         "die Jahresübersicht: Erträge, Aufwendungen und Ergebnis jedes Monats des Jahres J und Bank und "
         "Kasse am Monatsende; mit --html als Seite mit dem Diagramm (SVG)",
         1,
         {{"--year", true}, {"--month", true}, {"--html", true}},
         lbCliOverview},
        {"check",
         "VERZEICHNIS [--anker NR:KETTENWERT]",
         "prüft die Bücher: die Summen der Kontenliste gegen die Hauptbuchblätter aller Jahre, jeden "
         "Buchungssatz des Journals gegen seine Hauptbuchzeilen und zurück, die Prüfkette gegen jede "
         "Journal- und Protokollzeile, die Abschlüsse, die Belegdateien und die Satznummern; nennt jeden "
         "Befund mit seinem Kennzeichen (K01 bis K13, Warnungen W01, W02); mit --anker auch gegen "
         "außerhalb aufbewahrte Kettenwerte (Eintrag NR, mindestens 16 Hexadezimalziffern, mehrere mit "
         "Komma getrennt). Rückgabewert 0 in Ordnung, 1 nur Warnungen, 2 Befunde",
         1,
         {{"--anker", true}},
         lbCliCheck},
        {"seal",
         "VERZEICHNIS --year J [--month M]",
         "schließt den Monat M (1 bis 12) des Jahres J ab oder, ohne --month, das Jahr J, wenn alle seine "
         "Monate abgeschlossen sind; in einen abgeschlossenen Monat wird nicht mehr gebucht",
         1,
         {{"--year", true}, {"--month", true}},
         lbCliSeal},
        {"verfahrensdoku",
         "VERZEICHNIS",
         "schreibt die Vorlage der Verfahrensdokumentation mit ihren technischen Teilen (Verzeichnisse, "
         "Satzaufbau, Prüfkette, Abschlüsse, Sicherung, Programmversionen) in das Verzeichnis \"Archiv\"; "
         "eine vorhandene Fassung bleibt, die neue bekommt das Tagesdatum im Namen",
         1,
         {},
         lbCliProcedureDoc},
        {"export",
         "VERZEICHNIS (--hledger AUSGABE | --datev ZIEL --year J [--month M] | --z3 ZIEL --year J [--dtd "
         "DATEI]) "
         "[--unsealed]",
         "schreibt das Journal als hledger-Journal (Konten \"Nummer Name\", Beträge in EUR); mit --datev die "
         "DATEV-Buchungsstapel des Monats M oder jedes Monats des Jahres J in das Verzeichnis ZIEL "
         "(EXTF_Buchungsstapel_J_MM.csv, Optionen aus Vorlagen/DATEV.conf, Konten nach "
         "Konten/DATEV-Zuordnung.csv); mit --z3 die Daten des Jahres J für die Betriebsprüfung "
         "(Datenträgerüberlassung: Tabellen und index.xml, mit --dtd die DTD des Beschreibungsstandards "
         "daneben); Monate, die nicht abgeschlossen sind, nur mit --unsealed",
         1,
         {{"--hledger", true},
          {"--datev", true},
          {"--z3", true},
          {"--year", true},
          {"--month", true},
          {"--dtd", true},
          {"--unsealed", false}},
         lbCliExport},
        {"ustva",
         "VERZEICHNIS --year J [--month M | --quarter Q] [--csv | --html AUSGABE]",
         "die Kennzahlen der Umsatzsteuer-Voranmeldung für den Monat M (1 bis 12), das Quartal Q (1 bis 4) "
         "oder das Jahr J aus den gebuchten Sätzen, mit der Prüfung der gebuchten Umsatzsteuer; als "
         "Tabelle, mit --csv als CSV, mit --html als Html-Seite; die Zuordnung der Konten aus "
         "Vorlagen/UStVA.conf (ohne sie die Vorgaben des Standard-Kontenplans)",
         1,
         {{"--year", true}, {"--month", true}, {"--quarter", true}, {"--csv", false}, {"--html", true}},
         lbCliUStVA},
        {"einvoice",
         "VERZEICHNIS DATEI [--book KONTO [--supplier KONTO]]",
         "liest eine E-Rechnung (XRechnung oder ZUGFeRD/Factur-X, als XML oder PDF) und zeigt, was gelesen "
         "wurde, und die Prüfungen der Beträge; mit --book wird sie gebucht wie mit \"Re. ein\": KONTO ist "
         "das "
         "Aufwandskonto, das Lieferantenkonto das für die USt-IdNr. des Verkäufers gemerkte (oder mit "
         "--supplier "
         "gewählte, das beim ersten Mal gemerkt wird, sonst das von \"Re. ein\"), die Datei wird in Belege "
         "abgelegt und im Beleg des Satzes genannt; eine schon gebuchte Datei wird abgelehnt",
         2,
         {{"--book", true}, {"--supplier", true}},
         lbCliEInvoice},
        {"backup",
         "VERZEICHNIS ZIEL",
         "sichert das Datenbankverzeichnis als Zip-Archiv mit dem Tagesdatum im Verzeichnis ZIEL (nicht "
         "dem Datenbankverzeichnis selbst); eine Buchung, die gerade läuft, wird abgewartet",
         2,
         {},
         lbCliBackup},
        {"restore",
         "ZIP VERZEICHNIS",
         "spielt eine Sicherung in ein neues oder leeres Verzeichnis ein, das dann die Datenbank ist; "
         "Prüfsummen werden geprüft, Einträge außerhalb des Ziels, absolute Pfade und Verknüpfungen "
         "abgelehnt",
         2,
         {},
         lbCliRestore},
        {"import-bank",
         "VERZEICHNIS DATEI [--dry-run] [--bankkonto NUMMER]",
         "liest einen Kontoauszug (camt.053, MT940 oder CSV einer Bank nach einem Profil), prüft "
         "Anfangssaldo "
         "+ Umsätze = Endsaldo, schlägt für jeden Umsatz ein Konto vor (Regeln in Bank/Regeln.csv, sonst das "
         "zuletzt für die IBAN gebuchte) und bucht jeden neuen Umsatz mit Konto am Buchungstag der Bank; "
         "schon "
         "importierte werden nie zweimal gebucht; mit --dry-run nur die Vorschläge; --bankkonto nennt einmal "
         "das Bankkonto des Kontenplans für das Konto des Auszugs (es wird gemerkt); Rückgabewert 1, wenn "
         "etwas "
         "abgelehnt wurde",
         2,
         {{"--dry-run", false}, {"--bankkonto", true}},
         lbCliImportBank},
    };
    // Built on the first call and constant afterwards, which lets callers keep references and
    // pointers into it.
    return commands;
}

// LODO_VERSION must be a string literal, as it is joined with its neighbours at compile time.
wxString lbCliVersion() {
    return "lodo-cli " LODO_VERSION "\n";
}

wxString lbCliHelp() {
    wxString text = U("lodo-cli " LODO_VERSION " – doppelte Buchführung ohne Fenster\n\n"
                      "Aufruf: lodo-cli BEFEHL VERZEICHNIS [ARGUMENTE] [OPTIONEN]\n"
                      "VERZEICHNIS ist das Datenbankverzeichnis einer Firma; die Einstellungen\n"
                      "von Lodo werden weder gelesen noch geschrieben.\n\nBefehle:\n");
    // The usage line is printed unbroken, only the help text below it is wrapped.
    for (const lbCliCommand& c : lbCliCommands())
        text += "  " + commandLine(c) + "\n" + wrapped(U(c.help), 6);
    text += U("  lodo-cli --help       diese Hilfe\n"
              "  lodo-cli --version    die Version\n\n"
              "Rückgabewert: 0 erledigt, 1 abgelehnte Buchung, Unterschied in den Büchern,\n"
              "Datenbank anderweitig geöffnet oder Fehler bei der Arbeit, 2 falscher Aufruf;\n"
              "check: 0 in Ordnung, 1 nur Warnungen, 2 Befunde.\n");
    return text;
}

// args begins with the command, without the program's name. The checks run from the general to the
// particular, and each ends the call with its own status, so a command's function sees only
// arguments that its table entry allows.
int lbCliMain(const std::vector<wxString>& args, lbCliIO& io) {
    // A call without arguments is a wrong call: the help goes to the error stream and the status
    // is lbCliUsage, unlike the requested help below.
    if (args.empty()) {
        lbCliWrite(io.err, lbCliHelp());
        return lbCliUsage;
    }
    const wxString& first = args.front();
    if (first == "--help" || first == "-h") {
        lbCliWrite(io.out, lbCliHelp());
        return lbCliOk;
    }
    if (first == "--version") {
        lbCliWrite(io.out, lbCliVersion());
        return lbCliOk;
    }
    const lbCliCommand* command = findCommand(first);
    if (command == nullptr) {
        lbCliWrite(io.err, "Unbekannter Befehl: " + first + U("\nÜbersicht: lodo-cli --help\n"));
        return lbCliUsage;
    }
    const std::vector<wxString> rest(args.begin() + 1, args.end());
    // Searched before parsing, so that the help also comes when other arguments are wrong or
    // missing. It wins even where "--help" stands in the place of an option's value.
    for (const wxString& arg : rest) {
        if (arg == "--help" || arg == "-h") {
            lbCliWrite(io.out, "Aufruf: " + commandLine(*command) + "\n" + wrapped(U(command->help), 2));
            return lbCliOk;
        }
    }
    lbCliArgs parsed;
    wxString error;
    if (!lbCliParse(rest, command->options, parsed, error)) {
        lbCliWrite(io.err, error + "\nAufruf: " + commandLine(*command) + "\n");
        return lbCliUsage;
    }
    // The count must match exactly: "post Firma" has 1 of 2 and lacks arguments, a third one would
    // be too many.
    if (static_cast<int>(parsed.positional.size()) != command->positional) {
        error = static_cast<int>(parsed.positional.size()) < command->positional ? "Es fehlen Argumente."
                                                                                 : "Zu viele Argumente.";
        lbCliWrite(io.err, error + "\nAufruf: " + commandLine(*command) + "\n");
        return lbCliUsage;
    }
    // No option has been required up to here: one that was left out, such as "--from", is simply
    // absent from parsed. The function's return value is passed on unchanged.
    return command->run(parsed, io);
}
