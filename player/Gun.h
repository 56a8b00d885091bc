#pragma once

#include "player/ActionBulletShooter.h"
#include "player/GuardedStep.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Routine.h"

#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace KorvelScripts {
class AICharacter;
class BodyPart;
class SO_Level;
class SO_MainManager;
class SO_Vfx;
class SO_Weapon;
class UiGamePlay;
} // namespace KorvelScripts

class AS_Bullet;
class DemoShooting;
class FPSController;
class FPSInputController;
class MecanimControl;

// One player weapon: its ammunition, the five-state firing machine driven by the progress of the
// weapon's clips, the zoom by field of view with its look sensitivity, the weapon's sway and bob in
// the view, the camera kicks of chambering, and the per-frame crosshair and scope signals to the HUD.
//
// Firing machine states: 0 ready, 1 cooldown after a shot, 2 chambering, 3 reload check, 4 refill.
// The chamber (`AmmoIn`) holds the only cartridge that can fire; `Clip` counts the cartridges behind
// it and `AmmoPack` the reserve.
class Gun : public ActionBulletShooter {
public:
    // The names of the weapon's clips in its clip controller.
    struct ClassAnimations {
        // Looping rest clip.
        std::string Idle = "Idle";
        // The shot.
        std::string Shoot = "Shoot";
        // Magazine change, or the start of a shell-by-shell reload.
        std::string Reload = "Reload";
        // Chambering (bolt or lever), or one inserted shell.
        std::string Bolt = "Bolt";
    };
    // The weapon's sounds; an absent clip plays nothing.
    struct ClassSounds {
        // The shot.
        engine::Ref<engine::AudioClip> GunFire;
        // Chambering done.
        engine::Ref<engine::AudioClip> BoltEnd;
        // Chambering begins (also each inserted shell).
        engine::Ref<engine::AudioClip> BoltStart;
        // Reload begins.
        engine::Ref<engine::AudioClip> ReloadStart;
        // Reload done.
        engine::Ref<engine::AudioClip> ReloadEnd;
    };

    // Firing machine states.
    static constexpr int kReady = 0;
    static constexpr int kCooldown = 1;
    static constexpr int kChamber = 2;
    static constexpr int kReloadCheck = 3;
    static constexpr int kRefill = 4;

    // The gun that woke most recently.
    static engine::Ref<Gun> Instance;
    // Look sensitivity multiplier while zoomed, shared by all guns and rewritten each zoomed frame.
    static float MouseSensitiveZoom;

