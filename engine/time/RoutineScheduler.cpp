/*
 * Resumes coroutines at set moments of a frame and files each one under the wait its last step
 * asked for. Start runs the first step at once; after that Tick has Collect take the candidates
 * out of their lists, checks them with Ready and steps them through Run. AfterStep reads what the
 * step asked for and either puts the entry back in a list or lets Advance go on at once. Ending a
 * routine only sets a flag: the lists hold plain pointers to entries owned by entries_, so Compact
 * removes ended ones only while ticking_ is zero.
 */
#include "engine/time/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/AsyncOperation.h"

#include <algorithm>
#include <iterator>

namespace engine {

// ---------------------------------------------------------------------------------------------
// Awaiting other routines, handles and operations

Routine::promise_type::Awaiter Routine::promise_type::await_transform(YieldUntil&& wait) {
    // A condition that already holds records no wait. An empty one does record it, and Ready then
    // lets the routine go on in a later frame.
    if (wait.condition && wait.condition()) {
        return Awaiter{true};
    }
    pendingKind = Yield::Kind::Until;
    pendingSeconds = 0.0;
    // Kept in the entry because Ready calls it long after this step; Start and AfterStep therefore
    // set the promise's entry before the routine's first step.
    entry->condition = std::move(wait.condition);
    return Awaiter{false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    if (child.done()) {
        return Awaiter{true};
    }
    if (nested) {
        nested.destroy();
    }
    // The promise owns the child's frame only until AfterStep moves it into the entry's awaited
    // list.
    nested = child.release();
    pendingKind = Yield::Kind::Nested;
    return Awaiter{false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
    RoutineHandle copy = handle;
    // An empty or ended handle is not waited for. Otherwise the waiter is tested in start order:
    // started after the awaited routine, it can go on in the very tick that one ends; started
    // before it, it sees the end a tick later.
    return await_transform(YieldUntil{[copy] { return !copy.IsRunning(); }});
}

Routine::promise_type::Awaiter
Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& operation) {
    if (!operation) {
        return Awaiter{true};
    }
    // The lambda shares ownership, so the operation lives at least until Tick clears the
    // condition.
    return await_transform(YieldUntil{[operation] { return operation->isDone(); }});
}

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    // An ended entry can still be locked until it is compacted, so its flags are asked as well. A
    // paused routine counts as running.
    return e && e->alive();
}

bool RoutineHandle::IsPaused() const {
    auto e = entry_.lock();
    return e && e->alive() && e->has(detail::RoutineEntry::Paused);
}

// ---------------------------------------------------------------------------------------------
// Scheduling

namespace {

double Now(const TimeState& t, Segment segment) {
    return segment == Segment::RealtimeUpdate ? t.realtime : t.time;
}

constexpr double kEpsilon = 1e-6;

using Entry = detail::RoutineEntry;

// Makes `top` the routine that runs next in `e`.
void SetTop(Entry& e, Routine::Handle top) {
    e.top = top;
    const auto& owner = top.promise().owner;
    // Worked out again whenever the top changes, since an awaited routine may have another owner
    // than its caller. With no starting behaviour, any owner counts as foreign.
    e.set(Entry::ForeignOwner, owner && owner != e.ownerAnchor);
}

} // namespace

RoutineHandle RoutineScheduler::Start(Routine routine, Segment segment, Behaviour* owner,
                                      GameObject* cancelWith, std::string tag) {
    if (routine.done()) {
        return {};
    }
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->order = nextOrder_++;
    entry->segment = segment;
    entry->tag = std::move(tag);
    if (owner != nullptr) {
        entry->ownerBehaviour = owner;
        entry->ownerAnchor = owner->anchor();
    }
    entry->root = std::move(routine);
    entry->root.handle().promise().entry = entry.get();
    SetTop(*entry, entry->root.handle());
    if (cancelWith != nullptr) {
        entry->cancelWith = cancelWith;
        entry->set(Entry::HasCancelWith, true);
        // With order 3 the object check gets key 6 and the wait key 7, so a routine whose object
        // has gone is killed before its wait is looked at.
        cancelWith_.push_back({entry->order * 2, entry.get()});
    }
    entries_.push_back(entry);
    RoutineHandle handle(entry);
    if (entry->ownerAnchor && entry->ownerAnchor->object == nullptr) {
        // Started on a destroyed behaviour: it never runs. The engine ends a behaviour's routines when
        // it goes, so a started routine needs no such check at every step.
        Kill(*entry);
        return handle;
    }
    // A raised count keeps a KillAll or Tick called from inside the first step from compacting,
    // which could free the entry being run. Nothing is compacted here afterwards; a routine that
    // ends in its first step stays until a later compaction.
    ++ticking_;
    Advance(*entry, Engine::current().time());
    --ticking_;
    return handle;
}

bool RoutineScheduler::Ready(const detail::RoutineEntry& e, Phase phase, const TimeState& t) {
    // Frame waits need a later frame than the one they began in, even for zero seconds. Fixed
    // steps have their own counter, because frames and physics steps do not advance together. An
    // end-of-frame wait has no such test: begun during a frame, it ends in that same frame.
    switch (e.kind) {
    case Yield::Kind::NextFrame:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame;
    case Yield::Kind::Seconds:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame &&
               Now(t, e.segment) + kEpsilon >= e.waitStart + e.seconds;
    case Yield::Kind::Realtime:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame &&
               t.realtime + kEpsilon >= e.waitStart + e.seconds;
    case Yield::Kind::FixedStep:
        return phase == Phase::AfterFixedStep && t.fixedStepCount > e.suspendFixedStep;
    case Yield::Kind::EndOfFrame:
        return phase == Phase::EndOfFrame;
    case Yield::Kind::Until:
        return phase == Phase::AfterUpdate && t.frameCount > e.suspendFrame &&
               (!e.condition || e.condition());
    case Yield::Kind::Nested:
    case Yield::Kind::Returned:
    case Yield::Kind::Failed:
        return false;
    }
    return false;
}

namespace {

// Runner routines tied to an object (few): the check is out of the way of the others.
bool ObjectGone(const detail::RoutineEntry& e) {
    return !e.cancelWith || !e.cancelWith->activeInHierarchy();
}

inline bool CancelledWithItsObject(const detail::RoutineEntry& e) {
    // The flag is tested first, so routines without an object never touch the reference.
    return e.has(Entry::HasCancelWith) && ObjectGone(e);
}

} // namespace

void RoutineScheduler::Kill(detail::RoutineEntry& e) {
    // The coroutine frame is not destroyed here, because the routine may be killing itself from
    // within its own step.
    e.set(Entry::Killed, true);
    mayHaveEnded_ = true;
}

inline void RoutineScheduler::Run(detail::RoutineEntry& e, const TimeState& t) {
    // These two flags call for a check before each step, which Advance makes and RunPlain leaves
    // out.
    if ((e.flags & (Entry::HasCancelWith | Entry::ForeignOwner)) != 0) {
        Advance(e, t);
        return;
    }
    RunPlain(e, t, t.frameCount);
}

inline void RoutineScheduler::RunPlain(detail::RoutineEntry& e, const TimeState& t, int frame) {
    Routine::Handle top = e.top;
    top.resume();
    // Most steps end waiting a frame again.
    if (top.promise().pendingKind == Yield::Kind::NextFrame && !e.has(Entry::Killed)) {
        // Shortcut for AfterStep's NextFrame case. A routine killed during its own step must not
        // take it, or it would be put back in the list.
        e.kind = Yield::Kind::NextFrame;
        e.suspendFrame = frame;
        nextFrame_.Add(e);
        return;
    }
    if (AfterStep(e, t)) {
        Advance(e, t);
    }
}

void RoutineScheduler::Advance(detail::RoutineEntry& e, const TimeState& t) {
    // One call may take several steps. If the root awaits a child that returns without waiting,
    // the root, the child and the root again are resumed here in the same frame.
    while (e.alive()) {
        if (CancelledWithItsObject(e)) {
            Kill(e);
            return;
        }
        Routine::Handle top = e.top;
        // A member routine of another object than the behaviour that started it ends with that object.
        if (e.has(Entry::ForeignOwner) && top.promise().owner->object == nullptr) {
            Kill(e);
            return;
        }
        top.resume();
        if (!AfterStep(e, t)) {
            return;
        }
    }
}

bool RoutineScheduler::AfterStep(detail::RoutineEntry& e, const TimeState& t) {
    Routine::Handle top = e.top;
    auto& promise = top.promise();
    // An error in an awaited routine is logged and ends the whole chain; it is not passed on to
    // the caller. This comes before the Killed test, so a routine that was killed and then threw
    // is still logged.
    if (promise.pendingKind == Yield::Kind::Failed) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Errorf("routine failed: {}", ex.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        Kill(e);
        return false;
    }
    if (e.has(Entry::Killed)) {
        mayHaveEnded_ = true;
        return false;
    }
    switch (promise.pendingKind) {
    case Yield::Kind::Returned:
        if (e.awaited.empty()) {
            e.top = {};
            e.root = Routine(); // its frame goes now, not when the list is next compacted
            e.set(Entry::Finished, true);
            mayHaveEnded_ = true;
            return false;
        }
        // This destroys the finished child's frame, and with it the promise referred to above,
        // which must not be read from here on.
        e.awaited.pop_back();
        SetTop(e, e.awaited.empty() ? e.root.handle() : e.awaited.back().handle());
        return true; // the caller goes on in the same frame
    case Yield::Kind::Nested: {
        // Emptying the promise's handle leaves the frame with a single owner.
        Routine child(std::exchange(promise.nested, {}));
        child.handle().promise().entry = &e;
        SetTop(e, child.handle());
        e.awaited.push_back(std::move(child));
        return true; // the awaited routine's first step runs at once
    }
    case Yield::Kind::NextFrame:
        e.kind = Yield::Kind::NextFrame;
        e.suspendFrame = t.frameCount;
        nextFrame_.Add(e);
        return false;
    default:
        e.kind = promise.pendingKind;
        e.suspendFrame = t.frameCount;
        e.seconds = promise.pendingSeconds;
        e.suspendFixedStep = t.fixedStepCount;
        // An explicit real-time wait ignores the segment; a plain wait in seconds follows it.
        e.waitStart = e.kind == Yield::Kind::Realtime ? t.realtime : Now(t, e.segment);
        Enlist(e);
        return false;
    }
}

namespace {

// Soonest first.
bool Later(const auto& a, const auto& b) {
    // The standard heap keeps its greatest element in front, so the reversed comparison puts the
    // soonest timer there.
    return a.due > b.due;
}

bool ByKey(const auto& a, const auto& b) {
    return a.key < b.key;
}

} // namespace

void RoutineScheduler::Enlist(detail::RoutineEntry& e) {
    auto addTimer = [&e](std::vector<Timer>& heap) {
        // The due time comes from the stored start, so putting a timer back does not lengthen the
        // wait.
        heap.push_back({e.waitStart + e.seconds, e.order, &e});
        std::push_heap(heap.begin(), heap.end(), Later<Timer, Timer>);
    };
    switch (e.kind) {
    case Yield::Kind::NextFrame:
        nextFrame_.Add(e);
        break;
    case Yield::Kind::Seconds:
        // Due times within one heap must come from the same clock, as they are compared with each
        // other and with a single current time.
        addTimer(e.segment == Segment::RealtimeUpdate ? realTimers_ : gameTimers_);
        break;
    case Yield::Kind::Realtime:
        addTimer(realTimers_);
        break;
    case Yield::Kind::FixedStep:
        fixedStep_.Add(e);
        break;
    case Yield::Kind::EndOfFrame:
        endOfFrame_.Add(e);
        break;
    case Yield::Kind::Until:
        until_.Add(e);
        break;
    case Yield::Kind::Nested:
    case Yield::Kind::Returned:
    case Yield::Kind::Failed:
        break; // not waits
    }
}

void RoutineScheduler::MergeRuns(std::vector<Waiting>& out, std::size_t middle) {
    // Comparing the two keys at the seam is enough, since both sides are sorted already.
    if (middle == 0 || middle == out.size() || out[middle - 1].key < out[middle].key) {
        return; // already one run
    }
    auto mid = out.begin() + static_cast<std::ptrdiff_t>(middle);
    merged_.clear();
    std::merge(out.begin(), mid, mid, out.end(), std::back_inserter(merged_), ByKey<Waiting, Waiting>);
    // The swap leaves the old buffer in merged_ for the next merge to reuse.
    out.swap(merged_);
}

void RoutineScheduler::Collect(Phase phase, const TimeState& t, std::vector<Waiting>& out) {
    // Every source is a run in start order, so merging them gives the start order of all (a routine may be
    // there twice, for its wait and for its cancel-with object: the check's even key comes first).
    auto take = [&](WaitList& list) {
        if (list.items.empty()) {
            return;
        }
        // With keys 3, 9, 15 in order and 5 added later, sortedCount stays 3: only the tail is
        // sorted, then merged in to give 3, 5, 9, 15.
        if (list.sortedCount < list.items.size()) {
            auto tail = list.items.begin() + static_cast<std::ptrdiff_t>(list.sortedCount);
            std::sort(tail, list.items.end(), ByKey<Waiting, Waiting>);
            MergeRuns(list.items, list.sortedCount);
        }
        list.sortedCount = 0;
        std::size_t first = out.size();
        if (out.empty()) {
            out.swap(list.items); // the list is rebuilt as its routines wait again
        } else {
            out.insert(out.end(), list.items.begin(), list.items.end());
            list.items.clear();
        }
        MergeRuns(out, first);
    };
    // Only the timers that are due leave their heap; the rest are not looked at.
    auto takeDue = [&](std::vector<Timer>& heap, double now) {
        std::size_t first = out.size();
        while (!heap.empty() && now + kEpsilon >= heap.front().due) {
            std::pop_heap(heap.begin(), heap.end(), Later<Timer, Timer>);
            out.push_back({heap.back().order * 2 + 1, heap.back().entry});
            heap.pop_back();
        }
        if (out.size() > first) {
            // The heap gives timers by due time, but routines resume in start order: of two that
            // are both due, the one started first goes first, even if its time came later.
            std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), ByKey<Waiting, Waiting>);
            MergeRuns(out, first);
        }
    };
    switch (phase) {
    case Phase::AfterUpdate:
        take(nextFrame_);
        takeDue(gameTimers_, t.time);
        takeDue(realTimers_, t.realtime);
        take(until_);
        break;
    case Phase::AfterFixedStep:
        take(fixedStep_);
        break;
    case Phase::EndOfFrame:
        take(endOfFrame_);
        break;
    }
    if (!cancelWith_.empty()) {
        std::size_t first = out.size();
        // Copied, not moved out: these entries stay registered until their routine has ended, and
        // no step adds them again.
        out.insert(out.end(), cancelWith_.begin(), cancelWith_.end());
        MergeRuns(out, first);
    }
}

