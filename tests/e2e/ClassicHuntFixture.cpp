/*
 * Carries a classic mission from loading to the last kill. StartMission() has to come first, since
 * the accessors dereference singletons of the loaded scene, and StartHunt() must succeed before
 * there is anything to shoot. HuntAll() then repeats a cycle: list the living targets, pick the
 * nearest, and let Shoot() aim and fire until it falls.
 */
#include "tests/e2e/ClassicHuntFixture.h"

#include "ai/DamageManager.h"
#include "classic/GameManagerScript.h"
#include "classic/LevelManager.h"
#include "classic/TextTyper.h"
#include "content/Content.h"
#include "content/scenes/classic/ClassicHuntScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "framework/MainManager.h"
#include "player/FPSController.h"

#include <cmath>
#include <limits>

namespace hunt::test {

using engine::Vector3;

void ClassicHuntFixture::StartMission(int number) {
    engine::GameObject::Create("Boot")->AddComponent<KorvelScripts::MainManager>();
    Frames(1);
    // Stored before the load, because the scene takes its mission from this saved value while it
    // sets itself up.
    engine::PlayerPrefs::SetInt("StartDeerlevel", number);
    engine::SceneManager::LoadScene(content::scenes::kClassicHuntName);
    Frames(2);
}

void ClassicHuntFixture::Click(engine::GameObject& button) {
    auto corners = button.GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 100) and
    // (300, 200) give (200, 150).
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Input::SetMousePosition({centre.x, centre.y});
    // The pointer rests on the button for a frame before the press, so the UI can find what is
    // under it.
    Frames(1);
    engine::Input::PressKey(engine::KeyCode::Mouse0);
    Frames(3);
}

bool ClassicHuntFixture::StartHunt(float seconds) {
    if (!RunUntil([this] { return Briefing().button->activeInHierarchy(); }, seconds)) {
        return false;
    }
    Click(*Briefing().button);
    // Reports whether the levels were really activated, so a click that missed the button gives
    // false just as a timeout does.
    return LevelManager::levelsActivated;
}

bool ClassicHuntFixture::Shoot(engine::GameObject& animal, float seconds) {
    // The animal may be destroyed by a hit, so the reference is tested before each use. Gone and
    // inactive both count as fallen.
    engine::Ref<engine::GameObject> target(&animal);
    // The limit is counted in frames at 60 a second, and each shot is charged 36: 15 seconds are
    // 900 frames, or 25 shots. Aiming again for each shot follows an animal that moves.
    for (int frames = static_cast<int>(seconds * 60.0f); frames > 0 && target && target->activeSelf();
         frames -= 36) {
        AimAt(AimPoint(*target));
        Fire();
        Frames(30); // the bolt and the bullet's flight
    }
    return !target || !target->activeSelf();
}

bool ClassicHuntFixture::HuntAll(float seconds) {
    for (int tries = 0; tries < 30 && seconds > 0.0f; ++tries) {
        // Listed afresh on each try, so fallen animals drop out and no pointer is kept past a
        // kill.
        std::vector<engine::GameObject*> targets = Targets();
        if (targets.empty()) {
            return true;
        }
        // The nearest first: it is the one most likely to come for the hunter.
        engine::GameObject* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (engine::GameObject* animal : targets) {
            float d = Vector3::Distance(animal->transform()->position(),
                                        Missions().finalSniper->transform()->position());
            if (d < best) {
                best = d;
                nearest = animal;
            }
        }
        Shoot(*nearest);
        // Each try costs a flat 5 seconds however long the shooting took, so the default 60 allow
        // 12 tries.
        seconds -= 5.0f;
    }
    // Looks once more, as the last try allowed may have felled the last target.
    return Targets().empty();
}

LevelManager& ClassicHuntFixture::Missions() const {
    return *LevelManager::instance;
}
GameManagerScript& ClassicHuntFixture::Flow() const {
    return *GameManagerScript::Instance;
}
classic::TextTyper& ClassicHuntFixture::Briefing() const {
    return *Missions().GetComponent<classic::TextTyper>();
}

std::vector<engine::GameObject*> ClassicHuntFixture::Targets() const {
    std::vector<engine::GameObject*> targets;
    // With n at 7 this reads entry 6; at() throws for an index outside the list.
    engine::GameObject* level = Missions().level.at(static_cast<std::size_t>(Missions().n - 1)).get();
    for (DamageManager* animal : level->GetComponentsInChildren<DamageManager>()) {
        // The tag leaves out animals that must be spared, such as the prey, and the active check
        // leaves out those already down.
        if (animal->gameObject()->CompareTag("Target") && animal->gameObject()->activeInHierarchy()) {
            targets.push_back(animal->gameObject());
        }
    }
    return targets;
}

Vector3 ClassicHuntFixture::AimPoint(const engine::GameObject& animal) {
    auto* controller = animal.GetComponent<engine::CharacterController>();
    // The controller's centre is in the animal's own space. On an upright, unscaled animal at (5,
    // 0, 9) a centre of (0, 1, 0) becomes (5, 1, 9).
    return animal.transform()->TransformPoint(controller->center());
}

} // namespace hunt::test
