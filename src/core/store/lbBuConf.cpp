#include "core/store/lbBuConf.h"

#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <utility>

lbBuConf* oBuConf = nullptr;

namespace {

// Where a line's key starts: after byte-order marks glued to the line (an
// editor's, or one that a rewrite without empty lines moved to the front).
size_t keyStart(const wxString& line) {
    size_t start = 0;
    while (start < line.length() && line[start] == wxUniChar(0xFEFF))
        ++start;
    return start;
}

// True when line belongs to key: the text before its first "=" is the key.
bool lineHasKey(const wxString& line, const wxString& key) {
    const size_t start = keyStart(line);
    const size_t eq = line.find('=', start);
    return eq != wxString::npos && eq - start == key.length() && line.compare(start, key.length(), key) == 0;
}

// A key that cleaning would change could not be found again under its name.
bool isUsableKey(const wxString& key) {
    return key.find('=') == wxString::npos && lbCleanLineText(key) == key;
}

// Value of the first line of key; false when there is none.
bool findValue(const wxArrayString& lines, const wxString& key, wxString& value) {
    for (const wxString& line : lines)
        if (lineHasKey(line, key)) {
            value = line.Mid(keyStart(line) + key.length() + 1);
            return true;
        }
    return false;
}

} // namespace

lbBuConf::lbBuConf(DatabaseDir databaseDir) : m_databaseDir(std::move(databaseDir)) {}

bool lbIsWindowShown(const wxString& value) {
    return value != "false";
}

wxString lbBuConf::fileName(int cnn) {
    return cnn == kShoWin ? wxS("ShoWin.conf") : wxS("REAKonten.conf");
}

bool lbBuConf::setFPath(const wxString& name) {
    const wxString db = m_databaseDir ? m_databaseDir() : wxString();
    if (db.empty()) {
        m_path.clear();
        return false;
    }
    m_path = lbDbPaths(db).templatesFile(name.empty() ? fileName(kREAKonten) : name);
    return true;
}

bool lbBuConf::isIni(int cnn) {
    return setFPath(fileName(cnn)) && wxFileName::FileExists(m_path);
}

bool lbBuConf::readLines(wxArrayString& lines) const {
    if (m_path.empty() || !wxFileName::FileExists(m_path))
        return false;
    wxString text;
    if (!lbReadTextFile(m_path, text))
        return false;
    lines = lbSplitLines(text);
    return true;
}

bool lbBuConf::saveBuN(const wxString& key, const wxString& value, int cnn) {
    if (!setFPath(fileName(cnn)))
        return false;
    if (!isUsableKey(key))
        return false;
    const wxString text = lbCleanLineText(value);

    wxArrayString old;
    if (wxFileName::FileExists(m_path) && !readLines(old))
        return false; // present but unreadable: keep it rather than overwrite it

    std::string out;
    bool replaced = false;
    const auto addLine = [&out](const wxString& line) {
        out += lbToUtf8(line);
        out += "\r\n";
    };
    for (const wxString& line : old) {
        if (line.empty())
            continue;
        if (!replaced && lineHasKey(line, key)) {
            addLine(key + "=" + text);
            replaced = true;
        } else {
            addLine(line);
        }
    }
    if (!replaced)
        addLine(key + "=" + text);
    return lbReplaceFile(m_path, out);
}

bool lbBuConf::readBuN(const wxString& key, wxString& value, int cnn) {
    wxArrayString lines;
    if (!setFPath(fileName(cnn)) || !readLines(lines))
        return false;
    return findValue(lines, key, value);
}

bool lbBuConf::readBuN(wxArrayString& keys, int cnn) {
    wxArrayString lines;
    if (!setFPath(fileName(cnn)) || !readLines(lines))
        return false;
    for (wxString& entry : keys) {
        wxString value;
        findValue(lines, entry, value);
        entry = value;
    }
    return true;
}
