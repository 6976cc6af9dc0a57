/*
 * Shows the change log of the open database in a list that is filled once, when the dialog is
 * built. The columns come from the core's table and get their start widths here.
 */
#include "gui/audit/lbLogDia.h"

#include "core/app/lbFu.h"
#include "core/audit/lbAudit.h"
#include "gui/app/lbDialogs.h"
#include "gui/store/lbColumnWidths.h"
#include "gui/store/lbRowList.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>

#include <algorithm>

lbLogDia::lbLogDia(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Protokoll", wxDefaultPosition,
               wxSize(std::min(1120, wxGetClientDisplayRect().GetWidth()), 460),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    m_list = new lbRowList(this, ID_LIST, wxDefaultPosition, wxDefaultSize, wxLC_HRULES | wxLC_VRULES);
    m_list->SetBackgroundColour(wxColour(255, 255, 221));
    // The core's column count sizes the array: a column added there gets width 0 until a width is
    // added here.
    const int widths[lbChangeLogColumnCount] = {45, 140, 210, 190, 100, 290, 120};
    for (int c = 0; c < lbChangeLogColumnCount; ++c)
        m_list->addColumn(lbChangeLogColumns[c], widths[c]);
    lbRememberColumnWidths(m_list, "Protokoll");
    lbReadChangeLog(lbDatabasePath(), *m_list);
    // The newest event is the last row, so the list opens scrolled to its end; an empty log has no
    // row to scroll to.
    if (m_list->rowCount() > 0)
        m_list->EnsureVisible(m_list->rowCount() - 1);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(m_list, 1, wxEXPAND | wxALL, 8);
    box->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizer(box);
    Layout();
    lbPlaceDialog(this);
}
