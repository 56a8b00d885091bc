/*
 * Produces lowercase hex strings from secure random bytes and from SHA-256 digests, both through
 * one encoder.
 */
#include "engine/sdk/SecretHash.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {
// Writes the high half of each byte first, so 0x3f becomes "3f" and the result has twice `size`
// characters.
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 0xF];
    }
    return out;
}
} // namespace

std::string SecretHash::RandomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
    // RAND_bytes returns 1 only on success; otherwise the buffer must not be used as a secret.
    if (RAND_bytes(buffer.data(), bytes) != 1) {
        throw std::runtime_error("no secure random numbers");
    }
    return Hex(buffer.data(), buffer.size());
}

std::string SecretHash::Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

} // namespace engine
