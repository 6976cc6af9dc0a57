// Account-list check "Konsistenz-Prüfung": compares the sums stored in the
// account list file with what the ledger sheets of the current year say,
// shows every disagreeing account in red with the recomputed values, and can
// write the corrected list back. A modeless dialog working on its own copy of
// the account list file; "Abbruch" only hides it.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class lbRowList;

class lbPruD : public wxDialog {
public:
    enum {
        ID_LIST = 360,  // the list of account lines
        ID_CHECK = 380, // "Einträge  überprüfen"
        ID_SAVE = 381,  // "speichern"
    };

    // Builds the dialog and reads the account list file into its list.
    explicit lbPruD(wxWindow* parent);

    // Reads the account list file into the list; the row count (0 when the
    // file does not exist).
    int readKN();
    // fields becomes the cells of row; 1, or 0 for a row past the end.
    int getLine(wxArrayString& fields, int row) const;
    // Colours row red and writes the first fields into its cells; 1, or 0 for
    // a row past the end.
    int setLine(const wxArrayString& fields, int row);

    lbRowList* list() const { return m_list; }
    // Number of rows the last check found differing.
    int differences() const { return m_differences; }

    void OnCheck(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);

private:
    lbRowList* m_list;
    int m_differences = 0;

    wxDECLARE_EVENT_TABLE();
};
