#pragma once
// What a file is: whether it exists, and the identity (device, inode, size,
// modification time, permissions) by which a reader or recovery knows that
// nobody has changed it since it was last looked at.

#include <wx/string.h>

#include <cstdint>
#include <sys/stat.h>

struct lbFileId {
    bool exists = false;
    bool regular = false;
    uint64_t dev = 0;
    uint64_t ino = 0;
    int64_t size = 0;
    int64_t mtimeSec = 0;
    int64_t mtimeNsec = 0;
    unsigned mode = 0;
};

// The identity stat(2) or lstat(2) gave (exists is true).
lbFileId lbFileIdOf(const struct stat& st);

// The identity of path itself (lstat: a link is not followed); empty
// (exists false) when there is nothing at path.
lbFileId lbFileIdAt(const wxString& path);
