#include "cli/lbCliBooks.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>

bool lbCliDatabaseDir(const wxString& arg, wxString& dir, wxString& error) {
    wxFileName name = wxFileName::DirName(arg);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS);
    dir = name.GetPath();
    if (arg.empty() || !wxFileName::DirExists(dir)) {
        error = "Das Datenbankverzeichnis \"" + arg + "\" existiert nicht.";
        return false;
    }
    return true;
}

lbCliBooks::lbCliBooks(const wxString& dir)
    : m_dir(dir), m_accounts(KN_COUNT), m_savedFile(lbF->file), m_savedIni(lbF->ini) {
    // No settings store: the data store only knows the directory.
    m_file = std::make_unique<lbFile>(nullptr);
    m_file->setDB(dir);
    m_ini = std::make_unique<lbIni>();
    lbF->file = m_file.get();
    lbF->ini = m_ini.get();
}

lbCliBooks::~lbCliBooks() {
    lbF->ini = m_savedIni;
    lbF->file = m_savedFile;
}

bool lbCliBooks::loadAccounts(wxString& error) {
    const wxString path = lbAccountListPath();
    if (!wxFileName::FileExists(path) || m_file->readCSVFile(path, m_accounts, false) <= 0 ||
        m_ini->readIniLi(&m_accounts) <= 0) {
        error = "Keine Konten in \"" + path + "\".";
        return false;
    }
    return true;
}
