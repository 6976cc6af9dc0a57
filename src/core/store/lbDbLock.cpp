#include "core/store/lbDbLock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>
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
    return wxString::FromUTF8("Die Datenbank ist bereits in einem anderen Lodo-Fenster geöffnet.");
}

// ---- the books' lock ------------------------------------------------------------

namespace {
// The books' locks this thread holds, by database, with how often it took them.
thread_local std::map<std::string, int> t_booksHeld;

// A wait for a lock, made by a helper thread in the blocking call: the kernel
// wakes it the moment the other holder lets go, before that one can take the
// lock again for its next posting (waiting by polling would seldom meet the
// short gap between two postings). A caller that gives up leaves the
// descriptor to the helper, which closes it once it has the lock.
struct LockWait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
};

// Takes the lock how (LOCK_SH or LOCK_EX) on fd within waitMs; false when the
// wait ran out (fd then belongs to the helper and must not be used again).
bool lockWithin(int fd, int how, int waitMs) {
    if (::flock(fd, how | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EAGAIN && errno != EINTR))
        return true; // taken, or a file system without locks: nothing to wait for
    auto wait = std::make_shared<LockWait>();
    std::thread([wait, fd, how] {
        while (::flock(fd, how) != 0 && errno == EINTR) {
        }
        std::lock_guard<std::mutex> guard(wait->mutex);
        if (wait->abandoned)
            ::close(fd);
        wait->finished = true;
        wait->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(wait->mutex);
    if (wait->done.wait_for(lock, std::chrono::milliseconds(std::max(waitMs, 0)),
                            [&] { return wait->finished; }))
        return true;
    wait->abandoned = true;
    return false;
}
} // namespace

lbBooksLock::lbBooksLock(const wxString& db, Mode mode, int waitMs) : m_key(realDir(db)) {
    auto nested = t_booksHeld.find(m_key);
    if (nested != t_booksHeld.end()) {
        ++nested->second;
        m_nested = true;
        m_held = true;
        return;
    }
    const std::string konten = m_key + "/Konten";
    m_fd = ::open(konten.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0 && !lockWithin(m_fd, mode == Exclusive ? LOCK_EX : LOCK_SH, waitMs)) {
        m_fd = -1;
        return;
    }
    t_booksHeld[m_key] = 1;
    m_held = true;
}

lbBooksLock::~lbBooksLock() {
    if (!m_held)
        return;
    auto it = t_booksHeld.find(m_key);
    if (it != t_booksHeld.end() && --it->second == 0)
        t_booksHeld.erase(it);
    if (!m_nested && m_fd >= 0)
        ::close(m_fd); // closing the descriptor ends the lock
}
