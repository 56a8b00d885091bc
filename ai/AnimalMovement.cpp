/*
 * Drives an animal that idles, wanders between waypoints or stalks a prey until the player comes
 * within chaseDistance, and from then on attacks or flees. Update picks one step method per frame;
 * that method sets moveDirection, the animation and often isGrounded, and Update then adds the
 * fall speed and moves the controller. The shared `state` is read by several steps: 0 means
 * moving, 1 means standing while wandering but biting in WildStep, and 3 means roaring. The
 * Variant flags switch details of these steps, so a change to one step can affect several kinds of
 * animal.
 */
#include "ai/AnimalMovement.h"

#include "ai/WaypointGroup.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "player/SelfDamage.h"

namespace {

// The classic missions in which the template mover stalks a prey.
bool IsPreyLevel(int level) {
    return level == 4 || level == 5 || level == 12 || level == 13;
}

// Gives null for a missing object as well as for one without children, so callers can store the
// result directly and test it before looking at it.
engine::Transform* FirstChild(engine::GameObject* go) {
    return go != nullptr && go->transform()->childCount() > 0 ? go->transform()->GetChild(0) : nullptr;
}

} // namespace

// Starts from the default Variant and changes it so that the route comes from the scene, prey is
// accepted in any level and the player is taken even while cutscene_On is set.
AnimalMovement::Variant AnimalMovement::SceneRouted() {
    Variant v;
    v.routeFromScene = true;
    v.preyInAnyLevel = true;
    v.alwaysTakesPlayer = true;
    v.wanderSlope = 45.0f;
    v.sendsPreyDeath = true;
    return v;
}

AnimalMovement::AnimalMovement() : AnimalMovement(Variant{}) {}

AnimalMovement::AnimalMovement(const Variant& variant) : variant_(variant) {
    // Makes the method reachable by its name through the message system, so the string is part of
    // the contract with senders.
    RegisterMessage("SetCurrWayPointIndex", &AnimalMovement::SetCurrWayPointIndex);
}

AnimalMovement::~AnimalMovement() = default;

void AnimalMovement::SetCurrWayPointIndex(int n) {
    // Selects the waypoint after n: a message with 3 stores 4. The value is not wrapped here, and
    // currWayPoint keeps its old target until a step reads the index again.
    currWayPointIndex = n + 1;
}

void AnimalMovement::Start() {
    characterController = GetComponent<engine::CharacterController>();
    audioSource = GetComponent<engine::AudioSource>();
    if (!variant_.animationIsSetting) {
        animationComponent = GetComponent<engine::Animation>();
    }
    anim = animationComponent;
    once = false;
    roarOnce = false;
    if (variant_.routeFromScene) {
        waypointGroup = engine::FindObjectOfType<WaypointGroup>();
    }
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    // When a cutscene keeps the player from being taken and no target was assigned before, Update
    // returns at its first test and the animal stays still.
    if (player != nullptr && (variant_.alwaysTakesPlayer || !cutscene_On)) {
        playerTarget = player;
        lookobj = FirstChild(player);
    }
    bool preyLevel = variant_.preyInAnyLevel || IsPreyLevel(engine::PlayerPrefs::GetInt("StartDeerlevel", 0));
    engine::GameObject* preyObject = engine::GameObject::FindWithTag("prey");
    if (preyLevel && preyObject != nullptr) {
        preyTarget = preyObject;
        lookobjPrey = FirstChild(preyObject);
    }
}

void AnimalMovement::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Sets the standing state for WanderStep. The Attack test matters because the same value means
    // biting in WildStep.
    if (!Attack && hit.gameObject() != nullptr && hit.gameObject()->CompareTag("Enivorment")) {
        state = 1;
    }
}

engine::Transform* AnimalMovement::WaypointAt(int index) const {
    return waypointGroup ? waypointGroup->WayPoint(index) : nullptr;
}

