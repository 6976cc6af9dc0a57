/*
 * Edits the mapping from the program's accounts to DATEV accounts. The list cells are the working
 * copy: the constructor fills them from the account list and the mapping, selecting a row copies
 * it into the fields, OnTake writes the fields back and OnDefaults fills in proposals. Only OK
 * turns the cells into a mapping again and writes it, so closing the window another way drops the
 * changes.
 */
#include "gui/exchange/lbDatevMapDia.h"

#include "core/accounts/lbAccountList.h"
#include "core/app/lbFu.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"
#include "gui/app/lbDialogs.h"
#include "gui/store/lbRowList.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>

wxBEGIN_EVENT_TABLE(lbDatevMapDia, wxDialog)
    EVT_LIST_ITEM_SELECTED(lbDatevMapDia::ID_LIST, lbDatevMapDia::OnSelect)
    EVT_BUTTON(lbDatevMapDia::ID_TAKE, lbDatevMapDia::OnTake)
    EVT_BUTTON(lbDatevMapDia::ID_DEFAULTS, lbDatevMapDia::OnDefaults)
    EVT_BUTTON(wxID_OK, lbDatevMapDia::OnOk)
wxEND_EVENT_TABLE()

namespace {

// Built on first use and kept for the program's run, so handing out a reference is sound.
const wxString& title() {
    static const wxString text = "DATEV-Zuordnung";
    return text;
}

// Parallel to the entries of m_automatic: 0 none, 1 AM, 2 AV. OnTake indexes it with the selection
// and OnSelect maps back, so all three have to change together.
const char* const kMarks[] = {"", "AM", "AV"};

} // namespace

