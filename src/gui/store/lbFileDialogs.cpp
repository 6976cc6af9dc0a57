#include "gui/store/lbFileDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

wxString dateiInDir(const wxString& dir, wxWindow* parent) {
    wxFileDialog dlg(parent, "Datei", dir, wxString(), "Alle Dateien ( *.* )|*.*", wxFD_OPEN);
    if (dlg.ShowModal() != wxID_OK)
        return wxString();
    return wxFileName(dlg.GetPath()).GetFullName();
}
