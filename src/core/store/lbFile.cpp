#include "core/store/lbFile.h"

#include "core/app/lbConf.h"

// Line reader state (filled in with the CSV access).
struct lbFile::LineReader {};

const wchar_t* const lbFile::stDirs[] = {L"Journal",  L"Konten",   L"Bilanz", L"Salden",      L"Inventar",
                                         L"Vorlagen", L"Steuer", L"Belege", L"Archiv", L"Sicherungen", L""};

lbFile::lbFile(lbConf* conf) : m_conf(conf) {
    if (m_conf)
        m_db = m_conf->dbPath();
}

lbFile::~lbFile() = default;
