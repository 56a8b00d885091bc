/*
 * Brings a creature to life, moves it on and ends it. Start caches its parts and fills its health,
 * then a short delay leads to StartActing, whose loops run as routines tied to the creature's
 * object. Loop steps share the helpers here: ChangeStateTo picks clip and targetSpeed,
 * LerpForwardSpeed eases forwardSpeed after it, and ApplyGrounding adjusts the move. Damage enters
 * through FncApplyDamage and at zero health leads to Die, which clears isAlive, the flag the
 * station steps test first. The stored loop handles let Die kill the loops and FncFreeze pause and
 * resume them.
 */
#include "ai/AICharacter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "framework/AudioManager.h"
#include "framework/SO_Animal.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelsManager.h"
#include "player/MecanimControl.h"
#include "player/SelfDamage.h"

#include <algorithm>
#include <utility>

namespace KorvelScripts {

namespace {

// A behaviour loop: one step per loop interval, the interval read afresh each time so that a change of
// the slow-update settings takes effect at the next wait.
engine::Routine Loop(engine::Ref<AICharacter> self, std::function<void()> step, float initialDelay) {
    // The initial delay comes on top of the first interval, since the loop below waits before it
    // steps: a delay of 1 s with a 0.5 s slow interval gives the first step after about 1.5 s.
    if (initialDelay > 0.0f) {
        co_await engine::Wait(initialDelay);
    }
    while (self) {
        // Both settings are needed: with useSlowUpdate on but updateSpeed at 0 the loop still
        // steps once per frame.
        if (self->useSlowUpdate && self->updateSpeed > 0.0f) {
            co_await engine::Wait(self->updateSpeed);
        } else {
            co_await engine::NextFrame();
        }
        // The creature may be destroyed during the wait, so the reference is tested again before
        // the step uses it.
        if (!self) {
            co_return;
        }
        try {
            step();
        } catch (...) {
            // A failing step does nothing this time; the loop goes on.
        }
    }
}

engine::Routine Delayed(float delay, std::function<void()> action) {
    if (delay > 0.0f) {
        co_await engine::Wait(delay);
    }
    // The catch keeps an exception inside the routine, so an action may use references without
    // testing each one.
    try {
        action();
    } catch (...) {
        // A delayed action whose references are gone does nothing.
    }
}

} // namespace

void AICharacter::Start() {
    try {
        cc = GetComponent<engine::CharacterController>();
        // A controller or audio source that is already set is kept; the search only fills an empty
        // reference.
        if (!mecanimControl) {
            mecanimControl = GetComponentInChildren<MecanimControl>();
        }
        if (!myAudioSource) {
            myAudioSource = GetComponent<engine::AudioSource>();
        }
        // The list is emptied first so that running Start again would not enter each collider
        // twice. Die later switches off exactly what is gathered here.
        colliders.clear();
        for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) {
            colliders.emplace_back(collider);
        }
    } catch (...) {
        // Whatever was cached stays cached.
    }
    try {
        currentHealth = maxHealth;
        if (goMapPointer) {
            goMapPointer->SetActive(isMapPointerOn);
        }
    } catch (...) {
    }
    // This comes last because the station and behaviour parts rely on the references cached above.
    // The captured reference does not prolong the creature's life, and the action is dropped if
    // the object goes away first.
    StartDelayedAction(0.1f, [self = engine::Ref<AICharacter>(this)] { self->StartActing(); });
}

void AICharacter::StartActing() {
    if (!isAlive) {
        // Killed within its first tenth of a second: it stays down.
        return;
    }
    // The station and behaviour parts have separate try blocks, so a station that throws does not
    // keep the creature from watching for its target.
    try {
        StationStart();
    } catch (...) {
        // A station without its route or area starts nothing.
    }
    try {
        BehaviourStart();
    } catch (...) {
        // Without its target the creature never starts watching.
    }
}

