#include "core/store/lbConf.h"

#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <sodium.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#ifndef LODO_REFERENCE_DIR
#error "LODO_REFERENCE_DIR must name the directory of the shipped reference files"
#endif
#if !defined(LODO_BUILD_DIR) || !defined(LODO_REFERENCE_FROM_BIN)
#error "LODO_BUILD_DIR and LODO_REFERENCE_FROM_BIN must name the build tree and the installed reference files"
#endif

namespace {
const char* const kDbPath = "dbpath";
const char* const kRecord = "record";
const char* const kSiPath = "sipath";
const char* const kActive = "active";
const char* const kGXml = "GXml";
const char* const kBXml = "BXml";
const char* const kRefUrl = "refurl";

// $XDG_CONFIG_HOME/Lodo/Lodo.conf, or ~/.config/Lodo/Lodo.conf; the directory
// is created so that the first write succeeds.
wxString settingsFile() {
    wxString base;
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty())
        base = wxGetHomeDir() + "/.config";
    wxString dir = base + "/Lodo";
    if (!wxFileName::DirExists(dir))
        lbFsMakeDirs(dir, nullptr, 0700);
    return dir + "/Lodo.conf";
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The settings as the file holds them now: empty when there is no file;
// false when there is one that cannot be read.
bool readSettings(const wxString& file, std::unique_ptr<wxFileConfig>& out) {
    std::string bytes;
    if (wxFileName::Exists(file) && !lbReadFileBytes(file, bytes))
        return false;
    const std::string utf8 = lbToUtf8(lbDecodeText(bytes));
    wxMemoryInputStream in(utf8.data(), utf8.size());
    wxLogNull quiet; // lines the format does not know are left out, not reported
    out = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    // Values are taken literally: a "$" in a directory name or in the
    // password hash is not the start of an environment variable.
    out->SetExpandEnvVars(false);
    return true;
}

// An exclusive lock on the directory of the settings file for the span of
// one write; every copy of the program takes it before it reads the file
// to change it. A copy that holds it writes one small file, so a few
// seconds are plenty; after that the write fails rather than hangs.
class SettingsLock {
public:
    explicit SettingsLock(const wxString& file) {
        wxString dir = wxFileName(file).GetPath();
        if (dir.empty())
            dir = ".";
        m_fd = ::open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        for (int tries = 0; tries < 500; ++tries) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                m_held = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_held = true; // a file system without locks: nothing to wait for
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SettingsLock() {
        if (m_fd >= 0)
            ::close(m_fd); // ends the lock
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};
} // namespace

lbConf::lbConf(wxString& path, const wxString& file) : m_file(file.empty() ? settingsFile() : file) {
    if (!readSettings(m_file, m_config))
        readSettings(wxString(), m_config); // unreadable: nothing is known, nothing is written over
    path = m_config->Read(kDbPath, wxString());
    path.Trim(true);
    lbSetAktive(true);
    m_dbPath = path;
}

lbConf::~lbConf() {
    lbSetAktive(false);
}

bool lbConf::store(const std::function<void(wxFileConfig&)>& change) {
    SettingsLock lock(m_file);
    std::unique_ptr<wxFileConfig> now;
    if (!lock.held() || !readSettings(m_file, now))
        return false;
    change(*now);
    wxMemoryOutputStream out;
    {
        wxLogNull quiet; // the caller reports a failure in its own words
        if (!now->Save(out, wxConvUTF8))
            return false;
    }
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    const std::string bytes(static_cast<const char*>(buffer->GetBufferStart()), buffer->GetIntPosition());
    if (!lbReplaceFile(m_file, bytes))
        return false;
    m_config = std::move(now);
    return true;
}

wxString lbConf::readText(const wxString& key, const wxString& def) const {
    return m_config->Read(key, def);
}

bool lbConf::writeText(const wxString& key, const wxString& value) {
    // What is not stored is not in effect either (a password that would be
    // forgotten at the next start): memory changes only with the file.
    return store([&](wxFileConfig& cfg) { cfg.Write(key, value); });
}

namespace {
wxString columnKey(const wxString& list) {
    return "Spalten/" + list;
}
constexpr long kWidestColumn = 5000;
} // namespace

std::vector<int> lbConf::readColumnWidths(const wxString& list, size_t count) const {
    const wxArrayString parts = wxSplit(readText(columnKey(list)), ',', '\0');
    if (count == 0 || parts.size() != count)
        return {};
    std::vector<int> widths;
    for (const wxString& part : parts) {
        long width = 0;
        if (!part.ToCLong(&width) || width < 0 || width > kWidestColumn)
            return {};
        widths.push_back(static_cast<int>(width));
    }
    return widths;
}

bool lbConf::writeColumnWidths(const wxString& list, const std::vector<int>& widths) {
    wxString text;
    for (int width : widths)
        text += (text.empty() ? "" : ",") + wxString::Format("%d", width);
    return writeText(columnKey(list), text);
}

size_t lbConf::lbReadPath(wxString& path) const {
    path = readText(kDbPath);
    return path.length();
}

bool lbConf::lbWritePath(const wxString& path) {
    return writeText(kDbPath, path);
}

size_t lbConf::lbReadPW(wxString& value) const {
    value = readText(kRecord);
    return value.length();
}

bool lbConf::isHashedForm(const wxString& stored) {
    return stored.StartsWith("$argon2id$");
}

bool lbConf::lbWritePW(const wxString& password) {
    if (password.empty())
        return writeText(kRecord, wxString());
    if (!sodiumReady())
        return false;
    char hashed[crypto_pwhash_STRBYTES];
    const std::string utf8 = password.utf8_string();
    if (crypto_pwhash_str(hashed, utf8.data(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    return writeText(kRecord, wxString::FromUTF8(hashed));
}

bool lbConf::lbCheckPW(const wxString& entered) const {
    wxString stored;
    if (lbReadPW(stored) == 0)
        return entered.empty();
    if (!isHashedForm(stored))
        return entered == stored; // legacy plain-text value
    if (!sodiumReady())
        return false;
    const std::string utf8 = entered.utf8_string();
    const std::string hash = stored.utf8_string();
    return crypto_pwhash_str_verify(hash.c_str(), utf8.data(), utf8.size()) == 0;
}

size_t lbConf::lbReadSi(wxString& path) const {
    path = readText(kSiPath);
    return path.length();
}

bool lbConf::lbWriteSi(const wxString& path) {
    return writeText(kSiPath, path);
}

bool lbConf::lbGetAktive() const {
    bool flag = false;
    m_config->Read(kActive, &flag, false);
    return flag;
}

bool lbConf::lbSetAktive(bool flag) {
    // The running flag is a hint; failing to store it is not reported.
    return store([flag](wxFileConfig& cfg) { cfg.Write(kActive, flag ? 1L : 0L); });
}

bool lbConf::bzGetGXml(wxString& name, int kind) const {
    name = readText(kind == 0 ? kGXml : kBXml);
    return !name.empty();
}

bool lbConf::bzSetGXml(const wxString& name, int kind) {
    return writeText(kind == 0 ? kGXml : kBXml, name);
}

wxString lbConf::lbReadRefUrl() const {
    wxString url = readText(kRefUrl);
    url.Trim(true).Trim(false);
    return url.empty() ? lbDefaultRefUrl() : url;
}

bool lbConf::lbWriteRefUrl(const wxString& url) {
    return writeText(kRefUrl, url);
}

// ---- default of the download address ----------------------------------------

wxString lbReferenceDirFor(const wxString& exePath, const wxString& buildDir, const wxString& sourceRefDir) {
    namespace fs = std::filesystem;
    const fs::path exe = fs::path(exePath.utf8_string()).lexically_normal();
    fs::path build = fs::path(buildDir.utf8_string()).lexically_normal();
    if (!build.has_filename()) // "/b/build/" names the same directory as "/b/build"
        build = build.parent_path();
    // Inside the build tree when the build directory is a whole-component
    // prefix of the program's path ("build-x/lodo" is not inside "build").
    const fs::path rel = exe.parent_path().lexically_relative(build);
    if (!build.empty() && !rel.empty() && *rel.begin() != "..")
        return sourceRefDir;
    const fs::path installed = (exe.parent_path() / LODO_REFERENCE_FROM_BIN).lexically_normal();
    return wxString::FromUTF8(installed.string());
}

wxString lbReferenceDir() {
    const wxString exe = wxStandardPaths::Get().GetExecutablePath(); // symbolic links resolved
    std::error_code ec;
    const std::filesystem::path build = std::filesystem::weakly_canonical(LODO_BUILD_DIR, ec);
    return lbReferenceDirFor(exe, wxString::FromUTF8(ec ? std::string(LODO_BUILD_DIR) : build.string()),
                             wxString::FromUTF8(LODO_REFERENCE_DIR));
}

wxString lbDefaultRefUrl() {
    return lbFileUrl(lbReferenceDir());
}

wxString lbFileUrl(const wxString& dir) {
    wxFileName fn = wxFileName::DirName(dir);
    fn.MakeAbsolute();
    std::string path = fn.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR).utf8_string();
    if (path.empty() || path.back() != '/')
        path += '/';
    // Every byte outside the unreserved set (and the path separator) is
    // percent-encoded, so blanks and umlauts in the path survive.
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return wxString::FromUTF8(url);
}
