// Zip archives: the pieces of the format that the backup writes beside the
// toolkit's zip stream (the Info-ZIP Unicode Path field), and a reader for
// restoring a backup that trusts nothing it reads. The reader takes the
// central directory at the end of the archive as the list of entries, checks
// every offset and length against the file before it reads, and hands an
// entry's data out only through a check of its length and CRC-32.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// CRC-32 as zip uses it (the one of zlib), continued from crc.
uint32_t lbZipCrc32(const void* data, size_t size, uint32_t crc = 0);

// The Info-ZIP Unicode Path extra field (id 0x7075, version 1) for an entry
// whose header carries the name bytes headerName: the CRC-32 of headerName,
// then the name in UTF-8. Tools that do not read the UTF-8 flag take the name
// from here when the CRC fits the header name. Empty for a plain ASCII name,
// which every tool reads alike.
std::string lbZipUnicodePathField(const std::string& headerName, const std::string& utf8Name);

// The name of an entry, from its header bytes raw, its flags and its extra
// fields: the Unicode Path field when there is one whose CRC fits raw; else
// raw as UTF-8 when the UTF-8 flag is set or raw is valid UTF-8; else raw in
// code page 437, the format's old default. The empty text when the name is
// flagged UTF-8 but is not. fromField tells whether the field was used.
wxString lbZipDecodeName(const std::string& raw, uint16_t flags, const std::string& extra,
                         bool* fromField = nullptr);

// One entry as the central directory describes it.
struct lbZipItem {
    std::string rawName; // the name's bytes in the central header
    wxString name;       // decoded (lbZipDecodeName); "" when it cannot be read
    bool nameFromField = false;
    uint16_t flags = 0;
    uint16_t method = 0; // 0 stored, 8 deflated
    uint8_t system = 0;  // the host system of "version made by" (3: Unix)
    uint32_t crc = 0;
    uint32_t externalAttributes = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint64_t localOffset = 0;

    bool isDir() const;
    // A symbolic link (Unix mode in the external attributes).
    bool isLink() const;
    // A device, pipe or socket (Unix mode).
    bool isSpecial() const;
    bool encrypted() const { return (flags & 1) != 0; }
};

class lbZipReader {
public:
    enum Status : int {
        Ok = 0,
        Unreadable,  // the file cannot be opened or read
        NotZip,      // no zip archive at all
        Truncated,   // the archive ends before what it describes
        Damaged,     // its directory or an entry's headers do not fit together
        BadLength,   // an entry's data is not as long as its header says
        BadCrc,      // an entry's data does not fit its CRC-32
        Unsupported, // encrypted, or a method other than stored and deflated
        TooLarge,    // more entries or a larger directory than a reader takes
        SinkFailed,  // the receiver of the data gave up
    };

    // Limits the reader holds to before it reads a directory into memory.
    static constexpr uint64_t kMaxEntries = 1000000;
    static constexpr uint64_t kMaxDirectoryBytes = 256u << 20;

    lbZipReader() = default;
    ~lbZipReader();
    lbZipReader(const lbZipReader&) = delete;
    lbZipReader& operator=(const lbZipReader&) = delete;

    // Opens the archive at path and reads its central directory.
    Status open(const wxString& path);
    const std::vector<lbZipItem>& items() const { return m_items; }

    // Receives an entry's data in blocks; false stops the reading.
    using Sink = std::function<bool(const char* data, size_t size)>;
    // Reads item's data through sink, never more than its stated length, and
    // checks length and CRC-32 at its end (the sink may thus have received
    // bytes of an entry that then fails).
    Status read(const lbZipItem& item, const Sink& sink);

private:
    bool readAt(uint64_t offset, size_t size, std::string& out);
    Status readDirectory();

    int m_fd = -1;
    uint64_t m_fileSize = 0;
    uint64_t m_dataEnd = 0; // where the central directory begins: no entry's data lies beyond
    std::vector<lbZipItem> m_items;
};
