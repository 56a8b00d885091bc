/*
 * Turns the touches of a physics step into Enter, Stay and Exit events by comparing two maps of
 * collider pairs. A step runs BeginStep, then Touch for the contacts, then EndStep, which compares
 * current_ with live_ and makes current_ the new live_. Pairs hold raw Collider pointers, so
 * Forget has to run while the collider still exists.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider.h"

namespace engine::detail {

void ContactTracker::BeginStep() {
    current_.clear();
}

void ContactTracker::Touch(Collider* a, Collider* b, ContactKind kind, const ContactSample* sample,
                           const Vector3& velocityA, const Vector3& velocityB) {
    if (a == nullptr || b == nullptr || a == b) {
        return;
    }
    // The lower creation index goes first, so either argument order reaches the same entry:
    // indices 7 and 3 give key {3, 7}, with `b` as first.
    bool swap = a->creationIndex() > b->creationIndex();
    Collider* first = swap ? b : a;
    Collider* second = swap ? a : b;
    Key key{first->creationIndex(), second->creationIndex()};
    auto [it, inserted] = current_.try_emplace(key);
    Pair& pair = it->second;
    // The first touch of a step fixes kind and velocities; later touches of the pair only add
    // contact points.
    if (inserted) {
        pair.kind = kind;
        pair.first = first;
        pair.second = second;
        pair.firstVelocity = swap ? velocityB : velocityA;
        pair.secondVelocity = swap ? velocityA : velocityB;
    }
    if (sample != nullptr) {
        ContactSample s = *sample;
        // Sample normals point from `b` towards `a`, so swapping the pair must flip them.
        if (swap) {
            s.normal = -s.normal;
        }
        pair.contacts.push_back(s);
    }
}

ContactEvent ContactTracker::MakeEvent(const Pair& pair, ContactPhase phase) {
    ContactEvent e;
    e.kind = pair.kind;
    e.phase = phase;
    e.first = pair.first;
    e.second = pair.second;
    if (phase != ContactPhase::Exit) {
        e.contacts = pair.contacts;
    }
    e.firstVelocity = pair.firstVelocity;
    e.secondVelocity = pair.secondVelocity;
    return e;
}

std::vector<ContactEvent> ContactTracker::EndStep() {
    std::vector<ContactEvent> events;
    for (auto& [key, pair] : current_) {
        auto old = live_.find(key);
        // A pair whose kind changed, say Trigger to Collision, ends and begins anew: Exit with the
        // old kind, then Enter with the new.
        bool lasting = old != live_.end() && old->second.kind == pair.kind;
        if (!lasting && old != live_.end()) {
            events.push_back(MakeEvent(old->second, ContactPhase::Exit));
        }
        events.push_back(MakeEvent(pair, lasting ? ContactPhase::Stay : ContactPhase::Enter));
    }
    for (auto& [key, pair] : live_) {
        if (current_.find(key) == current_.end()) {
            events.push_back(MakeEvent(pair, ContactPhase::Exit));
        }
    }
    live_ = std::move(current_);
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    current_.clear();
    return events;
}

std::vector<ContactEvent> ContactTracker::Forget(const Collider* collider) {
    std::vector<ContactEvent> events;
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->second.first == collider || it->second.second == collider) {
            events.push_back(MakeEvent(it->second, ContactPhase::Exit));
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    // Pairs found only here have had no Enter yet, so they go without an Exit.
    for (auto it = current_.begin(); it != current_.end();) {
        if (it->second.first == collider || it->second.second == collider) {
            it = current_.erase(it);
        } else {
            ++it;
        }
    }
    return events;
}

} // namespace engine::detail
