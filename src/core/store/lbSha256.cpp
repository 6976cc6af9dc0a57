/*
 * Wraps libsodium's SHA-256 for a single buffer, for data fed in pieces and for files.
 * lbSha256File feeds an lbSha256 object block by block, so memory use does not grow with the file.
 */
#include "core/store/lbSha256.h"

#include "core/store/lbText.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The header reserves plain bytes so that it need not include sodium.h; this stops the build if
// the library's state outgrows them.
static_assert(sizeof(crypto_hash_sha256_state) <= 128, "SHA-256 state larger than its room");

namespace {

crypto_hash_sha256_state* stateOf(unsigned char* room) {
    return reinterpret_cast<crypto_hash_sha256_state*>(room);
}

} // namespace

std::string lbSha256Hex(const void* data, std::size_t size) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, static_cast<const unsigned char*>(data), size);
    return lbHexDigits(hash, sizeof hash);
}

std::string lbSha256Hex(const std::string& bytes) {
    return lbSha256Hex(bytes.data(), bytes.size());
}

lbSha256::lbSha256() {
    crypto_hash_sha256_init(stateOf(m_state));
}

void lbSha256::add(const void* data, std::size_t size) {
    crypto_hash_sha256_update(stateOf(m_state), static_cast<const unsigned char*>(data), size);
}

std::string lbSha256::hex() {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(stateOf(m_state), hash);
    // Finishing uses up the state, so it is set up anew for the next add.
    crypto_hash_sha256_init(stateOf(m_state));
    return lbHexDigits(hash, sizeof hash);
}

bool lbSha256File(const wxString& path, std::string& hex) {
    hex.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    lbSha256 sha;
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        // An interrupted read is simply repeated; other errors end with hex still empty.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        sha.add(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Set only after the end of the file was reached.
    hex = sha.hex();
    return true;
}
