/*
 * Moves a flock of birds round a horizontal circle and scatters them when scared. Start creates
 * the birds evenly spaced, and Update moves each one according to its state: circling, fleeing for
 * a set time, then returning to its place. Enabled flocks enter themselves in a shared list, which
 * ScareAll walks to send every active one fleeing.
 */
#include "engine/sdk/FlockController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The enabled flocks: every shot scares them, so it must not search the scene for them.
std::vector<Ref<FlockController>>& EnabledFlocks() {
    static std::vector<Ref<FlockController>> flocks;
    return flocks;
}

} // namespace

void FlockController::ScareAll() {
    std::vector<Ref<FlockController>>& flocks = EnabledFlocks();
    // A flock that has been destroyed leaves an empty reference behind, which is dropped here.
    std::erase_if(flocks, [](const Ref<FlockController>& flock) { return !flock; });
    // A scare never changes which flocks are enabled, but a copy keeps the walk safe regardless.
    std::vector<Ref<FlockController>> told = flocks;
    for (const Ref<FlockController>& flock : told) {
        if (flock && flock->isActiveAndEnabled()) {
            flock->Scare();
        }
    }
}

void FlockController::OnEnable() {
    Ref<FlockController> self(this);
    std::vector<Ref<FlockController>>& flocks = EnabledFlocks();
    // Keeps each flock in the list once, however often it is enabled.
    if (std::find(flocks.begin(), flocks.end(), self) == flocks.end()) {
        flocks.push_back(self);
    }
}

void FlockController::OnDisable() {
    std::erase(EnabledFlocks(), Ref<FlockController>(this));
}

void FlockController::Scare() {
    Vector3 centre = transform()->position();
    for (Bird& bird : birds_) {
        if (!bird.go) {
            continue;
        }
        // Away from the middle of the flock and upwards; a bird right above the middle climbs straight up.
        Vector3 outward = bird.go->transform()->position() - centre;
        // Only the horizontal direction counts, so a bird's height does not change how steeply it
        // climbs. An offset of (3, 2, 0) becomes (1, 0, 0), and adding up gives a climb of 45
        // degrees.
        outward.y = 0.0f;
        bird.fleeDirection = (outward.normalized() + Vector3::up).normalized();
        // A scare during a flight starts the time again and picks a new direction from where the
        // bird is now.
        bird.fleeTimeLeft = scareDuration;
        bird.state = BirdState::Fleeing;
    }
}

int FlockController::fleeingCount() const {
    int fleeing = 0;
    for (const Bird& bird : birds_) {
        fleeing += bird.state == BirdState::Fleeing ? 1 : 0;
    }
    return fleeing;
}

Vector3 FlockController::CirclePoint(int index) const {
    // at() throws for an index outside the flock, which includes any index before Start has made
    // the birds.
    return PointAt(birds_.at(static_cast<std::size_t>(index)).angle);
}

Vector3 FlockController::PointAt(float angle) const {
    return transform()->position() +
           Vector3(std::cos(angle) * circleRadius, circleHeight, std::sin(angle) * circleRadius);
}

void FlockController::Start() {
    birds_.clear();
    int made = birdCount > 0 ? birdCount : 0;
    for (int i = 0; i < made; ++i) {
        Bird bird;
        // Spreads the birds evenly: four birds get 0, a quarter, a half and three quarters of a
        // turn. The loop does not run for zero birds, so the division is never by zero.
        bird.angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(made);
        GameObject* go = birdPrefab ? Object::Instantiate(birdPrefab, transform()) : nullptr;
        // Without a usable prefab the bird is an empty object, so the flock still has its full
        // number.
        if (go == nullptr) {
            go = GameObject::Create("Bird", transform());
        }
        go->transform()->SetPosition(PointAt(bird.angle));
        bird.go = go;
        birds_.push_back(bird);
    }
}

void FlockController::Update() {
    float dt = Time::deltaTime();
    // Angular speed from the speed along the circle; a circle of no radius turns nobody.
    float turn = circleRadius > 0.0f ? circleSpeed / circleRadius * dt : 0.0f;
    for (Bird& bird : birds_) {
        Transform* body = bird.go ? bird.go->transform() : nullptr;
        // The angle advances in every state, so a fleeing bird's place keeps circling and the
        // spacing is intact when it returns. At speed 2 and radius 4 it turns 0.5 radians a
        // second; wrapping at a full turn keeps the value small and precise.
        bird.angle = Mathf::Repeat(bird.angle + turn, 2.0f * Mathf::PI);
        if (body == nullptr) {
            continue;
        }
        switch (bird.state) {
        case BirdState::Circling:
            body->SetPosition(PointAt(bird.angle));
            break;
        case BirdState::Fleeing:
            body->SetPosition(body->position() + bird.fleeDirection * (fleeSpeed * dt));
            // Counted down after the move, so the bird still flies outward in the frame its time
            // runs out and turns back in the next.
            bird.fleeTimeLeft -= dt;
            if (bird.fleeTimeLeft <= 0.0f) {
                bird.state = BirdState::Returning;
            }
            break;
        case BirdState::Returning: {
            Vector3 home = PointAt(bird.angle);
            // MoveTowards does not overshoot, but the target itself moves along the circle. A
            // fleeSpeed below circleSpeed can leave the bird trailing behind its place.
            body->SetPosition(Vector3::MoveTowards(body->position(), home, fleeSpeed * dt));
            // Close enough that the jump onto the exact circle point in the next frame is not
            // noticeable.
            if (Vector3::Distance(body->position(), home) < 0.01f) {
                bird.state = BirdState::Circling;
            }
            break;
        }
        }
    }
}

} // namespace engine
