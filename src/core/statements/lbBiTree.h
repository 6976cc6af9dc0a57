// The balance sheet as a model: lbBiSheet loads a structure file of
// "Bilanz/BDF" into its two sides, lbBiTree "Aktiva" (side 0) and "Passiva"
// (side 1), computes every line's amount from the balances of the asset
// ("BSA") and liability ("BSP") accounts of a period, or from the amounts
// booked in the opening balance, and the side sums with their special lines;
// it saves both sides into one file.
//
// Prefixes: top-level lines are lettered "A.  " to "I.  " (sum "S", period
// result "T" and difference "E" lines are not lettered and not counted);
// level-1 "I" and "T" lines get Roman numerals "I.  " to "XI. " among the
// "I" and "T" lines of their parent; other level-1 and level-2 lines are
// numbered "1.  ", "2.  ", ... among the numbered lines of their parent;
// a level-2 "davon" line ("n") shows one blank; level-1 "davon" lines and
// "S" and "E" lines below the top level carry no prefix. A file is read
// with at most 9 top-level lines per side, 11 level-1 lines per top line and
// 6 level-2 lines per level-1 line; what lies beyond is counted in
// droppedLines().
//
// Side sum: ordinary lines (any code but "S", "T", "E", "n") count their
// amount; a "T" line shows and counts the result of the period (income
// minus expense; nothing in the opening sheet); an "E" line shows and
// counts the difference: the Aktiva side sum minus the Passiva side sum
// without "E" lines (0 on the Aktiva side); an "S" line shows the side sum
// reached so far; "davon" lines show their amount in the "davon" column and
// do not count. "T" and "E" lines never show account amounts.
#pragma once

#include "core/statements/lbStTree.h"

#include <optional>
#include <utility>
#include <vector>

class lbBiDa;
class lbKCOb;

class lbBiTree : public lbStTree {
public:
    static constexpr int kMaxTopLines = 9;
    static constexpr int kMaxLevel1 = 11;
    static constexpr int kMaxLevel2 = 6;

    // side 0: "Aktiva", 1: "Passiva".
    lbBiTree(lbBiDa& data, int side);

    int side() const { return m_side; }
    // "Aktiva" or "Passiva": the heading of the text column and the Name of
    // the side element.
    wxString sideName() const;

    // Takes the lines of a side element (nullptr: the side is empty), within
    // the limits. Amounts are empty until setSums.
    void loadSide(const lbStElement* element);

    // Computes every ordinary and "davon" line's amount: from the opening
    // amounts ("number TAB amount") when opening is given, whatever the
    // line's type; otherwise "BSA" lines from the asset and "BSP" lines from
    // the liability balance lines of the data object.
    void setSums(const wxArrayString* opening);
    // The side sum with its special lines (see above). aktivaSum: the
    // Aktiva side sum when this is the Passiva side, else nullptr. In the
    // opening sheet (opening true) "T" lines stay empty and count nothing.
    int64_t calSum(int64_t periodResult, bool opening, const int64_t* aktivaSum);
    int64_t sideSum() const { return m_sideSum; }
    int64_t difference() const { return m_difference; }

    // This side's element as it is written into the file.
    wxString xmlText() const;

    // The accounts of this side left out by the sheet (lbBiSheet::compute)
    // and their sum in the side's direction.
    void setLeftOut(std::vector<lbUnassignedAccount> accounts, int64_t sum) {
        setUnassigned(std::move(accounts), sum);
    }
    // The part of the difference the accounts left out explain, shown under
    // the side's first difference line ("E"); nothing without one.
    void explainDifference(int64_t cents);

private:
    int prefixGroup(int i) const override;
    wxString prefixOf(int i, int position) const override;

    lbBiDa& m_data;
    int m_side;
    int64_t m_sideSum = 0;
    int64_t m_difference = 0;
};

class lbBiSheet {
public:
    explicit lbBiSheet(lbBiDa& data);

    lbBiTree& aktiva() { return m_aktiva; }
    lbBiTree& passiva() { return m_passiva; }
    lbBiTree& side(int s) { return s == 0 ? m_aktiva : m_passiva; }
    const lbBiTree& side(int s) const { return s == 0 ? m_aktiva : m_passiva; }

    // Name of the structure file last loaded: the default target of saveList.
    const wxString& currentFile() const { return m_file; }
    // Makes name the default target of saveList (after saving under a new name).
    void setCurrentFile(const wxString& name) { m_file = name; }
    bool loaded() const { return m_loaded; }
    // Elements left out at loading: beyond the limits of either side, and
    // elements of the root that are neither the first "Aktiva" nor the first
    // "Passiva" side.
    int droppedLines() const;

    // The whole sheet in one call: fetchBalances, fetchOpening when opening
    // is set (openingAccount: the opening-balance account, e.g. "8000"),
    // loadXml(name) and, when it loaded, compute.
    lbStLoad showSheet(lbKCOb& kco, const wxString& name, int year, int month, bool opening,
                       const wxString& openingAccount);

    // Fetches the balance lines of all asset and liability accounts for a
    // year and a month (0 to 11, -1 the whole year) into the data object
    // (kind 1), and the result of the same period from the income and
    // expense accounts (periodResult()).
    void fetchBalances(lbKCOb& kco, int year, int month);
    // Fetches the amounts booked in the opening balance of a year
    // (lbKCOb::readEBKData of the opening-balance account) into
    // openingLines().
    void fetchOpening(lbKCOb& kco, const wxString& openingAccount, int year);
    int64_t periodResult() const { return m_result; }
    const wxArrayString& openingLines() const { return m_openingLines; }

    // Loads both sides from a structure file of "Bilanz/BDF" (the current
    // file becomes name). A missing file or one that does not parse leaves
    // both sides empty and the sheet not loaded; a side missing from the
    // file stays empty.
    lbStLoad loadXml(const wxString& name);
    lbStLoad loadBytes(const std::string& bytes);

    // Computes both sides: the Aktiva side first, then the Passiva side with
    // the Aktiva sum for its difference line. opening: the opening-balance
    // amounts for the opening sheet, or nullptr for the sheet of a period.
    // Then the accounts with a balance (or an opening amount) that no line
    // of the sheet counts: the assets on the Aktiva side, the liabilities on
    // the Passiva side, and under the Passiva difference line the part of
    // the difference they explain (Passiva left out less Aktiva left out).
    void compute(int64_t periodResult, const wxArrayString* opening);
    // compute again with the period result and opening amounts of the last
    // compute; after a change of assignments.
    void recompute();

    // Saves both sides into "Bilanz/BDF" as one file: under the current file
    // when name is empty, else under name after lbBiDa::checkFileName. The
    // previous file is kept as name + ".bak".
    lbStSave saveList(wxString& name);
    // The whole file text with the given root name (the file name).
    wxString xmlText(const wxString& rootName) const;

private:
    void fail();
    void findUnassigned(const wxArrayString* opening);

    lbBiDa& m_data;
    lbBiTree m_aktiva;
    lbBiTree m_passiva;
    wxString m_file;
    bool m_loaded = false;
    int m_otherDropped = 0;
    int64_t m_result = 0;
    bool m_opening = false;
    wxArrayString m_openingLines;
};
