/*
 * Builds the procedure documentation of a database as German Markdown text and stores it as a new
 * file below "Archiv". Most of the text is fixed; the database id, the chain's head, the sealed
 * periods and the program versions are read from the audit files at the time of the call.
 * lbWriteProcedureDoc picks a free file name, has lbProcedureDocText make the text, writes it and
 * then notes the event in the change log. Since the event comes last, the head named in the text
 * is the one from before that event.
 */
#include "core/audit/lbProcedureDoc.h"

#include "core/audit/lbAudit.h"
#include "core/audit/lbChain.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <map>

namespace {

// Marks the places the company fills in by hand. The asterisks and brackets are Markdown, and the
// umlaut is why each use goes through U().
const char* const kFill = "*[von der Firma auszufüllen]*";

// The database's id from the chain's first entry; empty without a chain.
wxString databaseId(const wxString& db) {
    std::string bytes;
    if (!lbReadFileBytes(lbAuditPath(db, lbChainFileName), bytes))
        return wxString();
    const std::vector<lbRawLine> lines = lbSplitRawLines(bytes);
    lbChainEntry e;
    if (lines.empty() || !lbParseChainEntry(bytes.substr(lines[0].begin, lines[0].length), e) ||
        e.kind != lbChainGenesis)
        return wxString();
    return wxString::FromUTF8(e.file);
}

// The program versions of the change log's starts, each with its first and
// last day of use.
wxString versionsUsed(const wxString& db) {
    lbMemRows log(lbChangeLogColumnCount);
    lbReadChangeLog(db, log);
    std::map<wxString, std::pair<wxString, wxString>> versions;
    // The map sorts by text, which would put "0.10.0" before "0.9.0"; this list keeps the order of
    // first use for the output.
    std::vector<wxString> order;
    for (int r = 0; r < log.rowCount(); ++r) {
        if (log.cell(r, 2) != lbEvent::ProgramStart)
            continue;
        const wxString version = log.cell(r, 5);
        // The first ten characters are the day: "03.02.2024 08:15:00" becomes "03.02.2024".
        const wxString day = log.cell(r, 1).Left(10);
        auto it = versions.find(version);
        if (it == versions.end()) {
            versions[version] = {day, day};
            order.push_back(version);
        } else {
            // Overwritten at each later start, so the last one read stays. A version started on
            // one day only shows that day twice.
            it->second.second = day;
        }
    }
    wxString out;
    for (const wxString& v : order)
        out += "| " + v + " | " + versions[v].first + " | " + versions[v].second + " |\n";
    // Without a start the placeholder still has three cells, so the table around it keeps its
    // form.
    return out.empty() ? U("| (noch keine Programmstarts im Protokoll) | | |\n") : out;
}

// Months come out in the text order of their file names, not by calendar: "Journal/April_2024.csv"
// stands before "Journal/Januar_2024.csv". Sealed years follow in ascending order. The result is
// never empty, so the section always has a list below its heading.
wxString sealedMonths(const wxString& db) {
    lbSeals seals;
    lbReadSeals(db, seals);
    wxString out;
    for (const wxString& m : seals.months)
        out += "- " + m + "\n";
    for (int y : seals.years)
        out += wxString::Format(U("- Jahr %d (alle Monate)\n"), y);
    return out.empty() ? U("- (noch kein Monat abgeschlossen)\n") : out;
}

} // namespace

