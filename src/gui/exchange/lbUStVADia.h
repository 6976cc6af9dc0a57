// The dialog "Umsatzsteuer-Voranmeldung" (menu "Steuer"): the Kennzahlen of
// the advance VAT return of a chosen month, quarter or year with their names
// and amounts, the check of the booked output tax, saving the figures as an
// HTML page and a CSV file, and the mapping dialog for the accounts of each
// Kennzahl (core/exchange/lbUStVA). Not modal, so that the journal and the
// ledger can be looked at beside it; one at a time.
#pragma once

#include "core/exchange/lbUStVA.h"

#include <wx/dialog.h>

class lbDateCmb;
class lbRowList;
class wxChoice;
class wxStaticText;

class lbUStVADia : public wxDialog {
public:
    enum {
        ID_PERIOD = 3430,  // month, quarter or "Gesamtjahr"
        ID_REFRESH = 3431, // "Aktualisieren"
        ID_MAP = 3432,     // "Kennzahlen zuordnen..."
        ID_LIST = 3433,    // the Kennzahlen
        ID_TITLE = 3434,   // "Umsatzsteuer-Voranmeldung März 2026 (Zeitraum 03)"
        ID_CHECK = 3435,   // the check of the booked output tax
        ID_HINTS = 3436,   // accounts not in the account list, unreadable sheets
        ID_HTML = 3437,    // "Html speichern"
        ID_CSV = 3438,     // "CSV speichern"
    };
    // Entries of the period choice after the twelve months.
    static constexpr int kFirstQuarter = 12; // "1. Quartal" ... "4. Quartal"
    static constexpr int kWholeYear = 16;    // "Gesamtjahr"

    // Opens on the month before today (December of the last year in
    // January) and computes its figures.
    explicit lbUStVADia(wxWindow* parent);
    ~lbUStVADia() override;

    // The period the selectors name.
    lbUStVAPeriod selectedPeriod() const;
    // Computes the figures of the selected period afresh (the mapping file
    // is made with the defaults when it is missing) and shows them.
    void compute();

    const lbUStVAResult& result() const { return m_result; }
    lbRowList* list() const { return m_list; }

    void OnPeriod(wxCommandEvent& event);
    void OnMap(wxCommandEvent& event);
    void OnHtml(wxCommandEvent& event);
    void OnCsv(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

private:
    void close();

    lbDateCmb* m_year = nullptr;
    wxChoice* m_period = nullptr;
    lbRowList* m_list = nullptr;
    wxStaticText* m_title = nullptr;
    wxStaticText* m_check = nullptr;
    wxStaticText* m_hints = nullptr;
    lbUStVAResult m_result;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog: the one already open raised, else a new one.
lbUStVADia* lbShowUStVA(wxWindow* parent);
// The dialog while it is open, else null.
lbUStVADia* lbOpenUStVA();
