/*
 * Writes and reads parts of the zip format by hand, leaving only CRC-32 and inflating to zlib. A
 * reader works in two stages: open() finds the end record, follows it to the central directory and
 * fills m_items, then read() streams one entry through a sink. Both stages share the descriptor,
 * the file size and m_dataEnd, so an item is read after the open() that listed it. Each reports
 * through a Status. Numbers are taken byte by byte in little-endian order, so the host's own byte
 * order does not matter.
 */
#include "core/store/lbZip.h"

#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"

#include <zlib.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The record signatures as u32 reads them: the bytes 50 4b 03 04 in the file give 0x04034b50.
constexpr uint32_t kLocalMagic = 0x04034b50;
constexpr uint32_t kCentralMagic = 0x02014b50;
constexpr uint32_t kEndMagic = 0x06054b50;
constexpr uint32_t kEnd64Magic = 0x06064b50;
constexpr uint32_t kEnd64LocatorMagic = 0x07064b50;
// These sizes cover only the fixed part of each record. Names, extra fields and comments follow
// it, with their lengths stored inside the fixed part.
constexpr size_t kLocalSize = 30;
constexpr size_t kCentralSize = 46;
constexpr size_t kEndSize = 22;
constexpr size_t kEnd64Size = 56;
constexpr size_t kEnd64LocatorSize = 20;
constexpr uint16_t kUnicodePathId = 0x7075;
constexpr uint16_t kZip64Id = 0x0001;
constexpr uint16_t kUtf8Flag = 0x0800;
constexpr size_t kBlock = 65536;

// The caller must have checked that at + 1 lies inside b. The casts to unsigned char keep a byte
// such as 0x80 from being widened as a negative number and setting all the higher bits.
uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}
uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | static_cast<uint32_t>(u16(b, at + 2)) << 16;
}
uint64_t u64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(u32(b, at)) | static_cast<uint64_t>(u32(b, at + 4)) << 32;
}
// Appends the low 16 bits, low byte first, and drops the rest; put32 relies on this order and
// sends its low half first.
void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// The data of the extra field id in extra (a run of id, length, data); false
// when there is none. A field that runs past the end ends the search.
bool findExtra(const std::string& extra, uint16_t id, std::string& data) {
    size_t at = 0;
    while (at + 4 <= extra.size()) {
        const uint16_t fieldId = u16(extra, at);
        const size_t len = u16(extra, at + 2);
        // Checked before the id, so a matching field whose data is cut off is not returned either.
        // With 12 bytes of extra and a first field of length 9, 4 + 9 = 13 ends the search.
        if (at + 4 + len > extra.size())
            return false;
        if (fieldId == id) {
            data = extra.substr(at + 4, len);
            return true;
        }
        // Steps over the 4-byte header and the data: after a field of 5 bytes at 0 the next header
        // is expected at 9. The step is at least 4, so a run of empty fields still ends.
        at += 4 + len;
    }
    return false;
}

bool validUtf8(const std::string& bytes) {
    return lbIsUtf8Text(bytes);
}

// Code page 437 above 0x7F, the characters DOS zip tools wrote.
const char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bytes below 0x80 stand for themselves; the others index the table from 0x80 on, so 0x84 takes
// entry 4, U+00E4. Every byte has a character, which is why this decoding cannot fail.
wxString fromCp437(const std::string& raw) {
    wxString out;
    for (unsigned char c : raw)
        out += c < 0x80 ? wxUniChar(c) : wxUniChar(kCp437High[c - 0x80]);
    return out;
}

} // namespace

uint32_t lbZipCrc32(const void* data, size_t size, uint32_t crc) {
    const auto* p = static_cast<const Bytef*>(data);
    uLong value = crc;
    // zlib takes the length as a uInt, which may be narrower than size_t, so large data goes in
    // pieces of at most 1 GiB. With size 0 the loop does not run and crc comes back unchanged,
    // even for a null pointer.
    while (size > 0) {
        const uInt n = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        value = ::crc32(value, p, n);
        p += n;
        size -= n;
    }
    return static_cast<uint32_t>(value);
}

std::string lbZipUnicodePathField(const std::string& headerName, const std::string& utf8Name) {
    bool ascii = true;
    for (unsigned char c : utf8Name)
        ascii = ascii && c < 0x80;
    // The length of an extra field is a 16-bit number and 5 bytes go to version and CRC, so the
    // longest name that fits has 65530 bytes. A longer one gets no field rather than a wrong
    // length.
    if (ascii || utf8Name.size() > 0xffff - 5)
        return std::string();
    std::string field;
    put16(field, kUnicodePathId);
    // Counts the version byte, the four CRC bytes and the name, but not the id and this length
    // itself. A name of 6 bytes gives 11 here and a field of 15 bytes in all.
    put16(field, static_cast<uint32_t>(5 + utf8Name.size()));
    field += '\x01';
    put32(field, lbZipCrc32(headerName.data(), headerName.size()));
    field += utf8Name;
    return field;
}

