/*
 * Eases heading and height separately, then rebuilds the position from them each frame.
 */
#include "engine/sdk/SmoothFollow.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace engine {

float SmoothFollow::distance = 10.0f;
float SmoothFollow::height = 5.0f;

void SmoothFollow::LateUpdate() {
    Transform* followed = target.get();
    if (followed == nullptr) {
        return;
    }
    Transform* self = transform();
    float dt = Time::deltaTime();
    // With a damping of 3 and a frame of 0.02 s, 6% of the gap is closed; the clamp prevents
    // overshoot on long frames.
    float heading = Mathf::LerpAngle(self->eulerAngles().y, followed->eulerAngles().y,
                                     Mathf::Clamp01(rotationDamping * dt));
    float y =
        Mathf::Lerp(self->position().y, followed->position().y + height, Mathf::Clamp01(heightDamping * dt));
    Vector3 place =
        followed->position() - Quaternion::Euler(0.0f, heading, 0.0f) * Vector3::forward * distance;
    // Replaces the target's own height with the eased one.
    place.y = y;
    self->SetPosition(place);
    self->LookAt(followed);
}

} // namespace engine
