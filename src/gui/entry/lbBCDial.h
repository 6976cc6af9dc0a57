// Template editor "Buchungsvorlage": opened from the entry window's button
// "Vorlage\noder\n ändern" on the lines of the record being composed. The
// user edits the booking lines one at a time in nine fields, adds, removes
// and moves lines, loads a stored template over them and may tick "Vorlage
// speichern". On "in Liste schreiben" the entry window takes the lines back
// (saveAktuell, then its setLines) and stores the template when ticked. The
// record lives in the entry window's exchange list; the rules of editing it
// are in core/entry/lbTemplateEditor.
#pragma once

#include "core/entry/lbTemplateEditor.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

class lbVorlCmb;
class wxListBox;
class wxTextCtrl;

// Fixed identifiers of the editor's controls.
constexpr int lbID_BC_CHOOSE = 354;    // "Vorlage wählen"
constexpr int lbID_BC_TEMPLATES = 356; // template selector
constexpr int lbID_BC_NAME = 352;      // name of the record
constexpr int lbID_BC_FIELD = 366;     // field of column i: 366 + i (366 to 374)
constexpr int lbID_BC_LINES = 364;     // list box "Zeile 1", "Zeile 2", ...
constexpr int lbID_BC_DOWN = 420;      // "v"
constexpr int lbID_BC_UP = 425;        // "^"
constexpr int lbID_BC_ADD = 430;       // "+"
constexpr int lbID_BC_REMOVE = 435;    // "x"
constexpr int lbID_BC_PICK = 462;      // "<>" or "%" next to column i: 462 + i (462, 464, 465, 467, 468, 469)
constexpr int lbID_BC_CLEAR = 472;     // "x" next to an account number: 472 + i (472, 475)
constexpr int lbID_BC_SAVE = 440;      // check box "Vorlage speichern"

class lbBCDial : public wxDialog {
public:
    // Builds the editor on exchange (changed in place) and shows its record.
    lbBCDial(wxWindow* parent, wxArrayString& exchange);

    // Stores the fields into the record: into the current line, or as a new
    // record when there is none.
    void saveAktuell();
    // Whether "Vorlage speichern" is ticked.
    bool saveAsTemplate() const { return m_saveAsTemplate; }

private:
    wxArrayString readFields() const;
    void showLine(int i);
    void clearFields();
    // The list box after a change of the record: one entry per line, the
    // current one selected, its fields shown when showFields.
    void refreshLines(bool showFields);
    void prepLines();

    void OnLineSel(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);
    void OnChoose(wxCommandEvent& event);
    void OnClearAccount(wxCommandEvent& event);
    void OnAccount(wxCommandEvent& event);
    void OnPercent(wxCommandEvent& event);
    void OnDate(wxCommandEvent& event);
    void OnVoucher(wxCommandEvent& event);
    void OnSaveFlag(wxCommandEvent& event);

    lbTemplateEditor m_editor;
    lbVorlCmb* m_templates = nullptr;
    wxListBox* m_lines = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_fields[9] = {};
    bool m_saveAsTemplate = false;

    wxDECLARE_EVENT_TABLE();
};
