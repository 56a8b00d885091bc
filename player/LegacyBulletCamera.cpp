/*
 * Carries a bullet and its camera through slow motion, then hands the game back to normal play.
 * Awake ties the bullet to the weapon that fired; each Update moves it and lets FrameStep look
 * ahead with a ray. A hit, or too long a flight, calls DisableActionCam, whose delayed call leads
 * to EndNow. Several ends can be pending for one bullet, so EndNow checks first whether the work
 * is already done. Time scale, fixed step, audio ear and the TempData flags are shared with the
 * whole game, which is why the end resets them.
 */
#include "player/LegacyBulletCamera.h"

#include "ai/BodyPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "levels/GamePlayManager.h"
#include "player/ActionBulletShooter.h"
#include "player/GuardedStep.h"
#include "player/bulletRotation.h"
#include "ui/UiGamePlay.h"

using KorvelScripts::SO_MainManager;

namespace {

// Flight speed in world units per second of scaled time.
constexpr float kFlightSpeed = 30.0f;
// Length of the forward ray.
constexpr float kRayLength = 3.0f;
// The physics step this bullet camera leaves behind.
constexpr float kLegacyFixedStep = 0.0167f;

} // namespace

// Creation, flight and end all pass through here, so an override changes how a failure is handled
// in all three.
void LegacyBulletCamera::Step(const char* name, const std::function<void()>& body) {
    GuardedStep("bulletRotation", *this, name, body);
}

void LegacyBulletCamera::Awake() {
    // Real time is used because slow motion would stretch the limit: at a time scale of 0.1, 120
    // scaled seconds last 1200 real ones. It is set outside the guarded step, so a failed creation
    // still has a start time.
    flightStart_ = engine::Time::unscaledTime();
    Step("creation", [this] {
        RegisterInstance();
        rigid = GetComponent<engine::Rigidbody>();
        if (transform()->childCount() > 0) {
            bullet = transform()->GetChild(0)->gameObject();
        }
        SetShooter(ActionBulletShooter::Current());
        soVfx = SO_MainManager::Instance()->SOs.Vfx;
        // Comes last, so an override finds the shooter and the effect pools already set.
        CreateMore();
    });
}

// Null is accepted: the ear is then left alone and the end skips restoring a weapon.
void LegacyBulletCamera::SetShooter(ActionBulletShooter* fired) {
    shooter = fired;
    if (fired != nullptr) {
        // The bullet camera's own ear takes over.
        ActionBulletShooter::SetEar(fired->ShooterView(), false);
    }
}

void LegacyBulletCamera::Fly() {
    // Scaled time makes the bullet slow down with the world: at a time scale of 0.1, a frame of
    // 1/60 s moves it 0.05 units.
    transform()->Translate(engine::Vector3::forward * (kFlightSpeed * engine::Time::deltaTime()),
                           engine::Space::Self);
}

void LegacyBulletCamera::Update() {
    // The move comes before the ray, so the ray starts from this frame's position.
    Step("flight", [this] {
        Fly();
        FrameStep();
    });
    // A bullet whose ray never meets anything ends as one that met scenery.
    if (!capped_ && !EnemyHit && engine::Time::unscaledTime() - flightStart_ >= maxFlightRealTime) {
        // Keeps later frames from scheduling the same end again; clearing HitOnce stops the ray,
        // so no damage is dealt while the end is pending.
        capped_ = true;
        HitOnce = false;
        DisableActionCam(0.0f);
    }
}

