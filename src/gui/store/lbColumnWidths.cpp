#include "gui/store/lbColumnWidths.h"

#include "core/app/lbFu.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One remembered list: how to read and set its widths, and the widths it
// had when they were put back or stored last.
struct Remembered {
    wxWindow* list;
    wxString name;
    std::function<int()> count;
    std::function<int(int)> width;
    std::function<void(int, int)> setWidth;
    std::vector<int> stored;
};

std::vector<Remembered>& remembered() {
    static std::vector<Remembered> lists;
    return lists;
}

lbConf* settings() {
    return (lbF && lbF->file) ? lbF->file->conf() : nullptr;
}

std::vector<int> widthsOf(const Remembered& r) {
    std::vector<int> widths;
    for (int c = 0; c < r.count(); ++c)
        widths.push_back(r.width(c));
    return widths;
}

void store(Remembered& r) {
    lbConf* conf = settings();
    const std::vector<int> widths = widthsOf(r);
    if (!conf || widths == r.stored || std::any_of(widths.begin(), widths.end(), [](int w) { return w < 1; }))
        return;
    // Widths are a convenience: a failed write only means the defaults next time.
    if (conf->writeColumnWidths(r.name, widths))
        r.stored = widths;
}

void storeList(wxWindow* list) {
    for (Remembered& r : remembered())
        if (r.list == list)
            store(r);
}

void track(Remembered r) {
    if (lbConf* conf = settings()) {
        const std::vector<int> widths = conf->readColumnWidths(r.name, static_cast<size_t>(r.count()));
        for (size_t c = 0; c < widths.size(); ++c)
            r.setWidth(static_cast<int>(c), widths[c]);
    }
    r.stored = widthsOf(r);
    wxWindow* list = r.list;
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
}

} // namespace

void lbRememberColumnWidths(wxListCtrl* list, const wxString& name) {
    track({list,
           name,
           [list] { return list->GetColumnCount(); },
           [list](int c) { return list->GetColumnWidth(c); },
           [list](int c, int w) { list->SetColumnWidth(c, w); },
           {}});
    // The new width is in place once the drag's event has been handled.
    list->Bind(wxEVT_LIST_COL_END_DRAG, [list](wxListEvent& event) {
        event.Skip();
        list->CallAfter([list] { storeList(list); });
    });
}

void lbStoreColumnWidths() {
    for (Remembered& r : remembered())
        store(r);
}