void AnimalMovement::AdvanceWaypoint() {
    int count = waypointGroup ? waypointGroup->Count() : 0;
    // The remainder closes the route into a loop: with five waypoints, index 4 is followed by 0.
    // The count test avoids a division by zero on an empty route.
    currWayPointIndex = count > 0 ? (currWayPointIndex + 1) % count : 0;
}

// Asks the controller first and falls back to a ray cast down from the collider's centre. The
// extra 0.1 gives the ray a little reach beyond DistanceToGround. An object without a collider
// counts as airborne.
bool AnimalMovement::RefreshGrounded() {
    engine::Collider* collider = GetComponent<engine::Collider>();
    if (collider == nullptr) {
        isGrounded = false;
    } else if (characterController && characterController->isGrounded()) {
        isGrounded = true;
    } else {
        isGrounded = engine::Physics::Raycast(collider->bounds().center, engine::Vector3::down,
                                              DistanceToGround + 0.1f);
    }
    return isGrounded;
}

void AnimalMovement::TurnToward(const engine::Vector3& target, float dt) {
    engine::Vector3 direction = target - transform()->position();
    // A target at the animal's own position gives no heading, so the rotation is left alone.
    if (direction.magnitude() < 0.00001f) {
        return;
    }
    // At a dt of 0.02 the factor is 0.1, so each call closes a tenth of the remaining angle and
    // the turn slows as it nears the goal.
    transform()->SetRotation(engine::Quaternion::Slerp(
        transform()->rotation(), engine::Quaternion::LookRotation(direction), dt * 5.0f));
}

void AnimalMovement::Steer(const engine::Vector3& target, float dt) {
    engine::Vector3 direction = target - transform()->position();
    engine::Vector3 goal = direction.magnitude() < 0.00001f ? engine::Vector3::zero : direction.normalized();
    // Blends toward the goal instead of jumping to it; a larger Slip makes the animal change
    // course faster, and the clamp stops the blend at the goal.
    moveDirection = engine::Vector3::Lerp(moveDirection, goal, engine::Mathf::Clamp(dt * Slip, 0.0f, 1.0f));
}

void AnimalMovement::PlaySound(std::size_t index) {
    if (audioSource && index < animalSounds.size() && animalSounds[index]) {
        audioSource->PlayOneShot(animalSounds[index]);
    }
}

void AnimalMovement::Update() {
    // A player target is needed in every mode, wandering and stalking included.
    if (!playerTarget) {
        return;
    }
    float dt = engine::Time::deltaTime();
    float d = engine::Vector3::Distance(playerTarget->transform()->position(), transform()->position());
    if (d <= chaseDistance) {
        // Nothing in these methods clears Attack again, so an animal once alerted stays alerted
        // when the player moves away.
        Attack = true;
    }
    float speed = moveSpeed;
    float slope = 45.0f;
    if (!Attack) {
        if (idle) {
            RefreshGrounded();
            moveDirection = engine::Vector3(0.0f, fallvelocity, 0.0f);
        } else if (prey) {
            idle = false;
            if (!preyTarget) {
                return;
            }
            PreyStep(dt);
            slope = 75.0f;
        } else {
            WanderStep(dt);
            slope = variant_.wanderSlope;
        }
    } else {
        AlertedStep(d, dt);
        slope = 75.0f;
        speed = runSpeed;
    }
    // Must come after the steps, because they overwrite the whole vector, often with zero, and
    // would otherwise discard the fall.
    moveDirection.y = fallvelocity;
    if (characterController) {
        characterController->SetSlopeLimit(slope);
        characterController->Move(moveDirection * speed * dt);
    }
    if (!isGrounded) {
        // With a GravityMult of 1 and a dt of 0.02 this adds -1.8 per airborne frame, so the fall
        // speeds up over time.
        fallvelocity += GravityMult * -90.0f * dt;
    }
}

