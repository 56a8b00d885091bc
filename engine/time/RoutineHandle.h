#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineEntry;
}

// Names one started routine, for stopping, pausing or waiting on it. Empty by default;
// every operation on an empty or finished handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry) : entry_(std::move(entry)) {}

    // True while the routine has neither ended nor been killed.
    bool IsRunning() const;
    // True while the routine is paused (runner routines only).
    bool IsPaused() const;
    // True when this handle names a routine at all.
    bool valid() const { return !entry_.expired(); }
    bool operator==(const RoutineHandle& other) const {
        return !entry_.owner_before(other.entry_) && !other.entry_.owner_before(entry_);
    }

    // Internal.
    std::shared_ptr<detail::RoutineEntry> lock() const { return entry_.lock(); }

private:
    std::weak_ptr<detail::RoutineEntry> entry_;
};

} // namespace engine
