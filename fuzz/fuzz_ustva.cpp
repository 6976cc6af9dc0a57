// The advance VAT return's readers: the same bytes read as the ledger sheet
// of a revenue account count for the year and for a month exactly as the
// balances' sheet sums count them, and read as the mapping file
// ("UStVA.conf") they are written back and read again to the same mapping.
#include "lbFuzz.h"

#include "core/accounts/lbLedgerLine.h"
#include "core/accounts/lbSheetSum.h"
#include "core/exchange/lbUStVA.h"
#include "core/store/lbFile.h"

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
        wxFileName::Mkdir(dir + "/Hauptbuch/HB2024/Ertrag", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        static lbFile file(nullptr);
        file.setDB(dir);
        lbF->file = &file;
    }
    return dir;
}

void spit(const wxString& path, const uint8_t* data, size_t size) {
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const wxString db = databaseDir();

    // As a ledger sheet: no counter account is left out (no opening-balance
    // account, no tax account in the mapping).
    const wxString sheet = db + "/Hauptbuch/HB2024/Ertrag/Konto_5100.csv";
    spit(sheet, data, size);
    const wxString chart = "5100;Waren;EFE;\r\n";
    const lbUStVAMap revenue = {{"5100", "81"}};
    lbSheetSum sums;
    for (int month : {-1, 2}) {
        const lbUStVAResult r = lbComputeUStVA(
            chart, revenue, month < 0 ? lbUStVAPeriod::ofYear(2024) : lbUStVAPeriod::ofMonth(2024, month),
            wxString());
        LB_FUZZ_CHECK(r.figures.size() == 1);
        if (sums.sum(sheet, month)) {
            LB_FUZZ_CHECK(r.unreadable.empty());
            LB_FUZZ_CHECK(r.figures[0].cents == lbCentsDifference(sums.credit(), sums.debit()));
        } else {
            LB_FUZZ_CHECK(!r.unreadable.empty());
        }
    }

    // As the mapping file.
    spit(lbUStVAConfPath(db), data, size);
    lbUStVAMap map;
    if (lbReadUStVAMap(db, map) == lbUStVARead::Read && lbWriteUStVAMap(db, map)) {
        lbUStVAMap again;
        LB_FUZZ_CHECK(lbReadUStVAMap(db, again) == lbUStVARead::Read);
        LB_FUZZ_CHECK(again.size() == map.size());
        for (const lbUStVAEntry& e : map) {
            bool found = false;
            for (const lbUStVAEntry& a : again)
                found = found || (a.account == e.account && a.code == e.code);
            LB_FUZZ_CHECK(found);
        }
    }
    return 0;
}
