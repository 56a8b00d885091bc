#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// Tells a service which of the transforms it cares about may have moved since it last asked, so that it
// visits those instead of polling every one. A watched transform reports itself when its world pose goes
// stale: when it, or an ancestor, changes or is re-parented after the pose was last read. Reading the pose
// (position(), version() and the like) is what makes the next change report again, so a service that reads
// the pose of every transform it is told about hears of every later move.
//
// A watched transform carries one data pointer of the service's; a transform is watched by one service at a
// time (a second one takes it over). Main thread only.
class TransformWatch {
public:
    // Names one watching of one transform; it goes stale once the watching ends, even when the transform
    // was destroyed first, and is then safe to hand back.
    struct Ticket {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };

    TransformWatch() = default;
    ~TransformWatch();
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Starts watching `t` with `user` as its data, or sets the data of a transform this watches already.
    // Either way the transform counts as moved at once.
    Ticket Watch(Transform& t, void* user);
    // The data of a watching, or nullptr when the ticket is stale.
    void* UserOf(Ticket ticket) const;
    void SetUser(Ticket ticket, void* user);
    // The watching of `t` by this, if any (a stale ticket otherwise).
    Ticket TicketOf(const Transform& t) const;
    // Ends a watching (nothing for a stale ticket).
    void Unwatch(Ticket ticket);

    // Calls `visit(user)` for each watched transform that may have moved since the last call, once each,
    // in the order they first reported, and forgets them. Transforms reported while visiting wait for the
    // next call.
    template <class Visit>
    void TakeMoved(Visit&& visit) {
        taking_.swap(moved_);
        moved_.clear();
        for (std::uint32_t slot : taking_) {
            Slot& s = slots_[slot];
            // A slot given up since it reported, or taken over by another watch, is skipped.
            if (s.owner == this && s.reported) {
                s.reported = false;
                visit(s.user);
            }
        }
        taking_.clear();
    }

private:
    friend class Transform;

    // The slots of every watch, so that a transform carries only its slot's number (0: not watched).
    struct Slot {
        TransformWatch* owner = nullptr;
        Transform* transform = nullptr;
        void* user = nullptr;
        std::uint32_t generation = 0; // raised whenever the slot is given up, which makes its tickets stale
        bool reported = false;
    };
    static std::vector<Slot> slots_;
    static std::vector<std::uint32_t> freeSlots_;

    // Called by a watched transform whose world pose went stale (on every frame's animation of a bone, so
    // kept inline), and by one being destroyed.
    static void Report(std::uint32_t slot) {
        Slot& s = slots_[slot];
        if (!s.reported && s.owner != nullptr) {
            s.reported = true;
            s.owner->moved_.push_back(slot);
        }
    }
    static void Forget(std::uint32_t slot) { Release(slot); }
    static void Release(std::uint32_t slot);

    std::vector<std::uint32_t> moved_;
    std::vector<std::uint32_t> taking_;
};

} // namespace engine
