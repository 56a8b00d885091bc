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

// Thresholds of clip progress that the machine compares against.
constexpr float kIdleAfter = 0.9f;
constexpr float kChamberedAfter = 0.9f;
constexpr float kRefilledAfter = 0.8f;
// The time scale of the decisive shot's slow motion.
constexpr float kActionTimeScale = 0.02f;

// Record `name` of the controller, or a MissingReference when it has none of that name.
const AnimationData& NamedRecord(const MecanimControl& control, const std::string& name) {
    MecanimControl::Record record = control.GetAnimationData(name);
    if (!record) {
        throw engine::MissingReference("Gun: the clip controller has no clip '" + name + "'");
    }
    return *record;
}

} // namespace

bool Gun::IsLevelPlaying() const {
    return soMainManager->TempData.IsLevelPlaying;
}

bool Gun::ClipPast(float normalizedTime) const {
    return myMecanimControl->GetCurrentClipNormalizedTime() > normalizedTime;
}

bool Gun::CurrentClipIs(const std::string& clipName) const {
    return myMecanimControl->GetCurrentClipName() == NamedRecord(*myMecanimControl, clipName).clipName;
}

// ---------------------------------------------------------------------------------------------
// Wake and first frame

void Gun::Awake() {
    Guarded("wake", [this] {
        Instance = this;
        soMainManager = SO_MainManager::Instance();
        KorvelScripts::SO_Weapons& weapons = *soMainManager->SOs.Weapons;
        currWeapon = weapons.SoWeapons.at(static_cast<std::size_t>(weapons.PrimaryWeaponId()));
        FPSmotor = transform()->root()->GetComponentInChildren<FPSController>();
        myAudiosource = GetComponent<engine::AudioSource>();
        positionTemp = transform()->localPosition();
        rotationTemp = transform()->localRotation();
        // The weapon starts out of view; the sway raises it to its rest pose.
        transform()->SetLocalPosition(positionTemp - engine::Vector3::up);
    });
}

void Gun::Start() {
    Guarded("first frame", [this] {
        soLevel = soMainManager->SelectedSoLevel();
        // The killed count belongs to the level: it is reset when the level starts, not when a gun
        // (a crossbow taken mid-level) first runs.
        soVfx = soMainManager->SOs.Vfx;
        sUiGamePlay = engine::FindObjectOfType<KorvelScripts::UiGamePlay>();
        sAsBullet = Bullets->GetComponent<AS_Bullet>();
        soMainManager->TempData.IsCrossHairOn = true;
        Zooming = false;
        // On a rig the weapon switcher hands every gun the view's unzoomed field of view; a gun that
        // starts later (the crossbow, switched to while zoomed) must not take the zoomed one.
        if (NormalCamera && transform()->root()->GetComponent<GunHanddle>() == nullptr) {
            fovTemp = NormalCamera->fieldOfView();
        }
        if (AmmoIn > 1) {
            AmmoIn = 1;
        }
        demoShootInstance = DemoShooting::myInstance;
    });
}

// ---------------------------------------------------------------------------------------------
// The frame

void Gun::Update() {
    Guarded("frame", [this] {
        Guarded("sway", [this] { WeaponPositionAndSway(); });
        if (!IsLevelPlaying()) {
            return;
        }
        if (AdsManager::isLowEndDevice) {
            ActionSlowMotion = false;
        }
        Guarded("hide", [this] { HideGunWhileZoomed(); });
        if (!myMecanimControl || !Active) {
            return;
        }
        Guarded("machine", [this] { FiringMachineStep(); });
        Guarded("sensitivity", [this] { LookSensitivity(); });
        Guarded("zoom", [this] { ZoomEasing(); });
        Guarded("pitch", [this] { AudioPitch(); });
        Guarded("scope", [this] { TargetInScope(); });
        Guarded("crosshair", [this] { CrosshairAndScope(); });
    });
}

