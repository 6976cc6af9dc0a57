// Rows of text cells: the seam between the bookkeeping core and the report
// lists of the GUI. The core reads files into, posts from and fills balances
// into an lbRows; the GUI lists implement the same interface over the same
// in-memory model, so the core updates exactly what a window shows.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// A new change mark, never given out before in this process (see
// lbRows::structureRevision).
uint64_t lbRowsNextMark();

class lbRows {
public:
    virtual ~lbRows() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // Cell text; an out-of-range row or column reads as the empty text.
    virtual wxString cell(int row, int col) const = 0;
    // The stored text of a cell without a copy, for readers of whole tables;
    // nullptr where the rows keep no such text or the cell is out of range
    // (then cell() tells).
    virtual const wxString* cellRef(int /*row*/, int /*col*/) const { return nullptr; }
    // Writing outside the table is ignored.
    virtual void setCell(int row, int col, const wxString& text) = 0;
    // Inserts an empty row before `row` (at the end when row >= rowCount());
    // returns the index of the new row.
    virtual int insertRow(int row) = 0;
    int appendRow() { return insertRow(rowCount()); }
    virtual void deleteRow(int row) = 0;
    virtual void deleteAll() = 0;
    // Called after a batch of changes so that a view can redraw once.
    virtual void refresh() {}

    // Change marks, for readers that keep what they read between calls:
    // structureRevision() changes whenever rows are inserted, deleted,
    // reordered or get other columns; rowRevision(row) whenever a cell of
    // that row is set. A mark is never given out twice. 0 where the rows keep
    // no marks (or the row is out of range): then every row must be read.
    virtual uint64_t structureRevision() const { return 0; }
    virtual uint64_t rowRevision(int /*row*/) const { return 0; }
};

// Plain in-memory table; also the model behind the GUI's virtual lists.
class lbMemRows : public lbRows {
public:
    explicit lbMemRows(int columns = 0) : m_columns(columns) {}

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int columnCount() const override { return m_columns; }
    wxString cell(int row, int col) const override;
    const wxString* cellRef(int row, int col) const override;
    void setCell(int row, int col, const wxString& text) override;
    int insertRow(int row) override;
    void deleteRow(int row) override;
    void deleteAll() override;
    uint64_t structureRevision() const override { return m_structure; }
    uint64_t rowRevision(int row) const override;

    // Changes the number of columns; existing rows are cut or padded.
    void setColumnCount(int columns);
    // Whole row access for sorting and bulk moves. The writable access counts
    // as a change of everything (the caller may change any row).
    const std::vector<wxString>& row(int row) const { return m_rows[row]; }
    std::vector<std::vector<wxString>>& rows();
    const std::vector<std::vector<wxString>>& rows() const { return m_rows; }

private:
    int m_columns;
    std::vector<std::vector<wxString>> m_rows;
    uint64_t m_structure = lbRowsNextMark();
    std::vector<uint64_t> m_rowMarks; // per row, beside m_rows (0: unknown)
};
