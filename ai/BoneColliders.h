#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Transform;
}

namespace KorvelScripts {

// An authoring tool for creatures' hit zones: builds capsule colliders along chains of bones.
// It acts only when its commands are called.
class BoneColliders : public engine::Behaviour {
public:
    enum class ColliderType { Box = 0, Capsule = 1 };

    // The skeleton's bone chains, each ordered from its root bone outward.
    struct ClsBones {
        std::vector<engine::Ref<engine::Transform>> Torso;
        std::vector<engine::Ref<engine::Transform>> Neck;
        std::vector<engine::Ref<engine::Transform>> Head;
        std::vector<engine::Ref<engine::Transform>> LeftArm;
        std::vector<engine::Ref<engine::Transform>> RightArm;
        std::vector<engine::Ref<engine::Transform>> LeftLeg;
        std::vector<engine::Ref<engine::Transform>> RightLeg;
        std::vector<engine::Ref<engine::Transform>> Tail;
        std::vector<engine::Ref<engine::Transform>> Other;
    };

    ClsBones Bones;
    // Lengthening factor of each capsule, used clamped to -2..4.
    float overLap = 0.0f;
    // Capsule radius.
    float width = 0.1f;
    // Only Capsule builds anything.
    ColliderType type = ColliderType::Capsule;

    static constexpr float kMinOverLap = -2.0f;
    static constexpr float kMaxOverLap = 4.0f;

    // "Reset Bone Arrays": every chain becomes empty.
    void ResetBoneArrays();
    // "Create Bone Collider": a capsule on every bone that has a successor in its chain, chains in the
    // order Torso, Neck, Head, LeftArm, RightArm, LeftLeg, RightLeg, Tail, Other.
    void CreateBoneCollider();
    // Builds the collider of `bone` from `start` to `end` (world points); a capsule along the bone's
    // local axis that best follows the span, `offset` moving its centre along forward, right and up.
    static void BuildCollider(engine::Transform* bone, const engine::Vector3& start,
                              const engine::Vector3& end, ColliderType type, float overLap, float width,
                              const engine::Vector3& offset);

private:
    // The chains in build order.
    std::vector<std::vector<engine::Ref<engine::Transform>>*> Chains();
};

} // namespace KorvelScripts
