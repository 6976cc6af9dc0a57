// Helpers shared by the core and GUI tests.
#pragma once

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A fresh temporary directory (in /tmp, or in base), removed with everything
// in it at the end.
class lbTempDir {
public:
    explicit lbTempDir(const std::string& base = "/tmp") {
        std::string tmpl = base + "/lodo-test-XXXXXX";
        const char* made = ::mkdtemp(tmpl.data());
        m_path = made ? wxString::FromUTF8(made) : wxString();
    }
    ~lbTempDir() {
        if (!m_path.empty())
            wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    lbTempDir(const lbTempDir&) = delete;
    lbTempDir& operator=(const lbTempDir&) = delete;

    const wxString& path() const { return m_path; }
    // Path of a name inside the directory.
    wxString operator/(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

// Raw bytes of a file ("" when missing).
inline std::string lbSlurp(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes raw bytes to a file, replacing it.
inline void lbSpit(const wxString& path, const std::string& bytes) {
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Copies the files below from into to, directories included (a fixture
// database into a test's own directory).
inline void lbCopyTree(const wxString& from, const wxString& to) {
    wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxDir dir(from);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        if (wxFileName::DirExists(from + "/" + name))
            lbCopyTree(from + "/" + name, to + "/" + name);
        else
            wxCopyFile(from + "/" + name, to + "/" + name);
    }
}

// An environment variable set to value for the lifetime of the object; the
// old value (or its absence) comes back when it goes.
class lbScopedEnv {
public:
    lbScopedEnv(const wxString& name, const wxString& value) : m_name(name), m_had(wxGetEnv(name, &m_old)) {
        wxSetEnv(name, value);
    }
    ~lbScopedEnv() {
        if (m_had)
            wxSetEnv(m_name, m_old);
        else
            wxUnsetEnv(m_name);
    }
    lbScopedEnv(const lbScopedEnv&) = delete;
    lbScopedEnv& operator=(const lbScopedEnv&) = delete;

private:
    wxString m_name;
    wxString m_old;
    bool m_had;
};
