/*
 * Turns a trigger pull into a clip, a sound, effects and one ray through the middle of the view,
 * and runs reloads on the same pattern: cross-fade to a clip, read its length, and leave a delayed
 * action to finish the step. Shoot lowers isReadyToFire, and the action after the shot clip or the
 * bolt raises it again. Shots and reloads share ammoLoaded, isReloading and delayedHandle, which
 * is how a shot can break into a round-by-round reload. Start has to run first, because it opens
 * the weapon for fire and fills the first clip.
 */
#include "player/WeaponHandler.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "framework/AudioManager.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_WeaponSounds.h"
#include "framework/SO_Weapons.h"
#include "player/FPSController.h"
#include "player/MecanimControl.h"
#include "player/bulletRotation.h"
#include "ui/UiGamePlay.h"

#include <cmath>
#include <utility>

using KorvelScripts::SO_PoolObject;

engine::Camera* WeaponHandler::NormalCamera() const {
    return my.MainCamera.get();
}

void WeaponHandler::SetNormalCamera(engine::Camera* camera) {
    my.MainCamera = camera;
}

void WeaponHandler::Start() {
    sUiGamePlay = engine::FindObjectOfType<KorvelScripts::UiGamePlay>();
    isReadyToFire = true;
    ammoLoaded = dynamicProperties.AmmoPerClip;
    my.MecanimControl->CrossFade(animations.Idle);
    soMainManager = KorvelScripts::SO_MainManager::Instance();
    KorvelScripts::SO_Weapons& weapons = *soMainManager->SOs.Weapons;
    currWeapon = weapons.SoWeapons.at(static_cast<std::size_t>(weapons.PrimaryWeaponId()));
}

engine::RoutineHandle WeaponHandler::After(float delay, std::function<void(WeaponHandler&)> action) {
    return engine::RoutineRunner::CallDelayed(
        delay,
        [self = engine::Ref<WeaponHandler>(this), action = std::move(action)] {
            // The reference is resolved when the delay ends, not when the action is queued, so an
            // action whose weapon has gone is dropped.
            if (WeaponHandler* weapon = self.get()) {
                action(*weapon);
            }
        },
        engine::Segment::Update, gameObject());
}

float WeaponHandler::CrossFadeFor(const std::string& clip) {
    // The cross-fade has to come first: the length asked for next is that of the controller's
    // current clip.
    my.MecanimControl->CrossFade(clip);
    return my.MecanimControl->GetCurrentClipLength();
}

// ---------------------------------------------------------------------------------------------
// The shot

void WeaponHandler::Shoot() {
    if (!isReadyToFire) {
        return;
    }
    // Tested before the fire rate, so pulling the trigger on an empty weapon starts the reload
    // without waiting out FireRate.
    if (ammoLoaded < 1) {
        Reload();
        return;
    }
    float now = engine::Time::time();
    // The comparison is strict: with FireRate 0.5 and a shot at 10.0, a pull at 10.5 is still
    // refused and one at 10.6 fires.
    if (!(now > timeFire + dynamicProperties.FireRate)) {
        return;
    }
    // Stops the next step of a round-by-round reload, which would otherwise go on loading and
    // bolting over this shot. Rounds already loaded stay.
    engine::RoutineRunner::Kill(delayedHandle);
    ammoLoaded -= 1;
    timeFire = now;
    isReadyToFire = false;
    isReloading = false;
    if (FPSController* motor = scripts.FpsMotor.get()) {
        motor->stunY = dynamicProperties.KickForce;
    }
    my.MecanimControl->CrossFade(animations.Shoot);
    if (KorvelScripts::AudioManager* audio = KorvelScripts::AudioManager::Instance();
        audio != nullptr && sfx) {
        audio->PlaySfxOtherOneShot(sfx->Fire.get(), 1.0f);
    }
    // Has to follow the cross-fade to the shot clip, since it takes the current clip's length as
    // its delay.
    PlayBoltOrPumpAnimation();
    bool rewardedSkin = currWeapon && currWeapon->isRewardedSkin;
    if (!rewardedSkin && vfx && vfx->SoShotgunMuzzle && my.MuzzleSpawnPoint) {
        vfx->SoShotgunMuzzle->Spawn(my.MuzzleSpawnPoint->position(), my.MuzzleSpawnPoint->rotation());
    }
    engine::Camera* view = NormalCamera();
    // Without a camera the shot still costs a round and plays its clip and sound; it just strikes
    // nothing.
    if (view == nullptr) {
        return;
    }
    engine::Ray ray = view->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, dynamicProperties.ShootRange, my.TargetLayers)) {
        SpawnHitVfx(hit);
        ApplyDamageToTarget(hit);
    }
}

