/*
 * Checks the books against their hash chain and collects what differs as coded findings in a
 * report. Verifier::run reads the chain first, because its entries fill m_entries and m_byFile,
 * and the later checks of journal lines, seals, vouchers, record numbers and anchors work from
 * these. Files are loaded on demand into m_files and shared by the checks. A restricted run looks
 * at chosen files and leaves out vouchers, record numbers and the log's anchors. The functions
 * after the class parse an anchor, sum the report up as an exit status or text, and add the
 * findings of the ledger comparison.
 */
#include "core/audit/lbVerify.h"

#include "core/accounts/lbConsistency.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbChain.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbSha256.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace {

const wxString kSep = wxFileName::GetPathSeparator();
const char* const kUtf8Bom = "\xEF\xBB\xBF";

wxString fromUtf8(const std::string& bytes) {
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

wxString num(int64_t n) {
    return wxString::Format("%lld", static_cast<long long>(n));
}

// A file as it lies on disk, read once.
struct FileData {
    // Stays false for a file that is missing and for one that cannot be read.
    bool exists = false;
    std::string bytes;
    std::vector<lbRawLine> lines;
    std::vector<std::string> hashes; // of each line's bytes, made on demand

    // An empty string marks a hash not computed yet, as a hex digest has characters. The bytes
    // hashed leave out the line end, so a converted line end gives the warning W01 and not a
    // changed line.
    const std::string& hash(size_t i) {
        if (hashes.empty())
            hashes.resize(lines.size());
        if (hashes[i].empty())
            hashes[i] = lbSha256Hex(bytes.data() + lines[i].begin, lines[i].length);
        return hashes[i];
    }
    std::string lineText(size_t i) const { return bytes.substr(lines[i].begin, lines[i].length); }
    // The hash of the file with every line ended by CR LF, as the program
    // writes it: what a file whose line ends a tool converted had before.
    std::string crlfHash() const {
        // The bytes "a LF b LF" are hashed as "a CR LF b CR LF"; a last line without an end gets
        // one too.
        std::string out;
        out.reserve(bytes.size() + lines.size());
        for (const lbRawLine& l : lines) {
            out.append(bytes, l.begin, l.length);
            out += "\r\n";
        }
        return lbSha256Hex(out);
    }
};

struct Entry {
    lbChainEntry e;
    // False for a line skipped, not parsed or naming a path outside the database; the later checks
    // pass over such an entry.
    bool readable = false;
};

// One chained line expected in a file.
struct Expected {
    // line counts from 1 in the file, entry from 0 in the chain; content is the hash of the line's
    // bytes.
    int64_t line = 0;
    std::string content;
    int64_t entry = 0;
};

// Carries out one verification: the caches and counters start empty and are not reset, so a new
// run needs a new object. The options and the report are held by reference and must outlive it.
class Verifier {
public:
    Verifier(const wxString& db, const lbVerifyOptions& options, lbVerifyReport& report)
        : m_db(db), m_options(options), m_report(report) {}

    void run() {
        const wxString chainPath = lbAuditPath(m_db, lbChainFileName);
        if (!wxFileName::FileExists(chainPath)) {
            add("K01",
                U("Prüfkette fehlt: Journal/Pruefkette.csv. Die Journale sind nicht gegen Änderungen "
                  "gesichert."),
                lbChainFileName);
            return;
        }
        m_report.chained = true;
        FileData& chain = file(lbChainFileName);
        if (!chain.exists) {
            add("K01",
                U("Prüfkette fehlt: Journal/Pruefkette.csv. Die Journale sind nicht gegen Änderungen "
                  "gesichert."),
                lbChainFileName);
            return;
        }
        // Quick mode and a list of files can be combined: the current month, the one before and
        // the named files then all count as wanted.
        m_restricted = m_options.quick || !m_options.files.empty();
        if (m_options.quick)
            chooseQuickFiles();
        for (const std::string& rel : m_options.files)
            m_quickFiles.insert(rel);
        formChecks(lbChainFileName, chain);
        readChain(chain);
        // One step for the chain, one for each file with chained lines and one for the end: with 5
        // files, 7.
        m_steps = 2 + m_byFile.size();
        tick();
        checkFiles();
        checkUnchainedFiles();
        checkSeals();
        // The given anchors go in first; a full run adds those of the change log before all are
        // compared together.
        m_anchors = m_options.anchors;
        if (!m_restricted) {
            checkVouchers();
            checkNumbers();
            logAnchors();
        }
        checkAnchors();
        tick();
    }

private:
    void tick() {
        ++m_done;
        if (m_options.progress)
            m_options.progress(m_done, std::max(m_steps, m_done));
    }

    void add(const char* code, const wxString& text, const std::string& rel = std::string(),
             int64_t line = 0) {
        lbFinding f;
        f.code = code;
        f.text = text;
        f.file = fromUtf8(rel);
        f.line = line;
        m_report.findings.push_back(std::move(f));
    }

    bool relevant(const std::string& rel) const { return !m_restricted || m_quickFiles.count(rel) > 0; }

    // Takes the running month and the one before. In January 2026 month0 falls from 0 to -1,
    // becomes 11 with the year 2025, and December 2025 is chosen.
    void chooseQuickFiles() {
        const wxDateTime now = lbNow();
        int month0 = static_cast<int>(now.GetMonth());
        int year = now.GetYear();
        for (int i = 0; i < 2; ++i) {
            m_quickFiles.insert(std::string(("Journal/" + lbJournalFileName(month0, year)).utf8_str()));
            if (--month0 < 0) {
                month0 = 11;
                --year;
            }
        }
    }

    // Loads a file at the first request and remembers a missing one too. References stay valid
    // while others are added, since std::map does not move its elements; only checkVouchers erases
    // some.
    FileData& file(const std::string& rel) {
        auto it = m_files.find(rel);
        if (it != m_files.end())
            return it->second;
        FileData& f = m_files[rel];
        wxString path = fromUtf8(rel);
        path.Replace("/", kSep);
        path = m_db + kSep + path;
        if (wxFileName::FileExists(path) && lbReadFileBytes(path, f.bytes)) {
            f.exists = true;
            f.lines = lbSplitRawLines(f.bytes);
        }
        return f;
    }

    // W02 for a byte-order mark at the start, W01 for the first line that
    // does not end in CR LF or holds a CR.
    void formChecks(const std::string& rel, FileData& f) {
        if (f.bytes.compare(0, 3, kUtf8Bom) == 0)
            add("W02", U("Byte-Order-Mark am Anfang von ") + fromUtf8(rel) + ".", rel);
        for (size_t i = 0; i < f.lines.size(); ++i)
            if (!f.lines[i].crlf || f.lines[i].innerCr) {
                add("W01",
                    U("Zeilenende geändert: ") + fromUtf8(rel) + ", Zeile " + num(int64_t(i) + 1) + ".", rel,
                    int64_t(i) + 1);
                // Stops at the first such line, or a file converted as a whole would give a
                // finding for each line.
                break;
            }
    }

    void brokenChain(int64_t n) {
        if (m_chainBroken)
            return;
        m_chainBroken = true;
        add("K02", U("Prüfkette beschädigt: Eintrag ") + num(n) + U(" passt nicht zu den vorigen Einträgen."),
            lbChainFileName, n + 1);
    }

    // Step 1: every entry's link to the one before (in quick mode only the
    // entries of the files looked at), and what they say about the files.
    void readChain(FileData& chain) {
        // The first entry has no predecessor; the fixed tag takes the place of its value.
        std::string previous = lbChainTag;
        m_entries.resize(chain.lines.size());
        for (size_t i = 0; i < chain.lines.size(); ++i) {
            const lbRawLine& raw = chain.lines[i];
            const int64_t n = static_cast<int64_t>(i);
            Entry& entry = m_entries[i];
            const std::string line = chain.bytes.substr(raw.begin, raw.length);
            // Skipped entries keep their place in m_entries with readable false, so an index
            // remains the entry's number.
            if (m_restricted && !quickWanted(line)) {
                // The entry's own value is the link for the next one.
                previous = lastField(line);
                continue;
            }
            size_t prefix = 0;
            // prefix receives the length of the part of the line that goes into the value.
            entry.readable = lbParseChainEntry(line, entry.e, &prefix);
            // An entry holds when its number is its position, the genesis stands at 0 and nowhere
            // else, its path lies below the database, and its value recomputed from the previous
            // value and its own text is the one stored.
            bool ok = entry.readable && entry.e.nr == n && (n == 0) == (entry.e.kind == lbChainGenesis) &&
                      (entry.e.kind == lbChainGenesis || lbIsPathBelowDatabase(entry.e.file)) &&
                      lbChainValue(previous, line.substr(0, prefix)) == entry.e.value;
            if (!ok)
                brokenChain(n);
            if (!entry.readable) {
                previous = lastField(line);
                continue;
            }
            // Goes on from the stored value even after a mismatch, so that one altered text does
            // not make the following entries fail.
            previous = entry.e.value;
            // Marked unreadable so that no later check opens a path outside the database.
            if (entry.e.kind != lbChainGenesis && !lbIsPathBelowDatabase(entry.e.file)) {
                entry.readable = false;
                continue;
            }
            switch (entry.e.kind) {
            case lbChainLine:
            case lbChainAdopted:
            case lbChainLog:
                // These kinds stand for one line of a file each. Seals and vouchers are taken from
                // m_entries later.
                m_byFile[entry.e.file].push_back({entry.e.line, entry.e.content, n});
                break;
            default:
                break;
            }
        }
        m_report.entries = static_cast<int64_t>(chain.lines.size());
        // In a restricted run the last entry may have been skipped; its value is then taken from
        // the raw line.
        if (!m_entries.empty() && m_entries.back().readable)
            m_report.head = m_entries.back().e.value;
        else if (!chain.lines.empty())
            m_report.head = lastField(chain.lineText(chain.lines.size() - 1));
    }

    // The last field of a chain line (its value), without parsing the rest.
    static std::string lastField(const std::string& line) {
        // In "a;b;cd;" the closing separator is at 6, the one before it at 3, and the 2 characters
        // between are "cd".
        if (line.size() < 2 || line.back() != ';')
            return std::string();
        const size_t sep = line.rfind(';', line.size() - 2);
        return sep == std::string::npos ? std::string() : line.substr(sep + 1, line.size() - sep - 2);
    }

    // Quick mode: an entry that names one of the files looked at, a seal, or
    // the genesis.
    bool quickWanted(const std::string& line) const {
        // Looks at the raw text of the first three fields, which is cheaper than parsing. A line
        // of unexpected form or with a quoted path counts as wanted and goes to the full parser,
        // which decides. A month seal comes through by its file's name.
        const size_t a = line.find(';');
        if (a == std::string::npos || a + 2 >= line.size())
            return true;
        if (line[a + 1] == 'G')
            return true;
        const size_t b = line.find(';', a + 1);
        if (b == std::string::npos)
            return true;
        const size_t c = line.find(';', b + 1);
        if (c == std::string::npos || line[b + 1] == '"')
            return true;
        return m_quickFiles.count(line.substr(b + 1, c - b - 1)) > 0;
    }

    // Steps 2 and 3 for every file with chained lines.
    void checkFiles() {
        for (auto& [rel, expected] : m_byFile) {
            tick();
            if (!relevant(rel))
                continue;
            FileData& f = file(rel);
            if (!f.exists) {
                add("K05", U("Journaldatei fehlt: ") + fromUtf8(rel) + ".", rel);
                continue;
            }
            formChecks(rel, f);
            // The chained lines of a file run 1, 2, 3, ... in the order of
            // the chain.
            int64_t next = 1;
            bool reported = false;
            for (const Expected& x : expected) {
                if (x.line != next && !reported) {
                    add("K11",
                        U("Zeilenfolge unterbrochen: ") + fromUtf8(rel) + ", nach Zeile " + num(next - 1) +
                            ".",
                        rel, next - 1);
                    reported = true;
                }
                next = x.line + 1;
            }
            compareLines(rel, f, expected);
        }
    }

    struct LineFinding {
        char kind; // 'C' changed (K03), 'M' missing (K04), 'U' unchained (K06)
        int64_t line;
        int64_t entry;
    };

    void compareLines(const std::string& rel, FileData& f, const std::vector<Expected>& entries) {
        // Expected lines by their number (the first entry of a number counts).
        int64_t count = 0;
        // Sized by the highest line number; a number that no entry names leaves a null, which
        // same() matches with nothing.
        for (const Expected& x : entries)
            count = std::max(count, x.line);
        std::vector<const Expected*> byLine(static_cast<size_t>(count), nullptr);
        for (const Expected& x : entries)
            if (x.line >= 1 && !byLine[static_cast<size_t>(x.line - 1)])
                byLine[static_cast<size_t>(x.line - 1)] = &x;
        const size_t n = byLine.size(), m = f.lines.size();
        m_report.lines += static_cast<int64_t>(std::min(n, m));
        auto same = [&](size_t i, size_t j) { return byLine[i] && byLine[i]->content == f.hash(j); };

        // Position by position.
        std::vector<LineFinding> positional;
        for (size_t i = 0; i < std::max(n, m); ++i) {
            if (i < n && i < m) {
                if (!same(i, i)) {
                    if (byLine[i])
                        positional.push_back({'C', int64_t(i) + 1, byLine[i]->entry});
                    else
                        positional.push_back({'U', int64_t(i) + 1, -1});
                }
            } else if (i < n) {
                if (byLine[i])
                    positional.push_back({'M', int64_t(i) + 1, byLine[i]->entry});
            } else {
                positional.push_back({'U', int64_t(i) + 1, -1});
            }
        }
        std::vector<LineFinding> diffed;
        // diff() runs when something differs at all. Its result is taken only when it has fewer
        // findings; on a tie the positional one stands.
        const bool haveDiff = !positional.empty() && diff(byLine, f, diffed);
        const std::vector<LineFinding>& chosen =
            haveDiff && diffed.size() < positional.size() ? diffed : positional;
        report(rel, chosen);
    }

    // Lines deleted or inserted: the longest common sequence of the
    // expected and the present lines, between their common start and end.
    bool diff(const std::vector<const Expected*>& byLine, FileData& f, std::vector<LineFinding>& out) {
        const size_t n = byLine.size(), m = f.lines.size();
        auto same = [&](size_t i, size_t j) { return byLine[i] && byLine[i]->content == f.hash(j); };
        // The common start and end are cut off first, which keeps the table small. The limits n -
        // p and m - p stop the end from reaching into the start.
        size_t p = 0;
        while (p < n && p < m && same(p, p))
            ++p;
        size_t s = 0;
        while (s < n - p && s < m - p && same(n - 1 - s, m - 1 - s))
            ++s;
        const size_t a = n - p - s, b = m - p - s;
        // Beyond 4000000 cells the table is not built and the positional result stands; 2000 by
        // 2000 lines still fit.
        if (a * b > 4000000)
            return false;
        // lcs[i][j]: the common length of expected [p+i, p+a) and present [p+j, p+b).
        std::vector<uint32_t> lcs((a + 1) * (b + 1), 0);
        auto at = [&](size_t i, size_t j) -> uint32_t& { return lcs[i * (b + 1) + j]; };
        for (size_t i = a; i-- > 0;)
            for (size_t j = b; j-- > 0;)
                at(i, j) = same(p + i, p + j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        std::vector<size_t> gone, extra; // of the present hunk
        // Closes a stretch between two matches. Gone and extra lines are paired as changed, the
        // rest is missing or unchained: 2 gone, both with entries, and 3 extra give 2 changed and
        // 1 unchained. Changed and unchained lines carry their present number, missing ones the
        // number they had.
        auto flush = [&] {
            const size_t pairs = std::min(gone.size(), extra.size());
            for (size_t k = 0; k < pairs; ++k)
                out.push_back({'C', int64_t(p + extra[k]) + 1,
                               byLine[p + gone[k]] ? byLine[p + gone[k]]->entry : int64_t(-1)});
            for (size_t k = pairs; k < gone.size(); ++k)
                if (byLine[p + gone[k]])
                    out.push_back({'M', int64_t(p + gone[k]) + 1, byLine[p + gone[k]]->entry});
            for (size_t k = pairs; k < extra.size(); ++k)
                out.push_back({'U', int64_t(p + extra[k]) + 1, -1});
            gone.clear();
            extra.clear();
        };
        // With the expected side used up, i == a is tested before at(i + 1, j), which would lie
        // outside the table.
        while (i < a || j < b) {
            if (i < a && j < b && same(p + i, p + j)) {
                flush();
                ++i;
                ++j;
            } else if (j < b && (i == a || at(i, j + 1) >= at(i + 1, j))) {
                extra.push_back(j++);
            } else {
                gone.push_back(i++);
            }
        }
        flush();
        // A changed line pairs with an expected line that has an entry.
        for (LineFinding& x : out)
            if (x.kind == 'C' && x.entry < 0)
                x.kind = 'U';
        // report() joins neighbouring unchained lines and relies on this order.
        std::sort(out.begin(), out.end(),
                  [](const LineFinding& l, const LineFinding& r) { return l.line < r.line; });
        return true;
    }

    void report(const std::string& rel, const std::vector<LineFinding>& found) {
        const wxString name = fromUtf8(rel);
        for (size_t k = 0; k < found.size(); ++k) {
            const LineFinding& x = found[k];
            if (x.kind == 'C') {
                add("K03",
                    U("Journalzeile geändert: ") + name + ", Zeile " + num(x.line) + " (Eintrag " +
                        num(x.entry) + ").",
                    rel, x.line);
            } else if (x.kind == 'M') {
                add("K04",
                    U("Journalzeile fehlt: ") + name + ", Zeile " + num(x.line) + " (Eintrag " +
                        num(x.entry) + ").",
                    rel, x.line);
            } else {
                // Consecutive unchained lines are one finding.
                size_t last = k;
                while (last + 1 < found.size() && found[last + 1].kind == 'U' &&
                       found[last + 1].line == found[last].line + 1)
                    ++last;
                unchained(rel, x.line, found[last].line);
                k = last;
            }
        }
    }

    void unchained(const std::string& rel, int64_t from, int64_t to) {
        const wxString name = fromUtf8(rel);
        if (from == to)
            add("K06",
                U("Ungesicherte Zeile: ") + name + ", Zeile " + num(from) + U(" steht in keiner Prüfkette."),
                rel, from);
        else
            add("K06",
                U("Ungesicherte Zeilen: ") + name + ", Zeilen " + num(from) + " bis " + num(to) +
                    U(" stehen in keiner Prüfkette."),
                rel, from);
    }

    // Files in "Journal" that no entry covers: every line of them is unchained.
    void checkUnchainedFiles() {
        wxLogNull quiet;
        wxDir dir(m_db + kSep + "Journal");
        if (!dir.IsOpened())
            return;
        wxString name;
        std::vector<std::string> names;
        for (bool more = dir.GetFirst(&name, "*.csv", wxDIR_FILES); more; more = dir.GetNext(&name))
            names.push_back(std::string(("Journal/" + name).utf8_str()));
        // The folder's order is not defined; sorting makes the findings come out the same each
        // time.
        std::sort(names.begin(), names.end());
        for (const std::string& rel : names) {
            // The chain and the number index are left out, as readChain and checkNumbers deal with
            // them.
            if (rel == lbChainFileName || rel == lbNumberFileName || m_byFile.count(rel) || !relevant(rel))
                continue;
            FileData& f = file(rel);
            if (!f.lines.empty())
                unchained(rel, 1, static_cast<int64_t>(f.lines.size()));
        }
    }

    // Step 4: month seals against their files (whole-file hash and line
    // count); year seals against their months' seals.
    void checkSeals() {
        // Filled as month seals are met, so the twelve months must stand before their year in the
        // chain.
        std::map<int, std::map<int, std::string>> monthHashes; // year -> month -> file hash
        for (const Entry& entry : m_entries) {
            if (!entry.readable)
                continue;
            const lbChainEntry& e = entry.e;
            if (e.kind == lbChainMonth) {
                int month0 = 0, year = 0;
                const wxString name = fromUtf8(e.file).AfterLast('/');
                if (lbParseJournalFileName(name, month0, year))
                    monthHashes[year][month0] = e.content;
                if (!relevant(e.file))
                    continue;
                FileData& f = file(e.file);
                // A missing file compares as empty, with 0 lines and the hash of no bytes.
                const int64_t lines = static_cast<int64_t>(f.lines.size());
                // Line ends alone changed are the warning W01 of the file,
                // not a changed month: every line is still as sealed.
                if (lines != e.line || (lbSha256Hex(f.bytes) != e.content && f.crlfHash() != e.content))
                    add("K07", U("Abgeschlossener Monat verändert: ") + fromUtf8(e.file) + ".", e.file);
            } else if (e.kind == lbChainYear && !m_restricted) {
                const int year = std::atoi(e.file.c_str());
                // A year's seal is the SHA-256 of its twelve month hashes joined from January to
                // December, the order of the map. A restricted run may have skipped month seals
                // and cannot compute it.
                std::string all;
                for (const auto& [month, hash] : monthHashes[year])
                    all += hash;
                if (monthHashes[year].size() != 12 || lbSha256Hex(all) != e.content)
                    brokenChain(e.nr);
            }
        }
    }

    // Voucher files against their entries.
    void checkVouchers() {
        std::set<std::string> seen;
        for (const Entry& entry : m_entries) {
            if (!entry.readable || entry.e.kind != lbChainVoucher || !seen.insert(entry.e.file).second)
                continue;
            FileData& f = file(entry.e.file);
            if (!f.exists)
                add("K09", U("Belegdatei fehlt: ") + fromUtf8(entry.e.file) + ".", entry.e.file);
            else if (lbSha256Hex(f.bytes) != entry.e.content)
                add("K08", U("Belegdatei geändert: ") + fromUtf8(entry.e.file) + ".", entry.e.file);
            // The file's lines are not needed any more.
            m_files.erase(entry.e.file);
        }
    }

    // The chain heads that backups and pages handed out, as the change log
    // names them ("Prüfkette Nr N, Kettenwert <16 hexadecimal digits>…"),
    // from its lines that are as chained: a chain computed again over an
    // edited line has other values there.
    void logAnchors() {
        const auto chained = m_byFile.find(lbLogFileName);
        if (chained == m_byFile.end())
            return;
        FileData& log = file(lbLogFileName);
        const std::string mark = "Prüfkette Nr ", value = ", Kettenwert ";
        for (const Expected& x : chained->second) {
            const size_t at = static_cast<size_t>(x.line - 1);
            if (x.line < 1 || at >= log.lines.size() || log.hash(at) != x.content)
                continue;
            const std::vector<std::string> f = lbAuditFields(log.lineText(at));
            if (f.size() < 6)
                continue;
            const size_t m = f[5].find(mark);
            if (m == std::string::npos)
                continue;
            size_t end = m + mark.size();
            int64_t nr = 0;
            const size_t digits = end;
            // At most 18 digits are read, which fit in 64 bits. For "42," nr goes from 4 to 42 and
            // end stops at the comma.
            while (end < f[5].size() && end - digits < 18 && f[5][end] >= '0' && f[5][end] <= '9')
                nr = nr * 10 + (f[5][end++] - '0');
            if (end == digits || f[5].compare(end, value.size(), value) != 0)
                continue;
            // Cut to 16 characters; a shorter or non-hexadecimal text is not an anchor.
            const std::string hex = f[5].substr(end + value.size(), 16);
            if (hex.size() != 16 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
                continue;
            m_anchors.push_back({nr, hex, fromUtf8(f[1].substr(0, 10))});
        }
    }

    // Step 5: anchors handed out must still be in the chain.
    void checkAnchors() {
        for (const lbAnchor& a : m_anchors) {
            // Compares as many digits as the anchor has, so 16 of them or the full value both
            // work. A number past the end of the chain fails, as after entries were cut off.
            const bool there =
                a.nr >= 0 && static_cast<size_t>(a.nr) < m_entries.size() &&
                m_entries[static_cast<size_t>(a.nr)].readable &&
                m_entries[static_cast<size_t>(a.nr)].e.value.compare(0, a.value.size(), a.value) == 0;
            if (there)
                continue;
            // Without a date of its own the anchor is reported with the time of the entry now at
            // its number, else with "?".
            wxString date = a.date;
            if (date.empty() && a.nr >= 0 && static_cast<size_t>(a.nr) < m_entries.size() &&
                m_entries[static_cast<size_t>(a.nr)].readable)
                date = fromUtf8(m_entries[static_cast<size_t>(a.nr)].e.time);
            add("K10",
                U("Prüfkette weicht vom bestätigten Stand ab (Eintrag ") + num(a.nr) + " vom " +
                    (date.empty() ? wxString("?") : date) + ").",
                lbChainFileName, a.nr + 1);
        }
    }

    // The record numbers: every line of "Satznummern.csv" names, with numbers
    // running 1, 2, 3, ..., a chained first line of a record in the order of
    // the chain; every chained first line has its number.
    void checkNumbers() {
        // What is known of a chained line. first and stamp are read from the line itself and so
        // are set only when intact.
        struct Place {
            int64_t entry;
            bool intact;
            bool first;
            std::string stamp;
        };
        std::map<std::pair<std::string, int64_t>, Place> chained;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            if (!entry.readable || (entry.e.kind != lbChainLine && entry.e.kind != lbChainAdopted))
                continue;
            FileData& f = file(entry.e.file);
            Place p{static_cast<int64_t>(i), false, false, std::string()};
            const size_t at = static_cast<size_t>(entry.e.line - 1);
            if (f.exists && entry.e.line >= 1 && at < f.lines.size() && f.hash(at) == entry.e.content) {
                p.intact = true;
                const std::string text = f.lineText(at);
                p.first = !text.empty() && text[0] != '-';
                p.stamp = text.substr(0, text.find(';'));
            }
            // emplace keeps the first entry of a place, as compareLines does.
            chained.emplace(std::make_pair(entry.e.file, entry.e.line), p);
        }
        FileData& index = file(lbNumberFileName);
        std::set<std::pair<std::string, int64_t>> numbered;
        // A missing index is a finding when at least one record needs a number, and then once.
        if (!index.exists) {
            for (const auto& [place, p] : chained)
                if (p.intact && p.first) {
                    add("K05", U("Journaldatei fehlt: ") + lbNumberFileName + ".", lbNumberFileName);
                    break;
                }
        } else {
            formChecks(lbNumberFileName, index);
            // The line of a number is its place: the numbers run from 1 without a gap.
            int64_t lastEntry = -1;
            for (size_t i = 0; i < index.lines.size(); ++i) {
                const int64_t z = static_cast<int64_t>(i) + 1;
                std::vector<std::string> f = lbAuditFields(index.lineText(i));
                bool ok = f.size() == 4 && f[0] == std::to_string(z);
                if (f.size() == 4) {
                    const auto key = std::make_pair(f[1], static_cast<int64_t>(std::atoll(f[2].c_str())));
                    const auto it = chained.find(key);
                    // Noted even if the line proves wrong, or the last loop would report the same
                    // record again.
                    numbered.insert(key);
                    if (it == chained.end()) {
                        ok = false;
                    } else if (it->second.intact) {
                        // The record must be a first row with the same stamp, and its entry must
                        // lie after that of the number before.
                        ok = ok && it->second.first && it->second.stamp == f[3] &&
                             it->second.entry > lastEntry;
                        lastEntry = it->second.entry;
                    } else {
                        // A changed or missing line has its own finding already; here it only
                        // moves the order on.
                        lastEntry = it->second.entry;
                    }
                }
                if (!ok)
                    add("K13",
                        U("Satznummern weichen von der Prüfkette ab: ") + lbNumberFileName + ", Zeile " +
                            num(z) + ".",
                        lbNumberFileName, z);
            }
            m_report.records = static_cast<int64_t>(index.lines.size());
        }
        // With the index missing, K05 stands for all of these.
        for (const auto& [place, p] : chained)
            if (p.intact && p.first && index.exists && !numbered.count(place))
                add("K13",
                    U("Satz ohne Satznummer: ") + fromUtf8(place.first) + ", Zeile " + num(place.second) +
                        ".",
                    place.first, place.second);
    }

    wxString m_db;
    const lbVerifyOptions& m_options;
    lbVerifyReport& m_report;
    std::map<std::string, FileData> m_files;
    std::vector<Entry> m_entries;
    std::map<std::string, std::vector<Expected>> m_byFile;
    std::set<std::string> m_quickFiles;
    std::vector<lbAnchor> m_anchors; // given and named by the change log
    bool m_restricted = false;       // only the chain of m_quickFiles
    bool m_chainBroken = false;
    size_t m_steps = 1;
    size_t m_done = 0;
};

} // namespace

// Takes "number:digits" with 16 to 64 hexadecimal digits, in either case. Text without a colon
// fails, since the part after it is then empty. On failure anchor is untouched; its date is not
// set here.
bool lbParseAnchor(const wxString& text, lbAnchor& anchor) {
    const wxString nr = text.BeforeFirst(':');
    const std::string hex = std::string(text.AfterFirst(':').Lower().utf8_str());
    long long n = 0;
    if (nr.empty() || !nr.ToLongLong(&n) || n < 0 || hex.size() < 16 || hex.size() > 64 ||
        hex.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    anchor.nr = n;
    anchor.value = hex;
    return true;
}

bool lbVerifyReport::hasFindings() const {
    for (const lbFinding& f : findings)
        if (!f.warning())
            return true;
    return false;
}

bool lbVerifyReport::hasWarnings() const {
    for (const lbFinding& f : findings)
        if (f.warning())
            return true;
    return false;
}

int lbVerifyReport::exitStatus() const {
    // A finding outweighs a warning: both together give 2.
    return hasFindings() ? 2 : hasWarnings() ? 1 : 0;
}

wxString lbVerifyReport::okText() const {
    return wxString::Format(U("Prüfkette in Ordnung: %lld Einträge, letzter Kettenwert %s…"),
                            static_cast<long long>(entries), fromUtf8(head.substr(0, 16)));
}

lbVerifyReport lbVerifyBooks(const wxString& db, const lbVerifyOptions& options) {
    lbVerifyReport report;
    if (db.empty())
        return report;
    wxLogNull quiet;
    Verifier(db, options, report).run();
    return report;
}

lbConsistencyReport lbAddConsistencyFindings(lbVerifyReport& report,
                                             const std::function<void(size_t, size_t)>& progress,
                                             bool shown) {
    const lbConsistencyReport books = lbCheckConsistency(progress, shown);
    // Each difference becomes a K12 in the same list as the chain's findings; the comparison
    // itself is returned too.
    for (const lbInconsistency& item : books.items) {
        lbFinding f;
        f.code = "K12";
        f.file = item.path;
        if (item.kind == lbInconsistency::AccountSums) {
            f.text = U("Kontenliste weicht vom Hauptbuch ab: Konto ") + item.account + ".";
        } else {
            wxString y;
            // From "05.03.2024 10:00:00" the four characters from position 6 are "2024"; a shorter
            // stamp leaves the year out of the text.
            if (item.stamp.length() >= 10)
                y = item.stamp.Mid(6, 4);
            f.text = U("Hauptbuch weicht vom Journal ab: ") +
                     (item.account.empty() ? wxString() : "Konto " + item.account) +
                     (y.empty() ? wxString()
                                : (item.account.empty() ? wxString() : wxString(", ")) + "Jahr " + y) +
                     ".";
        }
        f.text += "\n    " + item.text;
        report.findings.push_back(std::move(f));
    }
    return books;
}

wxString lbQuickCheckMessage(const lbVerifyReport& report) {
    // Returns in the first pass: the first finding speaks for the report, a warning included.
    for (const lbFinding& f : report.findings)
        return f.code + " " + f.text + U("\n\nBitte „Bücher prüfen“ im Menü ausführen.");
    return wxString();
}
