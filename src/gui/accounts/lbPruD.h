// Account-list check "Konsistenz-Prüfung": compares the sums stored in the
// account list file with what the ledger sheets of all years say, shows
// every disagreeing account in red with the recomputed values, and writes
// the corrections into the account list as it is when "speichern" is
// pressed (core/accounts/lbAccountCheck). A modeless dialog showing its own
// copy of the account list file; "Abbruch" only hides it.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class lbRowList;
class wxStaticText;

class lbPruD : public wxDialog {
public:
    enum {
        ID_LIST = 360,  // the list of account lines
        ID_CHECK = 380, // "Einträge  überprüfen"
        ID_SAVE = 381,  // "speichern"
        ID_COUNT = 382, // "Abweichende Zeilen: n" after a check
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
    // Account numbers of every row a check found differing since the dialog
    // opened; "speichern" corrects these.
    const wxArrayString& corrected() const { return m_corrected; }

    // "Einträge  überprüfen": differing rows in red, their number shown
    // beside the buttons and the first of them scrolled into view.
    void OnCheck(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);

private:
    lbRowList* m_list;
    wxStaticText* m_count = nullptr;
    int m_differences = 0;
    wxArrayString m_corrected;

    wxDECLARE_EVENT_TABLE();
};
