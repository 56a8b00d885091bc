#pragma once

#include <string>
#include <string_view>

// Every analytics event name the game logs, with the formats of the named ones.
class AnalyticsEvents {
public:
    static constexpr const char* kMainMenu = "ent_mainMenu";
    static constexpr const char* kCrossbowReward = "Crossbow_Reward";
    static constexpr const char* kComplete2xReward = "Complete_2x_Reward";
    static constexpr const char* kEnableWifi = "Kindly_Enable_Wifi";
    static constexpr const char* kBackOnline = "User_Back_Online";

    // "{0}_{1}_Start", "{0}_{1}_Clear", "{0}_{1}_Fail": the level set's name and the level's number.
    static std::string LevelStart(std::string_view levelSet, int levelNumber);
    static std::string LevelClear(std::string_view levelSet, int levelNumber);
    static std::string LevelFail(std::string_view levelSet, int levelNumber);
    // "WpnPrch_Coins_{0}_Id_{1}" and "WpnPrch_Video_{0}_Id_{1}": the weapon's key and its number.
    static std::string WeaponBoughtWithCoins(std::string_view weaponKey, int weaponNumber);
    static std::string WeaponUnlockedByVideo(std::string_view weaponKey, int weaponNumber);

    // The weapon sets the rewarded-skin events tell apart.
    enum class WeaponSet { Snipers, Shotguns, Other };
    // The fixed event of a skin granted by a rewarded video, by weapon set, the primary weapon's
    // index and the skin's index; empty for a skin that has none.
    static std::string RewardedSkin(WeaponSet set, int weaponIndex, int skinIndex);
};
