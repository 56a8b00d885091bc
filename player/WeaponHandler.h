#pragma once

#include "framework/SO_WeaponProperties.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/time/RoutineHandle.h"

#include <functional>
#include <string>

namespace engine {
class AudioSource;
class Camera;
class Texture2D;
class Transform;
struct RaycastHit;
} // namespace engine

namespace KorvelScripts {
class AICharacter;
class SO_MainManager;
class SO_PoolObject;
class SO_Vfx;
class SO_Weapon;
class SO_WeaponSounds;
class UiGamePlay;
} // namespace KorvelScripts

class FPSController;
class MecanimControl;
class bulletRotation;

// A data-driven weapon: it drives a weapon model through its clip controller (shoot, bolt or pump,
// reload, idle by clip name), paces its shots, counts the loaded rounds with whole or round-by-round
// reloads, ejects pooled casings and places pooled hit effects. It applies no damage: a struck
// creature is only frozen and marked as the bullet cameras' target. Every wait lasts the clip that
// was just cross-faded to (on the frame-scheduled runner, game time, ending with the weapon's object).
class WeaponHandler : public engine::Behaviour {
public:
    // How long before a clip's end the casing flies and a whole reload's rounds go in.
    static constexpr float kBeforeClipEnd = 0.3f;

    struct ClsPersonalData {
        // The weapon model's clip controller.
        engine::Ref<::MecanimControl> MecanimControl;
        engine::Ref<engine::AudioSource> AudioSource;
        // The view whose centre aims.
        engine::Ref<engine::Camera> MainCamera;
        engine::LayerMask TargetLayers;
        engine::Ref<engine::Transform> MuzzleSpawnPoint;
        engine::Ref<engine::Transform> ShellSpawnPoint;
        // An older bullet; nothing fires it.
        engine::Ref<bulletRotation> ActionBullet;
        engine::Prefab Bullet;
        engine::Prefab Shell;
        // The casings.
        engine::Ref<KorvelScripts::SO_PoolObject> BulletShell;
        engine::Ref<engine::Texture2D> CrosshairImg;
    };
    struct ClsAnimations {
        std::string Idle = "Idle";
        std::string Shoot = "Shoot";
        std::string Reload = "Reload";
        std::string Bolt = "Bolt";
    };
    struct ClsStaticProperties {
        KorvelScripts::EnumFireModes EnmFireMode = KorvelScripts::EnumFireModes::SemiAutomatic;
        KorvelScripts::EnumReloadTypes EnmReloadType = KorvelScripts::EnumReloadTypes::Once;
        // The shot clip also chambers: a semi-automatic weapon then needs no bolt clip.
        bool HasSingleAnimationForFireAndBolt = false;
        bool HasEmptyReload = false;
        // A round-by-round reload goes on to the full clip rather than one round per reload.
        bool HasProgressiveEmptyReload = false;
    };
    struct ClsDynamicProperties {
        float Damage = 1.0f;
        // Seconds between two shots.
        float FireRate = 0.5f;
        // Reach of the shot's ray.
        float ShootRange = 500.0f;
        // The controller's vertical kick of each shot.
        float KickForce = 2.0f;
        float Spread = 2.0f;
        // Ammo.
        bool HasInfiniteAmmo = false;
        // Rounds a reload loads.
        int AmmoPerClip = 10;
        int TotalClips = 1;
    };
    struct ClsScripts {
        // The first-person controller that takes the kick.
        engine::Ref<FPSController> FpsMotor;
    };

    ClsPersonalData my;
    ClsAnimations animations;
    // Not read.
    engine::Ref<KorvelScripts::SO_WeaponProperties> soBaseProperties;
    engine::Ref<KorvelScripts::SO_WeaponProperties> soCurrentProperties;
    ClsStaticProperties staticProperties;
    ClsDynamicProperties dynamicProperties;
    engine::Ref<KorvelScripts::SO_WeaponSounds> sfx;
    engine::Ref<KorvelScripts::SO_Vfx> vfx;
    ClsScripts scripts;

    // Game time of the last shot.
    float timeFire = 0.0f;
    // Rounds loaded.
    int ammoLoaded = 0;
    // The creature the last shot froze.
    engine::Ref<KorvelScripts::AICharacter> TargetAICharacter;
    engine::Ref<KorvelScripts::SO_MainManager> soMainManager;
    // The primary weapon's record; its rewarded-skin flag hides the muzzle effect.
    engine::Ref<KorvelScripts::SO_Weapon> currWeapon;
    engine::Ref<KorvelScripts::UiGamePlay> sUiGamePlay;
    // The shot, bolt or reload in progress lets no shot through.
    bool isReadyToFire = false;
    // The pending round-by-round reload step; a shot cancels it.
    engine::RoutineHandle delayedHandle;
    bool isReloading = false;

    // The view whose centre aims.
    engine::Camera* NormalCamera() const;
    void SetNormalCamera(engine::Camera* camera);

    // Fires when ready and past the fire rate; an empty weapon reloads instead.
    void Shoot();
    // After the shot clip: back to idle (a semi-automatic weapon whose shot clip also chambers), else
    // the bolt.
    void PlayBoltOrPumpAnimation();
    // The bolt clip: a casing 0.3 s before its end, ready to fire at its end.
    void Bolt();
    // A pooled casing at the spawn point, pushed to the right and spun.
    void SpawnShell();
    // Starts a reload unless one runs: whole (0.3 s before the reload clip's end) or round by round.
    void Reload();
    // The hit effect of the struck surface's tag, looking along the hit normal.
    void SpawnHitVfx(const engine::RaycastHit& hit);
    // A struck hit zone's creature is frozen and becomes the bullet cameras' target; no damage.
    void ApplyDamageToTarget(const engine::RaycastHit& hit);
    // Nothing.
    void FireActionBullet();
    void FireRaycastBullet();

    void Start() override;

private:
    // One round of the round-by-round reload: a bolt and, after it, the next round, until the clip
    // is full; then idle.
    void ProgressiveReloadStep();
    // Cross-fades to `clip` and returns its length as the clip controller now reports it.
    float CrossFadeFor(const std::string& clip);
    // Runs `action` after `delay` seconds of game time, unless the weapon is gone by then.
    engine::RoutineHandle After(float delay, std::function<void(WeaponHandler&)> action);
};
