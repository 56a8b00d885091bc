/*
 * Plays a rival that wanders, hunts the nearest creature and fires through its gun handler. AIFlow
 * ticks slowly and runs wandering and searching; a found target starts ChaseTargetRoutine, which
 * works frame by frame and starts SmoothAim beside it. The shared state field hands over control:
 * Chasing makes AIFlow idle, and leaving Chasing ends the aim. The three routine handles show what
 * is running, so a routine that ends by itself must clear its own handle or, for the decision
 * loop, wait for a disable.
 */
#include "ai/FPSAIController.h"

#include "ai/AICharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"

#include <limits>

using engine::Quaternion;
using engine::Vector3;

namespace {

// Decision ticks come this many seconds of game time apart, drawn anew each tick.
constexpr float kTickMin = 0.1f;
constexpr float kTickMax = 0.3f;
// Within this distance of its target the rival stops walking, zooms and aims.
constexpr float kAimDistance = 10.0f;
// Settling time before each aim check once in range.
constexpr float kSettleMin = 0.5f;
constexpr float kSettleMax = 1.5f;
// A wander or search point this close counts as reached.
constexpr float kArrivalDistance = 1.0f;
// A flat step shorter than this is no step.
constexpr float kLeastStep = 0.1f;
// The eye counts as on target within this angle (degrees).
constexpr float kAimedAngle = 5.0f;
// Aim offset ranges, drawn per target: sideways, then upward.
constexpr float kOffsetSideways = 0.2f;
constexpr float kOffsetUpMin = 0.2f;
constexpr float kOffsetUpMax = 0.5f;
// Spread of the aim's easing rate around aimSmooth, drawn per aim.
constexpr float kSmoothSpreadMin = 0.8f;
constexpr float kSmoothSpreadMax = 1.2f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

void FPSAIController::Awake() {
    controller = GetComponent<FPSController>();
    gunHandle = GetComponent<GunHanddle>();
}

void FPSAIController::OnEnable() {
    target = nullptr;
    state = State::Wandering;
    // A disable stopped them; their handles are only forgotten here.
    chaseRoutine.reset();
    aimRoutine.reset();
    if (GunHanddle* guns = gunHandle.get()) {
        // Zoom is called only when the flag differs from the wanted value, here to leave the zoom
        // and in the chase to enter it.
        if (Gun* gun = guns->CurrentGun.get(); gun != nullptr && gun->Zooming) {
            guns->Zoom();
        }
    }
    // At creation the loop waits for the first frame's "GameType" check, so that a rig outside the
    // duel is never moved.
    if (started()) {
        StartDecisionLoop();
    }
}

void FPSAIController::Start() {
    // A missing key reads as "single", so the rival stays off unless the duel was chosen.
    if (engine::PlayerPrefs::GetString("GameType", "single") != "multi") {
        SetEnabled(false);
        return;
    }
    StartDecisionLoop();
}

void FPSAIController::OnDisable() {
    for (std::optional<engine::RoutineHandle>* routine : {&aiFlowRoutine, &chaseRoutine, &aimRoutine}) {
        if (routine->has_value()) {
            StopCoroutine(**routine);
            // Clearing matters as much as stopping: StartDecisionLoop starts nothing while a
            // handle is held.
            routine->reset();
        }
    }
}

void FPSAIController::StartDecisionLoop() {
    if (!aiFlowRoutine.has_value()) {
        aiFlowRoutine = StartCoroutine(AIFlow());
    }
}

engine::Routine FPSAIController::AIFlow() {
    while (active) {
        switch (state) {
        case State::Searching:
            Search();
            break;
        case State::Wandering:
            Wander();
            // Creatures are looked for only while wandering, so a searching rival notices none
            // until its search time is used up.
            LookForTarget();
            break;
        // The loop keeps ticking idly during a chase, ready to take over when the chase sets
        // Searching.
        case State::Chasing:
        case State::Idle:
            break;
        }
        co_await engine::Wait(engine::Random::Range(kTickMin, kTickMax));
    }
    // The handle stays held: enabling starts no second loop until a disable has cleared it.
}

void FPSAIController::Wander() {
    Vector3 rig = transform()->position();
    if (wanderTimer <= 0.0f) {
        engine::Vector2 point = engine::Random::insideUnitCircle();
        // The random point is scaled to the radius and laid flat: with wanderRadius 10, a point of
        // (0.5, -0.2) lies 5 along X and -2 along Z from the rig. A new one is drawn when the
        // timer ends, whether or not the old one was reached.
        wanderTarget = Vector3(rig.x + point.x * wanderRadius, rig.y, rig.z + point.y * wanderRadius);
        wanderTimer = wanderInterval;
    }
    // One frame's time per tick, however long the tick.
    wanderTimer -= engine::Time::deltaTime();
    if (Vector3::Distance(rig, wanderTarget) > kArrivalDistance) {
        MoveTowards(wanderTarget);
    } else {
        StopWalking();
    }
}

void FPSAIController::MoveTowards(const Vector3& pos) {
    engine::Transform* rig = transform();
    // Facing uses the flat direction so the rig stays upright, while the position step further
    // down still includes height.
    Vector3 d = Flat(pos - rig->position());
    if (d.magnitude() < kLeastStep) {
        StopWalking();
        return;
    }
    // Every call covers one fixed step, whatever time has passed: moveSpeed 5 with a 0.02 s step
    // gives 0.1 units. Callers set the real pace, once per tick when wandering or searching and
    // once per frame when chasing.
    float step = engine::Time::fixedDeltaTime();
    Quaternion facing = Quaternion::LookRotation(d.normalized(), Vector3::up);
    rig->SetRotation(Quaternion::RotateTowards(rig->rotation(), facing, turnSpeed * step));
    rig->SetPosition(Vector3::MoveTowards(rig->position(), pos, moveSpeed * step));
}

void FPSAIController::LookForTarget() {
    Vector3 rig = transform()->position();
    if (engine::Transform* held = target.get()) {
        if (Vector3::Distance(rig, held->position()) <= detectionRange) {
            lastKnownTargetPosition = held->position();
            return;
        }
        target = nullptr;
        lastKnownTargetPosition = rig;
        lostTargetTimer = loseTargetTime;
        state = State::Searching;
        StopChase();
        return;
    }
    // No health test: a dead creature stays a candidate while its component is enabled.
    KorvelScripts::AICharacter* nearest = nullptr;
    // Starting at infinity lets the first creature in range win. With detectionRange 30 and
    // creatures at 20, 12 and 35, the one at 12 is taken.
    float best = std::numeric_limits<float>::infinity();
    for (KorvelScripts::AICharacter* creature : engine::FindObjectsOfType<KorvelScripts::AICharacter>()) {
        if (!creature->enabled()) {
            continue;
        }
        float distance = Vector3::Distance(rig, creature->transform()->position());
        if (distance < detectionRange && distance < best) {
            best = distance;
            nearest = creature;
        }
    }
    if (nearest == nullptr) {
        return;
    }
    target = nearest->transform();
    lastKnownTargetPosition = nearest->transform()->position();
    // The old chase is stopped first so that two never steer the rig together. The target must
    // already be set, because the new chase reads it in its first step.
    StopChase();
    StartChase();
    // Drawing the offset after the start is early enough, since the chase waits at least once
    // before it reads the offset.
    float sideways = engine::Random::Range(-kOffsetSideways, kOffsetSideways);
    float up = engine::Random::Range(kOffsetUpMin, kOffsetUpMax);
    targetOffset = Vector3(sideways, up, 0.0f);
}

void FPSAIController::StartChase() {
    engine::RoutineHandle handle = StartCoroutine(ChaseTargetRoutine());
    // A chase that ended in its first step has already let go of its handle.
    if (handle.IsRunning()) {
        chaseRoutine = handle;
    }
}

void FPSAIController::StopChase() {
    if (chaseRoutine.has_value()) {
        StopCoroutine(*chaseRoutine);
        chaseRoutine.reset();
    }
}

void FPSAIController::StopAim() {
    if (aimRoutine.has_value()) {
        StopCoroutine(*aimRoutine);
        aimRoutine.reset();
    }
}

engine::Routine FPSAIController::ChaseTargetRoutine() {
    state = State::Chasing;
    while (true) {
        // Read again on every pass, because the target may vanish during any of the waits below.
        engine::Transform* chased = target.get();
        if (chased == nullptr) {
            break;
        }
        float distance = Vector3::Distance(transform()->position(), chased->position());
        if (distance > detectionRange) {
            lastKnownTargetPosition = chased->position();
            target = nullptr;
            break; // the search time is not reloaded here
        }
        lastKnownTargetPosition = chased->position();
        if (distance > kAimDistance) {
            // Walking and aiming both turn the rig, so the aim is stopped before the rig walks.
            StopAim();
            MoveTowards(chased->position());
            co_await engine::NextFrame();
        } else {
            if (GunHanddle* guns = gunHandle.get()) {
                if (Gun* gun = guns->CurrentGun.get(); gun != nullptr && !gun->Zooming) {
                    guns->Zoom();
                }
            }
            // This wait comes before every aim check, so it also spaces out the shots. The rig
            // does not walk during it, even if the target moves off.
            co_await engine::Wait(engine::Random::Range(kSettleMin, kSettleMax));
            // A target lost during the wait goes back to the null test at the top, which ends the
            // chase.
            if (!target) {
                continue;
            }
            if (!aimRoutine.has_value()) {
                engine::RoutineHandle handle = StartCoroutine(SmoothAim(target));
                // An aim that finished in its first step is not stored; a held dead handle would
                // keep a new aim from starting.
                if (handle.IsRunning()) {
                    aimRoutine = handle;
                }
            }
            if (IsAimedAtTarget(target->position() + targetOffset)) {
                // Zero means no aimed check has happened yet; the first one records the time, and
                // firing is left to a later one.
                if (targetSeenTime == 0.0f) {
                    targetSeenTime = engine::Time::time();
                }
                if (engine::Time::time() - targetSeenTime > reactionDelay) {
                    Shoot();
                }
            }
            co_await engine::NextFrame();
        }
        if (state != State::Chasing) {
            break;
        }
    }
    // Leaving Chasing lets AIFlow search and makes SmoothAim end at its next check.
    state = State::Searching;
    chaseRoutine.reset();
}

engine::Routine FPSAIController::SmoothAim(engine::Ref<engine::Transform> aimTarget) {
    // Drawn once, so one aim keeps one pace: aimSmooth 5 gives a rate from 4 to 6, or 8 to 12
    // percent of the remaining turn per frame at a 0.02 s fixed step.
    float smoothing = aimSmooth * engine::Random::Range(kSmoothSpreadMin, kSmoothSpreadMax);
    engine::Transform* eye = Eye();
    engine::Transform* rig = transform();
    while (aimTarget && state == State::Chasing) {
        float fraction = smoothing * engine::Time::fixedDeltaTime();
        Vector3 aimPoint = aimTarget->position() + targetOffset;
        Vector3 flat = Flat(aimPoint - rig->position());
        // The limit is on the squared length, about 0.03 units. A target almost straight above or
        // below has no steady heading, so the rig keeps its own.
        if (flat.sqrMagnitude() > 0.001f) {
            rig->SetRotation(Quaternion::Slerp(rig->rotation(), Quaternion::LookRotation(flat), fraction));
        }
        float pitch = Quaternion::LookRotation(aimPoint - eye->position()).eulerAngles().x;
        // The rig takes the sideways turn and the eye the pitch. The rig turns first because the
        // eye copies its new heading; roll is held at zero.
        Quaternion level = Quaternion::Euler(pitch, rig->rotation().eulerAngles().y, 0.0f);
        eye->SetRotation(Quaternion::Slerp(eye->rotation(), level, fraction));
        co_await engine::NextFrame();
    }
    aimRoutine.reset();
}

bool FPSAIController::IsAimedAtTarget(const Vector3& targetPos) const {
    engine::Transform* eye = Eye();
    Vector3 toTarget = targetPos - eye->position();
    // With the target exactly at the eye there is no angle to measure, so it counts as aimed.
    if (toTarget.sqrMagnitude() == 0.0f) {
        return true;
    }
    return Vector3::Angle(eye->forward(), toTarget) < kAimedAngle;
}

void FPSAIController::Shoot() {
    float now = engine::Time::time();
    // With fireCooldown 0.5, a shot at 20.0 s refuses one at 20.4 s and allows one at 20.5 s.
    if (now - lastFireTime < fireCooldown) {
        return;
    }
    lastFireTime = now;
    if (GunHanddle* guns = gunHandle.get()) {
        guns->Shoot();
    }
}

void FPSAIController::Search() {
    // One frame's time is taken off per tick, so the search outlasts the timer's figure: at 0.02 s
    // frames and ticks about 0.2 s apart, 1 s on the timer lasts roughly 10 s.
    lostTargetTimer -= engine::Time::deltaTime();
    if (lostTargetTimer <= 0.0f) {
        state = State::Wandering;
        return;
    }
    if (Vector3::Distance(transform()->position(), lastKnownTargetPosition) > kArrivalDistance) {
        MoveTowards(lastKnownTargetPosition);
    } else {
        StopWalking();
    }
}

// Falls back to the rig's own transform when the controller or its pivot is absent, so callers
// need no null test.
engine::Transform* FPSAIController::Eye() const {
    if (FPSController* rigController = controller.get()) {
        if (engine::GameObject* pivot = rigController->FPSmain.get()) {
            return pivot->transform();
        }
    }
    return transform();
}

void FPSAIController::StopWalking() {
    if (FPSController* rigController = controller.get()) {
        // MoveTowards sets the position directly and never goes through the controller, which
        // receives just this zero move when the rig halts.
        rigController->Move(Vector3::zero);
    }
}
