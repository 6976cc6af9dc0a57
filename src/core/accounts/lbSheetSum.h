// The debit and credit sums of one ledger sheet for a year or a month, as
// the account queries count them (lbKCOb::getData): every line longer than
// 10 characters (trailing white space not counted), of the month when one is
// given (the month of its leading date), with at least three fields adds
// "KS Betrag" (field 2) and "KH Betrag" (field 4) in cents.
//
// Sheets are what evaluations read most, so they are read as bytes in
// blocks of reused buffers and scanned 64 bytes at a time for line ends and
// separators; the fields read are ASCII. A sheet with any byte beyond ASCII
// or a NUL (UTF-16 or UTF-32 with a byte-order mark, Latin-1 or UTF-8 text) is summed
// from its decoded text instead, so that every sheet counts exactly as the
// decoded reading counts it.
#pragma once

#include "core/accounts/lbLineScan.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What summing one sheet gave: whether it could be read, whether a line
// counted, and the sums in cents.
struct lbSheetTotal {
    bool read = false;
    bool counted = false;
    int64_t debit = 0;
    int64_t credit = 0;
};

class lbSheetSum {
public:
    // Sums the sheet file for month (0 January ... 11 December, -1 the
    // whole year). False when it cannot be read.
    bool sum(const wxString& file, int month);

    int64_t debit() const { return m_debit; }
    int64_t credit() const { return m_credit; }
    // Whether a line counted; lastLine() is then that line (without its
    // trailing white space).
    bool counted() const { return m_counted; }
    const wxString& lastLine() const { return m_last; }

private:
    enum class Scan { Summed, Unreadable, NotAscii };
    Scan sumBytes(const wxString& file, int month);
    bool sumText(const wxString& file, int month);
    // Counts the lines of data[0, len) that end in it (all of them when
    // atEnd); returns where the unfinished line begins.
    std::size_t sumLines(const char* data, std::size_t len, bool atEnd, int month);
    // sumLines for a month or the whole year, with or without a double
    // quote in the block.
    template <bool ByMonth, bool Quotes>
    std::size_t sumLinesOf(const char* data, std::size_t len, bool atEnd, int month);
    // A line data[begin, stop) cut the quote-aware way: its trimmed end and
    // amounts when it counted, end 0 otherwise.
    struct SlowLine {
        std::size_t end = 0;
        int64_t debit = 0;
        int64_t credit = 0;
    };
    [[gnu::noinline]] SlowLine countSlowLine(const char* data, std::size_t begin, std::size_t stop,
                                             int month);

    int64_t m_debit = 0;
    int64_t m_credit = 0;
    bool m_counted = false;
    wxString m_last;

    // Buffers kept between sheets, so that summing the sheets of all accounts
    // allocates nothing after the first.
    std::string m_block;              // bytes read, the unfinished line first
    std::vector<uint64_t> m_masks;    // per 64 bytes: line ends, ";", has a quote
    bool m_blockQuotes = false;       // a double quote stands in the block
    std::vector<lbTextSpan> m_fields; // fields of a line cut the slow way
    std::size_t m_lastBegin = 0;      // the last line that counted in the block
    std::size_t m_lastEnd = 0;
};

// The work on one file of a list (its index), with state of its own.
using lbFileWork = std::function<void(std::size_t index)>;
// Calls a work made by makeWork for every index of files, each once. Large
// files (a few megabytes together) are shared among up to four of the
// processor's cores, the largest first, each thread calling makeWork once
// for its own work; small work stays on the calling thread. A failure on a
// thread reaches the caller after every thread is joined.
void lbShareFiles(const std::vector<wxString>& files, const std::function<lbFileWork()>& makeWork);

// Sums the sheet files for month (as lbSheetSum::sum), the results in the
// order of files. Large work is shared among the processor's cores, the
// largest sheets first; small work stays on the calling thread.
std::vector<lbSheetTotal> lbSumSheets(const std::vector<wxString>& files, int month);