void AICharacter::ChangeStateTo(EnmStates state) {
    std::string_view clipName = StateName(state);
    try {
        // The state alone is not enough to skip the change: if something else has started another
        // clip meanwhile, the names differ and the clip is faded in again. Steps may therefore
        // call this every time without restarting a clip that is playing.
        if (state == enmState && mecanimControl->GetCurrentClipName() == clipName) {
            return;
        }
        // The state is recorded before the fade, so an exception from the fade leaves the new
        // state in place with the old targetSpeed.
        enmState = state;
        mecanimControl->CrossFade(clipName, mecanimControl->GetCurrentAnimationData()->transitionDuration);
    } catch (...) {
        // Without a clip controller the speed stays as it was.
        return;
    }
    switch (state) {
    case EnmStates::Run:
        targetSpeed = runSpeed;
        break;
    case EnmStates::Walk:
        targetSpeed = walkSpeed;
        break;
    default:
        // Every state other than Run and Walk aims for a standstill. forwardSpeed is not reset
        // here; it falls only as later move steps call LerpForwardSpeed.
        targetSpeed = 0.0f;
        break;
    }
}

void AICharacter::LerpForwardSpeed() {
    if (forwardSpeed != targetSpeed) {
        // Each call covers a share of the remaining gap, so the speed approaches its target ever
        // more slowly. From 0 toward 2 at rate 2 with a 0.02 s frame the share is 0.04: the speed
        // becomes 0.08, then 0.1568. The clamp caps the share at 1, so a long frame lands on the
        // target instead of overshooting.
        forwardSpeed += (targetSpeed - forwardSpeed) *
                        engine::Mathf::Clamp01(lerpSpeedBetweenMovementSpeeds * engine::Time::deltaTime());
    }
}

void AICharacter::RotateTowards(const engine::Vector3& point) {
    try {
        engine::Transform* self = transform();
        engine::Vector3 direction = point - self->position();
        engine::Quaternion goal = engine::Quaternion::LookRotation(direction, engine::Vector3::up);
        // The turn is capped per call: 200 degrees per second over a 0.02 s frame allows 4
        // degrees, so a point behind the creature takes many steps to face.
        self->SetRotation(engine::Quaternion::RotateTowards(self->rotation(), goal,
                                                            rotationSpeed * engine::Time::deltaTime()));
    } catch (...) {
    }
}

void AICharacter::ApplyGrounding() {
    try {
        if (!cc->isGrounded()) {
            // Only y is replaced, so the horizontal part of the step survives. The caller must
            // have computed moveDirection already and must apply it afterwards, or the fall is
            // overwritten or lost.
            moveDirection.y = fallVelocity;
        }
    } catch (...) {
        // Without its controller the creature has no ground to test.
    }
}

float AICharacter::GetDistanceFromTarget(const engine::Vector3& point, bool getPosInXZPlane) const {
    engine::Vector3 from = transform()->position();
    // Dropping the height lets a creature arrive at a point above or below it: from (0, 0, 0) to
    // (3, 4, 0) the planar distance is 3, the full one 5.
    if (getPosInXZPlane) {
        from.y = 0.0f;
        engine::Vector3 to = point;
        to.y = 0.0f;
        return engine::Vector3::Distance(from, to);
    }
    return engine::Vector3::Distance(from, point);
}

void AICharacter::PlaySfx(engine::AudioClip* clip) const {
    try {
        if (myAudioSource && clip != nullptr) {
            AudioManager::instance->PlaySfxOtherOneShot(clip);
        }
    } catch (...) {
        // No shared audio manager: the creature stays silent.
    }
}

engine::RoutineHandle AICharacter::StartLoop(std::function<void()> step, float initialDelay) {
    // Passing the creature's object ties the loop to it; the returned handle is what Die and
    // FncFreeze act on, so a caller that drops it can no longer stop the loop by hand.
    return engine::RoutineRunner::Run(Loop(engine::Ref<AICharacter>(this), std::move(step), initialDelay),
                                      engine::Segment::Update, gameObject());
}

