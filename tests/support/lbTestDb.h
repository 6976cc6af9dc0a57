// A temporary database entered in the registry for the time of a test, and
// the small helpers that the core and GUI tests on such a database share.
// Core part only (no GUI header), so both test programs can use it.
#pragma once

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbClock.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"
#include "core/store/lbRows.h"
#include "core/store/lbText.h"

#include "lbTestUtil.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// ---- small helpers ----------------------------------------------------------

// The cells of a list row by row, to compare whole lists in one assertion.
using lbCells = std::vector<std::vector<wxString>>;

inline lbCells cellsOf(const lbRows& list) {
    lbCells out;
    for (int r = 0; r < list.rowCount(); ++r) {
        out.emplace_back();
        for (int c = 0; c < list.columnCount(); ++c)
            out.back().push_back(list.cell(r, c));
    }
    return out;
}

// The cells of one column of a list, top to bottom.
inline std::vector<wxString> columnOf(const lbRows& list, int col) {
    std::vector<wxString> out;
    for (int r = 0; r < list.rowCount(); ++r)
        out.push_back(list.cell(r, col));
    return out;
}

// The items of an array, to compare with a braced list.
inline std::vector<wxString> cellsOf(const wxArrayString& items) {
    return std::vector<wxString>(items.begin(), items.end());
}

// An array of fields from UTF-8 texts (a typed line, a stored line).
inline wxArrayString fieldsOf(const std::vector<const char*>& texts) {
    wxArrayString out;
    for (const char* t : texts)
        out.Add(U(t));
    return out;
}

// Every file below dir (hidden ones too) with its bytes.
inline std::map<wxString, std::string> snapshot(const wxString& dir) {
    std::map<wxString, std::string> files;
    wxArrayString names;
    wxDir::GetAllFiles(dir, &names, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& name : names)
        files[name] = lbSlurp(name);
    return files;
}

// As snapshot, and every directory below dir as well (with the bytes
// "<dir>"), so that a directory made and left behind shows too.
inline void lbSnapshotInto(const wxString& dir, std::map<wxString, std::string>& out) {
    wxDir d(dir);
    if (!d.IsOpened())
        return;
    wxString name;
    for (bool more = d.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = d.GetNext(&name)) {
        const wxString path = dir + "/" + name;
        if (wxFileName::DirExists(path)) {
            out[path] = "<dir>";
            lbSnapshotInto(path, out);
        } else {
            out[path] = lbSlurp(path);
        }
    }
}

inline std::map<wxString, std::string> snapshotWithDirs(const wxString& dir) {
    std::map<wxString, std::string> out;
    lbSnapshotInto(dir, out);
    return out;
}

// One account of a chart: number, name (UTF-8) and key.
struct lbTestAccount {
    const char* nr;
    const char* name;
    const char* key;
};

// Appends the accounts as rows of an account list (number, name, key; the
// other columns stay empty).
inline void addAccounts(lbRows& list, std::initializer_list<lbTestAccount> accounts) {
    for (const lbTestAccount& a : accounts) {
        const int r = list.appendRow();
        list.setCell(r, 0, U(a.nr));
        list.setCell(r, 1, U(a.name));
        list.setCell(r, 2, U(a.key));
    }
}

// A booking record as the entry window holds it, one row a line: debit
// account, debit amount, credit account, credit amount (the other cells
// empty).
inline lbMemRows lbRecordRows(const std::vector<std::vector<const char*>>& lines) {
    lbMemRows record(9);
    for (const auto& l : lines) {
        const int r = record.appendRow();
        record.setCell(r, 0, U(l[0]));
        record.setCell(r, 2, U(l[1]));
        record.setCell(r, 3, U(l[2]));
        record.setCell(r, 5, U(l[3]));
    }
    return record;
}

// A settings store over a file of the test's own, never the user's settings.
inline lbConf* lbTestConf(const wxString& file) {
    wxString path;
    return new lbConf(path, file);
}

// ---- the temporary database -------------------------------------------------

