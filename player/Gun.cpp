/*
 * Carries one cartridge of the live gun from the trigger to its result. FireCartridge, reached
 * from GunBase::Shoot, either launches copies of the bullet template or casts the pellets first
 * and then settles them one by one, as ordinary damage or as a hand-over to a bullet camera.
 * ActionSlowMotion chooses between those two: CanEnableActionCamOrNot raises it before the rays
 * are cast, PelletStep reads it, and HandOver lowers it again if no bullet could be made.
 * FrameSignals separately keeps the HUD in step with the zoom.
 */
#include "player/Gun.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "classic/AS_Bullet.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/sdk/FlockController.h"
#include "engine/time/Time.h"
#include "framework/AudioManager.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/ActionBullet.h"
#include "player/DemoShooting.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/GunHanddle.h"
#include "player/LegacyBulletCamera.h"
#include "player/MecanimControl.h"
#include "player/bulletRotation.h"
#include "services/AdsManager.h"
#include "ui/UiGamePlay.h"

#include <algorithm>
#include <cmath>
#include <exception>

using KorvelScripts::SO_MainManager;

engine::Ref<Gun> Gun::Instance;
float Gun::MouseSensitiveZoom = 0.5f;

namespace {

// The time scale of the decisive shot's slow motion.
constexpr float kActionTimeScale = 0.02f;

} // namespace

void Gun::Awake() {
    Guarded("wake", [this] { Instance = this; });
    WakeCommon();
}

void Gun::Start() {
    StartCommon();
}

void Gun::DisarmForFrame() {
    // The flag can also be raised from outside through ActiveSlowMotion, so it is dropped each
    // played frame before the crosshair test reads it.
    if (AdsManager::isLowEndDevice) {
        ActionSlowMotion = false;
    }
}

void Gun::FrameSignals() {
    // The two signals are guarded apart, so a failure in the scope ray still lets the crosshair
    // and scope be updated.
    Guarded("scope", [this] { TargetInScope(); });
    Guarded("crosshair", [this] { CrosshairAndScope(); });
}

void Gun::TargetInScope() {
    if (!Zooming) {
        return;
    }
    engine::Ray ray = NormalCamera->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    // When the ray strikes nothing the HUD gets no call at all, neither true nor false.
    if (engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, ShootableLayers)) {
        bool onTarget = hit.collider->GetComponent<KorvelScripts::BodyPart>() != nullptr;
        sUiGamePlay->ShowTargetInScope(onTarget);
    }
}

void Gun::CrosshairAndScope() {
    // The camera test matters during a bullet camera, because HandOver switches this camera off
    // through ShowPlayer(false).
    bool shown = NormalCamera && NormalCamera->enabled() && !Zooming && !ActionSlowMotion &&
                 soMainManager->TempData.IsCrossHairOn;
    if (KorvelScripts::UiGamePlay* hud = sUiGamePlay.get()) {
        hud->DrawCrosshair(shown);
        hud->ShowScope(Zooming);
    }
}

void Gun::EjectShell() {
    KorvelScripts::SO_Vfx* vfx = soVfx.get();
    if (vfx == nullptr || !vfx->SoSniperShell) {
        return; // no shell pool: the shot goes on without a shell
    }
    // Both callers in GunBase test ShellSpawn before they call, so it is used here without a
    // check. A null result from Spawn is ignored by PushShell.
    engine::GameObject* shell = vfx->SoSniperShell->Spawn(ShellSpawn->position(), ShellSpawn->rotation());
    PushShell(shell);
}

