/*
 * Sets the hunt up from two stored numbers, weapon and mission, and then watches the shared target
 * count. Awake creates the rig, copies the mission's row into the scene and the static counters,
 * and leaves the level object alone until levelsActivated is set. Update refreshes the count,
 * starts the delayed completion at zero and activates the level object. The end panel itself is
 * shown by GameManagerScript.
 */
#include "classic/LevelManager.h"

#include "classic/CutSceneManager.h"
#include "classic/GameManagerScript.h"
#include "classic/InfraredView.h"
#include "classic/TextTyper.h"
#include "classic/Timer.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "player/Gun.h"

namespace {

// Gives nullptr for an index outside the list as well as for an empty entry, so callers need a
// single test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                               : nullptr;
}

} // namespace

LevelManager::LevelManager() {
    RegisterMessage("LevelCompleteFunc", &LevelManager::LevelCompleteFunc);
}

const LevelManager::Mission* LevelManager::CurrentMission() const {
    // Depends on n, so Awake must read the mission number before asking for the row.
    int row = n - 1;
    return row >= 0 && row < static_cast<int>(missions.size()) ? &missions[static_cast<std::size_t>(row)]
                                                               : nullptr;
}

engine::GameObject* LevelManager::GetWeapon(int weaponId) {
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    if (state == nullptr || !state->SOs.Weapons) {
        engine::Log::Error("LevelManager: no weapon set to arm the hunter with");
        return nullptr;
    }
    KorvelScripts::SO_Weapon* weapon = At(state->SOs.Weapons->SoWeapons, weaponId);
    if (weapon == nullptr) {
        engine::Log::Errorf("LevelManager: the weapon set has no weapon {}", weaponId);
        return nullptr;
    }
    // This looks up the pose by weapon, not by mission; without one the rig starts at the origin,
    // unrotated. Awake then moves it to the mission's pose if there is one.
    engine::GameObject* pose = At(spawnPoint, weaponId);
    engine::Vector3 position = pose != nullptr ? pose->transform()->position() : engine::Vector3::zero;
    engine::Quaternion rotation =
        pose != nullptr ? pose->transform()->rotation() : engine::Quaternion::identity;
    engine::GameObject* rig = engine::Object::Instantiate(weapon->GoPlayerWeapon, position, rotation);
    // The flag is set on each gun of the rig, with true passed to the search for child guns.
    if (rig != nullptr) {
        // The classic hunt's shots fly the kit's bullet instead of the newer levels' ray.
        for (Gun* gun : rig->GetComponentsInChildren<Gun>(true)) {
            gun->FiresBulletTemplate = true;
        }
    }
    return rig;
}

void LevelManager::Awake() {
    // About 60 physics steps per second.
    engine::Time::SetFixedDeltaTime(0.0167f);
    instance = this;
    lvlOnce = false;
    infraCheck = true;
    // The count and the start flag are static and outlive the scene, so values from the last
    // mission must be cleared here.
    deers = 0;
    levelsActivated = false;
    fSniper = engine::PlayerPrefs::GetInt("Sniper", 1);
    engine::Log::Infof(" Sniper {}", fSniper);
    n = engine::PlayerPrefs::GetInt("StartDeerlevel", 1);
    // Stored slots start at 1 and the weapon list at 0, so slot 3 takes entry 2.
    finalSniper = GetWeapon(fSniper - 1);
    if (IndicatorObj) {
        IndicatorObj->SetActive(true);
    }
    engine::Log::Infof("FINAL SNIPER : {}", finalSniper ? finalSniper->name() : std::string("none"));
    if (const Mission* mission = CurrentMission()) {
        int row = n - 1;
        if (classic::TextTyper* briefing = GetComponent<classic::TextTyper>()) {
            briefing->Messenger(mission->briefing);
        }
        deers = mission->targets;
        if (canvas) {
            canvas->SetEnabled(true);
        }
        animalType = mission->species;
        // The time limit list may be shorter than the mission table; the countdown then keeps its
        // previous value.
        if (row < static_cast<int>(timers.size())) {
            classic::Timer::timeLeft = timers[static_cast<std::size_t>(row)];
        }
        // Weapon slot 3 in mission 5 is created at spawnPoint[2] and moved here to spawnPoint[4].
        if (engine::GameObject* pose = At(spawnPoint, row); pose != nullptr && finalSniper) {
            finalSniper->transform()->SetPositionAndRotation(pose->transform()->position(),
                                                             pose->transform()->rotation());
        }
        if (cutscene) {
            cutscene->Set_Active(animalType, true);
        }
        hasTimer = mission->timer;
        // GameManagerScript::Start reads this value to show or hide the timer object, so it has to
        // be settled during wake.
        if (mission->bar.has_value()) {
            show_Health_Timer_Bar = *mission->bar;
        }
    }
    // Deer added by a DeerSpawning that wakes later raise deers but not this total.
    totalDeers = deers;
    Set_Target_Animal_Icon();
}

void LevelManager::Update() {
    if (remainingDeers) {
        remainingDeers->SetText(std::to_string(deers));
    }
    // The latch stops the following frames, where the count is still 0, from queuing more
    // completions.
    if (deers == 0 && !lvlOnce) {
        lvlOnce = true;
        Invoke("LevelCompleteFunc", completionDelay);
    }
    // The level object is activated once, so switching it off later is not undone by the next
    // frame.
    if (levelsActivated && !sOnce) {
        sOnce = true;
        if (engine::GameObject* mission = At(level, n - 1)) {
            mission->SetActive(true);
        }
    }
}

void LevelManager::LevelCompleteFunc() {
    GameManagerScript* manager = GameManagerScript::Instance.get();
    if (manager == nullptr) {
        return;
    }
    const Mission* mission = CurrentMission();
    // The rating panel is switched on before LevelComplete stops time, and just for missions whose
    // row asks for it.
    if (mission != nullptr && mission->rateUs && manager->RateusPanel) {
        manager->RateusPanel->SetActive(true);
    }
    manager->LevelComplete();
}

// Goat, Bear and Crocodile missions leave both icons disabled.
void LevelManager::Set_Target_Animal_Icon() {
    if (lionIcon) {
        lionIcon->SetEnabled(animalType == Animaltype::Lion);
    }
    if (deerIcon) {
        deerIcon->SetEnabled(animalType == Animaltype::Deer);
    }
}

void LevelManager::InfraredFunc() {
    InfraredView::Toggle(*this);
}
// Unlike the button, this and its counterpart switch the displays alone and leave infraCheck, the
// effect and the skins as they are.
void LevelManager::InfraredActiveFunc() {
    InfraredView::SwitchDisplays(*this, true);
}
void LevelManager::InfraredDeActiveFunc() {
    InfraredView::SwitchDisplays(*this, false);
}