wxString lbZipDecodeName(const std::string& raw, uint16_t flags, const std::string& extra, bool* fromField) {
    if (fromField)
        *fromField = false;
    std::string field;
    // The size test must come before u32, which reads bytes 1 to 4. The CRC ties the field to the
    // header name: if the name was changed and the field left behind, they no longer match and the
    // header name is used.
    if (findExtra(extra, kUnicodePathId, field) && field.size() >= 5 && field[0] == '\x01' &&
        u32(field, 1) == lbZipCrc32(raw.data(), raw.size())) {
        const std::string name = field.substr(5);
        if (validUtf8(name)) {
            if (fromField)
                *fromField = true;
            return wxString::FromUTF8(name.data(), name.size());
        }
    }
    // Tried whatever the flag says, because some tools write UTF-8 without setting it. Only bytes
    // that are not valid UTF-8 get as far as the flag test and code page 437.
    if (validUtf8(raw))
        return wxString::FromUTF8(raw.data(), raw.size());
    if (flags & kUtf8Flag)
        return wxString();
    return fromCp437(raw);
}

// ---- entries ----------------------------------------------------------------------

namespace {
constexpr uint32_t kUnixTypeMask = 0170000;
constexpr uint32_t kUnixDir = 0040000;
constexpr uint32_t kUnixFile = 0100000;
constexpr uint32_t kUnixLink = 0120000;
constexpr uint8_t kSystemUnix = 3;

// The Unix file type of an entry made on Unix (0 when none is given).
uint32_t unixType(const lbZipItem& item) {
    if (item.system != kSystemUnix)
        return 0;
    // The upper 16 bits hold the Unix mode. For 0xA1FF0000 the shift gives octal 0120777 and the
    // mask leaves 0120000, a link.
    return (item.externalAttributes >> 16) & kUnixTypeMask;
}
} // namespace

bool lbZipItem::isDir() const {
    // The trailing slash decides on its own, whatever system wrote the entry. The DOS directory
    // bit 0x10 counts only when there is no Unix type, so it cannot turn an entry marked as a Unix
    // file into a directory.
    if (!rawName.empty() && rawName.back() == '/')
        return true;
    const uint32_t type = unixType(*this);
    return type == kUnixDir || (type == 0 && (externalAttributes & 0x10) != 0);
}

bool lbZipItem::isLink() const {
    return unixType(*this) == kUnixLink;
}

bool lbZipItem::isSpecial() const {
    const uint32_t type = unixType(*this);
    // Type 0 means that nothing is known about the entry, not that it is special, so it is left
    // out here.
    return type != 0 && type != kUnixDir && type != kUnixFile && type != kUnixLink;
}

// ---- the reader ---------------------------------------------------------------------

lbZipReader::~lbZipReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Success alone does not tell that out holds size bytes, so the callers also compare its length or
// content with what they expect.
bool lbZipReader::readAt(uint64_t offset, size_t size, std::string& out) {
    return lbFsReadAt(m_fd, static_cast<off_t>(offset), size, out, wxString());
}

lbZipReader::Status lbZipReader::open(const wxString& path) {
    // A reader may be opened again: the old descriptor is closed and the old items go, so
    // references into items() do not outlive this call.
    if (m_fd >= 0)
        ::close(m_fd);
    m_items.clear();
    m_fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return Unreadable;
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return Unreadable;
    // A directory can be opened for reading too, but has no archive content, so whatever is not a
    // regular file is turned away before its size is used.
    if (!S_ISREG(st.st_mode))
        return NotZip;
    m_fileSize = static_cast<uint64_t>(st.st_size);
    return readDirectory();
}

