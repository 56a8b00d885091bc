#include "engine/time/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/AsyncOperation.h"

#include <algorithm>

namespace engine {

// ---------------------------------------------------------------------------------------------
// Awaiting other routines, handles and operations

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    if (child.done()) {
        return Awaiter{true};
    }
    nested = std::make_unique<Routine>(std::move(child));
    pending = Yield{Yield::Kind::Nested, 0.0, {}};
    return Awaiter{false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
    RoutineHandle copy = handle;
    return await_transform(WaitWhile([copy] { return copy.IsRunning(); }));
}

Routine::promise_type::Awaiter
Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& operation) {
    if (!operation) {
        return Awaiter{true};
    }
    return await_transform(WaitUntil([operation] { return operation->isDone(); }));
}

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && e->alive();
}

bool RoutineHandle::IsPaused() const {
    auto e = entry_.lock();
    return e && e->alive() && e->paused;
}

// ---------------------------------------------------------------------------------------------
// Scheduling

namespace {

double Now(const TimeState& t, Segment segment) {
    return segment == Segment::RealtimeUpdate ? t.realtime : t.time;
}

constexpr double kEpsilon = 1e-6;

} // namespace

RoutineHandle RoutineScheduler::Start(Routine routine, Segment segment, Behaviour* owner,
                                      GameObject* cancelWith, std::string tag) {
    if (routine.done()) {
        return {};
    }
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->stack.push_back(std::move(routine));
    entry->segment = segment;
    entry->tag = std::move(tag);
    if (owner != nullptr) {
        entry->ownerBehaviour = owner;
        entry->ownerAnchor = owner->anchor();
    }
    if (cancelWith != nullptr) {
        entry->cancelWith = cancelWith;
        entry->hasCancelWith = true;
    }
    entries_.push_back(entry);
    RoutineHandle handle(entry);
    ++ticking_;
    Advance(*entry, Engine::current().time());
    --ticking_;
    return handle;
}

bool RoutineScheduler::Ready(const detail::RoutineEntry& e, Phase phase, const TimeState& t) {
    switch (e.wait.kind) {
    case Yield::Kind::NextFrame:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame;
    case Yield::Kind::Seconds:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame &&
               Now(t, e.segment) + kEpsilon >= e.waitStart + e.wait.seconds;
    case Yield::Kind::Realtime:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame &&
               t.realtime + kEpsilon >= e.waitStart + e.wait.seconds;
    case Yield::Kind::FixedStep:
        return phase == Phase::AfterFixedStep && t.fixedStepCount > e.suspendFixedStep;
    case Yield::Kind::EndOfFrame:
        return phase == Phase::EndOfFrame;
    case Yield::Kind::Until:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame &&
               (!e.wait.condition || e.wait.condition());
    case Yield::Kind::Nested:
        return false;
    }
    return false;
}

void RoutineScheduler::Advance(detail::RoutineEntry& e, const TimeState& t) {
    while (e.alive()) {
        if (e.ownerAnchor && e.ownerAnchor->object == nullptr) {
            e.killed = true;
            mayHaveEnded_ = true;
            return;
        }
        if (e.hasCancelWith && (!e.cancelWith || !e.cancelWith->activeInHierarchy())) {
            e.killed = true;
            mayHaveEnded_ = true;
            return;
        }
        Routine& top = e.stack.back();
        auto& promise = top.handle().promise();
        if (promise.owner && promise.owner->object == nullptr) {
            e.killed = true;
            mayHaveEnded_ = true;
            return;
        }
        top.handle().resume();
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& ex) {
                Log::Errorf("routine failed: {}", ex.what());
            } catch (...) {
                Log::Error("routine failed");
            }
            e.killed = true;
            mayHaveEnded_ = true;
            return;
        }
        if (e.killed) {
            mayHaveEnded_ = true;
            return;
        }
        if (top.handle().done()) {
            e.stack.pop_back();
            if (e.stack.empty()) {
                e.finished = true;
                mayHaveEnded_ = true;
                return;
            }
            continue; // the parent goes on in the same frame
        }
        if (promise.nested) {
            Routine child = std::move(*promise.nested);
            promise.nested.reset();
            e.stack.push_back(std::move(child));
            continue; // the nested routine's first step runs at once
        }
        e.wait = std::move(promise.pending);
        promise.pending = Yield{};
        e.suspendFrame = t.frameCount;
        e.suspendFixedStep = t.fixedStepCount;
        e.waitStart = e.wait.kind == Yield::Kind::Realtime ? t.realtime : Now(t, e.segment);
        return;
    }
}

void RoutineScheduler::Tick(Phase phase) {
    ++ticking_;
    const TimeState& time = Engine::current().time();
    // Entries are held by the list until it is compacted, never while ticking: plain pointers will do.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineEntry* entry = entries_[i].get();
        if (!entry->alive()) {
            continue;
        }
        if (entry->hasCancelWith && (!entry->cancelWith || !entry->cancelWith->activeInHierarchy())) {
            entry->killed = true;
            mayHaveEnded_ = true;
            continue;
        }
        if (entry->ownerAnchor && entry->ownerAnchor->object == nullptr) {
            entry->killed = true;
            mayHaveEnded_ = true;
            continue;
        }
        if (entry->paused) {
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*entry, phase, time);
        } catch (const std::exception& ex) {
            Log::Errorf("routine wait failed: {}", ex.what());
            entry->killed = true;
            mayHaveEnded_ = true;
        }
        if (ready) {
            Advance(*entry, time);
        }
    }
    --ticking_;
    if (ticking_ == 0 && mayHaveEnded_) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return !e->alive(); });
    mayHaveEnded_ = false;
}

void RoutineScheduler::Kill(const RoutineHandle& handle) {
    if (auto e = handle.lock()) {
        e->killed = true;
        mayHaveEnded_ = true;
    }
}

int RoutineScheduler::KillTag(const std::string& tag) {
    int n = 0;
    for (auto& e : entries_) {
        if (e->alive() && e->tag == tag) {
            e->killed = true;
            mayHaveEnded_ = true;
            ++n;
        }
    }
    return n;
}

void RoutineScheduler::KillAll() {
    for (auto& e : entries_) {
        e->killed = true;
    }
    mayHaveEnded_ = true;
    if (ticking_ == 0) {
        Compact();
    }
}

void RoutineScheduler::KillOwnedBy(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (e->ownerBehaviour == owner) {
            e->killed = true;
            mayHaveEnded_ = true;
        }
    }
}

void RoutineScheduler::KillOwnedByAny(const std::vector<const Behaviour*>& sortedOwners) {
    if (sortedOwners.empty()) {
        return;
    }
    for (auto& e : entries_) {
        if (e->ownerBehaviour != nullptr &&
            std::binary_search(sortedOwners.begin(), sortedOwners.end(), e->ownerBehaviour)) {
            e->killed = true;
            mayHaveEnded_ = true;
        }
    }
}

bool RoutineScheduler::HasOwnedBy(const Behaviour* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [owner](const auto& e) { return e->alive() && e->ownerBehaviour == owner; });
}

void RoutineScheduler::Pause(const RoutineHandle& handle, bool paused) {
    if (auto e = handle.lock()) {
        e->paused = paused;
    }
}

int RoutineScheduler::PauseTag(const std::string& tag, bool paused) {
    int n = 0;
    for (auto& e : entries_) {
        if (e->alive() && e->tag == tag) {
            e->paused = paused;
            ++n;
        }
    }
    return n;
}

int RoutineScheduler::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive(); }));
}

} // namespace engine
