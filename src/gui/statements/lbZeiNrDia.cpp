/*
 * Shows accounts beside the statement line they feed and passes the user's distributions on to the
 * statement window. A form's constructor builds the controls with create(), and prepList() then
 * fills m_rows, which showRows() copies into two list boxes with matching indices. After an
 * accepted distribution OnProz() refreshes the rows from the tree's records and tells the window
 * at once, while saving waits for finish(). Both ways of closing end in finish(), which saves,
 * reports the end and destroys the dialog.
 */
#include "gui/statements/lbZeiNrDia.h"

#include "core/statements/lbBiDa.h"
#include "core/statements/lbLineEdit.h"
#include "core/statements/lbStTree.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbLook.h"
#include "gui/statements/lbBProzDia.h"
#include "gui/statements/lbStWin.h"

#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

lbZeiNrDia::lbZeiNrDia(lbStWin* window, lbStTree& tree)
    : wxDialog(window, wxID_ANY, "Konten den Zeilen zuordnen", wxDefaultPosition, wxSize(1100, 500),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_window(window), m_tree(tree) {
    SetBackgroundColour(wxColour(187, 187, 187));
    // The labels are fetched once at opening; prepList() and the distribution dialog both work
    // with this copy.
    m_tree.zehnZeiTxt(m_labels);
}

// Has to be called from a derived constructor: while the base constructor runs, the virtual
// addTypeButtons() still resolves to the empty base version and the buttons of the form would be
// missing.
void lbZeiNrDia::create() {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    addTypeButtons(buttons);
    buttons->Add(new wxButton(this, lbID_ZEI_DISTRIBUTE, "verteilen"));
    buttons->AddSpacer(30);
    buttons->Add(new wxButton(this, lbID_ZEI_END, "beenden"));

    m_accounts = new wxListBox(this, lbID_ZEI_ACCOUNTS, wxDefaultPosition, wxSize(380, -1), 0, nullptr,
                               wxLB_SINGLE | wxLB_HSCROLL);
    m_lines = new wxListBox(this, lbID_ZEI_LINES, wxDefaultPosition, wxSize(600, -1), 0, nullptr,
                            wxLB_SINGLE | wxLB_HSCROLL);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(m_accounts, 2, wxEXPAND);
    lists->AddSpacer(8);
    lists->Add(m_lines, 3, wxEXPAND);

    m_leftOut = new wxStaticText(this, lbID_ZEI_LEFT_OUT, " ");
    m_leftOut->SetForegroundColour(lbWarningText());

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(buttons, 0, wxALL, 8);
    box->Add(m_leftOut, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    box->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(box);
    // No wider or taller than the screen's free area (a 1024x768 screen).
    wxSize size = GetSize();
    // Each dimension is cut on its own: 1100x500 on a free area of 1024x740 becomes 1024x500.
    size.DecTo(wxGetClientDisplayRect().GetSize());
    SetSize(size);
    lbPlaceDialog(this);

    Bind(wxEVT_BUTTON, &lbZeiNrDia::OnProz, this, lbID_ZEI_DISTRIBUTE);
    Bind(wxEVT_BUTTON, &lbZeiNrDia::OnEnd, this, lbID_ZEI_END);
    Bind(wxEVT_LISTBOX, &lbZeiNrDia::OnSelect, this, lbID_ZEI_ACCOUNTS);
    Bind(wxEVT_LISTBOX, &lbZeiNrDia::OnSelect, this, lbID_ZEI_LINES);
    Bind(wxEVT_CLOSE_WINDOW, &lbZeiNrDia::OnClose, this);
}

void lbZeiNrDia::prepList(const wxString& type) {
    std::vector<wxString> leftOut;
    for (const lbUnassignedAccount& a : m_tree.unassigned())
        if (a.type == type)
            leftOut.push_back(a.number);
    // The numbers of the left-out accounts go in separately so that fill() can place them first;
    // firstCount() then gives the number for the notice.
    m_rows.fill(lbLineAccounts::offeredLines(lbStWin::data(), type), m_tree.records(), m_labels, type,
                leftOut);
    const int n = m_rows.firstCount();
    m_leftOut->SetLabel(
        n == 0   ? wxString(" ")
        : n == 1 ? wxString::FromUTF8("1 Konto mit Saldo steht auf keiner Zeile (oben in der Liste).")
                 : wxString::Format(wxString::FromUTF8("%d Konten mit Saldo stehen auf keiner Zeile "
                                                       "(oben in der Liste)."),
                                    n));
    showRows(0);
}

// Refills both lists from m_rows and selects one row in both. The index is clamped, so with 5 rows
// a select of 9 becomes 4 and a negative one becomes 0. Without rows nothing is selected, and
// std::clamp must not be reached, as its upper bound would be -1.
void lbZeiNrDia::showRows(int select) {
    wxArrayString accounts, lines;
    for (int k = 0; k < m_rows.count(); ++k) {
        accounts.Add(m_rows.accountText(k));
        lines.Add(m_rows.lineText(k));
    }
    m_accounts->Set(accounts);
    m_lines->Set(lines);
    if (m_rows.count() > 0) {
        const int k = std::clamp(select, 0, m_rows.count() - 1);
        m_accounts->SetSelection(k);
        m_lines->SetSelection(k);
    }
}

void lbZeiNrDia::OnSelect(wxCommandEvent& event) {
    // Row k of both lists is the same account.
    const int k = event.GetSelection();
    if (k != wxNOT_FOUND) {
        // SetSelection() sends no wxEVT_LISTBOX, so mirroring the selection does not call this
        // handler again.
        m_accounts->SetSelection(k);
        m_lines->SetSelection(k);
    }
}

void lbZeiNrDia::OnProz(wxCommandEvent&) {
    const int k = m_accounts->GetSelection();
    if (k == wxNOT_FOUND || k >= m_rows.count()) {
        lbMessage(wxString::FromUTF8("Keine Zeile angewählt!"),
                  m_tree.kind() == 0 ? lbGuvTitle : lbBilanzTitle);
        return;
    }
    // The number is copied because refresh() may put the account at another index; find() looks it
    // up again afterwards.
    const wxString number = m_rows.row(k).number;
    lbBProzDia dlg(this, m_labels, m_tree.getsKoLi(), m_rows.distributionText(k));
    if (dlg.ShowModal() != wxID_OK)
        return;
    // The distribution is taken over before refresh() and before the window is told, so that both
    // work with the new state.
    dlg.getProzList();
    m_changed = true;
    m_rows.refresh(m_tree.records());
    showRows(m_rows.find(number));
    m_window->assignmentChanged();
}

void lbZeiNrDia::OnEnd(wxCommandEvent&) {
    finish();
}

void lbZeiNrDia::OnClose(wxCloseEvent&) {
    finish();
}

// Saves only after a distribution, and under the empty name, which stands for the current file.
void lbZeiNrDia::finish() {
    if (m_finished)
        return;
    // Set before saveList(), whose message can let further events in, and before Destroy(), which
    // for a top-level window only queues the deletion. A second close event then returns at once
    // instead of saving and reporting twice.
    m_finished = true;
    if (m_changed)
        m_window->saveList(wxString());
    Hide();
    m_window->assignmentClosed();
    Destroy();
}

lbBKZeiNrDia::lbBKZeiNrDia(lbStWin* window, lbStTree& tree) : lbZeiNrDia(window, tree) {
    create();
    for (const char* type : {"EFA", "EFE"})
        for (const lbUnassignedAccount& a : tree.unassigned())
            if (a.type == type) {
                // prepList() takes in all accounts of the type, so the first match is enough.
                // Without the return, a later match in "EFE" would replace the expense list.
                prepList(type);
                return;
            }
}

// Runs inside create() before the list boxes exist; the handlers touch them only on a click, when
// construction is complete.
void lbBKZeiNrDia::addTypeButtons(wxSizer* row) {
    row->Add(new wxButton(this, lbID_ZEI_EXPENSE, "Aufwand"));
    row->AddSpacer(6);
    row->Add(new wxButton(this, lbID_ZEI_INCOME, "Ertrag"));
    row->AddSpacer(30);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { prepList("EFA"); }, lbID_ZEI_EXPENSE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { prepList("EFE"); }, lbID_ZEI_INCOME);
}

lbBBZeiNrDia::lbBBZeiNrDia(lbStWin* window, lbStTree& tree, bool aktiva) : lbZeiNrDia(window, tree) {
    create();
    prepList(aktiva ? "BSA" : "BSP");
}