void RoutineScheduler::Tick(Phase phase) {
    ++ticking_;
    const TimeState& time = Engine::current().time();
    std::vector<Waiting> visits;
    // Taking the buffer away leaves scratch_ empty, so a Tick called from within a step does not
    // overwrite this one's visits. Routines that wait again go to the member lists and are not
    // visited twice by this pass.
    visits.swap(scratch_);
    visits.clear();
    Collect(phase, time, visits);
    // Entries are held by the list until it is compacted, never while ticking: plain pointers will do.
    const std::size_t count = visits.size();
    // Neither changes during a tick.
    const bool afterUpdate = phase == Phase::AfterUpdate;
    const int frame = time.frameCount;
    for (std::size_t i = 0; i < count; ++i) {
        const Waiting& v = visits[i];
        detail::RoutineEntry* entry = v.entry;
        // The common case first: a live routine with nothing to check, waiting for the next frame (one
        // here for its cancel-with object only has a flag set).
        if (entry->flags == 0 && entry->kind == Yield::Kind::NextFrame) {
            // A routine that began its wait in frame 10 is put back if this moment still belongs
            // to frame 10, and runs in frame 11.
            if (afterUpdate && frame > entry->suspendFrame) {
                RunPlain(*entry, time, frame);
            } else {
                nextFrame_.Add(*entry);
            }
            continue;
        }
        if (!entry->alive()) {
            continue; // leaves the wait lists
        }
        if (CancelledWithItsObject(*entry)) {
            Kill(*entry);
            continue;
        }
        if ((v.key & 1) == 0) {
            continue; // here for its cancel-with object only
        }
        if (entry->has(Entry::Paused)) {
            // A pause does not stop the clock. A timed wait that comes due meanwhile is put back
            // on each tick and ends on the first one after the pause is lifted. The object check
            // above still applies to paused routines.
            Enlist(*entry);
            continue;
        }
        bool ready = false;
        try {
            // The condition is the caller's code and may throw; that ends this routine alone and
            // the tick goes on.
            ready = Ready(*entry, phase, time);
        } catch (const std::exception& ex) {
            Log::Errorf("routine wait failed: {}", ex.what());
            Kill(*entry);
            continue;
        }
        if (!ready) {
            Enlist(*entry);
            continue;
        }
        if (entry->kind == Yield::Kind::Until) {
            // Clearing it after the step would wipe out a condition the step had just stored for
            // its next wait.
            entry->condition = nullptr; // what the wait held goes before the routine goes on
        }
        Run(*entry, time);
    }
    visits.clear();
    scratch_.swap(visits);
    --ticking_;
    if (ticking_ == 0 && mayHaveEnded_) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    // The wait lists must be cleared before entries_, as this test reads through their plain
    // pointers.
    auto dead = [](const auto& w) { return !w.entry->alive(); };
    for (WaitList* list : {&nextFrame_, &fixedStep_, &endOfFrame_, &until_}) {
        std::erase_if(list->items, dead);
        // Removal can join or shorten the sorted part, so its length is measured again.
        list->sortedCount = static_cast<std::size_t>(
            std::is_sorted_until(list->items.begin(), list->items.end(), ByKey<Waiting, Waiting>) -
            list->items.begin());
    }
    for (std::vector<Timer>* heap : {&gameTimers_, &realTimers_}) {
        if (std::erase_if(*heap, dead) > 0) {
            // Erasing from the middle breaks the heap order, which is rebuilt only if something
            // was removed.
            std::make_heap(heap->begin(), heap->end(), Later<Timer, Timer>);
        }
    }
    std::erase_if(cancelWith_, dead);
    std::erase_if(entries_, [](const auto& e) { return !e->alive(); });
    mayHaveEnded_ = false;
}

