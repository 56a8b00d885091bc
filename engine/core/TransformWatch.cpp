#include "engine/core/TransformWatch.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The slots of every watch, so that a transform carries only its slot's number (0: not watched).
struct Slot {
    TransformWatch* owner = nullptr;
    Transform* transform = nullptr;
    void* user = nullptr;
    std::uint32_t generation = 0; // raised whenever the slot is given up, which makes its tickets stale
    bool reported = false;
};

std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

void Release(std::uint32_t slot) {
    Slot& s = Slots()[slot];
    s.owner = nullptr;
    s.transform = nullptr;
    s.user = nullptr;
    s.reported = false;
    ++s.generation;
    FreeSlots().push_back(slot);
}

} // namespace

TransformWatch::~TransformWatch() {
    std::vector<Slot>& slots = Slots();
    for (std::uint32_t slot = 1; slot < slots.size(); ++slot) {
        if (slots[slot].owner == this) {
            slots[slot].transform->watchSlot_ = 0;
            Release(slot);
        }
    }
}

TransformWatch::Ticket TransformWatch::Watch(Transform& t, void* user) {
    std::vector<Slot>& slots = Slots();
    std::uint32_t slot = t.watchSlot_;
    if (slot != 0 && slots[slot].owner != this) {
        // Another watch's: it gives the transform up, its tickets go stale.
        t.watchSlot_ = 0;
        Release(slot);
        slot = 0;
    }
    if (slot == 0) {
        std::vector<std::uint32_t>& free = FreeSlots();
        if (free.empty()) {
            slot = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        } else {
            slot = free.back();
            free.pop_back();
        }
        slots[slot].owner = this;
        slots[slot].transform = &t;
        t.watchSlot_ = slot;
    }
    slots[slot].user = user;
    Report(slot);
    return Ticket{slot, slots[slot].generation};
}

void* TransformWatch::UserOf(Ticket ticket) const {
    const Slot& s = Slots()[ticket.slot];
    return ticket.slot != 0 && s.owner == this && s.generation == ticket.generation ? s.user : nullptr;
}

void TransformWatch::SetUser(Ticket ticket, void* user) {
    if (UserOf(ticket) != nullptr) {
        Slots()[ticket.slot].user = user;
    }
}

TransformWatch::Ticket TransformWatch::TicketOf(const Transform& t) const {
    const Slot& s = Slots()[t.watchSlot_];
    if (t.watchSlot_ == 0 || s.owner != this) {
        return Ticket{};
    }
    return Ticket{t.watchSlot_, s.generation};
}

void TransformWatch::Unwatch(Ticket ticket) {
    if (UserOf(ticket) == nullptr) {
        return;
    }
    Slots()[ticket.slot].transform->watchSlot_ = 0;
    Release(ticket.slot); // a report of it still listed is skipped: the slot is no longer this watch's
}

void TransformWatch::Report(std::uint32_t slot) {
    Slot& s = Slots()[slot];
    if (!s.reported && s.owner != nullptr) {
        s.reported = true;
        s.owner->moved_.push_back(slot);
    }
}

void TransformWatch::Forget(std::uint32_t slot) {
    Release(slot);
}

void* TransformWatch::Collect(std::uint32_t slot) {
    Slot& s = Slots()[slot];
    if (s.owner != this || !s.reported) {
        return nullptr;
    }
    s.reported = false;
    return s.user;
}

} // namespace engine
