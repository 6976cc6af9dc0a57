/*
 * Turns a zip archive into a database directory in stages and stops at the first failure.
 * lbRestoreBackup checks the target, lets plan turn the reader's items into a list of relative
 * paths, compares their total size with the free space, and only then writes. unpack works through
 * that list in order, while an Unpacked object records what it makes so that giveUp can remove it.
 * Outcomes travel as an lbRestoreResult, whose message method picks the German text. System errors
 * come through errno, so writeFailed has to run before any clean-up call.
 */
#include "core/store/lbRestore.h"

#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbZip.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// One entry to unpack: its path below the database directory ("/" between
// the parts) and whether it is a directory.
struct Planned {
    // Index into reader.items(), by which unpack finds the entry again.
    size_t item = 0;
    wxString rel;
    bool dir = false;
};

// The parts of an entry's name; false when the name does not stay inside the
// directory it is unpacked into: absolute (a leading "/" or a drive letter),
// a backslash anywhere (another system's separator), an empty, "." or ".."
// part, a NUL. A directory's name may end in one "/".
bool safeParts(wxString name, bool dir, std::vector<wxString>& parts) {
    // The list is filled while the name is walked, so after a false return it may hold the leading
    // parts and must not be used.
    parts.clear();
    // One "/" is taken off and no more: "db/a/" becomes "db/a", while "db/a//" keeps an empty last
    // part and is refused below. A lone "/" becomes the empty name, which the next test refuses.
    if (dir && name.EndsWith("/"))
        name.RemoveLast();
    if (name.empty() || name[0] == '/' || name.Find('\\') != wxNOT_FOUND ||
        name.Find(wxUniChar(0)) != wxNOT_FOUND)
        return false;
    if (name.length() >= 2 && name[1] == ':')
        return false;
    wxString rest = name;
    while (true) {
        const wxString part = rest.BeforeFirst('/');
        if (part.empty() || part == "." || part == "..")
            return false;
        parts.push_back(part);
        // The end is told by the missing "/", not by an empty rest: AfterFirst gives the empty
        // text for "a" and for "a/" alike, and the second must go round again to fail as an empty
        // part.
        if (rest.Find('/') == wxNOT_FOUND)
            break;
        rest = rest.AfterFirst('/');
    }
    return true;
}

// Joins the parts from index from onwards: {"db", "a", "b"} with from = 1 gives "a/b". With from
// at or past the end the result is empty.
wxString join(const std::vector<wxString>& parts, size_t from) {
    wxString out;
    for (size_t i = from; i < parts.size(); ++i)
        out += (i > from ? "/" : "") + parts[i];
    return out;
}

// The entry's name as the user sees it: decoded, or the bytes as UTF-8 with
// what does not fit replaced.
wxString shownName(const lbZipItem& item) {
    if (!item.name.empty())
        return item.name;
    wxString shown;
    // Each byte from 0x80 up becomes a U+FFFD of its own, so a two-byte character shows as two
    // marks.
    for (unsigned char c : item.rawName)
        shown += c < 0x80 ? wxUniChar(c) : wxUniChar(0xFFFD);
    return shown;
}

// Names the damage for the statuses that fromReader does not give a code of their own; whatever
// has no special flaw counts as Structure.
lbRestoreFlaw flawOf(lbZipReader::Status status) {
    switch (status) {
    case lbZipReader::Truncated:
        return lbRestoreFlaw::Truncated;
    case lbZipReader::BadLength:
        return lbRestoreFlaw::Length;
    case lbZipReader::BadCrc:
        return lbRestoreFlaw::Crc;
    default:
        return lbRestoreFlaw::Structure;
    }
}

