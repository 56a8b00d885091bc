#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;

namespace detail {
struct BodyEntry;
}

// How AddForce and AddTorque apply their argument.
enum class ForceMode {
    Force = 0,          // continuous force, mass applies (N)
    Impulse = 1,        // instant change of momentum, mass applies (N s)
    VelocityChange = 2, // instant change of velocity, mass ignored (m/s)
    Acceleration = 5,   // continuous acceleration, mass ignored (m/s^2)
};

// Axes a rigid body may not move along or turn about (flags).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

// Puts its object under the physics simulation: after every physics step the transform takes the body's
// pose, and a pose set on the transform by code teleports the body. The colliders on its object and its
// children (triggers aside) form its shape. Velocities are in world space, angular ones in radians per
// second.
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Mass in kilograms (1 at first).
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear damping: the velocity loses drag x step time of itself every step (0 at first).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // The same for the angular velocity (0.05 at first).
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Linear velocity in world space.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Angular velocity in world space.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // Whether the world's gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body is moved only by code (transform or MovePosition) and pushes dynamic ones.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Whether collisions and torques leave the rotation alone.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Axes the body may not move along or turn about.
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Adds a force (or impulse, or velocity change) at the centre of mass, in world space.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The same along the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Adds a force at a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Adds a torque in world space.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // The same about the body's own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to `position` in the next physics step; a kinematic body pushes what is in the way.
    void MovePosition(const Vector3& position);
    // Turns the body to `rotation` in the next physics step.
    void MoveRotation(const Quaternion& rotation);
    // Puts the body to sleep until something touches it or code wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // The body's pose as the simulation holds it.
    Vector3 position() const;
    Quaternion rotation() const;

    // Internal: the world's record of this body while it is enabled, else nullptr.
    detail::BodyEntry* entry() const { return entry_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    detail::BodyEntry* entry_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_;        // kept while the body is out of the world
    Vector3 angularVelocity_; // kept while the body is out of the world
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};

} // namespace engine
