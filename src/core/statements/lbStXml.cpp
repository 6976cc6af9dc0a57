/*
 * Converts statement structure files between XML text and lines in memory. Reading runs the bytes
 * through the guarded parser and copies the node tree recursively into lbStElement. Writing joins
 * text pieces: a profit-and-loss file is the frame head plus lines closed with 'M', while a
 * balance sheet puts a side head and lines closed with 'W' for each side between frame head and
 * frame end. The line writer closes its enclosing element itself, so lbStFrameEnd after an 'M'
 * block would close the root twice.
 */
#include "core/statements/lbStXml.h"

#include "core/statements/lbBiCalOb.h"
#include "core/store/lbText.h"

#include <wx/xml/xml.h>

#include <cstddef>

namespace {

constexpr int kMaxDepth = 16;

void readElement(const wxXmlNode* node, lbStElement& out, int depth) {
    out.code = node->GetName();
    lbBiCalOb::getDaSt(node, out.name, out.type, out.accounts);
    // The root is depth 0, so an element at depth 16 keeps its attributes but loses its children;
    // the parse still succeeds.
    if (depth >= kMaxDepth)
        return;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE) {
            out.children.emplace_back();
            // The reference from back() stays valid because the recursion only grows the child's
            // own list.
            readElement(child, out.children.back(), depth + 1);
        }
}

// Whether line i has a sibling after it (a later line of its level before
// the first line above its level).
bool hasNextSibling(const std::vector<lbStLineOut>& lines, std::size_t i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
        if (lines[j].level < lines[i].level)
            return false;
        if (lines[j].level == lines[i].level)
            return true;
    }
    return false;
}

// Nearest earlier line of a lower level; a line without one returns its own index.
std::size_t parentOf(const std::vector<lbStLineOut>& lines, std::size_t i) {
    for (std::size_t j = i; j-- > 0;)
        if (lines[j].level < lines[i].level)
            return j;
    return i;
}

} // namespace

int lbStElement::count() const {
    int n = 1;
    for (const lbStElement& child : children)
        n += child.count();
    return n;
}

const lbXmlLimits& lbStLimits() {
    static const lbXmlLimits limits = [] {
        lbXmlLimits l;
        l.maxBytes = 8 * 1024 * 1024;
        l.maxDepth = 32; // a statement has three levels below its side
        l.maxElements = 100000;
        l.maxToken = 256 * 1024; // an assignment of some 35,000 accounts
        return l;
    }();
    return limits;
}

bool lbStParse(const std::string& bytes, lbStElement& root) {
    // Cleared first, so a refused file leaves an empty element, not old content.
    root = lbStElement();
    wxXmlDocument doc;
    // A file that the guard or the parser refuses is reported by the caller.
    if (!lbParseXml(bytes, lbStLimits(), doc))
        return false;
    readElement(doc.GetRoot(), root, 0);
    return true;
}

wxString lbStCleanText(const wxString& text) {
    wxString out = text;
    for (auto it = out.begin(); it != out.end(); ++it)
        if (*it < 0x20)
            *it = ' ';
    return out;
}

wxString lbStEscape(const wxString& text) {
    return lbEscapeMarkup(text, lbEscapeForm::Attribute);
}

wxString lbStFrameHead(const wxString& rootName) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n<M Name=\"" + lbStEscape(rootName) +
           "\"   xml:lang=\"de\">  \n";
}

wxString lbStSideHead(const wxString& sideName) {
    return "<W Name=\"" + lbStEscape(sideName) + "\" >  \n";
}

wxString lbStFrameEnd() {
    return "</M >";
}

wxString lbStWriteLines(const std::vector<lbStLineOut>& lines, wxUniChar bottom) {
    wxString out;
    std::vector<wxUniChar> stack{bottom}; // open elements; stack[0] is the enclosing one
    std::size_t depth = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const lbStLineOut& line = lines[i];
        // Drops the codes of closed levels and makes room for this line's own.
        stack.resize(depth + 1);
        stack[depth] = line.code;
        out += "<" + wxString(line.code) + " Name =\"" + lbStEscape(line.name) + "\"" + " Typ=\"" +
               lbStEscape(line.type) + "\"" + " Konten=\"" + lbStEscape(line.accounts) + "\"";
        if (i + 1 < lines.size() && lines[i + 1].level > line.level) {
            out += " >";
            ++depth;
        } else {
            out += " />";
            std::size_t current = i;
            // Climbs while no sibling follows. With levels 0, 1, 1, 0 the second line closes
            // nothing; the third closes the first line's element and depth returns to 1.
            while (depth > 1 && !hasNextSibling(lines, current)) {
                out += "\n </" + wxString(stack[depth - 1]) + " >";
                current = parentOf(lines, current);
                --depth;
            }
        }
        out += "\n";
    }
    // After the last line depth is back at 1, so this closes the enclosing element, also for an
    // empty list.
    for (std::size_t d = depth; d-- > 0;)
        out += "</" + wxString(stack[d]) + " >\n ";
    return out;
}
