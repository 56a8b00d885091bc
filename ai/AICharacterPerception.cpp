// AICharacter: finding the target, the perception step over the alert, detect and attack ranges, the
// attack, the flight along the escape route and what follows a kill.
#include "ai/AICharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineRunner.h"
#include "player/SelfDamage.h"

namespace KorvelScripts {

// Binds the target named by TargetTag, then starts the repeated check. For "Player" both enemy and
// its health script are looked up here; for "Animal" enemy must already be assigned, since just
// its AICharacter is fetched. Once enemyKilled is set, no check loop starts.
void AICharacter::BehaviourStart() {
    if (enmBehaviour != EnmBehaviours::Passive && enmBehaviour != EnmBehaviours::Aggressive) {
        return;
    }
    if (TargetTag == "Player") {
        if (!playerHealthScript) {
            engine::Ref<engine::GameObject> player(engine::GameObject::FindWithTag("Player"));
            enemy = player->transform();
            playerHealthScript = player->GetComponent<SelfDamage>();
        }
    } else if (TargetTag == "Animal") {
        if (!enemyAI && enemy) {
            enemyAI = enemy->GetComponent<AICharacter>();
        }
    }
    if (!enemyKilled) {
        // The handle is kept so that StartEscape can end this loop; the captured Ref keeps the
        // creature referenced for as long as the step is held.
        handleCheckForHostileTarget =
            StartLoop([self = engine::Ref<AICharacter>(this)] { self->CheckForHostileTarget(); });
    }
}

void AICharacter::CheckForHostileTarget() {
    if (enemyKilled) {
        return;
    }
    engine::Vector3 target = enemy->position();
    distanceFromHostileTarget = GetDistanceFromTarget(target, false);
    // The order of the operands matters: OnTargetKilled has side effects and must run just for a
    // dead target. Its true result ends the check.
    if (IsTargetDead() && OnTargetKilled()) {
        return;
    }
    // The ranges are tested from the nearest outward, so they must grow in the order attack,
    // detect, alert. With 2, 10 and 20, a distance of 6 fails this test and lands in the detect
    // band.
    if (distanceFromHostileTarget <= attackRange) {
        StartAttack();
        return;
    }
    if (distanceFromHostileTarget <= detectRange) {
        // Clearing this lets StartAttack fire again once the target is back within attackRange.
        isAttacking = false;
        isAlert = true;
        if (enmBehaviour == EnmBehaviours::Aggressive) {
            isInAttackMode = true;
            MoveAndTurnTowards(target);
        } else if (enmBehaviour == EnmBehaviours::Passive) {
            StartEscape();
        }
        return;
    }
    if (distanceFromHostileTarget <= alertRange) {
        isAlert = true;
        if (isEscaping) {
            return;
        }
        PauseStationLoop();
        ChangeStateTo(EnmStates::Idle);
        RotateTowards(target);
        LerpForwardSpeed();
        return;
    }
    ResumeStationLoop();
    isAlert = false;
    isInAttackMode = false;
}

// A health script or enemy AI that is not bound counts as a living target.
bool AICharacter::IsTargetDead() const {
    if (TargetTag == "Player") {
        return playerHealthScript && !playerHealthScript->IsAlive();
    }
    if (TargetTag == "Animal") {
        return enemyAI && !enemyAI->isAlive;
    }
    return false;
}

bool AICharacter::OnTargetKilled() {
    if (engine::Log::isDebugBuild()) {
        engine::Log::Info(TargetTag == "Player" ? "Animal kill its player" : "Animal kill its target animal");
    }
    enemyKilled = true;
    engine::Ref<AICharacter> self(this);
    // Idle is due at 0.5 s, ahead of the follow-ups at 1 s and 2 s, so it does not overwrite the
    // Eat state.
    StartDelayedAction(0.5f, [self] { self->ChangeStateTo(EnmStates::Idle); });
    switch (enmActionAfterKillingEnemy) {
    case EnmActionsAfterKillingEnemy::EatEnemy:
        if (distanceFromHostileTarget <= attackRange) {
            StartDelayedAction(2.0f, [self] { self->ChangeStateTo(EnmStates::Eat); });
        }
        return true;
    case EnmActionsAfterKillingEnemy::ReturnToNormal:
        StartDelayedAction(1.0f, [self] {
            self->isInAttackMode = false;
            self->ResumeStationLoop();
        });
        return false;
    case EnmActionsAfterKillingEnemy::None:
        break;
    }
    return false;
}

void AICharacter::StartAttack() {
    // The check repeats while the target stays in range; this guard keeps the attack state and
    // sound from restarting each time.
    if (isAttacking) {
        return;
    }
    isAttacking = true;
    isAlert = true;
    isInAttackMode = true;
    ChangeStateTo(EnmStates::Attack);
    PlaySfx(sounds.Attack.get());
}

void AICharacter::StartEscape() {
    isEscaping = true;
    if (!escapeRoute) {
        // Nowhere to flee along: the creature keeps to its place, alert, and looks again at its next
        // check (the route is still taken as the one followed).
        targetRoute = escapeRoute;
        return;
    }
    if (!FollowRoute(escapeRoute, escapeStartWaypointIndex)) {
        ChangeStateTo(EnmStates::Idle);
        return;
    }
    isTargetPositionReached = false;
    // Both loops end before EscapeStep takes over, so neither the patrol nor a range check steers
    // against the flight. When FollowRoute fails, the return above leaves them running.
    engine::RoutineRunner::Kill(handlePatrol);
    engine::RoutineRunner::Kill(handleCheckForHostileTarget);
    StartLoop([self = engine::Ref<AICharacter>(this)] { self->EscapeStep(); });
}

} // namespace KorvelScripts
