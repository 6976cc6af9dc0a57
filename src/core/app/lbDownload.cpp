/*
 * Transfers http, https and file addresses into a local file with libcurl, either on the caller's
 * thread or on one worker thread per started transfer. Each transfer works from a snapshot of
 * address, target and time limits taken at its start, so later changes of options or callback
 * reach later starts only. A mutex guards worker list, options and callback; an atomic stop flag
 * lets running transfers break off. A failed transfer removes its target file, so callers find
 * either a complete download or none. Destruction raises the stop flag first and then joins the
 * workers, which use the object until they end.
 */
#include "core/app/lbDownload.h"

#include "core/app/lbFu.h"
#include "core/app/lbWinKind.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <curl/curl.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>

#ifndef LODO_VERSION
// Has to be a string literal, because the user agent is built by literal concatenation: without a
// definition from the build it reads "Lodo/0".
#define LODO_VERSION "0"
#endif

// An empty result means that there is no place for this download. The account list has one fixed
// path, so fileName is ignored for it.
wxString lbDownloadTarget(int kind, const wxString& fileName) {
    const lbDbPaths paths = lbPaths();
    if (kind == WK_ACCOUNTS)
        return paths.accountList();
    // The name becomes the last part of a path, so it must be a plain file name: "a/b.txt" or ".."
    // gives an empty result and cannot lead out of the structure directory.
    if ((kind == WK_PL_STATEMENT || kind == WK_BALANCE_SHEET) && !fileName.empty() && fileName != "." &&
        fileName != ".." && !fileName.Contains("/")) {
        const wxString dir = paths.structureDir(kind == WK_PL_STATEMENT ? 0 : 1);
        if (dir.empty())
            return wxString();
        // A directory that cannot be made is reported by the copy into it.
        lbFsMakeDirs(dir);
        return dir + wxFileName::GetPathSeparator() + fileName;
    }
    return wxString();
}

// The source is read completely before the target is touched, so an unreadable download leaves the
// existing file as it was. An empty target fails before anything is read.
bool lbCopyDownloaded(const wxString& source, const wxString& target) {
    std::string bytes;
    return !target.empty() && lbReadFileBytes(source, bytes) && lbReplaceFile(target, bytes, true);
}

namespace {

// Guards gDefaults, which each new lbDownload copies once in its constructor; changing the
// defaults later leaves existing objects alone.
std::mutex gDefaultsMutex;
lbDownloadOptions gDefaults;

// libcurl's global set-up runs once per process, even when several workers arrive together: the
// others wait in call_once and then read the same result. A failed set-up is not tried again.
bool curlReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

// Everything a transfer needs, as copies of its own: the worker thread
// touches no shared toolkit object.
struct Job {
    std::string url;
    wxString target; // a copy of its own (a wxString holds a std::wstring)
    // Path of an additional CA file in the file system's encoding; empty means that libcurl's own
    // trust settings stay in force.
    std::string extraCa;
    // Both limits are in milliseconds. For libcurl 0 means its built-in default when connecting,
    // but no limit at all for the whole transfer.
    long connectMs = 0;
    long totalMs = 0;
};

Job makeJob(const wxString& url, const wxString& target, const lbDownloadOptions& options) {
    Job job;
    job.url = url.utf8_string();
    job.target = target;
    job.extraCa = options.extraCaFile.empty() ? std::string() : std::string(options.extraCaFile.fn_str());
    job.connectMs = options.connectTimeoutMs;
    job.totalMs = options.totalTimeoutMs;
    return job;
}

std::string lowerScheme(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos)
        return std::string();
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return scheme;
}

// An empty file counts as read and gives empty bytes; callers that need content check for that
// themselves. On failure bytes keeps its former value.
bool readBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return false;
    bytes = ss.str();
    return true;
}

// State shared between transfer() and the write callback. The descriptor belongs to transfer(),
// which opens and closes it; failed records that the local file, not the network, ended the
// transfer.
struct Sink {
    int fd = -1;
    wxString path;
    bool failed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // For an empty block 0 equals the number of bytes handed over, so libcurl does not take it for
    // an error.
    if (bytes == 0)
        return 0;
    if (!lbFsWrite(sink->fd, data, bytes, sink->path)) {
        sink->failed = true;
        return 0; // makes libcurl stop with CURLE_WRITE_ERROR
    }
    return bytes;
}

