// "IKR vom Internet" in the running program: the notebook downloads the
// standard chart of accounts from a real HTTPS server on 127.0.0.1 (and
// from the shipped reference files by default), asks before it overwrites
// the account list, and makes the accounts window show what arrived.
#include "core/app/lbDownload.h"
#include "core/app/lbFu.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbStartup.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestServer.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/fileconf.h>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
// Used twice: the test server is set up on this directory, and referenceChart() reads the expected
// text from it. Expectation and download therefore come from the same files.
const wxString kRefDir = wxString::FromUTF8(LODO_REFERENCE_DIR);
const std::string kChart = "1000;Kasse;BSA;;;;;;;;;;;;;\r\n";

// Reads the shipped chart afresh on each call, so the tests compare the stored account list with
// it byte for byte.
std::string referenceChart() {
    return lbSlurp(kRefDir + "/" + lbRefChartPath);
}

// A port of 127.0.0.1 on which nothing listens.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The empty braces leave sin_port at 0, which makes bind() choose a free port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    // getsockname() has written the chosen port into a. Since listen() was not called and the
    // socket is closed again, a connection to this port is refused at once instead of running into
    // a timeout.
    return ntohs(a.sin_port);
}

// Runs the whole program against a local server. The server is shared by the suite, while the
// directories, the configuration and the program are new for each test. The order in a test is
// start(), then clickIkr() or startWebReq(), then waitForDownload().
class DownloadGuiTest : public ::testing::Test {
protected:
    using Shared = lbServedDir;
    static inline Shared* s = nullptr;

    static void SetUpTestSuite() { s = new Shared(kRefDir); }
    static void TearDownTestSuite() {
        delete s;
        s = nullptr;
    }

    // These must stay declared before db, because members are initialised in the order of their
    // declaration and db is built from parent.
    lbTempDir home, parent;
    wxString db = parent / "Firma";
    lbFrame* frame = nullptr;

    wxString chartPath() const { return db + "/Konten/Kontenliste.csv"; }
    wxString confFile() const { return home / "Lodo.conf"; }

    // The download options are defaults for the whole process, so they have to be set before a
    // test starts a download. The server's own certificate is passed as an extra CA file for the
    // https connection to 127.0.0.1.
    void SetUp() override {
        ASSERT_TRUE(s->ready) << s->why;
        lbDownloadOptions o = lbDownload::defaultOptions();
        o.extraCaFile = s->dir / "server.pem";
        o.connectTimeoutMs = 5000;
        o.totalTimeoutMs = 20000;
        lbDownload::setDefaultOptions(o);
    }

    // Puts the process-wide options back first. The frame is deleted before lbEndProgram(), and
    // glFrame is cleared because it would otherwise keep pointing to the deleted window.
    void TearDown() override {
        lbDownload::setDefaultOptions(lbDownloadOptions());
        delete frame;
        glFrame = nullptr;
        lbEndProgram();
    }

    // Starts the program on a new database; refUrl "" keeps the default.
    void start(const wxString& refUrl, const std::string& chart = "") {
        {
            // The inner block matters: wxFileConfig writes its file at the latest when it is
            // destroyed, so the settings are on disk before lbStartProgram() reads them.
            wxFileConfig cfg("Lodo", "norvex", confFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
            cfg.Write("dbpath", db);
            if (!refUrl.empty())
                cfg.Write("refurl", refUrl);
        }
        // Mkdir() fails on a directory that already exists, so a test that calls start() twice
        // must remove db in between.
        ASSERT_TRUE(wxFileName::Mkdir(db));
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten"));
        // The list file has to exist before the program starts. With an empty chart no file is
        // made, which is a different case from an empty file.
        if (!chart.empty())
            lbSpit(chartPath(), chart);
        frame = lbStartProgram("lodo", confFile());
        accounts()->loadList();
    }

    lbNotebook* notebook() { return frame->panel()->notebook(); }
    lbConWin* accounts() { return dynamic_cast<lbConWin*>(notebook()->getNWin(2)); }

    // Sends the button event straight to the accounts window. The handler has run when this
    // returns, but the result, and with it a question or message, comes later, while
    // waitForDownload() processes events.
    void clickIkr() {
        wxCommandEvent ev(wxEVT_BUTTON, lbConWin::ID_IKR);
        ev.SetEventObject(accounts());
        accounts()->ProcessWindowEvent(ev);
    }

    // Lets the event loop run until the current download was handled.
    void waitForDownload() {
        // currentRequest() is 0 once no download is open. The loop gives up after 2000 rounds of
        // 10 ms, at least 20 seconds, which matches the total timeout set in SetUp().
        for (int i = 0; i < 2000 && notebook()->currentRequest() != 0; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(10);
        }
        // One more round for events that were queued while the last result was being handled.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(notebook()->currentRequest(), 0) << "the download did not end";
    }

    wxString overwriteQuestion() const {
        return wxString::FromUTF8("Wollen Sie Ihre\n Kontenliste überschreiben?");
    }
};
} // namespace

TEST_F(DownloadGuiTest, ChartArrivesWithoutQuestionIntoADatabaseWithoutAccountList) {
    start(s->server.url(""));
    EXPECT_EQ(accounts()->list()->rowCount(), 0);
    clickIkr();
    waitForDownload(); // an unexpected question would fail the test
    EXPECT_EQ(lbSlurp(chartPath()), referenceChart());
    const std::string chart = referenceChart();
    // Each line of the chart must become one row, so the rows are counted against the line ends of
    // the file.
    EXPECT_EQ(accounts()->list()->rowCount(), std::count(chart.begin(), chart.end(), '\n'));
    EXPECT_EQ(accounts()->list()->cell(0, 0), wxString::FromUTF8(chart.substr(0, chart.find(';'))));
}

