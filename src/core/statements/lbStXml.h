// Reading and writing of statement structure files. A structure file is an
// XML document whose elements are statement lines: a one-letter element name
// (the element code) and the attributes Name, Typ and Konten; nesting gives
// the levels. The writer produces the program's own fixed text layout byte
// for byte (blanks before closing brackets, closing tags on lines of their
// own), so a file read and written again is unchanged.
#pragma once

#include "core/store/lbXmlGuard.h"

#include <wx/string.h>

#include <string>
#include <vector>

// One element of a parsed structure file: its code (the element name), the
// three attributes as lbBiCalOb::getDaSt reads them, and its child elements.
struct lbStElement {
    wxString code;
    wxString name;
    wxString type;
    wxString accounts;
    std::vector<lbStElement> children;

    // This element and all elements below it.
    int count() const;
};

// The limits of a structure file (lbXmlGuard): 8 MiB, 32 levels, 100,000
// elements, 256 KiB for one element with its attributes.
const lbXmlLimits& lbStLimits();

// Parses structure file bytes (UTF-8). root receives the root element and
// everything below it (elements nested deeper than 16 levels are left out).
// False when the bytes are beyond lbStLimits or not a well-formed XML
// document with a root.
bool lbStParse(const std::string& bytes, lbStElement& root);

// One line as the writer takes it, in depth-first order: a parent before its
// children. Levels start at 0; a line's level is at most one above the
// level of the line before it.
struct lbStLineOut {
    wxUniChar code;
    wxString name; // without display prefix
    wxString type;
    wxString accounts;
    int level = 0;
};

// Text with every control character (TAB, CR, LF among them) turned into a
// blank: names, types and assignments keep to one line and one record field.
wxString lbStCleanText(const wxString& text);

// Attribute text with the escaping table tb: "&" "&amp;", "'" "&apos;",
// "<" "&lt;", ">" "&gt;", "\"" "&quot;", "Ä" "&#196;", "Ö" "&#214;",
// "Ü" "&#220;", "ä" "&#228;", "ö" "&#246;", "ü" "&#252;", "ß" "&#223;";
// control characters become blanks; every other character stays.
wxString lbStEscape(const wxString& text);

// The file's start: the XML declaration line and the root element "M" with
// the given Name ("GUV" for profit and loss, the file name for a balance
// sheet), escaped.
wxString lbStFrameHead(const wxString& rootName);
// Start of a balance-sheet side element "W" ("Aktiva" or "Passiva").
wxString lbStSideHead(const wxString& sideName);
// The lines as nested elements inside an enclosing element whose code is
// `bottom` ('M' for a profit-and-loss file, 'W' for a side), followed by
// the closing tag of that enclosing element.
wxString lbStWriteLines(const std::vector<lbStLineOut>& lines, wxUniChar bottom);
// End of a balance-sheet file, after both sides.
wxString lbStFrameEnd();
