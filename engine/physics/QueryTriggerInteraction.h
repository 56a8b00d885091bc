#pragma once

namespace engine {

// Whether a physics query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0, // follow Physics::queriesHitTriggers()
    Ignore = 1,    // never report triggers
    Collide = 2,   // always report triggers
};

} // namespace engine