void Gun::WeaponPositionAndSway() {
    if (!FPSmotor || !Active || !IsLevelPlaying()) {
        return;
    }
    engine::Ref<engine::CharacterController> body = FPSmotor->GetComponent<engine::CharacterController>();
    float speed = engine::Mathf::Clamp(body->velocity().magnitude() * 0.5f, 0.0f, 10.0f);
    float frequency = 1.0f;
    float amplitude = 0.1f;
    if (speed > 2.0f) {
        frequency = 1.4f;
        amplitude = 0.2f;
    } else if (speed < 1.0f) {
        frequency = 0.0f;
        amplitude = 0.05f;
    }
    float t = engine::Time::time();
    float a = std::cos(frequency * t * 10.0f);
    float b = std::sin(frequency * t * 5.0f);
    // Sway follows the physics step, not the frame, so it looks the same at any frame rate.
    float step = engine::Time::fixedDeltaTime();
    engine::Transform* self = transform();
    engine::Vector3 target = positionTemp + engine::Vector3(amplitude * b * 0.2f, amplitude * a * 0.3f, 0.0f);
    self->SetLocalPosition(
        engine::Vector3::Lerp(self->localPosition(), target, engine::Mathf::Clamp(step * 4.0f, 0.0f, 1.0f)));
    engine::Vector3 lag(FPSmotor->rotationDif.x, FPSmotor->rotationDif.y, FPSmotor->direction.x * 7.0f);
    engine::Quaternion rest = engine::Quaternion::Euler(rotationTemp.eulerAngles() + lag);
    self->SetLocalRotation(engine::Quaternion::Slerp(self->localRotation(), rest, step * 3.0f));
}

void Gun::HideGunWhileZoomed() {
    if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled()) {
        FPSmotor->HideGun(!Zooming);
    }
}

void Gun::LookSensitivity() {
    if (!FPSmotor) {
        return;
    }
    float multiplier = Zooming ? MouseSensitiveZoom : MouseSensitive;
    FPSmotor->sensitivityXMult = multiplier;
    FPSmotor->sensitivityYMult = multiplier;
    FPSmotor->Noise = Zooming;
}

void Gun::ZoomEasing() {
    // A tenth of the gap per frame, not per second.
    if (Zooming) {
        if (ZoomFOVLists.empty()) {
            return;
        }
        float target = ZoomFOVLists.at(static_cast<std::size_t>(IndexZoom));
        MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * target;
        NormalCamera->SetFieldOfView(engine::Mathf::Lerp(NormalCamera->fieldOfView(), target, 0.1f));
    } else {
        NormalCamera->SetFieldOfView(engine::Mathf::Lerp(NormalCamera->fieldOfView(), fovTemp, 0.1f));
    }
}

void Gun::AudioPitch() {
    if (engine::AudioSource* source = myAudiosource.get()) {
        source->pitch = std::max(engine::Time::timeScale(), 0.5f);
    }
}

void Gun::TargetInScope() {
    if (!Zooming) {
        return;
    }
    engine::Ray ray = NormalCamera->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, ShootableLayers)) {
        bool onTarget = hit.collider->GetComponent<KorvelScripts::BodyPart>() != nullptr;
        sUiGamePlay->ShowTargetInScope(onTarget);
    }
}

void Gun::CrosshairAndScope() {
    bool shown = NormalCamera && NormalCamera->enabled() && !Zooming && !ActionSlowMotion &&
                 soMainManager->TempData.IsCrossHairOn;
    if (KorvelScripts::UiGamePlay* hud = sUiGamePlay.get()) {
        hud->DrawCrosshair(shown);
        hud->ShowScope(Zooming);
    }
}

// ---------------------------------------------------------------------------------------------
// The firing machine

