/*
 * Holds the accounts as rows of a virtual list and keeps a vector of check marks parallel to them.
 * Inserting, deleting and sorting rows must change both together, or a tick would show at the
 * wrong account. Loading, editing and importing fill cells and then derive the row data from the
 * account number, which sorting relies on. Reading and writing the file and splitting import lines
 * are left to the account functions, while the line buffer, owned by the caller, carries one row
 * to and from the dialog.
 */
#include "gui/accounts/lbKList.h"

#include "core/accounts/lbAccountFile.h"
#include "core/accounts/lbAccountList.h"
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbTables.h"

#include <algorithm>
#include <numeric>

lbKList* glKList = nullptr;

wxBEGIN_EVENT_TABLE(lbKList, lbRowList)
    EVT_LIST_ITEM_CHECKED(wxID_ANY, lbKList::OnItemChecked)
    EVT_LIST_ITEM_UNCHECKED(wxID_ANY, lbKList::OnItemUnchecked)
wxEND_EVENT_TABLE()

namespace {
// Caps only the starting widths; fitColumns adjusts the columns afterwards.
const int kMaxColumnWidth = 80;
} // namespace

bool lbKList::holdsAmounts(int col) {
    return col == KN_SUM_S || col == KN_SUM_H || col == KN_SALDO || col == 9 || col == 12; // 9 "EB", 12 "AB"
}

lbKList::lbKList(wxWindow* panel, wxArrayString& line, wxWindowID id)
    : lbRowList(panel, id, wxDefaultPosition, wxSize(1040, -1), wxLC_HRULES | wxLC_VRULES), m_line(line) {
    // The starting widths; loading fits them to the accounts.
    for (int i = 0; stKoNu[i].heading[0] != L'\0'; ++i)
        if (holdsAmounts(i))
            addAmountColumn(stKoNu[i].heading, std::min<int>(stKoNu[i].width, kMaxColumnWidth));
        else
            addColumn(stKoNu[i].heading, std::min<int>(stKoNu[i].width, kMaxColumnWidth));
    SetBackgroundColour(wxColour(204, 255, 255));
    fitColumns(); // no heading cut
    glKList = this;
}

lbKList::~lbKList() {
    // A list created later may have taken over glKList, and its pointer must not be cleared by the
    // end of this one.
    if (glKList == this)
        glKList = nullptr;
    // The posting engine must not go on updating a list that is gone.
    if (lbF && lbF->ini)
        lbF->ini->forgetList(this);
}

// ---- rows and marks -------------------------------------------------------------

int lbKList::insertRow(int row) {
    // The mark goes in at the index the base class returns, not at the one asked for, so both stay
    // aligned.
    const int at = lbRowList::insertRow(row);
    m_marks.insert(m_marks.begin() + at, 0);
    return at;
}

void lbKList::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    m_marks.erase(m_marks.begin() + row);
    lbRowList::deleteRow(row);
}

void lbKList::deleteAll() {
    m_marks.clear();
    lbRowList::deleteAll();
}

bool lbKList::isMarked(long row) const {
    return row >= 0 && row < static_cast<long>(m_marks.size()) && m_marks[row] != 0;
}

void lbKList::setMark(long row, bool marked) {
    // Also leaves when the mark already has the wanted value, which spares a redraw for each
    // unchanged row during a search.
    if (row < 0 || row >= static_cast<long>(m_marks.size()) || (m_marks[row] != 0) == marked)
        return;
    m_marks[row] = marked ? 1 : 0;
    RefreshItem(row);
}

bool lbKList::OnGetItemIsChecked(long item) const {
    return isMarked(item);
}

void lbKList::OnItemChecked(wxListEvent& event) {
    // A virtual list stores no check state itself; the tick shows because OnGetItemIsChecked reads
    // the mark set here.
    setMark(event.GetIndex(), true);
    event.Skip();
}

void lbKList::OnItemUnchecked(wxListEvent& event) {
    setMark(event.GetIndex(), false);
    event.Skip();
}

void lbKList::keyFromNumber(int row) {
    long key = 0;
    // A number that does not parse leaves the row data as it was.
    if (lbParseAccountKey(cell(row, KN_NR), key))
        setRowData(row, key);
}

void lbKList::clearSelection() {
    for (long i = firstSelected(); i >= 0; i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(i, 0, wxLIST_STATE_SELECTED);
}

// ---- operations ---------------------------------------------------------------------

void lbKList::sort() {
    // The marks follow their rows: the same stable order is computed on the
    // indices first.
    const auto& all = rows();
    // Example: row data 30, 10, 20 with marks 1, 0, 0 gives the order 1, 2, 0 and so the marks 0,
    // 0, 1; the tick stays with account 30. Both sorts need the same comparison, and order must be
    // computed before sortRows moves the rows.
    m_marks.resize(all.size(), 0);
    std::vector<size_t> order(all.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return stCompareFunction(all[a].data, all[b].data) < 0; });
    std::vector<char> marks(m_marks.size());
    for (size_t i = 0; i < order.size(); ++i)
        marks[i] = m_marks[order[i]];
    sortRows([](const Row& a, const Row& b) { return stCompareFunction(a.data, b.data) < 0; });
    m_marks.swap(marks);
}

