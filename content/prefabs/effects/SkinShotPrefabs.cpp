/*
 * Makes a recoloured copy of the sniper muzzle burst for each rewarded skin and tells which of
 * them belong to a weapon rig. One table pairs skin keys with colours and drives the registration;
 * a second lists the keys for each rig. The two meet only through the spelling of the key, from
 * which both sides form the same prefab name, so a key must read the same in both tables. The base
 * burst has to be registered before one of these effects is built.
 */
#include "content/prefabs/effects/SkinShotPrefabs.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "player/VfxColorbasedonSkin.h"
#include "player/VfxColorforShortguns.h"
#include "player/waitAndDestroy.h"

#include <map>

namespace hunt::content::prefabs {
namespace {

// The burst every skin's effect starts from.
constexpr const char* kBase = "Vfx_SniperMuzzle";
constexpr const char* kPrefix = "Vfx_SkinShot_";
// Seconds a shot effect stays.
constexpr float kLife = 1.0f;

struct SkinShot {
    const char* key;
    engine::Color color;
};

// Stays in place once built: the registered factories keep references to its entries, so it must
// not become a local or a temporary.
const std::vector<SkinShot>& Shots() {
    static const std::vector<SkinShot> shots = {
        {"Joker", {0.55f, 0.2f, 0.85f, 1.0f}},    {"Dragon", {1.0f, 0.35f, 0.05f, 1.0f}},
        {"Skelton", {0.92f, 0.92f, 0.88f, 1.0f}}, {"Orange", {1.0f, 0.55f, 0.1f, 1.0f}},
        {"Green", {0.2f, 0.9f, 0.3f, 1.0f}},      {"Lips", {1.0f, 0.2f, 0.45f, 1.0f}},
        {"Red", {1.0f, 0.1f, 0.1f, 1.0f}},        {"Blue", {0.2f, 0.45f, 1.0f, 1.0f}},
        {"Dollar", {0.35f, 0.75f, 0.3f, 1.0f}},   {"Spider", {0.3f, 0.3f, 0.35f, 1.0f}},
        {"Glacier", {0.6f, 0.9f, 1.0f, 1.0f}},    {"Havoleen", {1.0f, 0.5f, 0.0f, 1.0f}},
        {"Army", {0.45f, 0.5f, 0.25f, 1.0f}},
    };
    return shots;
}

// Which rewarded skins each rig's weapon offers, in the weapon's order.
const std::map<std::string, std::vector<std::string>>& RigSkins() {
    // A skin can serve several rigs: "Skelton" stands under three of them and shares one prefab.
    static const std::map<std::string, std::vector<std::string>> rigs = {
        {"Rig_Sniper_1", {"Joker", "Dragon", "Skelton", "Orange", "Green"}}, {"Rig_Sniper_2", {"Skelton"}},
        {"Rig_Shotgun_1", {"Skelton", "Lips", "Green", "Red", "Blue"}},      {"Rig_Shotgun_2", {"Dollar"}},
        {"Rig_MachineGun_1", {"Spider", "Glacier", "Havoleen", "Army"}},
    };
    return rigs;
}

engine::GameObject* Build(const SkinShot& shot) {
    engine::GameObject* root = engine::Prefabs::Spawn(kBase);
    root->SetName(std::string(kPrefix) + shot.key);
    // A rewarded skin's shot has its own colour, whatever skin colouring its burst came with.
    if (auto* tint = root->GetComponent<VfxColorbasedonSkin>()) {
        engine::Object::DestroyImmediate(tint);
    }
    if (auto* tint = root->GetComponent<VfxColorforShortguns>()) {
        engine::Object::DestroyImmediate(tint);
    }
    for (engine::ParticleSystem* burst : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        engine::Color color = shot.color;
        // Each particle system keeps its own alpha, so a faint one stays faint: a start alpha of
        // 0.4 with "Joker" gives {0.55, 0.2, 0.85, 0.4}.
        color.a = burst->startColor().a;
        burst->SetStartColor(color);
    }
    root->AddComponent<waitAndDestroy>()->waitTime = kLife;
    return root;
}

} // namespace

void RegisterSkinShotPrefabs() {
    for (const SkinShot& shot : Shots()) {
        engine::Prefabs::Register(std::string(kPrefix) + shot.key, [&shot] { return Build(shot); });
    }
}

// A rig without an entry gives an empty list. "Rig_Sniper_2" gives just "Vfx_SkinShot_Skelton".
std::vector<std::string> SkinShotPrefabsOf(const std::string& rigPrefab) {
    std::vector<std::string> names;
    auto found = RigSkins().find(rigPrefab);
    if (found != RigSkins().end()) {
        for (const std::string& key : found->second) {
            names.push_back(kPrefix + key);
        }
    }
    return names;
}

} // namespace hunt::content::prefabs