    // Enables the two log lines of the bullet-camera test.
    bool isDebuggable = false;
    // Layers the shot ray and the scope ray can hit.
    engine::LayerMask ShootableLayers;
    // The weapon's clip controller; without it the firing machine, zoom and HUD signals do not run.
    engine::Ref<MecanimControl> myMecanimControl;
    // Effect pools (shells, muzzle flashes, hits), taken at the first frame.
    engine::Ref<KorvelScripts::SO_Vfx> soVfx;
    // Chambering plays the bolt clip and ejects a shell; a reload refills the whole magazine at once.
    bool isBoltActionWeapon = false;
    // Clip names.
    ClassAnimations clsAnimations;
    // Sound clips.
    ClassSounds clsSounds;
    // The HUD receiving the crosshair and scope signals, found at the first frame.
    engine::Ref<KorvelScripts::UiGamePlay> sUiGamePlay;
    // Creature frozen for the bullet camera.
    engine::Ref<KorvelScripts::AICharacter> TargetAICharacter;
    // Global state, taken at wake.
    engine::Ref<KorvelScripts::SO_MainManager> soMainManager;
    // The primary weapon's record, taken at wake; only its rewarded-skin flag is read.
    engine::Ref<KorvelScripts::SO_Weapon> currWeapon;
    // The selected level, taken at the first frame; its target total decides the bullet camera.
    engine::Ref<KorvelScripts::SO_Level> soLevel;
    // The bullet record on `Bullets`: damage and flesh-hit effect.
    engine::Ref<AS_Bullet> sAsBullet;
    // True while the bullet-camera hand-over runs.
    bool isSlowMo = false;
    // The classic hunts' shot: each pellet flies a copy of the bullet template along the view instead of
    // casting a ray.
    bool FiresBulletTemplate = false;
    // Template of the slow-motion bullet (its root carries the bullet camera).
    engine::Prefab sActionBullet;
    // Template of the legacy bullet camera.
    engine::Prefab bulletslow;
    // The bullet-camera branch is armed for the current shot.
    bool ActionSlowMotion = false;
    // Muzzle position and orientation.
    engine::Ref<engine::Transform> MuzzlePoint;
    // Where spent shells appear.
    engine::Ref<engine::Transform> ShellSpawn;
    // The gun may fire, bob and run its machine.
    bool Active = true;
    // Object carrying the bullet record; without it hits apply no damage.
    engine::Ref<engine::GameObject> Bullets;
    // First-person view camera: its centre aims, its field of view zooms.
    engine::Ref<engine::Camera> NormalCamera;
    // Camera that draws the weapon model.
    engine::Ref<engine::Camera> GunCamera;
    // Minimum seconds between two shots.
    float FireRate = 0.2f;
    // Recoil in degrees written to the controller on every shot.
    float KickPower = 10.0f;
    // Field of view (degrees) of each zoom level, index 0 first.
    std::vector<float> ZoomFOVLists;
    // Selected zoom level.
    int IndexZoom = 0;
    // Seconds to wait after a shot of a weapon that is not semi-automatic.
    float CooldownTime = 0.8f;
    // Normalized point of the bolt clip at which the shell is ejected.
    float BoltTime = 0.35f;
    // The weapon camera is off while zoomed.
    bool HideGunWhileZooming = true;
    // Look sensitivity multiplier while not zoomed.
    float MouseSensitive = 1.0f;
    // Zoomed in.
    bool Zooming = false;
    // The shot itself chambers the next cartridge.
    bool SemiAuto = false;
    // Reloads never draw on the reserve.
    bool InfinityAmmo = true;
    // Rays (pellets) per shot.
    int BulletNum = 1;
    // Cartridges in the magazine, the chambered one not counted.
    int Clip = 30;
    // Magazine capacity.
    int ClipSize = 30;
    // Chambered cartridge, 0 or 1 (a larger value is cut to 1 at the first frame).
    int AmmoIn = 1;
    // Reserve cartridges.
    int AmmoPack = 90;
    // The shell of the current chambering has been ejected.
    bool boltout = false;
    // Game time of the last shot.
    float timefire = 0.0f;
    // State of the firing machine, 0 to 4.
    int gunState = kReady;
    // The weapon's own audio source, taken at wake; without it the gun plays no sound.
    engine::Ref<engine::AudioSource> myAudiosource;
    // Unzoomed field of view, taken from the view camera at the first frame.
    float fovTemp = 60.0f;
    // Game time at which the current cooldown began.
    float cooldowntime = 0.0f;
    // Rest rotation of the weapon model (local), taken at wake.
    engine::Quaternion rotationTemp;
    // Rest position of the weapon model (local), taken at wake.
    engine::Vector3 positionTemp;
    // The rig's first-person controller, found at wake.
    engine::Ref<FPSController> FPSmotor;
    // The rig's input mapper, switched off for the bullet camera.
    engine::Ref<FPSInputController> inputControl;
    // Rewarded-skin shot effect, taken at the first frame.
    engine::Ref<DemoShooting> demoShootInstance;
    // A shell-by-shell reload routine is waiting.
    bool isPlayingAnimationRepeatedly = false;
    // The running shell-by-shell reload routine, if any.
    engine::RoutineHandle reloadRoutine;
    // Shells inserted by the current reload.
    int bulletsLoaded = 0;

