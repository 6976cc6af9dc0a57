// Reading a parsed document by the local names of its elements, for the
// readers of outside formats (bank statements, e-invoices) whose senders
// choose their own namespace prefixes: "ram:ID", "cbc:ID" and "ID" are all
// the element ID. The document itself comes through the XML guard
// (lbParseXml).
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <initializer_list>
#include <vector>

// The part of an element's or attribute's name after its prefix.
wxString lbXmlLocalName(const wxString& name);
// True when node is an element whose local name is localName.
bool lbXmlIs(const wxXmlNode* node, const char* localName);
// The first child element of that local name; null when there is none (or
// node is null).
const wxXmlNode* lbXmlChild(const wxXmlNode* node, const char* localName);
// Every child element of that local name, in the order of the document.
std::vector<const wxXmlNode*> lbXmlChildren(const wxXmlNode* node, const char* localName);
// The element at the end of a path of local names below node; null when a
// step is missing.
const wxXmlNode* lbXmlAt(const wxXmlNode* node, std::initializer_list<const char*> path);
// An element's text (its text and CDATA children joined), blanks at the ends
// removed; empty for a null node.
wxString lbXmlText(const wxXmlNode* node);
// The value of node's attribute of that local name, blanks at the ends
// removed; empty when it has none.
wxString lbXmlAttribute(const wxXmlNode* node, const char* localName);
