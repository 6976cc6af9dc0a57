/*
 * Fills a drop-down list with the structure files of one statement kind and keeps the choice in
 * step with the settings. m_noted holds the index last read from or written to the settings, which
 * spares writing an unchanged choice again. Listing the files again resets it, because the same
 * index may then stand for another name.
 */
#include "gui/statements/lbGuvX.h"

#include "core/app/lbDownload.h"
#include "core/app/lbFu.h"
#include "core/statements/lbBiDa.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"
#include "gui/app/lbNotebook.h"

namespace {

lbConf* settings() {
    return lbF && lbF->file ? lbF->file->conf() : nullptr;
}

bool hasDatabase() {
    return !lbDatabasePath().empty();
}

} // namespace

lbGuvX::lbGuvX(wxWindow* parent, wxWindowID id, int kind)
    : wxChoice(parent, id, wxDefaultPosition, wxSize(170, -1)), m_kind(kind == 0 ? 0 : 1) {
    loadNames();
}

int lbGuvX::loadNames() {
    wxString dir;
    if (!glBiDa || !hasDatabase())
        return 0;
    glBiDa->getGXPath(dir, m_kind); // made when missing
    // Read before Clear(), which drops the selection together with the entries.
    const wxString before = selectedName();
    const wxArrayString names = glBiDa->listFiles(m_kind);
    Clear();
    if (!names.empty())
        Append(names);
    m_noted = -1;
    if (!names.empty()) {
        if (before.empty())
            SetSelection(0);
        else
            selectName(before);
    }
    return static_cast<int>(names.size());
}

bool lbGuvX::selectName(const wxString& name) {
    for (unsigned int i = 0; i < GetCount(); ++i)
        if (GetString(i).CmpNoCase(name) == 0) {
            SetSelection(static_cast<int>(i));
            return true;
        }
    return false;
}

wxString lbGuvX::selectedName() const {
    const int sel = GetSelection();
    return sel == wxNOT_FOUND ? wxString() : GetString(static_cast<unsigned int>(sel));
}

bool lbGuvX::selFile() {
    wxString name;
    // When the remembered name is missing or not listed, the current selection and m_noted stay as
    // they are, so the result can still be true through the entry loadNames() selected.
    if (hasDatabase() && settings() && settings()->bzGetGXml(name, m_kind) && !name.empty() &&
        selectName(name))
        m_noted = GetSelection();
    return GetSelection() != wxNOT_FOUND;
}

bool lbGuvX::noteFile() {
    const int sel = GetSelection();
    if (sel == wxNOT_FOUND)
        return false;
    // With selection 2 and m_noted 2 nothing is written. After loadNames() m_noted is -1, so the
    // next call writes even the same name again.
    if (sel != m_noted && settings()) {
        settings()->bzSetGXml(GetString(static_cast<unsigned int>(sel)), m_kind);
        m_noted = sel;
    }
    return true;
}

void lbGuvX::bringFiles(lbNotebook* notebook, int step) {
    wxString dir;
    if (!glBiDa || !hasDatabase())
        return;
    glBiDa->getGXPath(dir, m_kind);
    const wxString path = lbBiDa::downloadPath(m_kind, step);
    if (path.empty()) {
        loadNames();
        return;
    }
    if (notebook && settings())
        notebook->startWebReq(lbJoinUrl(settings()->lbReadRefUrl(), path), m_kind == 0 ? 7 : 8);
}
