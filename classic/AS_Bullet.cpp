/*
 * Flies a bullet as a physics body and finds its hits with rays. Fire fills in an inactive object
 * and then activates it, after which Awake and Start record the start position, direction and
 * velocity that later tests measure against. Each FixedUpdate settles the velocity, sweeps the
 * stretch just flown with RayShoot and, until something is hit, scans ahead with
 * RunningDetectTarget. Both pass colliders through tagCheck, which has side effects of its own,
 * and RayShoot hands the accepted ones to ProcessHit. The hittedList and hitcount members last for
 * the whole flight, so they limit hits across sweeps.
 */
#include "classic/AS_Bullet.h"

#include "ai/AnimalMovement.h"
#include "ai/BodyPart.h"
#include "classic/AS_BulletHiter.h"
#include "classic/AS_SniperKit.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "levels/GamePlayManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Places `prefab` at a hit, facing its normal, parented to `parent` when given; removed after `life`.
engine::GameObject* PlaceEffect(const engine::Prefab& prefab, const engine::Vector3& point,
                                const engine::Vector3& normal, engine::Transform* parent, float life) {
    // An unset prefab places nothing, which makes each effect optional.
    if (!prefab.valid()) {
        return nullptr;
    }
    engine::GameObject* effect =
        engine::Object::Instantiate(prefab, point, engine::Quaternion::LookRotation(normal));
    if (effect != nullptr) {
        if (parent != nullptr) {
            effect->transform()->SetParent(parent);
        }
        engine::Object::Destroy(effect, life);
    }
    return effect;
}

} // namespace

AS_Bullet::AS_Bullet() {
    // Has to match the string tagCheck gives to Invoke, which names the method to call.
    RegisterMessage("InvokedGameOver", &AS_Bullet::InvokedGameOver);
}

// Copies settings only, so the new bullet starts with fresh run-time state. A setting added to the
// class must be copied here too, or fired bullets fly with its default. WindSpeed is left out
// because Awake takes it from the environment.
AS_Bullet* AS_Bullet::Fire(const AS_Bullet& bullet, const engine::Vector3& position,
                           const engine::Quaternion& rotation) {
    engine::GameObject* go = engine::GameObject::Create("AS_Bullet");
    go->SetActive(false); // wakes once its settings are in
    // Must happen before activation: Awake stores this position as initialPosition, and Start
    // derives direction and velocity from this rotation.
    go->transform()->SetPositionAndRotation(position, rotation);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Without gravity, only wind and homing bend the path.
    body->SetUseGravity(false);
    auto* copy = go->AddComponent<AS_Bullet>();
    copy->TargetLayers = bullet.TargetLayers;
    copy->GroundHitVfx = bullet.GroundHitVfx;
    copy->FleshHitVfx = bullet.FleshHitVfx;
    copy->ParticleHit = bullet.ParticleHit;
    copy->ParticleSticky = bullet.ParticleSticky;
    copy->Homing = bullet.Homing;
    copy->Damage = bullet.Damage;
    copy->DamageMethodName = bullet.DamageMethodName;
    copy->DoHitMethodName = bullet.DoHitMethodName;
    copy->MuzzleVelocity = bullet.MuzzleVelocity;
    copy->LifeTime = bullet.LifeTime;
    copy->DestroyDuration = bullet.DestroyDuration;
    copy->HitForce = bullet.HitForce;
    copy->HitCountMax = bullet.HitCountMax;
    copy->DestroyWhenHit = bullet.DestroyWhenHit;
    copy->RunningRaylength = bullet.RunningRaylength;
    copy->FirstRaylength = bullet.FirstRaylength;
    copy->DetectorLength = bullet.DetectorLength;
    copy->IgnoreTag = bullet.IgnoreTag;
    copy->DestroyerTag = bullet.DestroyerTag;
    copy->lineRenderer = bullet.lineRenderer;
    go->SetActive(true);
    return copy;
}