// libcurl calls this regularly during a transfer, also while no data arrives; a value other than 0
// ends it with CURLE_ABORTED_BY_CALLBACK, which classify() turns into Cancelled.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* stop = static_cast<const std::atomic<bool>*>(user);
    return stop->load() ? 1 : 0;
}

// A status of 0 stands for a failure without an HTTP answer, such as a bad address or a refused
// connection.
lbDownloadResult failure(lbDownloadError error, const wxString& message, long status = 0) {
    lbDownloadResult r;
    r.ok = false;
    r.error = error;
    r.message = message;
    r.httpStatus = status;
    return r;
}

// Reduces libcurl's codes to the kinds of error told apart here. A write error falls to Other, so
// transfer() must look at Sink::failed before asking this function.
lbDownloadError classify(CURLcode rc) {
    switch (rc) {
    case CURLE_HTTP_RETURNED_ERROR:
        return lbDownloadError::Http;
    case CURLE_OPERATION_TIMEDOUT:
        return lbDownloadError::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
        return lbDownloadError::Tls;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return lbDownloadError::Connect;
    case CURLE_FILE_COULDNT_READ_FILE:
        return lbDownloadError::NotFound;
    case CURLE_ABORTED_BY_CALLBACK:
        return lbDownloadError::Cancelled;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_TOO_MANY_REDIRECTS:
        return lbDownloadError::BadUrl;
    default:
        return lbDownloadError::Other;
    }
}

// The detail is appended after a colon when there is one. Http and Cancelled leave it out: status
// 404 gives just "HTTP-Status 404".
wxString describe(lbDownloadError error, long status, const char* detail) {
    const wxString more = (detail && *detail) ? wxString(": ") + wxString::FromUTF8(detail) : wxString();
    switch (error) {
    case lbDownloadError::Http:
        return wxString::Format("HTTP-Status %ld", status);
    case lbDownloadError::Timeout:
        return "Zeitüberschreitung" + more;
    case lbDownloadError::Tls:
        return "TLS-Fehler" + more;
    case lbDownloadError::Connect:
        return "Keine Verbindung" + more;
    case lbDownloadError::NotFound:
        return "Datei nicht lesbar" + more;
    case lbDownloadError::Cancelled:
        return "Abgebrochen";
    case lbDownloadError::BadUrl:
        return "Ungültige Adresse" + more;
    case lbDownloadError::TargetFile:
        return "Zieldatei nicht schreibbar" + more;
    default:
        return "Fehler beim Herunterladen" + more;
    }
}

// Trust the system store plus the extra certificate: libcurl takes one CA
// source, so both are handed over together as one in-memory bundle.
bool addExtraCa(CURL* curl, const std::string& extraCa, std::string& bundle) {
    std::string extra;
    if (!readBytes(extraCa, extra) || extra.empty())
        return false;
    std::string systemPath = "/etc/ssl/certs/ca-certificates.crt";
#if LIBCURL_VERSION_NUM >= 0x075400
    // The string belongs to libcurl and is copied at once; the fixed path above serves when
    // libcurl names no bundle.
    char* builtIn = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &builtIn) == CURLE_OK && builtIn && *builtIn)
        systemPath = builtIn;
#endif
    std::string system;
    readBytes(systemPath, system); // a machine without a store still trusts the extra file
    // The line break in between keeps the last line of a store that ends without one from running
    // into the first line of the extra certificate, which would spoil both.
    bundle = system + "\n" + extra + "\n";
    // With CURL_BLOB_COPY libcurl keeps its own copy, so the handle does not depend on bundle
    // afterwards.
    curl_blob blob{bundle.data(), bundle.size(), CURL_BLOB_COPY};
    return curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob) == CURLE_OK;
}

