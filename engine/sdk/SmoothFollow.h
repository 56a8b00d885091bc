#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// A camera follower: after every frame it eases its object to a point `distance` behind and
// `height` above its target, turning with the target's heading, and looks at the target. The
// distance and height are shared by every follower.
class SmoothFollow : public Behaviour {
public:
    // Distance behind the target, in world units, for every follower.
    static float distance;
    // Height above the target, in world units, for every follower.
    static float height;

    // What is followed; nothing moves without it.
    Ref<Transform> target;
    // Share of the height gap closed per second.
    float heightDamping = 2.0f;
    // Share of the heading gap closed per second.
    float rotationDamping = 3.0f;

    // Eases toward the place behind the target and looks at it.
    void LateUpdate() override;
};

} // namespace engine