lbZipReader::Status lbZipReader::readDirectory() {
    // The end record lies in the last 22 bytes plus at most 65535 of comment.
    const uint64_t tailSize = std::min<uint64_t>(m_fileSize, kEndSize + 0xffff);
    std::string tail;
    if (!readAt(m_fileSize - tailSize, static_cast<size_t>(tailSize), tail) || tail.size() != tailSize)
        return Unreadable;
    size_t endAt = std::string::npos;
    // Searches backwards from the last place where an end record fits. With a tail of 22 bytes at
    // starts as 1 and the decrement in the condition makes it 0, the single candidate; a shorter
    // tail gives no pass at all.
    for (size_t at = tail.size() >= kEndSize ? tail.size() - kEndSize + 1 : 0; at-- > 0;) {
        // The signature may also occur inside the comment, so the comment length at offset 20 must
        // reach exactly to the end of the file.
        if (u32(tail, at) == kEndMagic && at + kEndSize + u16(tail, at + 20) == tail.size()) {
            endAt = at;
            break;
        }
    }
    if (endAt == std::string::npos) {
        // An archive cut short keeps its first local header.
        std::string head;
        if (readAt(0, 4, head) && head.size() == 4 && u32(head, 0) == kLocalMagic)
            return Truncated;
        return NotZip;
    }
    // Turns the index in tail into a file position. In a file of 100000 bytes the tail has 65557
    // and begins at 34443, so endAt 65535 means position 99978.
    const uint64_t endPos = m_fileSize - tailSize + endAt;
    if (u16(tail, endAt + 4) != 0 || u16(tail, endAt + 6) != 0)
        return Unsupported; // spread over several disks
    uint64_t count = u16(tail, endAt + 10);
    uint64_t dirSize = u32(tail, endAt + 12);
    uint64_t dirOffset = u32(tail, endAt + 16);
    uint64_t dirEnd = endPos; // the directory ends where the end records begin

    // A field of all ones says that the real value did not fit. One such field is enough to take
    // all three values from the Zip64 record, which is found through the locator right before the
    // end record.
    if (count == 0xffff || dirSize == 0xffffffff || dirOffset == 0xffffffff) {
        std::string locator;
        if (endPos < kEnd64LocatorSize || !readAt(endPos - kEnd64LocatorSize, kEnd64LocatorSize, locator) ||
            locator.size() != kEnd64LocatorSize || u32(locator, 0) != kEnd64LocatorMagic)
            return Damaged;
        const uint64_t end64Pos = u64(locator, 8);
        std::string end64;
        // The first comparison must stay in front: it keeps the subtraction in the second from
        // wrapping below zero. Together they leave room for the 56 bytes between end64Pos and the
        // locator.
        if (end64Pos > endPos - kEnd64LocatorSize || endPos - kEnd64LocatorSize - end64Pos < kEnd64Size ||
            !readAt(end64Pos, kEnd64Size, end64) || end64.size() != kEnd64Size ||
            u32(end64, 0) != kEnd64Magic)
            return Damaged;
        count = u64(end64, 32);
        dirSize = u64(end64, 40);
        dirOffset = u64(end64, 48);
        dirEnd = end64Pos;
    }
    // Must come before the directory is read, because dirSize decides how much memory that read
    // takes.
    if (count > kMaxEntries || dirSize > kMaxDirectoryBytes)
        return TooLarge;
    // Subtracting after the first test avoids a sum that could overflow. With dirEnd 1000, offset
    // 900 and size 150 only 100 bytes are left; in a file of 1022 bytes 1050 lies past the end, so
    // the result is Truncated.
    if (dirOffset > dirEnd || dirSize > dirEnd - dirOffset)
        return dirOffset + dirSize > m_fileSize ? Truncated : Damaged;
    m_dataEnd = dirOffset;

    std::string dir;
    if (!readAt(dirOffset, static_cast<size_t>(dirSize), dir) || dir.size() != dirSize)
        return Unreadable;
    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // The fixed 46 bytes must be there before any field is taken from them; the three variable
        // lengths get their own check below before substr uses them.
        if (at + kCentralSize > dir.size() || u32(dir, at) != kCentralMagic)
            return Damaged;
        lbZipItem item;
        item.system = static_cast<uint8_t>(u16(dir, at + 4) >> 8);
        item.flags = u16(dir, at + 8);
        item.method = u16(dir, at + 10);
        item.crc = u32(dir, at + 16);
        item.compressedSize = u32(dir, at + 20);
        item.size = u32(dir, at + 24);
        const size_t nameLen = u16(dir, at + 28);
        const size_t extraLen = u16(dir, at + 30);
        const size_t commentLen = u16(dir, at + 32);
        item.externalAttributes = u32(dir, at + 38);
        item.localOffset = u32(dir, at + 42);
        if (at + kCentralSize + nameLen + extraLen + commentLen > dir.size())
            return Damaged;
        item.rawName = dir.substr(at + kCentralSize, nameLen);
        const std::string extra = dir.substr(at + kCentralSize + nameLen, extraLen);
        at += kCentralSize + nameLen + extraLen + commentLen;

        // Sizes and offset that do not fit 32 bits are in the Zip64 field, in
        // this order, each only when its header field is all ones.
        std::string zip64;
        size_t z = 0;
        const bool hasZip64 = findExtra(extra, kZip64Id, zip64);
        // z moves on only for values that were taken. If size and localOffset are all ones and
        // compressedSize is 1000, size comes from bytes 0 to 7 and localOffset from bytes 8 to 15.
        for (uint64_t* value : {&item.size, &item.compressedSize, &item.localOffset}) {
            if (*value != 0xffffffff)
                continue;
            if (!hasZip64 || z + 8 > zip64.size())
                return Damaged;
            *value = u64(zip64, z);
            z += 8;
        }
        item.name = lbZipDecodeName(item.rawName, item.flags, extra, &item.nameFromField);
        if (item.localOffset >= m_dataEnd)
            return Damaged;
        m_items.push_back(std::move(item));
    }
    return Ok;
}

