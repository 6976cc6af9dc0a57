// Download of reference files (the standard chart of accounts and statement
// structure files) over HTTPS, HTTP or file://, built on libcurl.
//
// A transfer runs on a worker thread of its own and writes the response body
// into a temporary file; its end (success or failure) is reported through a
// callback on that worker thread. The GUI turns the callback into an event on
// its own thread (wxQueueEvent / CallAfter) and handles the file there. A
// blocking fetch serves tests and tools.
//
// Failures: an HTTP status outside 200..299 (so every status of 400 or more),
// a TLS failure (the peer certificate and host name are always verified), a
// connect or total time-out, a refused connection, a missing file:// file, a
// target file that cannot be written.
#pragma once

#include "core/store/lbConf.h"      // lbReferenceDir, lbDefaultRefUrl, lbFileUrl
#include "core/store/lbReference.h" // lbRefChartPath, lbJoinUrl, ...

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The file a downloaded reference file goes to, by the kind of the window
// that asked for it: WK_ACCOUNTS the account list file "Konten/
// Kontenliste.csv"; WK_PL_STATEMENT and WK_BALANCE_SHEET the file fileName
// in the structure directory of the profit-and-loss statement or the
// balance sheet (created when missing). Empty when no database is open, for
// any other kind, or without a plain file name for a structure file (empty,
// "." or "..", or holding "/").
wxString lbDownloadTarget(int kind, const wxString& fileName);
// Copies the downloaded file source over target, the old content kept as
// target + ".bak", through a safe replace; false when source cannot be read
// or target cannot be written (target is then unchanged).
bool lbCopyDownloaded(const wxString& source, const wxString& target);

struct lbDownloadOptions {
    long connectTimeoutMs = 15000; // time to set up the connection (TCP and TLS)
    long totalTimeoutMs = 120000;  // whole transfer
    // A PEM file with one more CA (or self-signed) certificate that is trusted
    // in addition to the system's certificate store. Verification is never
    // switched off; this only lets a test trust its own local server. A file
    // that cannot be read makes every HTTPS transfer fail.
    wxString extraCaFile;
};

enum class lbDownloadError {
    None = 0,
    BadUrl,     // empty address or a scheme other than http, https, file
    TargetFile, // the target file could not be created or written
    Http,       // the server answered with a status outside 200..299
    Tls,        // TLS handshake or certificate verification failed
    Timeout,    // connect or total time-out
    Connect,    // host not found, connection refused or broken
    NotFound,   // file:// address of a file that does not exist or cannot be read
    Cancelled,  // stopped because the downloader was destroyed
    Other,      // any other failure of the transfer
};

struct lbDownloadResult {
    bool ok = false;
    lbDownloadError error = lbDownloadError::Other;
    long httpStatus = 0; // last HTTP status; 0 for file:// or when none arrived
    wxString message;    // short German description of a failure; empty on success
};

class lbDownload {
public:
    // Called once per started transfer, on the transfer's worker thread:
    // (id returned by start, success, the target file, failure message).
    // On failure the target file has been removed.
    using Done = std::function<void(long id, bool ok, const wxString& tempFile, const wxString& message)>;

    // Options default to defaultOptions() at the time of construction.
    explicit lbDownload(Done done = {});
    // Cancels every running transfer and waits for its thread; a cancelled
    // transfer does not call the callback. Must not run inside the callback.
    ~lbDownload();
    lbDownload(const lbDownload&) = delete;
    lbDownload& operator=(const lbDownload&) = delete;

    // Applies to transfers started afterwards.
    void setDone(Done done);
    void setOptions(const lbDownloadOptions& options);
    lbDownloadOptions options() const;

    // Starts a transfer of url into targetTempFile (overwritten; a fresh
    // temporary file is made when empty) and returns its id at once. Ids grow
    // with every start, so a newer request is told from an older one by its
    // larger id. The callback may run before start returns. Returns 0 (and no
    // callback follows) when the transfer could not be started: empty url, no
    // temporary file, no thread.
    long start(const wxString& url, const wxString& targetTempFile = wxString());

    // Runs a transfer on the calling thread: url into target (overwritten;
    // removed again on failure). Uses this object's options.
    lbDownloadResult fetch(const wxString& url, const wxString& target) const;

    // Waits until every transfer started so far has ended and its callback
    // has returned. Must not be called from the callback.
    void wait();
    // Number of transfers whose callback has not yet returned.
    size_t running() const;

    // Options that new downloaders start with (process-wide; a test sets its
    // extra CA here before the GUI creates its downloader).
    static lbDownloadOptions defaultOptions();
    static void setDefaultOptions(const lbDownloadOptions& options);

    // Creates an empty temporary file for a download and returns its path
    // ("" on failure).
    static wxString makeTempFile();

private:
    struct Worker {
        long id;
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void reapFinished(); // joins threads whose transfer has ended; m_mutex held

    mutable std::mutex m_mutex;
    Done m_done;
    lbDownloadOptions m_options;
    std::vector<Worker> m_workers;
    std::atomic<bool> m_stop{false};
    long m_lastId = 0;
};
