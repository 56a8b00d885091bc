#pragma once

// Internal to the physics service: hands trigger, collision and controller reports to the behaviours
// of the objects involved. Every behaviour of an active object hears them, enabled or not, so that a
// script can enable itself in response; whatever a callback throws is logged and the rest still run.

#include "engine/physics/ContactTracker.h"

namespace engine {

class Collider;
class GameObject;
struct ControllerColliderHit;

namespace detail {

// Tells both sides of `event` (except the side whose collider is `skip`).
void DeliverContact(const ContactEvent& event, const Collider* skip);
// Tells the behaviours of the controller's object about one hit.
void DeliverControllerHit(GameObject& object, const ControllerColliderHit& hit);

} // namespace detail
} // namespace engine
