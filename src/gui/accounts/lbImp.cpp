/*
 * Carries a file's lines through two list boxes into import lines. Reading fills the source list,
 * the move buttons turn source items into target lines, and the target list alone is handed back
 * to the caller. The account type is looked up at each move and the separator at each read, so
 * changing a choice leaves lines already listed as they are.
 */
#include "gui/accounts/lbImp.h"

#include "core/accounts/lbAccountList.h"
#include "gui/accounts/lbImpList.h"
#include "gui/accounts/lbItmList.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// "Ok" and "Abbruch" need no entry: through the ids wxID_OK and wxID_CANCEL, wxDialog itself
// closes the dialog and sets the return code.
wxBEGIN_EVENT_TABLE(lbImp, wxDialog)
    EVT_BUTTON(lbImp::ID_READ, lbImp::OnHRead)
    EVT_BUTTON(lbImp::ID_ALL, lbImp::OnInsert)
    EVT_BUTTON(lbImp::ID_ONE, lbImp::OnInsert)
    EVT_BUTTON(lbImp::ID_REMOVE, lbImp::OnDelete)
    EVT_BUTTON(lbImp::ID_DOWN, lbImp::OnLineTroc)
    EVT_BUTTON(lbImp::ID_UP, lbImp::OnLineTroc)
wxEND_EVENT_TABLE()

lbImp::lbImp(wxWindow* parent, const wxString& path)
    : wxDialog(parent, wxID_ANY, "Import", wxDefaultPosition, wxSize(650, 650),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_path(path) {
    SetBackgroundColour(wxColour(0, 255, 255));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(10);
    box->Add(new wxStaticText(this, wxID_ANY, "\"" + path + "\""), 0, wxLEFT | wxRIGHT, 10);
    box->AddSpacer(8);

    // The order of the labels matters, because the index of the selected one is passed to
    // lbImportLine as the type.
    wxArrayString kinds;
    for (int i = 0; i < lbTypeChoiceCount; ++i)
        kinds.Add(lbTypeChoiceLabel(i));
    m_kind = new wxRadioBox(this, ID_KIND, "Konto Typ", wxDefaultPosition, wxDefaultSize, kinds, 2,
                            wxRA_SPECIFY_ROWS);
    m_kind->SetSelection(0);
    box->Add(m_kind, 0, wxLEFT | wxRIGHT, 10);
    box->AddSpacer(8);

    auto* readRow = new wxBoxSizer(wxHORIZONTAL);
    readRow->Add(new wxButton(this, ID_READ, "Datei einlesen"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    // wxRB_GROUP starts a group that the next radio button joins, so the two exclude each other
    // and m_english alone decides the separator.
    m_english =
        new wxRadioButton(this, ID_ENGLISH, " englisch", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    readRow->Add(m_english, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* german = new wxRadioButton(this, ID_GERMAN, " deutsch");
    german->SetValue(true);
    readRow->Add(german, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 40);
    readRow->Add(new wxButton(this, ID_DOWN, "v", wxDefaultPosition, wxSize(40, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    readRow->Add(new wxButton(this, ID_UP, "^", wxDefaultPosition, wxSize(40, -1)), 0,
                 wxALIGN_CENTER_VERTICAL);
    box->Add(readRow, 0, wxLEFT | wxRIGHT, 10);
    box->AddSpacer(8);

    // Source list, the column of move buttons, target list, side by side.
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    m_source = new lbImpList(this, ID_SOURCE, wxSize(250, 250));
    lists->Add(m_source, 0, wxRIGHT, 6);
    auto* moves = new wxBoxSizer(wxVERTICAL);
    auto* fromTo = new wxStaticText(this, wxID_ANY, "Zeilen von \n nach:");
    fromTo->Wrap(70);
    moves->Add(fromTo, 0, wxBOTTOM, 4);
    moves->Add(new wxButton(this, ID_ALL, ">>", wxDefaultPosition, wxSize(60, -1)), 0, wxBOTTOM, 4);
    moves->Add(new wxButton(this, ID_ONE, ">", wxDefaultPosition, wxSize(60, -1)), 0, wxBOTTOM, 20);
    moves->Add(new wxStaticText(this, wxID_ANY, " Eintrag ent-\n fernen:"), 0, wxBOTTOM, 4);
    moves->Add(new wxButton(this, ID_REMOVE, "<", wxDefaultPosition, wxSize(60, -1)));
    lists->Add(moves, 0, wxRIGHT, 6);
    m_target = new lbItmList(this, ID_TARGET, wxSize(300, 250));
    lists->Add(m_target);
    box->Add(lists, 0, wxLEFT | wxRIGHT, 10);
    box->AddSpacer(16);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "Ok", wxDefaultPosition, wxSize(80, -1)), 0, wxRIGHT, 20);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbruch", wxDefaultPosition, wxSize(80, -1)));
    box->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);

    SetSizer(box);
    Layout();
    lbPlaceDialog(this);
}

// Copies the items anew on each call. The reference points into the dialog, so it must be used or
// copied before the dialog is destroyed.
const wxArrayString& lbImp::getList() {
    m_result = m_target->GetStrings();
    return m_result;
}

int lbImp::typeIndex() const {
    return m_kind->GetSelection();
}

int lbImp::insertOneLine(const wxString& item, int typeIndex, int position) {
    const wxString line = lbImportLine(item, typeIndex);
    if (line.empty())
        return 0;
    // A missing target selection arrives as wxNOT_FOUND, which is -1, and so appends. Otherwise
    // the line goes below the selected one: position 0 inserts at index 1, and position 4 in a
    // list of five inserts at index 5, the end.
    if (position < 0)
        m_target->Append(line);
    else
        m_target->Insert(line, static_cast<unsigned>(position) + 1);
    return 0;
}

int lbImp::insertAll() {
    // Without clearing, a second ">>" would append every line again. Lines added, ordered or
    // pruned by hand before are lost here.
    m_target->Clear();
    const int type = typeIndex();
    for (unsigned i = 0; i < m_source->GetCount(); ++i)
        insertOneLine(m_source->GetString(i), type, -1);
    return 0;
}

void lbImp::OnHRead(wxCommandEvent&) {
    // The source list is not cleared, so reading a second time adds the file's items again below
    // the old ones.
    m_source->listFile(m_path, m_english->GetValue());
}

void lbImp::OnInsert(wxCommandEvent& event) {
    if (event.GetId() == ID_ALL) {
        insertAll();
        return;
    }
    const int at = m_source->GetSelection();
    if (at == wxNOT_FOUND)
        return;
    // The selected target line is the insertion point, so the user decides where in the list a
    // single line lands.
    insertOneLine(m_source->GetString(at), typeIndex(), m_target->GetSelection());
    // Repeated clicks walk down the file.
    if (at + 1 < static_cast<int>(m_source->GetCount()))
        m_source->SetSelection(at + 1);
}

void lbImp::OnDelete(wxCommandEvent&) {
    m_target->removeSelected();
}

void lbImp::OnLineTroc(wxCommandEvent& event) {
    m_target->moveSelected(event.GetId() == ID_DOWN ? 1 : -1);
}
