/*
 * Runs a gun as a state machine that Update advances once per frame. From kReady an empty chamber
 * leads to kChamber, or to kReloadCheck and kRefill if the magazine is empty too, and these lead
 * back to kReady. Shoot fires from kReady alone, through the subclass's FireCartridge;
 * ApplyPostShotRule then books the spent round. AmmoIn counts the chamber, Clip the magazine and
 * AmmoPack the reserve. WakeCommon has to run before StartCommon and the first frame, because it
 * supplies the global state and the rest pose they use.
 */
#include "player/GunBase.h"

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
#include "engine/time/Time.h"
#include "framework/AudioManager.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/DemoShooting.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/GunHanddle.h"
#include "player/MecanimControl.h"
#include "services/AdsManager.h"
#include "ui/UiGamePlay.h"

#include <algorithm>
#include <cmath>

using KorvelScripts::SO_MainManager;

namespace {

// Thresholds of clip progress that the machine compares against.
constexpr float kIdleAfter = 0.9f;
constexpr float kChamberedAfter = 0.9f;
constexpr float kRefilledAfter = 0.8f;

// Record `name` of the controller, or a MissingReference when it has none of that name.
const AnimationData& NamedRecord(const MecanimControl& control, const std::string& name) {
    MecanimControl::Record record = control.GetAnimationData(name);
    if (!record) {
        // Ends the caller's guarded step with the clip's name in the message, instead of comparing
        // against an absent record.
        throw engine::MissingReference("Gun: the clip controller has no clip '" + name + "'");
    }
    return *record;
}

} // namespace

bool GunBase::IsLevelPlaying() const {
    return soMainManager->TempData.IsLevelPlaying;
}

bool GunBase::ClipPast(float normalizedTime) const {
    // Measures whichever clip is current, not a named one, so a state that waits on it depends on
    // its own clip having been started. The comparison is strict: progress of exactly 0.9 is not
    // past 0.9.
    return myMecanimControl->GetCurrentClipNormalizedTime() > normalizedTime;
}

bool GunBase::CurrentClipIs(const std::string& clipName) const {
    return myMecanimControl->GetCurrentClipName() == NamedRecord(*myMecanimControl, clipName).clipName;
}

void GunBase::Update() {
    Guarded("frame", [this] {
        Guarded("sway", [this] { WeaponPositionAndSway(); });
        if (!IsLevelPlaying()) {
            return;
        }
        DisarmForFrame();
        Guarded("hide", [this] { HideGunWhileZoomed(); });
        // An inactive gun, or one without a clip controller, stops here and gets no firing, zoom
        // easing or HUD signals.
        if (!myMecanimControl || !Active) {
            return;
        }
        Guarded("machine", [this] { FiringMachineStep(); });
        Guarded("sensitivity", [this] { LookSensitivity(); });
        Guarded("zoom", [this] { ZoomEasing(); });
        Guarded("pitch", [this] { AudioPitch(); });
        // Comes last so that the HUD shows the zoom as this frame's machine step left it; starting
        // a reload drops the zoom.
        FrameSignals();
    });
}

void GunBase::WeaponPositionAndSway() {
    if (!FPSmotor || !Active || !IsLevelPlaying()) {
        return;
    }
    engine::Ref<engine::CharacterController> body = FPSmotor->GetComponent<engine::CharacterController>();
    // Half the body's speed, capped at 10. Moving at 5 gives 2.5 and the strong sway, at 3 gives
    // 1.5 and the default one, at 1 gives 0.5 and the still pose.
    float speed = engine::Mathf::Clamp(body->velocity().magnitude() * 0.5f, 0.0f, 10.0f);
    float frequency = 1.0f;
    float amplitude = 0.1f;
    if (speed > 2.0f) {
        frequency = 1.4f;
        amplitude = 0.2f;
    } else if (speed < 1.0f) {
        // Zero frequency stops the waves: a becomes 1 and b becomes 0, so the gun settles 0.05 * 1
        // * 0.3 = 0.015 above its rest position.
        frequency = 0.0f;
        amplitude = 0.05f;
    }
    float t = engine::Time::time();
    // The vertical wave a runs at twice the rate of the sideways wave b, so the gun bobs twice for
    // each full swing from side to side.
    float a = std::cos(frequency * t * 10.0f);
    float b = std::sin(frequency * t * 5.0f);
    // Sway follows the physics step, not the frame, so it looks the same at any frame rate.
    float step = engine::Time::fixedDeltaTime();
    engine::Transform* self = transform();
    engine::Vector3 target = positionTemp + engine::Vector3(amplitude * b * 0.2f, amplitude * a * 0.3f, 0.0f);
    self->SetLocalPosition(
        engine::Vector3::Lerp(self->localPosition(), target, engine::Mathf::Clamp(step * 4.0f, 0.0f, 1.0f)));
    // A direction.x of 1 adds 7 degrees of roll to the rest rotation. The slerp below only moves
    // part of the way there, which makes the gun trail behind the view.
    engine::Vector3 lag(FPSmotor->rotationDif.x, FPSmotor->rotationDif.y, FPSmotor->direction.x * 7.0f);
    engine::Quaternion rest = engine::Quaternion::Euler(rotationTemp.eulerAngles() + lag);
    self->SetLocalRotation(engine::Quaternion::Slerp(self->localRotation(), rest, step * 3.0f));
}

