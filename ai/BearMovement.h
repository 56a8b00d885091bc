#pragma once

#include "ai/AnimalMovement.h"

// The bear copy: always wild, quicker repeat attacks, and its attack collider comes on 2 s after its
// first frame.
class BearMovement : public AnimalMovement {
public:
    // The bite volume activated 2 s after the first frame.
    engine::Ref<engine::GameObject> attackCollider;

    BearMovement();
    void Start() override;
    // Activates the attack collider.
    void ActivateAttackTrigger();
};
