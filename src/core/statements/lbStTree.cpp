/*
 * Keeps a statement as two parallel lists, m_records and m_lines, in which one index stands for
 * the same line, and derives the tree from the level digit in each record. loadElements() fills
 * both lists depth first through insertAt() and then calls renumber(), which asks the derived
 * class for the prefixes. Amounts enter through showAmount() and setSum(), and the accounts left
 * out through setUnassigned() and setDifferenceNote(). displayRows() joins all of this into rows,
 * and fillRows() copies their cells for a window. The free functions at the top read and write the
 * structure files.
 */
#include "core/statements/lbStTree.h"

#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbStXml.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

lbStLoad lbStReadBytes(const lbBiDa& data, int kind, const wxString& name, std::string& bytes) {
    bytes.clear();
    wxString path;
    const bool exists = kind == 0 ? data.getGXFile(name, path) : data.getBSFile(name, path);
    // An empty name is Missing whatever the lookup returned.
    if (name.empty() || !exists)
        return lbStLoad::Missing;
    // A file beyond a structure file's size is not even read.
    return lbReadXmlFile(path, lbStLimits(), bytes) ? lbStLoad::Loaded : lbStLoad::Unreadable;
}

lbStSave lbStSaveName(wxString& name, const wxString& currentFile) {
    if (!name.empty())
        return lbBiDa::checkFileName(name, true) ? lbStSave::Saved : lbStSave::BadName;
    if (currentFile.empty())
        return lbStSave::NoName;
    name = currentFile;
    return lbStSave::Saved;
}

// The name is joined to the directory as it stands, so it must already have passed lbStSaveName().
lbStSave lbStWriteFile(const lbBiDa& data, int kind, const wxString& name, const wxString& text) {
    wxString dir;
    data.getGXPath(dir, kind);
    if (dir.empty())
        return lbStSave::NoDatabase;
    return lbReplaceFile(dir + "/" + name, lbToUtf8(text), true) ? lbStSave::Saved : lbStSave::WriteFailed;
}

lbStTree::lbStTree(int kind) : m_kind(kind == 0 ? 0 : 1) {}

int lbStTree::level(int i) const {
    // The digit sits at position 6 only while the code has one character and the type three: in
    // "U\tEFA\t1\t4000;" position 6 is "1" and the accounts start at 8.
    if (i < 0 || i >= lineCount() || m_records[i].length() < 7)
        return -1;
    const wxUniChar c = m_records[i][6];
    return c >= '0' && c <= '9' ? static_cast<int>(c.GetValue() - '0') : -1;
}

int lbStTree::parentOf(int i) const {
    const int own = level(i);
    for (int j = i - 1; j >= 0; --j)
        if (level(j) < own)
            return j;
    return -1;
}

// Looking at the next line is enough, because the first child directly follows its parent in
// depth-first order.
bool lbStTree::hasChildren(int i) const {
    return i >= 0 && i + 1 < lineCount() && level(i + 1) > level(i);
}

int lbStTree::childCount(int parent) const {
    const int begin = parent < 0 ? 0 : parent + 1;
    const int end = parent < 0 ? lineCount() : subtreeEnd(parent);
    const int childLevel = parent < 0 ? 0 : level(parent) + 1;
    int n = 0;
    for (int j = begin; j < end; ++j)
        if (level(j) == childLevel)
            ++n;
    return n;
}

int lbStTree::subtreeEnd(int i) const {
    const int own = level(i);
    int j = i + 1;
    while (j < lineCount() && level(j) > own)
        ++j;
    return j;
}

wxString lbStTree::code(int i) const {
    return i >= 0 && i < lineCount() ? m_records[i].Left(1) : wxString();
}

wxString lbStTree::type(int i) const {
    return i >= 0 && i < lineCount() ? m_records[i].Mid(2, 3) : wxString();
}

wxString lbStTree::accounts(int i) const {
    return i >= 0 && i < lineCount() && m_records[i].length() > 8 ? m_records[i].Mid(8) : wxString();
}

int lbStTree::lineClass(int i) const {
    return i >= 0 && i < lineCount() ? lbBiDa::dataTyp(m_records[i], nullptr, m_kind) : 0;
}

wxString lbStTree::name(int i) const {
    return i >= 0 && i < lineCount() ? m_lines[i].name : wxString();
}

wxString lbStTree::prefix(int i) const {
    return i >= 0 && i < lineCount() ? m_lines[i].prefix : wxString();
}

wxString lbStTree::displayText(int i) const {
    return i >= 0 && i < lineCount() ? m_lines[i].prefix + m_lines[i].name : wxString();
}

wxString lbStTree::cell(int i, int column) const {
    if (i < 0 || i >= lineCount() || column < 0 || column >= ST_COLUMNS)
        return wxString();
    return column == ST_TEXT ? displayText(i) : m_lines[i].cells[column];
}

int64_t lbStTree::value(int i) const {
    return i >= 0 && i < lineCount() ? m_lines[i].value : 0;
}