// What lbTestDb puts in place besides the data store.
struct lbTestDbOptions {
    // true: the data store works over a settings file of its own ("Lodo.conf"
    // in the temporary directory) and creates the database with newDB.
    // false: a data store without settings that only enters the database path
    // (setDB); nothing is created, the test makes the directories it needs.
    bool create = true;
    bool accountIndex = true;    // a fresh account index as lbF->ini
    bool accountQueries = false; // fresh account queries as lbKO
    // The program clock during the test; an invalid time leaves it alone.
    wxDateTime now{3, wxDateTime::Mar, 2024, 14, 5, 9};
    // Where the temporary directory is made.
    std::string tempBase = "/tmp";
};

// A temporary directory with the database "Firma" in it, entered as the
// registry's data store (and, as chosen, account index and account queries)
// for the lifetime of the object; the previous registry pointers come back
// and the clock is reset when it goes. Test fixtures derive from it, so their
// tests name tmp, db, file and ini directly.
class lbTestDb {
public:
    explicit lbTestDb(const lbTestDbOptions& options = lbTestDbOptions())
        : tmp(options.tempBase), m_savedFile(lbF->file), m_savedIni(lbF->ini), m_savedQueries(lbKO),
          m_clockSet(options.now.IsValid()) {
        db = tmp / "Firma";
        if (options.create) {
            file = std::make_unique<lbFile>(lbTestConf(tmp / "Lodo.conf"));
            created = file->newDB(db);
        } else {
            file = std::make_unique<lbFile>(nullptr);
            file->setDB(db);
        }
        lbF->file = file.get();
        if (options.accountIndex) {
            ini = std::make_unique<lbIni>();
            lbF->ini = ini.get();
        }
        if (options.accountQueries) {
            queries = std::make_unique<lbKCOb>();
            lbKO = queries.get();
        }
        if (m_clockSet)
            lbSetClock(options.now);
    }
    ~lbTestDb() {
        if (m_clockSet)
            lbResetClock();
        lbKO = m_savedQueries;
        lbF->ini = m_savedIni;
        lbF->file = m_savedFile;
    }
    lbTestDb(const lbTestDb&) = delete;
    lbTestDb& operator=(const lbTestDb&) = delete;

    // The account list file of the database.
    wxString listFile() const { return db + "/Konten/Kontenliste.csv"; }
    // A journal file of the database (name in UTF-8), by default the one of
    // the fixed clock's month.
    wxString journalFile(const char* name = "März_2024.csv") const { return db + "/Journal/" + U(name); }
    // The ledger sheet of account nr below the type directory of a year.
    wxString ledger(const wxString& type, const wxString& nr, int year = 2024) const {
        return db + wxString::Format("/Hauptbuch/HB%d/", year) + type + "/Konto_" + nr + ".csv";
    }
    // The line of account nr as it stands in the account list file ("" when missing).
    std::string listLine(const std::string& nr) const {
        const std::string all = "\n" + lbSlurp(listFile());
        const size_t at = all.find("\n" + nr + ";");
        if (at == std::string::npos)
            return std::string();
        return all.substr(at + 1, all.find("\r\n", at) - at - 1);
    }

    // Writes csv as the account list file, reads it into accounts and hands
    // that list to the account index: the rows read and the rows indexed.
    std::pair<int, int> loadChart(const std::string& csv, lbMemRows& accounts) {
        lbSpit(listFile(), csv);
        const int read = file->readCSVFile(listFile(), accounts, false);
        const int indexed = ini ? ini->readIniLi(&accounts) : -1;
        return {read, indexed};
    }

    lbTempDir tmp;
    wxString db;                     // tmp / "Firma"
    std::unique_ptr<lbFile> file;    // the registry's data store
    std::unique_ptr<lbIni> ini;      // the registry's account index (when chosen)
    std::unique_ptr<lbKCOb> queries; // the registry's account queries (when chosen)
    bool created = false;            // newDB succeeded

private:
    lbFile* m_savedFile;
    lbIni* m_savedIni;
    lbKCOb* m_savedQueries;
    bool m_clockSet;
};
