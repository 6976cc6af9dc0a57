// The data-store object: knows the open database directory, creates a new
// database with its fixed subdirectories, and is the program's only CSV
// reader and writer (on the rows interface) and line reader.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class lbConf;

class lbFile {
public:
    // Takes over the settings store (owned from now on) and its database path.
    explicit lbFile(lbConf* conf);
    ~lbFile();
    lbFile(const lbFile&) = delete;
    lbFile& operator=(const lbFile&) = delete;

    lbConf* conf() const { return m_conf.get(); }

    void setDB(const wxString& path) { m_db = path; }
    const wxString& getDB() const { return m_db; }

    // Creates (one level) or opens the database at path with its subdirectories
    // and stores path as "dbpath"; false when the directory cannot be created.
    bool newDB(const wxString& path);
    // Forgets the database in the settings ("dbpath" emptied); nothing on disk changes.
    bool delDB();
    // Creates the missing subdirectories of a database (lbDbPaths::stDirs);
    // false when one could not be made (failed, when given, receives it).
    // The others are made all the same.
    bool makeDirs(const wxString& dbdir, wxString* failed = nullptr);

    // Replaces the rows of list with the file's lines; number of rows read.
    // A missing file gives 0 and leaves the list unchanged; so does a file
    // with a line longer than lbMaxLineLength (readProblem() then says so).
    // fields, when given, receives per row read the number of fields its line had.
    int readCSVFile(const wxString& path, lbRows& list, bool skipFirst, wxUniChar separator = ';',
                    std::vector<int>* fields = nullptr);
    // As readCSVFile, newest booking record first (journal view).
    int readRevCSVFile(const wxString& path, lbRows& list, wxUniChar separator = ';');
    // Writes every row (after a ".bak" copy of the old file) through a safe
    // replace; returns the number of rows, 0 for an empty list (nothing is
    // written then) and -1 when the file could not be written. Each cell is
    // written by the one cell rule (lbCsvCell: TAB, CR, LF and NUL as blanks,
    // a cell that holds the separator or begins with a double quote between
    // double quotes, its quotes doubled), so that it reads back as it was.
    int saveCSVFile(const wxString& path, const lbRows& list, const wxString& header, wxUniChar separator);
    int saveCSVFile(const wxString& path, const lbRows& list, wxUniChar separator);
    // The bytes saveCSVFile writes (UTF-8, CR LF after every line).
    static std::string csvBytes(const lbRows& list, const wxString& header = wxString(),
                                wxUniChar separator = ';');
    // The bytes csvBytes writes for one row (its CR LF included); false for a
    // row out of range or one with a character UTF-8 cannot carry, whose
    // bytes only csvBytes as a whole decides.
    static bool csvRowBytes(const lbRows& list, int row, std::string& bytes, wxUniChar separator = ';');
    int saveCSVFile(const wxString& path, const lbRows& list);
    // Appends ready-made lines (CR LF after each) in one write; false on
    // failure. A TAB, CR, LF or NUL inside a line is written as a blank.
    // An empty array only creates the file when it is missing.
    bool writwCSVLines(const wxArrayString& lines, const wxString& path);

    // Line-by-line reading (encoding detected, every line handed out as it is).
    // openFile gives the first line ("" for an empty file); false when the file
    // cannot be read. readNextLine gives the following lines with true; after
    // the last line one more call gives "" with true, the next one closes the
    // reader and returns false.
    bool openFile(wxString& firstLine, const wxString& path);
    bool readNextLine(wxString& line);
    void closeFile();

    // Position of the separator that ends the field beginning at from in
    // text[from, to) (the cell rule, lbCsvFieldEnd); `to` when there is none.
    static int scanString(const wxString& text, wxUniChar separator, int from, int to);
    // Fills one row from a CSV line (shared by both readers); the number of
    // fields the line had (beyond the list's columns as well).
    static int fillRow(lbRows& list, int row, const wxString& line, wxUniChar separator);

    // Why the last read of readCSVFile, readRevCSVFile or openFile left a
    // file that exists unread because of a line that is too long; empty
    // otherwise.
    const wxString& readProblem() const { return m_readProblem; }

private:
    struct LineReader;
    std::unique_ptr<LineReader> m_reader;
    std::unique_ptr<lbConf> m_conf;
    wxString m_db;
    wxString m_readProblem;
};
