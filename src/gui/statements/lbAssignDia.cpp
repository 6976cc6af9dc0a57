/*
 * Finds accounts that stand on no line of the structure files and writes the chosen assignments
 * back. lbAssignUnassigned shows the dialog, lbOfferAssignment asks a single question; both build
 * a local plan with lbBuildAssignPlan and hand it to applyPlan only after consent. The dialog
 * keeps a reference to its caller's plan and changes it with each pick, so cancelling needs no
 * undo: the plan is simply dropped. Plan items are addressed by index throughout, and list rows
 * use the same index.
 */
#include "gui/statements/lbAssignDia.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"
#include "core/store/lbText.h"
#include "gui/accounts/lbKList.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/statements/lbStWin.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <set>

namespace {

const char* const kTitle = "Nicht zugeordnete Konten zuordnen";

// The accounts of the account list as the accounts window holds it (with
// edits not yet saved), else as the file holds it.
std::vector<lbStAccount> accountList() {
    // The open accounts window takes precedence, so an account just entered there but not yet
    // saved is found as well.
    if (glKList)
        return lbStAccountsOf(*glKList);
    lbMemRows rows(15);
    wxString path;
    // Without a file object or a path the rows stay as constructed and are passed on like that; no
    // message is shown here.
    if (lbF && lbF->file && lbKO && lbKO->getKFile(path))
        lbF->file->readCSVFile(path, rows, false);
    return lbStAccountsOf(rows);
}

// Writes the plan, says what was written or failed, and shows the statement
// windows again that show a file without unsaved edits.
void applyPlan(lbStAssignPlan& plan) {
    wxArrayString written, errors;
    // One run can fill both arrays, since some files may be written while others fail. The
    // failures are then shown first, followed by the successes.
    const int assigned = plan.apply(written, errors);
    if (!errors.empty())
        lbMessage(wxJoin(errors, '\n'), kTitle);
    if (!written.empty())
        lbMessage(wxString::Format(U("%d Zuordnungen gespeichert in:\n"), assigned) + wxJoin(written, '\n'),
                  kTitle);
    lbNotebook* notebook = glFrame && glFrame->panel() ? glFrame->panel()->notebook() : nullptr;
    for (int kind : {7, 8}) {
        // The cast gives null when there is no such window or it has another type. A window whose
        // assignment dialog is open is skipped too, because that dialog works on the model that
        // showList would load anew.
        auto* window = notebook ? dynamic_cast<lbStWin*>(notebook->getNWin(kind)) : nullptr;
        if (window && !window->changed() && !window->assignDialog())
            window->showList();
    }
}

} // namespace

// Hands the two remembered file names, index 0 for profit and loss and 1 for the balance sheet, to
// lbStFilesInUse. Without a configuration both names stay empty. An empty accounts vector means
// the whole account list, so a caller holding a possibly empty list of new accounts has to return
// beforehand, as lbOfferAssignment does.
void lbBuildAssignPlan(lbStAssignPlan& plan, const std::vector<lbStAccount>& accounts) {
    wxString profitAndLoss, balanceSheet;
    if (lbF && lbF->file && lbF->file->conf()) {
        lbF->file->conf()->bzGetGXml(profitAndLoss, 0);
        lbF->file->conf()->bzGetGXml(balanceSheet, 1);
    }
    plan.build(lbStFilesInUse(profitAndLoss, balanceSheet), accounts.empty() ? accountList() : accounts);
}