    // Toggles the zoom.
    void Zoom();
    // Zooms one level further; past the last level, zoom goes off at level 0.
    void ZoomToggle();
    // While active: one zoom level up for a positive `plus`, else one down, within the list.
    void ZoomDelta(int plus);
    // Only when ready: throws the chambered cartridge and the magazine away and starts a reload.
    void Reload();
    // Switches the view camera and the weapon camera on or off.
    void ShowPlayer(bool isOn);
    // Turns the zoom off for a bullet camera.
    void DisableZoomForActionCam();
    // The view camera.
    engine::Camera* ShooterView() const override;
    // Disarms the bullet-camera branch and lets the frozen creature go.
    void ReleaseActionTarget() override;
    // Ear, disarming, input mapper, view and weapon cameras back on, zoom off.
    void RestoreAfterActionBullet() override;
    // Sets `Active`, (de)activates the weapon's object, turns the zoom off, puts the weapon below its
    // rest position and restores the unzoomed field of view.
    void SetActive(bool active);
    // Arms the bullet-camera branch for the next shot.
    void ActiveSlowMotion();
    // The shell-by-shell reload: after `delay` seconds one shell goes in, then the next after the
    // shell clip, until the magazine's capacity is reached.
    engine::Routine RepeatWeaponReload(float delay);
    // Completes a reload that is still running when the current clip is past 0.8.
    void WeaponReloadComplete();
    // What a fired cartridge does to the gun: time stamps, the next cartridge (a semi-automatic gun
    // chambers it at once, any other gun empties its chamber and cools down) and, with the magazine
    // empty, the reload check. The fire operation calls this after each shot.
    void ApplyPostShotRule();
    // The fire request (the weapon switcher's, on every frame the fire button is held): only an active
    // gun in a played level, past its fire rate and ready, fires its chambered cartridge. The shot
    // scares the birds, kicks, sounds and casts one ray per pellet from the centre of the view; hit
    // zones take the bullet's damage, unless this shot can kill the level's last target from far
    // enough away: then the creature is frozen and the shot is handed once to the slow-motion bullet.
    // A request that finds the chamber empty fires nothing and sends a dry gun to its reload check.
    void Shoot();
    // The bullet-camera test: true (arming the gun and slowing time to 0.02) when the centre ray
    // strikes a hit zone strictly farther from the gun than the global minimum distance.
    bool CanEnableActionCamOrNot();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // Sub-steps of the frame, in order.
    void WeaponPositionAndSway();
    void HideGunWhileZoomed();
    void FiringMachineStep();
    void LookSensitivity();
    void ZoomEasing();
    void AudioPitch();
    void TargetInScope();
    void CrosshairAndScope();
    // The shot of a chambered cartridge, from the birds' scare to the post-shot rule.
    void FireCartridge();
    // Flies one copy of the bullet template from the view centre along the view.
    void FireBulletTemplate();
    // What one pellet's ray struck when the shot was fired.
    struct PelletCast {
        engine::RaycastHit hit;
        engine::Ref<engine::Collider> collider;
        engine::Ref<KorvelScripts::BodyPart> part;
    };
    // Casts one pellet's ray.
    PelletCast CastPellet() const;
    // What one cast pellet does; true when this pellet handed the shot to the bullet camera.
    bool PelletStep(const PelletCast& cast);
    // The ordinary pellet: damage, hit effects, the duel's turn and the muzzle flash.
    void OrdinaryPellet(bool hitSomething, const engine::RaycastHit& hit, KorvelScripts::BodyPart* part);
    // Hands the shot to the bullet camera: the view, input and HUD go off and one bullet is made from
    // the template. False, with the gun disarmed and normal time back, when no bullet could be made.
    bool HandOver(const engine::RaycastHit& hit);
    // In the duel, a shot whose pellets struck no hit zone ends the turn as a miss.
    void EndDuelTurnOnMiss(const std::vector<PelletCast>& pellets);
    // Casts the ray of unlimited length from the centre of the view against `ShootableLayers`; a gun
    // without its view camera hits nothing.
    bool CentreRay(engine::RaycastHit& hit) const;
    // The rig's input mapper: the one set on the gun, else the one on the rig's root.
    FPSInputController* InputMapper();
    // Completes a chambering: one cartridge in the chamber.
    void CompleteChambering();
    // Fills the magazine from the reserve (or from nothing, with infinite ammunition).
    void ApplyRefillRule();
    // Throws a spent shell out of `ShellSpawn` from the shell pool.
    void EjectShell();
    // Plays a sound once through the shared effects player, when the gun has its source and the clip.
    void PlaySound(const engine::Ref<engine::AudioClip>& clip);
    // The current clip is strictly past `normalizedTime`.
    bool ClipPast(float normalizedTime) const;
    // The current clip is the record called `clipName`.
    bool CurrentClipIs(const std::string& clipName) const;
    // Whether the running level is being played.
    bool IsLevelPlaying() const;
    // Logs a caught failure of `step`, in debug builds only.
    void LogFailure(const char* step, const char* what) const { LogStepFailure("Gun", *this, step, what); }
    // Runs one sub-step inside its own catch-all.
    template <class Step>
    void Guarded(const char* step, Step&& body) {
        GuardedStep("Gun", *this, step, std::forward<Step>(body));
    }
};
