#include "core/app/lbFu.h"

#include "core/store/lbClock.h"

namespace {
lbFu g_registry;
lbDtab g_months;
} // namespace

lbFu* lbF = nullptr;
lbDtab* lbDt = nullptr;
const lbColumn* lbBoHL = nullptr;

void lbInitRegistry() {
    lbF = &g_registry;
    lbDt = &g_months;
    g_months.moNa = stMoNa;
    lbBoHL = stKoBo;
}

int lbFu::scanString(const wxString& text, wxUniChar separator, int from, int to) {
    const int len = static_cast<int>(text.length());
    if (to > len)
        to = len;
    int pos = from < 0 ? 0 : from;
    while (pos < to) {
        int sep = -1;
        for (int i = pos; i < to; ++i)
            if (text[i] == separator) {
                sep = i;
                break;
            }
        if (sep < 0)
            return to;
        if (sep > pos && text[pos] == '"') {
            int quote = -1;
            for (int i = pos + 1; i < to; ++i)
                if (text[i] == '"') {
                    quote = i;
                    break;
                }
            if (quote < 0)
                return sep;
            pos = quote + 1;
            continue;
        }
        return sep;
    }
    return pos;
}

wxString lbFu::lbHeute() { return lbNow().Format("%Y-%m-%d"); }

wxString lbDtab::month(int index) const {
    if (index < 0 || index > 11)
        return wxString();
    return moNa[index];
}
