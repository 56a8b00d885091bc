#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace KorvelScripts {

// Copies chosen axes of a target's rotation each frame, keeping its own angle on the others.
class Follower : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    bool followRotationX = false;
    bool followRotationY = false;
    bool followRotationZ = false;
    // Degrees; taken from the object's own angles at the first frame.
    float rotateX = 0.0f;
    float rotateY = 0.0f;
    float rotateZ = 0.0f;
    // Debug.
    engine::Vector3 myCurrentRotation;

    void Start() override;
    void Update() override;
};

} // namespace KorvelScripts
