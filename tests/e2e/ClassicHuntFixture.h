#pragma once

#include "tests/e2e/HuntFixture.h"

#include "engine/math/Vector3.h"

#include <vector>

class DamageManager;
class GameManagerScript;
class LevelManager;

namespace engine {
class GameObject;
}

namespace classic {
class TextTyper;
}

namespace hunt::test {

// The classic hunt, headless: the game's content, the saved progress loaded as the start scene loads it,
// then one classic mission in the real classic hunting scene, played through engine input only (the
// rig registers itself with the level orchestrator there too, so the newer hunter's aim and fire serve).
class ClassicHuntFixture : public HuntFixture {
protected:
    // Stores mission `number` (1 to 20) as the menu does and loads the classic hunting scene.
    void StartMission(int number);
    // Runs frames until the briefing's start button shows, then clicks it with the mouse.
    bool StartHunt(float seconds = 20.0f);
    // Shoots every target of the mission until none is left (at most `seconds`); true when all fell.
    bool HuntAll(float seconds = 60.0f);
    // Shoots at `animal` until it falls (at most `seconds`).
    bool Shoot(engine::GameObject& animal, float seconds = 15.0f);
    LevelManager& Missions() const;
    GameManagerScript& Flow() const;
    classic::TextTyper& Briefing() const;
    // The running mission's living targets.
    std::vector<engine::GameObject*> Targets() const;
    // The aim point of an animal: the middle of its body.
    static engine::Vector3 AimPoint(const engine::GameObject& animal);
    // Clicks a UI object's middle with the mouse.
    void Click(engine::GameObject& button);
};

} // namespace hunt::test
