// The intent file of an interrupted posting, as recovery reads it when the
// database is opened: the input is sealed as the program seals an intent, so
// that the reader of its parts, the checks of the files it names and the
// completion are reached. Whatever it says, recovery changes nothing outside
// the database directory, and a completed intent is emptied.
#include "lbFuzz.h"

#include "core/posting/lbTransaction.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <sodium.h>

#include <fstream>
#include <unistd.h>

namespace {
wxString parentDir() {
    static wxString dir;
    if (dir.empty()) {
        std::string tmpl =
            (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lodo-fuzz-XXXXXX");
        dir = wxString::FromUTF8(::mkdtemp(tmpl.data()));
    }
    return dir;
}

// version: 1 (files known by inode and time) or 2 (the previous content of a
// replaced file known by its hash); recovery reads both.
std::string sealed(std::string body, int version) {
    body = "LODO-INTENT " + std::to_string(version) + "\n" + body + "end:";
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                       nullptr, 0);
    static const char* const digits = "0123456789abcdef";
    for (unsigned char b : hash) {
        body += digits[b >> 4];
        body += digits[b & 15];
    }
    return body + "\n";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const wxString db = parentDir() + "/Firma";
    for (int version : {1, 2}) {
        wxFileName::Rmdir(db, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(db + "/Journal", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(db + "/Konten");
        {
            std::ofstream list((db + "/Konten/Kontenliste.csv").fn_str(), std::ios::binary);
            list << "1200;Bank;BSA;;;;;;;;;;;;;\r\n";
            std::ofstream intent((db + "/.lodo-intent").fn_str(), std::ios::binary);
            intent << sealed(lbFuzzBytes(data, size), version);
        }
        const lbRecovery r = lbRecoverPostings(db);
        if (r.state == lbRecovery::Completed || r.state == lbRecovery::TakenBack)
            LB_FUZZ_CHECK(wxFileName::GetSize(db + "/.lodo-intent") == 0);
        r.message();
    }

    // Nothing beside the database directory.
    wxDir parent(parentDir());
    wxString name;
    int entries = 0;
    for (bool more = parent.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = parent.GetNext(&name)) {
        LB_FUZZ_CHECK(name == "Firma");
        ++entries;
    }
    LB_FUZZ_CHECK(entries == 1);
    return 0;
}
