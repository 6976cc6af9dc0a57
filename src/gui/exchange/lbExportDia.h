// What the two export dialogs of the menu "Export" share: the year, the
// target directory with its chooser ("…"), "Exportieren" and "Schließen",
// and under them what the last export did. "Exportieren" checks the fields
// (the dialog's own check first), asks before exporting months that are not
// sealed, runs the export and shows its message; nothing typed is lost when
// it is refused. Modal.
#pragma once

#include "core/exchange/lbExport.h"

#include <wx/dialog.h>

class lbDateCmb;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class lbExportDia : public wxDialog {
public:
    enum {
        ID_DIR = 3460,      // "Zielverzeichnis"
        ID_PICK_DIR = 3461, // "…": the directory chooser
        ID_EXPORT = 3462,   // "Exportieren"
        ID_RESULT = 3463,   // what the last export did
    };

    // "Exportieren": true when the files were written.
    bool exportNow();
    const lbExportResult& result() const { return m_result; }
    int year() const;

    void OnExport(wxCommandEvent& event);
    void OnPickDir(wxCommandEvent& event);

protected:
    lbExportDia(wxWindow* parent, const wxString& title);
    // Lays the dialog out: "Jahr" and the rows of fields, the target
    // directory, the buttons, the result.
    void finish(wxSizer* fields);
    // The row "Jahr" with the year selector set to year.
    wxSizer* yearRow(int year);

    // The month exported (0 .. 11), -1 for the whole year.
    virtual int month0() const { return -1; }
    // Checks and keeps the fields before the export (the options written):
    // a German message when they cannot be used, else empty.
    virtual wxString prepare(const wxString& db, const wxString& dir) = 0;
    virtual lbExportResult run(const wxString& db, const wxString& dir) = 0;

    wxString database() const;
    wxString directory() const;
    wxTextCtrl* m_dir = nullptr;

private:
    lbDateCmb* m_year = nullptr;
    wxStaticText* m_resultText = nullptr;
    lbExportResult m_result;

    wxDECLARE_EVENT_TABLE();
};
