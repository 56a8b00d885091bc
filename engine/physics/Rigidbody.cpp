/*
 * Lets code steer a Bullet body that the physics world simulates. Enabling hands the object to the
 * world and disabling takes it back; between the two entry_ is non-null and leads to the Bullet
 * body. Settings are stored in fields first, then the world is told to read them again. Velocities
 * and forces go straight to the Bullet body, while moves are left as pending requests in the entry
 * for the next step. With no entry, settings and velocities are only stored, moves act on the
 * transform and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gives null when the engine or its physics world is absent, so that a body can still be disabled
// or destroyed then.
PhysicsWorld* FindWorld() {
    Engine* engine = Engine::currentOrNull();
    return engine != nullptr ? engine->Find<PhysicsWorld>() : nullptr;
}

} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // OnDisable clears entry_, so this acts only on a body still registered; otherwise the world
    // would keep a pointer to a destroyed object.
    if (entry_ != nullptr) {
        if (PhysicsWorld* world = FindWorld()) {
            world->RemoveRigidbody(*this);
        }
        entry_ = nullptr;
    }
}

void Rigidbody::OnEnable() {
    // Unlike the removal paths this expects a running engine. entry_ is not set here: the world, a
    // friend class, has to do it.
    Engine::current().Get<PhysicsWorld>().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (entry_ == nullptr) {
        return;
    }
    if (PhysicsWorld* world = FindWorld()) {
        world->RemoveRigidbody(*this);
    }
    entry_ = nullptr;
}

void Rigidbody::SettingsChanged() {
    if (entry_ != nullptr) {
        if (PhysicsWorld* world = FindWorld()) {
            world->RigidbodyChanged(*this);
        }
    }
}

void Rigidbody::SetMass(float mass) {
    // Bullet takes zero mass to mean a static body, so the mass is kept above zero: -5 becomes
    // 1e-7, while NaN or infinity becomes 1.
    mass_ = std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    // A NaN or infinite value turns damping off rather than restoring the initial 0.05.
    angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    return entry_ != nullptr ? detail::FromBullet(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    // A kinematic body only has the value stored. For a dynamic one the wake-up matters, since
    // Bullet does not move a sleeping body whatever its velocity.
    if (entry_ != nullptr && !isKinematic_) {
        entry_->body->setLinearVelocity(detail::ToBullet(velocity));
        entry_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return entry_ != nullptr ? detail::FromBullet(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    angularVelocity_ = velocity;
    if (entry_ != nullptr && !isKinematic_) {
        entry_->body->setAngularVelocity(detail::ToBullet(velocity));
        entry_->body->activate(true);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) {
        return;
    }
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (entry_ == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *entry_->body;
    btVector3 f = detail::ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides force by mass, so multiplying first cancels it: with mass 2, an
        // acceleration of 3 becomes a force of 6 and yields 3 again.
        body.applyCentralForce(f * mass_);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // setLinearVelocity ignores the linear factor that Bullet's force and impulse calls apply,
        // so it is applied here to keep locked axes still.
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
        break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (entry_ == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *entry_->body;
    btVector3 f = detail::ToBullet(force);
    // Bullet wants the point relative to the centre of mass, in world axes; a zero arm gives no
    // turn.
    btVector3 arm = detail::ToBullet(position) - body.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        body.applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        body.applyForce(f * mass_, arm);
        break;
    case ForceMode::Impulse:
        body.applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        // An impulse of mass times the change gives that linear change exactly, but the turn it
        // causes still depends on the body's inertia.
        body.applyImpulse(f * mass_, arm);
        break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (entry_ == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *entry_->body;
    btVector3 t = detail::ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration: {
        // Torque is inertia times angular acceleration, and Bullet keeps only the inverse inertia,
        // so it is inverted back. A zero tensor has no inverse; at a determinant of 1e-12 or less
        // no torque is added.
        const btMatrix3x3& inverse = body.getInvInertiaTensorWorld();
        if (std::fabs(inverse.determinant()) > 1e-12f) {
            body.applyTorque(inverse.inverse() * t);
        }
        break;
    }
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    // rotation() already returns a pending MoveRotation target, so the torque follows that
    // orientation even before the step has applied it.
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (entry_ == nullptr) {
        transform()->SetPosition(position);
        return;
    }
    // Only the latest request before a step survives, as each call overwrites the last; position()
    // reports it at once.
    entry_->movePending = true;
    entry_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (entry_ == nullptr) {
        transform()->SetRotation(rotation);
        return;
    }
    entry_->rotatePending = true;
    // A quaternion that is not of unit length is no pure rotation, so it is normalized before
    // being kept.
    entry_->moveRotation = rotation.normalized();
}

void Rigidbody::Sleep() {
    if (entry_ == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *entry_->body;
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (entry_ != nullptr) {
        entry_->body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    return entry_ != nullptr && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

Vector3 Rigidbody::position() const {
    if (entry_ == nullptr) {
        return transform()->position();
    }
    // The newest intent wins: a pending move first, then a transform changed since the entry
    // recorded its version, then the simulated pose. With entry version 6 and transform version 7,
    // the transform is read.
    if (entry_->movePending) {
        return entry_->movePosition;
    }
    if (transform()->version() != entry_->version) {
        return transform()->position(); // teleported by code; the body follows at the next step
    }
    return detail::FromBullet(entry_->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (entry_ == nullptr) {
        return transform()->rotation();
    }
    // Checked apart from the pending position, so a body with only a pending move still reports
    // its present rotation.
    if (entry_->rotatePending) {
        return entry_->moveRotation;
    }
    if (transform()->version() != entry_->version) {
        return transform()->rotation();
    }
    return detail::FromBullet(entry_->body->getWorldTransform().getRotation());
}

} // namespace engine
