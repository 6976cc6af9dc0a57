// Downloads against a real HTTPS server on 127.0.0.1 that the tests start
// themselves (Python's http.server in TLS, with a certificate made by openssl
// into the test's temporary directory and trusted by the client for the test
// only), against closed and silent ports, and from file:// addresses.
#include "core/app/lbDownload.h"
#include "core/app/lbWinKind.h"
#include "core/store/lbConf.h"

#include "../support/lbTestDb.h"
#include "../support/lbTestServer.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filefn.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

const wxString kRefDir = wxString::FromUTF8(LODO_REFERENCE_DIR);

// A socket on 127.0.0.1 that listens but never accepts or answers: a
// connection succeeds and then the client waits for a reply that never comes.
class SilentPort {
public:
    SilentPort() {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(m_fd, 4) != 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        m_port = ntohs(addr.sin_port);
    }
    ~SilentPort() { close(); }
    void close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A port of 127.0.0.1 on which nothing listens (it was free a moment ago).
int closedPort() {
    SilentPort p;
    const int port = p.port();
    p.close();
    return port;
}

std::string referenceChart() {
    return lbSlurp(kRefDir + "/" + lbRefChartPath);
}

struct Call {
    long id;
    bool ok;
    wxString file;
    wxString message;
};

// Records every callback; read after lbDownload::wait().
struct CallLog {
    std::mutex mutex;
    std::vector<Call> calls;
    lbDownload::Done done() {
        return [this](long id, bool ok, const wxString& file, const wxString& message) {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(Call{id, ok, file, message});
        };
    }
};

const char* errorName(lbDownloadError e) {
    switch (e) {
    case lbDownloadError::None:
        return "None";
    case lbDownloadError::BadUrl:
        return "BadUrl";
    case lbDownloadError::TargetFile:
        return "TargetFile";
    case lbDownloadError::Http:
        return "Http";
    case lbDownloadError::Tls:
        return "Tls";
    case lbDownloadError::Timeout:
        return "Timeout";
    case lbDownloadError::Connect:
        return "Connect";
    case lbDownloadError::NotFound:
        return "NotFound";
    case lbDownloadError::Cancelled:
        return "Cancelled";
    case lbDownloadError::Other:
        return "Other";
    }
    return "?";
}

} // namespace

// One server (and its certificates) for all tests of this suite.
class DownloadServer : public ::testing::Test {
protected:
    using Shared = lbServedDir;
    static inline Shared* s = nullptr;

    static void SetUpTestSuite() { s = new Shared(kRefDir, {{"other", "IP:127.0.0.1"}}); }
    static void TearDownTestSuite() {
        delete s;
        s = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(s->ready) << s->why; }

    // Options that trust the test server's certificate, with short time-outs.
    static lbDownloadOptions trusting() {
        lbDownloadOptions o;
        o.extraCaFile = s->dir / "server.pem";
        o.connectTimeoutMs = 5000;
        o.totalTimeoutMs = 30000;
        return o;
    }
    static wxString url(const wxString& path) { return s->server.url(path); }
};

TEST_F(DownloadServer, ChartArrivesWithIdenticalBytes) {
    lbTempDir tmp;
    lbDownload dl;
    dl.setOptions(trusting());
    const wxString target = tmp / "chart.csv";
    const lbDownloadResult r = dl.fetch(url(lbRefChartPath), target);
    ASSERT_TRUE(r.ok) << r.message << "\n" << s->server.log();
    EXPECT_EQ(r.error, lbDownloadError::None);
    EXPECT_EQ(r.httpStatus, 200);
    EXPECT_TRUE(r.message.empty());
    const std::string expected = referenceChart();
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(lbSlurp(target), expected);

    // The same through a worker thread, into a file that already holds
    // something: it is overwritten, not appended to.
    CallLog log;
    dl.setDone(log.done());
    const wxString second = tmp / "second.csv";
    lbSpit(second, std::string(5000, 'x'));
    const long id = dl.start(url(lbRefChartPath), second);
    ASSERT_GT(id, 0);
    dl.wait();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].id, id);
    EXPECT_TRUE(log.calls[0].ok) << log.calls[0].message;
    EXPECT_EQ(log.calls[0].file, second);
    EXPECT_EQ(lbSlurp(second), expected);
    EXPECT_EQ(dl.running(), 0u);
}

