// Addresses of the reference files (the standard chart of accounts and the
// statement structure files): their paths below the download server's base
// address, and joined URLs. Below every user of them: the statements name
// their reference files, the downloads fetch them.
#pragma once

#include <wx/string.h>

// Paths of the reference files below the download server's base address.
extern const char* const lbRefChartPath; // "CSV/Kontenliste.csv"
// "XML/" + name: profit-and-loss structure file.
wxString lbRefXmlPath(const wxString& name);
// "BDF/" + name: balance-sheet structure file.
wxString lbRefBdfPath(const wxString& name);

// base + relative with exactly one "/" between them, whether base ends in
// "/" and relative starts with "/" or not. An empty base gives relative.
wxString lbJoinUrl(const wxString& base, const wxString& relative);
// The text after the last "/" of an address (the whole text without "/").
wxString lbUrlFileName(const wxString& url);
