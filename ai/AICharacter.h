#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

class SO_Animal;

// The brain of a creature of the newer levels: its settings and run state.
class AICharacter : public engine::Behaviour {
public:
    // What the creature does towards its target.
    enum class EnmBehaviours { None = 0, Passive = 1, Aggressive = 2 };
    // What the creature does while no target is near.
    enum class EnmStationTypes { None = 0, Stationary = 1, Patrol = 2, Wander = 3, Escape = 4, Endless = 5 };
    // How a patrol route is walked.
    enum class EnmPatrolMethods { None = 0, Once = 1, Loop = 2, PingPong = 3 };
    // What the creature does once its target died.
    enum class EnmActionsAfterKillingEnemy { None = 0, EatEnemy = 1, ReturnToNormal = 2 };

    // The creature's animal type; its target count decides whether a kill counts.
    engine::Ref<SO_Animal> soAnimalType;
    // Whether the creature's HUD navigation marker is shown.
    bool isMapPointerOn = false;
    // Whom the creature hunts or flees from.
    EnmBehaviours enmBehaviour = EnmBehaviours::None;
    // The creature's idle activity.
    EnmStationTypes enmStationType = EnmStationTypes::None;
    // A protected creature: its death fails the level.
    bool failLevelOnDeath = false;
    // A counted target: escape volumes react to it.
    bool incrementAnimalKilledCounter = true;
    // Moving creatures run (true) or walk (false).
    bool runTowardsTargetPoint = false;
    // Its children, in order, are the patrol waypoints.
    engine::Ref<engine::Transform> patrolWaypointGroup;
    // The waypoint the patrol starts at.
    int patrolStartWaypointIndex = 0;
    // Whether the creature pauses at every waypoint.
    bool canStopAtEveryWaypoint = false;
    // How the patrol route is walked.
    EnmPatrolMethods enmPatrolMethod = EnmPatrolMethods::None;
    // Route direction.
    bool isTraversingForward = true;
    // Radius of the creature's own circular wander area.
    float areaRange = 0.0f;
    // The creature's target.
    engine::Ref<engine::Transform> enemy;
    // What the creature does after killing its target.
    EnmActionsAfterKillingEnemy enmActionAfterKillingEnemy = EnmActionsAfterKillingEnemy::None;
    // Distance at which the creature attacks.
    float attackRange = 2.0f;
    // Distance at which the creature notices its target.
    float detectRange = 10.0f;
    // Distance at which the creature becomes alert.
    float alertRange = 12.0f;
};

} // namespace KorvelScripts
