/*
 * Configures the shared mover through a variant and adds a delayed switch-on of its attack
 * collider. The constructor registers the handler under the same name that Start passes to Invoke,
 * so both strings must change together.
 */
#include "ai/BearMovement.h"

#include "engine/core/GameObject.h"

namespace {
AnimalMovement::Variant Design() {
    AnimalMovement::Variant v = AnimalMovement::SceneRouted();
    v.thinksAtZero = true;
    v.alwaysWild = true;
    v.repeatSpeed = 0.95f;
    v.runClipSpeed = 0.95f;
    return v;
}
} // namespace

BearMovement::BearMovement() : AnimalMovement(Design()) {
    RegisterMessage("ActivateAttackTrigger", &BearMovement::ActivateAttackTrigger);
}

void BearMovement::Start() {
    AnimalMovement::Start();
    Invoke("ActivateAttackTrigger", 2.0f);
}

void BearMovement::ActivateAttackTrigger() {
    if (attackCollider) {
        attackCollider->SetActive(true);
    }
}
