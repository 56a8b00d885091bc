/*
 * Turns the object about its z axis by unscaled frame time, so scaling game time does not change
 * the spin.
 */
#include "engine/sdk/LoadingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace engine {

void LoadingEffect::Update() {
    if (Loading) {
        transform()->Rotate(Vector3(0.0f, 0.0f, -speed * Time::unscaledDeltaTime()));
    }
}

} // namespace engine
