/*
 * Picks and spawns the shot effect that goes with a rewarded weapon skin. Start looks up the
 * primary weapon's record and turns the effect on if that weapon wears a rewarded skin. Update
 * keeps the selected template in step with the record, and ThrowEffectsProjectile copies it at the
 * fire point.
 */
#include "player/DemoShooting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "ui/UiGamePlay.h"

#include <algorithm>

void DemoShooting::Awake() {
    myInstance = this;
}

void DemoShooting::Start() {
    try {
        soMainmanager = KorvelScripts::SO_MainManager::Instance();
        KorvelScripts::SO_Weapons* weapons = soMainmanager->SOs.Weapons.get();
        // An id outside the list makes at() throw, so the handler below runs and currentSoWeapon
        // is not assigned here.
        currentSoWeapon = weapons->SoWeapons.at(static_cast<std::size_t>(weapons->PrimaryWeaponId()));
        if (currentSoWeapon->gunWithSkinReward && currentSoWeapon->isRewardedSkin) {
            SetEffectsPrefabValue(currentSoWeapon->skinIndexRward);
            isRewardedSkin = true;
        }
    } catch (const std::exception& error) {
        // Without the equipped weapon's record the effect stays off.
        engine::Log::Warningf("DemoShooting on '{}': no equipped weapon: {}", name(), error.what());
    }
}

void DemoShooting::Update() {
    if (currentSoWeapon) {
        SetEffectsPrefabValue(currentSoWeapon->skinIndexRward);
    }
}

void DemoShooting::ThrowEffectsProjectile() {
    if (!isRewardedSkin || KorvelScripts::UiGamePlay::isCrossbowEnabled || Prefabs.empty() || !FirePoint) {
        return;
    }
    const engine::Prefab& effect = Prefabs.at(static_cast<std::size_t>(Prefab));
    if (effect) {
        engine::Transform* at = FirePoint->transform();
        Instantiate(effect, at->position(), at->rotation());
    }
}

void DemoShooting::SetEffectsPrefabValue(int effectsIndex) {
    int last = static_cast<int>(Prefabs.size()) - 1;
    // With four templates, 6 becomes 3 and -1 becomes 0. An empty list gives last = -1, which must
    // bypass clamp because its bounds would be reversed.
    Prefab = last < 0 ? 0 : std::clamp(effectsIndex, 0, last);
}

void DemoShooting::SetEffects(bool effects) {
    isRewardedSkin = effects;
}

void DemoShooting::Counter(int count) {
    int size = static_cast<int>(Prefabs.size());
    Prefab += count;
    // Overshoot is not carried round: with four templates, 3 + 2 gives 0 and 0 - 2 gives 3.
    if (Prefab > size - 1) {
        Prefab = 0;
    } else if (Prefab < 0) {
        Prefab = std::max(size - 1, 0);
    }
    engine::Log::Infof("Effect prefab {}", Prefab);
}