std::vector<lbStRow> lbStTree::displayRows() const {
    std::vector<lbStRow> rows;
    rows.reserve(m_lines.size() + (m_unassigned.empty() ? 0 : m_unassigned.size() + 1) + 1);
    std::vector<int> rowOfLine(m_lines.size(), -1);
    for (int i = 0; i < lineCount(); ++i) {
        lbStRow row;
        row.line = i;
        row.level = std::max(level(i), 0);
        const int parent = parentOf(i);
        row.parent = parent >= 0 ? rowOfLine[static_cast<std::size_t>(parent)] : -1;
        for (int c = 0; c < ST_COLUMNS; ++c)
            row.cells[c] = cell(i, c);
        rowOfLine[static_cast<std::size_t>(i)] = static_cast<int>(rows.size());
        rows.push_back(row);
        // The note directly follows its line and keeps line -1, which tells it apart from rows of
        // the model.
        if (i == m_noteLine && m_noteCents != 0) {
            lbStRow note;
            note.level = row.level + 1;
            note.parent = rowOfLine[static_cast<std::size_t>(i)];
            note.cells[ST_TEXT] = lbUnassignedDifferenceNote();
            note.cells[ST_DAVON] = lbBiCalOb::amountText(m_noteCents);
            rows.push_back(note);
        }
    }
    if (m_unassigned.empty())
        return rows;
    // The profit and loss shows amounts with their sign, as its lines do;
    // a balance-sheet side shows them signed in its own direction.
    const bool signs = m_kind == 0;
    auto amount = [](int64_t cents) { return cents == 0 ? wxString("0,00") : lbBiCalOb::amountText(cents); };
    lbStRow total;
    total.cells[ST_TEXT] = lbUnassignedTitle();
    // On the profit and loss the sign moves to its own column: -12345 cents show as the amount of
    // 12345 with "-".
    total.cells[ST_SUM] = amount(signs ? std::abs(m_unassignedSum) : m_unassignedSum);
    if (signs)
        total.cells[ST_SIGN] = m_unassignedSum > 0 ? "+" : m_unassignedSum < 0 ? "-" : " ";
    const int top = static_cast<int>(rows.size());
    rows.push_back(total);
    for (const lbUnassignedAccount& account : m_unassigned) {
        lbStRow row;
        row.level = 1;
        row.parent = top;
        row.cells[ST_TEXT] = lbUnassignedText(account);
        row.cells[ST_DAVON] = amount(account.cents);
        // The sign here follows the account's type alone; the amount itself is passed on signed.
        if (signs)
            row.cells[ST_SIGN] = account.type == "EFE" ? "+" : "-";
        rows.push_back(row);
    }
    return rows;
}

// Level, parent and line index are not carried over, but row r matches entry r of displayRows().
void lbStTree::fillRows(lbRows& rows) const {
    rows.deleteAll();
    for (const lbStRow& row : displayRows()) {
        const int r = rows.appendRow();
        for (int c = 0; c < ST_COLUMNS; ++c)
            rows.setCell(r, c, row.cells[c]);
    }
    rows.refresh();
}

void lbStTree::setUnassigned(std::vector<lbUnassignedAccount> accounts, int64_t sum) {
    m_unassigned = std::move(accounts);
    // Tests the member, since the parameter has been moved from by now.
    m_unassignedSum = m_unassigned.empty() ? 0 : sum;
}

void lbStTree::setDifferenceNote(int line, int64_t cents) {
    m_noteLine = line;
    m_noteCents = line >= 0 ? cents : 0;
}

bool lbStTree::getAttributes(int index, wxString& code, wxString& type, wxString& accounts) const {
    code.clear();
    type.clear();
    accounts.clear();
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return false;
    const wxString& record = m_records[index];
    code = record.Left(1);
    type = record.Mid(2, 3);
    if (record.length() > 8)
        accounts = record.Mid(8);
    return true;
}

void lbStTree::zehnZeiTxt(wxArrayString& labels) const {
    labels.Clear();
    for (int i = 0; i < lineCount(); ++i) {
        const int cls = lineClass(i);
        if (cls == 0) {
            // Lines without a usable class still get a label, so that label index and line index
            // stay equal.
            labels.Add("Unsinn");
            continue;
        }
        if (cls == 1) {
            labels.Add(displayText(i).Left(123));
            continue;
        }
        const int parent = parentOf(i);
        // For a line without a parent, displayText(-1) is empty and the label ends in "_".
        wxString label = displayText(i).Left(40) + "_" + displayText(parent).Left(40);
        if (cls == 3 && lineClass(parent) == 2)
            label += "_" + displayText(parentOf(parent)).Left(40);
        labels.Add(label);
    }
}

void lbStTree::select(int index) {
    m_selected = index >= 0 && index < lineCount() ? index : -1;
}

bool lbStTree::getSelLine(wxString& name, wxString& type, int& index) const {
    name.clear();
    type.clear();
    index = m_selected;
    if (m_selected < 0)
        return false;
    // Indexes without a range check, relying on select() having checked the index and on the lines
    // not having shrunk since.
    name = m_lines[m_selected].name;
    lbBiDa::getField(m_records[m_selected], type, 1, '\t');
    return true;
}

