// Import dialog "Import": turns a text file with one account per line into
// import lines for the accounts window. The file is read into a source list,
// the lines are moved into a target list with the chosen account type, the
// target list is ordered and pruned, and "Ok" hands it over.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class lbImpList;
class lbItmList;
class wxRadioBox;
class wxRadioButton;

class lbImp : public wxDialog {
public:
    enum {
        ID_DOWN = 420,    // "v"
        ID_UP = 425,      // "^"
        ID_ENGLISH = 600, // " englisch": separator ","
        ID_KIND = 601,    // "Konto Typ"
        ID_READ = 602,    // "Datei einlesen"
        ID_SOURCE = 603,  // source list
        ID_ALL = 604,     // ">>"
        ID_ONE = 605,     // ">"
        ID_REMOVE = 606,  // "<"
        ID_TARGET = 607,  // target list
        ID_GERMAN = 608,  // " deutsch": separator ";"
    };

    lbImp(wxWindow* parent, const wxString& path);

    // The target list's items in order.
    const wxArrayString& getList();

    // Adds the import line of item with the type of typeIndex to the target
    // list: appended when position < 0, else inserted after that position.
    // Empty items and items with "#" are ignored. Always 0.
    int insertOneLine(const wxString& item, int typeIndex, int position);
    // Replaces the target list by all source items with the chosen type. 0.
    int insertAll();

    lbImpList* source() const { return m_source; }
    lbItmList* target() const { return m_target; }

    void OnHRead(wxCommandEvent& event);
    void OnInsert(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnLineTroc(wxCommandEvent& event);

private:
    int typeIndex() const;

    wxString m_path;
    lbImpList* m_source;
    lbItmList* m_target;
    wxRadioBox* m_kind;
    wxRadioButton* m_english;
    wxArrayString m_result;

    wxDECLARE_EVENT_TABLE();
};
