/*
 * Applies Speed as a per-frame turn, unscaled by elapsed time.
 */
#include "classic/AS_rotation.h"

#include "engine/core/Transform.h"

void AS_rotation::Update() {
    transform()->Rotate(Speed);
}
