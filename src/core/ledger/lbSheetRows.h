// Rows of a ledger sheet held compactly. A busy bank or VAT account has tens
// of thousands of ledger lines a year; as one wxString per cell such a sheet
// takes well over ten times its file size. Here each row is one UTF-8 string
// whose cells are separated by NUL, so the rows take about twice the file
// size, and a cell becomes a wxString only when it is read (a virtual list
// reads only the rows it draws).
#pragma once

#include "core/store/lbRows.h"

#include <cstddef>
#include <string>
#include <vector>

class lbSheetRows : public lbRows {
public:
    explicit lbSheetRows(int columns);

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int columnCount() const override { return m_columns; }
    wxString cell(int row, int col) const override;
    // A NUL in text becomes a blank (NUL separates the cells).
    void setCell(int row, int col, const wxString& text) override;
    int insertRow(int row) override;
    void deleteRow(int row) override;
    void deleteAll() override;

    // Replaces the rows with the lines of the UTF-8 text `utf8`, split like
    // lbFile::readCSVFile: lines end in CR LF, LF or CR; the first line is
    // left out when skipFirst is set; empty lines are left out; the fields
    // are cut at `separator` (a field that begins with a double quote runs to
    // the closing quote, and the enclosing quotes are dropped); fields beyond
    // the column count are dropped, missing ones stay empty. Ends with
    // refresh(). Returns the number of rows.
    int readText(const std::string& utf8, bool skipFirst, char separator);

    // Puts the rows into the order of the time stamp in their first cell
    // ("dd.mm.yyyy hh:mm:ss"), equal stamps in their order, so that a line
    // booked later on an earlier date stands where its date belongs. Rows
    // already in that order, or any row whose first cell begins with no
    // date, leave the order as it is. True when the rows were moved.
    bool sortByStamp();

    // Bytes the rows take on the heap (row table and cell strings).
    std::size_t heapBytes() const;

private:
    int m_columns;
    std::vector<std::string> m_rows; // cells in UTF-8, NUL between them
};