// Runs one transfer to its end on the calling thread. stop may be null, in which case nothing but
// an error or a time limit breaks it off. The checks go from cheap to costly, and every early
// return removes the target and releases what was opened until then.
lbDownloadResult transfer(const Job& job, const std::atomic<bool>* stop) {
    const std::string scheme = lowerScheme(job.url);
    const bool http = scheme == "http" || scheme == "https";
    const std::string targetText = job.target.utf8_string(); // for messages
    // The target is a file of the transfer: on any failure it is removed.
    if (!http && scheme != "file") {
        lbFsUnlink(job.target);
        return failure(lbDownloadError::BadUrl, describe(lbDownloadError::BadUrl, 0, job.url.c_str()));
    }
    if (!curlReady()) {
        lbFsUnlink(job.target);
        return failure(lbDownloadError::Other, describe(lbDownloadError::Other, 0, "libcurl"));
    }

    Sink sink;
    sink.path = job.target;
    // An existing file is emptied, so nothing of a longer former content remains behind the
    // download. The mode 0600 applies only when the file is created here.
    sink.fd = lbFsOpen(job.target, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (sink.fd < 0) {
        lbFsUnlink(job.target);
        return failure(lbDownloadError::TargetFile,
                       describe(lbDownloadError::TargetFile, 0, targetText.c_str()));
    }

    CURL* curl = curl_easy_init();
    if (!curl) {
        lbFsClose(sink.fd, sink.path);
        lbFsUnlink(job.target);
        return failure(lbDownloadError::Other, describe(lbDownloadError::Other, 0, "libcurl"));
    }
    // libcurl writes into this buffer while the handle is in use, so it has to outlive the handle.
    // It starts empty, which later tells whether libcurl gave a text of its own.
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // required on worker threads
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Answers from 400 upwards end as CURLE_HTTP_RETURNED_ERROR, so a server's error page is not
    // stored as the download.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect may go from http to https but not back, and never to a local file: an https
    // address stays encrypted over all its hops.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "http" ? "http,https" : "https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                     scheme == "http" ? long(CURLPROTO_HTTP | CURLPROTO_HTTPS) : long(CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // The sixth redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS, reported as a bad
    // address.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalMs);
    // A server that stalls mid-transfer is given up after half a minute.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host asked for; the peer check alone
    // would accept a valid certificate of another host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Lodo/" LODO_VERSION);
    if (stop) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(stop));
        // libcurl leaves the progress callback uncalled unless NOPROGRESS is switched off, and the
        // stop flag would then go unnoticed.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }

    lbDownloadResult result;
    std::string bundle;
    CURLcode rc = CURLE_OK;
    // An extra CA file that was asked for but cannot be used ends the transfer before any
    // connection, instead of going on with the system store alone. For http and file addresses the
    // setting is not looked at.
    if (scheme == "https" && !job.extraCa.empty() && !addExtraCa(curl, job.extraCa, bundle)) {
        result = failure(lbDownloadError::Tls,
                         describe(lbDownloadError::Tls, 0, ("CA-Datei nicht lesbar " + job.extraCa).c_str()));
    } else {
        rc = curl_easy_perform(curl);
        long status = 0;
        if (http)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Catches what FAILONERROR lets through, such as a 304 or a redirect without a location. A
        // file address has no status and is judged by rc alone.
        if (rc == CURLE_OK && http && (status < 200 || status >= 300)) {
            result = failure(lbDownloadError::Http, describe(lbDownloadError::Http, status, nullptr), status);
        } else if (rc != CURLE_OK) {
            lbDownloadError error = sink.failed ? lbDownloadError::TargetFile : classify(rc);
            // A stop request outranks the code libcurl gave, as the transfer may have failed for
            // another reason at the same moment.
            if (stop && stop->load())
                error = lbDownloadError::Cancelled;
            const char* detail =
                sink.failed ? targetText.c_str() : (*errbuf ? errbuf : curl_easy_strerror(rc));
            result = failure(error, describe(error, status, detail), status);
        } else {
            result.ok = true;
            result.error = lbDownloadError::None;
            result.httpStatus = status;
        }
    }
    curl_easy_cleanup(curl);

    // Closing can bring up a write error that the writes did not show, so success stands only
    // after it. An earlier failure keeps its own message.
    if (!lbFsClose(sink.fd, sink.path) && result.ok)
        result = failure(lbDownloadError::TargetFile,
                         describe(lbDownloadError::TargetFile, 0, targetText.c_str()));
    if (!result.ok)
        lbFsUnlink(job.target);
    return result;
}

} // namespace

