#pragma once

#include "tests/support/EngineFixture.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

class CharacterMotor;
class FPSController;
class FPSInputController;
class Gun;
class GunHanddle;
class PlayerHandler;
class SelfDamage;

namespace engine {
class CharacterController;
class FootstepSounds;
class GameObject;
} // namespace engine

namespace KorvelScripts {
class GamePlayManager;
class SO_MainManager;
class UiGamePlay;
} // namespace KorvelScripts

namespace hunt::test {

// One of the game's real player rigs on a flat test ground, with the game's data, a level
// orchestrator and a HUD to register with, and the running level marked as played or not.
class RigFixture : public EngineFixture {
protected:
    RigFixture();

    // Places rig prefab `prefab` with its root at `position`; `beforeWake` runs on the new rig before
    // its first frame. Runs that first frame.
    engine::GameObject* SpawnRig(const std::string& prefab = "Rig_Sniper_1",
                                 const engine::Vector3& position = {0.0f, 1.2f, 0.0f});
    // Whether the running level is being played.
    void SetPlaying(bool playing);
    // Runs frames until the rig stands on the ground (at most two seconds of play).
    void Settle();

    // The rig's parts.
    CharacterMotor& Motor() const;
    FPSController& Controller() const;
    FPSInputController& Input() const;
    GunHanddle& Switcher() const;
    SelfDamage& Health() const;
    engine::CharacterController& Body() const;
    engine::FootstepSounds& Footsteps() const;
    // True when every renderer of `gun` is on (the gun is shown).
    static bool Shown(const Gun& gun);
    // The rig's position and its horizontal speed.
    engine::Vector3 Position() const;
    float HorizontalSpeed() const;

    KorvelScripts::SO_MainManager* main_ = nullptr;
    engine::Ref<KorvelScripts::GamePlayManager> orchestrator_;
    engine::Ref<KorvelScripts::UiGamePlay> hud_;
    engine::Ref<engine::GameObject> rig_;
};

} // namespace hunt::test
