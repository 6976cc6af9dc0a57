/*
 * Lists the lines of the template file and removes whole templates from the copy in memory. List
 * row r shows m_fileLines[r], which is why a selected row can be used as an index and why fillList
 * rebuilds the whole list after a deletion. Deleting only changes m_fileLines and sets m_modified;
 * the file is written when saveVorl is called from outside the dialog.
 */
#include "gui/entry/lbVorlD.h"

#include "core/app/lbFu.h"
#include "core/entry/lbVorlF.h"
#include "core/store/lbTables.h"
#include "gui/app/lbDialogs.h"
#include "gui/store/lbColumnWidths.h"
#include "gui/store/lbRowList.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {
// Shown while no template is selected: at the start and again after a deletion.
const char* const kNoName = "xxxxxxx";
} // namespace

wxBEGIN_EVENT_TABLE(lbVorlD, wxDialog)
    EVT_LIST_ITEM_SELECTED(lbID_VORLD_LIST, lbVorlD::OnSelect)
    EVT_BUTTON(lbID_VORLD_DELETE, lbVorlD::OnDelete)
wxEND_EVENT_TABLE()

lbVorlD::lbVorlD(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Vorlage", wxDefaultPosition, wxSize(860, 600)) {
    SetBackgroundColour(wxColour(221, 221, 255));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, lbID_VORLD_DELETE, wxString::FromUTF8("Vorlage löschen")));
    row->AddSpacer(20);
    m_name = new wxStaticText(this, lbID_VORLD_NAME, kNoName);
    row->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxLEFT, 5);
    top->AddSpacer(5);

    m_list = new lbRowList(this, lbID_VORLD_LIST, wxDefaultPosition, wxSize(-1, 400),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->addColumn("Name", 70);
    m_list->addColumn("Zeile", 30);
    const lbColumn* table = (lbF && lbF->grux) ? lbF->grux : stGrux;
    // Amount columns (code 5) as in the entry window's lines.
    for (int i = 0; table[i].heading[0]; ++i)
        if (table[i].code == 5)
            m_list->addAmountColumn(table[i].heading, std::min<int>(table[i].width, 75));
        else
            m_list->addColumn(table[i].heading, std::min<int>(table[i].width, 75));
    lbRememberColumnWidths(m_list, "Vorlagen");
    top->Add(m_list, 1, wxEXPAND);
    top->AddSpacer(5);

    auto* end = lbOkCancelRow(this, 20);
    top->Add(end, 0, wxLEFT | wxBOTTOM, 5);
    SetSizer(top);
    // Reading fills the list at once, so the columns must be there already.
    readVorl();
    lbPlaceDialog(this);
}

int lbVorlD::readVorl() {
    // An unreadable file shows as empty; nothing can be deleted from it,
    // so it is never written over.
    lbVorlF::readLines(m_fileLines);
    fillList();
    return m_list->rowCount();
}

bool lbVorlD::saveVorl() {
    return lbVorlF::saveLines(m_fileLines);
}

void lbVorlD::fillList() {
    m_list->deleteAll();
    for (const wxString& line : m_fileLines) {
        const int r = m_list->appendRow();
        const wxArrayString pieces = lbVorlF::splitLine(line);
        // Pieces go into the columns by position: the first two stand under "Name" and "Zeile",
        // the others under the table's headings.
        for (size_t c = 0; c < pieces.size(); ++c)
            m_list->setCell(r, static_cast<int>(c), pieces[c]);
    }
    m_list->refresh();
    // The rows may have been renumbered, so an old index could point at another template's line.
    m_selected = -1;
}

void lbVorlD::OnSelect(wxListEvent& event) {
    m_selected = static_cast<int>(event.GetIndex());
    if (m_selected < 0 || m_selected >= static_cast<int>(m_fileLines.size()))
        return;
    m_selectedName = lbVorlF::lineName(m_fileLines[m_selected]);
    // SetLabelText shows an ampersand in a name as it is; SetLabel would take it as a shortcut
    // mark.
    m_name->SetLabelText(m_selectedName);
    Layout();
}

void lbVorlD::OnDelete(wxCommandEvent&) {
    if (m_selected < 0)
        return;
    // Removal goes by name, not by row: selecting one line of a three-line template removes all
    // three. If nothing was removed, the list and m_modified stay as they are.
    if (lbVorlF::dropTemplate(m_fileLines, m_selectedName) > 0) {
        m_modified = true;
        fillList();
        m_name->SetLabelText(kNoName);
        Layout();
    }
}
