#include "core/store/lbDbLock.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace {
std::mutex g_mutex;
// Locked database directories of this process (by their real path) and the
// descriptor that holds each lock (-1: the file system has no locks).
std::map<std::string, int> g_locks;

std::string realDir(const wxString& db) {
    char buf[PATH_MAX];
    if (::realpath(db.fn_str(), buf))
        return buf;
    return std::string(db.fn_str());
}
} // namespace

lbLockState lbLockDatabase(const wxString& db) {
    const std::string key = realDir(db);
    std::lock_guard<std::mutex> guard(g_mutex);
    if (g_locks.count(key))
        return lbLockState::Held;
    const int fd = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lbLockState::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK || error == EAGAIN) {
            ::close(fd);
            return lbLockState::Busy;
        }
        // A file system without locks (some network mounts): nothing to hold.
        ::close(fd);
        g_locks[key] = -1;
        return lbLockState::Held;
    }
    g_locks[key] = fd;
    return lbLockState::Held;
}

void lbUnlockDatabase(const wxString& db) {
    const std::string key = realDir(db);
    std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_locks.find(key);
    if (it == g_locks.end())
        return;
    if (it->second >= 0)
        ::close(it->second); // closing the descriptor ends the lock
    g_locks.erase(it);
}

bool lbHoldsDatabaseLock(const wxString& db) {
    const std::string key = realDir(db);
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_locks.count(key) > 0;
}

lbDbLockScope::lbDbLockScope(const wxString& db) : m_db(db) {
    if (lbHoldsDatabaseLock(db)) {
        m_state = lbLockState::Held;
        return;
    }
    m_state = lbLockDatabase(db);
    m_taken = m_state == lbLockState::Held;
}

lbDbLockScope::~lbDbLockScope() {
    if (m_taken)
        lbUnlockDatabase(m_db);
}

wxString lbDatabaseBusyMessage() {
    return wxString::FromUTF8("Die Datenbank ist bereits in einem anderen Lodo-Fenster ge\xC3\xB6"
                              "ffnet.");
}
