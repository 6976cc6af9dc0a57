// Column chooser of the accounts window: the headings of the account-list
// columns; the selected index is the column that the search looks in.
#pragma once

#include <wx/choice.h>

class lbKColCmb : public wxChoice {
public:
    lbKColCmb(wxWindow* parent, wxWindowID id, const wxSize& size, int selection);

    // Number of headings offered.
    int itemCount() const { return m_count; }

private:
    int m_count = 0;
};
