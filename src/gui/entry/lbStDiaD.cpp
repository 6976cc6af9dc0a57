/*
 * Shows one journal month in a list, keeps one booking record selected and builds that record's
 * reversal lines on request. m_selected is the first row of the selected record or -1, and the key
 * field shows column 0 of that row. setSel and OnSelVItem keep the two in step, and m_selecting
 * stops the events of the dialog's own selecting from being handled as clicks. After a month is
 * loaded, getNext(0) has to run, because the selection still belongs to the list shown before.
 * OnOk only checks the date and closes; the lines are handed out by getLines.
 */
#include "gui/entry/lbStDiaD.h"

#include "core/entry/lbBookingDate.h"
#include "core/entry/lbStorno.h"
#include "core/store/lbClock.h"
#include "gui/app/lbDialogs.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbDateD.h"
#include "gui/posting/lbJourLi.h"
#include "gui/store/lbColumnWidths.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Handling wxID_OK here replaces wxDialog's own closing, so OnOk has to call EndModal itself.
// wxID_CANCEL is left to wxDialog and closes without the date check.
wxBEGIN_EVENT_TABLE(lbStDiaD, wxDialog)
    EVT_BUTTON(lbID_ST_SHOW, lbStDiaD::OnShow)
    EVT_LIST_ITEM_SELECTED(lbID_ST_LIST, lbStDiaD::OnSelVItem)
    EVT_BUTTON(wxID_OK, lbStDiaD::OnOk)
    EVT_BUTTON(lbID_ST_CAL, lbStDiaD::OnCal)
wxEND_EVENT_TABLE()

