/*
 * Runs a test bench that puts one weapon of a list in hand and drives it from player input. Awake
 * marks the level as playing and OnDestroy restores the earlier flag, while Start and the Q key go
 * through Select to switch weapons. Update then sends fire, zoom and reload to the current weapon,
 * which may be a GunBase or a WeaponHandler, and OnGUI shows its state.
 */
#include "content/scenes/AlternativeGunsBench.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/ui/GUI.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "player/FPSController.h"
#include "player/Gun1.h"
#include "player/GunBase.h"
#include "player/WeaponHandler.h"
#include "player/WeaponSkinHandler.h"

#include <fmt/format.h>

namespace hunt::content::scenes {

using engine::Input;

void AlternativeGunsBench::Awake() {
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        // The old value is saved before it is overwritten, so that OnDestroy can put it back; the
        // flag lives in shared state that outlasts this object.
        levelWasPlaying_ = state->TempData.IsLevelPlaying;
        state->TempData.IsLevelPlaying = true;
    }
}

void AlternativeGunsBench::OnDestroy() {
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        state->TempData.IsLevelPlaying = levelWasPlaying_;
    }
}

void AlternativeGunsBench::Start() {
    Select(selected);
}

engine::Behaviour* AlternativeGunsBench::Current() const {
    // Also covers an empty list, where `selected` is 0 and no index is valid. Callers get null,
    // and their dynamic_casts then give null too.
    if (selected < 0 || selected >= static_cast<int>(weapons.size())) {
        return nullptr;
    }
    return weapons.at(static_cast<std::size_t>(selected)).get();
}

void AlternativeGunsBench::Select(int index) {
    // Wraps past the end, so stepping on from the last weapon returns to the first: with three
    // weapons, index 3 becomes 0. The empty case is split off because a remainder by zero is
    // undefined.
    selected = weapons.empty() ? 0 : index % static_cast<int>(weapons.size());
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        engine::Behaviour* weapon = weapons.at(static_cast<std::size_t>(i)).get();
        if (weapon == nullptr) {
            continue;
        }
        bool inHand = i == selected;
        if (auto* gun = dynamic_cast<GunBase*>(weapon)) {
            // A GunBase has its own Active flag beside the object's active state. SetActive is
            // called when either disagrees with the wanted state, so a gun already in the right
            // state is left alone.
            if (gun->gameObject()->activeSelf() != inHand || gun->Active != inHand) {
                gun->SetActive(inHand);
            }
            continue;
        }
        // Weapons that are not a GunBase are switched through their game object alone.
        weapon->gameObject()->SetActive(inHand);
        if (inHand) {
            if (auto* skins = weapon->GetComponent<WeaponSkinHandler>()) {
                KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
                KorvelScripts::SO_Weapons& set = *state->SOs.Weapons;
                int id = set.PrimaryWeaponId();
                // The same id picks the skin handler's weapon and the entry in the set, whose
                // stored SkinIndex is applied each time the weapon is taken in hand.
                skins->ChangeSkin(id, set.SoWeapons.at(static_cast<std::size_t>(id))->SkinIndex);
            }
        }
    }
}

void AlternativeGunsBench::Update() {
    if (FPSController* look = controller.get()) {
        look->mouseDirection = engine::Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    }
    if (Input::GetKeyDown(engine::KeyCode::Q)) {
        Select(selected + 1);
    }
    // Fetched after the Q key is handled, so the rest of this frame's input goes to the newly
    // selected weapon.
    engine::Behaviour* weapon = Current();
    auto* gun = dynamic_cast<GunBase*>(weapon);
    auto* handler = dynamic_cast<WeaponHandler*>(weapon);
    // GetButton stays true while the button is held, so Shoot is called every frame; the bench
    // adds no delay of its own between shots.
    if (Input::GetButton("Fire1")) {
        if (gun != nullptr) {
            gun->Shoot();
        } else if (handler != nullptr) {
            handler->Shoot();
        }
    }
    if (gun != nullptr && Input::GetButtonDown("Fire2")) {
        gun->Zoom();
    }
    float scroll = Input::GetAxis("Mouse ScrollWheel");
    if (gun != nullptr && scroll != 0.0f) {
        // Only the scroll's direction counts: a fast or slow turn of the wheel moves one zoom step
        // per frame.
        gun->ZoomDelta(scroll > 0.0f ? 1 : -1);
    }
    if (Input::GetKeyDown(engine::KeyCode::R) || Input::GetButtonDown("Reload")) {
        if (gun != nullptr) {
            gun->Reload();
        } else if (handler != nullptr) {
            handler->Reload();
        }
    }
}

std::string AlternativeGunsBench::Status() const {
    engine::Behaviour* weapon = Current();
    if (auto* gun = dynamic_cast<GunBase*>(weapon)) {
        // Any GunBase that is not a Gun1 is reported as BackupGun.
        const char* kind = dynamic_cast<Gun1*>(gun) != nullptr ? "Gun1" : "BackupGun";
        return fmt::format("{}   rounds {} + {}{}", kind, gun->AmmoIn, gun->Clip,
                           gun->Zooming ? "   zoomed" : "");
    }
    if (auto* handler = dynamic_cast<WeaponHandler*>(weapon)) {
        return fmt::format("WeaponHandler   rounds {}{}", handler->ammoLoaded,
                           handler->isReloading ? "   reloading" : "");
    }
    return "no weapon";
}

void AlternativeGunsBench::OnGUI() {
    engine::GUI::Label(engine::Rect(20.0f, 16.0f, 700.0f, 40.0f), Status());
    engine::GUI::Label(engine::Rect(20.0f, 52.0f, 900.0f, 40.0f),
                       "Fire1 fire   Fire2 zoom   wheel zoom level   R reload   Q next weapon");
}

} // namespace hunt::content::scenes
