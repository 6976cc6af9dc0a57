// Option files ("ShoWin.conf", "REAKonten.conf"): reading keys from a file of
// any content, and storing a key into it, after which the key reads back and
// every other key keeps its value.
#include "lbFuzz.h"

#include "core/store/lbBuConf.h"
#include "core/store/lbFileIO.h"

#include <wx/filename.h>

#include <fstream>
#include <unistd.h>

namespace {
wxString databaseDir() {
    static wxString dir;
    if (dir.empty()) {
        std::string tmpl =
            (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lodo-fuzz-XXXXXX");
        dir = wxString::FromUTF8(::mkdtemp(tmpl.data()));
        wxFileName::Mkdir(dir + "/Vorlagen");
    }
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    lbBuConf conf(databaseDir);
    const wxString path = databaseDir() + "/Vorlagen/ShoWin.conf";
    {
        std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const wxArrayString keys = wxSplit("SaBestWi,SaGuVWi,GuVWi,BilaWi,EBKWi,EBKNr,", ',', '\0');
    wxArrayString before = keys;
    const bool readable = conf.readBuN(before, lbBuConf::kShoWin);

    if (conf.saveBuN("EBKNr", "47\t11", lbBuConf::kShoWin)) {
        wxString value;
        LB_FUZZ_CHECK(conf.readBuN("EBKNr", value, lbBuConf::kShoWin) && value == "47 11");
        wxArrayString after = keys;
        LB_FUZZ_CHECK(conf.readBuN(after, lbBuConf::kShoWin));
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != "EBKNr" && readable)
                LB_FUZZ_CHECK(after[i] == before[i]);
    } else {
        // Refused only when the file cannot be read: it stays as it was.
        LB_FUZZ_CHECK(!readable);
        std::string bytes;
        LB_FUZZ_CHECK(lbReadFileBytes(path, bytes) && bytes == lbFuzzBytes(data, size));
    }
    return 0;
}
