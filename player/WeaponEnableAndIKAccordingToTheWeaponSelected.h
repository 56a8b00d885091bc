#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

// Pins the left hand, and optionally the right, of an animated character to targets on the weapon it
// holds, in the animator's inverse-kinematics pass.
class WeaponEnableAndIKAccordingToTheWeaponSelected : public engine::Behaviour {
public:
    // The component created last.
    inline static engine::Ref<WeaponEnableAndIKAccordingToTheWeaponSelected> Instance;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> leftHandIkTarget;
    bool RightHandIK = false;
    engine::Ref<engine::Transform> rightHandIKTarget;

    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;
};
