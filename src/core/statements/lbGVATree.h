// The profit-and-loss statement ("Erfolgsrechnung") as a model: a structure
// file of "Bilanz/XML" loaded into numbered lines, each line's amount from
// the balances of its assigned income ("EFE") and expense ("EFA") accounts,
// the running result on sum lines, the expense and income totals, and the
// editing of the structure (insert, rename, delete with renumbering, save).
//
// Levels and prefixes: top-level lines (codes "K", "S") are numbered " 1. "
// to "29. "; level-1 "U" lines are lettered " a) " to " k) " among the "U"
// lines of their parent; other lines ("n" "davon" lines, and anything else)
// carry no prefix. A file is read with at most 29 top-level lines, 11
// children per top-level line and one child per level-1 line; what lies
// beyond is counted in droppedLines().
//
// Sign and amounts: an "EFA" line shows "-" and the debit minus credit of
// its accounts, an "EFE" line "+" and credit minus debit, a "Sum" line "="
// and the running result (every "+" line added, every "-" line subtracted,
// down to that line); "davon" lines show their amount in the "davon" column
// and do not count.
#pragma once

#include "core/statements/lbStTree.h"

class lbBiDa;
class lbKCOb;

// Where insertLine puts a new line, relative to the selected line (the
// choices of the insert dialog, in its order).
enum lbInsMode : int {
    INS_BEFORE = 0, // same level, directly before
    INS_AFTER = 1,  // same level, directly after (after its children)
    INS_CHILD = 2,  // one level deeper, as the first child
    INS_DAVON = 3,  // a "davon" line, as the first child
};

enum class lbStInsert {
    Inserted,    // the new line is selected
    NoSelection, // modes INS_CHILD and INS_DAVON need a selected line; nothing done
    Refused,     // the reader would not show a line there; nothing done (refusedInsertMessage)
};

class lbGVATree : public lbStTree {
public:
    static constexpr int kMaxTopLines = 29;
    static constexpr int kMaxChildren = 11;

    // data: where the balance lines of the statement are kept (glBiDa in
    // the program) and the structure directory is found.
    explicit lbGVATree(lbBiDa& data);

    // Name of the structure file last loaded: the default target of saveXml.
    const wxString& currentFile() const { return m_file; }
    // Makes name the default target of saveXml (after saving under a new name).
    void setCurrentFile(const wxString& name) { m_file = name; }
    // True after a successful load, until the next load fails.
    bool loaded() const { return m_loaded; }

    // The whole statement in one call: fetchBalances, loadXml(name) and,
    // when it loaded, setSums.
    lbStLoad showStatement(lbKCOb& kco, const wxString& name, int year, int month);

    // Fetches the balance lines of all expense and income accounts for a
    // year and a month (0 to 11, or -1 for the whole year) through the
    // account queries and keeps them in the data object (kind 0).
    void fetchBalances(lbKCOb& kco, int year, int month);

    // Loads a structure file of "Bilanz/XML" (the current file becomes
    // name). Missing or unreadable files leave the model empty and not
    // loaded. Amounts are empty until setSums.
    lbStLoad loadXml(const wxString& name);
    // Loads structure file bytes (the current file is left as it is).
    lbStLoad loadBytes(const std::string& bytes);

    // Computes every line's amount from the balance lines in the data object
    // (absent lines give empty amounts), then calSum, and finds the expense
    // and income accounts with a balance that no line counts (unassigned(),
    // sorted by number; unassignedSum() is their effect on the result).
    void setSums();
    // Running result on the sum lines and the two totals, from the amounts
    // setSums computed.
    void calSum();
    int64_t expenseTotal() const { return m_expense; }
    int64_t incomeTotal() const { return m_income; }
    // The totals as amount texts (empty for 0).
    void getSuStrings(wxString& expense, wxString& income) const;

    // Inserts a line named name (control characters become blanks) of type
    // "EFA", "EFE" or "Sum" relative to the selected line (lbInsMode).
    // Without a selection, modes INS_BEFORE and INS_AFTER insert a new first
    // top-level line. Refused where a reloaded file would not show the line:
    // a 30th top-level line, a 12th child, a second child under a level-1
    // line, a child under a level-2 line. The element code is "S" for type
    // "Sum", else "n" for INS_DAVON, else "K", "U" or "n" by level. The new
    // line is selected, prefixes are renumbered and the sums recomputed.
    lbStInsert insertLine(const wxString& name, const wxString& type, int mode);
    // "Hier kann keine Zeile eingefügt werden!" (title insertTitle()).
    static wxString refusedInsertMessage();
    // "Zeile einfügen"
    static wxString insertTitle();

    // Deletes the selected line when it has no children; the line before it
    // becomes selected (none when it was the first). Prefixes are renumbered
    // and the sums recomputed. False when nothing is selected or the line
    // has children.
    bool delLine();

    // Saves the structure into "Bilanz/XML": under the current file when name
    // is empty, else under name after lbBiDa::checkFileName (name receives
    // the checked name, ".xml" appended where needed). The previous file is
    // kept as name + ".bak".
    lbStSave saveXml(wxString& name);
    // The whole file text as saveXml writes it.
    wxString xmlText() const;

    // "-" for "EFA", "+" for "EFE", "=" for "Sum", " " for any other type.
    static wxString signOf(const wxString& type);

private:
    int prefixGroup(int i) const override;
    wxString prefixOf(int i, int position) const override;
    void loadRoot(const lbStElement& root);
    void findUnassigned();
    void fail();

    lbBiDa& m_data;
    wxString m_file;
    bool m_loaded = false;
    int64_t m_expense = 0;
    int64_t m_income = 0;
};
