// Plain-text access to the system clipboard: the main frame's copy and paste
// commands and the amount hand-over between the percent calculator and the
// amount fields go through the one instance lbAbOb.
#pragma once

#include <wx/string.h>

class lbAbW {
public:
    // Replaces the clipboard's content by text, also when text is empty.
    // Nothing happens when the clipboard cannot be opened.
    void copyCli(const wxString& text);
    // Sets text to the clipboard's plain text when it offers some; text keeps
    // its value otherwise. True when text is not empty afterwards.
    bool pasteCli(wxString& text);
    // Hands the clipboard's text to the caller only when it begins with a
    // digit from 1 to 9 (an amount such as "119,00"); text is unchanged and
    // the result false otherwise ("0,75", "-5", a word, an empty clipboard).
    bool pasteNr(wxString& text);
};

// The clipboard object; null until the main frame creates it, deleted by the
// frame's destructor.
extern lbAbW* lbAbOb;
