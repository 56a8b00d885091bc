/*
 * Keeps one table of slots shared by every watch: a slot in use ties a transform to the watch that
 * owns it, and the transform stores only the slot's number. Watch fills a slot and reports it,
 * Release empties it for reuse, and a ticket counts only while its owner and generation match the
 * slot.
 */
#include "engine/core/TransformWatch.h"

#include "engine/core/Transform.h"

namespace engine {

// Starts with one unused slot, so that index 0 can mean "not watched" and a lookup with it stays
// in bounds.
std::vector<TransformWatch::Slot> TransformWatch::slots_(1);
std::vector<std::uint32_t> TransformWatch::freeSlots_;

void TransformWatch::Release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.owner = nullptr;
    s.transform = nullptr;
    s.user = nullptr;
    s.reported = false;
    // A ticket {3, 0} stops matching once slot 3 reaches generation 1, even if the same watch gets
    // that slot again.
    ++s.generation;
    freeSlots_.push_back(slot);
}

TransformWatch::~TransformWatch() {
    for (std::uint32_t slot = 1; slot < slots_.size(); ++slot) {
        if (slots_[slot].owner == this) {
            // Must come before Release, which clears the slot's pointer to the transform.
            slots_[slot].transform->watchSlot_ = 0;
            Release(slot);
        }
    }
}

TransformWatch::Ticket TransformWatch::Watch(Transform& t, void* user) {
    std::uint32_t slot = t.watchSlot_;
    if (slot != 0 && slots_[slot].owner != this) {
        // Another watch's: it gives the transform up, its tickets go stale.
        t.watchSlot_ = 0;
        Release(slot);
        slot = 0;
    }
    if (slot == 0) {
        if (freeSlots_.empty()) {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        slots_[slot].owner = this;
        slots_[slot].transform = &t;
        t.watchSlot_ = slot;
    }
    slots_[slot].user = user;
    Report(slot);
    return Ticket{slot, slots_[slot].generation};
}

void* TransformWatch::UserOf(Ticket ticket) const {
    const Slot& s = slots_[ticket.slot];
    return ticket.slot != 0 && s.owner == this && s.generation == ticket.generation ? s.user : nullptr;
}

void TransformWatch::SetUser(Ticket ticket, void* user) {
    if (UserOf(ticket) != nullptr) {
        slots_[ticket.slot].user = user;
    }
}

TransformWatch::Ticket TransformWatch::TicketOf(const Transform& t) const {
    const Slot& s = slots_[t.watchSlot_];
    if (t.watchSlot_ == 0 || s.owner != this) {
        return Ticket{};
    }
    return Ticket{t.watchSlot_, s.generation};
}

void TransformWatch::Unwatch(Ticket ticket) {
    if (UserOf(ticket) == nullptr) {
        return;
    }
    slots_[ticket.slot].transform->watchSlot_ = 0;
    Release(ticket.slot); // a report of it still listed is skipped: the slot is no longer this watch's
}

} // namespace engine
