// A real HTTPS server on 127.0.0.1 for the download tests: Python's
// http.server in TLS with a certificate made by openssl into the test's
// temporary directory. Shared by the core and the GUI tests.
#pragma once

#include "lbTestUtil.h"

#include <wx/string.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

#ifndef LODO_PYTHON3
#define LODO_PYTHON3 "python3"
#endif
#ifndef LODO_OPENSSL
#define LODO_OPENSSL "openssl"
#endif

inline wxString serverScript() {
    return wxString::FromUTF8(LODO_SUPPORT_DIR) + "/https_server.py";
}

// A tool from the build's configuration, or its plain name looked up in PATH.
inline std::string toolPath(const char* configured, const char* name) {
    const std::string path = configured;
    return (path.empty() || path.find("NOTFOUND") != std::string::npos) ? std::string(name) : path;
}

inline std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs a program without a shell, its output appended to logFile; returns
// its exit status, or -1 when it could not be started.
inline int runProgram(std::vector<std::string> args, const std::string& logFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv = argvOf(args);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A self-signed certificate (usable as its own CA) and its key.
inline bool makeCertificate(const wxString& dir, const wxString& name, const std::string& san) {
    const std::string base = std::string((dir + "/" + name).fn_str());
    return runProgram({toolPath(LODO_OPENSSL, "openssl"), "req", "-x509", "-newkey", "ec", "-pkeyopt",
                       "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", base + ".key", "-out",
                       base + ".pem", "-days", "2", "-subj", "/CN=Lodo test " + name.utf8_string(), "-addext",
                       "subjectAltName=" + san},
                      std::string((dir + "/openssl.log").fn_str())) == 0;
}

// The HTTPS test server: started on a free port of 127.0.0.1, stopped (and
// reaped) in the destructor. It also stops by itself when this process
// ends, because its standard input is a pipe that only this process holds.
class TestServer {
public:
    ~TestServer() { stop(); }

    bool start(const wxString& servedDir, const wxString& workDir, const wxString& certBase) {
        const std::string portFile = std::string((workDir + "/" + certBase + ".port").fn_str());
        m_log = workDir + "/" + certBase + ".log";
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addopen(&actions, 1, m_log.fn_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args = {toolPath(LODO_PYTHON3, "python3"),
                                         std::string(serverScript().fn_str()),
                                         "--dir",
                                         std::string(servedDir.fn_str()),
                                         "--cert",
                                         std::string((workDir + "/" + certBase + ".pem").fn_str()),
                                         "--key",
                                         std::string((workDir + "/" + certBase + ".key").fn_str()),
                                         "--port-file",
                                         portFile,
                                         "--lifetime",
                                         "300"};
        std::vector<char*> argv = argvOf(args);
        const int rc = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        m_stdin = fds[1];
        if (rc != 0) {
            m_pid = 0;
            return false;
        }
        // Wait (bounded) for the port; give up at once when the server died.
        for (int i = 0; i < 750; ++i) {
            const std::string port = lbSlurp(wxString::FromUTF8(portFile));
            if (!port.empty()) {
                m_port = std::stoi(port);
                return m_port > 0;
            }
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void stop() {
        if (m_stdin >= 0) {
            close(m_stdin);
            m_stdin = -1;
        }
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = 0;
        }
    }

    wxString url(const wxString& path) const {
        return wxString::Format("https://127.0.0.1:%d/", m_port) + path;
    }
    std::string log() const { return lbSlurp(m_log); }

private:
    pid_t m_pid = 0;
    int m_stdin = -1;
    int m_port = 0;
    wxString m_log;
};

// A test server with its own certificate ("server.pem", valid for 127.0.0.1
// and localhost) serving one directory; extra certificates can be made in
// the same directory. ready tells whether it runs, why what failed.
struct lbServedDir {
    lbTempDir dir; // removed last: the server stops first
    TestServer server;
    bool ready = false;
    std::string why;

    explicit lbServedDir(const wxString& served,
                         const std::vector<std::pair<wxString, std::string>>& extraCerts = {}) {
        if (dir.path().empty()) {
            why = "no temporary directory";
            return;
        }
        bool certs = makeCertificate(dir.path(), "server", "IP:127.0.0.1,DNS:localhost");
        for (const auto& [name, san] : extraCerts)
            certs = certs && makeCertificate(dir.path(), name, san);
        if (!certs)
            why = "openssl failed: " + lbSlurp(dir / "openssl.log");
        else if (!server.start(served, dir.path(), "server"))
            why = "the HTTPS test server did not start: " + server.log();
        else
            ready = true;
    }
};
