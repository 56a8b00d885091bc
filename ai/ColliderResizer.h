#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// An authoring tool that scales every active collider under its object up or down; hit-zone objects
// (named "...BodyPart...") move with the scale. It acts only when its commands are called.
class ColliderResizer : public engine::Behaviour {
public:
    float MultiplyColliderScalesBy = 1.0f;
    float DivideColliderScalesBy = 1.0f;
    // How many colliders of the kind processed last (spheres, capsules, then boxes) were scaled.
    int count = 0;

    static constexpr const char* kBodyPartMark = "BodyPart";

    // "Multiply Collider Scales".
    void MultiplyColliderScales();
    // "Divide Collider Scales"; a divisor of zero changes nothing.
    void DivideColliderScales();

private:
    void Scale(float factor);
};

} // namespace KorvelScripts