void AnimalMovement::PreyStep(float dt) {
    preyState = engine::Vector3::Distance(preyTarget->transform()->position(), transform()->position()) <=
                        preyAttackDist
                    ? 1
                    : 0;
    RefreshGrounded();
    if (lookobjPrey) {
        transform()->LookAt(lookobjPrey.get());
    }
    if (preyState == 1) {
        // The timer runs down just while the prey is within preyAttackDist, and each strike sets
        // it back to attackTime. A timer already at zero or below strikes on the first frame in
        // range.
        timer -= dt;
        if (timer <= 0.0f) {
            timer = attackTime;
            if (anim && anim->Play(preyAttackAnim, engine::PlayMode::StopAll)) {
                if (engine::AnimationState* clip = (*anim)[preyAttackAnim]) {
                    clip->SetSpeed(0.7f);
                }
            }
            PlaySound(1);
            if (audioSource) {
                audioSource->volume = 0.1f;
            }
            if (variant_.sendsPreyDeath) {
                if (engine::GameObject* manager = engine::GameObject::Find("GUI_Manager")) {
                    // With this option a manager that does not handle the message raises no error.
                    manager->SendMessage("PreyDeath", {}, engine::SendMessageOptions::DontRequireReceiver);
                }
            }
        }
        moveDirection = engine::Vector3::zero;
    } else {
        if (anim) {
            anim->CrossFade(walkPose, 0.3f);
        }
        Steer(preyTarget->transform()->position(), dt);
        once = false;
    }
}

void AnimalMovement::WanderStep(float dt) {
    // In this mode the waypoint is read from the index on every call and `state` is not redrawn,
    // so other code decides when the animal moves on or stands.
    if (variant_.neverThinks) {
        currWayPoint = WaypointAt(currWayPointIndex);
        timethink -= 1;
    } else if (variant_.thinksAtZero ? timethink <= 0 : timethink < 1) {
        currWayPoint = WaypointAt(currWayPointIndex);
        // Counted in calls, not seconds, so the pause between decisions depends on the frame rate.
        // The upper bound is excluded, as the use of Range for indexes below shows; `state`
        // therefore becomes 0 or 1.
        timethink = engine::Random::Range(100, 500);
        state = engine::Random::Range(0, 2);
    } else {
        timethink -= 1;
        if (currWayPoint &&
            engine::Vector3::Distance(transform()->position(), currWayPoint->position()) <= minDist) {
            // Zero makes the next call take the thinking branch, which picks up the waypoint
            // chosen by AdvanceWaypoint and draws a new state.
            timethink = 0;
            AdvanceWaypoint();
        }
    }
    RefreshGrounded();
    if (state == 1) {
        if (anim && !IdlePose.empty()) {
            anim->CrossFade(IdlePose[static_cast<std::size_t>(
                                engine::Random::Range(0, static_cast<int>(IdlePose.size())))],
                            0.8f);
        }
        moveDirection = engine::Vector3::zero;
    } else if (state == 0) {
        if (anim) {
            anim->CrossFade(walkPose, 0.3f);
        }
        if (currWayPoint) {
            TurnToward(currWayPoint->position(), dt);
            Steer(currWayPoint->position(), dt);
        }
    }
}

void AnimalMovement::AlertedStep(float d, float dt) {
    // Both calm modes are dropped for good once the animal is alerted.
    idle = false;
    prey = false;
    if (audioSource) {
        audioSource->volume = 1.0f;
    }
    if (wild || variant_.alwaysWild) {
        WildStep(d, dt);
    } else {
        FleeStep(dt);
    }
}

