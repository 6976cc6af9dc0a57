// The bank statement readers (camt.053, MT940, the shipped CSV profiles) and
// the whole reading road with its balance check: any bytes give either a
// statement whose entries hold what every caller relies on (positive cents,
// at least one transaction, a batch's parts adding up to its entry, dates in
// the program's form, balances that add up) or a German message and nothing.
#include "lbFuzz.h"

#include "core/exchange/lbBankCsv.h"
#include "core/exchange/lbBankImport.h"
#include "core/exchange/lbCamt.h"
#include "core/exchange/lbMt940.h"

namespace {

bool isDate(const wxString& d) {
    return d.length() == 10 && d[2] == '.' && d[5] == '.';
}

void checkFile(bool read, const lbBankFile& file, const wxString& error) {
    if (!read) {
        LB_FUZZ_CHECK(!error.empty());
        LB_FUZZ_CHECK(file.entryCount() == 0 || !file.statements.empty());
        return;
    }
    LB_FUZZ_CHECK(!file.statements.empty() || file.entryCount() == 0);
    LB_FUZZ_CHECK(file.entryCount() <= lbBankMaxEntries);
    for (const lbBankStatement& s : file.statements) {
        for (const lbBankEntry& e : s.entries) {
            LB_FUZZ_CHECK(e.cents > 0);
            LB_FUZZ_CHECK(!e.txs.empty());
            LB_FUZZ_CHECK(isDate(e.bookingDate));
            LB_FUZZ_CHECK(e.valueDate.empty() || isDate(e.valueDate));
            int64_t sum = 0;
            for (const lbBankTx& t : e.txs) {
                LB_FUZZ_CHECK(t.cents > 0);
                LB_FUZZ_CHECK(t.text.length() <= lbBankMaxText);
                sum += t.credit ? t.cents : -t.cents;
            }
            LB_FUZZ_CHECK(sum == e.signedCents());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const std::string bytes = lbFuzzBytes(data, size);
    {
        lbBankFile file;
        wxString error;
        checkFile(lbReadCamt(bytes, file, error), file, error);
    }
    {
        lbBankFile file;
        wxString error;
        checkFile(lbReadMt940(bytes, file, error), file, error);
    }
    {
        static const std::vector<lbBankProfile> profiles = lbBankProfiles(wxString());
        lbBankFile file;
        wxString error;
        checkFile(lbReadBankCsv(bytes, profiles, file, error), file, error);
    }
    lbBankFile file;
    wxString error;
    const bool read = lbReadBankBytes(bytes, wxString(), file, error);
    checkFile(read, file, error);
    if (read) {
        wxString message;
        LB_FUZZ_CHECK(lbCheckBankBalances(file, message));
    }
    return 0;
}
