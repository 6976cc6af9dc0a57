// Posting viewer "Buchung ansehen": the booking record behind a ledger line.
// The line's time stamp leads to the month's journal; the dialog lists every
// account side of the record with its amount, and the "Eingang" and "Beleg"
// of the record's first line. It only reads; "Beenden" closes it.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class lbRowList;
class wxTextCtrl;

// Fixed identifiers of the viewer's controls ("Beenden" is wxID_CANCEL, 5101).
constexpr int lbID_BUD_LIST = 369;    // the record list
constexpr int lbID_BUD_TEXT = 370;    // the caller's text
constexpr int lbID_BUD_EINGANG = 371; // "Eingang" of the first journal line
constexpr int lbID_BUD_BELEG = 372;   // "Beleg" of the first journal line
constexpr int lbID_BUD_NUMBER = 373;  // the record's number ("Nr. 12")

class lbBuDia : public wxDialog {
public:
    // Builds and fills the dialog for the record with the time stamp; text
    // is shown at the top. The caller shows it modally.
    lbBuDia(wxWindow* parent, const wxString& stamp, const wxString& text);

    // path becomes the journal file of the record; true when it exists.
    bool findJN(wxString& path) const;
    // The journal lines of the record in the file at path; the number of
    // file lines looked at, 0 without a file.
    int readLines(const wxString& path, wxArrayString& lines) const;
    // Fills the list and the two fields (empty when there is no record).
    void prepList();

    lbRowList* list() const { return m_list; }

private:
    wxString m_stamp;
    wxTextCtrl* m_number = nullptr;
    wxTextCtrl* m_eingang = nullptr;
    wxTextCtrl* m_beleg = nullptr;
    lbRowList* m_list = nullptr;
};