void AS_Bullet::Awake() {
    // With no environment stored, WindSpeed keeps the value it already has.
    if (AS_Environment* environment = AS_SniperKit::Environment.get()) {
        WindSpeed = environment->WindSpeed;
    }
    body_ = GetComponent<engine::Rigidbody>();
    targetLocked = nullptr;
    initialPosition = transform()->position();
    if (engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->SetEnabled(true);
    }
}

void AS_Bullet::Start() {
    initialVelocity = transform()->forward() * MuzzleVelocity;
    initialDirection = transform()->forward();
    pointShoot = latestPosition = transform()->position();
    if (body_) {
        // Zero drag keeps the speed from decaying: with the defaults and no wind, 790 units per
        // second over 3 seconds covers 2370 units.
        body_->SetMass(1.0f);
        body_->SetDrag(0.0f);
        body_->SetAngularDrag(0.0f);
    }
    hited = false;
    destroyed = false;
    // Scheduled up front, so a bullet that hits nothing is removed as well.
    engine::Object::Destroy(gameObject(), LifeTime);
    if (body_) {
        body_->SetVelocity(initialVelocity);
    }
    // A zero velocity has no direction to look along, so the rotation is then left alone.
    if (initialVelocity.magnitude() > 0.0f) {
        transform()->SetRotation(engine::Quaternion::LookRotation(initialVelocity));
    }
}

// The order matters: the velocity is settled first because RayShoot sweeps along it, and
// latestPosition is stored last so that Update can measure the travel from this step.
void AS_Bullet::FixedUpdate() {
    if (body_) {
        // Steering replaces the whole velocity, which drops the wind gathered in earlier steps and
        // returns the speed to MuzzleVelocity.
        if (Homing && targetLocked) {
            engine::Vector3 aim = targetLocked->transform()->position() + targetLockedOffset;
            body_->SetVelocity((aim - transform()->position()).normalized() * MuzzleVelocity);
        }
        // Wind acts as an acceleration: 5 units along an axis with a 0.02 second step adds 0.1
        // units per second.
        engine::Vector3 velocity = body_->velocity() + WindSpeed * engine::Time::fixedDeltaTime();
        body_->SetVelocity(velocity);
        if (velocity.magnitude() > 0.0f) {
            transform()->SetRotation(engine::Quaternion::LookRotation(velocity));
        }
    }
    // A spent bullet stays in the scene for DestroyDuration, and this flag keeps it from hitting
    // anything in that time.
    if (!destroyed) {
        RayShoot(false);
        if (!hited) {
            RunningDetectTarget();
        }
    }
    latestPosition = transform()->position();
}

void AS_Bullet::Update() {
    // Distance covered since FixedUpdate last stored latestPosition, used as the next sweep's
    // length: 15.8 units at 790 units per second and a 0.02 second step.
    float moved = engine::Vector3::Distance(latestPosition, transform()->position());
    runningmMagnitude = moved == 0.0f ? 0.2f : moved;
}

bool AS_Bullet::tagDestroyerCheck(const std::string& tag) const {
    return std::find(DestroyerTag.begin(), DestroyerTag.end(), tag) != DestroyerTag.end();
}

bool AS_Bullet::hitedCheck(engine::Collider* collider) {
    for (const engine::Ref<engine::Collider>& seen : hittedList) {
        if (seen.get() == collider) {
            return false;
        }
    }
    hittedList.emplace_back(collider);
    return true;
}

// False means the hit is not processed and the bullet flies on, though the collider may already
// have been made to react.
bool AS_Bullet::tagCheck(engine::Collider* collider) {
    const std::string& tag = collider->gameObject()->tag();
    if (std::find(IgnoreTag.begin(), IgnoreTag.end(), tag) != IgnoreTag.end()) {
        return false;
    }
    if (tag == "stg") {
        // The mover is looked up through the parents, so the tagged collider may sit on a child of
        // the animal.
        if (AnimalMovement* mover = collider->GetComponentInParent<AnimalMovement>()) {
            mover->Attack = true;
        }
        return false;
    }
    if (tag == "preyBody") {
        return false;
    }
    // The once flag keeps later sweeps and scans from restarting the animation and the delayed
    // failure.
    if (tag == "prey" && !once) {
        once = true;
        if (engine::Animation* animation = collider->GetComponent<engine::Animation>()) {
            animation->Play("Fall");
        }
        Invoke("InvokedGameOver", 2.0f);
        return false;
    }
    return true;
}

