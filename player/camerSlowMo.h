#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The older bullet camera: it watches its target while the current older bullet still carries it,
// and offers a few moves for designer bindings.
class camerSlowMo : public engine::Behaviour {
public:
    // The camera of the bullet that started last.
    static engine::Ref<engine::Transform> cam;
    // Flags set by `unparent` and `unparent1`; nothing reads them.
    static bool unparentSet;
    static bool unparent1Set;

    // What the camera watches in flight.
    engine::Ref<engine::Transform> LookAtTarget;

    // Detaches `cam` from its parent.
    void uni();
    // Switches on the follower on `cam`.
    void smoothdelay();
    // Sets the followers' distance to 5 and height to 10 and, 3 s later, shows the touch controls.
    void camerashakedelay1();
    // Shows the touch controls again (their first group, at full alpha).
    void CanvasEnable();
    void unparent();
    void unparent1();

    // Takes the class-wide `cam`.
    void Start() override;
    // Watches the target while the bullet still carries the camera.
    void Update() override;
};
