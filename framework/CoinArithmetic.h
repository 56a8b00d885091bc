#pragma once

#include <limits>

namespace KorvelScripts {

// Coins after adding `change` (negative spends), held within the range of the stored int so that a
// long run of rewards never wraps round to a debt.
constexpr int AddCoins(int coins, int change) {
    const long long sum = static_cast<long long>(coins) + static_cast<long long>(change);
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

} // namespace KorvelScripts