engine::RoutineHandle AICharacter::StartDelayedAction(float delay, std::function<void()> action,
                                                      bool cancelWithObject) {
    // A null owner leaves the action independent of the creature, so such an action must capture
    // whatever it needs itself.
    return engine::RoutineRunner::Run(Delayed(delay, std::move(action)), engine::Segment::Update,
                                      cancelWithObject ? gameObject() : nullptr);
}

std::string_view AICharacter::StateName(EnmStates state) {
    return engine::EnumName(state);
}

bool AICharacter::IsAIWanderAreaProvided() const {
    return static_cast<bool>(aiWanderArea);
}

void AICharacter::AddToStoppedAI(AICharacter* chr) {
    engine::Ref<AICharacter> other(chr);
    // Each creature is entered at most once, which is why RemoveFromStoppedAI can stop after
    // erasing a single match.
    if (std::find(aiCharactersStoppedDueToMe.begin(), aiCharactersStoppedDueToMe.end(), other) ==
        aiCharactersStoppedDueToMe.end()) {
        aiCharactersStoppedDueToMe.push_back(other);
    }
}

void AICharacter::RemoveFromStoppedAI(AICharacter* chr) {
    engine::Ref<AICharacter> other(chr);
    auto found = std::find(aiCharactersStoppedDueToMe.begin(), aiCharactersStoppedDueToMe.end(), other);
    if (found != aiCharactersStoppedDueToMe.end()) {
        aiCharactersStoppedDueToMe.erase(found);
    }
}

void AICharacter::SlowAnimationIfTargetIsPlayer() {
    try {
        if (TargetTag == "Player" && playerHealthScript) {
            mecanimControl->SetSpeed(0.2f);
        }
    } catch (...) {
    }
}

void AICharacter::FncEnableHitTrigger(bool isOn) {
    try {
        attackTrigger->SetEnabled(isOn);
    } catch (...) {
        // A creature without an attack collider strikes nothing.
    }
}

// ---------------------------------------------------------------------------------------------
// Damage, death and freezing

void AICharacter::FncApplyDamage(float dmg, engine::AudioClip* sfx) {
    // The sound is played before the life test, so a hit on a dead body is still heard.
    PlaySfx(sfx);
    try {
        if (isAlive && currentHealth > 0.0f) {
            currentHealth -= dmg;
            if (currentHealth <= 0.0f) {
                // Health never stays negative: 10 health hit for 25 goes to -15 and is then set to
                // 0. Die follows in the same call.
                currentHealth = 0.0f;
                Die();
            }
        }
    } catch (...) {
    }
}

void AICharacter::Die() {
    // Guards the kill count, the death sound and the level report against a second run.
    if (!isAlive) {
        return;
    }
    // Each step on its own: a missing part skips only its step, so the creature always ends dead.
    try {
        if (flockChild) {
            // A bird drops out of the sky.
            engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
            // An existing body is reused, and one is added only when the bird has none.
            if (body == nullptr) {
                body = gameObject()->AddComponent<engine::Rigidbody>();
            }
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
    } catch (...) {
    }
    try {
        if (goMapPointer) {
            goMapPointer->SetActive(false);
        }
    } catch (...) {
    }
    // The death sound outlives a deactivated body; it needs the creature's audio source still there.
    StartDelayedAction(
        delayDeathSfx,
        [source = myAudioSource, clip = sounds.Death] {
            if (source && clip) {
                AudioManager::instance->PlaySfxOtherOneShot(clip.get());
            }
        },
        false);
    try {
        // Only animal types with a target count of at least 1 add to the kill total.
        if (soAnimalType->TargetCount >= 1) {
            SO_MainManager::Instance()->TempData.TargetsKilled += 1;
        }
    } catch (...) {
    }
    // From here on station steps return early, including those of the endless loop, which is not
    // among the handles killed below.
    isAlive = false;
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }
    engine::RoutineRunner::Kill(handlePatrol);
    engine::RoutineRunner::Kill(handleWander);
    engine::RoutineRunner::Kill(handleCheckForHostileTarget);
    // The loops are stopped before this fade so that no later step of theirs replaces the Dead
    // clip.
    ChangeStateTo(EnmStates::Dead);
    // A protected creature leaves here: its death is not reported as a kill to the levels manager,
    // and its body is not scheduled for removal.
    if (failLevelOnDeath) {
        StartDelayedAction(3.0f, [] { GamePlayManager::instance->LevelFailed("OthrAnmlKill"); });
        return;
    }
    try {
        if (LevelsManager* levels = LevelsManager::Instance()) {
            levels->AnimalKilled(soAnimalType.get());
        }
    } catch (...) {
    }
    // At 0 the body stays where it fell.
    if (removeBodyAfter > 0.0f) {
        Destroy(gameObject(), removeBodyAfter);
    }
}

