/*
 * Models the profit-and-loss statement as one tree of lines with signs, amounts and running sums.
 * The type of a line decides its sign and which of the two balance lists in the data object it
 * draws on; the sign then decides how the amount enters the sum. The balances must be in the data
 * object before setSums, which fills the amounts, adds them up and collects the accounts no line
 * counts. Inserting and deleting a line renumber and compute again with the balances already
 * fetched.
 */
#include "core/statements/lbGVATree.h"

#include "core/accounts/lbKCOb.h"
#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbBiDa.h"

#include <algorithm>

namespace {

const int kGroupTop = 1;
const int kGroupLetter = 2;

} // namespace

lbGVATree::lbGVATree(lbBiDa& data) : lbStTree(0), m_data(data) {}

wxString lbGVATree::signOf(const wxString& type) {
    if (type == "EFA")
        return "-";
    if (type == "EFE")
        return "+";
    if (type == "Sum")
        return "=";
    return " ";
}

int lbGVATree::prefixGroup(int i) const {
    const int l = level(i);
    if (l == 0)
        return kGroupTop;
    return l == 1 && code(i) == "U" ? kGroupLetter : 0;
}

wxString lbGVATree::prefixOf(int i, int position) const {
    switch (prefixGroup(i)) {
    case kGroupTop:
        return wxString::Format("%2d. ", position);
    case kGroupLetter:
        // Position 1 gives " a) " and position 11, the last child a top-level line may have, gives
        // " k) ".
        return wxString::Format(" %c) ", static_cast<char>('a' + position - 1));
    default:
        return wxString();
    }
}

void lbGVATree::fail() {
    clearLines();
    m_loaded = false;
    m_expense = 0;
    m_income = 0;
}

void lbGVATree::fetchBalances(lbKCOb& kco, int year, int month) {
    kco.readTyLi(nullptr, "EFA", year, month);
    m_data.setALines(kco.resultLines(), 0);
    kco.readTyLi(nullptr, "EFE", year, month);
    m_data.setELines(kco.resultLines(), 0);
}

lbStLoad lbGVATree::showStatement(lbKCOb& kco, const wxString& name, int year, int month) {
    fetchBalances(kco, year, month);
    const lbStLoad result = loadXml(name);
    if (result == lbStLoad::Loaded)
        setSums();
    return result;
}

lbStLoad lbGVATree::loadXml(const wxString& name) {
    m_file = name;
    std::string bytes;
    const lbStLoad read = lbStReadBytes(m_data, 0, name, bytes);
    if (read != lbStLoad::Loaded) {
        fail();
        return read;
    }
    return loadBytes(bytes);
}

lbStLoad lbGVATree::loadBytes(const std::string& bytes) {
    lbStElement root;
    if (!lbStParse(bytes, root)) {
        fail();
        return lbStLoad::Unreadable;
    }
    loadRoot(root);
    return lbStLoad::Loaded;
}

void lbGVATree::loadRoot(const lbStElement& root) {
    // Serves as a reset here: old lines and totals go, and m_loaded stays false until the new
    // lines are in place.
    fail();
    // A level-1 line shows only its first child.
    loadElements(root, {kMaxTopLines, kMaxChildren, 1});
    for (int i = 0; i < lineCount(); ++i)
        m_lines[i].cells[ST_SIGN] = signOf(type(i));
    m_loaded = true;
}

void lbGVATree::setSums() {
    const wxArrayString* expense = m_data.aLines(0);
    const wxArrayString* income = m_data.eLines(0);
    wxString text;
    for (int i = 0; i < lineCount(); ++i) {
        const wxString t = type(i);
        // Derived again from the type, because calSum decides by this cell and not by the type.
        m_lines[i].cells[ST_SIGN] = signOf(t);
        int64_t amount = 0;
        const wxString assigned = accounts(i);
        if (!assigned.empty()) {
            if (t == "EFA")
                amount = lbBiCalOb::calSum(expense, text, true, assigned);
            else if (t == "EFE")
                amount = lbBiCalOb::calSum(income, text, false, assigned);
        }
        showAmount(i, amount);
    }
    calSum();
    findUnassigned();
}

