#pragma once

#include <string>
#include <string_view>

namespace engine {

// Secrets of backend accounts: fresh random ones and the hashes kept in place of them.
class SecretHash {
public:
    // `bytes` random bytes from the system's secure generator, as lowercase hex.
    static std::string RandomHex(int bytes);
    // The SHA-256 of `text`, as lowercase hex.
    static std::string Sha256Hex(std::string_view text);
};

} // namespace engine
