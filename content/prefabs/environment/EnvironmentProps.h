#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace hunt::content::prefabs {

// The kinds of scenery a map is dressed with.
enum class PropKind {
    Pine,      // trunk and two stacked cones
    Broadleaf, // trunk and two leafy spheres
    Acacia,    // thin trunk under a wide flat crown
    SnowPine,  // pine with a snowy tip
    Rock,      // a squashed boulder that shots and feet stop on
    Bush,      // a low leafy ball, no collider
    GrassTuft, // a tall tuft of dry grass, no collider
};

// Builds scenery props out of primitives with the environment's shared materials, so that every prop
// of a kind draws in one batch. Trees carry a capsule collider tagged "Wood" (shots stop at them and
// show the wood effect); rocks a box collider on the ground layer tagged "Ground".
class EnvironmentProps {
public:
    // A prop of `kind` standing at `position` under `parent`, turned `yaw` degrees and scaled by `scale`.
    static engine::GameObject* Build(PropKind kind, engine::Transform* parent,
                                     const engine::Vector3& position, float yaw, float scale);
    // Whether props of `kind` are trees (they keep their distance from each other).
    static bool IsTree(PropKind kind);
    // The name given to props of `kind` ("Pine", "Rock"...).
    static const char* Name(PropKind kind);
};

} // namespace hunt::content::prefabs
