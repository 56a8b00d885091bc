#pragma once

#include "tests/support/EngineFixture.h"

#include "engine/math/Vector3.h"

#include <vector>

class DamageManager;
class FPSController;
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
// then one classic mission in the real classic hunting scene, played through engine input only.
class ClassicHuntFixture : public EngineFixture {
protected:
    ClassicHuntFixture();

    // Stores mission `number` (1 to 20) as the menu does and loads the classic hunting scene.
    void StartMission(int number);
    // Runs frames until the briefing's start button shows, then clicks it with the mouse.
    bool StartHunt(float seconds = 20.0f);
    // Turns the view toward `point` through the controller's angles.
    void AimAt(const engine::Vector3& point);
    // Presses the fire button for one frame.
    void Fire();
    // Shoots every target of the mission until none is left (at most `seconds`); true when all fell.
    bool HuntAll(float seconds = 60.0f);
    // Shoots at `animal` until it falls (at most `seconds`).
    bool Shoot(engine::GameObject& animal, float seconds = 15.0f);
    // Runs frames until `done` holds (at most `seconds` of game frames); true when it held.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f); frames > 0; --frames) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    LevelManager& Controller() const;
    GameManagerScript& Flow() const;
    classic::TextTyper& Briefing() const;
    FPSController& View() const;
    // The running mission's living targets.
    std::vector<engine::GameObject*> Targets() const;
    // The aim point of an animal: the middle of its body.
    static engine::Vector3 AimPoint(const engine::GameObject& animal);
    // Clicks a UI object's middle with the mouse.
    void Click(engine::GameObject& button);
};

} // namespace hunt::test
