#pragma once

#include "player/GunBase.h"

namespace engine {
class Texture2D;
}

// What the two alternative gun components (`Gun1`, `BackupGun`) share beside the live gun's machine,
// zoom, sway and ammunition: their effects are copies of their own templates rather than pooled ones,
// they draw their own crosshair in the interface pass, their shot skips the level, bird, bullet-camera
// test, rewarded-skin and duel steps of the live gun, and their bullet-camera arm is cleared every
// frame (only `ActiveSlowMotion` or `CanEnableActionCamOrNot` set it, for the shot of that frame). The
// weapon switcher, the rig registration and the level flow work with the live gun and do not see
// these components.
class AlternativeGun : public GunBase {
public:
    // Seconds a shell copy lives.
    static constexpr float kShellLife = 5.0f;
    // Seconds a muzzle flash copy lives.
    static constexpr float kMuzzleLife = 3.0f;
    // Opacity of the drawn crosshair.
    static constexpr float kCrosshairOpacity = 0.8f;
    // Size of the interface labels while zoomed.
    static constexpr int kZoomedLabelSize = 24;
    // The time scale `ActiveSlowMotion` sets.
    static constexpr float kArmedTimeScale = 0.9f;

    // Shell template, copied at `ShellSpawn`.
    engine::Prefab Shell;
    // Muzzle-flash template, copied under `MuzzlePoint`.
    engine::Prefab MuzzleFX;
    // Ground-hit template.
    engine::Prefab groundHitVfx;
    // Crosshair drawn at the centre of the screen while not zoomed.
    engine::Ref<engine::Texture2D> CrosshairImg;
    // Scope overlay switched on while zoomed.
    engine::Ref<engine::GameObject> CrosshairZoom;
    // Muzzle effect, muzzle point and weapon model of the bullet-camera hand-over.
    engine::Prefab Muzzle_ActionCam;
    engine::Ref<engine::Transform> MuzzlePoint_ActionCam;
    engine::Ref<engine::GameObject> Model_ActionCam;
    // Carried for the designers; nothing reads them.
    float LifeTimeBullet = 5.0f;
    int AmmoPackMax = 90;

    // Arms the bullet-camera branch for this frame's shot and sets the time scale to 0.9.
    void ActiveSlowMotion() override;
    // Arms the bullet-camera branch (without touching the time scale) when the centre ray strikes an
    // older animal's hit component, an older gazelle or a hit zone, at any distance.
    bool CanEnableActionCamOrNot();

    void OnGUI() override;

protected:
    // The first frame of both: the live gun's first frame, then the templates the device may not run.
    void StartAlternative(bool keepEffectsOnFastDevices);
    // Logs the centre ray's object in the bullet-camera test.
    virtual bool LogsActionCamTarget() const { return false; }

    void DisarmForFrame() override;
    bool ShotNeedsPlayedLevel() const override { return false; }
    // Kick, sound, one pellet step per pellet on the centre ray, the shot clip and the post-shot rule.
    void FireCartridge() override;
    // A copy of `Shell`, pushed off `ShellSpawn` and destroyed after 5 s.
    void EjectShell() override;

private:
    // What one pellet does: with the branch armed, the struck animal becomes the bullet cameras'
    // target and the shot is handed over; otherwise hit effects and damage.
    // True when this pellet handed the shot over.
    bool PelletStep(const PelletCast& cast);
    void OrdinaryPellet(const PelletCast& cast);
    // Marks (and stops) the animal on the centre ray for the bullet camera.
    void MarkActionTarget(const engine::RaycastHit& hit);
    // Hands the shot to the legacy bullet camera at `MuzzlePoint_ActionCam`; false, with the gun
    // disarmed, when no bullet camera could be made.
    bool HandOver();
    // A copy of `effect` at a world pose, optionally under `parent`, destroyed after `life` seconds (0
    // keeps it).
    static engine::GameObject* CopyEffect(const engine::Prefab& effect, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, engine::Transform* parent,
                                          float life);
};
