// SHA-256 (libsodium) of bytes and of whole files, as 64 lower-case
// hexadecimal digits: the hash of the audit trail, of backups and exports.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// SHA-256 of bytes, 64 lower-case hexadecimal digits.
std::string lbSha256Hex(const void* data, std::size_t size);
std::string lbSha256Hex(const std::string& bytes);

// SHA-256 of the whole file at path, read in blocks; false when it cannot
// be opened or read (hex then empty).
bool lbSha256File(const wxString& path, std::string& hex);

// Bytes fed piece by piece.
class lbSha256 {
public:
    lbSha256();
    void add(const void* data, std::size_t size);
    void add(const std::string& bytes) { add(bytes.data(), bytes.size()); }
    // The hash of everything added; the object starts again afterwards.
    std::string hex();

private:
    alignas(16) unsigned char m_state[128];
};