lbStDiaD::lbStDiaD(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, lbStornoText, wxDefaultPosition, wxSize(790, 500)) {
    SetBackgroundColour(wxColour(221, 221, 255));
    auto* grid = new wxGridBagSizer(3, 3);
    grid->Add(new wxButton(this, wxID_OK, "In Liste schreiben", wxDefaultPosition, wxSize(120, -1)),
              wxGBPosition(0, 0));
    grid->Add(new wxStaticText(this, wxID_ANY,
                               "Die Stornobuchung wird nur in die Liste geschrieben.\n"
                               "Sie ist erst nach dem Speichern wirksam!"),
              wxGBPosition(0, 1), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxButton(this, lbID_ST_SHOW, wxString::FromUTF8("Journal wählen"), wxDefaultPosition,
                           wxSize(120, -1)),
              wxGBPosition(1, 0));
    m_years = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    grid->Add(m_years, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    m_months = new lbDateCmb(this, lbID_MONTH_CMB, dtMonths);
    grid->Add(m_months, wxGBPosition(1, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    m_key = new wxTextCtrl(this, lbID_ST_KEY, wxString(), wxDefaultPosition, wxSize(150, -1), wxTE_READONLY);
    grid->Add(m_key, wxGBPosition(1, 3), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    // The date the reversal is booked on, today unless chosen otherwise.
    grid->Add(new wxStaticText(this, wxID_ANY, "Buchungsdatum "), wxGBPosition(2, 0), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    auto* date = new wxBoxSizer(wxHORIZONTAL);
    m_date = new wxTextCtrl(this, lbID_ST_DATE, lbNow().Format("%d.%m.%Y"));
    // The sample text is one digit longer than a date such as 31.12.2024, so a full date fits with
    // room to spare.
    m_date->SetMinSize(
        wxSize(m_date->GetSizeFromTextSize(m_date->GetTextExtent("00.00.00000")).GetWidth(), -1));
    date->Add(m_date, 0, wxALIGN_CENTER_VERTICAL);
    date->AddSpacer(2);
    date->Add(new wxButton(this, lbID_ST_CAL, "<>", wxDefaultPosition, wxSize(24, -1), wxBU_EXACTFIT), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(date, wxGBPosition(2, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid);
    row->AddSpacer(10);
    row->Add(new wxButton(this, wxID_CANCEL, "Abbruch"));

    // "Datum" and the booking columns up to "Eingang".
    m_list = new lbJourLi(this, lbID_ST_LIST, 6, wxSize(770, 380));
    m_list->SetMinSize(wxSize(-1, 380));
    // The whole time stamp of a record must be readable: it is the key.
    m_list->showRecordNumbers();
    m_list->showWholeStamps();
    lbRememberColumnWidths(m_list, "Storno");

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(10);
    top->Add(row, 0, wxLEFT | wxRIGHT, 10);
    top->AddSpacer(20);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->AddSpacer(10);
    SetSizer(top);
    SetMinSize(wxSize(790, 500));
    Fit();

    // The list has to be filled before getNext(0), which looks for the record that row 0 belongs
    // to.
    m_list->loadList(wxString(), true);
    getNext(0);
    lbPlaceDialog(this);
}

// Reads the number from the list cell each time. 0 stands for no selection as well as for a cell
// that is empty or not a whole number.
int64_t lbStDiaD::recordNumber() const {
    long long n = 0;
    if (m_selected < 0 || !m_list->cell(m_selected, m_list->numberColumn()).ToLongLong(&n))
        return 0;
    return n;
}

wxString lbStDiaD::key() const {
    return m_key->GetValue();
}

wxString lbStDiaD::bookingDate() const {
    return m_date->GetValue();
}

void lbStDiaD::OnOk(wxCommandEvent&) {
    // A date that can never be booked is refused here, where it was typed.
    const lbBookingDay day = lbReadBookingDate(bookingDate());
    // Only these two results keep the dialog open; with any other result of the check it closes
    // and the typed text stays available through bookingDate.
    if (day.check == lbDateInvalid || day.check == lbDateFuture) {
        lbMessage(lbBookingDateMessage(day, bookingDate()), lbStornoText);
        m_date->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

void lbStDiaD::OnCal(wxCommandEvent&) {
    lbPickDateInto(this, m_date);
}

// A row outside the list counts as no selection: with 12 rows, 11 is kept, while 12 and -1 both
// give -1 and an empty key field.
void lbStDiaD::setSel(int row) {
    m_selected = row >= 0 && row < m_list->rowCount() ? row : -1;
    m_key->ChangeValue(m_selected >= 0 ? m_list->cell(m_selected, 0) : wxString());
    // Selecting may report itself as a selection event; it is ours.
    m_selecting = true;
    m_list->selectOnly(m_selected);
    // The flag covers only the events sent while selectOnly runs; later clicks must reach
    // OnSelVItem again.
    m_selecting = false;
}

// Goes back to the start of a record, not on to the next one. For a record on rows 4 to 6,
// getNext(5) selects and returns 4. The highlight is tested too: if row 4 is already m_selected
// and the user clicks row 5, only the second test notices that the highlight has to move back.
int lbStDiaD::getNext(int row) {
    const int first = lbRecordFirstRow(*m_list, row);
    if (first != m_selected || m_list->firstSelected() != first)
        setSel(first);
    return first;
}

bool lbStDiaD::getLine(wxString& text, int row) const {
    return lbReverseRow(*m_list, row, text);
}

bool lbStDiaD::getLines(wxArrayString& exchange) const {
    // The array is emptied so that the caller cannot go on with lines from an earlier call.
    if (m_selected < 0) {
        exchange.clear();
        return false;
    }
    return lbReverseRecord(*m_list, m_selected, key(), exchange, recordNumber()) > 0;
}

void lbStDiaD::OnShow(wxCommandEvent&) {
    // The list shows the chosen month or nothing, never a month the
    // selectors do not name.
    m_list->deleteAll();
    m_list->refresh();
    // The file name is put together from the selectors' texts: if they read 03 and 2024, it is
    // 03_2024.csv.
    m_list->loadList(m_months->GetStringSelection() + "_" + m_years->GetStringSelection() + ".csv", false);
    getNext(0);
}

void lbStDiaD::OnSelVItem(wxListEvent& event) {
    if (m_selecting)
        return;
    const int row = static_cast<int>(event.GetIndex());
    // On a first row the list already has the right highlight, so only m_selected and the key
    // field are updated and nothing is selected again.
    if (row == lbRecordFirstRow(*m_list, row)) {
        m_selected = row;
        m_key->ChangeValue(m_list->cell(row, 0));
        return;
    }
    // A continuation row: its record's first row is selected instead.
    getNext(row);
}
