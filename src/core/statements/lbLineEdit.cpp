/*
 * Splits the accounts offered for a line into an available and an assigned list, moves entries
 * between them and puts the result back into a line record. The constructor fills both lists from
 * the record and the balance lines, assign and unassign work on list positions, and record() joins
 * the assigned items again. Each move sorts both lists, so an index taken before a move may mean
 * another entry afterwards. lbInsData stands apart and turns the choices of the insert dialog into
 * values.
 */
#include "core/statements/lbLineEdit.h"

#include "core/statements/lbBiDa.h"
#include "core/statements/lbStItems.h"

#include <algorithm>

namespace {

const char* const kNotInChart = "(nicht in der Kontenliste)";

bool byText(const lbAccountEntry& a, const lbAccountEntry& b) {
    return a.text() < b.text();
}

} // namespace

const wxArrayString* lbLineAccounts::offeredLines(const lbBiDa& data, const wxString& type) {
    if (type == "EFA")
        return data.aLines(0);
    if (type == "EFE")
        return data.eLines(0);
    if (type == "BSA")
        return data.aLines(1);
    if (type == "BSP")
        return data.eLines(1);
    return nullptr;
}

bool lbLineAccounts::takesAccounts(const wxString& type) {
    return type == "EFA" || type == "EFE" || type == "BSA" || type == "BSP";
}

wxString lbLineAccounts::typeLabel(const wxString& type) {
    if (type == "EFA")
        return "EFA | Aufwandskonto";
    if (type == "EFE")
        return "EFE | Ertragskonto";
    if (type == "BSA")
        return "BSA | Aktiva";
    if (type == "BSP")
        return "BSP | Passiva";
    return type;
}

lbLineAccounts::lbLineAccounts(const wxString& record, const wxArrayString* offered) : m_record(record) {
    wxString type;
    lbBiDa::getField(record, type, 1, '\t');
    m_takesAccounts = takesAccounts(type);
    if (!m_takesAccounts)
        return;
    // Code, three-letter type and one-digit level with their TABs take 8 characters, so the
    // accounts start at offset 8.
    const wxArrayString items = lbStItems(record.length() > 8 ? record.Mid(8) : wxString());
    // Marks the items already dealt with. With items 4000, 4100:50 and 4000:20 and offered
    // accounts 4000 and 4200, the first loop assigns 4000, marks both 4000 items and makes 4200
    // available; the second loop then assigns 4100:50 with line -1.
    std::vector<bool> used(items.size(), false);
    if (offered) {
        for (size_t i = 0; i < offered->size(); ++i) {
            wxString number, name;
            if (!lbBiDa::getField((*offered)[i], number, 0, ';'))
                continue;
            lbBiDa::getField((*offered)[i], name, 1, ';');
            const int line = static_cast<int>(i);
            auto it = std::find_if(items.begin(), items.end(),
                                   [&](const wxString& item) { return lbStItemNumber(item) == number; });
            if (it == items.end()) {
                m_available.push_back({number, name, line});
                continue;
            }
            m_assigned.push_back({*it, name, line});
            // Every item of the account is used up: only the first counts in the sums.
            for (size_t k = 0; k < items.size(); ++k)
                if (lbStItemNumber(items[k]) == number)
                    used[k] = true;
        }
    }
    for (size_t k = 0; k < items.size(); ++k) {
        if (used[k])
            continue;
        m_assigned.push_back({items[k], kNotInChart, -1});
        for (size_t j = k + 1; j < items.size(); ++j)
            if (lbStItemNumber(items[j]) == lbStItemNumber(items[k]))
                used[j] = true;
    }
    sortLists();
}

// The order is that of text, not of numbers: "1000" comes before "200".
void lbLineAccounts::sortLists() {
    std::stable_sort(m_available.begin(), m_available.end(), byText);
    std::stable_sort(m_assigned.begin(), m_assigned.end(), byText);
}

bool lbLineAccounts::assign(int index, const wxString& typedPercent) {
    if (index < 0 || index >= static_cast<int>(m_available.size()))
        return false;
    lbAccountEntry entry = m_available[static_cast<size_t>(index)];
    m_available.erase(m_available.begin() + index);
    entry.item = lbStShareItem(entry.item, typedPercent);
    m_assigned.push_back(entry);
    sortLists();
    return true;
}

bool lbLineAccounts::unassign(int index) {
    if (index < 0 || index >= static_cast<int>(m_assigned.size()))
        return false;
    lbAccountEntry entry = m_assigned[static_cast<size_t>(index)];
    m_assigned.erase(m_assigned.begin() + index);
    // An entry with line -1 has no balance line to be offered from, so it is dropped instead of
    // moved.
    if (entry.line >= 0) {
        // Cut back to the bare number, so a later assign starts without the old share.
        entry.item = lbStItemNumber(entry.item);
        m_available.push_back(entry);
    }
    sortLists();
    return true;
}

wxString lbLineAccounts::record() const {
    if (!m_takesAccounts)
        return m_record;
    wxString out = m_record.Left(8);
    // A record that ends right after the level has 7 characters; the TAB separates the level from
    // the first item.
    if (out.length() < 8)
        out += "\t";
    for (const lbAccountEntry& entry : m_assigned)
        out += entry.item + ";";
    return out;
}

int lbInsData(const wxString& typed, int typeChoice, int positionChoice, wxString& name, wxString& type) {
    name = typed;
    name.Trim(true);
    type = typeChoice == 0 ? "EFA" : typeChoice == 1 ? "EFE" : "Sum";
    // The name counts as empty when just blanks were typed; name and type are set even then.
    if (name.empty())
        return -1;
    // A choice outside 0 to 3 becomes 0, which is INS_BEFORE.
    return positionChoice < 0 || positionChoice > 3 ? 0 : positionChoice;
}
