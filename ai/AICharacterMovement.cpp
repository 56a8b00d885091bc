// AICharacter: the station types, the waypoint routes, the wander area and the shared move-and-turn
// step with its path check between creatures.
#include "ai/AICharacter.h"
#include "ai/AIWanderArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace KorvelScripts {

namespace {
// How many ground rays a wander-point draw may cast before it settles for the area's centre.
constexpr int kMaxWanderDraws = 30;
} // namespace

// Chooses the loop for the station type and stores its handle, which pausing, freezing and dying
// need later. It runs before the behaviour part, and a creature that is already alert starts no
// station at all.
void AICharacter::StationStart() {
    if (isAlert) {
        return;
    }
    engine::Ref<AICharacter> self(this);
    switch (enmStationType) {
    case EnmStationTypes::Stationary:
        ChangeStateTo(EnmStates::Idle);
        break;
    case EnmStationTypes::Patrol:
        // Without a waypoint group neither a state nor a loop is started; a group lacking the
        // start waypoint makes the creature stand idle instead.
        if (!patrolWaypointGroup) {
            break;
        }
        if (!FollowRoute(patrolWaypointGroup, patrolStartWaypointIndex)) {
            ChangeStateTo(EnmStates::Idle);
            break;
        }
        // The clip is chosen here because the loop waits one interval before its first step, and
        // the creature would otherwise hold its old pose until then.
        ChangeStateTo(runTowardsTargetPoint ? EnmStates::Run : EnmStates::Walk);
        handlePatrol = StartLoop([self] { self->PatrolStep(); });
        break;
    case EnmStationTypes::Wander: {
        engine::Vector3 centre;
        if (aiWanderArea) {
            centre = aiWanderArea->transform()->position();
        } else {
            if (!areaCenterPoint) {
                // The centre becomes an object of its own at the creature's starting place, so it
                // stays put while the creature walks away from it.
                engine::GameObject* area = engine::GameObject::Create(name() + " (Area)");
                area->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
                areaCenterPoint = area->transform();
            }
            centre = areaCenterPoint->position();
        }
        // This must be set before the draw below, which reads it both for the creature's own area
        // and for the fallback point.
        areaCenterPosition = centre;
        wanderToPosition = DrawWanderPoint();
        handleWander = StartLoop([self] { self->WanderStep(); });
        break;
    }
    case EnmStationTypes::Endless:
        runendless = StartLoop([self] { self->EndlessStep(); });
        // Only the clip depends on this flag; the creature is moved by EndlessStep either way.
        if (incrementAnimalKilledCounter) {
            ChangeStateTo(EnmStates::Run);
        }
        break;
    case EnmStationTypes::None:
    case EnmStationTypes::Escape:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Routes

bool AICharacter::FollowRoute(const engine::Ref<engine::Transform>& route, int startIndex) {
    targetRoute = route;
    waypointsCount = route->childCount();
    waypointIndex = startIndex;
    // On a route of 4 waypoints only 0 to 3 pass, and an empty route fails for every index. The
    // route fields above are already changed when this returns false, so the caller must not start
    // a loop on that result.
    if (startIndex < 0 || startIndex >= waypointsCount) {
        if (!warnedRoute_) {
            warnedRoute_ = true;
            engine::Log::Warningf("creature '{}': route '{}' has {} waypoints, none at {}; it stands", name(),
                                  route->gameObject()->name(), waypointsCount, startIndex);
        }
        return false;
    }
    TakeWaypoint(startIndex);
    return true;
}

void AICharacter::TakeWaypoint(int index) {
    // The live child count is tested rather than waypointsCount, so a route that has lost children
    // since it was taken leaves the present target unchanged.
    if (!targetRoute || index < 0 || index >= targetRoute->childCount()) {
        return;
    }
    waypointIndex = index;
    // The position is copied, so a waypoint that moves afterwards is noticed only when it is taken
    // again.
    targetWaypointPosition = targetRoute->GetChild(index)->position();
}

int AICharacter::NextWaypointIndex(int index, int count, EnmPatrolMethods method, bool escaping,
                                   bool& forward) {
    int next = index;
    // Fleeing overrides the patrol method and leaves `forward` untouched. The index stops at the
    // last waypoint, so an escape never wraps round or turns back.
    if (escaping) {
        next = std::min(index + 1, count - 1);
    } else if (forward) {
        switch (method) {
        case EnmPatrolMethods::Once:
            next = std::min(index + 1, count - 1);
            break;
        case EnmPatrolMethods::Loop:
            // On 4 waypoints, index 3 wraps to 0 here, while Once would stay at 3.
            next = index + 1 > count - 1 ? 0 : index + 1;
            break;
        case EnmPatrolMethods::PingPong:
            next = index + 1;
            // Past the end the direction flips and the end waypoint is not repeated: on 4
            // waypoints, 3 gives 4, which is too far, so the result is 2 and the next calls give 1
            // and 0.
            if (next > count - 1) {
                forward = false;
                next = count - 2;
            }
            break;
        case EnmPatrolMethods::None:
            break;
        }
    } else {
        switch (method) {
        case EnmPatrolMethods::Once:
            next = std::max(index - 1, 0);
            break;
        case EnmPatrolMethods::Loop:
            next = index - 1 < 0 ? count - 1 : index - 1;
            break;
        case EnmPatrolMethods::PingPong:
            next = index - 1;
            // The mirror case at the start: from 0 the index would be -1, so the direction turns
            // forward and the result is 1.
            if (next < 0) {
                forward = true;
                next = 1;
            }
            break;
        case EnmPatrolMethods::None:
            break;
        }
    }
    // The clamp covers very short routes. With one waypoint PingPong yields -1 or 1, and both
    // become 0; with none the inner max keeps the upper bound from falling below the lower, and
    // the result is 0.
    return std::clamp(next, 0, std::max(count - 1, 0));
}

void AICharacter::TakeNextWaypoint() {
    // isTraversingForward is passed by reference, so a PingPong turn is remembered for the next
    // call.
    TakeWaypoint(
        NextWaypointIndex(waypointIndex, waypointsCount, enmPatrolMethod, isEscaping, isTraversingForward));
}

// ---------------------------------------------------------------------------------------------
// Station steps

void AICharacter::PatrolStep() {
    // While the creature attacks, the loop may keep running but leaves movement to the attack.
    if (!isAlive || isInAttackMode) {
        return;
    }
    if (GetDistanceFromTarget(targetWaypointPosition, true) > minDistanceToPoint) {
        // Being on the way again rearms the latch, so the next arrival counts as new.
        isTargetPositionReached = false;
        ChangeStateTo(runTowardsTargetPoint ? EnmStates::Run : EnmStates::Walk);
        MoveAndTurnTowards(targetWaypointPosition);
        return;
    }
    // During a stop the old waypoint is still the target and every step finds it reached; the
    // latch keeps those steps from starting another stop.
    if (isTargetPositionReached) {
        return;
    }
    isTargetPositionReached = true;
    OnPatrolWaypointReached();
}

void AICharacter::OnPatrolWaypointReached() {
    // A Once patrol ends at its last waypoint, index 3 of 4. The code below still runs, but a
    // forward Once route then picks that same last waypoint again.
    if (enmPatrolMethod == EnmPatrolMethods::Once && waypointIndex >= waypointsCount - 1) {
        ChangeStateTo(EnmStates::Idle);
        engine::RoutineRunner::Kill(handlePatrol);
    }
    if (!canStopAtEveryWaypoint) {
        TakeNextWaypoint();
        return;
    }
    ChangeStateTo(EnmStates::Idle);
    float stop = engine::Random::Range(stopDurationAtEveryWaypoint.x, stopDurationAtEveryWaypoint.y);
    if (stop > 0.0f) {
        // The creature stands because its target is unchanged; once the next waypoint is taken,
        // the distance grows and PatrolStep sets it walking again.
        StartDelayedAction(stop, [self = engine::Ref<AICharacter>(this)] { self->TakeNextWaypoint(); });
    } else {
        TakeNextWaypoint();
    }
}

void AICharacter::WanderStep() {
    if (!isAlive || isInAttackMode) {
        return;
    }
    if (GetDistanceFromTarget(wanderToPosition, true) > minDistanceToPoint) {
        isTargetPositionReached = false;
        ChangeStateTo(runTowardsTargetPoint ? EnmStates::Run : EnmStates::Walk);
        MoveAndTurnTowards(wanderToPosition);
        return;
    }
    if (isTargetPositionReached) {
        return;
    }
    isTargetPositionReached = true;
    if (canStopAtWanderPoint) {
        ChangeStateTo(EnmStates::Idle);
        waitTime = engine::Random::Range(stopDurationAtWanderPoint.x, stopDurationAtWanderPoint.y);
        // A drawn stop of 0 or less falls through to an immediate new point. Otherwise the new
        // point is drawn only after the stop, and until then the latch holds the creature still.
        if (waitTime > 0.0f) {
            StartDelayedAction(waitTime, [self = engine::Ref<AICharacter>(this)] {
                self->wanderToPosition = self->DrawWanderPoint();
            });
            return;
        }
    }
    wanderToPosition = DrawWanderPoint();
}

void AICharacter::EndlessStep() {
    // An endless runner without a direction stands still, though its loop goes on.
    if (!isAlive ||
        (endlessMoveTypes != EndlessMoveTypes::Forward && endlessMoveTypes != EndlessMoveTypes::Backward)) {
        return;
    }
    engine::Transform* self = transform();
    engine::Vector3 step = self->right() * runSpeed * engine::Time::deltaTime();
    if (endlessMoveTypes == EndlessMoveTypes::Backward) {
        step = -step;
    }
    // The transform is moved directly: no path ray, turning, grounding or speed easing applies
    // here, unlike the other stations. At runSpeed 2 and a 0.02 s frame the step is 0.04 units
    // long.
    self->Translate(step, engine::Space::Self);
}

void AICharacter::EscapeStep() {
    if (!isEscaping || !isAlive) {
        return;
    }
    if (GetDistanceFromTarget(targetWaypointPosition, true) > minDistanceToPoint) {
        isTargetPositionReached = false;
        MoveAndTurnTowards(targetWaypointPosition);
        return;
    }
    if (isTargetPositionReached) {
        return;
    }
    isTargetPositionReached = true;
    // The pause is brief on the way, because MoveAndTurnTowards sets the moving clip again once
    // the next waypoint is farther than the arrival distance. At the last waypoint the index stays
    // the same and the latch holds, so the creature remains idle there.
    ChangeStateTo(EnmStates::Idle);
    TakeNextWaypoint();
}

void AICharacter::PauseStationLoop() {
    // Only the wander and patrol loops are affected; the other station types pass through
    // unchanged. ResumeStationLoop mirrors this choice, so the two can be used as a pair.
    if (enmStationType == EnmStationTypes::Wander) {
        engine::RoutineRunner::Pause(handleWander);
    } else if (enmStationType == EnmStationTypes::Patrol) {
        engine::RoutineRunner::Pause(handlePatrol);
    }
}

void AICharacter::ResumeStationLoop() {
    if (enmStationType == EnmStationTypes::Wander) {
        engine::RoutineRunner::Resume(handleWander);
    } else if (enmStationType == EnmStationTypes::Patrol) {
        engine::RoutineRunner::Resume(handlePatrol);
    }
}

// ---------------------------------------------------------------------------------------------
// Wander points

engine::Vector3 AICharacter::OwnWanderRayShootPoint() const {
    if (enmAreaShape == EnmAreaShapes::None) {
        return engine::Vector3::zero;
    }
    return AIWanderArea::RayShootPoint(enmAreaShape, areaCenterPosition, areaRange, areaRangeSquare);
}

engine::Vector3 AICharacter::DrawWanderPoint() {
    for (int draw = 0; draw < kMaxWanderDraws; ++draw) {
        // A shared area takes precedence over the creature's own shape and centre.
        engine::Vector3 start =
            aiWanderArea ? aiWanderArea->GetWanderRayShootPoint() : OwnWanderRayShootPoint();
        engine::RaycastHit hit;
        engine::Vector3 candidate = engine::Vector3::zero;
        if (engine::Physics::Raycast(start, engine::Vector3::down, hit, engine::Mathf::Infinity,
                                     groundLayer)) {
            candidate = hit.point;
        }
        // Nearer points are refused because WanderStep would count them as already reached and,
        // with its latch still set, never draw again. With an arrival distance of 1, a point 0.6
        // away is rejected and one 3 away is taken.
        if (GetDistanceFromTarget(candidate, true) > minDistanceToPoint) {
            return candidate;
        }
    }
    // An area too small for a farther point, or with no ground under it: head for its centre, or stay.
    if (!warnedWanderDraw_) {
        // The flag limits the warning to one per creature, although every later failed draw uses
        // the same fallback.
        warnedWanderDraw_ = true;
        engine::Log::Warningf(
            "creature '{}': no wander point found in {} draws; it keeps to its area's centre", name(),
            kMaxWanderDraws);
    }
    engine::Vector3 centre = aiWanderArea ? aiWanderArea->transform()->position() : areaCenterPosition;
    if (GetDistanceFromTarget(centre, true) > minDistanceToPoint) {
        return centre;
    }
    // The creature's own place counts as reached, so it stands rather than circling a centre it is
    // already close to.
    return transform()->position();
}

// ---------------------------------------------------------------------------------------------
// Moving

bool AICharacter::IsPathClear() {
    engine::Transform* self = transform();
    // The ray returns every hit along its length, because the creature's own colliders may be
    // among them and must be passed over to find what lies beyond.
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
        self->position() + raycastOffsetPosition, self->forward(), collisionCheckDistance, blockedLayers);
    for (const engine::RaycastHit& hit : hits) {
        AICharacter* other = hit.collider->GetComponentInParent<AICharacter>();
        if (other == this) {
            continue; // the creature's own parts (its jaws) never block it
        }
        // Something that is no creature does not stop the move here; this check only settles right
        // of way between creatures.
        if (other == nullptr) {
            collidingAICharacter = {};
            return true;
        }
        collidingAICharacter = other;
        other->AddToStoppedAI(this);
        // Destroyed creatures are dropped before the list is tested, or a vanished one would still
        // count as held up and this creature would never give way.
        std::erase_if(aiCharactersStoppedDueToMe, [](const engine::Ref<AICharacter>& c) { return !c; });
        // This keeps two creatures facing each other from both waiting: A meets B, enters itself
        // in B's list and stops; B then meets A, finds A in its own list and walks on.
        if (!aiCharactersStoppedDueToMe.empty()) {
            return true; // it holds someone up itself, so it keeps going
        }
        ChangeStateTo(EnmStates::Idle);
        return false;
    }
    // No other object lies ahead, so the creature last met is told that it no longer holds this
    // one up. Repeating this on later steps does nothing more.
    if (collidingAICharacter) {
        collidingAICharacter->RemoveFromStoppedAI(this);
    }
    return true;
}

void AICharacter::MoveAndTurnTowards(const engine::Vector3& point) {
    if (!IsPathClear()) {
        return;
    }
    engine::Vector3 offset = point - transform()->position();
    // An offset of almost no length has no usable direction, so it gives no movement instead of
    // being normalised.
    engine::Vector3 direction = offset.magnitude() < 0.00001f ? engine::Vector3::zero : offset.normalized();
    // The speed is eased before it is used, toward the targetSpeed of the last state change; a
    // state set further down affects the speed from the next step on.
    LerpForwardSpeed();
    moveDirection = direction * forwardSpeed * engine::Time::deltaTime();
    // Restores the moving clip after an idle spell, which EscapeStep depends on since it sets no
    // moving state itself.
    ChangeStateTo(runTowardsTargetPoint ? EnmStates::Run : EnmStates::Walk);
    // Follows the computation of moveDirection, which would overwrite the fall, and precedes the
    // move that applies it.
    ApplyGrounding();
    RotateTowards(point);
    if (cc) {
        cc->Move(moveDirection);
    }
}

} // namespace KorvelScripts