lbZipReader::Status lbZipReader::read(const lbZipItem& item, const Sink& sink) {
    if (item.encrypted() || (item.method != 0 && item.method != 8))
        return Unsupported;
    std::string local;
    // Checks that the fixed local header fits before the central directory, again by subtraction
    // so that a huge offset cannot wrap.
    if (item.localOffset > m_dataEnd || m_dataEnd - item.localOffset < kLocalSize)
        return Damaged;
    if (!readAt(item.localOffset, kLocalSize, local))
        return Unreadable;
    if (local.size() != kLocalSize || u32(local, 0) != kLocalMagic)
        return Damaged;
    const size_t nameLen = u16(local, 26);
    const size_t extraLen = u16(local, 28);
    std::string localName;
    if (!readAt(item.localOffset + kLocalSize, nameLen, localName))
        return Unreadable;
    if (localName != item.rawName)
        return Damaged; // the local header names another entry
    // The lengths come from the local header, because its extra field may differ in length from
    // the one in the central directory.
    const uint64_t start = item.localOffset + kLocalSize + nameLen + extraLen;
    if (start > m_dataEnd || item.compressedSize > m_dataEnd - start)
        return start + item.compressedSize > m_fileSize ? Truncated : Damaged;

    // crc and out run along with the data handed to the sink, while pos is the file position of
    // the next read.
    uint32_t crc = 0;
    uint64_t out = 0;
    std::string in;
    uint64_t pos = start;
    const uint64_t end = start + item.compressedSize;
    if (item.method == 0) {
        // Stored data is a plain copy, so both sizes must agree. Testing this first means that the
        // loop needs no length check of its own.
        if (item.compressedSize != item.size)
            return BadLength;
        while (pos < end) {
            if (!readAt(pos, static_cast<size_t>(std::min<uint64_t>(kBlock, end - pos)), in))
                return Unreadable;
            if (in.empty())
                return Truncated;
            crc = lbZipCrc32(in.data(), in.size(), crc);
            if (!sink(in.data(), in.size()))
                return SinkFailed;
            // Moves on by what was really read, so a short read is continued from where it
            // stopped.
            pos += in.size();
        }
        return crc == item.crc ? Ok : BadCrc;
    }

    z_stream zs{};
    // The negative window size tells zlib to expect raw deflate data, without the zlib header and
    // checksum that zip entries do not have.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return Unreadable;
    // Releases zlib's state on every way out below. It is set up only after inflateInit2 has
    // succeeded, and refers to zs itself, not to a copy.
    struct Guard {
        z_stream& zs;
        ~Guard() { inflateEnd(&zs); }
    } guard{zs};
    std::vector<char> buffer(2 * kBlock);
    bool ended = false;
    while (!ended) {
        if (zs.avail_in == 0) {
            if (pos >= end)
                return Truncated; // the compressed data stops before its end mark
            if (!readAt(pos, static_cast<size_t>(std::min<uint64_t>(kBlock, end - pos)), in))
                return Unreadable;
            if (in.empty())
                return Truncated;
            pos += in.size();
            // zlib keeps this pointer between calls, so in must not be changed while avail_in is
            // above 0.
            zs.next_in = reinterpret_cast<Bytef*>(in.data());
            zs.avail_in = static_cast<uInt>(in.size());
        }
        zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
        zs.avail_out = static_cast<uInt>(buffer.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            return Damaged;
        const size_t made = buffer.size() - zs.avail_out;
        // out never exceeds item.size, so the subtraction cannot wrap. With a size of 200000 and
        // 131072 bytes delivered, 68928 may follow; a block of 70000 ends here before the sink
        // sees any of it.
        if (made > item.size - out)
            return BadLength; // more than the header says: never written out
        if (made > 0) {
            crc = lbZipCrc32(buffer.data(), made, crc);
            if (!sink(buffer.data(), made))
                return SinkFailed;
            out += made;
        }
        ended = rc == Z_STREAM_END;
        if (rc == Z_BUF_ERROR && zs.avail_in != 0)
            return Damaged;
    }
    // Too much data was caught in the loop, so this finds a stream that ended properly but too
    // early.
    if (out != item.size)
        return BadLength;
    return crc == item.crc ? Ok : BadCrc;
}
