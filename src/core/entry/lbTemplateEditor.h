// The record being edited in the template editor "Buchungsvorlage": the
// entry window's exchange list (element 0 the name, then one tab-terminated
// booking line each), changed in place, and the booking line shown in the
// editor's fields. The dialog reads its fields, calls one of these and shows
// what they leave; every booking line it lists stands in the exchange list.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class lbTemplateEditor {
public:
    explicit lbTemplateEditor(wxArrayString& exchange);

    // The booking line the nine fields make: each field with ";", TAB, CR,
    // LF and NUL as blanks and no trailing blanks, followed by a tab. Only a
    // line with a debit or a credit account number is one; otherwise false.
    static bool lineOfFields(const wxArrayString& fields, wxString& line);
    // The nine fields of a booking line (missing ones empty).
    static wxArrayString fieldsOfLine(const wxString& line);

    int lineCount() const;
    // Index (from 0) of the line shown in the fields; -1 when none.
    int current() const { return m_current; }
    // The record's name (element 0); empty for an empty list.
    wxString name() const;
    // The nine fields of line i; empty fields when there is no such line.
    wxArrayString lineFields(int i) const;

    // After the list was filled from outside: line 0 current, or none.
    void prepare();
    // Sets the name (cleaned), then stores the fields over line i (appended
    // when i is past the end) when they make a line; true when they did.
    bool store(int i, const wxString& name, const wxArrayString& fields);
    // A new list: the name, and the fields as line 0 when they make a line.
    void start(const wxString& name, const wxArrayString& fields);
    // What the dialog hands back: a new list from the fields when no line is
    // current, else the fields stored over the current line.
    void saveCurrent(const wxString& name, const wxArrayString& fields);
    // The fields go into the current line, then line i becomes current.
    void select(int i, const wxString& name, const wxArrayString& fields);
    // "+": with no lines, a new list from the fields (false: the fields stay
    // as they are). Otherwise the fields go into the current line, a copy of
    // it is appended and becomes current (true: the fields are to be emptied).
    bool add(const wxString& name, const wxArrayString& fields);
    // Removes line i; the line now at i (or the last) becomes current, none
    // when the list has no line left. False when there is no line i.
    bool remove(int i);
    // Moves the current line one place down (+1) or up (-1); it stays
    // current. False when it cannot move.
    bool move(int delta);
    // Replaces the list by the stored template name; false (list unchanged)
    // when there is none.
    bool load(const wxString& templateName);

private:
    wxArrayString& m_ex;
    int m_current = -1;
};