// Every failure is reported as such, with its kind and a message, and leaves
// no target file behind (not even the one that was there before).
TEST_F(DownloadServer, FailuresAreReportedAndLeaveNoFile) {
    lbTempDir tmp;
    SilentPort silent;
    ASSERT_GT(silent.port(), 0);
    const int refused = closedPort();
    ASSERT_GT(refused, 0);

    struct Case {
        const char* name;
        wxString url;
        wxString extraCa; // "" = trust only the system store
        long totalMs;
        wxString target;
        lbDownloadError expected;
        long status;
    };
    const wxString chartPath = lbRefChartPath;
    const Case cases[] = {
        {"404", url("CSV/fehlt.csv"), s->dir / "server.pem", 30000, "", lbDownloadError::Http, 404},
        {"closed port", wxString::Format("https://127.0.0.1:%d/", refused) + chartPath, s->dir / "server.pem",
         30000, "", lbDownloadError::Connect, 0},
        {"untrusted certificate", url(chartPath), "", 30000, "", lbDownloadError::Tls, 0},
        {"another CA passed", url(chartPath), s->dir / "other.pem", 30000, "", lbDownloadError::Tls, 0},
        {"unreadable CA file", url(chartPath), s->dir / "missing.pem", 30000, "", lbDownloadError::Tls, 0},
        {"no answer", wxString::Format("https://127.0.0.1:%d/", silent.port()) + chartPath,
         s->dir / "server.pem", 1000, "", lbDownloadError::Timeout, 0},
        {"missing file", lbJoinUrl(lbFileUrl(tmp.path()), "CSV/Kontenliste.csv"), "", 30000, "",
         lbDownloadError::NotFound, 0},
        {"unsupported scheme", "ftp://127.0.0.1/CSV/Kontenliste.csv", "", 30000, "", lbDownloadError::BadUrl,
         0},
        {"target not writable", url(chartPath), s->dir / "server.pem", 30000, tmp / "no/such/dir/x.csv",
         lbDownloadError::TargetFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lbDownload dl;
        lbDownloadOptions o;
        o.extraCaFile = c.extraCa;
        o.connectTimeoutMs = 5000;
        o.totalTimeoutMs = c.totalMs;
        dl.setOptions(o);
        const wxString target = c.target.empty() ? tmp / "target.csv" : c.target;
        if (c.target.empty())
            lbSpit(target, "old content");
        const lbDownloadResult r = dl.fetch(c.url, target);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(errorName(r.error), std::string(errorName(c.expected))) << r.message;
        EXPECT_EQ(r.httpStatus, c.status);
        EXPECT_FALSE(r.message.empty());
        EXPECT_FALSE(wxFileExists(target));
    }
}

// Host names are verified even for a trusted certificate: a certificate made
// out for another name is refused.
TEST_F(DownloadServer, CertificateForAnotherHostIsRefused) {
    ASSERT_TRUE(makeCertificate(s->dir.path(), "wrongname", "DNS:lodo-test.invalid"));
    TestServer server;
    ASSERT_TRUE(server.start(kRefDir, s->dir.path(), "wrongname")) << server.log();
    lbTempDir tmp;
    lbDownload dl;
    lbDownloadOptions o = trusting();
    o.extraCaFile = s->dir / "wrongname.pem";
    dl.setOptions(o);
    const lbDownloadResult r = dl.fetch(server.url(lbRefChartPath), tmp / "x.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(errorName(r.error), std::string("Tls")) << r.message;
    EXPECT_FALSE(wxFileExists(tmp / "x.csv"));
}

// Transfers started one after the other each report exactly once, under
// their own growing id; a failed one removes its file.
TEST_F(DownloadServer, EachStartedTransferCompletesOnceWithItsId) {
    CallLog log;
    std::vector<long> ids;
    {
        lbDownload dl(log.done());
        dl.setOptions(trusting());
        ids.push_back(dl.start(url(lbRefChartPath)));
        ids.push_back(dl.start(url("CSV/fehlt.csv")));
        ids.push_back(dl.start(url(lbRefChartPath)));
        dl.wait();
        EXPECT_EQ(dl.running(), 0u);
    }
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_GT(ids[0], 0);
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[1], ids[2]);
    ASSERT_EQ(log.calls.size(), 3u); // nothing more arrived when the downloader was destroyed
    std::set<long> seen;
    for (const Call& c : log.calls) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(seen.insert(c.id).second) << "reported twice";
        if (c.id == ids[1]) {
            EXPECT_FALSE(c.ok);
            EXPECT_EQ(c.message, "HTTP-Status 404");
            EXPECT_FALSE(wxFileExists(c.file));
        } else {
            EXPECT_TRUE(c.ok) << c.message;
            EXPECT_EQ(lbSlurp(c.file), referenceChart());
            EXPECT_TRUE(c.file.StartsWith(wxFileName::GetTempDir()));
            wxRemoveFile(c.file);
        }
    }
    EXPECT_EQ(seen, std::set<long>(ids.begin(), ids.end()));
}

