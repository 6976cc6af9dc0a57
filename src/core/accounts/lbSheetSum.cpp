#include "core/accounts/lbSheetSum.h"

#include "core/accounts/lbLedgerLine.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbFileIO.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// ---- the fields of a line ---------------------------------------------------

// One line text[begin, stop) without its line end, cut the quote-aware way:
// its trimmed end when it counted (its amounts added), 0 otherwise.
template <class Text>
std::size_t countLine(const Text& text, std::size_t begin, std::size_t stop, int month,
                      std::vector<lbTextSpan>& fields, int64_t& debit, int64_t& credit) {
    const std::size_t end = lbTrimmedEnd(text, begin, stop);
    if (end - begin <= 10 || (month >= 0 && lbLedgerLineMonth(text, begin, end) != month + 1))
        return 0;
    lbCutFields(text, begin, end, ';', fields, 5);
    if (fields.size() < 3)
        return 0;
    lbAddCents(debit, lbLedgerAmountCents(text, fields[2]));
    if (fields.size() > 4)
        lbAddCents(credit, lbLedgerAmountCents(text, fields[4]));
    return end;
}

// ---- masks of 64 bytes -------------------------------------------------------
// For every 64 bytes three words: bit i marks a line end (CR or LF) at byte i,
// bit i a ";" at byte i, and the third is not 0 when a double quote stands in
// them. A byte beyond ASCII or a NUL is reported at once (a NUL would end
// the text of a field that is handed on as a C string).

constexpr std::size_t kEnds = 0;
constexpr std::size_t kSeps = 1;
constexpr std::size_t kQuote = 2;

// The line ends of 64 bytes from their CR and LF bits. A CR right before an
// LF ends no line of its own: the line runs to the LF and the CR at its end
// is trailing white space, which counting ignores, so CR LF costs one line.
uint64_t lineEnds(uint64_t crs, uint64_t lfs) {
    return lfs | (crs & ~(lfs >> 1));
}

#if defined(__SSE2__)
// One bit per byte of four 16-byte comparison results, the first byte lowest.
uint64_t bits(__m128i a, __m128i b, __m128i c, __m128i d) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(a))) |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(b))) << 16 |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(c))) << 32 |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(d))) << 48;
}

// The masks of the 64 bytes at p; false when one of them is beyond ASCII or
// NUL.
[[gnu::always_inline]] inline bool chunkMasks(const char* p, uint64_t* out) {
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    const __m128i zero = _mm_setzero_si128();
    const __m128i odd = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(v0, _mm_cmpeq_epi8(v0, zero)), _mm_or_si128(v1, _mm_cmpeq_epi8(v1, zero))),
        _mm_or_si128(_mm_or_si128(v2, _mm_cmpeq_epi8(v2, zero)), _mm_or_si128(v3, _mm_cmpeq_epi8(v3, zero))));
    if (_mm_movemask_epi8(odd) != 0)
        return false;
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sc = _mm_set1_epi8(';');
    const __m128i qu = _mm_set1_epi8('"');
    out[kEnds] = lineEnds(
        bits(_mm_cmpeq_epi8(v0, cr), _mm_cmpeq_epi8(v1, cr), _mm_cmpeq_epi8(v2, cr), _mm_cmpeq_epi8(v3, cr)),
        bits(_mm_cmpeq_epi8(v0, lf), _mm_cmpeq_epi8(v1, lf), _mm_cmpeq_epi8(v2, lf), _mm_cmpeq_epi8(v3, lf)));
    out[kSeps] =
        bits(_mm_cmpeq_epi8(v0, sc), _mm_cmpeq_epi8(v1, sc), _mm_cmpeq_epi8(v2, sc), _mm_cmpeq_epi8(v3, sc));
    out[kQuote] = static_cast<uint64_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v0, qu), _mm_cmpeq_epi8(v1, qu)),
                                       _mm_or_si128(_mm_cmpeq_epi8(v2, qu), _mm_cmpeq_epi8(v3, qu)))));
    return true;
}
#else
// The same eight bytes at a time in plain integer arithmetic.
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;

