/*
 * Holds the work windows as pages and finds them by kind, and runs the download of reference
 * files. A download starts on the user-interface thread and reports from a worker thread through a
 * queued event. The event handler compares request ids, passes the newest result on to be copied
 * into the database, and then deletes the downloaded file. Kind, file name and id describe one
 * current request, so a new start overwrites them.
 */
#include "gui/app/lbNotebook.h"
#include "gui/store/lbAccessible.h"

#include "core/app/lbDownload.h"
#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "gui/accounts/lbConWin.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbPanel.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

wxDEFINE_EVENT(lbEVT_DOWNLOAD_STATE, wxThreadEvent);

lbNotebook::lbNotebook(lbPanel* panel)
    : wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook"), m_panel(panel) {
    Bind(lbEVT_DOWNLOAD_STATE, &lbNotebook::OnGetState, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &lbNotebook::OnPageChanged, this);
}

void lbNotebook::OnPageChanged(wxBookCtrlEvent& event) {
    event.Skip();
    // A work window's own notebook (the opening balance's pages) reports here too.
    if (event.GetEventObject() != this || event.GetSelection() == wxNOT_FOUND)
        return;
    if (auto* win = dynamic_cast<lbWorkWin*>(GetPage(static_cast<size_t>(event.GetSelection()))))
        win->pageShown();
}

// The downloader goes first: it stops its transfers without reporting them.
lbNotebook::~lbNotebook() {
    // The download callback queues events to this notebook, so the downloader must be gone before
    // the base class is taken apart.
    m_download.reset();
}

// A kind outside the table still gets its page, but getNWin cannot find it. A second window of the
// same kind takes over the table entry while the earlier page stays.
void lbNotebook::AddClWin(int kind, wxWindow* window, const wxString& label, bool select) {
    if (kind >= 0 && kind < WK_COUNT)
        m_wins[kind] = window;
    AddPage(window, label, select);
    // Every control of the page is announced with its label.
    lbNameControls(window);
}

wxWindow* lbNotebook::getNWin(int kind) const {
    if (kind < 0 || kind >= WK_COUNT)
        return nullptr;
    return m_wins[kind];
}

bool lbNotebook::startWebReq(const wxString& address, int kind) {
    m_downloadKind = kind;
    m_downloadFile = lbUrlFileName(address);
    if (!m_download) {
        // The worker thread only queues an event; all handling happens here.
        m_download = std::make_unique<lbDownload>(
            [this](long id, bool ok, const wxString& file, const wxString& message) {
                auto* ev = new wxThreadEvent(lbEVT_DOWNLOAD_STATE);
                ev->SetExtraLong(id);
                ev->SetInt(ok ? 1 : 0);
                // The clone gives the event a string buffer of its own, since the event crosses
                // threads.
                ev->SetString(file.Clone());
                (void)message;
                // The queue takes ownership of the event, so it is not deleted here.
                wxQueueEvent(this, ev);
            });
    }
    // A callback that arrives before this assignment does no harm: it only queues an event, which
    // is handled after this method has returned.
    m_requestId = m_download->start(address);
    if (m_requestId == 0)
        lbMessage("Keine Verbindung!", "kelmor");
    return true;
}

void lbNotebook::OnGetState(wxThreadEvent& event) {
    const wxString file = event.GetString();
    // If request 2 replaced request 1, a late event of 1 does not match: it shows no message and
    // only has its file deleted.
    if (event.GetExtraLong() == m_requestId) {
        // Cleared before the result is handled, because the questions asked there keep events
        // running. Clearing it afterwards could wipe the id of a newer download.
        m_requestId = 0;
        if (event.GetInt() == 1)
            workResponse(file);
        else
            lbMessage("Keine Verbindung!", "kelmor");
    }
    // Runs for refused and outdated results too, so nothing may need the file after workResponse
    // returns.
    if (!file.empty() && wxFileName::FileExists(file))
        lbFsUnlink(file);
}

bool lbNotebook::copyInto(const wxString& source, const wxString& target) {
    if (lbCopyDownloaded(source, target))
        return true;
    lbMessage(lbWriteErrorText(target), "Lodo");
    return false;
}

bool lbNotebook::hasUnsavedChanges() const {
    // Kinds without a window hold nullptr, which the cast passes through, so they are skipped.
    for (wxWindow* window : m_wins)
        if (auto* work = dynamic_cast<lbWorkWin*>(window); work && work->hasUnsavedChanges())
            return true;
    return false;
}

bool lbNotebook::workResponse(const wxString& downloadedFile) {
    if (lbDatabasePath().empty() || !wxFileName::FileExists(downloadedFile))
        return false;
    const wxString target = lbDownloadTarget(m_downloadKind, m_downloadFile);

    if (m_downloadKind == WK_ACCOUNTS) {
        // Rows typed into the accounts window but not saved are as much the
        // user's list as the file is.
        auto* accounts = dynamic_cast<lbConWin*>(getNWin(WK_ACCOUNTS));
        const bool unsaved = accounts && accounts->changed();
        // Asks only when something would be lost. Declining still returns true, since the download
        // counts as handled.
        if ((wxFileName::FileExists(target) || unsaved) &&
            lbAsk(wxString::FromUTF8("Wollen Sie Ihre\n Kontenliste überschreiben?"), "Lodo", true) != wxYES)
            return true;
        // The list is reloaded only after a successful copy, so a failed one leaves typed rows in
        // place.
        if (copyInto(downloadedFile, target) && accounts)
            accounts->loadList();
    } else if (m_downloadKind == WK_PL_STATEMENT || m_downloadKind == WK_BALANCE_SHEET) {
        if (!target.empty() && (!wxFileName::FileExists(target) ||
                                lbAsk(wxString::FromUTF8("Wollen Sie Ihre\n ") + m_downloadFile +
                                          wxString::FromUTF8(" überschreiben?"),
                                      "Lodo", true) == wxYES))
            copyInto(downloadedFile, target);
        // Called after a refused or failed copy as well.
        if (auto* window = dynamic_cast<lbWorkWin*>(getNWin(m_downloadKind)))
            window->reloadDownloaded();
    }
    return true;
}
