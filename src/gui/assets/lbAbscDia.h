// Form "Abschreibung notieren": one text field per column of the
// depreciation list (identifier 366 + column), with calendar buttons for the
// dates and a method button. The caller shows it modally and reads the
// texts back with getFillString.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

constexpr int lbID_ABSC_FIELD = 366;      // field of column i: 366 + i
constexpr int lbID_ABSC_DATE_BTN = 600;   // "X" of the date columns: 600, 601, 602
constexpr int lbID_ABSC_METHOD_BTN = 999; // "X" of the method column

class lbAbscDia : public wxDialog {
public:
    // fields: the cells to show (missing ones empty).
    lbAbscDia(wxWindow* parent, const wxArrayString& fields);
    // The texts of the fields, one per column.
    void getFillString(wxArrayString& fields) const;

private:
    void OnDate(wxCommandEvent& event);
    void OnMethod(wxCommandEvent& event);

    int m_dateColumns[3] = {-1, -1, -1}; // column of each date button

    wxDECLARE_EVENT_TABLE();
};
