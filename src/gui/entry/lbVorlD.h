// Template list "Vorlage", opened from the main menu's "&Vorlagen..": every
// line of the template file in a list, split at its tabs for display only.
// "Vorlage löschen" removes every line of the selected row's template; after
// "Ok" the main frame lets the dialog write the remaining lines back as they
// stood in the file.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class lbRowList;
class wxListEvent;
class wxStaticText;

// Fixed identifiers of the dialog's controls.
constexpr int lbID_VORLD_DELETE = 380; // "Vorlage löschen"
constexpr int lbID_VORLD_NAME = 381;   // label with the selected template's name
constexpr int lbID_VORLD_LIST = 360;   // the list of template lines

class lbVorlD : public wxDialog {
public:
    // Builds the dialog and loads the template file (readVorl).
    explicit lbVorlD(wxWindow* parent);

    // Reads the template file into the list; the number of rows.
    int readVorl();
    // Writes the remaining lines as the template file (old one as ".bak");
    // false when it could not be written.
    bool saveVorl();
    // True once a template was deleted.
    bool isModified() const { return m_modified; }
    lbRowList* list() const { return m_list; }

private:
    void fillList();
    void OnSelect(wxListEvent& event);
    void OnDelete(wxCommandEvent& event);

    lbRowList* m_list = nullptr;
    wxStaticText* m_name = nullptr;
    wxArrayString m_fileLines; // the file's lines as they stand, one per row
    int m_selected = -1;
    wxString m_selectedName;
    bool m_modified = false;

    wxDECLARE_EVENT_TABLE();
};
