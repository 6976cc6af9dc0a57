/*
 * Edits which account feeds which Kennzahl, with the list control itself as the working data. The
 * constructor fills the list from the mapping file or the defaults, addRow() keeps it to one line
 * per account, and mapping() reads it back for save(). m_accounts, loaded from the account list
 * before the first row is added, supplies the names and decides which accounts OnTake() accepts.
 * Selecting a line copies it into the fields, and a change there counts only after OnTake(). The
 * file is written on "Ok" alone.
 */
#include "gui/exchange/lbUStVAMapDia.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"
#include "gui/app/lbDialogs.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/store/lbRowList.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>

wxBEGIN_EVENT_TABLE(lbUStVAMapDia, wxDialog)
    EVT_BUTTON(lbUStVAMapDia::ID_TAKE, lbUStVAMapDia::OnTake)
    EVT_BUTTON(lbUStVAMapDia::ID_REMOVE, lbUStVAMapDia::OnRemove)
    EVT_BUTTON(lbUStVAMapDia::ID_PICK, lbUStVAMapDia::OnPick)
    EVT_TEXT(lbUStVAMapDia::ID_ACCOUNT, lbUStVAMapDia::OnAccountText)
    EVT_LIST_ITEM_SELECTED(lbUStVAMapDia::ID_LIST, lbUStVAMapDia::OnSelect)
    EVT_BUTTON(wxID_OK, lbUStVAMapDia::OnOk)
wxEND_EVENT_TABLE()

namespace {

const wxString& title() {
    static const wxString text = "Kennzahlen zuordnen";
    return text;
}

wxString database() {
    return lbF && lbF->file ? lbF->file->getDB() : wxString();
}

// The entry of a Kennzahl in the choice: "81 – name".
wxString choiceText(const lbKennzahl& kz) {
    return wxString(kz.code) + U(" – ") + U(kz.name);
}

} // namespace

