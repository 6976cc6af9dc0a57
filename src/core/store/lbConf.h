// The settings store: program-wide settings that outlive a run and belong to
// no single database — the open database directory, the database password
// (stored only as a salted Argon2id hash), the backup directory, the running
// flag, the chosen statement structure files and the download address. It
// lives with the data store, which owns it. The file is
// $XDG_CONFIG_HOME/Lodo/Lodo.conf (default ~/.config/Lodo/Lodo.conf), in the
// toolkit's configuration format.
//
// Several copies of the program may run at once, each with its own store
// over the same file. A write therefore never writes what this copy has in
// memory: under a lock on the file's directory it reads the file as it is
// on disk, changes only its own key and replaces the file safely (temporary
// file, sync, rename). Reads see the file as it was read at the start or at
// this copy's last write.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxFileConfig;

class lbConf {
public:
    // Opens the store over the settings file (the one named above when file
    // is empty; tests give one of their own), reads "dbpath" into path with
    // blanks at its right end removed, and marks the program active.
    explicit lbConf(wxString& path, const wxString& file = wxString());
    // Marks the program no longer active and closes the store.
    ~lbConf();
    lbConf(const lbConf&) = delete;
    lbConf& operator=(const lbConf&) = delete;

    // The database path read at construction; start-up may empty it.
    const wxString& dbPath() const { return m_dbPath; }
    void setDbPath(const wxString& path) { m_dbPath = path; }

    size_t lbReadPath(wxString& path) const;
    bool lbWritePath(const wxString& path);

    // Stored password form (hash or legacy plain text); returns its length.
    size_t lbReadPW(wxString& value) const;
    // Stores the hashed form of password, or "" for an empty password.
    bool lbWritePW(const wxString& password);
    // True when no password is set and entered is empty, or entered matches.
    bool lbCheckPW(const wxString& entered) const;

    size_t lbReadSi(wxString& path) const;
    bool lbWriteSi(const wxString& path);

    bool lbGetAktive() const;
    bool lbSetAktive(bool flag);

    // kind 0: "GXml" (profit and loss); any other kind: "BXml".
    bool bzGetGXml(wxString& name, int kind) const;
    bool bzSetGXml(const wxString& name, int kind);

    // Base address of the download server for reference files ("refurl"),
    // blanks at both ends removed; the file:// address of the reference files
    // shipped with the program when unset or blank. Writing "" restores that
    // default.
    wxString lbReadRefUrl() const;
    bool lbWriteRefUrl(const wxString& url);

    // Column widths of a list that the user dragged, under "Spalten/<list>"
    // as whole numbers separated by ","; 0 stands for a column the user left
    // to the program. Reading gives the stored widths when there are exactly
    // count of them, each 0 or between 1 and 5000 pixels; otherwise nothing
    // (the list keeps the widths the program gives it).
    std::vector<int> readColumnWidths(const wxString& list, size_t count) const;
    bool writeColumnWidths(const wxString& list, const std::vector<int>& widths);

    // Generic access for settings added later (for example the download
    // address). writeText stores at once, merged into the file on disk as
    // described above; false when the file cannot be read or written (or
    // the lock not had within a few seconds), and the value then stays what
    // it was.
    wxString readText(const wxString& key, const wxString& def = wxString()) const;
    bool writeText(const wxString& key, const wxString& value);

    // The password form this store writes: "$argon2id$..." (names its scheme).
    static bool isHashedForm(const wxString& stored);

    // The settings file.
    const wxString& file() const { return m_file; }

private:
    // Changes the file on disk as described above: change is applied to
    // what the file holds now; on success that becomes what this store
    // reads. False (and nothing changed) on any failure.
    bool store(const std::function<void(wxFileConfig&)>& change);

    wxString m_file;
    // What the file held at the last read; it has no file of its own, so it
    // never writes anything by itself.
    std::unique_ptr<wxFileConfig> m_config;
    wxString m_dbPath;
};

// Directory of the reference files that ship with the program, chosen by
// where the running program lies: a program inside the build tree uses the
// source tree's "reference" directory; any other program uses the installed
// files, "share/lodo/reference" beside its "bin" directory (so
// /usr/share/lodo/reference for /usr/bin/lodo). Nothing else is tried.
wxString lbReferenceDir();
// The same choice for a given program path, build directory and source
// reference directory (paths without symbolic links).
wxString lbReferenceDirFor(const wxString& exePath, const wxString& buildDir, const wxString& sourceRefDir);
// file:// address of the shipped reference directory, ending in "/"; the
// default of the "refurl" setting.
wxString lbDefaultRefUrl();
// file:// address of an absolute directory path, percent-encoded, ending in "/".
wxString lbFileUrl(const wxString& dir);
