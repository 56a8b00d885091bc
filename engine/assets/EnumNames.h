#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names of an enumeration's values, so that data files can write "Loop" instead of 2.
// Specialise with `static std::vector<std::pair<std::string_view, int>> entries()`.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

// The name of a value, or empty when the enumeration has no names or the value none.
template <class E>
std::string_view EnumName(E value) {
    if constexpr (EnumNames<E>::defined) {
        for (const auto& [name, v] : EnumNames<E>::entries()) {
            if (v == static_cast<int>(value)) {
                return name;
            }
        }
    }
    return {};
}

} // namespace engine
