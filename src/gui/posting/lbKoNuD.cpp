/*
 * Lets the user pick one account from the shared list stkoli. Each change of the search text
 * rebuilds the list box from the matching entries and selects the first, and the arrow keys move
 * that selection without leaving the field. The dialog hands nothing over by itself: after
 * ShowModal returns wxID_OK the caller asks bKoStrings for the selected entry, and only then calls
 * Destroy. lbPickAccount wraps this sequence for callers with two text fields.
 */
#include "gui/posting/lbKoNuD.h"

#include "core/accounts/lbAccountList.h"
#include "core/posting/lbIni.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

lbKoNuD::lbKoNuD(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Konto wählen"), wxDefaultPosition, wxSize(410, 300),
               wxDEFAULT_DIALOG_STYLE) {
    SetBackgroundColour(*wxGREEN);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(10);

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->Add(new wxStaticText(this, wxID_ANY, "Suche:"), 0, wxALIGN_CENTER_VERTICAL);
    searchRow->AddSpacer(4);
    m_search = new wxTextCtrl(this, lbID_KONU_SEARCH, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER);
    searchRow->Add(m_search, 1);
    box->Add(searchRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    box->AddSpacer(4);

    // Wide enough for the longest entry, within two thirds of the screen.
    int width = 310;
    if (stkoli) {
        const int most = wxGetClientDisplayRect().GetWidth() * 2 / 3;
        // On a display 1920 pixels wide the limit is 1280: an entry of 400 pixels asks for 460,
        // one of 1500 is held at 1280, and short ones leave the 310.
        for (const wxString& entry : *stkoli)
            width = std::max(width, std::min(most, GetTextExtent(entry).GetWidth() + 60));
    }
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, lbID_KONU_LIST, wxDefaultPosition, wxSize(width, 250), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL);
    listRow->Add(m_list, 1, wxEXPAND);
    listRow->AddSpacer(5);
    box->Add(listRow, 1, wxEXPAND | wxLEFT, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "Ok");
    ok->SetDefault();
    buttons->Add(ok);
    buttons->AddSpacer(20);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbruch"));
    box->AddSpacer(4);
    box->Add(buttons, 0, wxLEFT, 5);
    box->AddSpacer(10);
    SetSizer(box);
    const wxSize best = GetBestSize();
    SetSize(std::max(410, best.GetWidth()), std::max(300, best.GetHeight()));

    m_search->Bind(wxEVT_TEXT, &lbKoNuD::OnSearch, this);
    // The field was created with wxTE_PROCESS_ENTER, so Enter arrives here as an event instead of
    // pressing the default button.
    m_search->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { confirm(); });
    m_search->Bind(wxEVT_KEY_DOWN, &lbKoNuD::OnSearchKey, this);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { confirm(); });

    fillList();
    m_search->SetFocus();
    lbPlaceDialog(this);
}

// Clear also drops the selection, so the first match is selected anew after every change. Without
// an account list the box stays empty and the result is 0.
int lbKoNuD::fillList() {
    m_list->Clear();
    if (!stkoli)
        return 0;
    const wxString typed = m_search->GetValue();
    wxArrayString shown;
    for (const wxString& entry : *stkoli)
        if (lbPickerMatch(entry, typed))
            shown.Add(entry);
    // One call for the whole list, so a long account list fills at once.
    m_list->Append(shown);
    if (m_list->GetCount() > 0)
        m_list->SetSelection(0);
    return static_cast<int>(m_list->GetCount());
}

// With no match there is nothing to accept and the dialog stays open. EndModal may only be called
// while the dialog runs modally; otherwise it is hidden and the return code set before tells the
// outcome. The "Ok" button does not pass through here, so callers still have to check the result
// of bKoStrings.
void lbKoNuD::confirm() {
    if (m_list->GetSelection() == wxNOT_FOUND)
        return;
    SetReturnCode(wxID_OK);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void lbKoNuD::OnSearch(wxCommandEvent&) {
    fillList();
}

void lbKoNuD::OnSearchKey(wxKeyEvent& event) {
    // Up and down move through the list while the search field keeps the focus.
    const int count = static_cast<int>(m_list->GetCount());
    int step = 0;
    switch (event.GetKeyCode()) {
    case WXK_DOWN:
        step = 1;
        break;
    case WXK_UP:
        step = -1;
        break;
    case WXK_PAGEDOWN:
        step = 10;
        break;
    case WXK_PAGEUP:
        step = -10;
        break;
    default:
        // Without Skip the field would never receive ordinary typing.
        event.Skip();
        return;
    }
    // An empty list would give clamp an upper bound of -1, below its lower bound of 0, which is
    // undefined.
    if (count == 0)
        return;
    // From row 3 of 8, page down gives 13 and is held at 7, and page up gives -7 and is held at 0.
    // With no selection, -1 plus 1 lands on the first row.
    const int at = std::clamp(m_list->GetSelection() + step, 0, count - 1);
    m_list->SetSelection(at);
    m_list->EnsureVisible(at);
}

bool lbKoNuD::bKoStrings(wxString& number, wxString& name) const {
    const int sel = m_list->GetSelection();
    if (sel == wxNOT_FOUND)
        return false;
    const wxString entry = m_list->GetString(static_cast<unsigned int>(sel));
    // An entry is split at its first tab: "2880", a tab and "Kasse" give the number 2880 and the
    // name Kasse. Without a tab the whole entry is the number. When nothing is selected, both
    // outputs are left untouched.
    const int tab = entry.Find('\t');
    if (tab == wxNOT_FOUND) {
        number = entry;
        name.clear();
    } else {
        number = entry.Left(static_cast<size_t>(tab));
        name = entry.Mid(static_cast<size_t>(tab) + 1);
    }
    return true;
}

// Either field may be null and is then skipped; the result still says whether an account was
// picked. SetValue, unlike ChangeValue, sends a text event, so handlers bound to the fields react
// to the new account.
bool lbPickAccount(wxWindow* parent, wxTextCtrl* numberField, wxTextCtrl* nameField) {
    auto* dialog = new lbKoNuD(parent);
    bool picked = false;
    if (dialog->ShowModal() == wxID_OK) {
        wxString number, name;
        if (dialog->bKoStrings(number, name)) {
            if (numberField)
                numberField->SetValue(number);
            if (nameField)
                nameField->SetValue(name);
            picked = true;
        }
    }
    dialog->Destroy();
    return picked;
}