void GunBase::HideGunWhileZoomed() {
    if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled()) {
        // Receives false while zoomed and true otherwise. It is sent each played frame that the
        // camera is on, so code that changes Zooming need not call it.
        FPSmotor->HideGun(!Zooming);
    }
}

void GunBase::LookSensitivity() {
    if (!FPSmotor) {
        return;
    }
    // ZoomEasing runs after this step, so the zoomed multiplier used here is the one written on an
    // earlier frame.
    float multiplier = Zooming ? ZoomSensitivity() : MouseSensitive;
    FPSmotor->sensitivityXMult = multiplier;
    FPSmotor->sensitivityYMult = multiplier;
    FPSmotor->Noise = Zooming;
}

void GunBase::ZoomEasing() {
    // A tenth of the gap per frame, not per second.
    if (Zooming) {
        if (ZoomFOVLists.empty()) {
            return;
        }
        float target = ZoomFOVLists.at(static_cast<std::size_t>(IndexZoom));
        // A narrower view turns more slowly: with MouseSensitive at 1 and a target of 20, the
        // multiplier is 0.16 / 10 * 20 = 0.32.
        ZoomSensitivity() = MouseSensitive * 0.16f / 10.0f * target;
        // From a view of 60 towards a target of 20, the first frame gives 56 and the second 52.4.
        NormalCamera->SetFieldOfView(engine::Mathf::Lerp(NormalCamera->fieldOfView(), target, 0.1f));
    } else {
        NormalCamera->SetFieldOfView(engine::Mathf::Lerp(NormalCamera->fieldOfView(), fovTemp, 0.1f));
    }
}

void GunBase::AudioPitch() {
    if (engine::AudioSource* source = myAudiosource.get()) {
        // Sound deepens with slow motion, but no further than half pitch: a time scale of 0.02
        // still gives 0.5.
        source->pitch = std::max(engine::Time::timeScale(), 0.5f);
    }
}