void Gun::FireCartridge() {
    engine::FlockController::ScareAll();
    // Template shots cast no rays, so they reach neither the bullet camera nor the duel's miss
    // rule. Ammunition and cooldown are still charged through ApplyPostShotRule.
    if (FiresBulletTemplate) {
        if (FPSController* motor = FPSmotor.get()) {
            motor->stunY = KickPower;
        }
        PlaySound(clsSounds.GunFire);
        for (int pellet = 0; pellet < BulletNum; ++pellet) {
            FireBulletTemplate();
        }
        // Lets the bolt throw a shell again for this cartridge.
        boltout = false;
        if (myMecanimControl) {
            myMecanimControl->Play(clsAnimations.Shoot);
        }
        ApplyPostShotRule();
        return;
    }
    // Only the shot that can kill the level's last target may go to the bullet camera.
    if (soLevel && soMainManager->TempData.TargetsKilled + 1 == soLevel->TotalAnimalsCount() &&
        !AdsManager::isLowEndDevice) {
        // The return value is not needed, since success shows in ActionSlowMotion. With 5 targets
        // in the level, this call is reached when 4 are already counted as killed, not when 3 are.
        CanEnableActionCamOrNot();
    }
    if (FPSController* motor = FPSmotor.get()) {
        motor->stunY = KickPower;
    }
    PlaySound(clsSounds.GunFire);
    if (DemoShooting* effects = demoShootInstance.get()) {
        effects->ThrowEffectsProjectile();
    }
    // Every pellet follows the same centre ray. The bullet camera takes the shot once, from the first
    // pellet, and the others then do nothing.
    std::vector<PelletCast> pellets = CastPellets();
    // By now each ray has been cast, before any pellet does damage, so a kill by the first pellet
    // cannot change what the later rays strike.
    bool handedOver = false;
    for (const PelletCast& pellet : pellets) {
        if (PelletStep(pellet)) {
            handedOver = true;
            break;
        }
    }
    // A shot handed to the bullet camera is still in flight, so it must not be declared a miss
    // here.
    if (!handedOver) {
        EndDuelTurnOnMiss(pellets);
    }
    boltout = false;
    // After a successful hand-over the flag is still up and the shoot clip is skipped. After a
    // failed one HandOver has lowered it, and the clip plays as for an ordinary shot.
    if (!ActionSlowMotion && myMecanimControl) {
        myMecanimControl->Play(clsAnimations.Shoot);
    }
    // Runs for handed-over shots too, so a cartridge is charged once whichever way it went.
    ApplyPostShotRule();
}

bool Gun::CanEnableActionCamOrNot() {
    return ActionCamTest(true, [this](const engine::RaycastHit& hit) {
        float distance = (hit.point - transform()->position()).magnitude();
        if (isDebuggable) {
            engine::Log::Infof("Distance from hit point:  {}", distance);
        }
        if (distance > soMainManager->MinDistanceRequiredToShowActionBullet &&
            hit.collider->gameObject()->GetComponent<KorvelScripts::BodyPart>() != nullptr) {
            ActionSlowMotion = true;
            // Time slows before any bullet exists, which is why HandOver has to put the scale back
            // to 1 when it fails to make one. At 0.02, one real second advances game time by 20
            // milliseconds.
            engine::Time::SetTimeScale(kActionTimeScale);
            return true;
        }
        return false;
    });
}

void Gun::FireBulletTemplate() {
    engine::Camera* view = NormalCamera.get();
    // Ends this pellet quietly. The caller has already played the sound and still charges the
    // cartridge.
    if (view == nullptr || !sAsBullet) {
        return;
    }
    engine::Ray ray = view->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    // The copy starts at the origin of the view ray and not at the muzzle, so it follows the line
    // through the centre of the screen.
    AS_Bullet::Fire(*sAsBullet, ray.origin, engine::Quaternion::LookRotation(ray.direction));
}

bool Gun::PelletStep(const PelletCast& cast) {
    // A struck collider destroyed by an earlier pellet of this shot leaves this one hitting nothing.
    bool hitSomething = static_cast<bool>(cast.collider);
    // The hit is passed on even when its collider is gone, so OrdinaryPellet has to look at
    // hitSomething or part before it touches hit.collider.
    const engine::RaycastHit& hit = cast.hit;
    KorvelScripts::BodyPart* part = hitSomething ? cast.part.get() : nullptr;
    if (ActionSlowMotion) {
        if (part != nullptr) {
            // Assigned even if no creature is found above the zone, which clears a target left
            // over from an earlier shot.
            TargetAICharacter = part->GetComponentInParent<KorvelScripts::AICharacter>();
            if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
                creature->FncFreeze(true);
            }
        }
        if (HandOver(hit)) {
            return true;
        }
        // No bullet could be made: the pellet goes on as an ordinary one.
    }
    OrdinaryPellet(hitSomething, hit, part);
    return false;
}

