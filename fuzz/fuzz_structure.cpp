// Statement structure files: the XML reader, with the element count as the
// tree's invariant.
#include "lbFuzz.h"

#include "core/statements/lbStXml.h"

namespace {
int countOf(const lbStElement& e) {
    int n = 1;
    for (const lbStElement& child : e.children)
        n += countOf(child);
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    lbStElement root;
    if (lbStParse(lbFuzzBytes(data, size), root)) {
        LB_FUZZ_CHECK(root.count() == countOf(root));
        lbStCleanText(root.name);
        lbStEscape(root.name);
    }
    return 0;
}
