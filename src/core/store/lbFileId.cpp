/*
 * Turns what stat reports into a plain value with fields of fixed width that two looks at a file
 * can be compared by.
 */
#include "core/store/lbFileId.h"

lbFileId lbFileIdOf(const struct stat& st) {
    lbFileId id;
    id.exists = true;
    id.regular = S_ISREG(st.st_mode);
    id.dev = static_cast<uint64_t>(st.st_dev);
    id.ino = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.mtimeSec = static_cast<int64_t>(st.st_mtim.tv_sec);
    id.mtimeNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
    // Drops the file type bits: 0100644 becomes 0644.
    id.mode = static_cast<unsigned>(st.st_mode & 07777);
    return id;
}

lbFileId lbFileIdAt(const wxString& path) {
    struct stat st;
    // Every lstat failure ends here, a directory without search permission as well as a missing
    // file.
    if (::lstat(path.fn_str(), &st) != 0)
        return lbFileId();
    return lbFileIdOf(st);
}
