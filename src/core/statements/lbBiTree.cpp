/*
 * Models a balance sheet as two trees of lines, filled from one structure file and one shared data
 * object. Balances are fetched first, then the file is parsed and its side elements are handed to
 * the trees; amounts are computed only when loading succeeded. The Aktiva side must be finished
 * before the Passiva side, whose difference line needs the Aktiva sum. Last, the accounts that no
 * line counts are collected over both sides and set against that difference.
 */
#include "core/statements/lbBiTree.h"

#include "core/accounts/lbKCOb.h"
#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbBiDa.h"

namespace {

// Letters of the top-level lines and Roman numerals of level-1 "I" and "T"
// lines; each table ends with an empty entry.
const wchar_t* const stWA[] = {L"A.  ", L"B.  ", L"C.  ", L"D.  ", L"E.  ",
                               L"F.  ", L"G.  ", L"H.  ", L"I.  ", L""};
const wchar_t* const stWI[] = {L"I.  ", L"II. ",  L"III.", L"IV. ", L"V.  ", L"VI. ",
                               L"VII.", L"VIII.", L"IX. ", L"X.  ", L"XI. ", L""};

const int kGroupLetter = 1;
const int kGroupNumeral = 2;
const int kGroupNumber = 3;

// Entry position (from 1) of a table ended by an empty entry; "" beyond it.
wxString tableEntry(const wchar_t* const* table, int position) {
    // The empty entry is the only end mark, so a position past it yields an empty string: in stWI
    // 4 gives "IV. ", 12 gives nothing.
    for (int i = 0; table[i][0] != L'\0'; ++i)
        if (i == position - 1)
            return table[i];
    return wxString();
}

bool isSpecial(const wxString& code) {
    return code == "S" || code == "T" || code == "E";
}

} // namespace

// ---- one side ----------------------------------------------------------------

lbBiTree::lbBiTree(lbBiDa& data, int side) : lbStTree(1), m_data(data), m_side(side == 0 ? 0 : 1) {}

wxString lbBiTree::sideName() const {
    return m_side == 0 ? "Aktiva" : "Passiva";
}

int lbBiTree::prefixGroup(int i) const {
    const wxString c = code(i);
    switch (level(i)) {
    case 0:
        return isSpecial(c) ? 0 : kGroupLetter;
    case 1:
        // This test must come before isSpecial, which is true for "T" as well: at level 1 the
        // result line takes a Roman numeral, while at the top level it takes no letter.
        if (c == "I" || c == "T")
            return kGroupNumeral;
        return c == "n" || isSpecial(c) ? 0 : kGroupNumber;
    case 2:
        return c == "n" || isSpecial(c) ? 0 : kGroupNumber;
    default:
        return 0;
    }
}

wxString lbBiTree::prefixOf(int i, int position) const {
    switch (prefixGroup(i)) {
    case kGroupLetter:
        return tableEntry(stWA, position);
    case kGroupNumeral:
        return tableEntry(stWI, position);
    case kGroupNumber:
        return wxString::Format("%d.  ", position);
    default:
        return level(i) == 2 && code(i) == "n" ? wxString(" ") : wxString();
    }
}

void lbBiTree::loadSide(const lbStElement* element) {
    m_sideSum = 0;
    m_difference = 0;
    // A missing side is loaded as an empty temporary element; fail() relies on this to empty both
    // sides.
    loadElements(element ? *element : lbStElement(), {kMaxTopLines, kMaxLevel1, kMaxLevel2});
}

void lbBiTree::setSums(const wxArrayString* opening) {
    wxString text;
    for (int i = 0; i < lineCount(); ++i) {
        const wxString assigned = accounts(i);
        const wxString t = type(i);
        int64_t amount = 0;
        if (!isSpecial(code(i)) && !assigned.empty()) {
            if (opening)
                amount = lbBiCalOb::calEKBSum(*opening, text, assigned);
            else if (t == "BSA")
                amount = lbBiCalOb::calSum(m_data.aLines(1), text, true, assigned);
            else if (t == "BSP")
                amount = lbBiCalOb::calSum(m_data.eLines(1), text, false, assigned);
        }
        // Called for every line, with 0 for special lines, lines without accounts and other types,
        // so no amount of an earlier computation stays behind.
        showAmount(i, amount);
    }
}