void AICharacter::FncFreeze(bool isOn) {
    try {
        if (isOn) {
            // Freezing pauses all four loops whatever the station type, whereas releasing below
            // picks out the ones that belong to the creature's settings.
            engine::RoutineRunner::Pause(handlePatrol);
            engine::RoutineRunner::Pause(handleWander);
            engine::RoutineRunner::Pause(runendless);
            engine::RoutineRunner::Pause(handleCheckForHostileTarget);
            if (mecanimControl) {
                mecanimControl->Pause();
            }
            if (flockChild) {
                flockChild->SetEnabled(false);
            }
            return;
        }
        // A creature that died is not released, so its loops stay stopped.
        if (!isAlive) {
            return;
        }
        switch (enmStationType) {
        case EnmStationTypes::Wander:
            engine::RoutineRunner::Resume(handleWander);
            break;
        case EnmStationTypes::Patrol:
            engine::RoutineRunner::Resume(handlePatrol);
            break;
        case EnmStationTypes::Endless:
            engine::RoutineRunner::Resume(runendless);
            break;
        default:
            break;
        }
        if (enmBehaviour == EnmBehaviours::Passive || enmBehaviour == EnmBehaviours::Aggressive) {
            engine::RoutineRunner::Resume(handleCheckForHostileTarget);
        }
        if (mecanimControl) {
            mecanimControl->Resume();
        }
        if (flockChild) {
            flockChild->SetEnabled(true);
        }
    } catch (...) {
    }
}

void AICharacter::FncApplyDamageToTarget(float dmgVal) {
    try {
        float damage = dmgVal;
        if (TargetTag == "Player" && playerHealthScript) {
            // The single-hit rule swaps the given damage for the player's present health, so one
            // strike takes all that is left.
            if (SO_MainManager::Instance()->UseSinglePlayerHitToKill) {
                damage = playerHealthScript->health;
            }
            playerHealthScript->Damage(damage);
            if (engine::Log::isDebugBuild()) {
                engine::Log::Info("Attack Player");
            }
        } else if ((TargetTag == "Enemy" || TargetTag == "Animal" || TargetTag == "Dinosaur") && enemyAI) {
            // Full health is used here rather than what is left; since currentHealth starts at
            // maxHealth and damage lowers it, this is enough to kill.
            if (SO_MainManager::Instance()->UseSingleAnimalHitToKill) {
                damage = enemyAI->maxHealth;
            }
            // No clip is passed, and PlaySfx ignores null, so the struck creature makes no hit
            // sound.
            enemyAI->FncApplyDamage(damage, nullptr);
            if (engine::Log::isDebugBuild()) {
                engine::Log::Info("Attack Enemy etc.");
            }
        }
    } catch (...) {
    }
}

void AICharacter::ApplyDamageToTarget() {
    FncApplyDamageToTarget(attackDamage);
}

} // namespace KorvelScripts