void Gun::OrdinaryPellet(bool hitSomething, const engine::RaycastHit& hit, KorvelScripts::BodyPart* part) {
    KorvelScripts::SO_Vfx* vfx = soVfx.get();
    bool lowEnd = AdsManager::isLowEndDevice;
    if (hitSomething && !lowEnd && vfx != nullptr && vfx->SoGroundHit &&
        hit.collider->gameObject()->CompareTag("Ground")) {
        vfx->SoGroundHit->Spawn(hit.point, engine::Quaternion::LookRotation(hit.normal));
    }
    // Damage is applied per pellet: three pellets that strike a surviving zone apply
    // sAsBullet->Damage three times.
    if (Bullets && part != nullptr && sAsBullet) {
        part->FncApplyDamage(static_cast<float>(sAsBullet->Damage));
        if (sAsBullet->FleshHitVfx && vfx != nullptr && vfx->SoFleshHit) {
            vfx->SoFleshHit->Spawn(hit.point, engine::Quaternion::LookRotation(hit.normal),
                                   hit.collider->transform());
        }
        KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance();
        if (level != nullptr && level->isMultiplayer) {
            if (TurnManager* turns = engine::FindObjectOfType<TurnManager>()) {
                turns->AlterTurn(part);
            }
        }
    }
    bool rewardedSkin = currWeapon && currWeapon->isRewardedSkin;
    // The flash does not depend on the hit, so a pellet into the air flashes too, and several
    // pellets spawn a flash each.
    if (!lowEnd && MuzzlePoint && !Zooming && !rewardedSkin && vfx != nullptr && vfx->SoSniperMuzzle) {
        vfx->SoSniperMuzzle->Spawn(MuzzlePoint->position(), MuzzlePoint->rotation(), MuzzlePoint.get());
    }
}

void Gun::EndDuelTurnOnMiss(const std::vector<PelletCast>& pellets) {
    KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance();
    // Bullets and sAsBullet are also what OrdinaryPellet needs before it ends a turn, so a gun
    // without them ends no turn by either path.
    if (level == nullptr || !level->isMultiplayer || !Bullets || !sAsBullet) {
        return;
    }
    bool struck = std::any_of(pellets.begin(), pellets.end(),
                              [](const PelletCast& pellet) { return pellet.collider && pellet.part; });
    if (struck) {
        return; // each struck zone has ended the turn already
    }
    // A shot that hits no zone ends the turn too, or a duel with nothing in reach would wait for
    // its time-out on every turn.
    if (TurnManager* turns = engine::FindObjectOfType<TurnManager>()) {
        turns->AlterTurn(nullptr);
    }
}

bool Gun::HandOver(const engine::RaycastHit& hit) {
    // Position and rotation each fall back to the gun's own transform, so a missing muzzle point
    // or camera does not stop the hand-over.
    engine::Vector3 muzzle = MuzzlePoint ? MuzzlePoint->position() : transform()->position();
    engine::Quaternion view = NormalCamera ? NormalCamera->transform()->rotation() : transform()->rotation();
    const engine::Prefab& bulletTemplate = soMainManager->UseNewActionBullet ? sActionBullet : bulletslow;
    engine::GameObject* copy =
        bulletTemplate ? engine::Object::Instantiate(bulletTemplate, muzzle, view) : nullptr;
    ActionBullet* bullet = copy != nullptr ? copy->GetComponent<ActionBullet>() : nullptr;
    // With UseNewActionBullet, a copy that lacks an ActionBullet counts as no bullet and is
    // destroyed below. With the other template any copy is enough.
    bool made = soMainManager->UseNewActionBullet ? bullet != nullptr : copy != nullptr;
    if (!made) {
        // Without a bullet nothing would ever give the shooter back: stay in the ordinary shot.
        engine::Log::Warningf("Gun on '{}': no bullet camera from '{}'; the shot stays ordinary", name(),
                              bulletTemplate.name());
        if (copy != nullptr) {
            Destroy(copy);
        }
        // From here the arming is undone: flag, frozen creature and time scale. PelletStep then
        // treats the same pellet as an ordinary one.
        ActionSlowMotion = false;
        if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
            creature->FncFreeze(false);
        }
        engine::Time::SetTimeScale(1.0f);
        return false;
    }
    // The bullet cameras fly to the frozen creature.
    bulletRotation::SniperTarget =
        TargetAICharacter ? TargetAICharacter->transform() : static_cast<engine::Transform*>(nullptr);
    // Comes before the bullet is launched, so the input is off and IsActionBulletOn is set by the
    // time SpawnActionBullet runs.
    BeginHandOver();
    if (bullet != nullptr) {
        bullet->shooter = this;
        bullet->SpawnActionBullet(hit, MuzzlePoint.get());
    } else if (auto* legacy = copy->GetComponent<LegacyBulletCamera>()) {
        legacy->SetShooter(this);
    }
    // Takes back the isSlowMo that BeginHandOver raised, now that the bullet has been launched.
    isSlowMo = false;
    bool rewardedSkin = currWeapon && currWeapon->isRewardedSkin;
    KorvelScripts::SO_Vfx* vfx = soVfx.get();
    if (!rewardedSkin && MuzzlePoint && vfx != nullptr && vfx->SoSniperMuzzle) {
        vfx->SoSniperMuzzle->Spawn(MuzzlePoint->position(), MuzzlePoint->rotation());
    }
    // RestoreAfterActionBullet is the counterpart that switches both cameras on again.
    ShowPlayer(false);
    return true;
}
