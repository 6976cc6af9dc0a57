/*
 * Shows two ledger sheets side by side under one shared row of controls. OnShow loads a sheet into
 * the side the radio buttons choose and stores its totals and account text under the same index, 0
 * for left and 1 for right. OnRowSelected notes which list was used last, and OnBuLe takes the
 * time stamp of the selected row there to open lbBuDia. That index ties together the lists, both
 * arrays of totals, m_shownAccount and m_clickedSide, so their order must stay the same.
 */
#include "gui/ledger/lbBuWin.h"

#include "core/entry/lbRecordCheck.h"
#include "core/ledger/lbAccountText.h"
#include "core/ledger/lbLedger.h"
#include "core/store/lbAmountDisplay.h"
#include "gui/app/lbDialogs.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/ledger/lbBuDia.h"
#include "gui/ledger/lbBuLi.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

// Both lists carry lbID_BU_LIST, so one entry serves the two and the handler tells them apart by
// the event's object.
wxBEGIN_EVENT_TABLE(lbBuWin, lbWorkWin)
    EVT_BUTTON(lbID_BU_PICK, lbBuWin::OnKoNo)
    EVT_BUTTON(lbID_BU_SHOW, lbBuWin::OnShow)
    EVT_BUTTON(lbID_BU_RECORD, lbBuWin::OnBuLe) EVT_LIST_ITEM_SELECTED(lbID_BU_LIST, lbBuWin::OnRowSelected)
wxEND_EVENT_TABLE()