void GunBase::FiringMachineStep() {
    MecanimControl& clips = *myMecanimControl;
    switch (gunState) {
    // The gun rests here while a round is chambered. Shoot and Reload are accepted in this state
    // alone.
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
                // Chambering disturbs a zoomed view: 20 on the z axis here and, for a bolt-action
                // gun, -5 when the shell leaves.
                FPSmotor->localCameraRotationOffset = engine::Vector3(0.0f, 0.0f, 20.0f);
                FPSmotor->stunY = 0.2f;
            }
            if (isBoltActionWeapon) {
                PlaySound(clsSounds.BoltStart);
            }
            // The round leaves the magazine now but enters the chamber in CompleteChambering. From
            // Clip 5 and AmmoIn 0 it goes to 4 and 0, then to 4 and 1.
            Clip -= 1;
        }
        break;
    case kCooldown:
        // cooldowntime is the moment of the shot and CooldownTime the length of the wait: fired at
        // 10 with a length of 0.5, the gun is ready from 10.5 on.
        if (engine::Time::time() >= cooldowntime + CooldownTime) {
            gunState = kReady;
        }
        break;
    case kChamber:
        // Without a bolt there is no clip to wait for, so the round is chambered on the first step
        // in this state.
        if (!isBoltActionWeapon) {
            CompleteChambering();
            break;
        }
        clips.Play();
        // The clip stays past BoltTime for many frames, and boltout keeps that to one shell.
        if (ClipPast(BoltTime) && !AdsManager::isLowEndDevice && ShellSpawn && !boltout) {
            EjectShell();
            boltout = true;
            if (FPSmotor && Zooming) {
                FPSmotor->localCameraRotationOffset = engine::Vector3(0.0f, 0.0f, -5.0f);
                FPSmotor->stunY = 0.1f;
            }
        }
        // Chambering depends on the clip's progress alone, so a gun that ejects no shell is not
        // held up.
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
            // A gun with chamber, magazine and reserve empty alternates between kReady and
            // kReloadCheck, so rounds added to AmmoPack later start a reload without a new
            // request.
            gunState = kReady;
        }
        break;
    case kRefill:
        if (!clips.HasAnimationClip(clsAnimations.Reload)) {
            gunState = kReady;
            break;
        }
        // Starts the reload clip again if another clip has taken its place, because the progress
        // test below measures whatever is current.
        if (isBoltActionWeapon && bulletsLoaded == 0 && !CurrentClipIs(clsAnimations.Reload)) {
            clips.CrossFade(clsAnimations.Reload);
        }
        if (ClipPast(kRefilledAfter)) {
            // A bolt-action gun refills in one go at the end of its reload clip. Other guns count
            // rounds in through RepeatWeaponReload first.
            if (bulletsLoaded >= ClipSize || isBoltActionWeapon) {
                ApplyRefillRule();
                gunState = kReady;
                if (Clip > 0) {
                    clips.CrossFade(clsAnimations.Idle);
                    PlaySound(clsSounds.ReloadEnd);
                }
            } else if (bulletsLoaded == 0 && !isPlayingAnimationRepeatedly) {
                // The routine raises isPlayingAnimationRepeatedly first and then counts
                // bulletsLoaded up from 0, so one condition or the other blocks a second start.
                reloadRoutine = StartCoroutine(RepeatWeaponReload(0.0f));
            }
        }
        break;
    default:
        break;
    }
}

void GunBase::CompleteChambering() {
    gunState = kReady;
    // Set and not added to, since the chamber holds one round.
    AmmoIn = 1;
    myMecanimControl->CrossFade(clsAnimations.Idle);
    PlaySound(clsSounds.BoltEnd);
}

