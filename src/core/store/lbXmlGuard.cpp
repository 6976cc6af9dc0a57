#include "core/store/lbXmlGuard.h"

#include "core/store/lbFileIO.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace {

bool startsAt(const std::string& bytes, size_t at, const char* text) {
    return bytes.compare(at, std::char_traits<char>::length(text), text) == 0;
}

// End of a construct that runs from `from` to the first `close` (just past
// it), or the end of the bytes when it is not closed.
size_t endOf(const std::string& bytes, size_t from, const char* close) {
    const size_t at = bytes.find(close, from);
    return at == std::string::npos ? bytes.size() : at + std::char_traits<char>::length(close);
}

// End of a tag: just past its ">" outside quoted attribute values, or the
// end of the bytes.
size_t endOfTag(const std::string& bytes, size_t from) {
    char quote = 0;
    for (size_t i = from; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return bytes.size();
}

} // namespace

lbXmlCheck lbCheckXml(const std::string& bytes, const lbXmlLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return lbXmlCheck::TooLarge;
    const size_t n = bytes.size();
    int depth = 0;
    size_t elements = 0;
    size_t textWork = 0;
    size_t i = 0;
    while (i < n) {
        if (bytes[i] != '<') {
            const size_t start = i;
            size_t pieces = 1;
            for (; i < n && bytes[i] != '<'; ++i)
                if (bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '&')
                    ++pieces;
            const size_t length = i - start;
            if (length > limits.maxText)
                return lbXmlCheck::TooLong;
            // No overflow: both are below the document's length.
            textWork += pieces * length;
            if (textWork > limits.maxTextWork)
                return lbXmlCheck::TooLong;
            continue;
        }
        size_t end;
        if (startsAt(bytes, i, "<!--")) {
            end = endOf(bytes, i + 4, "-->");
        } else if (startsAt(bytes, i, "<![CDATA[")) {
            end = endOf(bytes, i + 9, "]]>");
        } else if (startsAt(bytes, i, "<!")) {
            return lbXmlCheck::Doctype; // outside a document type declaration nothing else starts so
        } else if (startsAt(bytes, i, "<?")) {
            end = endOf(bytes, i + 2, "?>");
        } else {
            end = endOfTag(bytes, i + 1);
            if (i + 1 < n && bytes[i + 1] == '/') {
                if (depth > 0)
                    --depth;
            } else {
                if (++elements > limits.maxElements)
                    return lbXmlCheck::TooManyElements;
                const bool empty = end - i >= 3 && bytes[end - 1] == '>' && bytes[end - 2] == '/';
                if (!empty && ++depth > limits.maxDepth)
                    return lbXmlCheck::TooDeep;
            }
        }
        if (end - i > limits.maxToken)
            return lbXmlCheck::TooLong;
        i = end;
    }
    return lbXmlCheck::Ok;
}

bool lbReadXmlFile(const wxString& path, const lbXmlLimits& limits, std::string& bytes, lbXmlCheck* why) {
    bytes.clear();
    if (why)
        *why = lbXmlCheck::Ok;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize)
        return false;
    // A file too large is not read at all (nor its memory taken); one that
    // grew while it was read is refused all the same.
    if (size > wxULongLong(limits.maxBytes) || !lbReadFileBytes(path, bytes) ||
        bytes.size() > limits.maxBytes) {
        if (why && (size > wxULongLong(limits.maxBytes) || bytes.size() > limits.maxBytes))
            *why = lbXmlCheck::TooLarge;
        bytes.clear();
        return false;
    }
    return true;
}

bool lbParseXml(const std::string& bytes, const lbXmlLimits& limits, wxXmlDocument& doc, lbXmlCheck* why) {
    const lbXmlCheck check = lbCheckXml(bytes, limits);
    if (why)
        *why = check;
    if (check != lbXmlCheck::Ok || bytes.empty())
        return false;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxLogNull quiet; // the reader says in its own words that the file cannot be read
    return doc.Load(in) && doc.GetRoot() != nullptr;
}
