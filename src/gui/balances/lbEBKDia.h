// Line dialog "Zeile eingeben": one row of an opening-balance list in a
// small form, so that amount, voucher and remark can be typed with more room
// than in the list cells.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxTextCtrl;

// Identifier of the entry of field i: 234 + i (234 "Ko.Nr." ... 239 "Anmerkung").
constexpr int lbID_EBKDIA_FIELD = 234;

// One field of the form: heading, width in pixels and field code (5 read-only,
// 8 editable and right-aligned, 9 read-only in the previous field's row
// without a label, 4 and 1 editable).
struct lbELineField {
    const char* heading;
    int width;
    int code;
};
// The fields in row order, ended by the entry with the empty heading.
extern const lbELineField stELine[];

class lbEBKDia : public wxDialog {
public:
    // fields: the six cells of the row (kept by the caller; getData writes
    // into it); aktiva chooses the side label "Aktiva" or "Passiva".
    lbEBKDia(wxWindow* parent, wxArrayString& fields, bool aktiva);

    // Replaces the content of the fields by the six entries' texts, each ";"
    // a blank; the amount loses its thousands points when it is an amount
    // ("2.000,00" -> "2000,00"). Returns 1.
    int getData();

private:
    wxArrayString& m_fields;
    int m_count = 0;
    wxTextCtrl* m_entries[6] = {};
};