// Needs the line values of setSums. Two passes are made because an "S" line below the difference
// line must already include the difference. With an Aktiva sum of 1000, ordinary Passiva lines of
// 700 and a result of 200, the first pass finds 900 and so a difference of 100; the second then
// runs 700, 900, 1000 if the "T" and "E" lines follow in that order.
int64_t lbBiTree::calSum(int64_t periodResult, bool opening, const int64_t* aktivaSum) {
    const int64_t result = opening ? 0 : periodResult;
    int64_t withoutDifference = 0;
    for (int i = 0; i < lineCount(); ++i) {
        const wxString c = code(i);
        if (c == "T")
            withoutDifference += result;
        else if (!isSpecial(c) && lineClass(i) != 3)
            withoutDifference += value(i);
    }
    m_difference = aktivaSum ? *aktivaSum - withoutDifference : 0;

    int64_t running = 0;
    for (int i = 0; i < lineCount(); ++i) {
        const wxString c = code(i);
        if (c == "T") {
            setSum(i, result);
            running += result;
        } else if (c == "E") {
            setSum(i, m_difference);
            running += m_difference;
        } else if (c == "S") {
            setSum(i, running);
        } else if (lineClass(i) != 3) {
            running += value(i);
        }
    }
    m_sideSum = running;
    return running;
}

void lbBiTree::explainDifference(int64_t cents) {
    for (int i = 0; i < lineCount(); ++i)
        if (code(i) == "E") {
            setDifferenceNote(i, cents);
            return;
        }
    setDifferenceNote(-1, 0);
}

wxString lbBiTree::xmlText() const {
    return lbStSideHead(sideName()) + lbStWriteLines(linesOut(), 'W');
}

// ---- the sheet ---------------------------------------------------------------

lbBiSheet::lbBiSheet(lbBiDa& data) : m_data(data), m_aktiva(data, 0), m_passiva(data, 1) {}

int lbBiSheet::droppedLines() const {
    return m_aktiva.droppedLines() + m_passiva.droppedLines() + m_otherDropped;
}

void lbBiSheet::fail() {
    m_aktiva.loadSide(nullptr);
    m_passiva.loadSide(nullptr);
    m_otherDropped = 0;
    m_loaded = false;
}

lbStLoad lbBiSheet::showSheet(lbKCOb& kco, const wxString& name, int year, int month, bool opening,
                              const wxString& openingAccount) {
    fetchBalances(kco, year, month);
    m_openingLines.Clear();
    if (opening)
        fetchOpening(kco, openingAccount, year);
    const lbStLoad result = loadXml(name);
    if (result == lbStLoad::Loaded)
        compute(m_result, opening ? &m_openingLines : nullptr);
    return result;
}

void lbBiSheet::fetchBalances(lbKCOb& kco, int year, int month) {
    // The lines of each read are taken over before the next readTyLi, because resultLines() does
    // not say which account type it holds. Income is copied for the same reason, as periodResult
    // needs it together with the expense lines.
    kco.readTyLi(nullptr, "BSA", year, month);
    m_data.setALines(kco.resultLines(), 1);
    kco.readTyLi(nullptr, "BSP", year, month);
    m_data.setELines(kco.resultLines(), 1);
    kco.readTyLi(nullptr, "EFE", year, month);
    const wxArrayString income = kco.resultLines();
    kco.readTyLi(nullptr, "EFA", year, month);
    m_result = lbBiCalOb::periodResult(income, kco.resultLines());
}

void lbBiSheet::fetchOpening(lbKCOb& kco, const wxString& openingAccount, int year) {
    kco.readEBKData(openingAccount, year, false);
    m_openingLines = kco.resultLines();
}

lbStLoad lbBiSheet::loadXml(const wxString& name) {
    m_file = name;
    std::string bytes;
    const lbStLoad read = lbStReadBytes(m_data, 1, name, bytes);
    if (read != lbStLoad::Loaded) {
        fail();
        return read;
    }
    return loadBytes(bytes);
}