void WeaponHandler::PlayBoltOrPumpAnimation() {
    float clipLength = my.MecanimControl->GetCurrentClipLength();
    After(clipLength, [](WeaponHandler& weapon) {
        // Both conditions must hold to skip the bolt. This branch therefore ejects no casing, as
        // that happens inside Bolt, and it has to make the weapon ready itself.
        if (weapon.staticProperties.EnmFireMode == KorvelScripts::EnumFireModes::SemiAutomatic &&
            weapon.staticProperties.HasSingleAnimationForFireAndBolt) {
            weapon.my.MecanimControl->CrossFade(weapon.animations.Idle);
            weapon.isReadyToFire = true;
        } else {
            weapon.Bolt();
        }
    });
}

void WeaponHandler::Bolt() {
    float clipLength = CrossFadeFor(animations.Bolt);
    // For a bolt clip of 1.0 s the casing flies at 0.7 s and the weapon is ready at 1.0 s.
    After(clipLength - kBeforeClipEnd, [](WeaponHandler& weapon) { weapon.SpawnShell(); });
    After(clipLength, [](WeaponHandler& weapon) { weapon.isReadyToFire = true; });
}

void WeaponHandler::SpawnShell() {
    SO_PoolObject* casings = my.BulletShell.get();
    engine::Transform* spawn = my.ShellSpawnPoint.get();
    if (casings == nullptr || spawn == nullptr) {
        return;
    }
    engine::GameObject* casing = casings->Spawn(spawn->position(), spawn->rotation());
    if (casing == nullptr) {
        return;
    }
    if (auto* body = casing->GetComponent<engine::Rigidbody>()) {
        // A casing from the pool may still carry speed from its last use, which would add to the
        // new push.
        body->SetVelocity(engine::Vector3::zero);
        body->AddForce(spawn->right() * 2.0f);
        engine::Vector3 spin = engine::Random::rotation().eulerAngles();
        // Makes the spin non-negative on each axis: an angle of -90 gives a torque of 900.
        body->AddTorque(engine::Vector3(std::fabs(spin.x), std::fabs(spin.y), std::fabs(spin.z)) * 10.0f);
    }
}

void WeaponHandler::SpawnHitVfx(const engine::RaycastHit& hit) {
    if (!vfx) {
        return;
    }
    engine::GameObject* struck = hit.collider->gameObject();
    // Ground is the fallback for a surface with none of the tags below.
    SO_PoolObject* pool = vfx->SoGroundHit.get();
    if (struck->CompareTag("Animal")) {
        pool = vfx->SoFleshHit.get();
    } else if (struck->CompareTag("Water")) {
        pool = vfx->SoWaterHit.get();
    } else if (struck->CompareTag("Wood")) {
        pool = vfx->SoWoodHit.get();
    }
    if (pool != nullptr) {
        pool->Spawn(hit.point, engine::Quaternion::LookRotation(hit.normal));
    }
}

void WeaponHandler::ApplyDamageToTarget(const engine::RaycastHit& hit) {
    auto* part = hit.collider->gameObject()->GetComponent<KorvelScripts::BodyPart>();
    if (part == nullptr) {
        return;
    }
    // Replaced at each struck body part, even with null when no creature is found above it; a hit
    // on anything else keeps the earlier target.
    TargetAICharacter = part->GetComponentInParent<KorvelScripts::AICharacter>();
    if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
        bulletRotation::SniperTarget = creature->transform();
        creature->FncFreeze(true);
    }
}

void WeaponHandler::FireActionBullet() {}

void WeaponHandler::FireRaycastBullet() {}

// ---------------------------------------------------------------------------------------------
// Reloads

void WeaponHandler::Reload() {
    // Shoot calls this on each pull while the weapon is empty, so repeated pulls must not restart
    // the clip.
    if (isReloading) {
        return;
    }
    isReloading = true;
    float clipLength = CrossFadeFor(animations.Reload);
    if (staticProperties.EnmReloadType == KorvelScripts::EnumReloadTypes::Once) {
        After(clipLength - kBeforeClipEnd, [](WeaponHandler& weapon) {
            weapon.isReloading = false;
            weapon.ammoLoaded += weapon.dynamicProperties.AmmoPerClip;
            // The bolt cross-fades in before the reload clip has ended, and its end makes the
            // weapon ready.
            weapon.Bolt();
        });
        return;
    }
    After(clipLength, [](WeaponHandler& weapon) {
        if (weapon.staticProperties.HasProgressiveEmptyReload) {
            weapon.ProgressiveReloadStep();
        } else {
            weapon.ammoLoaded += 1;
        }
    });
}

void WeaponHandler::ProgressiveReloadStep() {
    // With AmmoPerClip 3 and an empty weapon, three steps load rounds 1, 2 and 3, and a fourth
    // ends the reload and returns to idle.
    if (ammoLoaded < dynamicProperties.AmmoPerClip) {
        // One round per bolt; the step that finds the clip full loads nothing more.
        ammoLoaded += 1;
        Bolt();
        // Bolt has just cross-faded, so this is the bolt clip's length. The handle is kept for
        // Shoot to cancel.
        delayedHandle = After(my.MecanimControl->GetCurrentClipLength(),
                              [](WeaponHandler& weapon) { weapon.ProgressiveReloadStep(); });
        return;
    }
    isReloading = false;
    my.MecanimControl->CrossFade(animations.Idle);
}