void RoutineScheduler::Kill(const RoutineHandle& handle) {
    if (auto e = handle.lock()) {
        Kill(*e);
    }
}

int RoutineScheduler::KillTag(const std::string& tag) {
    int n = 0;
    for (auto& e : entries_) {
        // Killed routines stay listed until compaction; the alive test keeps them out of the
        // returned count. Killing only sets flags, so the list does not change under the loop.
        if (e->alive() && e->tag == tag) {
            Kill(*e);
            ++n;
        }
    }
    return n;
}

void RoutineScheduler::KillAll() {
    for (auto& e : entries_) {
        e->set(Entry::Killed, true);
    }
    mayHaveEnded_ = true;
    // Outside a tick the entries are dropped at once; inside one, that is left to the end of the
    // outermost Tick.
    if (ticking_ == 0) {
        Compact();
    }
}

void RoutineScheduler::KillOwnedBy(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (e->ownerBehaviour == owner) {
            Kill(*e);
        }
    }
}

void RoutineScheduler::KillOwnedByAny(const std::vector<const Behaviour*>& sortedOwners) {
    if (sortedOwners.empty()) {
        return;
    }
    for (auto& e : entries_) {
        // Routines started without a behaviour are skipped before the search. The pass costs one
        // binary search per owned routine instead of one walk over the list per owner.
        if (e->ownerBehaviour != nullptr &&
            std::binary_search(sortedOwners.begin(), sortedOwners.end(), e->ownerBehaviour)) {
            Kill(*e);
        }
    }
}

bool RoutineScheduler::HasOwnedBy(const Behaviour* owner) const {
    // Ended routines may still be listed here, hence the alive test.
    return std::any_of(entries_.begin(), entries_.end(),
                       [owner](const auto& e) { return e->alive() && e->ownerBehaviour == owner; });
}

void RoutineScheduler::Pause(const RoutineHandle& handle, bool paused) {
    if (auto e = handle.lock()) {
        e->set(Entry::Paused, paused);
    }
}

int RoutineScheduler::PauseTag(const std::string& tag, bool paused) {
    int n = 0;
    for (auto& e : entries_) {
        if (e->alive() && e->tag == tag) {
            // Any flag takes the routine off Tick's short path, which is how the pause gets
            // noticed.
            e->set(Entry::Paused, paused);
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
