// Modal calendar dialog "Datum": the user picks one day, which comes back as
// text "%d.%m.%Y". The calendar buttons of the entry window, the template
// editor, the invoice dialog and the depreciation dialog open it through
// lbPickDateInto().
#pragma once

#include <wx/calctrl.h>
#include <wx/dialog.h>
#include <wx/generic/calctrlg.h>
#include <wx/string.h>

class wxTextCtrl;

// Identifier of the calendar inside the dialog.
constexpr int lbID_DATE_CAL = 3016;

class lbDateD : public wxDialog {
public:
    // Builds the dialog; the calendar shows today (lbNow()), its weeks start on
    // Monday and its month and day names follow the locale. The caller shows
    // it modally and destroys it. "Ok" ends the modal loop with wxID_OK,
    // "Abbruch" and the close box with wxID_CANCEL.
    explicit lbDateD(wxWindow* parent);

    // The date selected in the calendar as "%d.%m.%Y" (e.g. 07.03.2024); also
    // kept as the chosen date.
    wxString lbGetDate();

    wxGenericCalendarCtrl* getCalendar() const { return m_cal; }
    const wxString& chosenDate() const { return m_date; }

private:
    wxGenericCalendarCtrl* m_cal = nullptr;
    wxString m_date;

    wxDECLARE_EVENT_TABLE();
};

// Runs the dialog for a window's date field: shows an lbDateD for parent
// modally, its calendar on the field's date when the field holds one
// ("%d.%m.%Y"), else on today; on "Ok" replaces field's content by the
// chosen date. The dialog is
// destroyed whatever the answer. True when the user answered "Ok".
bool lbPickDateInto(wxWindow* parent, wxTextCtrl* field);
