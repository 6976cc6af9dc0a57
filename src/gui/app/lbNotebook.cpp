#include "gui/app/lbNotebook.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbDownload.h"
#include "core/statements/lbBiDa.h"
#include "core/store/lbFileIO.h"
#include "gui/accounts/lbConWin.h"
#include "gui/app/lbPanel.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <string>

wxDEFINE_EVENT(lbEVT_DOWNLOAD_STATE, wxThreadEvent);

lbNotebook::lbNotebook(lbPanel* panel)
    : wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook"), m_panel(panel) {
    Bind(lbEVT_DOWNLOAD_STATE, &lbNotebook::OnGetState, this);
}

// The downloader goes first: it stops its transfers without reporting them.
lbNotebook::~lbNotebook() { m_download.reset(); }

void lbNotebook::AddClWin(int kind, wxWindow* window, const wxString& label, bool select) {
    if (kind >= 0 && kind < WK_COUNT)
        m_wins[kind] = window;
    AddPage(window, label, select);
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
                ev->SetString(file.Clone());
                (void)message;
                wxQueueEvent(this, ev);
            });
    }
    m_requestId = m_download->start(address);
    if (m_requestId == 0)
        wxMessageBox("Keine Verbindung!", "kelmor", wxOK);
    return true;
}

void lbNotebook::OnGetState(wxThreadEvent& event) {
    const wxString file = event.GetString();
    if (event.GetExtraLong() == m_requestId) {
        m_requestId = 0;
        if (event.GetInt() == 1)
            workResponse(file);
        else
            wxMessageBox("Keine Verbindung!", "kelmor", wxOK);
    }
    if (!file.empty() && wxFileName::FileExists(file))
        wxRemoveFile(file);
}

bool lbNotebook::copyInto(const wxString& source, const wxString& target) {
    std::string bytes;
    if (lbReadFileBytes(source, bytes) && lbReplaceFile(target, bytes, true))
        return true;
    wxMessageBox("Schreibfehler: " + target, "Lodo", wxOK);
    return false;
}

bool lbNotebook::workResponse(const wxString& downloadedFile) {
    wxString target;
    if (lbKO)
        lbKO->getKFile(target); // empty without a database
    if (target.empty() || !wxFileName::FileExists(downloadedFile))
        return false;

    if (m_downloadKind == WK_ACCOUNTS) {
        if (wxFileName::FileExists(target) &&
            wxMessageBox(wxString::FromUTF8("Wollen Sie Ihre\n Kontenliste überschreiben?"), "Lodo",
                         wxYES_NO | wxCANCEL) != wxYES)
            return true;
        if (copyInto(downloadedFile, target))
            if (auto* accounts = dynamic_cast<lbConWin*>(getNWin(WK_ACCOUNTS)))
                accounts->loadList();
    } else if (m_downloadKind == WK_PL_STATEMENT || m_downloadKind == WK_BALANCE_SHEET) {
        wxString dir;
        if (glBiDa)
            glBiDa->getGXPath(dir, m_downloadKind == WK_PL_STATEMENT ? 0 : 1);
        if (!dir.empty() && !m_downloadFile.empty()) {
            const wxString file = dir + "/" + m_downloadFile;
            if (!wxFileName::FileExists(file) ||
                wxMessageBox(wxString::FromUTF8("Wollen Sie Ihre\n ") + m_downloadFile +
                                 wxString::FromUTF8(" überschreiben?"),
                             "Lodo", wxYES_NO | wxCANCEL) == wxYES)
                copyInto(downloadedFile, file);
        }
        if (auto* window = dynamic_cast<lbWorkWin*>(getNWin(m_downloadKind)))
            window->reloadDownloaded();
    }
    return true;
}
