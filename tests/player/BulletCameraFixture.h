#pragma once

#include "tests/player/ShotFixture.h"

#include "engine/core/Ref.h"
#include "player/ActionBulletShooter.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace hunt::test {

// A minimal fire component of a machine-gun rig: it registers as the rig's firer when it wakes and
// records what the bullet camera gives back.
class StandInFirer : public ActionBulletShooter {
public:
    engine::Ref<engine::Camera> view;
    bool ActionSlowMotion = false;
    engine::Ref<KorvelScripts::AICharacter> TargetAICharacter;
    int restored = 0;

    engine::Camera* ShooterView() const override { return view.get(); }
    void ReleaseActionTarget() override;
    void RestoreAfterActionBullet() override;
    void Awake() override { MachineGunFirer = this; }
};

// The shot's level of ShotFixture with the HUD's touch-controls canvas, and helpers that do the
// shooter's side of a hand-over.
class BulletCameraFixture : public ShotFixture {
protected:
    BulletCameraFixture();
    ~BulletCameraFixture() override;

    // What a shooter does before it makes the bullet: the creature frozen, the branch armed, the
    // input, the HUD, the touch controls and the view off, the bullet camera on, time at `timeScale`.
    void ArmGun(Gun& gun, KorvelScripts::AICharacter* creature, float timeScale = 0.02f);
    // A machine-gun rig: no live gun registered with the level, its firer armed the same way.
    StandInFirer* ArmMachineGunRig(KorvelScripts::AICharacter* creature);
    // Everything the end gives back to a live gun, time at 1 and the bullet camera off.
    void ExpectGunRestored(const Gun& gun) const;

    engine::Ref<engine::Canvas> touch_;
};

} // namespace hunt::test
