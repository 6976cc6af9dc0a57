// The readers of the exports: the same bytes as a supplied DTD (checked,
// never parsed beyond its element declarations), as the DATEV mapping file
// (written back and read again to the same mapping) and as a month journal,
// from which the DATEV batch and the Z3 tables are built: every row of a
// batch has its 125 fields and no line break inside, whatever the journal
// holds.
#include "lbFuzz.h"

#include "core/exchange/lbDatev.h"
#include "core/exchange/lbJournalRecords.h"
#include "core/exchange/lbZ3.h"
#include "core/store/lbFile.h"

#include <wx/filename.h>

#include <fstream>
#include <set>
#include <unistd.h>

namespace {

wxString databaseDir() {
    static wxString dir;
    if (dir.empty()) {
        std::string tmpl =
            (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lodo-fuzz-XXXXXX");
        dir = wxString::FromUTF8(::mkdtemp(tmpl.data()));
        for (const char* sub : {"/Konten", "/Journal", "/Vorlagen"})
            wxFileName::Mkdir(dir + sub);
        static lbFile file(nullptr);
        file.setDB(dir);
        lbF->file = &file;
    }
    return dir;
}

void spit(const wxString& path, const std::string& bytes) {
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool sameMap(const lbDatevMap& a, const lbDatevMap& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].account != b[i].account || a[i].datev != b[i].datev || a[i].automatic != b[i].automatic ||
            a[i].remark != b[i].remark)
            return false;
    return true;
}

// The fields of a batch line outside its quoted texts.
std::size_t fieldsOf(const std::string& line) {
    std::size_t n = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const wxString db = databaseDir();
    const std::string bytes = lbFuzzBytes(data, size);

    lbZ3DtdProblem(bytes);

    // As the mapping: what is read is written back and read again alike.
    spit(lbDatevMapPath(db), bytes);
    lbDatevMap map;
    if (lbReadDatevMap(db, map) == lbDatevRead::Read) {
        LB_FUZZ_CHECK(lbWriteDatevMap(db, map));
        lbDatevMap again;
        LB_FUZZ_CHECK(lbReadDatevMap(db, again) == lbDatevRead::Read);
        LB_FUZZ_CHECK(sameMap(map, again));
    }

    // As a month journal: every account it names gets a DATEV account.
    spit(db + "/Journal/Januar_2024.csv", bytes);
    lbJournalMonth month;
    wxString error;
    if (!lbReadJournalMonth(db, 0, 2024, month, error))
        return 0;
    // Record numbers for its records, as the audit trail gives them.
    std::string numbers;
    int nr = 0;
    for (const lbJournalRecord& r : month.records)
        numbers += std::to_string(++nr) + ";Journal/Januar_2024.csv;" + std::to_string(r.line()) + ";x;\r\n";
    spit(db + "/Journal/Satznummern.csv", numbers);
    std::set<std::string> accounts;
    for (const lbJournalRecord& r : month.records) {
        for (const lbJournalLine& l : r.lines)
            for (const lbJournalSide* s : {&l.debit, &l.credit})
                if (s->used())
                    accounts.insert(s->account);
    }
    lbDatevMap all;
    int n = 1000;
    for (const std::string& a : accounts)
        all.push_back({wxString::FromUTF8(a), wxString::Format("%d", n++ % 100000), "AM", wxString()});
    lbDatevOptions options;
    options.consultant = "1001";
    options.client = "1";
    const lbDatevBuild build = lbBuildDatev(db, 2024, 0, options, all);
    for (const lbExportFile& f : build.files) {
        std::size_t begin = 0;
        int line = 0;
        for (std::size_t end; (end = f.bytes.find("\r\n", begin)) != std::string::npos;
             begin = end + 2, ++line) {
            const std::string text = f.bytes.substr(begin, end - begin);
            LB_FUZZ_CHECK(text.find('\n') == std::string::npos && text.find('\r') == std::string::npos);
            LB_FUZZ_CHECK(fieldsOf(text) == (line == 0 ? 31u : 125u));
        }
        LB_FUZZ_CHECK(begin == f.bytes.size());
    }
    lbBuildZ3(db, 2024, wxString());
    return 0;
}