void AS_Bullet::InvokedGameOver() {
    if (KorvelScripts::GamePlayManager* orchestrator = KorvelScripts::GamePlayManager::Instance()) {
        orchestrator->LevelFailed("PlrKillPrey");
    }
}

// Gathers everything along the ray, filters it, then processes what is left from nearest to
// farthest, measured from the start position.
void AS_Bullet::RayShoot(bool first) {
    engine::Vector3 direction =
        first ? initialDirection : (body_ ? body_->velocity().normalized() : transform()->forward());
    float length = first ? FirstRaylength : runningmMagnitude;
    // Short moves are widened: 0.2 becomes 2, while 15.8 stays.
    if (length <= 2.0f) {
        length = 2.0f;
    }
    // A running sweep starts behind the bullet and ends at its present position, so a thin
    // collider crossed between two steps is still found. Where sweeps overlap, hittedList prevents
    // a second processing.
    engine::Vector3 origin = first ? initialPosition : transform()->position() - direction * length;
    if (lineRenderer.valid()) {
        if (engine::GameObject* laser = engine::Object::Instantiate(lineRenderer)) {
            laser->SetName(fmt::format("laser {} direction ({}, {}, {})", length, direction.x, direction.y,
                                       direction.z));
            if (auto* line = laser->GetComponent<engine::LineRenderer>()) {
                line->SetPositions({origin, origin + direction * length});
            }
            engine::Object::Destroy(laser, 10.0f);
        }
    }
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(origin, direction, length, TargetLayers);
    std::vector<casthit> kept;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        engine::Collider* collider = hits[i].collider;
        if (collider == nullptr) {
            continue;
        }
        // Keeps hits within 60 degrees of the firing direction, as the cosine of 60 is 0.5. Early
        // sweeps begin behind the firing point, and a hit back there gives a negative product and
        // is dropped.
        engine::Vector3 fromStart = (hits[i].point - initialPosition).normalized();
        if (engine::Vector3::Dot(fromStart, initialDirection) <= 0.5f) {
            continue;
        }
        // hitedCheck comes last because it records the collider: one refused by the earlier tests
        // must not be marked as met.
        if (!tagCheck(collider) || collider->gameObject() == gameObject() || !hitedCheck(collider)) {
            continue;
        }
        // The index points back into hits, since skipped entries and the sort break any match
        // between the two lists.
        kept.push_back({static_cast<int>(i), engine::Vector3::Distance(initialPosition, hits[i].point),
                        collider->gameObject()->name()});
    }
    // Distances 12, 5 and 9 are processed as 5, 9, 12; equal distances keep their ray order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const casthit& a, const casthit& b) { return a.distance < b.distance; });
    for (const casthit& candidate : kept) {
        // ProcessHit raises hitcount, which carries over between sweeps: with 9 of 10 hits used,
        // only the nearest candidate is processed.
        if (hitcount >= HitCountMax) {
            break;
        }
        engine::Log::Error("Hit something:  " + candidate.name);
        if (!first) {
            hited = true;
        }
        // Dropping the lock stops homing from steering the bullet back after a hit.
        targetLocked = nullptr;
        ProcessHit(hits[static_cast<std::size_t>(candidate.index)]);
    }
}