bool lbKList::testKN(const wxString& number) const {
    // Compares text, not values: "0100" and "100" count as different accounts although their row
    // data is equal.
    for (int r = 0; r < rowCount(); ++r)
        if (cell(r, KN_NR) == number)
            return true;
    return false;
}

bool lbKList::searchesNothing(const wxString& pattern, int column) {
    return column == KN_NR && pattern == "*";
}

int lbKList::markedCount() const {
    return static_cast<int>(std::count(m_marks.begin(), m_marks.end(), 1));
}

long lbKList::findSome(const wxString& pattern, int column) {
    if (searchesNothing(pattern, column))
        return 0;
    EnableCheckBoxes(true);
    wxString wanted = pattern;
    wanted.Trim(true);

    Freeze();
    for (int r = 0; r < rowCount(); ++r) {
        // An amount is found as the list shows it ("10.500,00") and as the
        // file holds it ("10500,00").
        if (lbSearchHit(cell(r, column), wanted, column == KN_NR) ||
            (isAmountColumn(column) && lbSearchHit(shownText(r, column), wanted))) {
            SetItemState(r, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            setMark(r, true);
        } else {
            setMark(r, false); // the selection of a miss stays as it was
        }
    }
    // Rows selected before the search count too, so the top row need not be a hit.
    long top = firstSelected();
    if (top < 0)
        top = 0;
    Thaw();

    if (top < rowCount()) {
        // Scrolling to the end first makes the row come out at the top.
        EnsureVisible(rowCount() - 1);
        EnsureVisible(top);
        SetItemState(top, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }
    return top;
}

long lbKList::getLine() {
    const long row = firstSelected();
    if (row < 0)
        return -1;
    m_line.Clear();
    // Takes the stored cell text, not the display form of amounts, so that lstInsert can write the
    // buffer back unchanged.
    for (int c = 0; c < columnCount(); ++c)
        m_line.Add(cell(row, c));
    return row;
}

void lbKList::togMark() {
    EnableCheckBoxes(false);
    std::fill(m_marks.begin(), m_marks.end(), 0);
    Refresh();
}

void lbKList::delSelItem() {
    // The selection of a virtual list is kept by index, so the rows to delete
    // are collected first and removed from the last to the first.
    std::vector<long> selected;
    for (long i = firstSelected(); i >= 0; i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(i);
    if (selected.empty())
        return;
    Freeze();
    clearSelection();
    // Deleting from the end keeps the remaining indices valid. With rows 4 and 5 of six selected,
    // 5 goes first, then 4; four rows remain, and min(4, 3) selects row 3.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        deleteRow(static_cast<int>(*it));
    Thaw();
    if (rowCount() > 0) {
        const long next = std::min<long>(selected.front(), rowCount() - 1);
        selectOnly(next);
    }
}

int lbKList::saveList() {
    return lbSaveAccountList(*this);
}

int lbKList::getTyp(wxArrayString& list, const wxString& type) const {
    return lbAccountsOfType(*this, list, type);
}

int lbKList::loadList() {
    const int count = lbLoadAccountList(*this);
    // Sorting needs the row data, so it is set for each row after loading.
    for (int r = 0; r < rowCount(); ++r)
        keyFromNumber(r);
    fitColumns();
    return count;
}

int lbKList::lstInsert(long row) {
    if (row < 0)
        row = appendRow();
    else if (row >= rowCount())
        return 0;
    // A buffer shorter than the row leaves the remaining cells untouched: four fields from create
    // mode fill cells 0 to 3 only.
    const int cells = std::min(static_cast<int>(m_line.size()), columnCount());
    for (int c = 0; c < cells; ++c)
        setCell(static_cast<int>(row), c, m_line[c]);
    keyFromNumber(static_cast<int>(row));
    return cells;
}

long lbKList::imfields(const wxString& line) {
    return lbSplitImportLine(line, m_line);
}

int lbKList::lstImport(const wxArrayString& lines, wxArrayString* refused) {
    // Refused lines are sorted out before any row is appended, so none leaves an empty row behind.
    const std::vector<wxArrayString> accounts = lbImportAccounts(lines, refused);
    for (const wxArrayString& fields : accounts) {
        const int row = appendRow();
        for (int c = KN_NR; c <= KN_KEY; ++c)
            setCell(row, c, fields[c]);
        keyFromNumber(row); // 0, as for a new row, when the number is no integer
    }
    return static_cast<int>(accounts.size());
}
