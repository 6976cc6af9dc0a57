// The mapping dialog "Kennzahlen zuordnen": which account feeds which
// Kennzahl of the advance VAT return ("Vorlagen/UStVA.conf"). A list of the
// mapped accounts with their names and Kennzahlen; an account typed or
// picked ("<>", the account picker) and a Kennzahl chosen from the list of
// the form's Kennzahlen with their German names are taken over with
// "Übernehmen", a selected line is removed with "Entfernen"; "Ok" writes the
// file. Modal.
#pragma once

#include "core/exchange/lbUStVA.h"

#include <wx/dialog.h>

#include <map>

class lbRowList;
class wxChoice;
class wxListEvent;
class wxTextCtrl;

class lbUStVAMapDia : public wxDialog {
public:
    enum {
        ID_LIST = 3440,    // account, name, Kz, Bezeichnung
        ID_ACCOUNT = 3441, // the account number
        ID_PICK = 3442,    // "<>": the account picker
        ID_NAME = 3443,    // the account's name (read only)
        ID_KZ = 3444,      // the Kennzahl
        ID_TAKE = 3445,    // "Übernehmen"
        ID_REMOVE = 3446,  // "Entfernen"
    };
    enum { COL_ACCOUNT = 0, COL_NAME = 1, COL_KZ = 2, COL_KZ_NAME = 3 };

    // Reads the mapping file of the open database (or the defaults when
    // there is none) into the list.
    explicit lbUStVAMapDia(wxWindow* parent);

    // The mapping as the list holds it.
    lbUStVAMap mapping() const;
    lbRowList* list() const { return m_list; }

    // "Übernehmen": the account of the fields gets the chosen Kennzahl (its
    // line replaced, or a new line). An account that is not in the account
    // list, or no Kennzahl chosen, is refused with a message; nothing typed
    // is lost.
    void OnTake(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnPick(wxCommandEvent& event);
    // Shows the name of a typed account.
    void OnAccountText(wxCommandEvent& event);
    // A selected line fills the fields.
    void OnSelect(wxListEvent& event);
    // Writes the list as the mapping file; a failed write is reported
    // (false) and the lines stay.
    bool save();
    // "Ok": save(), and the dialog ends when it succeeded.
    void OnOk(wxCommandEvent& event);

private:
    void addRow(const wxString& account, const wxString& code);
    wxString nameOf(const wxString& account) const;

    lbRowList* m_list = nullptr;
    wxTextCtrl* m_account = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_kz = nullptr;
    std::map<wxString, wxString> m_accounts; // number -> name, from the account list

    wxDECLARE_EVENT_TABLE();
};