// Returns the text without writing anything. The fixed passages repeat file names, field layouts,
// event codes and commands that are defined elsewhere, so a change there has to be carried over
// here by hand.
wxString lbProcedureDocText(const wxString& db) {
    // Stays at its defaults when there is no chain; exists is then false and section 3.3 says so
    // instead of naming a value.
    lbChainHead head;
    lbReadChainHead(db, head);
    const wxString id = databaseId(db);
    const wxString today = lbNow().Format("%d.%m.%Y");
    wxString t;
    t += U("# Verfahrensdokumentation der Buchführung mit ") + lbAuditProgramVersion() + "\n\n";
    // Without an id the sentence ends right after the directory; the bracket with the id is left
    // out as a whole.
    t += U("Stand: ") + today + U(". Erstellt von ") + lbAuditProgramVersion() +
         U(" für das Datenbankverzeichnis `") + db + "`" +
         (id.empty() ? wxString(".") : U(" (Datenbank-Kennung `") + id + "`).") + "\n\n";
    t += U("Diese Vorlage beschreibt den technischen Teil des Verfahrens, wie ihn das Programm vorgibt. Die "
           "mit ") +
         U(kFill) +
         U(" bezeichneten Stellen ergänzt die Firma. Jede Änderung des Verfahrens wird als neue Fassung "
           "festgehalten; ältere Fassungen bleiben im Verzeichnis „Archiv“ erhalten.\n\n");

    t += U("## 1. Allgemeine Beschreibung\n\n");
    t += U("- Firma, Anschrift, Steuernummer: ") + U(kFill) + "\n";
    t +=
        U("- Art und Umfang der Bücher: Journal (Grundbuch), Hauptbuch mit Kontenblättern je Konto und Jahr, "
          "Kontenliste, Eröffnungsbilanz, Salden, Gewinn- und Verlustrechnung, Bilanz.\n");
    t += U("- Wer bucht, wer vertritt, Steuerberater: ") + U(kFill) + "\n";
    t += U("- Wirtschaftsjahr: Kalenderjahr. Kontenrahmen: ") + U(kFill) + "\n\n";

    t += U("## 2. Anwenderdokumentation\n\n");
    t += U(
        "- Erfassung: Buchungssätze im Fenster „Eintrag“ (eine oder mehrere Zeilen mit Soll- und Habenkonto, "
        "Betrag, Eingangsdatum, Beleg, Bemerkung), mit Buchungsdatum; Vorlagen, Rechnungsdialog, "
        "Eröffnungsbilanz im Fenster „EBK“.\n");
    t += U("- Belege: Dateiname in „Belege“; jede Belegdatei wird beim ersten Buchungssatz, der sie nennt, "
           "mit "
           "ihrem SHA-256 in die Prüfkette eingetragen. Ablage der Papierbelege: ") +
         U(kFill) + "\n";
    t +=
        U("- Korrekturen: gebuchte Sätze werden nie geändert oder gelöscht; ein falscher Satz wird mit "
          "„Storno“ "
          "durch einen Gegensatz aufgehoben, dessen Bemerkung „Storno Nr. N“ den aufgehobenen Satz nennt.\n");
    t += U("- Zeitnahe Erfassung und Monatsabschluss: ") + U(kFill) +
         U(" (Menü „Bücher“, „Monat abschließen“; danach wird nicht mehr in den Monat gebucht).\n\n");

    t += U("## 3. Technische Systemdokumentation\n\n");
    t += U("### 3.1 Verzeichnisse und Dateien\n\n");
    t += U("Alle Daten einer Firma liegen als Textdateien in einem Verzeichnis (UTF-8 ohne Byte-Order-Mark, "
           "Felder mit „;“ abgeschlossen, Zeilenende CR LF):\n\n");
    // Markdown needs the blank line before the table and the header directly above its rows, so
    // the rows up to `Vorlagen` each end with a single line break and that last one with two.
    t += U("| Pfad | Inhalt |\n|---|---|\n");
    t += U("| `Journal/<Monat>_<Jahr>.csv` | Journal eines Monats: je Buchungszeile eine Zeile, nur "
           "angehängt |\n");
    // The names of the three audit files are written out here and not taken from lbChainFileName,
    // lbNumberFileName and lbLogFileName.
    t += U(
        "| `Journal/Pruefkette.csv` | Prüfkette (Hashkette) über alle Journal- und Protokollzeilen, Belege, "
        "Abschlüsse |\n");
    t += U("| `Journal/Satznummern.csv` | Satznummer jedes Buchungssatzes |\n");
    t += U("| `Journal/Protokoll.csv` | Änderungsprotokoll |\n");
    t += U("| `Konten/Kontenliste.csv` | Kontenliste mit Summen (bei jeder Änderung neu geschrieben, "
           "`Kontenliste.csv.bak` die vorige Fassung) |\n");
    t += U("| `Hauptbuch/HB<Jahr>/<Art>/Konto_<Nummer>.csv` | Kontenblatt eines Kontos und Jahres |\n");
    t += U("| `Salden`, `Bilanz`, `Html` | Saldenlisten, Gliederungen, Ausgaben der Abschlüsse |\n");
    t += U(
        "| `Vorlagen`, `Belege`, `Archiv`, `Sicherungen` | Vorlagen und Einstellungen, Belegdateien, Archiv, "
        "Sicherungen |\n\n");
    t += U("### 3.2 Satzaufbau\n\n");
    t +=
        U("- Journalzeile (10 Felder): Zeitstempel `TT.MM.JJJJ hh:mm:ss` (erste Zeile eines Satzes) oder „-“ "
          "(weitere Zeilen), Soll-Konto, Name, Betrag, Haben-Konto, Name, Betrag, Eingang, Beleg, "
          "Bemerkung.\n");
    t += U("- Kontenblattzeile (8 Felder): Datum, KS Nr, KS Betrag, KH Nr, KH Betrag, 1. Gegenkonto, "
           "GK Betrag, Typ GK.\n");
    t += U("- Kontenliste (15 Felder): Konto Nr., Name, Schlüssel, Bemerkung, Summe S, Summe H, Saldo, Datum "
           "LB, "
           "Letzte Buchung, EB, Datum EB, Seite EB, AB, Datum AB, Seite AB.\n");
    t += U("- Satznummer: `Nr;Datei;Zeile;Datum;` – fortlaufend je Datenbank ab 1, lückenlos, nie doppelt "
           "vergeben; Datei und Zeile der ersten Journalzeile des Satzes.\n");
    // These are the codes of namespace lbEvent, typed out again; a new event code has to be added
    // to this list too.
    t += U(
        "- Protokoll: `Nr;Zeit;Ereignis;Objekt;Alt;Neu;Programmversion;` – Ereignisse KONTO_NEU, KONTO_NAME, "
        "KONTO_ART, KONTO_BEMERKUNG, KONTO_GELOESCHT, MONAT_ABGESCHLOSSEN, JAHR_ABGESCHLOSSEN, EXPORT, "
        "SICHERUNG, PRUEFUNG, WIEDERHERSTELLUNG, UEBERNAHME, PROGRAMMSTART, VERFAHRENSDOKUMENTATION.\n\n");
    t += U("### 3.3 Unveränderbarkeit: Prüfkette\n\n");
    // Must match lbChainKind letter by letter, as readers use this passage to interpret the chain
    // file without the program.
    t += U("Ein Eintrag der Prüfkette ist `Nr;Art;Datei;Zeile;Inhalt;Zeit;Kette;`. Arten: G Beginn (Datei = "
           "Datenbank-Kennung), Z Journalzeile, A übernommene Zeile aus der Zeit vor der Prüfkette, B "
           "Belegdatei, "
           "P Protokollzeile, M Monatsabschluss (SHA-256 der ganzen Datei, Zeilenzahl), J Jahresabschluss "
           "(SHA-256 der zwölf Monatswerte Januar bis Dezember hintereinander).\n\n");
    // Gives the rule that lbChainValue computes and the start value lbChainTag. If either changes,
    // the shell command printed here no longer reproduces the chain.
    t += U(
        "`Inhalt` ist der SHA-256 der Zeile ohne Zeilenende. Mit P(n), den ersten sechs Feldern des Eintrags "
        "samt ihrem „;“, gilt `Kette(n) = SHA-256(Kette(n-1) \";\" P(n))` und `Kette(-1)` = `LODO-KETTE-1`; "
        "nachrechenbar mit `printf '%s' \"<Kette(n-1)>;<P(n)>\" | sha256sum`. Ein Buchungssatz, seine "
        "Kettenglieder und seine Satznummer werden in einem Vorgang geschrieben (Absichtsdatei "
        "`.lodo-intent`, nach einem Abbruch beim nächsten Öffnen vervollständigt oder verworfen).\n\n");
    t +=
        U("Prüfung („Bücher prüfen“, `lodo-cli check`): K01 Prüfkette fehlt, K02 Kette beschädigt, K03 Zeile "
          "geändert, K04 Zeile fehlt, K05 Datei fehlt, K06 Zeilen ohne Eintrag, K07 abgeschlossener Monat "
          "verändert, K08/K09 Belegdatei geändert/fehlt, K10 Abweichung von einem bestätigten Stand, K11 "
          "Zeilenfolge unterbrochen, K12 Hauptbuch weicht vom Journal ab, K13 Satznummern weichen ab; "
          "Warnungen "
          "W01 Zeilenende geändert, W02 Byte-Order-Mark. Das Programm repariert nichts selbst.\n\n");
    // Entries are numbered from 0, so the last number is one less than their count: with 120
    // entries the text names "Eintrag 119". The cast makes the argument fit %lld on platforms
    // where int64_t is long. The number and value together have the form that the --anker option
    // in the same paragraph takes.
    t +=
        U("Die Kettenwerte, die das Protokoll bei Sicherungen, Exporten und ausgegebenen Seiten vermerkt, "
          "werden "
          "mitgeprüft. "
          "Grenze: Wer alle Dateien kontrolliert, kann die ganze Kette neu berechnen. Das zeigt nur ein "
          "Vergleich "
          "mit einem außerhalb aufbewahrten Kettenwert (`lodo-cli check VERZEICHNIS --anker NR:KETTENWERT`). "
          "Stand beim Schreiben dieser Fassung: ") +
        (head.exists
             ? wxString::Format(U("Eintrag %lld, Kettenwert %s"), static_cast<long long>(head.entries - 1),
                                wxString::FromUTF8(head.value))
             : U("noch keine Prüfkette")) +
        U(". Wer die Kettenwerte aufbewahrt (Steuerberater, Ausdruck): ") + U(kFill) + "\n\n";
    t += U("### 3.4 Abgeschlossene Zeiträume\n\n") + sealedMonths(db) + "\n";
    t += U("### 3.5 Datensicherung\n\n");
    t += U(
        "„Datei → Daten sichern“ und `lodo-cli backup` schreiben das ganze Datenbankverzeichnis als "
        "Zip-Archiv "
        "`<Ziel>/<JJJJ-MM-TT>.zip`, die Einträge `<Verzeichnis>/<Pfad>`, Namen in UTF-8; jede Sicherung wird "
        "mit dem SHA-256 des Archivs und dem Stand der Prüfkette im Protokoll vermerkt. `lodo-cli restore` "
        "spielt ein Archiv in ein neues Verzeichnis ein.\n\n");
    t +=
        U("Ausgaben für Dritte („Export → DATEV-Buchungsstapel…“, „Datenträgerüberlassung (Z3)…“, "
          "`lodo-cli export`, gespeicherte HTML-Seiten) werden mit dem SHA-256 jeder Datei und dem Stand der "
          "Prüfkette im Protokoll vermerkt (Ereignis EXPORT); DATEV und Z3 setzen abgeschlossene Monate "
          "voraus.\n\n");
    // The header and separator rows end with a line break directly before the rows of
    // versionsUsed; a blank line between them would break the table apart.
    t += U("### 3.6 Eingesetzte Programmversionen\n\n| Version | erster Tag | letzter Tag "
           "|\n|---|---|---|\n") +
         versionsUsed(db) + "\n";

    t += U("## 4. Betriebsdokumentation\n\n");
    t += U("- Datensicherung (Rhythmus, Aufbewahrungsort, Wiederherstellungsprobe): ") + U(kFill) + "\n";
    t += U("- Prüfung der Bücher (Rhythmus, Weitergabe des Kettenwerts an den Steuerberater): ") + U(kFill) +
         "\n";
    // The retention periods are plain text and nothing is computed from them; if § 147 AO changes,
    // this sentence has to be edited.
    t += U("- Aufbewahrung: Bücher 10 Jahre, Buchungsbelege 8 Jahre (§ 147 AO); das Programm löscht nichts "
           "von selbst. Verantwortlich: ") +
         U(kFill) + "\n";
    t += U("- Programmaktualisierungen: ") + U(kFill) + "\n\n";

    t += U("## 5. Internes Kontrollsystem\n\n");
    t += U("- Wer darf buchen, Vier-Augen-Prinzip, Abstimmung mit Kontoauszügen: ") + U(kFill) + "\n";
    return t;
}

