// Lines of an account-list import file: the source item of a line (";" and
// "," files), the import line made from it and its split into number, name
// and type code.
#include "lbFuzz.h"

#include "core/accounts/lbAccountList.h"
#include "core/store/lbFileIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const wxString text = lbFuzzText(data, size);
    for (const wxString& line : lbSplitLines(text)) {
        for (wxUniChar separator : {wxUniChar(';'), wxUniChar(',')}) {
            const wxString item = lbImportItem(line, separator);
            for (int type = -1; type <= 6; ++type) {
                const wxString importLine = lbImportLine(item, type);
                if (importLine.empty())
                    continue;
                wxArrayString fields;
                lbSplitImportLine(importLine, fields);
                LB_FUZZ_CHECK(fields.size() == 3);
                for (const wxString& f : fields)
                    LB_FUZZ_CHECK(f.find('\r') == wxString::npos && f.find('\n') == wxString::npos);
            }
        }
        wxArrayString fields;
        lbSplitImportLine(line, fields);
        LB_FUZZ_CHECK(fields.size() == 3);
    }
    return 0;
}
