// Drop-down selector of the stored booking templates, in the template
// editor's top row.
#pragma once

#include <wx/choice.h>

class lbVorlCmb : public wxChoice {
public:
    // Lists the template names of the open database; the first is selected
    // when there is any. A chosen template is read by lbVorlF::readSatz.
    lbVorlCmb(wxWindow* parent, wxWindowID id);
};