void LegacyBulletCamera::FrameStep() {
    SO_MainManager* main = SO_MainManager::Instance();
    if (one) {
        one = false;
        if (engine::Transform* part = bulletpart1.get()) {
            engine::Log::Info("unparent");
            part->SetParent(nullptr, true);
        }
        // Read on the first frame only; if the flag turns true later, Target is set here by a hit
        // on a body part instead.
        if (main != nullptr && main->TempData.CurvyPathEnd) {
            if (shooter) {
                Target = ClassSniperTarget();
            }
            if (engine::AudioSource* sound = BulletSound.get()) {
                sound->pitch = 2.0f;
            }
        }
    }
    if (two) {
        two = false;
        if (engine::Transform* part = bulletpart2.get()) {
            part->SetParent(nullptr, true);
        }
    }
    // At 30 units per second the 3-unit ray covers 0.1 s of scaled flight, so a shorter frame
    // cannot carry the bullet past a collider unseen. A body part leaves HitOnce set, and the ray
    // goes on in later frames.
    if (HitOnce && engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, kRayLength,
                                            bulletRayCast)) {
        if (engine::AudioSource* sound = BulletSound.get()) {
            sound->SetEnabled(false);
        }
        engine::GameObject* struck = hit.collider->gameObject();
        auto* part = struck->GetComponent<KorvelScripts::BodyPart>();
        if (part == nullptr) {
            // Scenery met after a creature must not cut short the delay that the creature's hit
            // has started.
            if (!EnemyHit) {
                DisableActionCam(0.0f);
            }
            HitOnce = false;
        } else {
            if (shooter) {
                Target = ClassSniperTarget();
            }
            // The ray can meet the creature again in later frames; this flag keeps damage and
            // effect to one time.
            if (blood && !isBloodInstantiated) {
                isBloodInstantiated = true;
                engine::GameObject* flesh = soVfx->SoFleshHit->Spawn(
                    transform()->position(), engine::Quaternion::LookRotation(hit.normal));
                if (flesh != nullptr) {
                    flesh->transform()->SetPosition(hit.point);
                    flesh->transform()->SetParent(struck->transform(), true);
                }
                // Stands outside the null check, so the damage counts even when the pool gives no
                // effect.
                part->FncApplyDamage(static_cast<float>(Damage));
                AfterDamage();
                DisableActionCam(0.3f);
            }
            // Adds to the end scheduled above. For a shotgun this one comes first, at 0.1 s, and
            // the 0.3 s one then finds the bullet gone and only releases the target.
            DisableActionCam(Shootgun ? 0.1f : 0.3f);
            EnemyHit = true;
        }
    }
    if (engine::Transform* creature = Target.get()) {
        float release = Shootgun ? 2.0f : 5.0f;
        if (engine::Vector3::Distance(transform()->position(), creature->position()) <= release) {
            if (UnChildBulletCamera) {
                if (engine::AudioSource* sound = BulletSound.get()) {
                    sound->SetEnabled(false);
                }
                // Child order matters: once the first-frame parts are detached, the camera must be
                // the first child of the bullet's second child.
                Cam = transform()->GetChild(1)->GetChild(0)->gameObject();
                Cam->transform()->SetParent(nullptr, true);
                UnChildBulletCamera = false;
            }
            if (engine::GameObject* eye = Cam.get(); eye != nullptr && bulletpart1) {
                eye->transform()->LookAt(bulletpart1.get());
            }
        }
    }
    for (const engine::Ref<engine::GameObject>* spinning : {&bullet, &Bullet2ForRifle, &Bullet3ForRifle}) {
        if (engine::GameObject* part = spinning->get()) {
            // The roll is per frame and ignores the time scale: at 15 degrees, a full turn takes
            // 24 frames.
            part->transform()->Rotate(0.0f, 0.0f, bulletRotationSpeed);
        }
    }
}

void LegacyBulletCamera::DisableActionCam(float delay) {
    engine::Ref<LegacyBulletCamera> self(this);
    // Copied now, because the delayed call cannot read the shooter from a bullet that no longer
    // exists.
    engine::Ref<ActionBulletShooter> fired = shooter;
    // Not tied to the bullet: an end started by a bullet that is gone still lets the creature go.
    engine::RoutineRunner::CallDelayed(delay, [self, fired] {
        if (self) {
            self->Step("end", [&self, &fired] { self->EndNow(fired); });
        } else if (fired) {
            fired->ReleaseActionTarget();
        }
    });
}

void LegacyBulletCamera::RockeDisableActionCam() {
    DisableActionCam(0.0f);
}

void LegacyBulletCamera::EndNow(const engine::Ref<ActionBulletShooter>& fired) {
    if (fired) {
        // Done before the check below, so the creature is let go even when the rest of the end is
        // skipped.
        fired->ReleaseActionTarget();
    }
    // A bullet whose removal was asked for this frame counts as gone already.
    bulletRotation* current = bulletRotation::insctance.get();
    // A second pending end stops here, so the shooter is not restored twice.
    if (current == nullptr || current->gameObject()->destroyRequested()) {
        return;
    }
    engine::Time::SetFixedDeltaTime(kLegacyFixedStep);
    engine::Time::SetTimeScale(1.0f);
    ActionBulletShooter::SetEar(Cam.get() != nullptr ? Cam->transform() : nullptr, false);
    engine::Ref<SO_MainManager> main = SO_MainManager::Instance();
    if (fired) {
        fired->RestoreAfterActionBullet();
        if (main->TempData.TargetsRemaining > 0) {
            // The touch controls are the HUD's: a HUD without them keeps the rest of the end going.
            GuardedStep("bulletRotation", *this, "touch controls", [] {
                if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
                    hud->ShowTouchControlsCanvas(true);
                }
            });
        }
        main->TempData.CurvyPathEnd = false;
    }
    engine::Time::SetTimeScale(1.0f);
    if (KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance()) {
        level->EnableDisableObj(true);
    }
    // Cleared with or without a shooter, unlike CurvyPathEnd above.
    main->TempData.IsActionBulletOn = false;
    // A released camera is no longer under the bullet and would outlive it, so it is destroyed by
    // itself.
    if (engine::GameObject* eye = Cam.get()) {
        Destroy(eye);
    }
    Target = nullptr;
    // The accessor returns a reference, so this empties the class-wide target and the next bullet
    // cannot pick up the old creature.
    ClassSniperTarget() = nullptr;
    // Set once more after the restoring calls, so this value stands whatever they left.
    engine::Time::SetFixedDeltaTime(kLegacyFixedStep);
    Destroy(gameObject());
}
