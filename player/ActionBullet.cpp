/*
 * Flies a bullet to a hit point in slow motion and then hands the game back to the shooter. Update
 * runs Operate until BulletReachedTarget sets isHit, and that schedules RestoreShooter through
 * DisableActionCam. The time scale is global: table steps, the camera's detachment and the arrival
 * start lerps on it, and RestoreShooter sets it back to 1. The hit must be handed over before the
 * first frame, because Start measures the flight's length from it. Steps that may fail run in
 * separate guards, so that one failure does not stop the ones after it.
 */
#include "player/ActionBullet.h"

#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/ActionBulletShooter.h"
#include "player/GuardedStep.h"
#include "ui/UiGamePlay.h"

#include <algorithm>

using KorvelScripts::GamePlayManager;
using KorvelScripts::SO_MainManager;

namespace {

// The physics step that goes with a time scale of 1.
constexpr float kNormalFixedStep = 0.02f;

// The lerp of one step: once per frame, from the frame it starts, until the time scale is the
// step's target exactly.
engine::Routine LerpRoutine(engine::Ref<ActionBullet> bullet, float target, float speed) {
    while (engine::Time::timeScale() != target) {
        // An empty ref falls back to unscaled time instead of reading the setting from a bullet
        // that is gone.
        bool unscaled = !bullet || bullet->UseUnscaledTime;
        float dt = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        // With speed 5 and a 0.02 s frame t is 0.1, so a scale of 1.0 moving toward 0.2 becomes
        // 0.92. The clamp keeps a long frame from overshooting the target.
        float t = engine::Mathf::Clamp01(dt * speed);
        float scale = engine::Time::timeScale();
        ActionBullet::ChangeTimeScale(scale + (target - scale) * t);
        co_await engine::NextFrame();
    }
}

} // namespace

void ActionBullet::SpawnActionBullet(const engine::RaycastHit& hit, engine::Transform* muzzle) {
    raycastHit = hit;
    raycastHit.collider = nullptr; // good for the spawn frame only
    // Null when the hit has no collider: the bullet still flies to the point, but its arrival
    // damages nothing.
    target = hit.collider != nullptr ? hit.collider->transform() : nullptr;
    targetPosition = hit.point;
    spawnPoint = muzzle;
}

void ActionBullet::SpawnActionBullet(engine::Transform* struck, const engine::Vector3& point,
                                     engine::Transform* muzzle) {
    target = struck;
    targetPosition = point;
    spawnPoint = muzzle;
    // The muzzle must not be null here, as its position and rotation are read at once; a null
    // struck transform is accepted.
    engine::Object::Instantiate(gameObject(), spawnPoint->position(), spawnPoint->rotation());
}

void ActionBullet::ChangeTimeScale(float value) {
    engine::Time::SetTimeScale(value);
    // Scaling the step with the time keeps the number of physics steps per real second: at 0.1 the
    // step is 0.002, still 50 a second.
    engine::Time::SetFixedDeltaTime(kNormalFixedStep * value);
}

float ActionBullet::GetDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance(a, b);
}

std::vector<ActionBullet::ClsLifeCycle>& ActionBullet::bulletLifeCycle() {
    return UseDistanceForSlowmoAction ? LifeCycleDistance : LifeCycleTime;
}

// Falls back to the current shooter when the bullet's own weapon is unset or gone. Callers test
// the result for null.
ActionBulletShooter* ActionBullet::Shooter() const {
    if (ActionBulletShooter* fired = shooter.get()) {
        return fired;
    }
    return ActionBulletShooter::Current();
}

