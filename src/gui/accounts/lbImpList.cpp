#include "gui/accounts/lbImpList.h"

#include "core/accounts/lbAccountList.h"
#include "core/app/lbFu.h"
#include "core/store/lbFile.h"

lbImpList::lbImpList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxListBox(parent, id, wxDefaultPosition, size, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL) {}

int lbImpList::fillList(const wxString& path, wxUniChar separator, int /*limit*/) {
    lbFile* file = lbF ? lbF->file : nullptr;
    wxString line;
    if (!file || !file->openFile(line, path))
        return 0;
    wxArrayString items;
    do {
        const wxString item = lbImportItem(line, separator);
        if (!item.empty())
            items.Add(item);
    } while (file->readNextLine(line));
    file->closeFile();
    if (items.empty())
        return 0;
    Append(items);
    SetSelection(0);
    return static_cast<int>(items.size());
}

int lbImpList::listFile(const wxString& path, bool english) { return fillList(path, english ? ',' : ';'); }
