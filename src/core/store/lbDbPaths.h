// The database's file layout in one place: every path below the database
// directory is made here, so that the posting engine that writes a file and
// every reader that looks for it agree on it by construction. The database
// directory comes from the caller (empty when none is open: every path is
// then empty and every look-up fails).
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Longest account number, in characters.
constexpr size_t lbMaxAccountNumberLength = 64;

// True when number can be part of a file name: not empty after trimming,
// not "." or "..", at most lbMaxAccountNumberLength characters (and 240
// bytes in UTF-8), and without "/", "\" or control characters.
bool lbIsPlainAccountNumber(const wxString& number);

// Why there is no ledger-sheet path, checked in this order.
enum class lbSheetPlace {
    ok,             // path holds the sheet's place (the file itself is not looked at)
    noDatabase,     // no database directory is open
    badNumber,      // empty, or cannot be part of a file name
    unknownAccount, // no type: the account is not in the account index
    dirFailed,      // a writer's directory could not be made
};

// True when rel names a file below a database directory: relative, "/"
// between parts, none of them empty, "." or "..", no NUL or backslash. A
// path read from a file (an intent, the chain) is followed only then.
bool lbIsPathBelowDatabase(const std::string& rel);

class lbDbPaths {
public:
    explicit lbDbPaths(const wxString& db) : m_db(db) {}

    const wxString& db() const { return m_db; }
    bool isOpen() const { return !m_db.empty(); }

    // The fixed subdirectories of every database, in order, ended by an
    // empty entry ("Hauptbuch", "Html" and "Abschreibungen" come on first use).
    static const wchar_t* const stDirs[];
    // The file in the database directory that holds a posting while it is
    // being written; empty when none is.
    static const wchar_t* const stIntentFile;

    // name directly below the database directory; empty when none is open.
    wxString below(const wxString& name) const;
    wxString intentFile() const;

    // "Konten/Kontenliste.csv".
    wxString accountList() const;
    // "Konten/DATEV-Zuordnung.csv": the DATEV account of each account.
    wxString datevMapping() const;

    // "Journal".
    wxString journalDir() const;
    // A month's journal file name (0 Januar .. 11 Dezember, a four-digit
    // year): "März_2024.csv"; empty for a month out of range.
    static wxString journalFileName(int month0, int year);
    // "Journal/" + journalFileName; empty for a month out of range.
    wxString journal(int month0, int year) const;
    // The month (0 to 11) and year of a journal file name ("März_2024.csv");
    // false for any other name (the audit files beside them, copies).
    static bool journalMonthOf(const wxString& name, int& month0, int& year);
    // The audit trail beside the journals: "Journal/Pruefkette.csv" (the
    // hash chain), "Journal/Satznummern.csv" (record numbers),
    // "Journal/Protokoll.csv" (the change log).
    wxString chainFile() const;
    wxString recordNumbersFile() const;
    wxString changeLogFile() const;

    // "Hauptbuch", the ledger root.
    wxString ledgerRoot() const;
    // "HB" + year, the name of a year's ledger directory (0 or less: the
    // current year).
    static wxString ledgerYearName(int year);
    // The year of a ledger directory's name ("HB" and four digits); 0 when
    // the name is no such directory.
    static int ledgerYearOf(const wxString& name);
    // "Hauptbuch/HB<year>" (0 or less: the current year).
    wxString ledgerYearDir(int year) const;
    // "Hauptbuch/HB<year>/<type directory>" of a type number 0 to 5 ("Aktiva"
    // ... "Sonst"); empty for any other number.
    wxString ledgerTypeDir(int year, int typeNumber) const;
    // "Konto_" + number + ".csv", the file name of a ledger sheet.
    static wxString sheetFileName(const wxString& number);
    // The account number of a ledger sheet's file name or path ("Konto_1200.csv"
    // gives "1200"); empty for any other name.
    static wxString sheetAccount(const wxString& path);

    // The ledger sheet of an account of type number typeNumber (0 to 5; -1:
    // not in the account index) for year (0 or less: the current year):
    // "Hauptbuch/HB<year>/<type directory>/Konto_<number>.csv". Checked in
    // one order: an open database, a number that is not empty, a known type,
    // a plain account number. Nothing is created; path is set only for ok.
    lbSheetPlace ledgerSheet(wxString& path, const wxString& number, int typeNumber, int year) const;
    // As ledgerSheet; for a writer the missing directories on the way are
    // made (lbFsMakeDirs), and failedDir receives one that could not be.
    lbSheetPlace ledgerSheetForWriter(wxString& path, const wxString& number, int typeNumber, int year,
                                      wxString* failedDir = nullptr) const;

    // The balance file of a type number for a year (0 or less: the current
    // year) and a month (0 January ... 11 December) or the whole year (-1):
    // "Salden/SD<year>/Monate/<Monat>_<Typ>.csv" or "Salden/SD<year>/<Typ>.csv";
    // empty for a month outside -1 ... 11.
    wxString balanceFile(int typeNumber, int year, int month) const;

    // The statement structure directory of a kind (0 profit and loss
    // "Bilanz/XML", any other the balance sheet "Bilanz/BDF").
    wxString structureDir(int kind) const;

    // "Html", or its "Archiv" below it.
    wxString htmlDir(bool archive) const;

    // "Vorlagen", and a file in it (option files, the template file).
    wxString templatesDir() const;
    wxString templatesFile(const wxString& name) const;

    // "Steuer": the files of the VAT return.
    wxString taxDir() const;

    // "Bank" (made on first use by the bank statement import), a file in it
    // ("Importiert.csv", "Regeln.csv", ...), and "Bank/Profile" with the
    // database's own CSV profiles.
    wxString bankDir() const;
    wxString bankFile(const wxString& name) const;
    wxString bankProfileDir() const;

    // "Abschreibungen", or its "Archiv" below it.
    wxString depreciationDir(bool archive) const;

private:
    wxString m_db;
};
