/*
 * Shows the file-open chooser and hands back bare file names; the voucher pick starts it in the
 * database's own directory and puts the name into a text field.
 */
#include "gui/store/lbFileDialogs.h"

#include "core/app/lbFu.h"
#include "core/store/lbFile.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

wxString dateiInDir(const wxString& dir, wxWindow* parent) {
    wxFileDialog dlg(parent, "Datei", dir, wxString(), "Alle Dateien ( *.* )|*.*", wxFD_OPEN);
    if (dlg.ShowModal() != wxID_OK)
        return wxString();
    return wxFileName(dlg.GetPath()).GetFullName();
}

bool lbPickVoucherInto(wxWindow* parent, wxTextCtrl* field) {
    const wxString vouchers = lbPaths().below("Belege");
    if (vouchers.empty() || !field)
        return false;
    // Reached only with a directory and a field; cancelling gives an empty name.
    const wxString name = dateiInDir(vouchers, parent);
    if (name.empty())
        return false;
    field->SetValue(name);
    return true;
}