uint64_t loadWord(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w); // the first byte in the lowest bits
    return w;
}

// The high bit of every byte of w that equals b (exact: no carry crosses a byte).
uint64_t bytesEqual(uint64_t w, unsigned char b) {
    const uint64_t x = w ^ (kOnes * b);
    return ~(((x & ~kHigh) + ~kHigh) | x) & kHigh;
}

// The high bits of the eight bytes as eight bits.
uint64_t packHigh(uint64_t m) {
    return ((m >> 7) * 0x0102040810204080ULL) >> 56;
}

[[gnu::always_inline]] inline bool chunkMasks(const char* p, uint64_t* out) {
    uint64_t crs = 0;
    uint64_t lfs = 0;
    out[kSeps] = out[kQuote] = 0;
    for (int k = 0; k < 8; ++k) {
        const uint64_t w = loadWord(p + 8 * k);
        if ((w & kHigh) != 0 || bytesEqual(w, 0) != 0)
            return false;
        crs |= packHigh(bytesEqual(w, '\r')) << (8 * k);
        lfs |= packHigh(bytesEqual(w, '\n')) << (8 * k);
        out[kSeps] |= packHigh(bytesEqual(w, ';')) << (8 * k);
        out[kQuote] |= bytesEqual(w, '"');
    }
    out[kEnds] = lineEnds(crs, lfs);
    return true;
}
#endif

// The masks of data[0, len), 64 bytes after 64 bytes (the last ones padded
// with blanks, which mark nothing, then one chunk of nothing); false when a
// byte is beyond ASCII or NUL. quotes tells whether a double quote stands
// anywhere.
bool blockMasks(const char* data, std::size_t len, std::vector<uint64_t>& masks, bool& quotes) {
    const std::size_t chunks = (len + 63) / 64;
    // One chunk more that marks nothing, so that a line's separators can
    // always be taken from two neighbouring chunks.
    masks.resize(3 * (chunks + 1));
    masks[3 * chunks + kEnds] = masks[3 * chunks + kSeps] = masks[3 * chunks + kQuote] = 0;
    uint64_t anyQuote = 0;
    std::size_t i = 0;
    for (; 64 * i + 64 <= len; ++i) {
        if (!chunkMasks(data + 64 * i, &masks[3 * i]))
            return false;
        anyQuote |= masks[3 * i + kQuote];
    }
    if (i < chunks) {
        char tail[64];
        std::memset(tail, ' ', sizeof tail);
        std::memcpy(tail, data + 64 * i, len - 64 * i);
        if (!chunkMasks(tail, &masks[3 * i]))
            return false;
        anyQuote |= masks[3 * i + kQuote];
    }
    quotes = anyQuote != 0;
    return true;
}

// End of data[begin, end) without its trailing white space.
[[gnu::always_inline]] inline std::size_t trimmedEnd(const char* data, std::size_t begin, std::size_t end) {
    for (; end > begin; --end) {
        const unsigned char c = static_cast<unsigned char>(data[end - 1]);
        if (c != ' ' && (c < '\t' || c > '\r'))
            break;
    }
    return end;
}

