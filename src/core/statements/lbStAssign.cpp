/*
 * Lists the accounts of one type with the statement line each stands on, and edits the set of
 * lines one account is spread over. The rows are built by fill, and refresh later only looks up
 * their line indexes again; distributionText joins type, number and name into the text that the
 * distribution's constructor takes apart. The distribution works on its own list of entries and
 * touches the shared records only in apply. Its entries name records by index, so the list must
 * keep its order from construction to apply.
 */
#include "core/statements/lbStAssign.h"

#include "core/statements/lbBiDa.h"
#include "core/statements/lbStItems.h"

#include <algorithm>

// ---- rows of the assignment dialog -------------------------------------------

void lbAssignRows::fill(const wxArrayString* balanceLines, const wxArrayString& records,
                        const wxArrayString& labels, const wxString& type,
                        const std::vector<wxString>& first) {
    m_type = type;
    m_labels = labels;
    m_rows.clear();
    if (balanceLines)
        for (const wxString& line : *balanceLines) {
            lbAssignRow row;
            if (!lbBiDa::getField(line, row.number, 0, ';'))
                continue;
            lbBiDa::getField(line, row.name, 1, ';');
            m_rows.push_back(row);
        }
    // Number and name are compared as one text, and "|" sorts after the digits, so 10000 comes
    // before 1000.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const lbAssignRow& a, const lbAssignRow& b) {
        return a.number + "|" + a.name < b.number + "|" + b.name;
    });
    // Must follow the sort: the partition is stable, so both groups stay sorted, and the length of
    // the upper one becomes m_first.
    const auto top = std::stable_partition(m_rows.begin(), m_rows.end(), [&first](const lbAssignRow& r) {
        return std::find(first.begin(), first.end(), r.number) != first.end();
    });
    m_first = static_cast<int>(top - m_rows.begin());
    refresh(records);
}

void lbAssignRows::refresh(const wxArrayString& records) {
    for (lbAssignRow& row : m_rows)
        row.line = lbStFindLine(records, row.number, m_type);
}

int lbAssignRows::find(const wxString& number) const {
    for (size_t k = 0; k < m_rows.size(); ++k)
        if (m_rows[k].number == number)
            return static_cast<int>(k);
    return -1;
}

wxString lbAssignRows::accountText(int k) const {
    return row(k).number + "|" + row(k).name;
}

wxString lbAssignRows::lineText(int k) const {
    const lbAssignRow& r = row(k);
    if (r.line < 0)
        return r.number;
    const wxString label = r.line < static_cast<int>(m_labels.size()) ? m_labels[r.line] : wxString();
    return r.number + wxString::Format("|(%d)|", r.line) + label;
}

wxString lbAssignRows::distributionText(int k) const {
    return m_type + "|" + accountText(k);
}

// ---- distribution of one account ---------------------------------------------

wxString lbDistribution::Entry::occurrence() const {
    return item + wxString::Format("#%d", line);
}

lbDistribution::lbDistribution(wxArrayString& records, const wxString& accountText) : m_records(records) {
    // "EFA|4000|Miete" gives type "EFA" and number "4000"; the fixed offsets need a type of
    // exactly three characters.
    m_type = accountText.Left(3);
    m_number = accountText.Mid(4).BeforeFirst('|');
    wxArrayString found;
    lbStFindAllOc(records, found, m_number, m_type);
    for (const wxString& occurrence : found) {
        long line = -1;
        occurrence.AfterLast('#').ToLong(&line);
        m_initial.push_back({occurrence.BeforeLast('#'), static_cast<int>(line)});
    }
    m_entries = m_initial;
}

bool lbDistribution::add(int line, const wxString& typedPercent, int* at) {
    if (line < 0 || line >= static_cast<int>(m_records.size()))
        return false;
    const wxString& record = m_records[static_cast<size_t>(line)];
    if (record.length() <= 4 || record.Mid(2, 3) != m_type)
        return false;
    const Entry entry{lbStShareItem(m_number, typedPercent), line};
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [line](const Entry& e) { return e.line == line; });
    if (it != m_entries.end())
        *it = entry;
    else
        it = m_entries.insert(m_entries.end(), entry);
    if (at)
        *at = static_cast<int>(it - m_entries.begin());
    return true;
}

bool lbDistribution::remove(int k) {
    if (k < 0 || k >= static_cast<int>(m_entries.size()))
        return false;
    m_entries.erase(m_entries.begin() + k);
    return true;
}

int lbDistribution::apply() {
    std::vector<Entry> gone = m_initial;
    std::vector<Entry> added;
    for (const Entry& e : m_entries) {
        auto same = std::find_if(gone.begin(), gone.end(),
                                 [&](const Entry& g) { return g.occurrence() == e.occurrence(); });
        if (same != gone.end())
            gone.erase(same); // unchanged
        else
            added.push_back(e);
    }
    for (const Entry& e : gone)
        lbStRemoveAccount(m_records[static_cast<size_t>(e.line)], m_number);
    for (const Entry& e : added)
        lbStAddItem(m_records[static_cast<size_t>(e.line)], e.item);
    m_initial = m_entries;
    return added.empty() ? -1 : added.front().line;
}