// Expects a non-null collider, which RayShoot has checked. A hitter takes precedence over a
// BodyPart, and anything else gets the ground effect; the damage message follows in all three
// cases.
void AS_Bullet::ProcessHit(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider;
    engine::GameObject* struck = collider->gameObject();
    engine::Vector3 direction = body_ ? body_->velocity().normalized() : transform()->forward();
    if (engine::Rigidbody* pushed = hit.rigidbody()) {
        // The direction has length 1, so the force's size is HitForce itself.
        pushed->AddForce(direction * static_cast<float>(HitForce));
    }
    engine::Transform* stickTo = ParticleSticky ? struck->transform() : nullptr;
    if (AS_BulletHiter* hitter = struck->GetComponent<AS_BulletHiter>()) {
        PlaceEffect(hitter->ParticleHit, hit.point, hit.normal, struck->transform(),
                    hitter->ParticleLifeTime);
        // Being a child of the bullet, this effect goes when the bullet does, even if its own
        // lifetime is longer.
        PlaceEffect(hitter->ParticleFlow, transform()->position(), hit.normal, transform(),
                    hitter->ParticleParticleFlowLifeTime);
        hitter->OnHit(hit, *this);
    } else if (KorvelScripts::BodyPart* part = struck->GetComponent<KorvelScripts::BodyPart>()) {
        part->FncApplyDamage(static_cast<float>(Damage));
        PlaceEffect(FleshHitVfx, hit.point, hit.normal, stickTo != nullptr ? stickTo : struck->transform(),
                    3.0f);
    } else {
        PlaceEffect(GroundHitVfx, hit.point, hit.normal, stickTo != nullptr ? stickTo : struck->transform(),
                    3.0f);
    }
    struck->SendMessageUpwards(DamageMethodName, static_cast<float>(Damage),
                               engine::SendMessageOptions::DontRequireReceiver);
    gameObject()->SendMessageUpwards(DoHitMethodName, {}, engine::SendMessageOptions::DontRequireReceiver);
    hitcount += 1;
    // With DestroyWhenHit off and a maximum of 10, the tenth hit spends the bullet, or an earlier
    // one on a collider with a destroyer tag.
    if (DestroyWhenHit || hitcount >= HitCountMax || tagDestroyerCheck(struck->tag())) {
        destroyed = true;
        engine::Object::Destroy(gameObject(), DestroyDuration);
    }
}

// Calls tagCheck for its side effects alone and drops the result, so tagged animals can react
// while the bullet is still up to RunningRaylength away.
void AS_Bullet::RunningDetectTarget() {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             transform()->position(), transform()->forward(), RunningRaylength, TargetLayers)) {
        if (hit.collider != nullptr) {
            tagCheck(hit.collider);
        }
    }
}

void AS_Bullet::FirstDetectTarget() {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             transform()->position(), transform()->forward(), DetectorLength, TargetLayers)) {
        if (hit.collider != nullptr) {
            tagCheck(hit.collider);
        }
    }
}

// Needs initialVelocity, so it gives a path only after Start. Velocity is advanced before
// position, and a 3 second lifetime at 0.02 seconds a step takes about 150 steps.
void AS_Bullet::PredictionTrajectory() {
    float delta = engine::Time::fixedDeltaTime();
    engine::Vector3 gravity =
        body_ && body_->useGravity() ? engine::Physics::gravity() : engine::Vector3::zero;
    engine::Vector3 velocity = initialVelocity;
    engine::Vector3 last = initialPosition;
    for (float t = 0.0f; t < LifeTime; t += delta) {
        velocity = velocity + (gravity + WindSpeed) * delta;
        engine::Vector3 next = last + velocity * delta;
        if (RayPrediction(last, next, initialPosition, delta)) {
            return;
        }
        last = next;
    }
}

bool AS_Bullet::RayPrediction(const engine::Vector3& lastpos, const engine::Vector3& currentpos,
                              const engine::Vector3& initialPos, float delta) {
    (void)initialPos;
    (void)delta;
    engine::Vector3 direction = (currentpos - lastpos).normalized();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(lastpos, direction, hit, 1.0f, TargetLayers) && hit.collider != nullptr) {
        if (hit.collider->GetComponent<AS_BulletHiter>() != nullptr) {
            targetLocked = hit.collider->gameObject();
            // FixedUpdate adds this offset back to aim at the struck point instead of the object's
            // origin: origin (10, 0, 0) and hit (10, 1, 0) store (0, 1, 0), so after a move to
            // (12, 0, 0) the aim is (12, 1, 0).
            targetLockedOffset = hit.point - hit.collider->transform()->position();
            return true;
        }
    }
    return false;
}
