#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace KorvelScripts {

// A point of a path that crosses the way: a path follower picks a random spot across its width.
class Waypoint : public engine::Behaviour {
public:
    engine::Ref<Waypoint> previousWaypoint;
    engine::Ref<Waypoint> nextWaypoint;
    bool enableCrawl = false;
    // Across the way, 0 to 5.
    float width = 1.0f;
    bool UseDefaultOffset = false;
    engine::Vector3 CameraShoulderOffset;

    // A uniformly random point on the segment across the waypoint (its own position at width 0).
    engine::Vector3 GetPosition() const;
};

} // namespace KorvelScripts
