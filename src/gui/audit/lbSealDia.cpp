/*
 * Lets the user choose a month or a whole year and has the core seal it. One flag, yearOnly,
 * decides the title, the selectors, the note and the core function that is called. The dialog only
 * collects the choice; sealing happens after it was confirmed, and the core's message is shown
 * whatever the outcome.
 */
#include "gui/audit/lbSealDia.h"

#include "core/app/lbFu.h"
#include "core/audit/lbSeal.h"
#include "core/store/lbClock.h"
#include "gui/app/lbDialogs.h"
#include "gui/entry/lbDateCmb.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

const char* titleOf(bool yearOnly) {
    return yearOnly ? "Jahr abschließen" : "Monat abschließen";
}

// Selects the item of a year selector that holds year.
void chooseYear(lbDateCmb* years, int year) {
    // Compares the texts of the items; when no item holds the year, the selection stays as it was.
    for (unsigned i = 0; i < years->GetCount(); ++i)
        if (years->GetString(i) == wxString::Format("%d", year))
            years->SetSelection(static_cast<int>(i));
}

} // namespace

lbSealDia::lbSealDia(wxWindow* parent, bool yearOnly)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(titleOf(yearOnly))) {
    SetBackgroundColour(wxColour(221, 221, 255));
    const wxDateTime now = lbNow();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // For a year m_month stays null, and month() relies on that.
    if (!yearOnly) {
        m_month = new lbDateCmb(this, lbID_MONTH_CMB, dtMonths);
        row->Add(m_month, 0, wxRIGHT, 10);
    }
    m_year = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    row->Add(m_year);
    // The period that is over last: the previous month, the previous year.
    if (yearOnly) {
        chooseYear(m_year, now.GetYear() - 1);
    } else {
        const int month = static_cast<int>(now.GetMonth());
        // wxDateTime counts months from 0, so January has to wrap: in January 2024 this chooses
        // December (11) and 2023, in March 2024 (2) it chooses February (1) and 2024.
        m_month->SetSelection(month == 0 ? 11 : month - 1);
        chooseYear(m_year, month == 0 ? now.GetYear() - 1 : now.GetYear());
    }
    const char* note = yearOnly ? "Ein Jahr wird abgeschlossen, wenn alle seine Monate abgeschlossen sind."
                                : "In einen abgeschlossenen Monat kann nicht mehr gebucht werden.";
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, wxString::FromUTF8("Abschließen")));
    buttons->AddSpacer(10);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbruch"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(row, 0, wxALL, 10);
    box->Add(new wxStaticText(this, ID_NOTE, wxString::FromUTF8(note)), 0, wxLEFT | wxRIGHT, 10);
    box->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizerAndFit(box);
    lbPlaceDialog(this);
}

int lbSealDia::month() const {
    return m_month ? m_month->getIData() : -1;
}

int lbSealDia::year() const {
    return m_year->getIData();
}

void lbSealPeriod(wxWindow* parent, bool yearOnly) {
    const wxString db = lbDatabasePath();
    if (db.empty())
        return;
    // The dialog lives on the stack, so its selectors can still be read after ShowModal has
    // returned.
    lbSealDia dlg(parent, yearOnly);
    if (dlg.ShowModal() != wxID_OK)
        return;
    const lbSealResult r = yearOnly ? lbSealYear(db, dlg.year()) : lbSealMonth(db, dlg.month(), dlg.year());
    lbMessage(r.message, wxString::FromUTF8(titleOf(yearOnly)));
}
