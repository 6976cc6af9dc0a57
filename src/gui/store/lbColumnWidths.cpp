#include "gui/store/lbColumnWidths.h"

#include "core/app/lbFu.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Room beside a cell's text in the list's drawing, and beside a heading's.
constexpr int kCellMargin = 16;
constexpr int kHeadingMargin = 14;
// A fitted column is never narrower or wider than these.
constexpr int kNarrowest = 30;
constexpr int kWidest = 420;
// A column of text narrowed to fit the window keeps this much ("Guthaben
// bei Kreditinstituten (Bank)" whole); a list narrower than the smallest
// room is not fitted to it (it is not laid out yet).
constexpr int kReadable = 260;
constexpr int kSmallestRoom = 200;
// How many of a column's longest texts (by characters) are measured.
constexpr size_t kMeasured = 32;

// One remembered list: its widths when they were put back, fitted or
// stored last (what the program gave), and which columns the user sized.
struct Remembered {
    wxListCtrl* list;
    wxString name;
    std::vector<int> given;
    std::vector<bool> chosen;
    std::vector<int> stored; // what the settings hold, 0 for columns not chosen
};

std::vector<Remembered>& remembered() {
    static std::vector<Remembered> lists;
    return lists;
}

Remembered* find(wxListCtrl* list) {
    for (Remembered& r : remembered())
        if (r.list == list)
            return &r;
    return nullptr;
}

lbConf* settings() {
    return (lbF && lbF->file) ? lbF->file->conf() : nullptr;
}

std::vector<int> widthsOf(wxListCtrl* list) {
    std::vector<int> widths;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        widths.push_back(list->GetColumnWidth(c));
    return widths;
}

void store(Remembered& r) {
    const std::vector<int> widths = widthsOf(r.list);
    if (widths.size() != r.given.size() ||
        std::any_of(widths.begin(), widths.end(), [](int w) { return w < 1; }))
        return;
    // A column whose width is not the one the program gave was sized by the user.
    std::vector<int> out(widths.size(), 0);
    for (size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] != r.given[c])
            r.chosen[c] = true;
        if (r.chosen[c])
            out[c] = widths[c];
    }
    lbConf* conf = settings();
    if (!conf || out == r.stored || std::all_of(out.begin(), out.end(), [](int w) { return w == 0; }))
        return;
    // Widths are a convenience: a failed write only means the defaults next time.
    if (conf->writeColumnWidths(r.name, out)) {
        r.stored = out;
        r.given = widths;
    }
}

} // namespace

void lbRememberColumnWidths(wxListCtrl* list, const wxString& name) {
    Remembered r{list, name, {}, std::vector<bool>(static_cast<size_t>(list->GetColumnCount()), false), {}};
    if (lbConf* conf = settings()) {
        r.stored = conf->readColumnWidths(name, static_cast<size_t>(list->GetColumnCount()));
        // A stored width equal to the program's own (stored with a neighbour
        // that was dragged, by an earlier version) is left to the program.
        for (size_t c = 0; c < r.stored.size(); ++c)
            if (r.stored[c] > 0 && r.stored[c] != list->GetColumnWidth(static_cast<int>(c))) {
                list->SetColumnWidth(static_cast<int>(c), r.stored[c]);
                r.chosen[c] = true;
            }
    }
    r.given = widthsOf(list);
    list->Bind(wxEVT_DESTROY, [list](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != list)
            return;
        auto& lists = remembered();
        lists.erase(std::remove_if(lists.begin(), lists.end(),
                                   [list](const Remembered& x) { return x.list == list; }),
                    lists.end());
    });
    remembered().push_back(std::move(r));
    // The new width is in place once the drag's event has been handled.
    list->Bind(wxEVT_LIST_COL_END_DRAG, [list](wxListEvent& event) {
        event.Skip();
        list->CallAfter([list] {
            if (Remembered* r = find(list))
                store(*r);
        });
    });
}