void Gun::FiringMachineStep() {
    MecanimControl& clips = *myMecanimControl;
    switch (gunState) {
    case kReady:
        if (AmmoIn > 0) {
            if (ClipPast(kIdleAfter) && !CurrentClipIs(clsAnimations.Idle)) {
                clips.CrossFade(clsAnimations.Idle);
            }
        } else if (Clip <= 0) {
            gunState = kReloadCheck;
        } else {
            if (isBoltActionWeapon) {
                clips.CrossFade(clsAnimations.Bolt);
            }
            gunState = kChamber;
            if (FPSmotor && Zooming) {
                FPSmotor->localCameraRotationOffset = engine::Vector3(0.0f, 0.0f, 20.0f);
                FPSmotor->stunY = 0.2f;
            }
            if (isBoltActionWeapon) {
                PlaySound(clsSounds.BoltStart);
            }
            Clip -= 1;
        }
        break;
    case kCooldown:
        if (engine::Time::time() >= cooldowntime + CooldownTime) {
            gunState = kReady;
        }
        break;
    case kChamber:
        if (!isBoltActionWeapon) {
            CompleteChambering();
            break;
        }
        clips.Play();
        if (ClipPast(BoltTime) && !AdsManager::isLowEndDevice && ShellSpawn && !boltout) {
            EjectShell();
            boltout = true;
            if (FPSmotor && Zooming) {
                FPSmotor->localCameraRotationOffset = engine::Vector3(0.0f, 0.0f, -5.0f);
                FPSmotor->stunY = 0.1f;
            }
        }
        if (ClipPast(kChamberedAfter)) {
            CompleteChambering();
        }
        break;
    case kReloadCheck:
        if (clips.HasAnimationClip(clsAnimations.Reload) && (AmmoPack > 0 || InfinityAmmo)) {
            clips.CrossFade(clsAnimations.Reload);
            bulletsLoaded = 0;
            gunState = kRefill;
            Zooming = false;
            PlaySound(clsSounds.ReloadStart);
        } else {
            gunState = kReady;
        }
        break;
    case kRefill:
        if (!clips.HasAnimationClip(clsAnimations.Reload)) {
            gunState = kReady;
            break;
        }
        if (isBoltActionWeapon && bulletsLoaded == 0 && !CurrentClipIs(clsAnimations.Reload)) {
            clips.CrossFade(clsAnimations.Reload);
        }
        if (ClipPast(kRefilledAfter)) {
            if (bulletsLoaded >= ClipSize || isBoltActionWeapon) {
                ApplyRefillRule();
                gunState = kReady;
                if (Clip > 0) {
                    clips.CrossFade(clsAnimations.Idle);
                    PlaySound(clsSounds.ReloadEnd);
                }
            } else if (bulletsLoaded == 0 && !isPlayingAnimationRepeatedly) {
                reloadRoutine = StartCoroutine(RepeatWeaponReload(0.0f));
            }
        }
        break;
    default:
        break;
    }
}

void Gun::CompleteChambering() {
    gunState = kReady;
    AmmoIn = 1;
    myMecanimControl->CrossFade(clsAnimations.Idle);
    PlaySound(clsSounds.BoltEnd);
}

void Gun::ApplyRefillRule() {
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else if (AmmoPack >= ClipSize) {
        Clip = ClipSize;
        AmmoPack -= ClipSize;
    } else {
        Clip = AmmoPack;
        AmmoPack = 0;
    }
}

engine::Routine Gun::RepeatWeaponReload(float delay) {
    if (bulletsLoaded < ClipSize) {
        isPlayingAnimationRepeatedly = true;
        co_await engine::Wait(delay);
        bulletsLoaded += 1;
        PlaySound(clsSounds.BoltStart);
        myMecanimControl->CrossFade(clsAnimations.Bolt);
        reloadRoutine = StartCoroutine(RepeatWeaponReload(myMecanimControl->GetCurrentClipLength()));
        isPlayingAnimationRepeatedly = false;
        co_return;
    }
    WeaponReloadComplete();
    co_await engine::NextFrame();
}

void Gun::OnEnable() {
    Guarded("activation", [this] {
        // A shell-by-shell reload dies with the gun's object; back on, the gun goes on inserting
        // shells instead of waiting in its refill state for a routine that no longer runs.
        if (gunState != kRefill || isBoltActionWeapon || reloadRoutine.IsRunning() || !myMecanimControl) {
            return;
        }
        isPlayingAnimationRepeatedly = false;
        if (bulletsLoaded > 0) {
            reloadRoutine = StartCoroutine(RepeatWeaponReload(0.0f));
        }
    });
}