// The result of a reader status other than Ok.
lbRestoreResult fromReader(lbZipReader::Status status) {
    // The entry stays empty here, and message relies on it: with lbRestoreUnsupported an empty
    // entry means that the archive as a whole was refused. unpack adds the entry's name itself.
    lbRestoreResult r;
    switch (status) {
    case lbZipReader::Unreadable:
        r.code = lbRestoreUnreadable;
        break;
    case lbZipReader::NotZip:
        r.code = lbRestoreNotZip;
        break;
    case lbZipReader::Unsupported:
    case lbZipReader::TooLarge:
        r.code = lbRestoreUnsupported;
        break;
    default:
        r.code = lbRestoreDamaged;
        r.flaw = flawOf(status);
        break;
    }
    return r;
}

// Whether target may receive a restore: an empty directory, or nothing yet
// in a directory that exists.
int checkTarget(const wxString& target, bool& exists) {
    // Stays false until a usable directory is found; lbRestoreBackup removes the target after a
    // failure only when this is false.
    exists = false;
    struct stat st;
    // stat follows links, so a link to a directory counts as that directory. A plain file gets the
    // same code as a filled directory.
    if (::stat(target.fn_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            return lbRestoreTargetNotEmpty;
        wxDir dir(target);
        // A directory that cannot be opened cannot be shown to be empty, so it is refused too.
        if (!dir.IsOpened() || dir.HasFiles() || dir.HasSubDirs())
            return lbRestoreTargetNotEmpty;
        exists = true;
        return lbRestoreOk;
    }
    // Reached after every failure of stat, not only for a missing name. For "/data/neu" the
    // directory "/data" must exist, since only the last level is made.
    if (!wxFileName::DirExists(wxFileName(target).GetPath()))
        return lbRestoreTargetMissing;
    return lbRestoreOk;
}

// Reads the archive's directory and plans the restore: every entry checked,
// the database directory's name taken off the front.
lbRestoreResult plan(const lbZipReader& reader, std::vector<Planned>& planned, uint64_t& bytes) {
    lbRestoreResult r;
    planned.clear();
    bytes = 0;
    // The database directory's name, taken from the first entry; the others must match it.
    wxString root;
    std::set<wxString> files;
    std::set<wxString> dirs;  // every directory, named or only above an entry
    std::set<wxString> named; // the directories that have an entry of their own
    const std::vector<lbZipItem>& items = reader.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const lbZipItem& item = items[i];
        // Set before the checks, so that each refusal below already names its entry; cleared again
        // once all have passed.
        r.entry = shownName(item);
        if (item.name.empty()) {
            r.code = lbRestoreDamaged;
            r.flaw = lbRestoreFlaw::Name;
            return r;
        }
        // With links refused, no entry can be written through a link that an earlier entry put in
        // its path.
        if (item.isLink() || item.isSpecial()) {
            r.code = lbRestoreLink;
            return r;
        }
        const bool dir = item.isDir();
        std::vector<wxString> parts;
        if (!safeParts(item.name, dir, parts)) {
            r.code = lbRestoreUnsafeName;
            return r;
        }
        // 0 and 8 are the zip methods for stored and deflated data. A directory's method does not
        // matter, because unpack reads no data for it.
        if (item.encrypted() || (!dir && item.method != 0 && item.method != 8)) {
            r.code = lbRestoreUnsupported;
            return r;
        }
        // safeParts lets no empty part through, so an empty root can only mean that no entry has
        // set it yet.
        if (root.empty())
            root = parts[0];
        // After "db/a" a later "other/b" is refused, and so is a plain file at the top of the
        // archive.
        if (parts[0] != root || (parts.size() == 1 && !dir)) {
            r.code = lbRestoreNotABackup;
            return r;
        }
        // An archive that holds just this entry plans nothing and gives an empty directory.
        if (parts.size() == 1)
            continue; // the database directory itself: the target
        const wxString rel = join(parts, 1);
        // A directory is a duplicate only when it had its own entry before: after "db/a/x" the
        // entry "db/a/" is accepted, because "a" merely stood above a file, but a second "db/a/"
        // is refused. A file may not share its path with either kind.
        if (files.count(rel) || (!dir && dirs.count(rel)) || (dir && named.count(rel))) {
            r.code = lbRestoreDamaged;
            r.flaw = lbRestoreFlaw::Twice;
            return r;
        }
        // Every directory above the entry; a file must not stand in its place.
        for (size_t n = 2; n < parts.size() + (dir ? 1 : 0); ++n) {
            // n counts the parts with the root, which join then leaves out: "db/a/b/x" gives "a"
            // for n = 2 and "a/b" for n = 3. This also catches a file "db/a" that came before
            // "db/a/x".
            const wxString above = join(std::vector<wxString>(parts.begin(), parts.begin() + n), 1);
            if (files.count(above)) {
                r.code = lbRestoreDamaged;
                r.flaw = lbRestoreFlaw::Twice;
                return r;
            }
            if (n < parts.size())
                dirs.insert(above);
        }
        if (dir) {
            dirs.insert(rel);
            named.insert(rel);
        } else {
            files.insert(rel);
            bytes += item.size;
        }
        planned.push_back({i, rel, dir});
    }
    // True only for an archive without entries.
    if (root.empty()) {
        r.entry.clear();
        r.code = lbRestoreNotABackup;
        return r;
    }
    r.entry.clear();
    return r;
}

