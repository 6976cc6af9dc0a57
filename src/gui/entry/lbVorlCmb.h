// Drop-down selector of the stored booking templates, in the template
// editor's top row.
#pragma once

#include <wx/arrstr.h>
#include <wx/choice.h>

class lbVorlCmb : public wxChoice {
public:
    // Lists the template names of the open database; the first is selected
    // when there is any.
    lbVorlCmb(wxWindow* parent, wxWindowID id);

    // Replaces exchange by the template name (its name written exactly as
    // stored); the number of elements, 0 (exchange unchanged) when there is
    // no such template.
    int readSatz(wxArrayString& exchange, const wxString& name) const;
};
