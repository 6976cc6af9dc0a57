/*
 * Finds elements and attributes of a parsed document by local name and reads their text. Path
 * lookup goes step by step through the child lookup, which shares its name test with the attribute
 * lookup. A null node passes through as null or an empty result, so lookups can be chained without
 * checks between them. The returned nodes still belong to the document and must not outlive it.
 */
#include "core/store/lbXmlNodes.h"

#include <string>

namespace {

// True when full ends in localName after a prefix (or is it).
bool localNameIs(const wxString& full, const char* localName) {
    const size_t length = std::char_traits<char>::length(localName);
    if (full.length() < length)
        return false;
    // The length test above keeps this subtraction from wrapping. For "ram:ID" and "ID" start is 4
    // and the character before it is ":", so it matches; "PaID" has "a" there and does not.
    const size_t start = full.length() - length;
    if (start > 0 && full[start - 1] != ':')
        return false;
    for (size_t i = 0; i < length; ++i)
        if (full[start + i] != static_cast<wxUniChar>(localName[i]))
            return false;
    return true;
}

} // namespace

wxString lbXmlLocalName(const wxString& name) {
    const int colon = name.Find(':', true);
    return colon == wxNOT_FOUND ? name : name.Mid(static_cast<size_t>(colon) + 1);
}

bool lbXmlIs(const wxXmlNode* node, const char* localName) {
    return node && node->GetType() == wxXML_ELEMENT_NODE && localNameIs(node->GetName(), localName);
}

const wxXmlNode* lbXmlChild(const wxXmlNode* node, const char* localName) {
    if (!node)
        return nullptr;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (lbXmlIs(c, localName))
            return c;
    return nullptr;
}

std::vector<const wxXmlNode*> lbXmlChildren(const wxXmlNode* node, const char* localName) {
    std::vector<const wxXmlNode*> out;
    if (node)
        for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
            if (lbXmlIs(c, localName))
                out.push_back(c);
    return out;
}

const wxXmlNode* lbXmlAt(const wxXmlNode* node, std::initializer_list<const char*> path) {
    // Each step takes the first matching child and does not go back: if that child lacks the next
    // name, a later sibling that has it is not tried. An empty path returns node itself.
    for (const char* name : path) {
        node = lbXmlChild(node, name);
        if (!node)
            return nullptr;
    }
    return node;
}

wxString lbXmlText(const wxXmlNode* node) {
    if (!node)
        return wxString();
    wxString out;
    // Only direct children count, so text inside nested elements is left out. Trimming follows the
    // joining, which keeps blanks between pieces.
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_TEXT_NODE || c->GetType() == wxXML_CDATA_SECTION_NODE)
            out += c->GetContent();
    return out.Trim(true).Trim(false);
}

wxString lbXmlAttribute(const wxXmlNode* node, const char* localName) {
    if (!node)
        return wxString();
    // An attribute with an empty value gives the same result as a missing one.
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        if (localNameIs(a->GetName(), localName))
            return wxString(a->GetValue()).Trim(true).Trim(false);
    return wxString();
}