void lbGVATree::findUnassigned() {
    lbStShares expenseShares;
    lbStShares incomeShares;
    for (int i = 0; i < lineCount(); ++i)
        if (lbStLineCounts(m_records[i], 0))
            (type(i) == "EFA" ? expenseShares : incomeShares).add(accounts(i));
    std::vector<lbUnassignedAccount> left = lbStUnassignedOf(m_data.aLines(0), true, expenseShares);
    // Signed by the effect on the result: 50 of expense and 80 of income left out give -50 + 80 =
    // 30.
    int64_t effect = 0;
    for (const lbUnassignedAccount& a : left)
        effect -= a.cents;
    for (lbUnassignedAccount& a : lbStUnassignedOf(m_data.eLines(0), false, incomeShares)) {
        effect += a.cents;
        left.push_back(std::move(a));
    }
    // The income accounts were appended behind the expense accounts, so the joined list needs
    // sorting; accounts that compare equal keep expenses first.
    std::stable_sort(left.begin(), left.end(), lbUnassignedBefore);
    setUnassigned(std::move(left), effect);
}

void lbGVATree::calSum() {
    int64_t running = 0;
    m_expense = 0;
    m_income = 0;
    for (int i = 0; i < lineCount(); ++i) {
        const wxString& sign = m_lines[i].cells[ST_SIGN];
        // A sum line shows the running total without resetting it: +1000, -400, "=", -100, "="
        // shows 600 and then 500, with m_income at 1000 and m_expense at 500. Lines with a blank
        // sign change nothing.
        if (sign == "=") {
            setSum(i, running);
            continue;
        }
        if (lineClass(i) == 3)
            continue; // "davon" lines do not count
        if (sign == "+") {
            running += m_lines[i].value;
            m_income += m_lines[i].value;
        } else if (sign == "-") {
            running -= m_lines[i].value;
            m_expense += m_lines[i].value;
        }
    }
}

void lbGVATree::getSuStrings(wxString& expense, wxString& income) const {
    expense = lbBiCalOb::amountText(m_expense);
    income = lbBiCalOb::amountText(m_income);
}

wxString lbGVATree::refusedInsertMessage() {
    return wxString::FromUTF8("Hier kann keine Zeile eingefügt werden!");
}

wxString lbGVATree::insertTitle() {
    return wxString::FromUTF8("Zeile einfügen");
}

lbStInsert lbGVATree::insertLine(const wxString& name, const wxString& type, int mode) {
    const int selected = getSelIdx();
    int newLevel = 0;
    int at = 0;
    if (mode == INS_CHILD || mode == INS_DAVON) {
        if (selected < 0)
            return lbStInsert::NoSelection;
        const int l = level(selected);
        // Under a top-level line up to 11 children; under a level-1 line
        // only one; nothing under a level-2 line.
        if (l >= 2 || (l == 1 && hasChildren(selected)) || (l == 0 && childCount(selected) >= kMaxChildren))
            return lbStInsert::Refused;
        newLevel = l + 1;
        at = selected + 1;
    } else {
        // Without a selection the line goes in at index 0 as a top-level line. Otherwise it
        // becomes a sibling of the selected line; subtreeEnd puts it behind that line's children,
        // which an insertion at selected + 1 would cut off from their parent.
        const int l = selected < 0 ? 0 : level(selected);
        const int parent = selected < 0 ? -1 : parentOf(selected);
        const int limit = l == 0 ? kMaxTopLines : l == 1 ? kMaxChildren : 1;
        if (childCount(parent) >= limit)
            return lbStInsert::Refused;
        newLevel = l;
        at = selected < 0 ? 0 : mode == INS_BEFORE ? selected : subtreeEnd(selected);
    }
    // A type that is not three characters long becomes "NNN", for which setSums takes no amount
    // and signOf gives a blank.
    const wxString t = type.length() == 3 ? type : wxString("NNN");
    wxString c;
    // The type is tested first, so a sum line gets "S" even in INS_DAVON mode.
    if (t == "Sum")
        c = "S";
    else if (mode == INS_DAVON)
        c = "n";
    else
        c = newLevel == 0 ? "K" : newLevel == 1 ? "U" : "n";
    insertAt(at, c, t, newLevel, wxString(), lbStCleanText(name));
    select(at);
    renumber();
    setSums();
    return lbStInsert::Inserted;
}

bool lbGVATree::delLine() {
    const int selected = getSelIdx();
    if (selected < 0 || hasChildren(selected))
        return false;
    eraseAt(selected);
    // The line above is selected next; after deleting the first line this is -1, and the methods
    // here treat a negative index as no selection.
    select(selected - 1);
    renumber();
    setSums();
    return true;
}

wxString lbGVATree::xmlText() const {
    return lbStFrameHead("GUV") + lbStWriteLines(linesOut(), 'M');
}

lbStSave lbGVATree::saveXml(wxString& name) {
    if (!m_loaded)
        return lbStSave::NotLoaded;
    const lbStSave named = lbStSaveName(name, m_file);
    return named == lbStSave::Saved ? lbStWriteFile(m_data, 0, name, xmlText()) : named;
}
