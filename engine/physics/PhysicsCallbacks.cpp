/*
 * Turns contact events and controller hits into calls on behaviours. DeliverContact resolves an
 * event's two colliders, then runs TellTrigger or TellCollision for each side with receiver and
 * other swapped. Both reach the behaviours through ForEachListener and make each call inside
 * Guarded. Script code runs in the middle of these loops and may destroy or deactivate objects, so
 * handles and activity are tested again before each further call.
 */
#include "engine/physics/PhysicsCallbacks.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"

#include <exception>
#include <typeinfo>

namespace engine::detail {
namespace {

template <class F>
void Guarded(const Behaviour& b, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Errorf("{} ({}) {}: {}", b.name(), typeid(b).name(), what, e.what());
    } catch (...) {
        Log::Errorf("{} ({}) {}: unknown failure", b.name(), typeid(b).name(), what);
    }
}

// Null is a valid argument and means nobody listens; ForEachListener relies on this for its second
// slot.
bool Listening(const GameObject* go) {
    return go != nullptr && go->anchor()->object != nullptr && go->activeInHierarchy();
}

// The objects that hear about `collider`: its own, and its rigid body's when that sits elsewhere.
template <class F>
void ForEachListener(Collider& collider, F&& tell) {
    GameObject* own = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    GameObject* bodyObject = body != nullptr ? body->gameObject() : nullptr;
    // The second slot is null when there is no rigid body or when it sits on the collider's own
    // object, so a behaviour on an object holding both is told once, not twice.
    for (GameObject* go : {own, bodyObject != own ? bodyObject : nullptr}) {
        if (!Listening(go)) {
            continue;
        }
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            // Both tests are repeated for each behaviour because the callback just run may have
            // removed this one or deactivated the object.
            if (b->anchor()->object != nullptr && Listening(go)) {
                tell(*b);
            }
        }
    }
}

void TellTrigger(Collider& receiver, Collider& other, ContactPhase phase) {
    ForEachListener(receiver, [&](Behaviour& b) {
        switch (phase) {
        case ContactPhase::Enter:
            Guarded(b, "OnTriggerEnter", [&] { b.OnTriggerEnter(&other); });
            break;
        case ContactPhase::Stay:
            Guarded(b, "OnTriggerStay", [&] { b.OnTriggerStay(&other); });
            break;
        case ContactPhase::Exit:
            Guarded(b, "OnTriggerExit", [&] { b.OnTriggerExit(&other); });
            break;
        }
    });
}

void TellCollision(Collider& receiver, Collider& other, ContactPhase phase,
                   const std::vector<ContactSample>& samples, float normalSign,
                   const Vector3& relativeVelocity) {
    std::vector<ContactPoint> points;
    points.reserve(samples.size());
    for (const ContactSample& s : samples) {
        // Samples hold the normal as the first side sees it. The second side passes -1, so a
        // stored (0, 1, 0) reaches it as (0, -1, 0).
        points.push_back({s.point, s.normal * normalSign, s.separation, &receiver, &other});
    }
    // Built once before the loop, so all listeners of this receiver get the same object.
    Collision collision(&other, other.attachedRigidbody(), std::move(points), relativeVelocity);
    ForEachListener(receiver, [&](Behaviour& b) {
        switch (phase) {
        case ContactPhase::Enter:
            Guarded(b, "OnCollisionEnter", [&] { b.OnCollisionEnter(collision); });
            break;
        case ContactPhase::Stay:
            Guarded(b, "OnCollisionStay", [&] { b.OnCollisionStay(collision); });
            break;
        case ContactPhase::Exit:
            Guarded(b, "OnCollisionExit", [&] { b.OnCollisionExit(collision); });
            break;
        }
    });
}

} // namespace

void DeliverContact(const ContactEvent& event, const Collider* skip) {
    Collider* first = event.first.get();
    Collider* second = event.second.get();
    // If either collider is gone, neither side hears of the event.
    if (first == nullptr || second == nullptr) {
        return;
    }
    if (event.kind == ContactKind::Trigger) {
        if (first != skip) {
            TellTrigger(*first, *second, event.phase);
        }
        // The first side's callback may have destroyed the pair's objects.
        if (second != skip && event.first.get() != nullptr && event.second.get() != nullptr) {
            TellTrigger(*second, *first, event.phase);
        }
        return;
    }
    if (first != skip) {
        // Velocity of the other side relative to the receiver: with the first moving at 3 along x
        // and the second at rest, the first is told -3 and the second +3.
        TellCollision(*first, *second, event.phase, event.contacts, 1.0f,
                      event.secondVelocity - event.firstVelocity);
    }
    // The handles are read again because the raw pointers taken above may dangle after the first
    // side's callbacks.
    if (second != skip && event.first.get() != nullptr && event.second.get() != nullptr) {
        TellCollision(*second, *first, event.phase, event.contacts, -1.0f,
                      event.firstVelocity - event.secondVelocity);
    }
}

void DeliverControllerHit(GameObject& object, const ControllerColliderHit& hit) {
    if (!Listening(&object)) {
        return;
    }
    for (Behaviour* b : object.GetComponents<Behaviour>()) {
        if (b->anchor()->object != nullptr && Listening(&object)) {
            Guarded(*b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
        }
    }
}

} // namespace engine::detail
