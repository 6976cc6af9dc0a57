// File-name dialog "Html abspeichern" of the HTML export: the page title and
// the file name, both proposed from the statement's title and period
// ("GUV_März_2024", "GUV_März_2024.htm"; "GUV_2024" for the whole year).
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

constexpr int lbID_HTML_TITLE = 889;
constexpr int lbID_HTML_FILE = 890;

class lbFNDia : public wxDialog {
public:
    // month 0 to 11, or -1 for the whole year.
    lbFNDia(wxWindow* parent, const wxString& title, int year, int month);

    // The typed page title and file name; false when the file name is empty.
    bool getDNames(wxString& pageTitle, wxString& fileName) const;

private:
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_file = nullptr;
};