void Gun::WeaponReloadComplete() {
    Guarded("reload completion", [this] {
        // Only a reload still in its refill state completes here: when the refill state finished the
        // reload first, a late shell routine must not draw on the reserve a second time.
        if (gunState != kRefill || !ClipPast(kRefilledAfter)) {
            return;
        }
        ApplyRefillRule();
        gunState = kReady;
        if (Clip > 0) {
            myMecanimControl->CrossFade(clsAnimations.Idle);
            PlaySound(clsSounds.ReloadEnd);
        }
    });
}

void Gun::ApplyPostShotRule() {
    float now = engine::Time::time();
    timefire = now;
    cooldowntime = now;
    if (SemiAuto) {
        if (!AdsManager::isLowEndDevice && ShellSpawn) {
            EjectShell();
        }
        if (Clip >= 1) {
            Clip -= 1;
            AmmoIn = 1;
        } else {
            gunState = kReloadCheck; // the fired cartridge's place stays counted in the chamber
        }
    } else {
        gunState = kCooldown;
        AmmoIn -= 1;
    }
    if (Clip <= 0) {
        gunState = kReloadCheck;
    }
}

void Gun::EjectShell() {
    KorvelScripts::SO_Vfx* vfx = soVfx.get();
    if (vfx == nullptr || !vfx->SoSniperShell) {
        return; // no shell pool: the shot goes on without a shell
    }
    engine::GameObject* shell = vfx->SoSniperShell->Spawn(ShellSpawn->position(), ShellSpawn->rotation());
    if (shell == nullptr) {
        return;
    }
    if (engine::Rigidbody* body = shell->GetComponent<engine::Rigidbody>()) {
        body->AddForce(ShellSpawn->right() * 2.0f);
        body->AddTorque(engine::Random::rotation().eulerAngles() * 10.0f);
    }
}

