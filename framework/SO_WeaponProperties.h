#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"

namespace KorvelScripts {

// The firing modes a weapon allows (a set of flags).
enum class EnumFireModes : int {
    None = 0,
    SingleShot = 1,
    Burst = 2,
    SemiAutomatic = 4,
    Automatic = 8,
    All = -1
};

// How a weapon reloads: the whole magazine at once, or round by round.
enum class EnumReloadTypes { Once = 0, Progressive = 1 };

// Tuning of the alternative weapon handler: firing and reload behaviour, upgradable values, ammo.
class SO_WeaponProperties : public engine::DataAsset {
public:
    // The firing modes.
    EnumFireModes EnmFireMode = EnumFireModes::SemiAutomatic;
    // How it reloads.
    EnumReloadTypes EnmReloadType = EnumReloadTypes::Once;
    // One clip covers both firing and bolting.
    bool HasSingleAnimationForFireAndBolt = false;
    // Damage per hit.
    float Damage = 1.0f;
    // Seconds between shots.
    float FireRate = 0.5f;
    // Reach of a shot in world units.
    float ShootRange = 500.0f;
    // Push a hit gives a body.
    float KickForce = 2.0f;
    // Spread of the shots in degrees.
    float Spread = 2.0f;
    // Never runs out of rounds.
    bool HasInfiniteAmmo = false;
    // Rounds per magazine.
    int AmmoPerClip = 10;
    // Magazines carried.
    int TotalClips = 1;

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts

template <>
struct engine::EnumNames<KorvelScripts::EnumFireModes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0},          {"SingleShot", 1}, {"Burst", 2},
                {"SemiAutomatic", 4}, {"Automatic", 8},  {"All", -1}};
    }
};

template <>
struct engine::EnumNames<KorvelScripts::EnumReloadTypes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Once", 0}, {"Progressive", 1}};
    }
};