// What the restore made inside its hidden directory, so that a failure can
// take it back in the reverse order.
class Unpacked {
public:
    // Just notes the two paths. The caller makes the base itself, and must do so before makeDir is
    // used.
    Unpacked(const wxString& target, const wxString& base) : m_target(target), m_base(base) {}
    const wxString& base() const { return m_base; }
    // Where path comes to lie once it is moved into place: what a message names.
    wxString shown(const wxString& path) const {
        // With target "/t" and base "/t/hidden", the path "/t/hidden/a/b" is shown as "/t/a/b". A
        // path that does not begin with the base comes back unchanged.
        wxString rest;
        return path.StartsWith(m_base, &rest) ? m_target + rest : path;
    }

    // Makes the directory rel (and those above it) below the base.
    bool makeDir(const wxString& rel, wxString& failed) {
        // Goes from the top down: "a/b" makes "a" and then "a/b" below the base. An empty rel, as
        // for a file directly in the database directory, makes nothing.
        wxString at = m_base;
        wxString rest = rel;
        while (!rest.empty()) {
            at += "/" + rest.BeforeFirst('/');
            rest = rest.Find('/') == wxNOT_FOUND ? wxString() : rest.AfterFirst('/');
            if (m_made.count(at))
                continue;
            if (!lbFsMakeDir(at)) {
                failed = at;
                return false;
            }
            // Recorded only once it exists, so removeAll does not try to remove a directory that
            // could not be made.
            m_made.insert(at);
            m_order.push_back({at, true});
        }
        return true;
    }
    void madeFile(const wxString& path) { m_order.push_back({path, false}); }
    // The directories made below the base, named in the archive or not.
    size_t madeDirs() const { return m_made.size(); }

    // Removes everything made, the base last.
    void removeAll() {
        // Parents are recorded before what lies in them, so going backwards empties each directory
        // before its own turn comes.
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
            it->second ? lbFsRemoveDir(it->first) : lbFsUnlink(it->first);
        lbFsRemoveDir(m_base);
    }

private:
    wxString m_target;
    wxString m_base;
    // Full paths of the directories made so far, so that each is made and counted once.
    std::set<wxString> m_made;
    // Path and whether it is a directory, in the order of making.
    std::vector<std::pair<wxString, bool>> m_order;
};

lbRestoreResult writeFailed(const wxString& path, const wxString& entry) {
    lbRestoreResult r;
    // Takes errno from the call that just failed, so nothing that may change it can come in
    // between. A full disk or quota becomes lbRestoreNoSpace with needed left at 0, which makes
    // message use the system error's text.
    r.error = errno;
    r.code = r.error == ENOSPC || r.error == EDQUOT ? lbRestoreNoSpace : lbRestoreWriteFailed;
    r.path = path;
    r.entry = entry;
    return r;
}

