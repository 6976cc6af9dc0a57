#include "core/store/lbTempFiles.h"

#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"

#include <wx/arrstr.h>

#include <vector>

namespace {

// A directory the program writes to, below the database directory: its
// parts ("#" in a part stands for one digit), and the names of the files it
// writes there (wxString::Matches patterns).
struct Place {
    std::vector<wxString> dir;
    std::vector<wxString> files;
};

const std::vector<Place>& places() {
    static const std::vector<Place> table = [] {
        std::vector<Place> t = {
            {{"Konten"}, {"Kontenliste.csv", "DATEV-Zuordnung.csv"}},
            // Option files (every one of them a ".conf") and the templates.
            {{"Vorlagen"}, {"*.conf", "Buchungen.txt"}},
            {{"Journal"}, {"*.csv"}},
            {{"Bilanz", "XML"}, {"*"}},
            {{"Bilanz", "BDF"}, {"*"}},
            {{"Salden", "SD####"}, {"*.csv"}},
            {{"Salden", "SD####", "Monate"}, {"*.csv"}},
            {{"Abschreibungen"}, {"*"}},
            {{"Abschreibungen", "Archiv"}, {"*"}},
            {{"Html"}, {"*"}},
            {{"Html", "Archiv"}, {"*"}},
            {{"Sicherungen"}, {"*.zip"}},
            {{"Bank"}, {"Regeln.csv", "Bankkonten.csv", "Gegenkonten.csv"}},
            // The vouchers are the user's files; the program's copy of one is
            // written under this name first (lbKeepVoucher).
            {{"Belege"}, {".lodo-beleg"}},
            {{"Steuer"}, {"UStVA_*.csv"}},
            {{"Archiv"}, {"Verfahrensdokumentation*.md"}},
        };
        // The ledger sheets, in the type directories of the store's table.
        for (int type = 0;; ++type) {
            const wxString dir = lbTypeDirectory(type);
            if (dir.empty())
                break;
            t.push_back({{"Hauptbuch", "HB####", dir}, {"Konto_*.csv"}});
        }
        return t;
    }();
    return table;
}

bool partMatches(const wxString& p, const wxString& part) {
    if (p.length() != part.length())
        return false;
    for (size_t i = 0; i < p.length(); ++i) {
        if (p[i] == '#' ? !(part[i] >= '0' && part[i] <= '9') : p[i] != part[i])
            return false;
    }
    return true;
}

bool dirMatches(const Place& place, const wxArrayString& parts) {
    if (parts.size() != place.dir.size())
        return false;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!partMatches(place.dir[i], parts[i]))
            return false;
    return true;
}

// The name of the file a temporary file stands in for: name without its
// temporary mark; empty when name has none.
wxString targetOf(const wxString& name) {
    if (!lbIsTempFileName(name))
        return wxString();
    const size_t mark = name.rfind(".tmp");
    return mark == wxString::npos ? wxString() : name.Left(mark);
}

bool writtenThere(const Place& place, const wxString& target) {
    if (target.empty())
        return false;
    wxString file = target;
    file.EndsWith(".bak", &file);
    if (file.empty())
        return false;
    for (const wxString& pattern : place.files)
        if (file.Matches(pattern))
            return true;
    return false;
}

bool isProgramTemp(const Place& place, const wxString& name) {
    return writtenThere(place, targetOf(name));
}

} // namespace

bool lbIsProgramTempPath(const wxString& rel) {
    wxArrayString parts = wxSplit(rel, '/', '\0');
    if (parts.empty())
        return false;
    const wxString name = parts.Last();
    parts.RemoveAt(parts.size() - 1);
    for (const Place& place : places())
        if (dirMatches(place, parts) && isProgramTemp(place, name))
            return true;
    return false;
}

int lbRemoveProgramTemps(const wxString& db) {
    if (db.empty())
        return 0;
    int removed = 0;
    lbWalkFiles(db, [&removed](const wxString& path, const wxString& rel) {
        if (lbIsProgramTempPath(rel) && lbFsUnlink(path))
            ++removed;
    });
    return removed;
}