void GunBase::ApplyRefillRule() {
    // Clip is overwritten, not topped up. With ClipSize 5 and AmmoPack 7, the first refill gives
    // Clip 5 and leaves 2, and the next gives Clip 2 and leaves 0.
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

engine::Routine GunBase::RepeatWeaponReload(float delay) {
    // Each run counts in one round and starts the next run. With ClipSize 3, three runs insert and
    // the fourth completes the reload. bulletsLoaded only paces this; the rounds themselves move
    // in ApplyRefillRule.
    if (bulletsLoaded < ClipSize) {
        isPlayingAnimationRepeatedly = true;
        co_await engine::Wait(delay);
        bulletsLoaded += 1;
        PlaySound(clsSounds.BoltStart);
        myMecanimControl->CrossFade(clsAnimations.Bolt);
        // The current clip's length becomes the next run's delay. Storing the successor lets
        // OnEnable see whether the chain is still running.
        reloadRoutine = StartCoroutine(RepeatWeaponReload(myMecanimControl->GetCurrentClipLength()));
        isPlayingAnimationRepeatedly = false;
        co_return;
    }
    WeaponReloadComplete();
    co_await engine::NextFrame();
}

void GunBase::OnEnable() {
    Guarded("activation", [this] {
        // A shell-by-shell reload dies with the gun's object; back on, the gun goes on inserting
        // shells instead of waiting in its refill state for a routine that no longer runs.
        if (gunState != kRefill || isBoltActionWeapon || reloadRoutine.IsRunning() || !myMecanimControl) {
            return;
        }
        // A routine stopped during its wait leaves this flag up, and the refill state would then
        // refuse to start a new one.
        isPlayingAnimationRepeatedly = false;
        // With nothing inserted yet, the refill state starts the routine itself. From one round on
        // it no longer does, so the chain is resumed here at the count it had reached.
        if (bulletsLoaded > 0) {
            reloadRoutine = StartCoroutine(RepeatWeaponReload(0.0f));
        }
    });
}

void GunBase::WeaponReloadComplete() {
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

void GunBase::ApplyPostShotRule() {
    float now = engine::Time::time();
    // timefire feeds the FireRate test in Shoot, and cooldowntime feeds the kCooldown state.
    timefire = now;
    cooldowntime = now;
    if (SemiAuto) {
        if (!AdsManager::isLowEndDevice && ShellSpawn) {
            EjectShell();
        }
        // A semi-automatic gun chambers the next round at once: Clip 5 and AmmoIn 1 become 4 and
        // 1, and the state stays kReady without a visit to kChamber.
        if (Clip >= 1) {
            Clip -= 1;
            AmmoIn = 1;
        } else {
            gunState = kReloadCheck; // the fired cartridge's place stays counted in the chamber
        }
    } else {
        // Here Clip is left alone. The chamber empties, and the next round is drawn from the
        // magazine by the machine once the cooldown is over.
        gunState = kCooldown;
        AmmoIn -= 1;
    }
    // Overrides kCooldown, so a shot that leaves the magazine empty goes to the reload check
    // without waiting.
    if (Clip <= 0) {
        gunState = kReloadCheck;
    }
}

void GunBase::Shoot() {
    if (!Active || (ShotNeedsPlayedLevel() && !IsLevelPlaying())) {
        return;
    }
    if (AdsManager::isLowEndDevice) {
        ActionSlowMotion = false;
    }
    // After a shot at 10 with a FireRate of 0.5, the next one has to come later than 10.5.
    // Cooldown, chambering and reloading refuse it as well.
    if (!(engine::Time::time() > timefire + FireRate) || gunState != kReady) {
        return;
    }
    if (AmmoIn > 0) {
        FireCartridge();
    }
    // Also reached when nothing was fired, so pulling the trigger on an empty gun asks for a
    // reload.
    if (Clip <= 0) {
        gunState = kReloadCheck;
    }
}

void GunBase::PushShell(engine::GameObject* shell) const {
    if (shell == nullptr) {
        return;
    }
    if (engine::Rigidbody* body = shell->GetComponent<engine::Rigidbody>()) {
        body->AddForce(ShellSpawn->right() * 2.0f);
        body->AddTorque(engine::Random::rotation().eulerAngles() * 10.0f);
    }
}

void GunBase::PlaySound(const engine::Ref<engine::AudioClip>& clip) {
    // The gun's own source only decides whether it may sound at all; the clip is played by the
    // shared audio manager.
    if (!myAudiosource || !clip) {
        return;
    }
    if (KorvelScripts::AudioManager* audio = KorvelScripts::AudioManager::Instance()) {
        audio->PlaySfxOtherOneShot(clip.get(), 1.0f);
    }
}

GunBase::PelletCast GunBase::CastPellet() const {
    PelletCast cast;
    // If the ray strikes nothing, collider and part stay empty, which PelletStep reads as a miss.
    if (CentreRay(cast.hit)) {
        cast.collider = cast.hit.collider;
        cast.part = cast.hit.collider->gameObject()->GetComponent<KorvelScripts::BodyPart>();
    }
    return cast;
}

std::vector<GunBase::PelletCast> GunBase::CastPellets() const {
    std::vector<PelletCast> pellets;
    // A negative BulletNum would turn into a huge size in the cast. Clamped to 0, it matches the
    // loop, which then casts nothing.
    pellets.reserve(static_cast<std::size_t>(std::max(BulletNum, 0)));
    for (int pellet = 0; pellet < BulletNum; ++pellet) {
        pellets.push_back(CastPellet());
    }
    return pellets;
}

void GunBase::LogStruckName(const engine::RaycastHit& hit) {
    engine::Log::Info("Hit GO Name:  " + hit.collider->gameObject()->name());
}

void GunBase::BeginHandOver() {
    if (FPSInputController* input = InputMapper()) {
        input->SetEnabled(false);
    }
    // Raised even for an unzoomed shot; DisableZoomForActionCam lowers it when the shooter gets
    // the view back.
    Zooming = true;
    if (KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance()) {
        level->EnableDisableObj(false);
    }
    // Guarded separately, so a failure in the HUD cannot keep the two flags below from being set.
    Guarded("hiding the touch controls", [] {
        if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
            hud->ShowTouchControlsCanvas(false);
        }
    });
    isSlowMo = true;
    soMainManager->TempData.IsActionBulletOn = true;
}

bool GunBase::CentreRay(engine::RaycastHit& hit) const {
    engine::Camera* view = NormalCamera.get();
    if (view == nullptr) {
        return false;
    }
    engine::Ray ray = view->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    return engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, ShootableLayers);
}

