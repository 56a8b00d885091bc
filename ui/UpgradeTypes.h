#pragma once

#include <cstdint>

namespace KorvelScripts {

// The four upgradeable weapon specs, and none.
enum class UpgradeTypes : std::int32_t { None = 0, Damage = 1, Stability = 2, Magazine = 3, Scope = 4 };

} // namespace KorvelScripts
