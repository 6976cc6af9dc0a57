/*
 * Turns the stored index of record numbers into lookups by journal file and time stamp. Calls go
 * through lbReadRecordNumbers, which parses the index once and then serves copies from a cache
 * until the file on disk changes. lbRecordNumbersOfFile narrows that to one month in line order,
 * and both the single lookup and the filling of a list column tell records with equal stamps apart
 * by counting in that order.
 */
#include "core/audit/lbRecordNumbers.h"

#include "core/audit/lbAudit.h"
#include "core/audit/lbChain.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>

#include <map>
#include <sys/stat.h>

namespace {

// The numbers read last, by the file's identity, so that a journal window
// shown again does not read them again.
struct Cache {
    wxString path;
    // No file has the size -1, so the first call finds no match and reads.
    int64_t size = -1;
    int64_t mtime = 0;
    int64_t mtimeNsec = 0;
    uint64_t ino = 0;
    std::vector<lbRecordNumber> numbers;
};

} // namespace

bool lbReadRecordNumbers(const wxString& db, std::vector<lbRecordNumber>& numbers) {
    numbers.clear();
    if (db.empty())
        return true;
    static Cache cache;
    const wxString path = lbAuditPath(db, lbNumberFileName);
    struct stat st;
    // No index yet is a valid state and gives an empty list; other failures of stat give false.
    if (::stat(path.fn_str(), &st) != 0)
        return errno == ENOENT;
    if (cache.path == path && cache.size == st.st_size && cache.mtime == st.st_mtim.tv_sec &&
        cache.mtimeNsec == st.st_mtim.tv_nsec && cache.ino == st.st_ino) {
        numbers = cache.numbers;
        return true;
    }
    std::string bytes;
    if (!lbReadFileBytes(path, bytes))
        return false;
    for (const lbRawLine& raw : lbSplitRawLines(bytes)) {
        const std::vector<std::string> f = lbAuditFields(bytes.substr(raw.begin, raw.length));
        long long nr = 0, at = 0;
        const wxString nrText = wxString::FromUTF8(f.size() > 0 ? f[0] : std::string());
        const wxString atText = wxString::FromUTF8(f.size() > 2 ? f[2] : std::string());
        // A line with too few fields or without numbers in the first and third is passed over, so
        // the rest still loads.
        if (f.size() < 4 || !nrText.ToLongLong(&nr) || !atText.ToLongLong(&at))
            continue;
        numbers.push_back({nr, wxString::FromUTF8(f[1]), at, wxString::FromUTF8(f[3])});
    }
    // The identity was taken before the read: a file changed in between no longer matches at the
    // next call and is read again.
    cache.path = path;
    cache.size = st.st_size;
    cache.mtime = st.st_mtim.tv_sec;
    cache.mtimeNsec = st.st_mtim.tv_nsec;
    cache.ino = st.st_ino;
    cache.numbers = numbers;
    return true;
}

std::vector<lbRecordNumber> lbRecordNumbersOfFile(const wxString& db, const wxString& fileName) {
    std::vector<lbRecordNumber> all, out;
    lbReadRecordNumbers(db, all);
    const wxString rel = "Journal/" + fileName;
    for (lbRecordNumber& n : all)
        if (n.file == rel)
            out.push_back(std::move(n));
    std::stable_sort(out.begin(), out.end(),
                     [](const lbRecordNumber& a, const lbRecordNumber& b) { return a.line < b.line; });
    return out;
}

int64_t lbRecordNumberOf(const wxString& db, const wxString& fileName, const wxString& stamp,
                         int occurrence) {
    // The count goes down at equal stamps alone: with occurrence 1 the first match lowers it to 0
    // and the second is returned.
    for (const lbRecordNumber& n : lbRecordNumbersOfFile(db, fileName))
        if (n.stamp == stamp && occurrence-- == 0)
            return n.nr;
    return 0;
}

int lbFillRecordNumbers(lbRows& journal, const wxString& db, const wxString& fileName, int column,
                        bool newestFirst) {
    if (column < 0 || column >= journal.columnCount())
        return 0;
    std::map<wxString, std::vector<int64_t>> byStamp; // in file order
    for (const lbRecordNumber& n : lbRecordNumbersOfFile(db, fileName))
        byStamp[n.stamp].push_back(n.nr);
    std::map<wxString, size_t> seen;
    int filled = 0;
    const int rows = journal.rowCount();
    for (int r = 0; r < rows; ++r) {
        const wxString stamp = journal.cell(r, 0);
        if (lbIsContinuation(stamp)) {
            journal.setCell(r, column, wxString());
            continue;
        }
        const auto it = byStamp.find(stamp);
        size_t& k = seen[stamp];
        wxString text;
        if (it != byStamp.end() && k < it->second.size()) {
            // With the numbers 5, 6, 7 under one stamp, the first such row (k 0) gets 7 when
            // newestFirst is set, else 5.
            const size_t i = newestFirst ? it->second.size() - 1 - k : k;
            text = wxString::Format("%lld", static_cast<long long>(it->second[i]));
            ++filled;
        }
        ++k;
        journal.setCell(r, column, text);
    }
    journal.refresh();
    return filled;
}