// Destroying the downloader stops a transfer that is still waiting; its
// callback never runs and its file is removed.
TEST(Download, DestructionCancelsWithoutCallback) {
    SilentPort silent;
    ASSERT_GT(silent.port(), 0);
    lbTempDir tmp;
    const wxString target = tmp / "pending.csv";
    CallLog log;
    {
        lbDownload dl(log.done());
        lbDownloadOptions o;
        o.connectTimeoutMs = 60000;
        o.totalTimeoutMs = 600000;
        dl.setOptions(o);
        ASSERT_GT(
            dl.start(wxString::Format("http://127.0.0.1:%d/CSV/Kontenliste.csv", silent.port()), target), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(dl.running(), 1u);
    }
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(wxFileExists(target));
}

TEST(Download, StartRefusesAnEmptyAddress) {
    CallLog log;
    lbDownload dl(log.done());
    EXPECT_EQ(dl.start(""), 0);
    dl.wait();
    EXPECT_TRUE(log.calls.empty());
}

// The "refurl" setting defaults to the shipped reference files, so the chart
// can be fetched on a machine without network.
TEST(Download, DefaultAddressServesTheShippedChart) {
    lbTempDir tmp;
    wxString path;
    lbConf conf(path, tmp / "Lodo.conf");
    const wxString base = conf.lbReadRefUrl();
    EXPECT_EQ(base, lbDefaultRefUrl());
    EXPECT_TRUE(base.StartsWith("file:///")) << base;
    EXPECT_TRUE(base.EndsWith("/")) << base;

    lbDownload dl;
    const wxString target = tmp / "chart.csv";
    const lbDownloadResult r = dl.fetch(lbJoinUrl(base, lbRefChartPath), target);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(lbSlurp(target), referenceChart());

    // A stored address is used as stored, without surrounding blanks; the
    // empty text brings the default back.
    EXPECT_TRUE(conf.lbWriteRefUrl("  https://lodo.example/ref/  "));
    EXPECT_EQ(conf.lbReadRefUrl(), "https://lodo.example/ref/");
    EXPECT_EQ(lbJoinUrl(conf.lbReadRefUrl(), lbRefChartPath), "https://lodo.example/ref/CSV/Kontenliste.csv");
    EXPECT_TRUE(conf.lbWriteRefUrl(""));
    EXPECT_EQ(conf.lbReadRefUrl(), lbDefaultRefUrl());
}

// A reference directory whose path holds blanks and umlauts is still reached.
TEST(Download, FileAddressOfAnUnusualPath) {
    lbTempDir tmp;
    const wxString dir = tmp / wxString::FromUTF8("Referenz Dateien äö #1");
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/XML", 0700, wxPATH_MKDIR_FULL));
    lbSpit(dir + "/XML/GuV.xml", "<GuV/>\r\n");
    const wxString base = lbFileUrl(dir);
    EXPECT_EQ(base.Find(' '), wxNOT_FOUND) << base;
    EXPECT_TRUE(base.EndsWith("/"));
    lbDownload dl;
    const lbDownloadResult r = dl.fetch(lbJoinUrl(base, lbRefXmlPath("GuV.xml")), tmp / "out.xml");
    ASSERT_TRUE(r.ok) << r.message << " " << base;
    EXPECT_EQ(lbSlurp(tmp / "out.xml"), "<GuV/>\r\n");
}

TEST(Download, JoinAndFileName) {
    struct Case {
        const char* base;
        const char* rel;
        const char* joined;
    };
    const Case cases[] = {
        {"https://h/ref/", "CSV/Kontenliste.csv", "https://h/ref/CSV/Kontenliste.csv"},
        {"https://h/ref", "CSV/Kontenliste.csv", "https://h/ref/CSV/Kontenliste.csv"},
        {"https://h/ref/", "/XML/GuV.xml", "https://h/ref/XML/GuV.xml"},
        {"https://h/ref", "/BDF/Bilanz.xml", "https://h/ref/BDF/Bilanz.xml"},
        {"file:///opt/lodo/reference/", "CSV/Kontenliste.csv",
         "file:///opt/lodo/reference/CSV/Kontenliste.csv"},
        {"", "CSV/Kontenliste.csv", "CSV/Kontenliste.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.rel);
        EXPECT_EQ(lbJoinUrl(c.base, c.rel), c.joined);
    }
    EXPECT_EQ(lbUrlFileName("https://h/ref/CSV/Kontenliste.csv"), "Kontenliste.csv");
    EXPECT_EQ(lbUrlFileName("https://h/ref/BDF/Bilanz 2024.xml"), "Bilanz 2024.xml");
    EXPECT_EQ(lbUrlFileName("Kontenliste.csv"), "Kontenliste.csv");
    EXPECT_EQ(lbRefXmlPath("GuV.xml"), "XML/GuV.xml");
    EXPECT_EQ(lbRefBdfPath("Bilanz.xml"), "BDF/Bilanz.xml");
}

// Where a downloaded reference file goes, and the copy that keeps the old
// file beside it.
TEST(Download, TargetOfEachKindAndCopyWithBak) {
    lbTestDb t({.accountIndex = false, .now = wxDateTime()});
    ASSERT_TRUE(t.created);
    struct Case {
        int kind;
        const char* name;
        wxString target;
    };
    const Case cases[] = {
        {WK_ACCOUNTS, "Kontenliste.csv", t.listFile()},
        {WK_ACCOUNTS, "", t.listFile()},
        {WK_PL_STATEMENT, "GuV.xml", t.db + "/Bilanz/XML/GuV.xml"},
        {WK_BALANCE_SHEET, "Bilanz.xml", t.db + "/Bilanz/BDF/Bilanz.xml"},
        {WK_PL_STATEMENT, "", ""},
        {WK_BALANCE_SHEET, "..", ""},
        {WK_ENTRY, "x.csv", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        EXPECT_EQ(lbDownloadTarget(c.kind, c.name), c.target);
    }

    const wxString source = t.tmp / "download.csv";
    lbSpit(source, "neu;\r\n");
    lbSpit(t.listFile(), "alt;\r\n");
    ASSERT_TRUE(lbCopyDownloaded(source, t.listFile()));
    EXPECT_EQ(lbSlurp(t.listFile()), "neu;\r\n");
    EXPECT_EQ(lbSlurp(t.listFile() + ".bak"), "alt;\r\n");
    // Nothing to read, or nowhere to write: false, the target as it was.
    EXPECT_FALSE(lbCopyDownloaded(t.tmp / "fehlt.csv", t.listFile()));
    EXPECT_FALSE(lbCopyDownloaded(source, t.db + "/fehlt/Kontenliste.csv"));
    EXPECT_FALSE(lbCopyDownloaded(source, ""));
    EXPECT_EQ(lbSlurp(t.listFile()), "neu;\r\n");

    t.file->setDB("");
    EXPECT_EQ(lbDownloadTarget(WK_ACCOUNTS, "Kontenliste.csv"), "");
    EXPECT_EQ(lbDownloadTarget(WK_PL_STATEMENT, "GuV.xml"), "");
}
