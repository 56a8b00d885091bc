#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace KorvelScripts {

class BtnWeapon;
class SO_Weapons;

// A browse-only weapon viewer: one model per weapon of a set at a spawn point, stepped through with a
// previous and a next button. It buys and equips nothing.
class WeaponStoreManager : public engine::Behaviour {
public:
    struct UiButtons {
        engine::Ref<engine::Button> NextWeapon;
        engine::Ref<engine::Image> ImgNextWeaponBtn;
        engine::Ref<engine::Button> PrevWeapon;
        engine::Ref<engine::Image> ImgPrevWeaponBtn;
    };

    engine::Ref<SO_Weapons> SoWeapons;
    engine::Ref<engine::Transform> WeaponSpawnPoint;
    // One tile per weapon, set by the designer.
    std::vector<engine::Ref<BtnWeapon>> btnWeapons;
    std::vector<engine::Ref<engine::GameObject>> storeWeapons;
    int selectedWeaponId = 0;
    int weaponsCount = 0;
    UiButtons Buttons;

    // Starts at the set's primary weapon (clamped and written back) with a switched-off model of every
    // weapon at the spawn point.
    void Start() override;
    // Steps `id` weapons from the one shown (-1 back, +1 forward, 0 stay), within the set.
    void ChangeWeapon(int id);
    void BtnChangeWeapon(int incrementVal) { ChangeWeapon(incrementVal); }
    void HideAllWeapons();
    // Previous off at the first weapon, next off at the last, both on between.
    void ChangeWeaponNavigationButtonStates();
};

} // namespace KorvelScripts
