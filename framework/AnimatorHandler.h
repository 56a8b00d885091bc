#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

// Holds the animator of its object (or a child) for scene events.
class AnimatorHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> myAnimator;

    void Start() override {
        if (!myAnimator) {
            myAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
        }
    }
};

} // namespace KorvelScripts
