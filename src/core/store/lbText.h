#pragma once
// Cleaning of text that goes into the program's line files. A TAB, CR, LF or
// NUL inside a field would split a line or shift its fields when the file is
// read again, so every writer passes user text through one of these first.

#include <wx/string.h>

#include <cstddef>
#include <string>

// Text from UTF-8 bytes: the program's literals with umlauts ("Übertrag").
wxString U(const char* utf8);

// Limits no real book reaches, so that a pasted megabyte cannot make a
// record or a file that every later reading must carry: the characters of
// one text field of a booking record, and of one line read from a file.
constexpr std::size_t lbMaxFieldLength = 1000;
constexpr std::size_t lbMaxLineLength = 65536;

// The message for a text field (named by its column heading, trailing
// blanks dropped) longer than lbMaxFieldLength.
wxString lbFieldTooLongMessage(const wxString& heading);

// Every TAB, CR, LF and NUL becomes a blank (one blank per character).
wxString lbCleanLineText(const wxString& text);

// As lbCleanLineText, and the field separator ";" becomes a blank as well:
// for fields that never hold it (the entry window turns it into a blank).
wxString lbCleanField(const wxString& text);

// How lbEscapeMarkup writes text into a page or a file of markup.
enum class lbEscapeForm {
    // "&", "<", ">" and "\"" become entities; every other character stays.
    Html,
    // As Html, and "'" becomes "&apos;", "ÄÖÜäöüß" numeric references
    // ("&#196;" ...), control characters blanks: the attribute values of
    // the statement structure files.
    Attribute,
};
wxString lbEscapeMarkup(const wxString& text, lbEscapeForm form);

// Whether c is one of the ASCII digits "0" to "9" (no other script's).
inline bool lbIsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}

// The number the count digits at pos of text make (count at most 9); -1
// when text ends before them or one of them is no ASCII digit.
int lbDigitsAt(const wxString& text, std::size_t pos, std::size_t count);

// The bytes as lower-case hexadecimal digits, two a byte.
std::string lbHexDigits(const void* data, std::size_t size);

// The text without leading and trailing white space.
wxString lbTrimmed(const wxString& text);
