/*
 * Turns chain entries into hashed text lines and back, and cuts file bytes into physical lines.
 * Writing runs from the entry through lbChainPrefix and lbChainValue to lbChainText; the caller
 * hands in the previous value, so entries must be built in order. Reading runs through nextField
 * and splitFields to lbParseChainEntry, which checks the form of an entry but does not recompute
 * its hash. No function keeps state between calls.
 */
#include "core/audit/lbChain.h"

#include "core/store/lbSha256.h"

#include <cstring>
#include <string_view>

const char* const lbChainTag = "LODO-KETTE-1";

namespace {

// The limit of 18 digits keeps numberOf within int64_t, whose largest value has 19 digits. Leading
// zeros pass.
bool isDigits(const std::string& text) {
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Needs text that passed isDigits, since neither characters nor overflow are checked here: "120"
// goes 1, 12, 120.
int64_t numberOf(const std::string& text) {
    int64_t n = 0;
    for (char c : text)
        n = n * 10 + (c - '0');
    return n;
}

// Reads the field at pos (quoted or not, inner quotes doubled) into field
// and moves pos past its ";". False when the line ends before that ";" (the
// field is read all the same).
bool nextField(const std::string& line, std::size_t& pos, std::string& field) {
    field.clear();
    std::size_t i = pos;
    if (i < line.size() && line[i] == '"') {
        for (++i; i < line.size(); ++i) {
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                    continue;
                }
                // Steps past the closing quote, so that i should now stand on the ";". For
                // `"a""b";` the field is a"b.
                ++i;
                break;
            }
            field += line[i];
        }
        if (i < line.size() && line[i] != ';') {
            pos = line.size(); // text after the closing quote
            return false;
        }
    } else {
        const std::size_t sep = line.find(';', i);
        field.assign(line, i, sep == std::string::npos ? std::string::npos : sep - i);
        i = sep == std::string::npos ? line.size() : sep;
    }
    // Moving pos to the end also ends the callers' loops after an unfinished field.
    if (i >= line.size()) {
        pos = line.size();
        return false;
    }
    pos = i + 1;
    return true;
}

// Splits a line of fields each followed by ";"; ends[i] is the offset just
// after field i's ";". False when a field has no ";".
bool splitFields(const std::string& line, std::vector<std::string>& fields, std::vector<std::size_t>& ends) {
    fields.clear();
    ends.clear();
    std::size_t pos = 0;
    std::string field;
    while (pos < line.size()) {
        if (!nextField(line, pos, field))
            return false;
        fields.push_back(field);
        ends.push_back(pos);
    }
    return true;
}

} // namespace

void lbPutAuditField(std::string& out, const std::string& field) {
    // The explicit length 6 is needed because the set contains a NUL, at which a plain C string
    // would end.
    if (field.find_first_of(std::string_view(";\"\t\r\n\0", 6)) == std::string::npos) {
        out += field;
        out += ';';
        return;
    }
    std::string clean = field;
    // Blanks are put in before the quoting test, so a field whose only special character is a TAB
    // is written without quotes.
    for (char& c : clean)
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    if (clean.find_first_of(";\"") == std::string::npos) {
        out += clean;
    } else {
        out += '"';
        for (char c : clean) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += ';';
}

// The result of nextField is ignored on purpose: "a;b" still gives a and b. After a closing quote
// followed by other text, pos is at the end, so the rest of the line yields no more fields.
std::vector<std::string> lbAuditFields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    std::string field;
    while (pos < line.size()) {
        nextField(line, pos, field);
        out.push_back(field);
    }
    return out;
}

bool lbIsHashHex(const std::string& text) {
    if (text.size() != 64)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string lbChainPrefix(const lbChainEntry& entry) {
    std::string out;
    out.reserve(160);
    lbPutAuditField(out, std::to_string(entry.nr));
    lbPutAuditField(out, std::string(1, entry.kind));
    lbPutAuditField(out, entry.file);
    lbPutAuditField(out, std::to_string(entry.line));
    lbPutAuditField(out, entry.content);
    lbPutAuditField(out, entry.time);
    return out;
}

std::string lbChainValue(const std::string& previous, const std::string& prefix) {
    lbSha256 sha;
    sha.add(previous);
    sha.add(";", 1);
    sha.add(prefix);
    return sha.hex();
}

// The prefix leaves entry.value out, so whatever it held before has no influence on the hash.
std::string lbChainText(lbChainEntry& entry, const std::string& previous) {
    std::string text = lbChainPrefix(entry);
    entry.value = lbChainValue(previous, text);
    text += entry.value;
    text += ';';
    return text;
}

bool lbParseChainEntry(const std::string& line, lbChainEntry& entry, std::size_t* prefixLength) {
    // The writer never puts a TAB, CR, LF or NUL into an entry.
    if (line.find_first_of(std::string_view("\t\r\n\0", 4)) != std::string::npos)
        return false;
    std::vector<std::string> f;
    std::vector<std::size_t> ends;
    if (!splitFields(line, f, ends) || f.size() != 7)
        return false;
    // strchr would also match a NUL, the end of its own string; the test at the top has already
    // ruled that out.
    if (!isDigits(f[0]) || f[1].size() != 1 || std::strchr("GZABPMJ", f[1][0]) == nullptr || !isDigits(f[3]))
        return false;
    // An empty content passes for every kind, not just for "G".
    if (!lbIsHashHex(f[6]) || (!f[4].empty() && !lbIsHashHex(f[4])))
        return false;
    // entry is filled only after all checks, so a refused line leaves it as it was.
    entry.nr = numberOf(f[0]);
    entry.kind = f[1][0];
    entry.file = std::move(f[2]);
    entry.line = numberOf(f[3]);
    entry.content = std::move(f[4]);
    entry.time = std::move(f[5]);
    entry.value = std::move(f[6]);
    // ends[5] lies just behind the sixth ";", so a caller can hash the bytes as they stand in the
    // line instead of formatting the entry again.
    if (prefixLength)
        *prefixLength = ends[5];
    return true;
}

std::vector<lbRawLine> lbSplitRawLines(const std::string& bytes) {
    std::vector<lbRawLine> lines;
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        const void* hit = std::memchr(data + pos, '\n', size - pos);
        const std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : size;
        lbRawLine line;
        line.begin = pos;
        line.length = end - pos;
        // The length test keeps data[end - 1] inside this line; for an empty line at offset 0 it
        // would lie before the buffer. "a\r\nb" gives begin 0, length 1, crlf and then begin 3,
        // length 1.
        if (hit && line.length > 0 && data[end - 1] == '\r') {
            line.crlf = true;
            --line.length;
        }
        // Searched after the length was shortened, so the CR of the line end does not count as an
        // inner one.
        line.innerCr = std::memchr(data + pos, '\r', line.length) != nullptr;
        lines.push_back(line);
        pos = hit ? end + 1 : size;
    }
    return lines;
}

// Has to agree with lbSplitRawLines: "a\nb" and "a\nb\n" both count 2, and empty data counts 0.
int64_t lbCountRawLines(const char* data, std::size_t size) {
    int64_t n = 0;
    std::size_t pos = 0;
    while (pos < size) {
        const void* hit = std::memchr(data + pos, '\n', size - pos);
        ++n;
        if (!hit)
            break;
        pos = static_cast<std::size_t>(static_cast<const char*>(hit) - data) + 1;
    }
    return n;
}