bool lbStTree::setLine(const wxString& name) {
    if (m_selected < 0)
        return false;
    m_lines[m_selected].name = lbStCleanText(name);
    return true;
}

// With nothing selected both calls get -1, which yields an empty text and false.
bool lbStTree::testParent(wxString& text) const {
    text = displayText(m_selected);
    return hasChildren(m_selected);
}

std::vector<lbStLineOut> lbStTree::linesOut() const {
    std::vector<lbStLineOut> out;
    out.reserve(m_lines.size());
    for (int i = 0; i < lineCount(); ++i) {
        const wxString c = code(i);
        // A record without a code is written with a blank, because c[0] must not be read from an
        // empty string. The prefix is left out, as renumber() makes it anew.
        out.push_back({c.empty() ? wxUniChar(' ') : c[0], name(i), type(i), accounts(i), level(i)});
    }
    return out;
}

// Both lists must be emptied together, and the selection and the note reset with them, since they
// hold line indexes.
void lbStTree::clearLines() {
    m_records.Clear();
    m_lines.clear();
    m_selected = -1;
    m_dropped = 0;
    setUnassigned({}, 0);
    setDifferenceNote(-1, 0);
}

void lbStTree::loadElements(const lbStElement& parent, const int (&limits)[3]) {
    clearLines();
    // A lambda cannot name itself, so it is handed itself as self to recurse.
    auto take = [&](auto&& self, const lbStElement& item, int lvl) -> void {
        int taken = 0;
        for (const lbStElement& child : item.children) {
            // The depth test comes first, so limits is not read past its third entry. The loop
            // goes on after the limit so that the remaining children are counted too: with
            // limits[0] at 2, the third and fourth top elements both add their count() to
            // m_dropped.
            if (lvl > 2 || taken == limits[lvl]) {
                m_dropped += child.count();
                continue;
            }
            ++taken;
            // Appending the child before descending into it gives the parent-before-children order
            // that parentOf() and subtreeEnd() need.
            insertAt(lineCount(), child.code, child.type, lvl, child.accounts, child.name);
            self(self, child, lvl + 1);
        }
    };
    take(take, parent, 0);
    renumber();
}

// Neither the prefixes nor m_selected and m_noteLine are adjusted, so after inserting in the
// middle call renumber() and set those indexes again. The level must be a single digit for level()
// to read it back.
void lbStTree::insertAt(int index, const wxString& code, const wxString& type, int level,
                        const wxString& accounts, const wxString& name) {
    if (index < 0 || index > lineCount())
        index = lineCount();
    const wxString record =
        code.Left(1) + "\t" + type + "\t" + wxString::Format("%d", level) + "\t" + accounts;
    m_records.Insert(record, static_cast<size_t>(index));
    Line line;
    line.name = name;
    m_lines.insert(m_lines.begin() + index, line);
}

// The index must be valid. Lines below the erased one stay and would fall to an earlier parent, so
// removing a branch means erasing everything up to subtreeEnd(), taken beforehand.
void lbStTree::eraseAt(int index) {
    m_records.RemoveAt(static_cast<size_t>(index));
    m_lines.erase(m_lines.begin() + index);
}

void lbStTree::renumber() {
    // Positions count per parent: the counters of a level start again at
    // every line of a lower level.
    std::vector<std::map<int, int>> counters;
    for (int i = 0; i < lineCount(); ++i) {
        // A record without a readable level counts as top level, which keeps the index into
        // counters from being negative.
        const int l = level(i) < 0 ? 0 : level(i);
        if (counters.size() <= static_cast<std::size_t>(l))
            counters.resize(static_cast<std::size_t>(l) + 1);
        // With one group and levels 0, 1, 1, 0, 1 the positions are 1, 1, 2, 2, 1: the second top
        // line clears level 1.
        for (std::size_t deeper = static_cast<std::size_t>(l) + 1; deeper < counters.size(); ++deeper)
            counters[deeper].clear();
        // Each group counts on its own within a level, and group 0 gets position 0 without
        // advancing a counter.
        const int group = prefixGroup(i);
        m_lines[i].prefix = prefixOf(i, group == 0 ? 0 : ++counters[static_cast<std::size_t>(l)][group]);
    }
}

// The column not used is emptied, so a line whose class has changed does not keep its old amount
// there. ST_SIGN is left as it is.
void lbStTree::showAmount(int i, int64_t cents) {
    Line& line = m_lines[i];
    const wxString text = lbBiCalOb::amountText(cents);
    const bool davon = lineClass(i) == 3;
    line.cells[ST_DAVON] = davon ? text : wxString();
    line.cells[ST_SUM] = davon ? wxString() : text;
    line.value = cents;
}

// Fills ST_SUM whatever the line's class, unlike showAmount().
void lbStTree::setSum(int i, int64_t cents) {
    Line& line = m_lines[i];
    line.cells[ST_DAVON].clear();
    line.cells[ST_SUM] = lbBiCalOb::amountText(cents);
    line.value = cents;
}