// Unpacks the planned entries below the hidden directory.
lbRestoreResult unpack(lbZipReader& reader, const std::vector<Planned>& planned, Unpacked& out,
                       const lbMzProgress& progress) {
    lbRestoreResult r;
    size_t done = 0;
    for (const Planned& p : planned) {
        const lbZipItem& item = reader.items()[p.item];
        wxString failed;
        // Archives need not list a file's directory, or may list it later, so the parent is made
        // on demand.
        const wxString parent = p.rel.Find('/') == wxNOT_FOUND ? wxString() : p.rel.BeforeLast('/');
        if (!out.makeDir(p.dir ? p.rel : parent, failed))
            return writeFailed(out.shown(failed), item.name);
        if (!p.dir) {
            const wxString path = out.base() + "/" + p.rel;
            // O_EXCL makes an existing name an error instead of overwriting it. That matters where
            // the file system takes "A" and "a" for one name, which plan keeps apart.
            const int fd = lbFsOpen(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
            if (fd < 0)
                return writeFailed(out.shown(path), item.name);
            // Noted before the first byte, so that a half-written file is removed as well.
            out.madeFile(path);
            bool writeOk = true;
            int writeError = 0;
            const lbZipReader::Status status = reader.read(item, [&](const char* data, size_t size) {
                writeOk = lbFsWrite(fd, data, size, path);
                // Kept because lbFsClose below may change errno before the failure is reported.
                writeError = errno;
                return writeOk;
            });
            // Closed before any of the results is looked at, so that no way out leaves the
            // descriptor open.
            const bool closed = lbFsClose(fd, path);
            // The write error goes first, so that a full disk is not reported as a damaged
            // archive.
            if (!writeOk) {
                errno = writeError;
                return writeFailed(out.shown(path), item.name);
            }
            if (status != lbZipReader::Ok) {
                r = fromReader(status);
                r.entry = item.name;
                return r;
            }
            // A close can be the first call to report a delayed write error, so the file counts
            // only after it.
            if (!closed)
                return writeFailed(out.shown(path), item.name);
            ++r.files;
        }
        // Directories count as entries here too. Returning false after the last entry still
        // cancels, since nothing has been moved into place yet.
        if (progress && !progress(++done, planned.size())) {
            r.code = lbRestoreCancelled;
            return r;
        }
    }
    // Includes directories that no entry named but that a file's path needed.
    r.dirs = out.madeDirs();
    return r;
}

} // namespace