void Gun::PlaySound(const engine::Ref<engine::AudioClip>& clip) {
    if (!myAudiosource || !clip) {
        return;
    }
    if (KorvelScripts::AudioManager* audio = KorvelScripts::AudioManager::Instance()) {
        audio->PlaySfxOtherOneShot(clip.get(), 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// The shot

void Gun::Shoot() {
    if (!Active || !IsLevelPlaying()) {
        return;
    }
    if (AdsManager::isLowEndDevice) {
        ActionSlowMotion = false;
    }
    if (!(engine::Time::time() > timefire + FireRate) || gunState != kReady) {
        return;
    }
    if (AmmoIn > 0) {
        FireCartridge();
    }
    if (Clip <= 0) {
        gunState = kReloadCheck;
    }
}

void Gun::FireCartridge() {
    engine::FlockController::ScareAll();
    if (FiresBulletTemplate) {
        if (FPSController* motor = FPSmotor.get()) {
            motor->stunY = KickPower;
        }
        PlaySound(clsSounds.GunFire);
        for (int pellet = 0; pellet < BulletNum; ++pellet) {
            FireBulletTemplate();
        }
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
        CanEnableActionCamOrNot();
    }
    if (FPSController* motor = FPSmotor.get()) {
        motor->stunY = KickPower;
    }
    PlaySound(clsSounds.GunFire);
    if (DemoShooting* effects = demoShootInstance.get()) {
        effects->ThrowEffectsProjectile();
    }
    // Every pellet follows the same centre ray, and all of them are cast before any strikes: a kill
    // by the first pellet turns the creature's colliders off, and the later pellets of the same shot
    // must not pass through to what stands behind it. The bullet camera takes the shot once, from the
    // first pellet, and the others then do nothing.
    std::vector<PelletCast> pellets;
    pellets.reserve(static_cast<std::size_t>(std::max(BulletNum, 0)));
    for (int pellet = 0; pellet < BulletNum; ++pellet) {
        pellets.push_back(CastPellet());
    }
    bool handedOver = false;
    for (const PelletCast& pellet : pellets) {
        if (PelletStep(pellet)) {
            handedOver = true;
            break;
        }
    }
    if (!handedOver) {
        EndDuelTurnOnMiss(pellets);
    }
    boltout = false;
    if (!ActionSlowMotion && myMecanimControl) {
        myMecanimControl->Play(clsAnimations.Shoot);
    }
    ApplyPostShotRule();
}

bool Gun::CanEnableActionCamOrNot() {
    try {
        engine::RaycastHit hit;
        if (!CentreRay(hit)) {
            return false;
        }
        engine::GameObject* struck = hit.collider->gameObject();
        if (isDebuggable) {
            engine::Log::Info("Hit GO Name:  " + struck->name());
        }
        float distance = (hit.point - transform()->position()).magnitude();
        if (isDebuggable) {
            engine::Log::Infof("Distance from hit point:  {}", distance);
        }
        if (distance > soMainManager->MinDistanceRequiredToShowActionBullet &&
            struck->GetComponent<KorvelScripts::BodyPart>() != nullptr) {
            ActionSlowMotion = true;
            engine::Time::SetTimeScale(kActionTimeScale);
            return true;
        }
        return false;
    } catch (const std::exception& error) {
        LogFailure("bullet-camera test", error.what());
    } catch (...) {
        LogFailure("bullet-camera test", "unknown error");
    }
    return false;
}

void Gun::FireBulletTemplate() {
    engine::Camera* view = NormalCamera.get();
    if (view == nullptr || !sAsBullet) {
        return;
    }
    engine::Ray ray = view->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    AS_Bullet::Fire(*sAsBullet, ray.origin, engine::Quaternion::LookRotation(ray.direction));
}

bool Gun::CentreRay(engine::RaycastHit& hit) const {
    engine::Camera* view = NormalCamera.get();
    if (view == nullptr) {
        return false;
    }
    engine::Ray ray = view->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    return engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, ShootableLayers);
}

Gun::PelletCast Gun::CastPellet() const {
    PelletCast cast;
    if (CentreRay(cast.hit)) {
        cast.collider = cast.hit.collider;
        cast.part = cast.hit.collider->gameObject()->GetComponent<KorvelScripts::BodyPart>();
    }
    return cast;
}

bool Gun::PelletStep(const PelletCast& cast) {
    // A struck collider destroyed by an earlier pellet of this shot leaves this one hitting nothing.
    bool hitSomething = static_cast<bool>(cast.collider);
    const engine::RaycastHit& hit = cast.hit;
    KorvelScripts::BodyPart* part = hitSomething ? cast.part.get() : nullptr;
    if (ActionSlowMotion) {
        if (part != nullptr) {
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
    if (!lowEnd && MuzzlePoint && !Zooming && !rewardedSkin && vfx != nullptr && vfx->SoSniperMuzzle) {
        vfx->SoSniperMuzzle->Spawn(MuzzlePoint->position(), MuzzlePoint->rotation(), MuzzlePoint.get());
    }
}

void Gun::EndDuelTurnOnMiss(const std::vector<PelletCast>& pellets) {
    KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance();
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
    engine::Vector3 muzzle = MuzzlePoint ? MuzzlePoint->position() : transform()->position();
    engine::Quaternion view = NormalCamera ? NormalCamera->transform()->rotation() : transform()->rotation();
    const engine::Prefab& bulletTemplate = soMainManager->UseNewActionBullet ? sActionBullet : bulletslow;
    engine::GameObject* copy =
        bulletTemplate ? engine::Object::Instantiate(bulletTemplate, muzzle, view) : nullptr;
    ActionBullet* bullet = copy != nullptr ? copy->GetComponent<ActionBullet>() : nullptr;
    bool made = soMainManager->UseNewActionBullet ? bullet != nullptr : copy != nullptr;
    if (!made) {
        // Without a bullet nothing would ever give the shooter back: stay in the ordinary shot.
        engine::Log::Warningf("Gun on '{}': no bullet camera from '{}'; the shot stays ordinary", name(),
                              bulletTemplate.name());
        if (copy != nullptr) {
            Destroy(copy);
        }
        ActionSlowMotion = false;
        if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
            creature->FncFreeze(false);
        }
        engine::Time::SetTimeScale(1.0f);
        return false;
    }
    if (FPSInputController* input = InputMapper()) {
        input->SetEnabled(false);
    }
    Zooming = true;
    // The bullet cameras fly to the frozen creature.
    bulletRotation::SniperTarget =
        TargetAICharacter ? TargetAICharacter->transform() : static_cast<engine::Transform*>(nullptr);
    if (KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance()) {
        level->EnableDisableObj(false);
    }
    Guarded("hiding the touch controls", [] {
        if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
            hud->ShowTouchControlsCanvas(false);
        }
    });
    isSlowMo = true;
    soMainManager->TempData.IsActionBulletOn = true;
    if (bullet != nullptr) {
        bullet->shooter = this;
        bullet->SpawnActionBullet(hit, MuzzlePoint.get());
    } else if (auto* legacy = copy->GetComponent<LegacyBulletCamera>()) {
        legacy->SetShooter(this);
    }
    isSlowMo = false;
    bool rewardedSkin = currWeapon && currWeapon->isRewardedSkin;
    KorvelScripts::SO_Vfx* vfx = soVfx.get();
    if (!rewardedSkin && MuzzlePoint && vfx != nullptr && vfx->SoSniperMuzzle) {
        vfx->SoSniperMuzzle->Spawn(MuzzlePoint->position(), MuzzlePoint->rotation());
    }
    ShowPlayer(false);
    return true;
}

FPSInputController* Gun::InputMapper() {
    if (!inputControl) {
        inputControl = transform()->root()->GetComponent<FPSInputController>();
    }
    return inputControl.get();
}

// ---------------------------------------------------------------------------------------------
// Operations other components call

void Gun::Zoom() {
    Zooming = !Zooming;
}

void Gun::ZoomToggle() {
    Zooming = true;
    int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (IndexZoom < last) {
        IndexZoom += 1;
    } else {
        Zooming = false;
        IndexZoom = 0;
    }
}

void Gun::ZoomDelta(int plus) {
    if (!Active) {
        return;
    }
    int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus > 0) {
        if (IndexZoom < last) {
            IndexZoom += 1;
        }
    } else if (IndexZoom > 0) {
        IndexZoom -= 1;
    }
}

void Gun::Reload() {
    if (gunState != kReady) {
        return;
    }
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadCheck;
}

void Gun::ShowPlayer(bool isOn) {
    if (engine::Camera* view = NormalCamera.get()) {
        view->SetEnabled(isOn);
    }
    if (engine::Camera* weapon = GunCamera.get()) {
        weapon->SetEnabled(isOn);
    }
}

void Gun::DisableZoomForActionCam() {
    Zooming = false;
}

engine::Camera* Gun::ShooterView() const {
    return NormalCamera.get();
}

void Gun::ReleaseActionTarget() {
    ActionSlowMotion = false;
    if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
        creature->FncFreeze(false);
    }
}

void Gun::RestoreAfterActionBullet() {
    SetEar(NormalCamera.get(), true);
    ActionSlowMotion = false;
    // In the duel the slow-motion bullet's arrival has ended the turn, and the turn logic gives the
    // controls to whoever plays next; switching the input back on here would hand it to the player
    // on the rival's turn.
    KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance();
    bool turnsDecide = level != nullptr && level->isMultiplayer && soMainManager &&
                       soMainManager->UseNewActionBullet &&
                       engine::FindObjectOfType<TurnManager>() != nullptr;
    if (FPSInputController* input = InputMapper(); input != nullptr && !turnsDecide) {
        input->SetEnabled(true);
    }
    ShowPlayer(true);
    DisableZoomForActionCam();
}

void Gun::SetActive(bool active) {
    Active = active;
    gameObject()->SetActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform()->SetLocalPosition(positionTemp - engine::Vector3::up);
    if (engine::Camera* view = NormalCamera.get()) {
        view->SetFieldOfView(fovTemp);
    }
}

void Gun::ActiveSlowMotion() {
    ActionSlowMotion = true;
    isSlowMo = true;
    soMainManager->TempData.CurvyPathEnd = false;
}
