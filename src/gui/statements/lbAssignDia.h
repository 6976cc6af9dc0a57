// "Nicht zugeordnete Konten zuordnen": the accounts that stand on no line of
// the structure files in use (the files the statement windows remember and
// the shipped ones in "Bilanz/XML" and "Bilanz/BDF"), each with the line the
// longest-prefix rule proposes; the user may choose another line or none
// for the selected row. "Ok" writes the files, "Abbruch" writes nothing.
// The same offer, with one confirmation, follows the creation of accounts
// (account dialog, import, invoice dialog).
#pragma once

#include "core/statements/lbStPropose.h"

#include <wx/dialog.h>

#include <vector>

class wxChoice;
class wxListBox;
class wxStaticText;

constexpr int lbID_ASSIGN_ROWS = 380; // one row per file and account
constexpr int lbID_ASSIGN_LINE = 381; // the line of the selected row
constexpr int lbID_ASSIGN_NOTE = 382; // what the dialog found

class lbAssignDia : public wxDialog {
public:
    lbAssignDia(wxWindow* parent, lbStAssignPlan& plan);

    // The text of row k: file, account, the chosen line or "(keine Zeile)".
    wxString rowText(int k) const;

private:
    void OnRow(wxCommandEvent& event);
    void OnLine(wxCommandEvent& event);
    void showChoices(int k);

    lbStAssignPlan& m_plan;
    wxListBox* m_rows = nullptr;
    wxChoice* m_line = nullptr;
    std::vector<int> m_choices; // the lines offered for the selected row
};

// The plan over the structure files in use for accounts (all of the
// account list when empty).
void lbBuildAssignPlan(lbStAssignPlan& plan, const std::vector<lbStAccount>& accounts = {});

// The menu command: the dialog for every account on no line; "Ok" writes
// and says what was written. Without any such account a message says so.
void lbAssignUnassigned(wxWindow* parent);

// After accounts were created: when the rule proposes a line for any of
// them, one question ("... zuordnen?", Ja / Nein) lists the proposals; "Ja"
// writes them. Nothing is asked when there is no proposal.
void lbOfferAssignment(wxWindow* parent, const std::vector<lbStAccount>& accounts);
