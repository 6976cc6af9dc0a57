// The statement model shared by the profit-and-loss statement and the two
// sides of the balance sheet: the lines of a structure in depth-first order
// (a parent before its children), each with its line record, its name, the
// display prefix it carries and the amounts computed for it.
//
// The line record ("code TAB type TAB level TAB accounts", for example
// "U\tEFA\t1\t4000;4100:50;") is the one place that holds a line's element
// code, type, level and account assignments; getsKoLi() hands the records to
// the line and assignment dialogs, which may change the accounts part (from
// position 8) in place. Levels give the tree: a line's parent is the nearest
// line before it with a lower level.
//
// A window shows the model through rows (fillRows): one row per line with
// the columns ST_TEXT (prefix + name), ST_DAVON (amount of a "davon" line),
// ST_SIGN ("+", "-", "=" or " " on the profit-and-loss statement, empty on
// the balance sheet) and ST_SUM (amount of every other line, running result
// or side sum on sum lines); level() and parentOf() place each row in a tree.
#pragma once

#include "core/statements/lbStUnassigned.h"
#include "core/statements/lbStXml.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class lbBiDa;
class lbRows;

enum lbStColumn : int { ST_TEXT = 0, ST_DAVON = 1, ST_SIGN = 2, ST_SUM = 3, ST_COLUMNS = 4 };

// A row of a statement as it is shown (window, page, lodo-cli): a line of
// the model (line >= 0) or a row the statement adds below its lines (line
// -1): "Nicht zugeordnete Konten" with one row per such account, and on the
// balance sheet the part of the difference they explain.
struct lbStRow {
    int line = -1;
    int level = 0;
    int parent = -1; // index of the parent row, -1 for a top row
    wxString cells[ST_COLUMNS];
};

// Outcome of loading a structure file.
enum class lbStLoad {
    Loaded,     // read; droppedLines() tells whether lines beyond the limits were left out
    Missing,    // no database, or no file of that name; the model is empty
    Unreadable, // the file could not be read or parsed; the model is empty and
                // refuses to save, so nothing is written over the file
};

// Outcome of saving a structure file.
enum class lbStSave {
    Saved,
    NotLoaded,   // nothing was loaded (or the last load failed): nothing written
    NoName,      // no name given and no current file
    BadName,     // the name was refused (lbBiDa::checkFileName)
    NoDatabase,  // no database directory
    WriteFailed, // the file could not be written; the old file is unchanged
};

// Reads structure file `name` of a statement kind (0 "Bilanz/XML", 1
// "Bilanz/BDF") into bytes: Missing without a database or file, Unreadable
// when it cannot be read or is larger than a structure file may be
// (lbStLimits), else Loaded.
lbStLoad lbStReadBytes(const lbBiDa& data, int kind, const wxString& name, std::string& bytes);
// The name a save goes to: an empty name becomes currentFile (NoName when
// that is empty too); a typed one is checked (BadName) and gets ".xml" when
// it lacks it. Saved when the name can be used.
lbStSave lbStSaveName(wxString& name, const wxString& currentFile);
// Writes a structure file of a kind safely, the previous file kept as ".bak".
lbStSave lbStWriteFile(const lbBiDa& data, int kind, const wxString& name, const wxString& text);

class lbStTree {
public:
    // kind 0: profit and loss, 1: balance sheet (decides the line classes).
    explicit lbStTree(int kind);
    virtual ~lbStTree() = default;
    lbStTree(const lbStTree&) = delete;
    lbStTree& operator=(const lbStTree&) = delete;

    int kind() const { return m_kind; }

    // ---- lines ----
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // Level (0 top, 1, 2) of line i from its record; -1 for an invalid index
    // (getTiNum is the same under its traditional name).
    int level(int i) const;
    int getTiNum(int index) const { return level(index); }
    // Index of the parent of line i; -1 for a top-level line.
    int parentOf(int i) const;
    bool hasChildren(int i) const;
    // Number of children of line parent; of the top-level lines for -1.
    int childCount(int parent) const;
    wxString code(int i) const;
    wxString type(int i) const;
    wxString accounts(int i) const;
    // Line class (lbBiDa::dataTyp) of line i.
    int lineClass(int i) const;
    wxString name(int i) const;
    wxString prefix(int i) const;
    // Display text: prefix + name.
    wxString displayText(int i) const;
    // A display column of line i (lbStColumn); ST_TEXT is the display text.
    wxString cell(int i, int column) const;
    // The value behind the ST_DAVON or ST_SUM cell of line i, in cents (0
    // when the cell is empty).
    int64_t value(int i) const;
    // The rows as shown: every line, then the accounts the statement leaves
    // out (unassigned()); with none left out, exactly one row per line.
    std::vector<lbStRow> displayRows() const;
    // Replaces the rows by the display rows' four columns.
    void fillRows(lbRows& rows) const;

