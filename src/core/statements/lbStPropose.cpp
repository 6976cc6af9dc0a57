/*
 * Finds, for the accounts a structure file leaves out, the line whose assigned accounts have the
 * nearest number, and writes the chosen assignments back into the files. build loads each file
 * into its own model and fills the items; choices, lineLabel and choose work on those items, and
 * apply appends the accounts to the models' records and saves them. Files, loaded models and the
 * items' file field share one index. Line numbers run over the whole file, so on a balance sheet
 * they have to be turned into a side and a position on it.
 */
#include "core/statements/lbStPropose.h"

#include "core/statements/lbBiDa.h"
#include "core/statements/lbBiTree.h"
#include "core/statements/lbGVATree.h"
#include "core/statements/lbStItems.h"
#include "core/statements/lbStUnassigned.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>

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
    // Grows to the longest number in play, the account's own included, so that the padded keys
    // below have equal length and their text order is their numeric order.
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
    // For 6645 the candidate 6640 shares three digits and beats 6650, which shares two. If 6643
    // follows, it also shares three and lies below 6645, but is nearer, so it takes over; 6648
    // lies above and loses to both.
    std::size_t bestCommon = 0;
    bool bestBelow = false;
    wxString bestKey;
    for (const auto& [line, other] : candidates) {
        if (other == number)
            return {line, other, true};
        const std::size_t common = commonPrefix(number, other);
        // A candidate must share at least the first character. Equally long prefixes pass on to
        // the tie-breaks below.
        if (common == 0 || common < bestCommon)
            continue;
        // The prefix is counted on the unpadded numbers and the key serves only the tie-breaks:
        // 2400 shares four characters with 24001, and its key 24000 lies below it. The comparisons
        // of keys are strict, so with equal keys the earlier line stays.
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

// ---- the plan -----------------------------------------------------------------

std::vector<lbStAccount> lbStAccountsOf(const lbRows& accountList) {
    std::vector<lbStAccount> out;
    for (int r = 0; r < accountList.rowCount(); ++r) {
        lbStAccount a{accountList.cell(r, KN_NR).Strip(wxString::both), accountList.cell(r, KN_NAME),
                      accountList.cell(r, KN_KEY).Strip(wxString::both)};
        if (!a.number.empty())
            out.push_back(a);
    }
    return out;
}

std::vector<lbStFileRef> lbStFilesInUse(const wxString& profitAndLoss, const wxString& balanceSheet) {
    std::vector<lbStFileRef> out;
    auto add = [&out](int kind, const wxString& name) {
        // Names without a file on disk are dropped, and a name is taken once per kind. The
        // remembered names are added before the reference files, so they keep the first place
        // within their kind.
        if (name.empty() || !wxFileName::FileExists(lbBiDa::structureDir(kind) + "/" + name))
            return;
        for (const lbStFileRef& f : out)
            if (f.kind == kind && f.name == name)
                return;
        out.push_back({kind, name});
    };
    add(0, profitAndLoss);
    for (int i = 0; strXFiles[i][0] != L'\0'; ++i)
        add(0, strXFiles[i]);
    add(1, balanceSheet);
    for (int i = 0; strBLFiles[i][0] != L'\0'; ++i)
        add(1, strBLFiles[i]);
    return out;
}

// A loaded structure: the profit and loss, or a balance sheet with its two
// sides, whose lines are numbered Aktiva first.
struct lbStAssignPlan::Loaded {
    // Declared before the two models because they are built on a reference to it: members are
    // destroyed in reverse order, so it outlives them. Each file has its own data object.
    lbBiDa data;
    std::unique_ptr<lbGVATree> statement;
    std::unique_ptr<lbBiSheet> sheet;
    // A copy of the trees' records, so changes have to go through the trees, and collect must run
    // again afterwards.
    wxArrayString all;       // every record, in line numbers
    wxArrayString labels[2]; // per tree
    bool changed = false;

    int trees() const { return sheet ? 2 : 1; }
    lbStTree& tree(int t) {
        if (sheet)
            return sheet->side(t);
        return *statement;
    }
    void collect() {
        all.Clear();
        for (int t = 0; t < trees(); ++t) {
            for (const wxString& r : tree(t).records())
                all.Add(r);
            tree(t).zehnZeiTxt(labels[t]);
        }
    }
};

lbStAssignPlan::lbStAssignPlan() = default;
// Defined here, where Loaded is a complete type, because destroying the unique_ptr elements needs
// its destructor.
lbStAssignPlan::~lbStAssignPlan() = default;

void lbStAssignPlan::build(const std::vector<lbStFileRef>& files, const std::vector<lbStAccount>& given) {
    // Accounts by number, as the account list sorts them.
    std::vector<lbStAccount> accounts = given;
    // Only the numbers are handed to the comparison; accounts with equal numbers keep their given
    // order.
    std::stable_sort(accounts.begin(), accounts.end(), [](const lbStAccount& a, const lbStAccount& b) {
        return lbUnassignedBefore({a.number, {}, {}, 0, false}, {b.number, {}, {}, 0, false});
    });
    m_files.clear();
    m_items.clear();
    m_loaded.clear();
    for (const lbStFileRef& ref : files) {
        auto loaded = std::make_unique<Loaded>();
        File file{ref, wxString()};
        lbStLoad result;
        int dropped = 0;
        if (ref.kind == 0) {
            loaded->statement = std::make_unique<lbGVATree>(loaded->data);
            result = loaded->statement->loadXml(ref.name);
            dropped = loaded->statement->droppedLines();
        } else {
            loaded->sheet = std::make_unique<lbBiSheet>(loaded->data);
            result = loaded->sheet->loadXml(ref.name);
            dropped = loaded->sheet->droppedLines();
        }
        // A file with a problem still gets its place in m_files and m_loaded, which keeps the
        // indexes aligned, but no items, so apply leaves it alone. Saving a model that dropped
        // lines would write the file without them.
        if (result != lbStLoad::Loaded)
            file.problem = lbBiDa::unreadableMessage(ref.name);
        else if (dropped > 0)
            file.problem =
                "\"" + ref.name + "\" hat mehr Zeilen, als angezeigt werden; sie bleibt, wie sie ist.";
        loaded->collect();
        const int index = static_cast<int>(m_files.size());
        m_files.push_back(file);
        if (file.problem.empty()) {
            // The accounts already on a counting line of their type.
            lbStShares shares[2];
            const wxString types[2] = {ref.kind == 0 ? "EFA" : "BSA", ref.kind == 0 ? "EFE" : "BSP"};
            for (const wxString& record : loaded->all)
                for (int t = 0; t < 2; ++t)
                    if (lbStLineCounts(record, ref.kind) && record.Mid(2, 3) == types[t])
                        shares[t].add(record.Mid(8));
            for (const lbStAccount& a : accounts) {
                // An account whose type belongs to the other kind of statement gives t = -1 and is
                // skipped for this file.
                const int t = a.type == types[0] ? 0 : a.type == types[1] ? 1 : -1;
                if (t < 0 || shares[t].total(a.number) > 0)
                    continue;
                // Proposals are made against the records as loaded, so new accounts do not
                // influence each other: 6646 is not drawn to the line just proposed for 6645. The
                // proposed line is also the initial choice.
                const lbStProposal p = lbStProposeLine(loaded->all, ref.kind, a.number, a.type);
                m_items.push_back({index, a.number, a.name, a.type, p.line, p.neighbour, p.line});
            }
        }
        m_loaded.push_back(std::move(loaded));
    }
}

// Counts the proposals made by build; choose changes only the chosen line and leaves this number
// as it is.
int lbStAssignPlan::proposals() const {
    int n = 0;
    for (const Item& item : m_items)
        n += item.proposed >= 0 ? 1 : 0;
    return n;
}

const wxArrayString& lbStAssignPlan::records(int file) const {
    return m_loaded[static_cast<std::size_t>(file)]->all;
}

std::vector<int> lbStAssignPlan::choices(int k) const {
    std::vector<int> out;
    if (k < 0 || k >= static_cast<int>(m_items.size()))
        return out;
    const Item& item = m_items[static_cast<std::size_t>(k)];
    const wxArrayString& all = records(item.file);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (lbStLineCounts(all[i], m_files[static_cast<std::size_t>(item.file)].ref.kind) &&
            all[i].Mid(2, 3) == item.type)
            out.push_back(static_cast<int>(i));
    return out;
}

wxString lbStAssignPlan::lineLabel(int k, int line) const {
    if (k < 0 || k >= static_cast<int>(m_items.size()) || line < 0)
        return wxString();
    Loaded& loaded = *m_loaded[static_cast<std::size_t>(m_items[static_cast<std::size_t>(k)].file)];
    int local = line;
    for (int t = 0; t < loaded.trees(); ++t) {
        const int n = loaded.tree(t).lineCount();
        if (local < n) {
            wxString label = local < static_cast<int>(loaded.labels[t].size()) ? loaded.labels[t][local] : "";
            label.Trim(false);
            if (!loaded.sheet)
                return label;
            return (t == 0 ? "Aktiva: " : "Passiva: ") + label;
        }
        local -= n;
    }
    return wxString();
}

bool lbStAssignPlan::choose(int k, int line) {
    if (k < 0 || k >= static_cast<int>(m_items.size()))
        return false;
    // apply uses the stored line as an index into the records without checking it again, so
    // nothing but -1 or a permitted line may get in here.
    const std::vector<int> allowed = choices(k);
    if (line != -1 && std::find(allowed.begin(), allowed.end(), line) == allowed.end())
        return false;
    m_items[static_cast<std::size_t>(k)].line = line;
    return true;
}

int lbStAssignPlan::apply(wxArrayString& written, wxArrayString& errors) {
    written.Clear();
    errors.Clear();
    int assigned = 0;
    // Counted per file and added to the result only once the file is saved: with 3 accounts in one
    // file and 2 in another that fails, the result is 3.
    std::vector<int> counts(m_files.size(), 0);
    for (const Item& item : m_items) {
        if (item.line < 0)
            continue;
        Loaded& loaded = *m_loaded[static_cast<std::size_t>(item.file)];
        int local = item.line;
        for (int t = 0; t < loaded.trees(); ++t) {
            lbStTree& tree = loaded.tree(t);
            if (local < tree.lineCount()) {
                // The bare number without a share means a full assignment. The items keep their
                // lines afterwards, so a second apply would append the same numbers again.
                lbStAddItem(tree.getsKoLi()[static_cast<std::size_t>(local)], item.number);
                loaded.changed = true;
                ++counts[static_cast<std::size_t>(item.file)];
                break;
            }
            local -= tree.lineCount();
        }
    }
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        Loaded& loaded = *m_loaded[f];
        if (!loaded.changed)
            continue;
        // A copy, because saveXml takes the name by reference and may change it; written gets the
        // name as it stands after saving.
        wxString name = m_files[f].ref.name;
        const lbStSave saved = loaded.sheet ? loaded.sheet->saveList(name) : loaded.statement->saveXml(name);
        if (saved == lbStSave::Saved) {
            written.Add(name);
            assigned += counts[f];
        } else {
            errors.Add("\"" + name + "\" nicht gespeichert!");
        }
        loaded.changed = false;
        loaded.collect();
    }
    return assigned;
}
