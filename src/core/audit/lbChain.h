// The hash chain over the journal ("Journal/Pruefkette.csv"): the layout of
// one entry, the hash rule and the physical lines of the files it covers.
//
// An entry is one line of seven fields, each followed by ";":
//   Nr;Art;Datei;Zeile;Inhalt;Zeit;Kette;
// Nr runs 0, 1, 2, ...; Art is one of the kinds below; Datei the file
// relative to the database directory ("/" between parts; for "G" the
// database's id); Zeile the physical line in that file (1-based; for "M"
// the number of lines of the sealed file; otherwise 0); Inhalt the SHA-256
// of the line's bytes without its line end ("Z", "A", "P") or of a whole
// file ("B", "M"; "J": of the year's "M" values one after the other; "G"
// empty); Zeit when the entry was made ("%d.%m.%Y %H:%M:%S").
// With P(n) the entry's first six fields as written, each with its ";",
//   Kette(n) = SHA-256(Kette(n-1) ";" P(n)),  Kette(-1) = "LODO-KETTE-1",
// so `printf '%s' "<Kette(n-1)>;<P(n)>" | sha256sum` gives it in a shell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The value before entry 0: the version tag of the chain's rule.
extern const char* const lbChainTag; // "LODO-KETTE-1"

// Kinds of entries.
enum lbChainKind : char {
    lbChainGenesis = 'G', // the first entry; Datei holds the database id
    lbChainLine = 'Z',    // a journal line written by a posting
    lbChainAdopted = 'A', // a line that stood in the books before they had a chain
    lbChainVoucher = 'B', // a voucher file, when a record first names it
    lbChainLog = 'P',     // a line of the change log
    lbChainMonth = 'M',   // a month's seal: whole-file hash and line count
    lbChainYear = 'J',    // a year's seal (Datei holds the year, Zeile the number of month seals)
};

struct lbChainEntry {
    int64_t nr = 0;
    char kind = lbChainLine;
    std::string file; // UTF-8
    int64_t line = 0;
    std::string content; // 64 hex digits, or empty
    std::string time;    // "%d.%m.%Y %H:%M:%S"
    std::string value;   // Kette, 64 hex digits
};

// P(n): fields 0 to 5, each followed by ";" (a file name holding ";" or a
// double quote goes between double quotes, inner quotes doubled).
std::string lbChainPrefix(const lbChainEntry& entry);
// SHA-256(previous ";" prefix) in hex.
std::string lbChainValue(const std::string& previous, const std::string& prefix);
// The entry's line without its line end: P(n), then Kette(n) computed from
// previous (also put into entry.value), then ";".
std::string lbChainText(lbChainEntry& entry, const std::string& previous);

// Reads one line (without its line end) into entry; prefixLength receives
// the length of P(n). False when the line is not seven fields of the right
// form (number, kind, 64 hex digits where a hash belongs, no TAB, CR, LF or
// NUL).
bool lbParseChainEntry(const std::string& line, lbChainEntry& entry, std::size_t* prefixLength = nullptr);

// The fields of the audit files, each followed by ";": TAB, CR, LF and NUL
// become blanks; a field holding ";" or a double quote goes between double
// quotes, inner quotes doubled. lbAuditFields reads them back (quotes
// taken off); a line without its last ";" still gives its fields.
void lbPutAuditField(std::string& out, const std::string& field);
std::vector<std::string> lbAuditFields(const std::string& line);

// True for 64 lower-case hexadecimal digits.
bool lbIsHashHex(const std::string& text);

// ---- physical lines -------------------------------------------------------------

// One line of a file as it lies on disk: a line ends at LF; a CR right
// before the LF belongs to the line end. A last piece without LF is a line
// too.
struct lbRawLine {
    std::size_t begin = 0;  // offset of its first byte
    std::size_t length = 0; // its bytes without the line end
    bool crlf = false;      // ended by CR LF (the program's line end)
    bool innerCr = false;   // holds a CR that is not part of the line end
};

// The physical lines of bytes; an empty file has none.
std::vector<lbRawLine> lbSplitRawLines(const std::string& bytes);
// Their number, counted the same way: LFs, plus one for a last piece without LF.
int64_t lbCountRawLines(const char* data, std::size_t size);