lbDatevMapDia::lbDatevMapDia(wxWindow* parent, int chart)
    : wxDialog(parent, wxID_ANY, title(), wxDefaultPosition, wxSize(900, 560),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_chart(chart) {
    SetBackgroundColour(wxColour(221, 221, 255));
    const wxString db = lbDatabasePath();
    // Kept in a member because OnDefaults derives its proposals from it later.
    lbReadTextFile(lbDbPaths(db).accountList(), m_accountList);

    m_list = new lbRowList(this, ID_LIST, wxDefaultPosition, wxSize(-1, 320),
                           wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    m_list->SetBackgroundColour(wxColour(255, 255, 221));
    m_list->addColumn("Konto", 80);
    m_list->addColumn("Name", 330);
    m_list->addColumn("DATEV-Konto", 100);
    m_list->addColumn("Automatik", 80);
    m_list->addColumn("Bemerkung", 260);

    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    m_account =
        new wxTextCtrl(this, ID_ACCOUNT, wxString(), wxDefaultPosition, wxSize(80, -1), wxTE_READONLY);
    fields->Add(new wxStaticText(this, wxID_ANY, "Konto"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fields->Add(m_account, 0, wxRIGHT, 12);
    fields->Add(new wxStaticText(this, wxID_ANY, "DATEV-Konto"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_datev = new wxTextCtrl(this, ID_DATEV, wxString(), wxDefaultPosition, wxSize(90, -1));
    fields->Add(m_datev, 0, wxRIGHT, 12);
    fields->Add(new wxStaticText(this, wxID_ANY, "Automatik"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_automatic = new wxChoice(this, ID_AUTOMATIC);
    m_automatic->Append(U("keine"));
    m_automatic->Append(U("AM (Umsatzsteuer)"));
    m_automatic->Append(U("AV (Vorsteuer)"));
    m_automatic->SetSelection(0);
    fields->Add(m_automatic, 0, wxRIGHT, 12);
    fields->Add(new wxStaticText(this, wxID_ANY, "Bemerkung"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_remark = new wxTextCtrl(this, ID_REMARK);
    fields->Add(m_remark, 1);

    auto* edit = new wxBoxSizer(wxHORIZONTAL);
    edit->Add(new wxButton(this, ID_TAKE, U("Übernehmen")), 0, wxRIGHT, 8);
    edit->Add(new wxButton(this, ID_DEFAULTS, "Vorgaben " + lbDatevChartName(chart)));
    lbLayoutListEditor(this, m_list, fields, edit);

    // Every account of the list, then accounts of the mapping the list lacks.
    for (const auto& [nr, name] : lbAccountsOfList(m_accountList)) {
        // If the list names a number twice, the first name stays; rowOf would never find a second
        // row.
        if (rowOf(nr) >= 0)
            continue;
        const int r = m_list->appendRow();
        m_list->setCell(r, COL_ACCOUNT, nr);
        m_list->setCell(r, COL_NAME, name);
    }
    lbDatevMap map;
    // Proposals come in by themselves only when no mapping is stored. Otherwise accounts without
    // an entry stay empty until the user asks for the defaults.
    if (lbReadDatevMap(db, map) == lbDatevRead::Missing)
        map = lbDatevDefaults(chart, m_accountList);
    for (const lbDatevMapEntry& e : map) {
        int r = rowOf(e.account);
        if (r < 0) {
            r = m_list->appendRow();
            m_list->setCell(r, COL_ACCOUNT, e.account);
        }
        m_list->setCell(r, COL_DATEV, e.datev);
        m_list->setCell(r, COL_AUTOMATIC, e.automatic);
        m_list->setCell(r, COL_REMARK, e.remark);
    }
    m_list->refresh();
    lbPlaceDialog(this);
}

// Compares the numbers as text, so 0100 and 100 are two accounts. -1 means that no row has the
// account.
int lbDatevMapDia::rowOf(const wxString& account) const {
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->cell(r, COL_ACCOUNT) == account)
            return r;
    return -1;
}

// A row counts if it has a DATEV account or a remark, so an account with a remark alone is saved
// with an empty target. Rows with neither are left out.
lbDatevMap lbDatevMapDia::mapping() const {
    lbDatevMap map;
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (!m_list->cell(r, COL_DATEV).empty() || !m_list->cell(r, COL_REMARK).empty())
            map.push_back({m_list->cell(r, COL_ACCOUNT), m_list->cell(r, COL_DATEV),
                           m_list->cell(r, COL_AUTOMATIC), m_list->cell(r, COL_REMARK)});
    return map;
}

void lbDatevMapDia::OnSelect(wxListEvent& event) {
    const int row = static_cast<int>(event.GetIndex());
    if (row < 0 || row >= m_list->rowCount())
        return;
    // ChangeValue fills the fields without sending text events.
    m_account->ChangeValue(m_list->cell(row, COL_ACCOUNT));
    m_datev->ChangeValue(m_list->cell(row, COL_DATEV));
    const wxString mark = m_list->cell(row, COL_AUTOMATIC);
    // The reverse of kMarks; a mark other than AM or AV shows as "keine".
    m_automatic->SetSelection(mark == "AM" ? 1 : mark == "AV" ? 2 : 0);
    m_remark->ChangeValue(m_list->cell(row, COL_REMARK));
}

// The row comes from the read-only account field, not from the list's selection. That field is
// empty until OnSelect has filled it, which leads to the message. The checks come before the first
// setCell, so a refused entry leaves the row as it was.
void lbDatevMapDia::OnTake(wxCommandEvent&) {
    const int row = rowOf(m_account->GetValue());
    if (row < 0) {
        lbMessage(U("Bitte zuerst ein Konto in der Liste wählen."), title());
        return;
    }
    const wxString datev = wxString(m_datev->GetValue()).Trim(true).Trim(false);
    // An empty DATEV account skips the check, as it is the way to remove an assignment.
    if (!datev.empty()) {
        const wxString problem = lbDatevAccountProblem(datev);
        if (!problem.empty()) {
            lbMessage(problem, title());
            return;
        }
    }
    // A choice without a selection gives -1, which would index in front of kMarks.
    const int mark = std::max(0, m_automatic->GetSelection());
    m_list->setCell(row, COL_DATEV, datev);
    // The mark belongs to the DATEV account and goes when that is emptied; the remark stays.
    m_list->setCell(row, COL_AUTOMATIC, datev.empty() ? wxString() : wxString(kMarks[mark]));
    m_list->setCell(row, COL_REMARK, m_remark->GetValue());
    m_list->refresh();
    m_list->selectOnly(row);
}

void lbDatevMapDia::OnDefaults(wxCommandEvent&) {
    // Walks the proposals, not the rows, so accounts without a proposal are untouched and no rows
    // are added. A DATEV account already in the list stays, unless lbDatevOtherChartProposal knows
    // the row as a proposal for the other chart. Only the cells change until OK.
    for (const lbDatevMapEntry& e : lbDatevDefaults(m_chart, m_accountList)) {
        const int r = rowOf(e.account);
        // Accounts without one, and the other chart's proposals as they were made.
        if (r < 0 ||
            (!m_list->cell(r, COL_DATEV).empty() &&
             !lbDatevOtherChartProposal({e.account, m_list->cell(r, COL_DATEV),
                                         m_list->cell(r, COL_AUTOMATIC), m_list->cell(r, COL_REMARK)},
                                        m_chart)))
            continue;
        m_list->setCell(r, COL_DATEV, e.datev);
        m_list->setCell(r, COL_AUTOMATIC, e.automatic);
        m_list->setCell(r, COL_REMARK, e.remark);
    }
    m_list->refresh();
}

// Writes the whole mapping, not just changed rows. On false the message has already been shown.
bool lbDatevMapDia::save() {
    if (lbWriteDatevMap(lbDatabasePath(), mapping()))
        return true;
    lbMessage(lbWriteErrorText(lbDatevMapPath(lbDatabasePath()), errno), title());
    return false;
}

// Without event.Skip() the dialog's own handling of OK does not run, so after a failed write the
// window stays open with its edits.
void lbDatevMapDia::OnOk(wxCommandEvent&) {
    if (save())
        EndModal(wxID_OK);
}
