/*
 * Finds the structure files on disk, takes line records apart and keeps the balance lines handed
 * to it. The file lookups go through getGXPath, which creates a missing directory, and they stop
 * when it reports false. getField and dataTyp work on the text alone and touch no state. The line
 * slots are the only state: they are filled by setALines and setELines, and the getters return
 * null until then.
 */
#include "core/statements/lbBiDa.h"

#include "core/app/lbFu.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbReference.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

lbBiDa* glBiDa = nullptr;

// The position in a table is the download step. downloadPath and nextDownloadStep have the count
// of three built in, so a longer table needs both changed.
const wchar_t* const strXFiles[] = {L"Umsatzkosten.xml", L"Kleinstkapital.xml", L"Gesamtkosten.xml", L""};
const wchar_t* const strBLFiles[] = {L"BilanzMax.xml", L"BilanzKleinst.xml", L"BilanzMed.xml", L""};

const wchar_t* const lbGuvTitle = L"GUV";
const wchar_t* const lbBilanzTitle = L"Bilanz";

namespace {

// Maps every kind other than 0 to 1, so the index always fits the two-element arrays.
int slot(int kind) {
    return kind == 0 ? 0 : 1;
}

} // namespace

wxString lbBiDa::structureDir(int kind) {
    return lbPaths().structureDir(kind);
}

bool lbBiDa::getGXPath(wxString& path, int kind) const {
    path = structureDir(kind);
    if (path.empty())
        return false;
    if (wxFileName::DirExists(path))
        return true;
    // A directory that cannot be made lists no files, and a file saved into
    // it reports its write error.
    lbFsMakeDirs(path);
    // False even when the directory has just been made: it is still empty, so callers need not
    // search it.
    return false;
}

bool lbBiDa::getGXFile(const wxString& name, wxString& path) const {
    if (!getGXPath(path, 0))
        return false;
    path += "/" + name;
    return wxFileName::FileExists(path);
}

bool lbBiDa::getBSFile(const wxString& name, wxString& path) const {
    if (!getGXPath(path, 1))
        return false;
    if (name.empty())
        return true;
    path += "/" + name;
    return wxFileName::FileExists(path);
}

wxArrayString lbBiDa::listFiles(int kind) const {
    wxArrayString names;
    wxString dir;
    if (!getGXPath(dir, kind))
        return names;
    wxDir d(dir);
    if (!d.IsOpened())
        return names;
    wxString name;
    // Only files: a directory named like a structure could not be loaded.
    for (bool more = d.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more; more = d.GetNext(&name))
        if (name.EndsWith("xml"))
            names.Add(name);
    // Names that differ only in case compare equal at first; the case-sensitive comparison then
    // gives them a fixed order, which std::sort alone would not.
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) {
        const int c = a.CmpNoCase(b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int lbBiDa::dataTyp(const wxString& code, wxString* typeOut, int kind) {
    // The length test guarantees three full characters: "ab123" gives "123", while "ab12" gives an
    // empty type.
    if (typeOut) {
        if (code.length() > 4)
            *typeOut = code.Mid(2, 3);
        else
            typeOut->clear();
    }
    if (code.empty())
        return 0;
    // Only ASCII letters classify; any other character (also one above 127,
    // taken as its Latin-1 byte) is class 0.
    const wxUniChar c = code[0];
    // Tested before kind, because "n" is class 3 in both statements.
    if (c == 'n')
        return 3;
    if (kind == 0) {
        if (c == 'K' || c == 'S')
            return 1;
        return c == 'U' ? 2 : 0;
    }
    if (c == 'A' || c == 'E' || c == 'S')
        return 1;
    if (c == 'G' || c == 'I' || c == 'T' || c == 'U')
        return 2;
    return 0;
}

bool lbBiDa::getField(const wxString& text, wxString& out, int index, wxUniChar separator) {
    out.clear();
    std::size_t begin = 0;
    int field = 0;
    while (true) {
        std::size_t end = text.find(separator, begin);
        // A separator at the very end opens no further field: "a;b;" has two fields, so index 1
        // and index 5 both give "b". Since the last field always returns, the loop ends for any
        // index.
        const bool last = end == wxString::npos || end + 1 >= text.length();
        if (end == wxString::npos)
            end = text.length();
        if (field == index || last) {
            out = text.substr(begin, end - begin);
            return !out.empty();
        }
        begin = end + 1;
        ++field;
    }
}

void lbBiDa::setALines(const wxArrayString& lines, int kind) {
    m_aLines[slot(kind)] = lines;
}

void lbBiDa::setELines(const wxArrayString& lines, int kind) {
    m_eLines[slot(kind)] = lines;
}

const wxArrayString* lbBiDa::aLines(int kind) const {
    const auto& s = m_aLines[slot(kind)];
    // The pointer leads into this object, so it must not outlive it, and a later setter call
    // changes what it shows. A slot set to an empty array is not null.
    return s ? &*s : nullptr;
}

const wxArrayString* lbBiDa::eLines(int kind) const {
    const auto& s = m_eLines[slot(kind)];
    return s ? &*s : nullptr;
}

wxString lbBiDa::downloadPath(int kind, int step) {
    // Keeps the index off the empty end entry and inside the tables.
    if (step < 0 || step > 2)
        return wxString();
    return kind == 0 ? lbRefXmlPath(strXFiles[step]) : lbRefBdfPath(strBLFiles[step]);
}

int lbBiDa::nextDownloadStep(int step) {
    return step + 1 > 3 || step < 0 ? 0 : step + 1;
}

bool lbBiDa::checkFileName(wxString& name, bool structure) {
    // Trims a copy, so blanks around an accepted name are kept.
    if (wxString(name).Trim(true).Trim(false).empty() || name == "." || name == "..")
        return false;
    for (const wxUniChar c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    // Only the ending "xml" is tested, as in listFiles, so whatever is saved under the name will
    // be listed. "Test" becomes "Test.xml" and "A.XML" becomes "A.XML.xml".
    if (structure && !name.EndsWith("xml"))
        name += ".xml";
    return true;
}

wxString lbBiDa::badNameMessage() {
    // Decoded explicitly as UTF-8 so that the umlaut does not depend on the locale.
    return wxString::FromUTF8("Ungültiger Dateiname!");
}

wxString lbBiDa::unreadableMessage(const wxString& name) {
    return "\"" + name + "\" ist nicht lesbar!";
}

wxString lbBiDa::savedMessage(const wxString& name) {
    return "\"" + name + "\" gespeichert!";
}
