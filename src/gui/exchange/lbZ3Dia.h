// The dialog "Datenträgerüberlassung (Z3)" (menu "Export"): the data of a
// year for a tax audit (core/exchange/lbZ3) into a chosen directory, with the
// DTD of the Beschreibungsstandard the user supplies ("DTD-Datei"); both
// remembered in "Vorlagen/Z3.conf". Opens on the last year.
#pragma once

#include "gui/exchange/lbExportDia.h"

class lbZ3Dia : public lbExportDia {
public:
    enum {
        ID_DTD = 3480,      // "DTD-Datei"
        ID_PICK_DTD = 3481, // "…": the file chooser
    };

    explicit lbZ3Dia(wxWindow* parent);

    void OnPickDtd(wxCommandEvent& event);

protected:
    wxString prepare(const wxString& db, const wxString& dir) override;
    lbExportResult run(const wxString& db, const wxString& dir) override;

private:
    wxString dtd() const;

    wxTextCtrl* m_dtd = nullptr;

    wxDECLARE_EVENT_TABLE();
};
