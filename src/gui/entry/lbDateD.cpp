#include "gui/entry/lbDateD.h"

#include "core/store/lbClock.h"
#include "gui/app/lbDialogs.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

// No entries of its own: the buttons carry wxID_OK and wxID_CANCEL, so the
// dialog's default handling ends the modal loop with them.
wxBEGIN_EVENT_TABLE(lbDateD, wxDialog)
wxEND_EVENT_TABLE()

lbDateD::lbDateD(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Datum", wxDefaultPosition, wxSize(280, -1), wxDEFAULT_DIALOG_STYLE) {
    SetBackgroundColour(*wxBLUE);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(2);
    // The toolkit's own calendar, not the native one: only it starts the
    // week on Monday whatever the locale says.
    m_cal = new wxGenericCalendarCtrl(this, lbID_DATE_CAL, lbNow().GetDateOnly(), wxDefaultPosition,
                                      wxDefaultSize, wxCAL_SHOW_HOLIDAYS | wxCAL_MONDAY_FIRST);
    box->Add(m_cal, 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(2);

    auto* row = lbOkCancelRow(this, 20);
    box->Add(row, 0, wxALIGN_CENTER_HORIZONTAL);

    SetSizer(box);
    // Fixed width of 280; the height is what the calendar and the buttons need.
    SetSize(280, GetBestSize().GetHeight());
    lbPlaceDialog(this);
}

wxString lbDateD::lbGetDate() {
    m_date = m_cal->GetDate().Format("%d.%m.%Y");
    return m_date;
}

bool lbPickDateInto(wxWindow* parent, wxTextCtrl* field) {
    auto* dlg = new lbDateD(parent);
    // A date already in the field is where the calendar starts.
    const wxString typed = field ? field->GetValue().Strip(wxString::both) : wxString();
    wxDateTime shown;
    wxString::const_iterator end;
    if (!typed.empty() && shown.ParseFormat(typed, "%d.%m.%Y", &end) && end == typed.end())
        dlg->getCalendar()->SetDate(shown.GetDateOnly());
    const bool ok = dlg->ShowModal() == wxID_OK;
    if (ok && field)
        field->SetValue(dlg->lbGetDate());
    dlg->Destroy();
    return ok;
}
