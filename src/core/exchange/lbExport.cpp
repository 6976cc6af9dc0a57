/*
 * Writes a set of finished files into a directory outside the books and records them, each with
 * its SHA-256, in the change log. lbWriteExport checks the target, makes the directory, replaces
 * the files one by one and logs last; a failed file takes back those written before it. Around it
 * stand the start check, the "key=value" option files and the German texts that ask about months
 * not sealed yet.
 */
#include "core/exchange/lbExport.h"

#include "core/audit/lbAudit.h"
#include "core/audit/lbSeal.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbSha256.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The absolute path of a directory with "." and ".." taken out and the part
// of it that exists resolved (symbolic links), so that two names of one
// place compare equal; the parts that do not exist yet are kept as written.
std::string resolvedDir(const wxString& dir) {
    wxFileName name = wxFileName::DirName(dir);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    std::string path = lbToUtf8(name.GetPath());
    std::string rest;
    // Cuts the path from its end until the system can resolve what is left, collecting the cut
    // parts in rest. With "/a/link" pointing to "/srv/b", "/a/link/new/x" fails twice, rest grows
    // to "/new/x", and the result is "/srv/b/new/x".
    while (!path.empty()) {
        char real[PATH_MAX];
        if (::realpath(path.c_str(), real))
            return std::string(real) + rest;
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            break;
        rest = path.substr(slash) + rest;
        path = path.substr(0, slash);
    }
    return path.empty() ? rest : path + rest;
}

// True when dir is the database directory db or lies below it.
bool insideDatabase(const wxString& db, const wxString& dir) {
    const std::string books = resolvedDir(db);
    const std::string target = resolvedDir(dir);
    // A common beginning is not enough: "/d/books2" starts with "/d/books" but lies beside it, so
    // the next character must be "/" or the paths be equal. The root already ends in its "/" and
    // is handled apart.
    return !books.empty() && target.compare(0, books.size(), books) == 0 &&
           (target.size() == books.size() || target[books.size()] == '/' || books == "/");
}

} // namespace

void lbExportOptions::get(const char* key, wxString& into) const {
    const auto it = values.find(key);
    // A missing key leaves into as it was, so a caller can put its default there first.
    if (it != values.end())
        into = it->second;
}

bool lbReadExportOptions(const wxString& path, lbExportOptions& options) {
    options = lbExportOptions();
    if (path.empty() || !wxFileExists(path))
        return true;
    wxString text;
    if (!lbReadTextFile(path, text))
        return false;
    for (const wxString& line : lbSplitLines(text)) {
        const int eq = line.Find('=');
        // Lines without "=" or with nothing before it are skipped. The cut is at the first "=", so
        // "k= a=b " gives "a=b" for "k"; emplace keeps the first value when a key comes twice.
        if (eq > 0)
            options.values.emplace(line.Left(static_cast<size_t>(eq)),
                                   wxString(line.Mid(static_cast<size_t>(eq) + 1)).Trim(true).Trim(false));
    }
    return true;
}

bool lbWriteExportOptions(const wxString& db, const wxString& path,
                          const std::vector<std::pair<const char*, wxString>>& values) {
    if (db.empty() || path.empty())
        return false;
    wxString text;
    // Cleaning keeps each value on its one line; a line break inside it would be read back as
    // another line of the file.
    for (const auto& [key, value] : values)
        text += wxString(key) + "=" + lbCleanLineText(value).Trim(true).Trim(false) + "\r\n";
    return lbFsMakeDirs(lbDbPaths(db).templatesDir()) && lbReplaceFile(path, lbToUtf8(text));
}

wxString lbExportStartProblem(const wxString& db, const wxString& dir) {
    const wxString target = lbExportTargetProblem(db, dir);
    if (!target.empty())
        return target;
    const lbTxResult chain = lbAuditEnsureChain(db);
    return chain.saved() ? wxString() : chain.message();
}