// Damage is dealt as the clip starts, not when it ends, and also when there is no animation. The
// caller must make sure playerTarget is set, which Update does.
void AnimalMovement::Bite(const std::string& clip, float speed, bool crossFade) {
    if (anim) {
        if (crossFade) {
            anim->CrossFade(clip, 0.3f);
        } else {
            anim->Play(clip, engine::PlayMode::StopAll);
        }
        if (engine::AnimationState* played = (*anim)[clip]) {
            played->SetSpeed(speed);
        }
    }
    PlaySound(1);
    if (SelfDamage* health = playerTarget->GetComponent<SelfDamage>()) {
        health->Damage(playerDamage);
    }
}

// First settles `state` from the distance, then acts on it. With an attackDistance of 3, a player
// at 10 triggers one roar (3), the end of that clip starts the chase (0), and 2.5 starts the
// biting (1). Biting rearms the roar, so a player who steps back to 4 is roared at again before
// the chase resumes.
void AnimalMovement::WildStep(float d, float dt) {
    if (d <= attackDistance) {
        roarOnce = false;
        state = 1;
    } else if (!roarOnce) {
        state = 3;
        PlaySound(0);
        if (anim) {
            anim->Play(roarPose, engine::PlayMode::StopAll);
        }
        // Keeps the roar from restarting each frame; `state` stays 3 until the animation stops
        // playing.
        roarOnce = true;
    } else if (!anim || !anim->isPlaying()) {
        state = 0;
    }
    RefreshGrounded();
    if (lookobj) {
        transform()->LookAt(lookobj.get());
    }
    int attacks = static_cast<int>(attackAnimations.size());
    if (state == 3) {
        moveDirection = engine::Vector3::zero;
    } else if (state == 1) {
        if (variant_.wolfAttacks) {
            // The test comes before the countdown, so a timer at zero bites at once, with any of
            // the clips.
            if (timer <= 0.0f && attacks > 0) {
                timer = attackTime;
                tempAttack = engine::Random::Range(0, attacks);
                Bite(attackAnimations[static_cast<std::size_t>(tempAttack)], variant_.repeatSpeed, true);
            }
            timer -= dt;
        } else {
            timer -= dt;
            // The first clip is kept for the opening bite of an encounter; the timed bites below
            // draw from index 1 upward and need at least two clips.
            if (!once && attacks > 0) {
                Bite(attackAnimations[0], 0.95f, false);
                once = true;
            }
            if (timer <= 0.0f && attacks > 1) {
                timer = attackTime;
                tempAttack = engine::Random::Range(1, attacks);
                Bite(attackAnimations[static_cast<std::size_t>(tempAttack)], variant_.repeatSpeed, true);
            }
        }
        moveDirection = engine::Vector3::zero;
    } else if (state == 0) {
        if (anim) {
            anim->CrossFade(RunPose, 0.3f);
            if (variant_.runClipSpeed > 0.0f) {
                if (engine::AnimationState* run = (*anim)[RunPose]) {
                    run->SetSpeed(variant_.runClipSpeed);
                }
            }
        }
        // Rearms the opening bite for the next time the animal gets within reach.
        once = false;
        Steer(playerTarget->transform()->position(), dt);
    }
}

void AnimalMovement::FleeStep(float dt) {
    if (engine::Animation* first = GetComponentInChildren<engine::Animation>()) {
        first->CrossFade(RunPose, 0.3f);
    }
    // The current waypoint is kept between calls and looked up just when none is set, so a flight
    // carries on from the wandering target.
    if (!currWayPoint) {
        currWayPoint = WaypointAt(currWayPointIndex);
    }
    if (!currWayPoint) {
        // Without a waypoint moveDirection is left as it was, and Update still moves the animal by
        // it.
        return;
    }
    TurnToward(currWayPoint->position(), dt);
    Steer(currWayPoint->position(), dt);
    if (engine::Vector3::Distance(transform()->position(), currWayPoint->position()) <= minDist) {
        AdvanceWaypoint();
        // The next waypoint is taken at once, unlike in WanderStep, where it waits for the next
        // decision, so the animal does not pause while fleeing.
        currWayPoint = WaypointAt(currWayPointIndex);
    }
}
