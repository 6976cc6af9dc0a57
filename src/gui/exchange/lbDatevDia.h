// The dialog "DATEV-Buchungsstapel" (menu "Export"): the DATEV booking
// batches of a month or of a year (core/exchange/lbDatev) for the tax
// adviser, with the options of "Vorlagen/DATEV.conf" (Beraternummer,
// Mandantennummer, chart, transit account, Festschreibung) and the account
// mapping ("Zuordnung…"). Opens on the month before today.
#pragma once

#include "core/exchange/lbDatev.h"
#include "gui/exchange/lbExportDia.h"

class wxCheckBox;
class wxChoice;

class lbDatevDia : public lbExportDia {
public:
    enum {
        ID_MONTH = 3464,      // "Januar" .. "Dezember", "Gesamtjahr"
        ID_CONSULTANT = 3465, // "Beraternummer"
        ID_CLIENT = 3466,     // "Mandantennummer"
        ID_CHART = 3467,      // "Kontenrahmen": "SKR03", "SKR04"
        ID_TRANSIT = 3468,    // "Transitkonto"
        ID_LOCK = 3469,       // "Festschreibung im DATEV-Stapel"
        ID_MAP = 3470,        // "Zuordnung…"
    };
    static constexpr int kWholeYear = 12; // the entry "Gesamtjahr" of the month choice

    explicit lbDatevDia(wxWindow* parent);

    // The options as the fields hold them.
    lbDatevOptions options() const;

    void OnMap(wxCommandEvent& event);

protected:
    int month0() const override;
    wxString prepare(const wxString& db, const wxString& dir) override;
    lbExportResult run(const wxString& db, const wxString& dir) override;

private:
    wxChoice* m_month = nullptr;
    wxTextCtrl* m_consultant = nullptr;
    wxTextCtrl* m_client = nullptr;
    wxChoice* m_chart = nullptr;
    wxTextCtrl* m_transit = nullptr;
    wxCheckBox* m_lock = nullptr;
    lbDatevOptions m_options; // as prepare() took them
    lbDatevMap m_map;

    wxDECLARE_EVENT_TABLE();
};