lbStLoad lbBiSheet::loadBytes(const std::string& bytes) {
    lbStElement root;
    if (!lbStParse(bytes, root)) {
        fail();
        return lbStLoad::Unreadable;
    }
    // Pointers into root.children, valid because root lives until both loadSide calls are done; a
    // side that stays null is loaded empty.
    const lbStElement* sides[2] = {nullptr, nullptr};
    m_otherDropped = 0;
    for (const lbStElement& child : root.children) {
        const int s = child.name == "Aktiva" ? 0 : child.name == "Passiva" ? 1 : -1;
        if (s >= 0 && sides[s] == nullptr)
            sides[s] = &child;
        else
            m_otherDropped += child.count();
    }
    m_aktiva.loadSide(sides[0]);
    m_passiva.loadSide(sides[1]);
    m_loaded = true;
    return lbStLoad::Loaded;
}

void lbBiSheet::compute(int64_t periodResult, const wxArrayString* opening) {
    m_result = periodResult;
    m_opening = opening != nullptr;
    // showSheet and recompute pass the member itself, which needs no copy; another list is copied
    // so that recompute() does not depend on the caller's array.
    if (opening && opening != &m_openingLines)
        m_openingLines = *opening;
    m_aktiva.setSums(opening);
    const int64_t aktivaSum = m_aktiva.calSum(periodResult, opening != nullptr, nullptr);
    m_passiva.setSums(opening);
    m_passiva.calSum(periodResult, opening != nullptr, &aktivaSum);
    findUnassigned(opening);
}

void lbBiSheet::findUnassigned(const wxArrayString* opening) {
    // An account counts wherever a line of the sheet counts it, on either side.
    lbStShares assets;
    lbStShares liabilities;
    const int kind = opening ? 2 : 1;
    // The opening amounts come as one list for both kinds of account, so there the accounts of all
    // counting lines go into assets; in a period sheet the type "BSA" decides, not the side the
    // line stands on.
    for (const lbBiTree* side : {&m_aktiva, &m_passiva})
        for (int i = 0; i < side->lineCount(); ++i)
            if (lbStLineCounts(side->records()[i], kind))
                (opening || side->type(i) == "BSA" ? assets : liabilities).add(side->accounts(i));
    std::vector<lbUnassignedAccount> left[2];
    if (opening) {
        for (lbUnassignedAccount& a :
             lbStUnassignedOpening(*opening, assets, m_data.aLines(1), m_data.eLines(1)))
            left[a.type == "BSP" ? 1 : 0].push_back(std::move(a));
    } else {
        left[0] = lbStUnassignedOf(m_data.aLines(1), true, assets);
        left[1] = lbStUnassignedOf(m_data.eLines(1), false, liabilities);
    }
    int64_t sums[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
        for (const lbUnassignedAccount& a : left[s])
            sums[s] += a.cents;
        side(s).setLeftOut(std::move(left[s]), sums[s]);
    }
    m_aktiva.explainDifference(0);
    // Liabilities left out would raise the Passiva sum and shrink the difference, while assets
    // left out would raise the Aktiva sum and widen it. With 300 of liabilities and 100 of assets
    // left out, 200 of the difference is explained.
    m_passiva.explainDifference(sums[1] - sums[0]);
}

void lbBiSheet::recompute() {
    compute(m_result, m_opening ? &m_openingLines : nullptr);
}

wxString lbBiSheet::xmlText(const wxString& rootName) const {
    return lbStFrameHead(rootName) + m_aktiva.xmlText() + m_passiva.xmlText() + lbStFrameEnd();
}

lbStSave lbBiSheet::saveList(wxString& name) {
    if (!m_loaded)
        return lbStSave::NotLoaded;
    // The name is settled first because it also becomes the root name in the file text. m_file is
    // not assigned here; a caller that wants the new name as default calls setCurrentFile.
    const lbStSave named = lbStSaveName(name, m_file);
    return named == lbStSave::Saved ? lbStWriteFile(m_data, 1, name, xmlText(name)) : named;
}
