// The guard in front of every XML read, with small limits so that short
// inputs reach them: whatever it lets through, the toolkit's parser may take
// without crashing, and the tree the parser builds is never deeper and has
// never more elements than the guard allowed.
#include "lbFuzz.h"

#include "core/store/lbXmlGuard.h"

#include <wx/xml/xml.h>

#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    lbXmlLimits limits;
    limits.maxBytes = 64 * 1024;
    limits.maxDepth = 16;
    limits.maxElements = 1000;
    limits.maxToken = 1024;
    limits.maxText = 1024;
    limits.maxTextWork = 16 * 1024;
    const std::string bytes = lbFuzzBytes(data, size);
    const lbXmlCheck check = lbCheckXml(bytes, limits);
    wxXmlDocument doc;
    lbXmlCheck why = lbXmlCheck::TooLarge;
    const bool parsed = lbParseXml(bytes, limits, doc, &why);
    LB_FUZZ_CHECK(why == check);
    LB_FUZZ_CHECK(!parsed || check == lbXmlCheck::Ok);
    if (!parsed)
        return 0;
    // The tree walked without recursion: depth 1 is the root.
    size_t elements = 0;
    std::vector<std::pair<const wxXmlNode*, int>> open{{doc.GetRoot(), 1}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        ++elements;
        LB_FUZZ_CHECK(depth <= limits.maxDepth);
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            open.emplace_back(child, depth + 1);
    }
    LB_FUZZ_CHECK(elements <= limits.maxElements);
    return 0;
}
