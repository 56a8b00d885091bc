/*
 * Multiplies the dimensions of the sphere, capsule and box colliders in the hierarchy by one
 * factor, one kind after another. Both commands end in Scale, the dividing one passing the
 * reciprocal. Scaling starts from the current values, so repeated calls compound, and dividing by
 * the number just multiplied by restores the shapes apart from rounding.
 */
#include "ai/ColliderResizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace KorvelScripts {
namespace {

// Hit-zone objects keep their place relative to the scaled shapes.
void MoveHitZone(engine::Collider& collider, float factor) {
    engine::Transform* t = collider.transform();
    // The mark may stand anywhere in the name, but its case must match.
    if (t->gameObject()->name().find(ColliderResizer::kBodyPartMark) != std::string::npos) {
        t->SetLocalPosition(t->localPosition() * factor);
    }
}

} // namespace

void ColliderResizer::MultiplyColliderScales() {
    Scale(MultiplyColliderScalesBy);
}

void ColliderResizer::DivideColliderScales() {
    if (DivideColliderScalesBy == 0.0f) {
        engine::Log::Warning("ColliderResizer: a divisor of 0 would wreck every collider; nothing changed");
        return;
    }
    // A divisor of 4 becomes a factor of 0.25.
    Scale(1.0f / DivideColliderScalesBy);
}

void ColliderResizer::Scale(float factor) {
    auto spheres = GetComponentsInChildren<engine::SphereCollider>();
    // Each pass overwrites the count: 3 spheres, 5 capsules and no boxes leave 0 at the end.
    count = static_cast<int>(spheres.size());
    for (engine::SphereCollider* sphere : spheres) {
        // Centre and radius take the same factor, so the shape keeps its proportions and its
        // relative offset from the object's origin.
        sphere->SetCenter(sphere->center() * factor);
        sphere->SetRadius(sphere->radius() * factor);
        MoveHitZone(*sphere, factor);
    }
    auto capsules = GetComponentsInChildren<engine::CapsuleCollider>();
    count = static_cast<int>(capsules.size());
    for (engine::CapsuleCollider* capsule : capsules) {
        capsule->SetCenter(capsule->center() * factor);
        capsule->SetRadius(capsule->radius() * factor);
        capsule->SetHeight(capsule->height() * factor);
        MoveHitZone(*capsule, factor);
    }
    auto boxes = GetComponentsInChildren<engine::BoxCollider>();
    count = static_cast<int>(boxes.size());
    for (engine::BoxCollider* box : boxes) {
        box->SetCenter(box->center() * factor);
        box->SetSize(box->size() * factor);
        MoveHitZone(*box, factor);
    }
}

} // namespace KorvelScripts
