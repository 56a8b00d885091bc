#pragma once

#include "tests/support/EngineFixture.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include "engine/render/ImageCodec.h"

#include <filesystem>
#include <string>
#include <vector>

class FPSController;
class Gun;
class SelfDamage;

namespace engine {
class GameObject;
}

namespace KorvelScripts {
class AICharacter;
class GamePlayManager;
class LevelsManager;
class SO_Levels;
class SO_MainManager;
class TextTyper;
class UiGamePlay;
} // namespace KorvelScripts

namespace hunt::test {

// The real game, headless: every content registration, the saved progress loaded as the start scene
// loads it, then one mission of one level set played in the real gameplay scene with the real frame
// loop, its input going through engine::Input.
class HuntFixture : public EngineFixture {
protected:
    HuntFixture();

    // Selects mission `number` (1 is the first) of the set called `set` and loads its gameplay scene;
    // returns once the level has started (the briefing is typing).
    void StartLevel(const std::string& set, int number);
    // Runs frames of `dt` until the briefing's continue button shows (at most `seconds`).
    bool FinishBriefing(float seconds = 15.0f, float dt = 1.0f / 60.0f);
    // Clicks the continue button with the mouse, as a player does.
    void CloseBriefing();
    // Clicks the middle of a UI object with the mouse.
    void Click(engine::GameObject& target);
    // In the main menu of a new player: waits for the name popup, types `name` and confirms it.
    bool NameTheHunter(const std::string& name = "Ann");
    // Turns the view toward `point` through the controller's angles and lets the view settle on it.
    void AimAt(const engine::Vector3& point);
    // Presses the fire button for one frame.
    void Fire();
    // Runs the slow-motion bullet to its end; long frames (a slow device's) carry it to its target
    // sooner in real time.
    void WaitForTheBulletCamera();
    // Shoots `creature` until it dies, as a player would: aim, fire, wait for the gun to be ready.
    bool HuntDown(KorvelScripts::AICharacter& creature);

    // The pieces of the running level.
    KorvelScripts::SO_MainManager& State() const;
    KorvelScripts::SO_Levels& Set() const;
    KorvelScripts::GamePlayManager& Orchestrator() const;
    KorvelScripts::TextTyper& Briefing() const;
    KorvelScripts::UiGamePlay& Hud() const;
    engine::GameObject& Rig() const;
    FPSController& Controller() const;
    Gun& CurrentGun() const;
    SelfDamage& Health() const;
    // The level's creatures, and those that are counted targets.
    std::vector<KorvelScripts::AICharacter*> Creatures() const;
    std::vector<KorvelScripts::AICharacter*> Targets() const;
    // Where a shot at `creature` should go: the middle of its `zone` hit zone (chest by default; its
    // torso when it has no such zone).
    static engine::Vector3 AimPoint(const KorvelScripts::AICharacter& creature,
                                    const std::string& zone = "Chest");
    // Analytics events with this name.
    static int Events(const std::string& name);
    // Opens the offscreen window of the GL back end at `width` x `height`; false when it cannot be had.
    bool OpenWindow(int width = 1280, int height = 720);
    // Draws the current frame into the PNG file `png` and reads it back.
    static engine::PixelImage Screenshot(const std::filesystem::path& png);
};

} // namespace hunt::test