// The value of the eight ASCII digits of w (the first in the lowest byte);
// -1 when a byte is no digit. The digits are added pairwise by multiplying.
int64_t eightDigits(uint64_t w) {
    const uint64_t high = w & 0xF0F0F0F0F0F0F0F0ULL;
    const uint64_t carried = ((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4;
    if ((high | carried) != 0x3333333333333333ULL)
        return -1;
    w = ((w & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return static_cast<int64_t>(((w & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
}

// lbLedgerAmountCents for the bytes of a field data[begin, end) as cut (trailing
// white space not yet trimmed): the engine's form (up to eight digits
// before the comma here) read a word at a time, any other text trimmed and
// read as lbLedgerAmountCents reads it. A field in the engine's form ends in a
// digit, so trimming would not change it. The eleven bytes before end must
// lie in the buffer.
[[gnu::always_inline]] inline int64_t byteCents(const char* data, std::size_t begin, std::size_t end) {
    const std::size_t n = end - begin;
    if (n == 0)
        return 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (n - 4 <= 4 && data[end - 3] == ',') {
            // Up to five digits before the comma: the field's last eight
            // bytes with the comma taken out are the seven digits of the
            // cents (bytes before the field made "0").
            uint64_t w;
            std::memcpy(&w, data + end - 8, sizeof w);
            w = ((w & 0xFFFFFFFFFFULL) << 8) | (w & 0xFFFF000000000000ULL);
            const uint64_t kept = ~uint64_t{0} << (8 * (9 - n));
            const int64_t cents = eightDigits((w & kept) | (0x3030303030303030ULL & ~kept));
            if (cents >= 0)
                return cents;
        } else if (n - 9 <= 2 && data[end - 3] == ',') {
            // Six to eight: the eight bytes before the comma, those before
            // the field made "0", then the two after it.
            uint64_t w;
            std::memcpy(&w, data + end - 11, sizeof w);
            const uint64_t kept = ~uint64_t{0} << (8 * (11 - n));
            const int64_t whole = eightDigits((w & kept) | (0x3030303030303030ULL & ~kept));
            const unsigned tens = static_cast<unsigned char>(data[end - 2]) - unsigned{'0'};
            const unsigned ones = static_cast<unsigned char>(data[end - 1]) - unsigned{'0'};
            if (whole >= 0 && tens <= 9 && ones <= 9)
                return whole * 100 + tens * 10 + ones;
        }
    }
    return lbLedgerAmountCents(lbByteText{data}, lbTextSpan{begin, trimmedEnd(data, begin, end)});
}

// Two words as one number, for shifting across them (a GCC and Clang type).
__extension__ typedef unsigned __int128 DoubleWord;

// The place of the lowest set bit of a word that is not 0.
[[gnu::always_inline]] inline std::size_t lowestBit(uint64_t word) {
    return static_cast<std::size_t>(__builtin_ctzll(word));
}

// Whether a double quote stands in the chunks that hold [begin, end).
bool quoteIn(const uint64_t* masks, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin / 64; 64 * i < end; ++i)
        if (masks[3 * i + kQuote] != 0)
            return true;
    return false;
}

// Closes a file descriptor when it goes out of scope.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool lbSheetSum::sum(const wxString& file, int month) {
    m_debit = 0;
    m_credit = 0;
    m_counted = false;
    m_last.clear();
    switch (sumBytes(file, month)) {
    case Scan::Summed:
        return true;
    case Scan::Unreadable:
        return false;
    case Scan::NotAscii:
        break;
    }
    m_debit = 0;
    m_credit = 0;
    m_counted = false;
    m_last.clear();
    return sumText(file, month);
}

lbSheetSum::Scan lbSheetSum::sumBytes(const wxString& file, int month) {
    // A block holds the unfinished line of the previous read first; a line
    // longer than a block makes it grow.
    // The block's bytes follow kSlack bytes of no meaning, so that an amount
    // can be read a word at a time from the eleven bytes before its end.
    constexpr std::size_t kBlockSize = 1 << 16;
    constexpr std::size_t kSlack = 16;
    FdCloser in{::open(file.fn_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        return Scan::Unreadable;
    if (m_block.size() < kSlack + kBlockSize)
        m_block.assign(kSlack + kBlockSize, ' ');

    std::size_t have = 0;
    bool first = true;
    for (;;) {
        if (kSlack + have == m_block.size())
            m_block.resize(kSlack + 2 * have);
        char* data = m_block.data() + kSlack;
        const ssize_t got = ::read(in.fd, data + have, m_block.size() - kSlack - have);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Scan::Unreadable;
        }
        const std::size_t len = have + static_cast<std::size_t>(got);
        // A UTF-8 byte-order mark becomes three line ends: it starts no line.
        if (first && len >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
            std::memset(data, '\n', 3);
        first = false;
        if (!blockMasks(data, len, m_masks, m_blockQuotes))
            return Scan::NotAscii;

        m_lastEnd = 0;
        const std::size_t rest = sumLines(data, len, got == 0, month);
        if (m_lastEnd > 0) {
            m_last = wxString::FromAscii(data + m_lastBegin, m_lastEnd - m_lastBegin);
            m_counted = true;
        }
        if (got == 0)
            return Scan::Summed;
        have = len - rest;
        if (have > 0 && rest > 0)
            std::memmove(data, data + rest, have);
    }
}

std::size_t lbSheetSum::sumLines(const char* data, std::size_t len, bool atEnd, int month) {
    // A walk of its own for each case, so that no line asks again what
    // holds for the whole block.
    if (month >= 0)
        return m_blockQuotes ? sumLinesOf<true, true>(data, len, atEnd, month)
                             : sumLinesOf<true, false>(data, len, atEnd, month);
    return m_blockQuotes ? sumLinesOf<false, true>(data, len, atEnd, month)
                         : sumLinesOf<false, false>(data, len, atEnd, month);
}

template <bool ByMonth, bool Quotes>
std::size_t lbSheetSum::sumLinesOf(const char* data, std::size_t len, bool atEnd, int month) {
    // The sums and the last counted line are kept in locals while the block
    // is walked, and the common line is counted in place: this loop is
    // where evaluations spend their time.
    const uint64_t* masks = m_masks.data();
    int64_t debit = 0;
    int64_t credit = 0;
    std::size_t lastBegin = 0;
    std::size_t lastEnd = 0;

    // One line data[begin, stop).
    auto line = [&](std::size_t begin, std::size_t stop) __attribute__((always_inline)) {
        // The trimmed end, the usual CR before the line feed taken first.
        std::size_t end = stop;
        if (end > begin && data[end - 1] == '\r')
            --end;
        end = trimmedEnd(data, begin, end);
        if (end - begin <= 10 || (ByMonth && lbLedgerLineMonth(lbByteText{data}, begin, end) != month + 1))
            return;
        if ((Quotes && quoteIn(masks, begin, end)) || end - begin > 64) {
            // Quoted fields and long lines are cut the general way.
            const SlowLine slow = countSlowLine(data, begin, stop, month);
            if (slow.end > 0) {
                lbAddCents(debit, slow.debit);
                lbAddCents(credit, slow.credit);
                lastBegin = begin;
                lastEnd = end;
            }
            return;
        }
        // The separators of the line, bit k for byte begin + k: the line's
        // 64 bytes are taken from the masks of the one or two chunks that
        // hold it.
        const std::size_t i = begin / 64;
        const unsigned shift = static_cast<unsigned>(begin % 64);
        const DoubleWord pair =
            static_cast<DoubleWord>(masks[3 * (i + 1) + kSeps]) << 64 | masks[3 * i + kSeps];
        uint64_t seps = static_cast<uint64_t>(pair >> shift);
        seps &= ~uint64_t{0} >> (64 - (end - begin)); // 10 < end - begin <= 64
        // Field k runs from separator k-1 to separator k. Each ";" lies
        // before the trimmed end (it is no white space); one at the very end
        // opens no empty last field. Field 2 needs two separators before it,
        // field 4 four. The separators after the first are taken one by one
        // without a loop: sk keeps separator k and those after it.
        const uint64_t s1 = seps & (seps - 1);
        const uint64_t s2 = s1 & (s1 - 1);
        const uint64_t s3 = s2 & (s2 - 1);
        const uint64_t s4 = s3 & (s3 - 1);
        if (s1 == 0)
            return; // fewer than three fields
        const std::size_t p1 = begin + lowestBit(s1);
        if (s2 == 0 && p1 + 1 >= end)
            return; // fewer than three fields
        lbAddCents(debit, byteCents(data, p1 + 1, s2 != 0 ? begin + lowestBit(s2) : end));
        if (s3 != 0) {
            const std::size_t p3 = begin + lowestBit(s3);
            if (s4 != 0 || p3 + 1 < end)
                lbAddCents(credit, byteCents(data, p3 + 1, s4 != 0 ? begin + lowestBit(s4) : end));
        }
        lastBegin = begin;
        lastEnd = end;
    };

    const std::size_t chunks = (len + 63) / 64;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < chunks; ++i) {
        for (uint64_t ends = masks[3 * i + kEnds]; ends != 0; ends &= ends - 1) {
            const std::size_t stop = 64 * i + lowestBit(ends);
            line(begin, stop);
            begin = stop + 1;
        }
    }
    if (atEnd && begin < len) {
        line(begin, len);
        begin = len;
    }
    lbAddCents(m_debit, debit);
    lbAddCents(m_credit, credit);
    m_lastBegin = lastBegin;
    m_lastEnd = lastEnd;
    return begin;
}

lbSheetSum::SlowLine lbSheetSum::countSlowLine(const char* data, std::size_t begin, std::size_t stop,
                                               int month) {
    SlowLine line;
    line.end = countLine(lbByteText{data}, begin, stop, month, m_fields, line.debit, line.credit);
    return line;
}

bool lbSheetSum::sumText(const wxString& file, int month) {
    wxString text;
    if (!lbReadTextFile(file, text))
        return false;
    lbTextSpan last{0, 0};
    lbEachLine(text, text.length(), [&](std::size_t begin, std::size_t stop) {
        const std::size_t end = countLine(text, begin, stop, month, m_fields, m_debit, m_credit);
        if (end > 0) {
            last = {begin, end};
            m_counted = true;
        }
    });
    if (m_counted)
        m_last = lbSpanText(text, last);
    return true;
}

void lbShareFiles(const std::vector<wxString>& files, const std::function<lbFileWork()>& makeWork) {
    // Below a few megabytes starting threads costs more than it saves.
    constexpr off_t kWorthSharing = 2 << 20;
    const unsigned cores = std::min(4U, std::thread::hardware_concurrency());
    std::vector<off_t> sizes(files.size(), 0);
    off_t total = 0;
    if (cores > 1 && files.size() > 1) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            struct stat st;
            if (::stat(files[i].fn_str(), &st) == 0)
                sizes[i] = st.st_size;
            total += sizes[i];
        }
    }
    if (total < kWorthSharing) {
        const lbFileWork work = makeWork();
        for (std::size_t i = 0; i < files.size(); ++i)
            work(i);
        return;
    }

    // Every thread takes the largest file not yet taken.
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<std::size_t> next{0};
    std::mutex failedLock;
    std::exception_ptr failed; // the first failure of any thread, passed on
    auto work = [&] {
        try {
            const lbFileWork one = makeWork();
            for (std::size_t k = next++; k < order.size(); k = next++)
                one(order[k]);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failedLock);
            if (!failed)
                failed = std::current_exception();
            next = order.size(); // the others stop after their file
        }
    };
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(cores, files.size())) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (unsigned h = 0; h < helpers; ++h)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the calling thread does the rest alone.
    }
    work();
    for (std::thread& t : threads)
        t.join();
    if (failed)
        std::rethrow_exception(failed);
}

std::vector<lbSheetTotal> lbSumSheets(const std::vector<wxString>& files, int month) {
    std::vector<lbSheetTotal> totals(files.size());
    lbShareFiles(files, [&]() -> lbFileWork {
        // Each thread sums with buffers of its own.
        auto sheet = std::make_shared<lbSheetSum>();
        return [&, sheet](std::size_t i) {
            lbSheetTotal& t = totals[i];
            t.read = sheet->sum(files[i], month);
            t.counted = t.read && sheet->counted();
            t.debit = sheet->debit();
            t.credit = sheet->credit();
        };
    });
    return totals;
}