void lbStoreColumnWidths() {
    for (Remembered& r : remembered())
        store(r);
}

bool lbColumnWidthChosen(wxListCtrl* list, int col) {
    const Remembered* r = find(list);
    if (!r || col < 0 || col >= static_cast<int>(r->chosen.size()))
        return false;
    // A width dragged since the last store counts as well.
    return r->chosen[col] || list->GetColumnWidth(col) != r->given[col];
}

void lbFitColumnWidths(wxListCtrl* list, long rows, const lbShownText& shown) {
    const int columns = list->GetColumnCount();
    Remembered* r = find(list);
    std::vector<int> widths = widthsOf(list);
    // Columns of text the program may narrow so that the list fits its window.
    std::vector<int> narrowest(static_cast<size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        if (lbColumnWidthChosen(list, c))
            continue;
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        list->GetColumn(c, heading);
        const int headingWidth = list->GetTextExtent(heading.GetText()).GetWidth() + kHeadingMargin;
        int width = headingWidth;
        if (rows > 0) {
            // The longest texts by characters are measured; in a proportional
            // font one of them is the widest, near enough.
            std::vector<wxString> longest;
            for (long row = 0; row < rows; ++row) {
                wxString text = shown(row, c);
                if (text.empty())
                    continue;
                if (longest.size() < kMeasured) {
                    longest.push_back(std::move(text));
                    continue;
                }
                auto shortest = std::min_element(
                    longest.begin(), longest.end(),
                    [](const wxString& a, const wxString& b) { return a.length() < b.length(); });
                if (text.length() > shortest->length())
                    *shortest = std::move(text);
            }
            for (const wxString& text : longest)
                width = std::max(width, list->GetTextExtent(text).GetWidth() + kCellMargin);
            width = std::clamp(width, kNarrowest, std::max(kWidest, headingWidth));
            if (heading.GetAlign() == wxLIST_FORMAT_LEFT)
                narrowest[static_cast<size_t>(c)] = std::max(kReadable, headingWidth);
        } else {
            width = std::max(width, list->GetColumnWidth(c));
        }
        widths[static_cast<size_t>(c)] = width;
    }
    // Wider than the window, the long texts (names, remarks) give up room
    // down to a readable width, so that the amounts after them stay in view.
    const int room = list->GetClientSize().GetWidth();
    int total = 0;
    int spare = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        total += widths[c];
        if (narrowest[c] > 0)
            spare += std::max(0, widths[c] - narrowest[c]);
    }
    if (room >= kSmallestRoom && total > room && spare > 0) {
        const double share = std::min(1.0, static_cast<double>(total - room) / spare);
        for (size_t c = 0; c < widths.size(); ++c)
            if (narrowest[c] > 0 && widths[c] > narrowest[c])
                widths[c] -= static_cast<int>((widths[c] - narrowest[c]) * share + 0.5);
    }
    for (int c = 0; c < columns; ++c) {
        const int width = widths[static_cast<size_t>(c)];
        if (lbColumnWidthChosen(list, c) || width == list->GetColumnWidth(c))
            continue;
        list->SetColumnWidth(c, width);
        if (r && c < static_cast<int>(r->given.size()))
            r->given[c] = width;
    }
}

void lbRefitWhenResized(wxListCtrl* list, const std::function<void()>& fit) {
    auto width = std::make_shared<int>(list->GetSize().GetWidth());
    auto pending = std::make_shared<bool>(false);
    list->Bind(wxEVT_SIZE, [list, fit, width, pending](wxSizeEvent& event) {
        event.Skip();
        if (event.GetSize().GetWidth() == *width || *pending)
            return;
        *width = event.GetSize().GetWidth();
        *pending = true;
        // Calls still pending when the list is destroyed are dropped with it.
        list->CallAfter([fit, pending] {
            *pending = false;
            fit();
        });
    });
}
