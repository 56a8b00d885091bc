#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

struct ControllerColliderHit;

// Which sides of a character controller touched something during its last move (flags).
enum class CollisionFlags : int {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// True when `flags` holds any of `test`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags test) {
    return (static_cast<int>(flags) & static_cast<int>(test)) != 0;
}

// An upright capsule moved by code rather than by forces: Move sweeps it through the world, sliding
// along what it hits, stepping up ledges no higher than stepOffset and refusing ground steeper than
// slopeLimit. It is a collider too: ray casts hit it, triggers report it, rigid bodies bump into it.
// It keeps skinWidth clear of the surfaces it touches. A position set on its transform sticks.
class CharacterController : public Collider {
public:
    CharacterController() = default;

    // Total height of the capsule, caps included (2 at first); never less than twice the radius.
    float height() const { return height_; }
    void SetHeight(float height);
    // Radius of the capsule (0.5 at first).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Centre of the capsule in the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Steepest ground, in degrees, the controller walks up (45 at first); may change every frame.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    // Highest ledge the controller steps onto while walking on the ground (0.3 at first).
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    // Gap kept between the capsule and what it touches (0.08 at first).
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);
    // Moves shorter than this are not made at all (0.001 at first).
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance);
    // Whether rigid bodies and other controllers collide with this one (true at first).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // Moves by `motion` (world units) with collisions; returns which sides touched something.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` units per second over the frame's time, ignoring its y and applying gravity.
    // Returns whether the controller is grounded afterwards.
    bool SimpleMove(const Vector3& speed);
    // Whether the last move touched ground below.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    // The last move's displacement divided by the frame's time.
    const Vector3& velocity() const { return velocity_; }
    // The sides that touched something during the last move.
    CollisionFlags collisionFlags() const { return collisionFlags_; }

    bool IntersectRay(const detail::ShapePose& pose, const Vector3& origin, const Vector3& direction,
                      float maxDistance, float& distance, Vector3& normal) const override;
    Vector3 NearestPoint(const detail::ShapePose& pose, const Vector3& point) const override;
    detail::ShapeBuild BuildShape(const Vector3& scale) const override;
    Quaternion ShapeRotation(const Quaternion&) const override { return Quaternion::identity; }

private:
    struct Dimensions {
        float radius;
        float halfSegment;
    };
    Dimensions Scaled(const Vector3& scale) const;

    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_{0.0f, 0.0f, 0.0f};
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool detectCollisions_ = true;
    Vector3 velocity_;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    float fallSpeed_ = 0.0f; // SimpleMove's accumulated vertical speed
    bool moving_ = false;
};

} // namespace engine
