#include "core/statements/lbStPropose.h"

#include "core/statements/lbStItems.h"
#include "core/statements/lbStUnassigned.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::size_t commonPrefix(const wxString& a, const wxString& b) {
    std::size_t n = 0;
    while (n < a.length() && n < b.length() && a[n] == b[n])
        ++n;
    return n;
}

wxString padded(const wxString& text, std::size_t length) {
    return text.length() >= length ? text : text + wxString('0', length - text.length());
}

} // namespace

lbStProposal lbStProposeLine(const wxArrayString& records, int kind, const wxString& number,
                             const wxString& type) {
    lbStProposal best;
    if (number.empty())
        return best;
    // The candidates: (line, account) of the lines that count the type.
    std::vector<std::pair<int, wxString>> candidates;
    std::size_t length = number.length();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const wxString& record = records[i];
        if (!lbStLineCounts(record, kind == 0 ? 0 : 1) || record.Mid(2, 3) != type)
            continue;
        for (const wxString& item : lbStItems(record.Mid(8))) {
            candidates.emplace_back(static_cast<int>(i), lbStItemNumber(item));
            length = std::max(length, candidates.back().second.length());
        }
    }
    // Numbers compared at one length, so that 2400 counts as 24000 beside 24001.
    const wxString own = padded(number, length);
    std::size_t bestCommon = 0;
    bool bestBelow = false;
    wxString bestKey;
    for (const auto& [line, other] : candidates) {
        if (other == number)
            return {line, other, true};
        const std::size_t common = commonPrefix(number, other);
        if (common == 0 || common < bestCommon)
            continue;
        const wxString key = padded(other, length);
        const bool below = key <= own;
        bool better = common > bestCommon;
        if (!better && below != bestBelow)
            better = below; // at or below the account beats above it
        else if (!better)
            better = below ? key > bestKey : key < bestKey; // the nearer one
        if (better) {
            best = {line, other, false};
            bestCommon = common;
            bestBelow = below;
            bestKey = key;
        }
    }
    return best;
}
