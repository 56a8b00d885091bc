#pragma once

// Internal to the physics service: the compound shape a rigid body's solid colliders make.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

// A rigid body's compound shape. Moving a child already leaves that child's bounds in the compound's
// tree of child bounds; the compound's own bounds can be gathered from there, once per step, instead of
// asking every child shape again.
class BodyCompound final : public btCompoundShape {
public:
    explicit BodyCompound(int initialChildCapacity = 0) : btCompoundShape(true, initialChildCapacity) {}

    // The same bounds as recalculateLocalAabb(), read from the child bounds the tree holds.
    void RecalculateLocalAabbFromTree();
};

} // namespace engine::detail