// On success path names the new file and error is empty. On failure error holds the message, while
// path can already hold the name that was tried, so callers should go by the return value.
bool lbWriteProcedureDoc(const wxString& db, wxString& path, wxString& error) {
    path.clear();
    error.clear();
    const lbDbPaths paths(db);
    const wxString dir = paths.below("Archiv");
    wxString failed;
    // An empty dir is caught first, so no directories are created for it. If lbFsMakeDirs names
    // the part that failed, the message uses that, otherwise the whole directory.
    if (dir.empty() || !lbFsMakeDirs(dir, &failed)) {
        error = lbWriteErrorText(failed.empty() ? dir : failed);
        return false;
    }
    const wxString sep = wxFileName::GetPathSeparator();
    path = dir + sep + "Verfahrensdokumentation.md";
    const wxString day = lbNow().Format("%Y-%m-%d");
    // Looks for a name not yet taken, so that earlier editions are kept. With all names in use it
    // tries "Verfahrensdokumentation.md", then on 3 May 2024
    // "Verfahrensdokumentation_2024-05-03.md" (n = 1, no counter), then
    // "Verfahrensdokumentation_2024-05-03_2.md" and so on.
    for (int n = 1; wxFileName::Exists(path); ++n)
        path = dir + sep + "Verfahrensdokumentation_" + day +
               (n > 1 ? wxString::Format("_%d", n) : wxString()) + ".md";
    if (!lbReplaceFile(path, lbToUtf8(lbProcedureDocText(db)))) {
        error = lbWriteErrorText(path, errno);
        return false;
    }
    // Logged only once the file has been written, so a failed attempt leaves no event. The object
    // is given relative to the database with "/", whatever separator the platform uses in path.
    lbAuditLogEvent(db, lbEvent::ProcedureDoc, "Archiv/" + wxFileName(path).GetFullName());
    return true;
}
