#pragma once

// Internal to the physics service: which collider pairs touch, step after step, and the Enter / Stay /
// Exit reports that follow from it.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {

class Collider;

namespace detail {

enum class ContactKind { Trigger, Collision };
enum class ContactPhase { Enter, Stay, Exit };

// One touching point; the normal points from the pair's second collider towards its first.
struct ContactSample {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

// A report about one pair of colliders.
struct ContactEvent {
    ContactKind kind = ContactKind::Trigger;
    ContactPhase phase = ContactPhase::Enter;
    Ref<Collider> first;
    Ref<Collider> second;
    std::vector<ContactSample> contacts; // collisions only
    Vector3 firstVelocity;               // each side's velocity before the step
    Vector3 secondVelocity;
};

class ContactTracker {
public:
    // Starts collecting the pairs touching in this step.
    void BeginStep();
    // Records that `a` and `b` touch in this step (either order); `sample` may be null.
    void Touch(Collider* a, Collider* b, ContactKind kind, const ContactSample* sample,
               const Vector3& velocityA, const Vector3& velocityB);
    // Ends the step: Enter for new pairs, Stay for lasting ones, Exit for ended ones, in a stable order.
    std::vector<ContactEvent> EndStep();
    // Forgets every pair of `collider`, which left the world, and returns their Exit reports.
    std::vector<ContactEvent> Forget(const Collider* collider);
    // Number of pairs touching after the last step.
    int pairCount() const { return static_cast<int>(live_.size()); }

private:
    using Key = std::pair<unsigned long long, unsigned long long>;
    struct Pair {
        ContactKind kind = ContactKind::Trigger;
        Collider* first = nullptr;
        Collider* second = nullptr;
        std::vector<ContactSample> contacts;
        Vector3 firstVelocity;
        Vector3 secondVelocity;
    };
    static ContactEvent MakeEvent(const Pair& pair, ContactPhase phase);

    std::map<Key, Pair> live_;    // touching at the end of the last step
    std::map<Key, Pair> current_; // being collected in this step
};

} // namespace detail
} // namespace engine
