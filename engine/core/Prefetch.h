#pragma once

#include <cstddef>

namespace engine {

// Asks the processor to start fetching the `bytes` from `object` into the cache. Loops over objects that
// sit apart in memory call it a few objects ahead, so that the fetches overlap instead of each read
// waiting for its own. It never faults, whatever the address.
inline void Prefetch(const void* object, std::size_t bytes) {
    constexpr std::size_t kCacheLine = 64;
    const auto* p = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) {
        __builtin_prefetch(p + offset);
    }
}

} // namespace engine