lbUStVAMapDia::lbUStVAMapDia(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title(), wxDefaultPosition, wxSize(900, 520),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    SetBackgroundColour(wxColour(221, 221, 255));
    lbKCOb queries;
    wxString path;
    wxString accountList;
    if (queries.getKFile(path))
        lbReadTextFile(path, accountList);
    for (const wxString& line : lbSplitLines(accountList)) {
        wxArrayString fields;
        // Lines for which getArrayStr() returns less than 3, or whose first field is empty, are
        // passed over. emplace() keeps the first name when a number occurs twice.
        if (lbKCOb::getArrayStr(line, fields) >= 3 && !fields[0].empty())
            m_accounts.emplace(fields[0], fields[1]);
    }

    m_list = new lbRowList(this, ID_LIST, wxDefaultPosition, wxSize(-1, 280),
                           wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    m_list->SetBackgroundColour(wxColour(255, 255, 221));
    m_list->addColumn("Konto", 80);
    m_list->addColumn("Name", 260);
    m_list->addColumn("Kz", 60);
    m_list->addColumn("Bezeichnung", 460);

    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    fields->Add(new wxStaticText(this, wxID_ANY, "Konto"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_account = new wxTextCtrl(this, ID_ACCOUNT, wxString(), wxDefaultPosition, wxSize(80, -1));
    fields->Add(m_account, 0, wxRIGHT, 2);
    fields->Add(new wxButton(this, ID_PICK, "<>", wxDefaultPosition, wxSize(36, -1)), 0, wxRIGHT, 4);
    m_name = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(220, -1), wxTE_READONLY);
    fields->Add(m_name, 0, wxRIGHT, 12);
    fields->Add(new wxStaticText(this, wxID_ANY, "Kennzahl"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_kz = new wxChoice(this, ID_KZ, wxDefaultPosition, wxSize(320, -1));
    // The entries stand in the order of lbKennzahlen(), so a selection is also an index into that
    // vector. OnTake() and OnSelect() depend on this; sorting the choice would assign wrong codes.
    for (const lbKennzahl& kz : lbKennzahlen())
        m_kz->Append(choiceText(kz));
    fields->Add(m_kz, 1);

    auto* edit = new wxBoxSizer(wxHORIZONTAL);
    edit->Add(new wxButton(this, ID_TAKE, U("Übernehmen")), 0, wxRIGHT, 8);
    edit->Add(new wxButton(this, ID_REMOVE, "Entfernen"));
    lbLayoutListEditor(this, m_list, fields, edit);

    lbUStVAMap map;
    // Only a missing file brings in the defaults; after any other outcome the list shows what the
    // read left in map.
    if (lbReadUStVAMap(database(), map) == lbUStVARead::Missing)
        map = lbUStVADefaults(accountList);
    for (const lbUStVAEntry& e : map)
        addRow(e.account, e.code);
    m_list->refresh();
    lbPlaceDialog(this);
}

wxString lbUStVAMapDia::nameOf(const wxString& account) const {
    // An account of the mapping that is absent from the account list keeps its line and just has
    // an empty name.
    const auto it = m_accounts.find(account);
    return it != m_accounts.end() ? it->second : wxString();
}

void lbUStVAMapDia::addRow(const wxString& account, const wxString& code) {
    const lbKennzahl* kz = lbFindKennzahl(code);
    int row = -1;
    // Looks for the line the account already has. Taking account 1000 a second time with another
    // code rewrites its line instead of adding one, and of two entries for 1000 in the file the
    // later one wins.
    for (int r = 0; r < m_list->rowCount() && row < 0; ++r)
        if (m_list->cell(r, COL_ACCOUNT) == account)
            row = r;
    if (row < 0)
        row = m_list->appendRow();
    m_list->setCell(row, COL_ACCOUNT, account);
    m_list->setCell(row, COL_NAME, nameOf(account));
    m_list->setCell(row, COL_KZ, code);
    m_list->setCell(row, COL_KZ_NAME, lbKennzahlName(kz));
}

lbUStVAMap lbUStVAMapDia::mapping() const {
    lbUStVAMap map;
    // Only number and code are collected, in list order; both name columns are derived again by
    // addRow() when the mapping is next loaded.
    for (int r = 0; r < m_list->rowCount(); ++r)
        map.push_back({m_list->cell(r, COL_ACCOUNT), m_list->cell(r, COL_KZ)});
    return map;
}

void lbUStVAMapDia::OnTake(wxCommandEvent&) {
    wxString account = m_account->GetValue();
    account.Trim().Trim(false);
    const int sel = m_kz->GetSelection();
    // An empty field is refused here as well, because the constructor stores no empty number.
    if (m_accounts.count(account) == 0) {
        lbMessage("Das Konto \"" + account + "\" steht nicht in der Kontenliste.", title());
        return;
    }
    if (sel == wxNOT_FOUND) {
        lbMessage(U("Bitte eine Kennzahl wählen."), title());
        return;
    }
    addRow(account, lbKennzahlen()[static_cast<std::size_t>(sel)].code);
    m_list->refresh();
    // addRow() does not tell which line it used, so the account is searched again to select it.
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->cell(r, COL_ACCOUNT) == account)
            m_list->selectOnly(r);
}

void lbUStVAMapDia::OnRemove(wxCommandEvent&) {
    const long row = m_list->firstSelected();
    if (row < 0)
        return;
    // Changes the list only. The fields keep their text, so a line removed by mistake can be put
    // back with "Übernehmen" as long as they still show it.
    m_list->deleteRow(static_cast<int>(row));
    m_list->refresh();
}

void lbUStVAMapDia::OnPick(wxCommandEvent&) {
    lbPickAccount(this, m_account, m_name);
}

void lbUStVAMapDia::OnAccountText(wxCommandEvent&) {
    wxString account = m_account->GetValue();
    account.Trim().Trim(false);
    // Runs with every change of the number, so the name stays empty until the text matches an
    // account completely.
    m_name->ChangeValue(nameOf(account));
}

void lbUStVAMapDia::OnSelect(wxListEvent& event) {
    const int row = static_cast<int>(event.GetIndex());
    if (row < 0 || row >= m_list->rowCount())
        return;
    // SetValue() sends a text event, which brings OnAccountText() to fill in the name. With
    // ChangeValue() the name of the previous account would remain.
    m_account->SetValue(m_list->cell(row, COL_ACCOUNT));
    const wxString code = m_list->cell(row, COL_KZ);
    const std::vector<lbKennzahl>& all = lbKennzahlen();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (code == all[i].code)
            m_kz->SetSelection(static_cast<int>(i));
}

bool lbUStVAMapDia::save() {
    // Takes the lines of the list; text typed into the fields but not taken over is not part of
    // them.
    if (lbWriteUStVAMap(database(), mapping()))
        return true;
    lbMessage(lbWriteErrorText(lbUStVAConfPath(database()), errno), title());
    return false;
}

void lbUStVAMapDia::OnOk(wxCommandEvent&) {
    // wxID_OK is the result on which lbUStVADia::OnMap() computes its figures again, so it is
    // given only after a successful write.
    if (save())
        EndModal(wxID_OK);
}
