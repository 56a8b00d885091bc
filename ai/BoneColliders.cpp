/*
 * Turns chains of bones into capsule colliders, one for each neighbouring pair. CreateBoneCollider
 * passes the world positions of each pair to BuildCollider, which measures the span in the bone's
 * own frame, picks the capsule's axis and sizes it. An existing capsule is reused, so a second run
 * updates it instead of stacking another.
 */
#include "ai/BoneColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

namespace KorvelScripts {

std::vector<std::vector<engine::Ref<engine::Transform>>*> BoneColliders::Chains() {
    return {&Bones.Torso,   &Bones.Neck,     &Bones.Head, &Bones.LeftArm, &Bones.RightArm,
            &Bones.LeftLeg, &Bones.RightLeg, &Bones.Tail, &Bones.Other};
}

void BoneColliders::ResetBoneArrays() {
    for (auto* chain : Chains()) {
        chain->clear();
    }
}

void BoneColliders::CreateBoneCollider() {
    for (auto* chain : Chains()) {
        // Adding 1 to i, rather than subtracting 1 from the unsigned size, keeps an empty chain
        // from wrapping round. Three bones give two capsules, and the last bone gets none.
        for (std::size_t i = 0; i + 1 < chain->size(); ++i) {
            engine::Transform& bone = *chain->at(i);
            const engine::Transform& next = *chain->at(i + 1);
            BuildCollider(&bone, bone.position(), next.position(), type, overLap, width,
                          engine::Vector3::zero);
        }
    }
}

void BoneColliders::BuildCollider(engine::Transform* bone, const engine::Vector3& start,
                                  const engine::Vector3& end, ColliderType type, float overLap, float width,
                                  const engine::Vector3& offset) {
    if (type != ColliderType::Capsule) {
        return;
    }
    const engine::Vector3 span = end - start;
    const engine::Vector3 local = bone->InverseTransformDirection(span);
    const float r = std::fabs(local.x);
    const float u = std::fabs(local.y);
    const float f = std::fabs(local.z);
    // Absolute lengths are compared so that a bone pointing backwards along its axis still matches
    // it: a local span of (0.1, -0.5, 0.2) has u largest and gives axis 1.
    int axis = 0;
    if (f > u && f > r) {
        axis = 2;
    } else if (u > r && u > f) {
        axis = 1;
    }
    auto* capsule = bone->gameObject()->GetComponent<engine::CapsuleCollider>();
    if (capsule == nullptr) {
        capsule = bone->gameObject()->AddComponent<engine::CapsuleCollider>();
    }
    capsule->SetDirection(axis);
    capsule->SetRadius(width);
    // A span of 2 with an overLap of 0.25 gives a height of 2.5.
    capsule->SetHeight(span.magnitude() * (1.0f + engine::Mathf::Clamp(overLap, kMinOverLap, kMaxOverLap)));
    const engine::Vector3 centre =
        start + span * 0.5f + bone->forward() * offset.z + bone->right() * offset.x + bone->up() * offset.y;
    // The centre was worked out in world space, but the capsule stores it in the bone's local
    // space.
    capsule->SetCenter(bone->InverseTransformPoint(centre));
}

} // namespace KorvelScripts
