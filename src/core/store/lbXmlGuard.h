// The guard in front of every XML read (structure files now, e-invoices and
// bank statements later): the bytes are measured before the toolkit's
// parser sees them. The parser builds its node tree and frees it by
// recursion, so a deep nesting overflows the stack; it joins the pieces of
// a text by copying, and the expat library underneath re-reads a token that
// is longer than one of its buffers, so one huge attribute or text makes a
// parse quadratic. A document type declaration (with entities that expand
// into more entities) is refused outright: no format read here needs one.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

class wxXmlDocument;

// What a reader allows. Each reader sets the limits its format needs; every
// limit is far beyond a real file of that format and far below what makes
// the parser slow or crash.
struct lbXmlLimits {
    size_t maxBytes = 16 * 1024 * 1024; // the whole document
    int maxDepth = 64;                  // elements inside elements
    size_t maxElements = 200000;        // elements in all
    size_t maxToken = 256 * 1024;       // one tag with its attributes, comment, CDATA section or instruction
    size_t maxText = 64 * 1024;         // one text between two tags
    // The parser hands a text over in pieces (a new one at every line break
    // and reference) and joins them by copying what it has: the sum over
    // all texts of pieces times length is what that costs.
    size_t maxTextWork = 16 * 1024 * 1024;
};

enum class lbXmlCheck {
    Ok,
    TooLarge,        // more than maxBytes
    TooDeep,         // nested deeper than maxDepth
    TooManyElements, // more than maxElements
    TooLong,         // a tag, comment, text ... beyond its limit
    Doctype,         // a document type declaration (DTD, entities)
};

// Measures the bytes of a document against limits without parsing it: tags,
// end tags, empty elements, comments, CDATA sections, processing
// instructions and texts, quotes in tags honoured. Ok says nothing about
// well-formedness; the parser decides that.
lbXmlCheck lbCheckXml(const std::string& bytes, const lbXmlLimits& limits);

// Reads a file for an XML reader: its size is looked at first, so a file
// beyond maxBytes is not read at all (TooLarge). False when it cannot be
// read or is too large; why (when given) says which.
bool lbReadXmlFile(const wxString& path, const lbXmlLimits& limits, std::string& bytes,
                   lbXmlCheck* why = nullptr);

// lbCheckXml, and when the bytes pass, the toolkit's parse of them into
// doc (the encoding from the XML declaration, UTF-8 without one), without
// the toolkit's own messages. False when the guard or the parser refused,
// or the document has no root; why (when given) receives the guard's
// verdict (Ok when the parser refused).
bool lbParseXml(const std::string& bytes, const lbXmlLimits& limits, wxXmlDocument& doc,
                lbXmlCheck* why = nullptr);
