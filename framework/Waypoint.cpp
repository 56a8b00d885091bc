/*
 * Blends at random between the two ends of a segment along the transform's right axis, so the
 * spots follow the waypoint's rotation.
 */
#include "framework/Waypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace KorvelScripts {

engine::Vector3 Waypoint::GetPosition() const {
    const engine::Vector3 centre = transform()->position();
    const engine::Vector3 half = transform()->right() * (width / 2.0f);
    return engine::Vector3::Lerp(centre + half, centre - half, engine::Random::value());
}

} // namespace KorvelScripts
