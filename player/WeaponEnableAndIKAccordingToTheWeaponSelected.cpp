/*
 * Holds a character's hands on target transforms during the animator's IK pass. Awake stores the
 * animator and makes this component the shared Instance, replacing an earlier one; OnAnimatorIK
 * then pins the hands that have a target.
 */
#include "player/WeaponEnableAndIKAccordingToTheWeaponSelected.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"

namespace {

void Pin(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::Transform& target) {
    // Full weight makes the target override the animated pose. The goals are set again on each IK
    // pass, so the hand follows a moving target.
    animator.SetIKPositionWeight(goal, 1.0f);
    animator.SetIKRotationWeight(goal, 1.0f);
    animator.SetIKPosition(goal, target.position());
    animator.SetIKRotation(goal, target.rotation());
}

} // namespace

void WeaponEnableAndIKAccordingToTheWeaponSelected::Awake() {
    Instance = this;
    anim = GetComponent<engine::Animator>();
}

void WeaponEnableAndIKAccordingToTheWeaponSelected::OnAnimatorIK(int /*layerIndex*/) {
    engine::Animator* animator = anim.get();
    if (animator == nullptr) {
        return;
    }
    if (leftHandIkTarget) {
        Pin(*animator, engine::AvatarIKGoal::LeftHand, *leftHandIkTarget);
    }
    // Unlike the left hand, the right one also needs its switch on.
    if (RightHandIK && rightHandIKTarget) {
        Pin(*animator, engine::AvatarIKGoal::RightHand, *rightHandIKTarget);
    }
}
