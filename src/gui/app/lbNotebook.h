// The notebook of work windows; keeps a table from window kind to window so
// that one work window can reach another, and carries the download of
// reference files (the standard chart of accounts, statement structures).
#pragma once

#include "gui/app/lbWorkWin.h"

#include <wx/event.h>
#include <wx/notebook.h>

#include <memory>

class lbPanel;
class lbDownload;

// Sent from the download's worker thread to the notebook: GetExtraLong() the
// request id, GetInt() 1 on success, GetString() the downloaded file.
wxDECLARE_EVENT(lbEVT_DOWNLOAD_STATE, wxThreadEvent);

class lbNotebook : public wxNotebook {
public:
    explicit lbNotebook(lbPanel* panel);
    ~lbNotebook() override;

    // Records window under kind and appends it as the last page.
    void AddClWin(int kind, wxWindow* window, const wxString& label, bool select);
    // The window of kind, or nullptr when that kind was not built or is outside 0..9.
    wxWindow* getNWin(int kind) const;

    // Starts the download of address for the window of kind (2 account list,
    // 7 profit-and-loss structure, 8 balance-sheet structure); a download
    // still running is replaced: only the newest one's result is handled.
    bool startWebReq(const wxString& address, int kind);
    // The end of a download, on the user-interface thread.
    void OnGetState(wxThreadEvent& event);
    // Puts the downloaded file into the database (asking before it overwrites
    // anything: an existing file, or for the account list also unsaved rows
    // of the accounts window) and makes the requesting window reload; false
    // when no database is open or the file does not exist.
    bool workResponse(const wxString& downloadedFile);

    // True while any work window has unsaved changes (lbWorkWin::hasUnsavedChanges).
    bool hasUnsavedChanges() const;

    // Id of the download whose result will be handled (0: none).
    long currentRequest() const { return m_requestId; }

private:
    // Tells the work window of the page now shown (lbWorkWin::pageShown).
    void OnPageChanged(wxBookCtrlEvent& event);
    // Copies source over target (lbCopyDownloaded); a failure is reported to
    // the user.
    bool copyInto(const wxString& source, const wxString& target);

    lbPanel* m_panel;
    wxWindow* m_wins[WK_COUNT] = {};
    int m_downloadKind = -1; // kind of the window that started the current download
    wxString m_downloadFile; // file name of the current download
    std::unique_ptr<lbDownload> m_download;
    long m_requestId = 0;
};
