/*
 * Keeps the cells and, beside them, one change mark per row and one for the structure, so a reader
 * can tell what to read again. All marks come from one counter for the whole process.
 */
#include "core/store/lbRows.h"

#include <atomic>

// The first mark is 1, which leaves 0 free to mean "unknown".
uint64_t lbRowsNextMark() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

uint64_t lbMemRows::rowRevision(int row) const {
    if (row < 0 || row >= rowCount() || static_cast<size_t>(row) >= m_rowMarks.size())
        return 0;
    return m_rowMarks[static_cast<size_t>(row)];
}

// The marks change when the reference is taken, not when it is written through. Take it anew for
// each batch of changes, or readers miss the later ones.
std::vector<std::vector<wxString>>& lbMemRows::rows() {
    m_structure = lbRowsNextMark();
    m_rowMarks.clear(); // rows may come and go: every row is unknown now
    return m_rows;
}

void lbMemRows::deleteAll() {
    m_rows.clear();
    m_rowMarks.clear();
    m_structure = lbRowsNextMark();
}

wxString lbMemRows::cell(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_columns)
        return wxString();
    return m_rows[row][col];
}

const wxString* lbMemRows::cellRef(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_columns)
        return nullptr;
    return &m_rows[row][col];
}

void lbMemRows::setCell(int row, int col, const wxString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_columns)
        return;
    m_rows[row][col] = text;
    if (static_cast<size_t>(row) < m_rowMarks.size())
        m_rowMarks[static_cast<size_t>(row)] = lbRowsNextMark();
}

int lbMemRows::insertRow(int row) {
    if (row < 0 || row > rowCount())
        row = rowCount();
    m_rows.insert(m_rows.begin() + row, std::vector<wxString>(m_columns));
    // m_rows has already grown here. With 3 marked rows, 3 + 1 == 4 adds a mark; after rows()
    // dropped them, 0 + 1 != 4 and the rows stay unknown.
    if (m_rowMarks.size() + 1 == m_rows.size())
        m_rowMarks.insert(m_rowMarks.begin() + row, lbRowsNextMark());
    m_structure = lbRowsNextMark();
    return row;
}

void lbMemRows::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
    if (static_cast<size_t>(row) < m_rowMarks.size())
        m_rowMarks.erase(m_rowMarks.begin() + row);
    m_structure = lbRowsNextMark();
}

void lbMemRows::setColumnCount(int columns) {
    m_columns = columns < 0 ? 0 : columns;
    for (auto& r : m_rows)
        r.resize(m_columns);
    m_structure = lbRowsNextMark();
}
