// Windows-1252 (code page 1252), the encoding DATEV reads without a
// byte-order mark: text fields of an export made from the program's UTF-8,
// with the characters the code page lacks replaced and counted.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Windows-1252 byte of a code point; -1 when the code page has none
// (the five holes 0x81, 0x8D, 0x8F, 0x90, 0x9D and everything beyond).
int lbCp1252Byte(char32_t c);

// A text field for a Windows-1252 file: the UTF-8 text with every control
// character (TAB, CR, LF, ...) as a blank, every character the code page
// lacks as "?" (counted in replaced), cut to at most maxChars characters.
// Bytes that are no UTF-8 count as one replaced character each.
std::string lbCp1252Field(std::string_view utf8, std::size_t maxChars, int64_t& replaced);

// The character of a Windows-1252 byte; U+FFFD for the five holes.
char32_t lbCp1252Char(unsigned char byte);

// Windows-1252 bytes as text (the holes as U+FFFD).
wxString lbFromCp1252(const std::string& bytes);
