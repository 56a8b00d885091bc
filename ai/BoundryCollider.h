#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class BoxCollider;
}

namespace KorvelScripts {

// The description of a level's boundary colliders, for the designer; it has no behaviour.
class BoundryCollider : public engine::Behaviour {
public:
    struct ClsColliders {
        std::string Name;
        bool IsOn = false;
        engine::Ref<engine::BoxCollider> BoxColliderHolder;
    };

    engine::Vector3 areaSize{1.0f, 1.0f, 1.0f};
    float colliderWidth = 10.0f;
    std::vector<ClsColliders> BoundryColliders;
};

} // namespace KorvelScripts
