/*
 * Builds event names as strings: level and weapon names from format patterns, skin names from
 * fixed tables. Arguments go into the patterns unchanged, so LevelStart("Set", 7) gives
 * "Set_7_Start". A skin lookup without an entry gives an empty string instead of throwing.
 */
#include "services/AnalyticsEvents.h"

#include <fmt/format.h>

#include <array>

namespace {
template <std::size_t N>
std::string Pick(const std::array<const char*, N>& names, int index) {
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index. With five
    // names, 4 picks the last and 5 gives an empty string.
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : "";
}
} // namespace

std::string AnalyticsEvents::LevelStart(std::string_view levelSet, int levelNumber) {
    return fmt::format("{0}_{1}_Start", levelSet, levelNumber);
}

std::string AnalyticsEvents::LevelClear(std::string_view levelSet, int levelNumber) {
    return fmt::format("{0}_{1}_Clear", levelSet, levelNumber);
}

std::string AnalyticsEvents::LevelFail(std::string_view levelSet, int levelNumber) {
    return fmt::format("{0}_{1}_Fail", levelSet, levelNumber);
}

std::string AnalyticsEvents::WeaponBoughtWithCoins(std::string_view weaponKey, int weaponNumber) {
    return fmt::format("WpnPrch_Coins_{0}_Id_{1}", weaponKey, weaponNumber);
}

std::string AnalyticsEvents::WeaponUnlockedByVideo(std::string_view weaponKey, int weaponNumber) {
    return fmt::format("WpnPrch_Video_{0}_Id_{1}", weaponKey, weaponNumber);
}

std::string AnalyticsEvents::RewardedSkin(WeaponSet set, int weaponIndex, int skinIndex) {
    static constexpr std::array<const char*, 5> kSniper1{
        "Sniper_1_Joker", "Sniper_1_Dragon", "Sniper_1_Skelton", "Sniper_1_Orange", "Sniper_1_Green"};
    static constexpr std::array<const char*, 5> kShotgun1{
        "Shotgun_1_Skelton", "Shotgun_1_Lips", "Shotgun_1_Green", "Shotgun_1_Red", "Shotgun_1_Blue"};
    static constexpr std::array<const char*, 4> kMachinegun1{"Machinegun_1_Spider", "Machinegun_1_Glacier",
                                                             "Machinegun_1_Havoleen", "Machinegun_1_Army"};
    switch (set) {
    case WeaponSet::Snipers:
        // Weapon 0 has an event per listed skin; weapon 1 has a single event whatever skinIndex
        // is. Thus (Snipers, 0, 2) and (Snipers, 1, 9) give "Sniper_1_Skelton" and
        // "Sniper_2_Skelton".
        return weaponIndex == 0 ? Pick(kSniper1, skinIndex) : weaponIndex == 1 ? "Sniper_2_Skelton" : "";
    case WeaponSet::Shotguns:
        return weaponIndex == 0 ? Pick(kShotgun1, skinIndex) : weaponIndex == 1 ? "Shotgun_2_Dollar" : "";
    case WeaponSet::Other:
        // weaponIndex plays no part for this set.
        return Pick(kMachinegun1, skinIndex);
    }
    return "";
}