    // ---- accounts left out ----
    // The accounts of this statement (or side) with a balance in the period
    // that stand on no line counting their amount, as the last computing of
    // the sums found them.
    const std::vector<lbUnassignedAccount>& unassigned() const { return m_unassigned; }
    // What they add up to: on the profit-and-loss statement their effect on
    // the result (income minus expense), on a balance-sheet side the sum in
    // the side's direction.
    int64_t unassignedSum() const { return m_unassignedSum; }

    // ---- records, for the dialogs ----
    wxArrayString& getsKoLi() { return m_records; }
    const wxArrayString& records() const { return m_records; }
    // Splits record index into element code (position 0), type (positions 2
    // to 4) and accounts (from position 8; empty for a record of 8 characters
    // or fewer). False for an index outside the list.
    bool getAttributes(int index, wxString& code, wxString& type, wxString& accounts) const;
    // One label per line for the dialogs: a class 1 line its display text
    // (at most 123 characters); a class 2 line its display text and "_" and
    // its parent's (40 characters each); a class 3 line the same, and when
    // its parent is a class 2 line also "_" and the grandparent's; a class 0
    // line "Unsinn".
    void zehnZeiTxt(wxArrayString& labels) const;

    // ---- selection and names ----
    int getSelIdx() const { return m_selected; }
    // Selects line index; -1 (or any invalid index) selects nothing.
    void select(int index);
    // The selected line's name (without prefix), its type and its index;
    // false when nothing is selected.
    bool getSelLine(wxString& name, wxString& type, int& index) const;
    // Gives the selected line a new name (its prefix stays); control
    // characters become blanks. False when nothing is selected.
    bool setLine(const wxString& name);
    // text: the selected line's display text (empty when none); true when
    // that line has children.
    bool testParent(wxString& text) const;

    // Number of elements of the last loaded file left out by the load limits
    // (with everything below them). A save writes only what was loaded, so
    // the window warns before saving when this is not 0.
    int droppedLines() const { return m_dropped; }

    // The lines as the structure writer takes them.
    std::vector<lbStLineOut> linesOut() const;

protected:
    struct Line {
        wxString name;
        wxString prefix;
        wxString cells[ST_COLUMNS]; // ST_TEXT unused: the display text is prefix + name
        int64_t value = 0;
    };

    void clearLines();
    // Replaces the lines by the child elements of parent (level 0) and
    // theirs (levels 1 and 2), taking at most limits[level] children of
    // each element; the rest, and anything deeper, counts as dropped.
    void loadElements(const lbStElement& parent, const int (&limits)[3]);
    // Inserts a line with its record at index (appends for index >= count).
    void insertAt(int index, const wxString& code, const wxString& type, int level, const wxString& accounts,
                  const wxString& name);
    void eraseAt(int index);
    // Index after the last line below line i.
    int subtreeEnd(int i) const;
    // Gives every line the prefix of its place (prefixOf).
    void renumber();
    // Prefix of line i, which is the position-th line (from 1) of its parent
    // in the group prefixGroup(i) says.
    virtual int prefixGroup(int i) const = 0; // 0: no counted prefix
    virtual wxString prefixOf(int i, int position) const = 0;
    // Sets the ST_DAVON / ST_SUM cells of line i from an amount.
    void showAmount(int i, int64_t cents);
    void setSum(int i, int64_t cents);
    // Keeps the accounts left out and their sum for the display rows; none
    // when the list is empty.
    void setUnassigned(std::vector<lbUnassignedAccount> accounts, int64_t sum);
    // The part of a difference the accounts left out explain, shown under
    // line (-1 or a 0 amount: no note).
    void setDifferenceNote(int line, int64_t cents);

    int m_kind;
    wxArrayString m_records;
    std::vector<Line> m_lines;
    int m_selected = -1;
    int m_dropped = 0;
    std::vector<lbUnassignedAccount> m_unassigned;
    int64_t m_unassignedSum = 0;
    int m_noteLine = -1;
    int64_t m_noteCents = 0;
};
