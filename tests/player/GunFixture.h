#pragma once

#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>

namespace engine {
class Camera;
class GameObject;
class Image;
} // namespace engine

namespace KorvelScripts {
class SO_MainManager;
class SO_PoolObject;
class UiGamePlay;
} // namespace KorvelScripts

class FPSController;
class Gun;
class GunBase;
class MecanimControl;

namespace hunt::test {

// A level being played with one player rig: global state with a selected level, a shell pool, the
// HUD with its crosshair and scope images, the shared sound player, and a rig whose gun and clip
// controller a test configures before they wake.
class GunFixture : public EngineFixture {
protected:
    // How the test's gun is made.
    struct GunDesign {
        // Clip lengths in seconds; 0 leaves the record out.
        float idle = 2.0f;
        float shoot = 0.4f;
        float reload = 1.0f;
        float bolt = 1.0f;
        // Set on the gun before it wakes.
        std::function<void(Gun&)> configure;
        // Adds the rig's gun component instead of a live gun (an alternative gun).
        std::function<GunBase*(engine::GameObject&)> component;
        // Set on whatever gun component the rig carries, before it wakes.
        std::function<void(GunBase&)> configureAny;
    };

    GunFixture();
    ~GunFixture() override;

    // Builds the rig (through a prefab, so every component wakes with its fields set) and runs its
    // first frame.
    Gun* MakeGun(const GunDesign& design);
    // The same for any gun component (`design.component`, a live gun by default).
    GunBase* MakeAnyGun(const GunDesign& design);
    // The gun's own fire request (the one the weapon switcher forwards each frame the fire button is
    // held). True when a cartridge was fired.
    bool Fire(GunBase& gun);
    // Runs single frames until `done` holds; false when it does not within `maxFrames`.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200);
    // Shells currently out of the pool.
    int ShellsOut() const;

    KorvelScripts::SO_MainManager* main_ = nullptr;
    KorvelScripts::SO_PoolObject* shells_ = nullptr;
    KorvelScripts::UiGamePlay* hud_ = nullptr;
    engine::Image* crosshair_ = nullptr;
    engine::Image* scope_ = nullptr;
    engine::Image* targetInScope_ = nullptr;
    engine::GameObject* scopeExtras_ = nullptr;
    // The rig's parts, set by MakeGun.
    engine::GameObject* rig_ = nullptr;
    FPSController* controller_ = nullptr;
    engine::Camera* view_ = nullptr;
    engine::Camera* weaponView_ = nullptr;
    MecanimControl* clips_ = nullptr;

private:
    int rigs_ = 0;
};

} // namespace hunt::test
