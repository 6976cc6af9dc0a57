#include "gui/posting/lbKoNuD.h"

#include "core/posting/lbIni.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

lbKoNuD::lbKoNuD(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Konto wählen"), wxDefaultPosition, wxSize(410, 300),
               wxDEFAULT_DIALOG_STYLE) {
    SetBackgroundColour(*wxGREEN);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(10);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, lbID_KONU_LIST, wxDefaultPosition, wxSize(310, 250), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL);
    listRow->Add(m_list);
    listRow->AddSpacer(5);
    box->Add(listRow);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "Ok"));
    buttons->AddSpacer(20);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbruch"));
    box->Add(buttons);
    box->AddSpacer(10);
    SetSizer(box);

    fillList();
}

int lbKoNuD::fillList() {
    m_list->Clear();
    if (!stkoli)
        return 0;
    // One call for the whole index, so a long account list fills at once.
    m_list->Append(*stkoli);
    if (m_list->GetCount() > 0)
        m_list->SetSelection(0);
    return static_cast<int>(m_list->GetCount());
}

bool lbKoNuD::bKoStrings(wxString& number, wxString& name) const {
    const int sel = m_list->GetSelection();
    if (sel == wxNOT_FOUND)
        return false;
    const wxString entry = m_list->GetString(static_cast<unsigned int>(sel));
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