TEST_F(DownloadGuiTest, ExistingListIsReplacedOnlyOnYes) {
    start(s->server.url(""), kChart);
    ASSERT_EQ(accounts()->list()->rowCount(), 1);

    clickIkr();
    // The dialog expectation wraps the waiting and not the click, because the question is asked
    // when the download has arrived.
    wxTEST_DIALOG(waitForDownload(), lbExpectQuestion(overwriteQuestion(), "Lodo", wxID_NO));
    EXPECT_EQ(lbSlurp(chartPath()), kChart);
    EXPECT_EQ(accounts()->list()->rowCount(), 1);

    clickIkr();
    // Closing the question with Cancel must count as No: the file keeps its one old line.
    wxTEST_DIALOG(waitForDownload(), lbExpectMessage(overwriteQuestion(), "Lodo", wxID_CANCEL));
    EXPECT_EQ(lbSlurp(chartPath()), kChart);

    clickIkr();
    wxTEST_DIALOG(waitForDownload(), lbExpectQuestion(overwriteQuestion(), "Lodo", wxID_YES));
    EXPECT_EQ(lbSlurp(chartPath()), referenceChart());
    EXPECT_EQ(lbSlurp(chartPath() + ".bak"), kChart); // the old list is kept beside it
    EXPECT_GT(accounts()->list()->rowCount(), 250);
}

// Accounts typed into a database that has no account list file yet are the
// user's list too: the download asks before it replaces them.
TEST_F(DownloadGuiTest, UnsavedRowsAreReplacedOnlyOnYes) {
    start(s->server.url(""));
    // insertKN() changes the list in memory only. There is no file to protect here, so changed()
    // is what shows that the user has something to lose.
    ASSERT_TRUE(accounts()->insertKN("1000", "Kasse", "BSA"));
    ASSERT_TRUE(accounts()->changed());

    clickIkr();
    wxTEST_DIALOG(waitForDownload(), lbExpectQuestion(overwriteQuestion(), "Lodo", wxID_NO));
    // After No the typed row is still in the window, and the refused download has not created a
    // file either.
    EXPECT_FALSE(wxFileName::FileExists(chartPath()));
    ASSERT_EQ(accounts()->list()->rowCount(), 1);
    EXPECT_EQ(accounts()->list()->cell(0, 1), "Kasse");

    clickIkr();
    wxTEST_DIALOG(waitForDownload(), lbExpectQuestion(overwriteQuestion(), "Lodo", wxID_YES));
    EXPECT_EQ(lbSlurp(chartPath()), referenceChart());
    EXPECT_GT(accounts()->list()->rowCount(), 250);
    EXPECT_FALSE(accounts()->changed());
}

TEST_F(DownloadGuiTest, FailuresSayNoConnectionAndChangeNothing) {
    // Two ways to fail: a path that the running server does not have, and a port where nobody
    // answers. Both must end in the same message.
    const wxString bases[] = {s->server.url("gibtsnicht/"),
                              wxString::Format("https://127.0.0.1:%d/", closedPort())};
    for (const wxString& base : bases) {
        SCOPED_TRACE(base);
        start(base, kChart);
        clickIkr();
        wxTEST_DIALOG(waitForDownload(), lbExpectMessage("Keine Verbindung!", "kelmor"));
        EXPECT_EQ(lbSlurp(chartPath()), kChart);
        EXPECT_EQ(accounts()->list()->rowCount(), 1);
        // The fixture is taken down and set up by hand to start the program a second time within
        // one test. frame is set to null because the framework calls TearDown() once more at the
        // end and would delete it again. The database directory goes because start() insists on
        // creating it.
        TearDown();
        frame = nullptr;
        wxFileName::Rmdir(db, wxPATH_RMDIR_RECURSIVE);
        SetUp();
    }
}

TEST_F(DownloadGuiTest, EachDownloadIsHandledOnceOnlyTheNewestWhenTheyOverlap) {
    start(s->server.url(""), kChart);
    const wxString address = s->server.url(lbRefChartPath);
    // One after the other: each asks once.
    notebook()->startWebReq(address, 2);
    wxTEST_DIALOG(waitForDownload(), lbExpectQuestion(overwriteQuestion(), "Lodo", wxID_NO));
    notebook()->startWebReq(address, 2);
    wxTEST_DIALOG(waitForDownload(), lbExpectQuestion(overwriteQuestion(), "Lodo", wxID_NO));
    // Started together: only the newer one is handled, so only one question.
    notebook()->startWebReq(address, 2);
    // Starting again while the first request is open makes the second one the current request. The
    // single expected question below would not cover a second one.
    notebook()->startWebReq(address, 2);
    wxTEST_DIALOG(waitForDownload(), lbExpectQuestion(overwriteQuestion(), "Lodo", wxID_NO));
    // Gives the first request at least another 50 times 10 ms, half a second, to deliver its
    // result.
    for (int i = 0; i < 50; ++i) { // let a late result of the first arrive: it must be ignored
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(10);
    }
    EXPECT_EQ(lbSlurp(chartPath()), kChart);
}

TEST_F(DownloadGuiTest, DefaultAddressServesTheShippedChartWithoutNetwork) {
    // With an empty address no "refurl" is written, so the program falls back to its built-in
    // default, which the next line shows to be a file address.
    start("");
    EXPECT_TRUE(lbF->file->conf()->lbReadRefUrl().StartsWith("file://"));
    clickIkr();
    waitForDownload();
    EXPECT_EQ(lbSlurp(chartPath()), referenceChart());
    EXPECT_GT(accounts()->list()->rowCount(), 250);
}
