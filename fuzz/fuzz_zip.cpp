// A backup archive as the restore reads it: whatever the bytes, the reader
// stays inside the file, and the restore writes nothing outside its target;
// what it refuses leaves no target behind.
#include "lbFuzz.h"

#include "core/store/lbRestore.h"
#include "core/store/lbZip.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <fstream>
#include <unistd.h>

namespace {
wxString parentDir() {
    static wxString dir;
    if (dir.empty()) {
        std::string tmpl =
            (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lodo-fuzz-zip-XXXXXX");
        dir = wxString::FromUTF8(::mkdtemp(tmpl.data()));
    }
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const wxString zip = parentDir() + "/in.zip";
    const wxString target = parentDir() + "/Ziel";
    wxFileName::Rmdir(target, wxPATH_RMDIR_RECURSIVE);
    {
        std::ofstream out(zip.fn_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // Every entry read, its data never beyond its stated length.
    lbZipReader reader;
    if (reader.open(zip) == lbZipReader::Ok) {
        for (const lbZipItem& item : reader.items()) {
            uint64_t got = 0;
            reader.read(item, [&](const char*, size_t n) {
                got += n;
                return got <= item.size;
            });
            LB_FUZZ_CHECK(got <= item.size);
        }
    }

    const lbRestoreResult r = lbRestoreBackup(zip, target);
    r.message(zip, target);
    if (r.code != lbRestoreOk)
        LB_FUZZ_CHECK(!wxFileName::Exists(target));

    // Nothing beside the archive and the target.
    wxDir parent(parentDir());
    wxString name;
    for (bool more = parent.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = parent.GetNext(&name))
        LB_FUZZ_CHECK(name == "in.zip" || name == "Ziel");
    return 0;
}
