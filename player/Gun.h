#pragma once

#include "player/GunBase.h"

// One player weapon, the live gun: the firing machine, zoom, sway and ammunition of every gun, with
// the per-frame crosshair, scope and target-in-scope signals to the HUD, effects from the pools and
// the shot that can hand the level's last target to the slow-motion bullet.
class Gun : public GunBase {
public:
    // The gun that woke most recently.
    static engine::Ref<Gun> Instance;
    // Look sensitivity multiplier while zoomed, shared by all guns and rewritten each zoomed frame.
    static float MouseSensitiveZoom;

    // The classic hunts' shot: each pellet flies a copy of the bullet template along the view instead of
    // casting a ray.
    bool FiresBulletTemplate = false;

    // The bullet-camera test: true (arming the gun and slowing time to 0.02) when the centre ray
    // strikes a hit zone strictly farther from the gun than the global minimum distance.
    bool CanEnableActionCamOrNot();

    void Awake() override;
    void Start() override;

protected:
    const char* Label() const override { return "Gun"; }
    float& ZoomSensitivity() override { return MouseSensitiveZoom; }
    // On a low-end device the bullet camera never arms.
    void DisarmForFrame() override;
    // Target in scope, then the crosshair and the scope.
    void FrameSignals() override;
    // The shot scares the birds, kicks, sounds and casts one ray per pellet from the centre of the
    // view; hit zones take the bullet's damage, unless this shot can kill the level's last target from
    // far enough away: then the creature is frozen and the shot is handed once to the slow-motion
    // bullet.
    void FireCartridge() override;
    // A shell from the shell pool.
    void EjectShell() override;

private:
    void TargetInScope();
    void CrosshairAndScope();
    // Flies one copy of the bullet template from the view centre along the view.
    void FireBulletTemplate();
    // What one cast pellet does; true when this pellet handed the shot to the bullet camera.
    bool PelletStep(const PelletCast& cast);
    // The ordinary pellet: damage, hit effects, the duel's turn and the muzzle flash.
    void OrdinaryPellet(bool hitSomething, const engine::RaycastHit& hit, KorvelScripts::BodyPart* part);
    // Hands the shot to the bullet camera: the view, input and HUD go off and one bullet is made from
    // the template. False, with the gun disarmed and normal time back, when no bullet could be made.
    bool HandOver(const engine::RaycastHit& hit);
    // In the duel, a shot whose pellets struck no hit zone ends the turn as a miss.
    void EndDuelTurnOnMiss(const std::vector<PelletCast>& pellets);
};
