#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace KorvelScripts {

// Turns its object about an axis at a steady speed; the base of the store's drag-rotated viewer,
// which uses the mouse fields.
class RotateGo : public engine::Behaviour {
public:
    // Auto Rotation.
    bool autoRotate = true;
    engine::Vector3 autoRotationAngle{0.0f, 1.0f, 0.0f};
    float rotationSpeed = 10.0f;
    // Mouse Input.
    bool useMouseX = true;
    bool useMouseY = false;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    float rotateDirection = 1.0f;
    // Debug.
    bool showDebugs = false;

    // One frame of the automatic turn of `target`, in its own space.
    void AutoRotate(engine::Transform* target);

    void Update() override;
};

} // namespace KorvelScripts
