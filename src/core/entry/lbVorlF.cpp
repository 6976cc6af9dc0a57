/*
 * Keeps all booking templates in one text file, each line holding the template name, a two-digit
 * line number and nine fields, separated by tabs. Saving reads the whole file, drops the old
 * template of that name, inserts the new block by name order and writes everything back. Reading
 * relies on the lines of a template standing together. Names are compared folded when saving, but
 * exactly when reading.
 */
#include "core/entry/lbVorlF.h"

#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFold.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

namespace {
// One booking line of an exchange list as stored: exactly nine fields, each
// cleaned and followed by a tab.
wxString storedFields(const wxString& element) {
    wxArrayString fields = lbVorlF::splitLine(element);
    // Gives every stored line the same number of fields, whatever the element held.
    fields.resize(LF_COUNT);
    wxString out;
    for (const wxString& f : fields)
        out += lbCleanField(f) + '\t';
    return out;
}

bool sameName(const wxString& a, const wxString& b) {
    return lbCompareFolded(a, b) == 0;
}
} // namespace

const wchar_t* const lbVorlTitle = L"Vorlage";

wxString lbVorlMessage(int result) {
    wxString path;
    lbVorlF::strPfad(path);
    switch (result) {
    case lbVorlNoName:
        return "Die Vorlage braucht einen Namen!";
    case lbVorlFileError:
        return "Die Vorlagen konnten nicht gespeichert werden:\n" + path;
    // Results other than the two error codes, such as the count from a successful save, need no
    // message.
    default:
        return wxString();
    }
}

bool lbVorlF::strPfad(wxString& path) {
    path = lbPaths().templatesFile("Buchungen.txt");
    return !path.empty();
}

int lbVorlF::saveSatz(const wxArrayString& exchange) const {
    wxString path;
    // A list with only a name has no booking line to store.
    if (!strPfad(path) || exchange.size() < 2)
        return 0;
    const wxString name = cleanName(exchange[0]);
    if (name.empty())
        return lbVorlNoName;
    wxArrayString lines;
    if (!readLines(lines))
        return lbVorlFileError; // an unreadable file is never overwritten
    // Must come before the search for the place, because removing lines afterwards would shift the
    // index found.
    dropTemplate(lines, name);

    size_t at = 0;
    // Stops at the first name that sorts after the new one: between "Auto" and "Miete", "Bank"
    // goes before the first "Miete" line.
    while (at < lines.size() && lbCompareFolded(lineName(lines[at]), name) <= 0)
        ++at;
    wxArrayString block;
    // The second line of "Miete" begins with "Miete", tab, "02", tab. readSatz skips the number
    // and goes by the order in the file.
    for (size_t i = 1; i < exchange.size(); ++i)
        block.Add(name + wxString::Format("\t%02d\t", static_cast<int>(i)) + storedFields(exchange[i]));
    lines.insert(lines.begin() + at, block.begin(), block.end());
    // The count includes the name element, so two saved booking lines give 3.
    return saveLines(lines) ? static_cast<int>(exchange.size()) : lbVorlFileError;
}

wxArrayString lbVorlF::readNames() {
    wxArrayString names, lines;
    readLines(lines);
    wxString previous;
    for (const wxString& line : lines) {
        const wxString name = lineName(line);
        // Comparing with the previous line alone is enough as long as a template's lines are
        // adjacent; scattered ones would list the name again.
        if (!name.empty() && name != previous)
            names.Add(name);
        previous = name;
    }
    return names;
}

int lbVorlF::readSatz(wxArrayString& exchange, const wxString& name) {
    wxArrayString lines, found;
    readLines(lines);
    for (const wxString& line : lines) {
        if (lineName(line) != name) {
            // The first run of matching lines is the template; the search ends where it ends.
            if (!found.empty())
                break;
            continue;
        }
        if (found.empty())
            found.Add(name);
        const size_t first = line.find('\t');
        // Without any tab, first is npos and first + 1 wraps to 0, so this search fails too and
        // the line adds no booking line.
        const size_t second = line.find('\t', first + 1);
        if (second != wxString::npos)
            found.Add(line.substr(second + 1));
    }
    if (found.empty())
        return 0;
    // Assigned only after a hit, so an unknown name leaves the caller's list unchanged.
    exchange = found;
    return static_cast<int>(exchange.size());
}

bool lbVorlF::readLines(wxArrayString& lines) {
    lines.clear();
    wxString path, text;
    // A missing file counts as an empty one, which lets the first template be saved; false is kept
    // for a file that exists but cannot be read.
    if (!strPfad(path) || !wxFileName::FileExists(path))
        return true;
    if (!lbReadTextFile(path, text))
        return false;
    // Trimming is done on a copy for the test only, since the tabs at a line's end close its empty
    // fields. Blank lines vanish with the next save.
    for (const wxString& line : lbSplitLines(text))
        if (!wxString(line).Trim(true).Trim(false).empty())
            lines.Add(line);
    return true;
}

bool lbVorlF::saveLines(const wxArrayString& lines) {
    wxString path;
    if (!strPfad(path))
        return false;
    wxString text;
    for (const wxString& line : lines)
        text += line + "\r\n";
    return lbReplaceFile(path, lbToUtf8(text), true);
}

wxString lbVorlF::lineName(const wxString& line) {
    // A line with no tab, or with one at its very start, serves as its own name.
    const size_t tab = line.find('\t');
    return (tab == wxString::npos || tab == 0) ? line : line.substr(0, tab);
}

wxString lbVorlF::cleanName(const wxString& name) {
    // Cleaning comes first because it can turn a tab at either end into a blank, which the
    // trimming then removes.
    wxString clean = lbCleanField(name);
    return clean.Trim(true).Trim(false);
}

int lbVorlF::dropTemplate(wxArrayString& lines, const wxString& name) {
    int removed = 0;
    // Runs backwards so that a removal does not shift lines still to be checked; the test before
    // the decrement also ends the unsigned count at 0.
    for (size_t i = lines.size(); i-- > 0;) {
        if (sameName(lineName(lines[i]), name)) {
            lines.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

wxArrayString lbVorlF::splitLine(const wxString& line) {
    wxArrayString pieces;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != wxString::npos; tab = line.find('\t', start)) {
        pieces.Add(line.substr(start, tab - start));
        start = tab + 1;
    }
    // Text after the last tab is one more piece, but a closing tab adds none: "a", tab, "b" gives
    // two pieces with or without a tab at the end.
    if (start < line.length())
        pieces.Add(line.substr(start));
    return pieces;
}