lbBuWin::lbBuWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {
    // The row wraps when the window is narrower than its controls, and
    // then between its two groups: the sheet's choice, and the totals (at
    // 1024 pixels the totals stand together on a second line).
    auto* top = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    auto* choice = new wxBoxSizer(wxHORIZONTAL);
    auto* sums = new wxBoxSizer(wxHORIZONTAL);
    top->Add(choice, 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(10); // between the groups, dropped at the start of a line
    top->Add(sums, 0, wxALIGN_CENTER_VERTICAL);
    m_years = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    choice->Add(m_years, 0, wxALIGN_CENTER_VERTICAL);
    choice->AddSpacer(10);
    choice->Add(
        new wxButton(this, lbID_BU_PICK, "<>", wxDefaultPosition, wxSize(30, wxDefaultCoord), wxBU_EXACTFIT),
        0, wxALIGN_CENTER_VERTICAL);
    choice->AddSpacer(10);
    m_account =
        new wxTextCtrl(this, lbID_BU_ACCOUNT, "2880 | Kasse", wxDefaultPosition, wxSize(150, wxDefaultCoord));
    choice->Add(m_account, 0, wxALIGN_CENTER_VERTICAL);
    choice->AddSpacer(10);
    choice->Add(new wxButton(this, lbID_BU_SHOW, "zeige", wxDefaultPosition, wxSize(60, 25)), 0,
                wxALIGN_CENTER_VERTICAL);
    choice->AddSpacer(5);
    choice->Add(new wxButton(this, lbID_BU_RECORD, "Buchung", wxDefaultPosition, wxSize(60, 25)), 0,
                wxALIGN_CENTER_VERTICAL);
    choice->AddSpacer(5);
    // wxRB_GROUP starts a group that the next radio button, "rechts", joins by being created after
    // it without the style. Only this one is kept as a member, since "rechts" is on whenever it is
    // off.
    m_left = new wxRadioButton(this, lbID_BU_LEFT, "links", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_left->SetValue(true);
    choice->Add(m_left, 0, wxALIGN_CENTER_VERTICAL);
    choice->AddSpacer(2);
    choice->Add(new wxRadioButton(this, wxID_ANY, "rechts"), 0, wxALIGN_CENTER_VERTICAL);
    sums->Add(new wxStaticText(this, wxID_ANY, "Summen:"), 0, wxALIGN_CENTER_VERTICAL);

    // KSL, KHL, KSR, KHR: debit and credit totals of the left, then the right list.
    const struct {
        const char* label;
        int id;
        // The address of the member, so that the loop can create the control and store it where
        // OnShow finds it by side.
        wxTextCtrl** field;
    } totals[] = {{"KSL", lbID_BU_KSL, &m_debitTotal[0]},
                  {"KHL", lbID_BU_KHL, &m_creditTotal[0]},
                  {"KSR", lbID_BU_KSR, &m_debitTotal[1]},
                  {"KHR", lbID_BU_KHR, &m_creditTotal[1]}};
    for (const auto& t : totals) {
        sums->AddSpacer(8);
        sums->Add(new wxStaticText(this, wxID_ANY, t.label), 0, wxALIGN_CENTER_VERTICAL);
        sums->AddSpacer(4);
        *t.field = new wxTextCtrl(this, t.id, wxString(), wxDefaultPosition, wxSize(90, 25),
                                  wxTE_RIGHT | wxTE_READONLY);
        sums->Add(*t.field, 0, wxALIGN_CENTER_VERTICAL);
    }

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    m_lists[0] = new lbBuLi(this, lbID_BU_LIST);
    m_lists[1] = new lbBuLi(this, lbID_BU_LIST);
    lbSetAccessibleName(m_lists[0], "Hauptbuch links");
    lbSetAccessibleName(m_lists[1], "Hauptbuch rechts");
    lbRememberColumnWidths(m_lists[0], "Hauptbuch links");
    lbRememberColumnWidths(m_lists[1], "Hauptbuch rechts");
    lists->Add(m_lists[0], 1, wxEXPAND);
    lists->AddSpacer(5);
    lists->Add(m_lists[1], 1, wxEXPAND);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(top, 0, wxEXPAND);
    box->AddSpacer(4);
    box->Add(lists, 1, wxEXPAND);
    SetSizer(box);
}

int lbBuWin::chosenSide() const {
    return m_left->GetValue() ? 0 : 1;
}

void lbBuWin::stAddRow(const lbRows& list, wxTextCtrl* total, int column) {
    total->ChangeValue(lbDisplayCents(lbLedgerColumnCents(list, column)));
}

// The selection lives in the dialog's list box, so it is read before Destroy. After "Abbruch", or
// with an empty number, the account field keeps its text.
void lbBuWin::OnKoNo(wxCommandEvent&) {
    auto* dialog = new lbKoNuD(this);
    if (dialog->ShowModal() == wxID_OK) {
        wxString number, name;
        if (dialog->bKoStrings(number, name) && !number.empty())
            m_account->SetValue(lbAccountText(number, name));
    }
    dialog->Destroy();
}

void lbBuWin::OnShow(wxCommandEvent&) {
    const int side = chosenSide();
    const wxString text = m_account->GetValue();
    const wxString number = lbAccountTextNumber(text);
    lbBuLi* list = m_lists[side];
    lbSheetStatus status = lbSheetStatus::loaded;
    wxString path;
    list->loadList(number, m_years->getIData(), &status, &path);
    // Kept as it stood at loading: when the field is edited later, the viewer still names the
    // account whose rows are in the list. For "2880 | Kasse" the whole text is kept, while
    // loadList gets only the number taken from it.
    m_shownAccount[side] = text;
    // Columns 2 and 4 hold the debit and credit amounts. The sums are taken from the rows, so they
    // must follow loadList; after a failed load the list is empty and the old totals are replaced
    // too.
    stAddRow(*list, m_debitTotal[side], 2);
    stAddRow(*list, m_creditTotal[side], 4);

    // Only these two outcomes raise a message; any other status just leaves the list as loaded or
    // emptied. It comes last, so the list and the totals already agree while the message is open.
    if (status == lbSheetStatus::unknownAccount)
        lbMessage(lbUnknownAccountMessage(number), "Hauptbuch");
    else if (status == lbSheetStatus::unreadable)
        lbMessage("Das Kontoblatt konnte nicht gelesen werden:\n" + path, "Hauptbuch");
}

// Skip lets other handlers see the selection as well.
void lbBuWin::OnRowSelected(wxListEvent& event) {
    event.Skip();
    m_clickedSide = event.GetEventObject() == m_lists[1] ? 1 : 0;
}

// With m_clickedSide at 1 and a row still selected on the right, the result is 1 even if "links"
// is on. Once the right list is reloaded its selection is gone, and the radio choice decides. The
// test for >= 0 has to come first, because the initial -1 is no valid index.
int lbBuWin::viewedSide() const {
    // The row the user clicked, in whichever list; the radio choice when
    // that list has no selected row (any more).
    if (m_clickedSide >= 0 && m_lists[m_clickedSide]->firstSelected() >= 0)
        return m_clickedSide;
    return chosenSide();
}

void lbBuWin::OnBuLe(wxCommandEvent&) {
    const int side = viewedSide();
    const lbBuLi* list = m_lists[side];
    const long row = list->firstSelected();
    if (row < 0)
        return;
    // Column 0 holds the line's time stamp, the key by which the viewer finds the record; the
    // tab-joined text passed with it is only for display.
    const wxString stamp = list->cell(static_cast<int>(row), 0);
    auto* viewer = new lbBuDia(this, stamp, stamp + "\t" + m_shownAccount[side]);
    viewer->ShowModal();
    viewer->Destroy();
}