lbRestoreResult lbRestoreBackup(const wxString& zip, const wxString& targetArg,
                                const lbMzProgress& progress) {
    // Keeps wxWidgets from showing its own log messages while this runs; the caller reports from
    // the result instead.
    wxLogNull noLog;
    // DirName takes the whole text as a directory, so "/data/neu/" and "/data/neu" both give the
    // target "/data/neu". Without a trailing "/", wxFileName(target).GetPath() then yields the
    // parent "/data", which the steps below depend on.
    wxFileName targetName = wxFileName::DirName(targetArg);
    targetName.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString target = targetName.GetPath();

    lbRestoreResult r;
    bool targetExists = false;
    r.code = checkTarget(target, targetExists);
    if (r.code != lbRestoreOk)
        return r;

    lbZipReader reader;
    const lbZipReader::Status opened = reader.open(zip);
    if (opened != lbZipReader::Ok)
        return fromReader(opened);
    std::vector<Planned> planned;
    uint64_t bytes = 0;
    r = plan(reader, planned, bytes);
    if (r.code != lbRestoreOk)
        return r;

    // Files that cannot fit are refused before the first byte is written.
    struct statvfs fs;
    // statvfs needs an existing path, so a new target is measured at its parent. With 1000 free
    // blocks of 4096 bytes, 4096000 bytes are available and a backup of 5000000 is refused. If
    // statvfs fails the test is skipped, and a shortage shows up as ENOSPC while writing.
    const wxString onDisk = targetExists ? target : wxFileName(target).GetPath();
    if (::statvfs(onDisk.fn_str(), &fs) == 0 &&
        bytes > static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize)) {
        r.code = lbRestoreNoSpace;
        r.needed = static_cast<double>(bytes);
        return r;
    }

    // Nothing has been made at this point, so there is nothing to take back.
    if (!targetExists && !lbFsMakeDir(target))
        return writeFailed(target, wxString());
    // The failure arrives as a finished result, so errno has already been read when the removal
    // starts. The hidden directory must go first, as it lies in the target.
    const auto giveUp = [&](lbRestoreResult failure, Unpacked* made) {
        if (made)
            made->removeAll();
        if (!targetExists)
            lbFsRemoveDir(target);
        return failure;
    };

    // Unpacked out of sight first, into a hidden directory of the target.
    Unpacked out(target, lbFsTempName(target + "/.lodo-restore"));
    // Passes nullptr because the base does not exist yet and must not be removed.
    if (!lbFsMakeDir(out.base()))
        return giveUp(writeFailed(out.base(), wxString()), nullptr);
    lbRestoreResult done = unpack(reader, planned, out, progress);
    if (done.code != lbRestoreOk)
        return giveUp(done, &out);
    // The data is to be on disk before any name is moved into place. ENOSYS means that the system
    // has no such call, and is not treated as a write failure.
    if (!lbFsSyncFileSystem(out.base()) && errno != ENOSYS)
        return giveUp(writeFailed(out.base(), wxString()), &out);

    // Then moved into place, the top-level names one by one.
    std::vector<wxString> moved;
    // Each top-level name is moved once with everything below it: "a/x", "a/y" and "b" need two
    // renames, "a" and "b".
    std::set<wxString> tops;
    for (const Planned& p : planned) {
        const wxString top = p.rel.BeforeFirst('/');
        if (!tops.insert(top).second)
            continue;
        if (!lbFsRename(out.base() + "/" + top, target + "/" + top)) {
            // Built before the renames back, which could overwrite errno. Those are needed because
            // removeAll knows the files only by their paths below the base.
            lbRestoreResult failure = writeFailed(target + "/" + top, wxString());
            for (const wxString& name : moved)
                lbFsRename(target + "/" + name, out.base() + "/" + name);
            return giveUp(failure, &out);
        }
        // Added after the rename succeeded, so the list holds exactly the names that must go back.
        moved.push_back(top);
    }
    // A failed sync is a failed write: everything goes back.
    if (!lbFsSyncDir(target) || (!targetExists && !lbFsSyncDir(wxFileName(target).GetPath()))) {
        // A new target is itself a name in its parent, which is why the parent was synced as well.
        lbRestoreResult failure = writeFailed(target, wxString());
        for (const wxString& name : moved)
            lbFsRename(target + "/" + name, out.base() + "/" + name);
        return giveUp(failure, &out);
    }
    // Empty by now, since every planned path lies under one of the names moved out.
    lbFsRemoveDir(out.base());
    done.code = lbRestoreOk;
    return done;
}