lbAssignDia::lbAssignDia(wxWindow* parent, lbStAssignPlan& plan)
    : wxDialog(parent, wxID_ANY, kTitle, wxDefaultPosition, wxSize(900, 500),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_plan(plan) {
    SetBackgroundColour(wxColour(187, 187, 187));
    const int n = static_cast<int>(plan.items().size());
    std::set<wxString> numbers; // an account may be missing from several files
    for (const lbStAssignPlan::Item& item : plan.items())
        numbers.insert(item.number);
    wxString note = numbers.size() == 1
                        ? U("1 Konto steht auf keiner Zeile.")
                        : wxString::Format(U("%zu Konten stehen auf keiner Zeile."), numbers.size());
    note += wxString::Format(
        U(" Vorschlag: die Zeile des Kontos mit der längsten gleichen Nummer (%d Vorschläge)."),
        plan.proposals());
    for (const lbStAssignPlan::File& f : plan.files())
        if (!f.problem.empty())
            note += "\n" + f.problem;
    wxArrayString rows;
    // Rows are added in item order and the list box is not sorted, so a list selection is directly
    // the item index that showChoices, choose and rowText expect.
    for (int k = 0; k < n; ++k)
        rows.Add(rowText(k));
    m_rows = new wxListBox(this, lbID_ASSIGN_ROWS, wxDefaultPosition, wxSize(860, 320), rows,
                           wxLB_SINGLE | wxLB_HSCROLL);
    m_line = new wxChoice(this, lbID_ASSIGN_LINE, wxDefaultPosition, wxSize(700, -1));
    auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
    lineRow->Add(new wxStaticText(this, wxID_ANY, "Zeile:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    lineRow->Add(m_line, 1, wxEXPAND);
    auto* buttons = lbOkCancelRow(this, 20);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(this, lbID_ASSIGN_NOTE, note), 0, wxALL, 8);
    box->Add(m_rows, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    box->Add(lineRow, 0, wxEXPAND | wxALL, 8);
    box->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(box);
    lbFitToScreen(this);
    m_rows->Bind(wxEVT_LISTBOX, &lbAssignDia::OnRow, this);
    m_line->Bind(wxEVT_CHOICE, &lbAssignDia::OnLine, this);
    if (n > 0) {
        // Setting the selection from code sends no wxEVT_LISTBOX, so OnRow does not run and the
        // choices of the first row are filled in explicitly.
        m_rows->SetSelection(0);
        showChoices(0);
    }
    lbPlaceDialog(this);
}

// k must be a valid item index; it is not checked here. A line below 0 stands for no assignment.
// The text is built from the plan's current state, so calling this again after choose gives the
// new row text.
wxString lbAssignDia::rowText(int k) const {
    const lbStAssignPlan::Item& item = m_plan.items()[static_cast<std::size_t>(k)];
    const wxString line = item.line >= 0 ? m_plan.lineLabel(k, item.line) : U("(keine Zeile)");
    return m_plan.files()[static_cast<std::size_t>(item.file)].ref.name + " | " + item.number + " " +
           item.name + U(" → ") + line;
}

void lbAssignDia::showChoices(int k) {
    m_choices = m_plan.choices(k);
    m_line->Clear();
    m_line->Append(U("(keine Zeile)"));
    int selected = 0;
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        m_line->Append(m_plan.lineLabel(k, m_choices[i]));
        if (m_choices[i] == m_plan.items()[static_cast<std::size_t>(k)].line)
            selected = static_cast<int>(i) + 1;
    }
    m_line->SetSelection(selected);
}

void lbAssignDia::OnRow(wxCommandEvent& event) {
    if (event.GetSelection() != wxNOT_FOUND)
        showChoices(event.GetSelection());
}

void lbAssignDia::OnLine(wxCommandEvent& event) {
    const int k = m_rows->GetSelection();
    const int c = event.GetSelection();
    if (k == wxNOT_FOUND || c == wxNOT_FOUND)
        return;
    // Position 0 becomes -1, the plan's mark for no line; position 2 reads m_choices[1]. This
    // relies on m_choices belonging to the selected row, which OnRow keeps true.
    m_plan.choose(k, c == 0 ? -1 : m_choices[static_cast<std::size_t>(c - 1)]);
    // Must follow choose, because rowText reads the line from the plan.
    m_rows->SetString(static_cast<unsigned>(k), rowText(k));
}

void lbAssignUnassigned(wxWindow* parent) {
    if (lbDatabasePath().empty())
        return;
    lbStAssignPlan plan;
    lbBuildAssignPlan(plan);
    // An empty plan has two causes, told apart by the files: either there are no structure files,
    // or no account is missing from them.
    if (plan.items().empty()) {
        wxString text = U("Jedes Konto steht auf einer Zeile der Strukturdateien.");
        if (plan.files().empty())
            text = U("Keine Strukturdateien in \"Bilanz/XML\" und \"Bilanz/BDF\".");
        lbMessage(text, kTitle);
        return;
    }
    lbAssignDia dlg(parent, plan);
    if (dlg.ShowModal() == wxID_OK)
        applyPlan(plan);
}

void lbOfferAssignment(wxWindow*, const std::vector<lbStAccount>& accounts) {
    // The check for an empty vector matters: lbBuildAssignPlan would otherwise take the whole
    // account list and offer old accounts as new ones.
    if (accounts.empty() || lbDatabasePath().empty())
        return;
    lbStAssignPlan plan;
    lbBuildAssignPlan(plan, accounts);
    if (plan.proposals() == 0)
        return;
    wxString text = accounts.size() == 1 ? "Konto " + accounts[0].number + " den Zeilen zuordnen?\n"
                                         : U("Die neuen Konten den Zeilen zuordnen?\n");
    int shown = 0;
    for (int k = 0; k < static_cast<int>(plan.items().size()); ++k) {
        const lbStAssignPlan::Item& item = plan.items()[static_cast<std::size_t>(k)];
        if (item.proposed < 0)
            continue;
        // The question lists 12 proposals at most. With 15 of them the thirteenth raises shown to
        // 13, adds "… und 3 weitere" and ends the loop.
        if (++shown > 12) {
            text += wxString::Format(U("\n… und %d weitere"), plan.proposals() - 12);
            break;
        }
        text += "\n" + plan.files()[static_cast<std::size_t>(item.file)].ref.name + ": " + item.number +
                U(" → ") + plan.lineLabel(k, item.proposed) + " (wie " + item.neighbour + ")";
    }
    // The user cannot change single lines here, so the plan is applied just as it was built.
    if (lbAskYes(text, kTitle))
        applyPlan(plan);
}
