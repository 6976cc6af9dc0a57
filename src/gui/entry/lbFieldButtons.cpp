#include "gui/entry/lbFieldButtons.h"

#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "gui/app/lbAbW.h"
#include "gui/entry/lbDial.h"
#include "gui/store/lbFileDialogs.h"

#include <wx/filename.h>
#include <wx/textctrl.h>

void lbPercentOrPaste(wxWindow* parent, wxTextCtrl* amount) {
    const wxString text = amount->GetValue();
    if (!text.empty()) {
        lbDial dial(parent, text);
        wxString result;
        if (dial.ShowModal() == wxID_OK && dial.GetData(result) && lbAbOb)
            lbAbOb->copyCli(result);
        return;
    }
    wxString pasted;
    if (lbAbOb && lbAbOb->pasteNr(pasted))
        amount->SetValue(pasted);
}

void lbPickVoucherInto(wxWindow* parent, wxTextCtrl* field) {
    const wxString db = (lbF && lbF->file) ? lbF->file->getDB() : wxString();
    if (db.empty())
        return;
    const wxString name = dateiInDir(db + wxFileName::GetPathSeparator() + "Belege", parent);
    if (!name.empty())
        field->SetValue(name);
}
