#pragma once
// Cleaning of text that goes into the program's line files. A TAB, CR, LF or
// NUL inside a field would split a line or shift its fields when the file is
// read again, so every writer passes user text through one of these first.

#include <wx/string.h>

// Every TAB, CR, LF and NUL becomes a blank (one blank per character).
wxString lbCleanLineText(const wxString& text);

// As lbCleanLineText, and the field separator ";" becomes a blank as well:
// for fields whose writer does not quote.
wxString lbCleanField(const wxString& text);