lbDownload::lbDownload(Done done) : m_done(std::move(done)), m_options(defaultOptions()) {}

// The flag has to be raised before waiting: it breaks off running transfers and makes start()
// refuse new ones, so that wait() comes to an end.
lbDownload::~lbDownload() {
    m_stop.store(true);
    wait();
}

void lbDownload::setDone(Done done) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = std::move(done);
}

void lbDownload::setOptions(const lbDownloadOptions& options) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_options = options;
}

lbDownloadOptions lbDownload::options() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_options;
}

lbDownloadOptions lbDownload::defaultOptions() {
    std::lock_guard<std::mutex> lock(gDefaultsMutex);
    return gDefaults;
}

void lbDownload::setDefaultOptions(const lbDownloadOptions& options) {
    std::lock_guard<std::mutex> lock(gDefaultsMutex);
    gDefaults = options;
}

// Creates the file and closes it again, so that its name stays taken until transfer() opens it
// anew. Empty when no file could be created.
wxString lbDownload::makeTempFile() {
    // Readable by the user alone, as the file the download is copied into
    // may hold the books' chart of accounts.
    wxString path;
    const int fd = lbFsCreateTemp(wxFileName::GetTempDir() + "/lodo-dl", path, 0600);
    if (fd < 0)
        return wxString();
    lbFsClose(fd, path);
    return path;
}

// The caller must hold m_mutex. Joining here takes no noticeable time, because a worker sets
// finished as its last step; without this the ended threads would pile up until wait().
void lbDownload::reapFinished() {
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the id handed to the callback later, or 0 when nothing was started. With an empty
// targetTempFile a temporary file is made here, and after a success it is left to the callback to
// use and remove.
long lbDownload::start(const wxString& url, const wxString& targetTempFile) {
    if (url.empty() || m_stop.load())
        return 0;
    const bool ownTemp = targetTempFile.empty();
    const wxString target = ownTemp ? makeTempFile() : targetTempFile;
    if (target.empty())
        return 0;

    std::lock_guard<std::mutex> lock(m_mutex);
    reapFinished();
    const long id = ++m_lastId;
    const Job job = makeJob(url, target, m_options);
    const Done done = m_done;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        // Runs on the worker thread, and so does the callback, without m_mutex held: it may call
        // start() or setDone(). The captured this stays valid because the destructor joins the
        // thread.
        std::thread thread([this, job, id, done, target, finished] {
            const lbDownloadResult r = transfer(job, &m_stop);
            if (m_stop.load()) {
                // Destroyed meanwhile: nobody is left to handle the file.
                lbFsUnlink(job.target);
            } else if (done) {
                done(id, r.ok, target, r.message);
            }
            finished->store(true);
        });
        m_workers.push_back(Worker{id, std::move(thread), finished});
    } catch (...) {
        if (ownTemp)
            lbFsUnlink(target);
        return 0;
    }
    return id;
}

// Blocks until the transfer is over and gives the result directly; the callback is not called, and
// the object's stop flag does not reach it.
lbDownloadResult lbDownload::fetch(const wxString& url, const wxString& target) const {
    return transfer(makeJob(url, target, options()), nullptr);
}

// Must not be called from a callback, as the worker would then join itself. The loop goes round
// again until no worker is left, so transfers started by callbacks meanwhile are waited for too.
void lbDownload::wait() {
    // Threads are joined outside the lock: a callback may start a new transfer.
    for (;;) {
        std::vector<Worker> workers;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            workers.swap(m_workers);
        }
        if (workers.empty())
            return;
        for (Worker& w : workers)
            w.thread.join();
    }
}

// Workers that have finished but are not yet joined stay in the list and are left out of the
// count. A transfer counts until its callback has returned.
size_t lbDownload::running() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const Worker& w : m_workers)
        if (!w.finished->load())
            ++n;
    return n;
}