FPSInputController* GunBase::InputMapper() {
    if (!inputControl) {
        // The mapper is looked for on the root of the rig and not on the gun, and searched for
        // again while none is known.
        inputControl = transform()->root()->GetComponent<FPSInputController>();
    }
    return inputControl.get();
}

void GunBase::Zoom() {
    Zooming = !Zooming;
}

void GunBase::ZoomToggle() {
    Zooming = true;
    int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    // With three zoom levels and the index at 0, successive calls give index 1, index 2, and then
    // zoom off with the index back at 0.
    if (IndexZoom < last) {
        IndexZoom += 1;
    } else {
        Zooming = false;
        IndexZoom = 0;
    }
}

void GunBase::ZoomDelta(int plus) {
    if (!Active) {
        return;
    }
    // Converting to int before subtracting gives -1 for an empty list, where unsigned arithmetic
    // would wrap to a huge index.
    int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus > 0) {
        if (IndexZoom < last) {
            IndexZoom += 1;
        }
    } else if (IndexZoom > 0) {
        IndexZoom -= 1;
    }
}

void GunBase::Reload() {
    // Refusing outside kReady keeps a reload from restarting itself or cutting into chambering,
    // when a round is in neither counter.
    if (gunState != kReady) {
        return;
    }
    // Rounds still in the gun are given up and not returned to the reserve: with Clip 3, AmmoPack
    // 10 and ClipSize 5, the reload ends at Clip 5 and AmmoPack 5.
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadCheck;
}

void GunBase::ShowPlayer(bool isOn) {
    if (engine::Camera* view = NormalCamera.get()) {
        view->SetEnabled(isOn);
    }
    if (engine::Camera* weapon = GunCamera.get()) {
        weapon->SetEnabled(isOn);
    }
}

void GunBase::DisableZoomForActionCam() {
    Zooming = false;
}

engine::Camera* GunBase::ShooterView() const {
    return NormalCamera.get();
}

void GunBase::ReleaseActionTarget() {
    // Lowers the flag and unfreezes the creature but leaves the time scale alone, unlike the
    // failure path in Gun::HandOver.
    ActionSlowMotion = false;
    if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
        creature->FncFreeze(false);
    }
}

void GunBase::RestoreAfterActionBullet() {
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

void GunBase::SetActive(bool active) {
    Active = active;
    gameObject()->SetActive(active);
    Zooming = false;
    IndexZoom = 0;
    // Places the gun one unit below its rest position on each switch, so that the sway step raises
    // it into view.
    transform()->SetLocalPosition(positionTemp - engine::Vector3::up);
    if (engine::Camera* view = NormalCamera.get()) {
        // ZoomEasing does not run for an inactive gun, so the unzoomed field of view is set in one
        // step instead of being eased.
        view->SetFieldOfView(fovTemp);
    }
}

void GunBase::ActiveSlowMotion() {
    ActionSlowMotion = true;
    isSlowMo = true;
    soMainManager->TempData.CurvyPathEnd = false;
}

void GunBase::WakeCommon() {
    Guarded("wake", [this] {
        soMainManager = SO_MainManager::Instance();
        KorvelScripts::SO_Weapons& weapons = *soMainManager->SOs.Weapons;
        // An id outside the list makes at() throw, which ends this block before the controller,
        // sound source and rest pose are taken.
        currWeapon = weapons.SoWeapons.at(static_cast<std::size_t>(weapons.PrimaryWeaponId()));
        FPSmotor = transform()->root()->GetComponentInChildren<FPSController>();
        myAudiosource = GetComponent<engine::AudioSource>();
        // The rest pose has to be read before the gun is lowered below, or the lowered position
        // would become the pose the sway returns to.
        positionTemp = transform()->localPosition();
        rotationTemp = transform()->localRotation();
        // The weapon starts out of view; the sway raises it to its rest pose.
        transform()->SetLocalPosition(positionTemp - engine::Vector3::up);
    });
}

void GunBase::StartCommon() {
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
            // For a gun that is not semi-automatic, each unit of AmmoIn is a shot that skips
            // chambering, so a starting value of 3 could fire three times before the bolt is
            // worked.
            AmmoIn = 1;
        }
        demoShootInstance = DemoShooting::myInstance;
    });
}