float ActionBullet::StepDeltaTime() const {
    return UseUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void ActionBullet::Start() {
    started_ = true;
    // Taken outside the guarded step, so the flight cap in Update works even when the setup below
    // fails.
    flightStart_ = engine::Time::unscaledTime();
    GuardedStep("ActionBullet", *this, "first frame", [this] {
        soVfx = SO_MainManager::Instance()->SOs.Vfx;
        if (ActionBulletShooter* fired = Shooter()) {
            // The bullet camera's own ear takes over.
            ActionBulletShooter::SetEar(fired->ShooterView(), false);
        }
        // If the setup fails before this point the distance stays 0, and the distance table then
        // fires nothing.
        startDistanceFromTarget = GetDistance(transform()->position(), targetPosition);
    });
}

void ActionBullet::Update() {
    // The object lives on after arrival until RestoreShooter destroys it, and must not fly during
    // that delay.
    if (isHit) {
        return;
    }
    GuardedStep("ActionBullet", *this, "flight", [this] { Operate(); });
    // Outside the flight's catch-all: a flight that fails every frame still comes to its end.
    if (!isHit && started_ && engine::Time::unscaledTime() - flightStart_ >= maxFlightRealTime) {
        BulletReachedTarget();
    }
}

void ActionBullet::Operate() {
    distanceFromTarget = GetDistance(transform()->position(), targetPosition);
    // Once the camera is left behind no further table step fires; the detachment and arrival lerps
    // set the pace from there.
    if (!isMinDistanceToUnparentCameraReached && !isMinDistanceToHitReached) {
        BulletLifeCycle();
    }
    bool arrive;
    if (useMinDistanceReachedMethod) {
        // Distances of 3.0, 1.2 and 1.5 arrive on the third frame, as 1.5 exceeds the kept 1.2.
        // The field's starting value is therefore also the longest distance a flight may start
        // from.
        arrive = distanceFromTarget > minDistanceReached;
        if (!arrive) {
            minDistanceReached = distanceFromTarget;
        }
    } else {
        // A straight path that passes the hit point farther off than the arrival distance arrives
        // where it starts to move away again, so that the flight always ends.
        arrive = distanceFromTarget < minDistanceToHit || distanceFromTarget > closestSoFar_;
        // Updated after the test, which needs the closest distance of the earlier frames. It
        // starts at infinity, so the first frame cannot count as moving away.
        closestSoFar_ = std::min(closestSoFar_, distanceFromTarget);
    }
    if (arrive) {
        BulletReachedTarget();
    } else {
        MoveBullet();
    }
    // Runs in the arrival frame too, the last one in which Operate can leave the camera behind.
    UnparentCameraWhenNear();
    if (engine::Transform* spinning = rotationTarget.get()) {
        // Not multiplied by frame time, so the spin does not slow down with the time scale.
        spinning->Rotate(rotationSpeed, engine::Space::Self);
    }
}

void ActionBullet::BulletLifeCycle() {
    std::vector<ClsLifeCycle>& table = bulletLifeCycle();
    for (std::size_t i = 0; i < table.size(); ++i) {
        ClsLifeCycle& step = table.at(i);
        if (!step.PlayThisStep) {
            continue;
        }
        float progress;
        if (UseDistanceForSlowmoAction) {
            // No progress is known when the flight starts on the hit point.
            if (startDistanceFromTarget <= 0.0f) {
                continue;
            }
            // A flight of 50 units with 20 left gives 1 - 20 / 50 = 0.6, which fires the steps set
            // at 0.6 or lower.
            progress = 1.0f - distanceFromTarget / startDistanceFromTarget;
        } else {
            // Grows once per playable entry: the tuned tables count on it.
            timeSpent += StepDeltaTime();
            // Entries that have already fired still add to the timer: three playable ones and a
            // 0.02 s frame advance it by 0.06.
            progress = timeSpent;
        }
        if (progress >= step.ChangeAt && !step.IsReached) {
            step.IsReached = true;
            // The first entry drops the time scale at once to half its target and then lerps up to
            // it: for a target of 0.2, to 0.1 first.
            if (i == 0) {
                ChangeTimeScale(step.TargetTimeScale * 0.5f);
            }
            LerpTimeScale(step);
        }
    }
}

void ActionBullet::UnparentCameraWhenNear() {
    if (isMinDistanceToUnparentCameraReached || distanceFromTarget >= minDistanceToUnparentCamera) {
        return;
    }
    // Set before the work, so a failure below is not repeated next frame. It also stops the step
    // table in Operate.
    isMinDistanceToUnparentCameraReached = true;
    if (engine::Transform* eye = tBulletCamera.get()) {
        eye->SetParent(nullptr, true);
    }
    LerpTimeScale(LifeCycleCameraUnparent);
}

void ActionBullet::MoveBullet() {
    // Scaled time makes the bullet itself slow down: at speed 10 and a time scale of 0.1, a real
    // frame of 0.02 s moves it 0.02 units. Nothing steers it, so its rotation at spawn decides the
    // path.
    transform()->Translate(engine::Vector3::forward * (moveSpeed * engine::Time::deltaTime()),
                           engine::Space::Self);
}

// Runs after Update has moved the bullet, so the camera aims at this frame's position, and goes on
// after the camera is detached.
void ActionBullet::LateUpdate() {
    if (engine::Transform* eye = tBulletCamera.get()) {
        eye->LookAt(transform()->position());
    }
}

// Just the target and the speed are used, so PlayThisStep and ChangeAt have no effect on the
// detachment and arrival steps. Both are passed as plain numbers, and the step need not outlive
// the call.
void ActionBullet::LerpTimeScale(const ClsLifeCycle& step) {
    engine::RoutineRunner::Run(
        LerpRoutine(engine::Ref<ActionBullet>(this), step.TargetTimeScale, step.LerpSpeed),
        engine::Segment::RealtimeUpdate, gameObject());
}

void ActionBullet::BulletReachedTarget() {
    if (isHit) {
        return;
    }
    isMinDistanceToHitReached = true;
    // Set before any of the work below, so that the arrival cannot run twice, whether Operate or
    // the flight cap brings it about.
    isHit = true;
    // Each step on its own: whatever the effect or the damage does, the end must still come, or the
    // level would stay in slow motion with the shooter switched off.
    GuardedStep("ActionBullet", *this, "hiding the bullet", [this] {
        if (engine::Transform* body = bulletBody.get()) {
            body->gameObject()->SetActive(false);
        }
    });
    GuardedStep("ActionBullet", *this, "flesh hit", [this] {
        soVfx->SoFleshHit->Spawn(transform()->position(),
                                 engine::Quaternion::LookRotation(raycastHit.normal));
    });
    // Declared outside the guards because the duel step needs it too. It stays null when the
    // struck object has no hit zone, which TurnManager takes as a miss.
    KorvelScripts::BodyPart* part = nullptr;
    GuardedStep("ActionBullet", *this, "damage", [this, &part] {
        if (engine::Transform* struck = target.get()) {
            part = struck->GetComponent<KorvelScripts::BodyPart>();
        }
        if (part != nullptr) {
            part->FncApplyDamage(damage);
        }
    });
    GuardedStep("ActionBullet", *this, "arrival lerp",
                [this] { LerpTimeScale(LifeCycleMinDistanceReached); });
    // Scheduled ahead of the duel step, so the end is already on its way when the turn changes.
    DisableActionCam(disableActionCamDelay);
    GuardedStep("ActionBullet", *this, "duel turn", [part] {
        if (GamePlayManager* level = GamePlayManager::Instance(); level != nullptr && level->isMultiplayer) {
            if (auto* turns = engine::FindObjectOfType<TurnManager>()) {
                turns->AlterTurn(part);
            }
        }
    });
}

void ActionBullet::DisableActionCam(float delay) {
    // The callback holds a Ref and not the raw pointer, since the bullet may be gone before the
    // delay is over.
    engine::Ref<ActionBullet> self(this);
    // The delay stretches with slow motion: 0.3 s at a time scale of 0.1 takes 3 real seconds.
    engine::RoutineRunner::CallDelayed(
        delay,
        [self] {
            if (self) {
                self->RestoreShooter();
            }
        },
        engine::Segment::Update, gameObject());
}

void ActionBullet::RestoreShooter() {
    ActionBulletShooter* fired = Shooter();
    // Tested again inside each step that uses it, so a shooter that disappears in between is
    // skipped.
    engine::Ref<ActionBulletShooter> shooterRef(fired);
    GuardedStep("ActionBullet", *this, "release", [&shooterRef] {
        if (shooterRef) {
            shooterRef->ReleaseActionTarget();
        }
    });
    // The target has been released by now, so it is let go even when this test ends the method
    // early.
    if (engine::FindObjectOfType<ActionBullet>() == nullptr) {
        return;
    }
    // Each restoring step on its own, so that one missing piece cannot keep the others from coming back.
    ChangeTimeScale(1.0f);
    GuardedStep("ActionBullet", *this, "bullet ear",
                [this] { ActionBulletShooter::SetEar(bulletCamera.get(), false); });
    SO_MainManager* main = SO_MainManager::Instance();
    GuardedStep("ActionBullet", *this, "shooter", [&shooterRef, main] {
        if (!shooterRef) {
            return;
        }
        shooterRef->RestoreAfterActionBullet();
        // With no targets remaining the touch controls are not brought back here, while the rest
        // of the restore still runs.
        if (main != nullptr && main->TempData.TargetsRemaining >= 1) {
            if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
                hud->ShowTouchControlsCanvas(true);
            }
        }
        // Reached only when a shooter was found, unlike the IsActionBulletOn reset further down.
        if (main != nullptr) {
            main->TempData.CurvyPathEnd = false;
        }
    });
    GuardedStep("ActionBullet", *this, "HUD", [] {
        if (GamePlayManager* level = GamePlayManager::Instance()) {
            level->EnableDisableObj(true);
        }
    });
    if (main != nullptr) {
        main->TempData.IsActionBulletOn = false;
    }
    // Once detached, the camera is no longer the bullet's child and would stay behind if the
    // bullet alone were destroyed.
    if (engine::Transform* eye = tBulletCamera.get()) {
        Destroy(eye->gameObject());
    }
    Destroy(gameObject());
}
