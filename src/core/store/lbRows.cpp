#include "core/store/lbRows.h"

wxString lbMemRows::cell(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_columns)
        return wxString();
    return m_rows[row][col];
}

void lbMemRows::setCell(int row, int col, const wxString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_columns)
        return;
    m_rows[row][col] = text;
}

int lbMemRows::insertRow(int row) {
    if (row < 0 || row > rowCount())
        row = rowCount();
    m_rows.insert(m_rows.begin() + row, std::vector<wxString>(m_columns));
    return row;
}

void lbMemRows::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
}

void lbMemRows::setColumnCount(int columns) {
    m_columns = columns < 0 ? 0 : columns;
    for (auto& r : m_rows)
        r.resize(m_columns);
}