lbExportResult lbWriteExport(const wxString& db, const wxString& dir, const std::vector<lbExportFile>& files,
                             const wxString& what) {
    lbExportResult result;
    result.message = lbExportTargetProblem(db, dir);
    if (!result.message.empty())
        return result;
    wxString failed;
    if (!wxFileName::DirExists(dir) && !lbFsMakeDirs(dir, &failed)) {
        result.message = lbWriteErrorText(failed.empty() ? dir : failed, errno);
        return result;
    }
    wxString hashes = dir + ":";
    for (const lbExportFile& f : files) {
        const wxString path = wxFileName(dir, f.name).GetFullPath();
        if (!lbReplaceFile(path, f.bytes)) {
            // A part of an export is none: the files of this one that are
            // written already go again, so that no half set (or one mixed
            // with the files of an earlier export) looks like a whole one.
            result.message = lbWriteErrorText(path, errno);
            wxString kept;
            // Files that cannot be removed are named in the message, because paths is emptied and
            // no longer tells of them.
            for (const wxString& written : result.paths)
                if (!lbFsUnlink(written))
                    kept += (kept.empty() ? U("\nNicht entfernt: ") : wxString(", ")) + written;
            result.paths.clear();
            result.message += U("\nNichts exportiert; die schon geschriebenen Dateien dieses Exports sind "
                                "wieder entfernt.") +
                              kept;
            return result;
        }
        result.paths.push_back(path);
        // path is already in the list here, so a size above 1 means a second or later file, which
        // gets the comma.
        hashes += (result.paths.size() > 1 ? ", " : " ") + f.name + " SHA-256 " +
                  wxString::FromUTF8(lbSha256Hex(f.bytes));
    }
    result.ok = true;
    result.message = lbCountOf(static_cast<long long>(files.size()), "Datei", "Dateien") + " nach \"" + dir +
                     "\" geschrieben.";
    // The files are in place by now, so a failed log entry leaves ok true and only adds to the
    // message. The chain head text is built before the call and thus shows the chain as it stood
    // before this event.
    const lbTxResult logged =
        lbAuditLogEvent(db, lbEvent::Export, what, wxString(), hashes + lbAuditChainHeadText(db));
    if (!logged.saved())
        result.message += U("\nDer Export ist nicht im Protokoll vermerkt: ") + logged.message();
    return result;
}

wxString lbExportTargetProblem(const wxString& db, const wxString& dir) {
    // A relative name would be taken from wherever the program was started.
    if (!wxFileName::DirName(dir).IsAbsolute())
        return U("Das Zielverzeichnis \"") + dir +
               U("\" ist kein vollständiger Pfad; bitte es mit \"…\" wählen oder ab \"/\" angeben.");
    if (insideDatabase(db, dir))
        return U("Das Zielverzeichnis \"") + dir +
               U("\" liegt in der Datenbank; ein Export gehört in ein Verzeichnis außerhalb der Bücher.");
    return wxString();
}

wxString lbCountOf(long long n, const char* one, const char* many) {
    // Only 1 takes the singular; 0 gives "0 Dateien".
    return wxString::Format("%lld ", n) + U(n == 1 ? one : many);
}

std::vector<int> lbUnsealedMonths(const wxString& db, int year, int month0) {
    std::vector<int> out;
    const lbDbPaths paths(db);
    // A negative month0 takes the whole year. The result is in ascending order, which lbMonthsText
    // relies on for its list.
    for (int m = 0; m < 12; ++m)
        if ((month0 < 0 || m == month0) && wxFileExists(paths.journal(m, year)) &&
            !lbIsMonthSealed(db, m, year))
            out.push_back(m);
    return out;
}

wxString lbMonthsText(const std::vector<int>& months, int year) {
    wxString text;
    for (std::size_t i = 0; i < months.size(); ++i) {
        // The separator goes before each name but the first: with three months the second gets ",
        // " and the last " und ".
        if (i > 0)
            text += i + 1 == months.size() ? " und " : ", ";
        text += stMoNa[months[i]];
    }
    return text + wxString::Format(" %d", year);
}

wxString lbUnsealedQuestion(const std::vector<int>& months, int year) {
    const wxString list = lbMonthsText(months, year);
    if (months.size() == 1)
        return "Der Monat " + list +
               U(" ist nicht abgeschlossen; es können noch Buchungen hinzukommen. Trotzdem exportieren?");
    return "Die Monate " + list +
           U(" sind nicht abgeschlossen; es können noch Buchungen hinzukommen. Trotzdem exportieren?");
}
