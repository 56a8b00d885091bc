/*
 * Drops the object onto the ground with a single ray cast straight down, once at Start and again
 * on each call of Snap.
 */
#include "content/scenes/GroundSnap.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace hunt::content::scenes {

void GroundSnap::Start() {
    Snap();
}

bool GroundSnap::Snap() {
    engine::Transform* self = transform();
    engine::Vector3 position = self->position();
    engine::Vector3 origin(position.x, position.y + searchHeight, position.z);
    engine::RaycastHit hit;
    // With a searchHeight of 300 the ray spans 300 above to 300 below the object; triggers do not
    // count.
    if (!engine::Physics::Raycast(origin, engine::Vector3::down, hit, searchHeight * 2.0f, groundLayers,
                                  engine::QueryTriggerInteraction::Ignore)) {
        return false;
    }
    self->SetPosition(hit.point);
    return true;
}

} // namespace hunt::content::scenes
