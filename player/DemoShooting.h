#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace KorvelScripts {
class SO_MainManager;
class SO_Weapon;
} // namespace KorvelScripts

// The shot effect of a weapon wearing a rewarded skin: each shot makes a copy of that skin's effect
// template at the fire point. The gun and the HUD reach the one that woke last through `myInstance`.
class DemoShooting : public engine::Behaviour {
public:
    // The component that woke last.
    inline static engine::Ref<DemoShooting> myInstance;

    // Where the effect appears and which way it faces.
    engine::Ref<engine::GameObject> FirePoint;
    // One effect template per rewarded skin, in the order of the weapon's rewarded skins.
    std::vector<engine::Prefab> Prefabs;
    engine::Ref<KorvelScripts::SO_MainManager> soMainmanager;
    engine::Ref<KorvelScripts::SO_Weapon> currentSoWeapon;
    // The effect template in use.
    int Prefab = 0;
    // The effect is on.
    bool isRewardedSkin = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Makes the effect of template `Prefab` at the fire point, unless it is off or the crossbow is in use.
    void ThrowEffectsProjectile();
    // Selects the effect template, kept inside the template list.
    void SetEffectsPrefabValue(int effectsIndex);
    void SetEffects(bool effects);
    // Steps the template index by `count`, wrapping round the list.
    void Counter(int count);
};
