// The dialog "DATEV-Zuordnung": the DATEV account of every account of the
// account list ("Konten/DATEV-Zuordnung.csv"). A list of the accounts with
// their DATEV account, automatic mark and remark; a selected line fills the
// fields below, "Übernehmen" puts them back into it (a DATEV account that
// cannot be one is refused with a message, nothing typed is lost),
// "Vorgaben" gives the accounts without a DATEV account the proposals of the
// chart, "Ok" writes the file. Modal.
#pragma once

#include "core/exchange/lbDatev.h"

#include <wx/dialog.h>

class lbRowList;
class wxChoice;
class wxListEvent;
class wxTextCtrl;

class lbDatevMapDia : public wxDialog {
public:
    enum {
        ID_LIST = 3471,      // Konto, Name, DATEV-Konto, Automatik, Bemerkung
        ID_ACCOUNT = 3472,   // the selected account (read only)
        ID_DATEV = 3473,     // "DATEV-Konto"
        ID_AUTOMATIC = 3474, // "Automatik": "", "AM", "AV"
        ID_REMARK = 3475,    // "Bemerkung"
        ID_TAKE = 3476,      // "Übernehmen"
        ID_DEFAULTS = 3477,  // "Vorgaben"
    };
    enum { COL_ACCOUNT = 0, COL_NAME = 1, COL_DATEV = 2, COL_AUTOMATIC = 3, COL_REMARK = 4 };

    // Reads the mapping of the open database (the proposals of chart 3 or 4
    // when there is none) beside the account list.
    lbDatevMapDia(wxWindow* parent, int chart);

    // The mapping as the list holds it (lines with a DATEV account or a remark).
    lbDatevMap mapping() const;
    lbRowList* list() const { return m_list; }

    void OnSelect(wxListEvent& event);
    void OnTake(wxCommandEvent& event);
    void OnDefaults(wxCommandEvent& event);
    // Writes the list as the mapping file; a failed write is reported (false).
    bool save();
    void OnOk(wxCommandEvent& event);

private:
    int rowOf(const wxString& account) const;

    int m_chart;
    lbRowList* m_list = nullptr;
    wxTextCtrl* m_account = nullptr;
    wxTextCtrl* m_datev = nullptr;
    wxChoice* m_automatic = nullptr;
    wxTextCtrl* m_remark = nullptr;
    wxString m_accountList; // the account list's text

    wxDECLARE_EVENT_TABLE();
};