lbMzMessage lbRestoreResult::message(const wxString& zip, const wxString& target) const {
    const wxString title = "Sicherung einspielen";
    const wxString nothing = "\nEs wurde nichts eingespielt.";
    const wxString archive = "Die Sicherung \"" + zip + "\"";
    switch (code) {
    case lbRestoreOk:
        return {
            wxString::Format(wxString::FromUTF8("Die Sicherung wurde in \"%s\" eingespielt (%lu Dateien, %lu "
                                                "Verzeichnisse)."),
                             target, static_cast<unsigned long>(files), static_cast<unsigned long>(dirs)),
            title};
    case lbRestoreTargetNotEmpty:
        return {"Das Verzeichnis \"" + target +
                    "\" ist nicht leer; eine Sicherung wird nur in ein neues oder leeres Verzeichnis "
                    "eingespielt.",
                title};
    case lbRestoreTargetMissing:
        return {wxString::FromUTF8("Das Verzeichnis \"") + wxFileName(target).GetPath() +
                    wxString::FromUTF8("\" existiert nicht; das Ziel wird nur darin angelegt."),
                title};
    case lbRestoreUnreadable:
        return {archive + " kann nicht gelesen werden." + nothing, title};
    case lbRestoreNotZip:
        return {"\"" + zip + "\" ist keine Zip-Datei." + nothing, title};
    case lbRestoreDamaged: {
        wxString why;
        switch (flaw) {
        case lbRestoreFlaw::Truncated:
            why = wxString::FromUTF8("Die Datei ist unvollständig (abgeschnitten).");
            break;
        case lbRestoreFlaw::Length:
            why = wxString::FromUTF8("Der Eintrag \"") + entry +
                  wxString::FromUTF8("\" hat nicht die angegebene Länge.");
            break;
        case lbRestoreFlaw::Crc:
            why = wxString::FromUTF8("Der Eintrag \"") + entry +
                  wxString::FromUTF8("\" passt nicht zu seiner Prüfsumme (CRC).");
            break;
        case lbRestoreFlaw::Name:
            why = wxString::FromUTF8("Der Name eines Eintrags ist nicht lesbar: \"") + entry + "\".";
            break;
        case lbRestoreFlaw::Twice:
            why = wxString::FromUTF8("Der Eintrag \"") + entry +
                  wxString::FromUTF8("\" kommt doppelt vor oder steht einem Verzeichnis im Weg.");
            break;
        // None shares this text, so a damaged result without a flaw still gets a reason.
        case lbRestoreFlaw::Structure:
        case lbRestoreFlaw::None:
            why = wxString::FromUTF8("Ihr Inhaltsverzeichnis passt nicht zu den Daten.");
            break;
        }
        return {archive + wxString::FromUTF8(" ist beschädigt: ") + why + nothing, title};
    }
    case lbRestoreUnsupported:
        return {archive + wxString::FromUTF8(" kann nicht eingespielt werden: ") +
                    (entry.empty() ? wxString::FromUTF8("sie ist zu groß oder über mehrere Dateien verteilt.")
                                   : wxString::FromUTF8("der Eintrag \"") + entry +
                                         wxString::FromUTF8("\" ist verschlüsselt oder unbekannt gepackt.")) +
                    nothing,
                title};
    case lbRestoreUnsafeName:
        return {archive + wxString::FromUTF8(" enthält den unzulässigen Eintrag \"") + entry +
                    wxString::FromUTF8("\": ein Pfad außerhalb des Zielverzeichnisses.") + nothing,
                title};
    case lbRestoreLink:
        return {archive + wxString::FromUTF8(" enthält die Verknüpfung oder Sonderdatei \"") + entry +
                    wxString::FromUTF8("\"; solche Einträge werden nicht eingespielt.") + nothing,
                title};
    case lbRestoreNotABackup:
        return {"\"" + zip +
                    wxString::FromUTF8("\" ist keine Lodo-Sicherung: ihre Einträge liegen nicht in einem "
                                       "gemeinsamen Datenbankverzeichnis.") +
                    nothing,
                title};
    case lbRestoreNoSpace:
        // The check before writing always sets needed above 0, since it refuses only when bytes
        // exceeds the free space. The unit is a million bytes: 2500000 is shown as 2.5 MB.
        if (needed > 0)
            return {wxString::Format(
                        wxString::FromUTF8("Kein Platz auf dem Datenträger: die Sicherung braucht %.1f MB."),
                        needed / 1e6) +
                        nothing,
                    title};
        return {lbWriteErrorText(path, error) + nothing, title};
    case lbRestoreWriteFailed:
        return {lbWriteErrorText(path, error) + nothing, title};
    // An empty message: the user asked for the stop.
    case lbRestoreCancelled:
        return {};
    default:
        return {wxString::FromUTF8("Die Sicherung konnte nicht eingespielt werden.") + nothing, title};
    }
}
