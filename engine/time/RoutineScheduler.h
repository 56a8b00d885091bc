#pragma once

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
struct TimeState;

// The two time bases a routine may count its waits in.
enum class Segment : std::uint8_t {
    Update,         // game time, stepped after Update
    RealtimeUpdate, // real time, stepped after Update, unaffected by the time scale
};

namespace detail {

struct RoutineEntry {
    // Read at every resume, so kept together at the front.
    Routine::Handle top;     // the running routine: the innermost awaited one, or the root
    std::uint64_t order = 0; // start order across the scheduler
    int suspendFrame = 0;
    Yield::Kind kind = Yield::Kind::NextFrame; // what it waits for
    Segment segment = Segment::Update;
    std::uint8_t flags = 0; // Flag bits; 0 for a live routine that needs no check before its step
    Behaviour* ownerBehaviour = nullptr; // component routines: who started it
    std::shared_ptr<Anchor> ownerAnchor; // and its liveness
    // Timed and conditional waits.
    double seconds = 0.0;   // how long
    double waitStart = 0.0; // in the wait's time base
    long long suspendFixedStep = 0;
    std::function<bool()> condition; // WaitUntil and WaitWhile
    Routine root;                    // the routine started
    std::vector<Routine> awaited;    // the routines it awaits, one inside the other, the innermost last
    std::string tag;
    Ref<GameObject> cancelWith; // runner routines tied to an object

    enum Flag : std::uint8_t {
        Killed = 1,
        Finished = 2,
        Paused = 4,
        HasCancelWith = 8, // tied to an object: ends when it goes or is deactivated
        ForeignOwner = 16, // the running routine belongs to another object than the one that started it
    };
    bool alive() const { return (flags & (Killed | Finished)) == 0; }
    bool has(Flag f) const { return (flags & f) != 0; }
    void set(Flag f, bool on) {
        flags = on ? static_cast<std::uint8_t>(flags | f) : static_cast<std::uint8_t>(flags & ~f);
    }
};

} // namespace detail

// Runs routines step by step at the frame moments their waits name. The engine keeps two:
// one for the routines of behaviours and one for the frame-scheduled runner.
// Each kind of wait has its own list, so a moment of the frame looks only at the routines that may be
// due then; within a moment, routines resume in the order they were started.
class RoutineScheduler {
public:
    enum class Phase { AfterUpdate, AfterFixedStep, EndOfFrame };

    // Starts a routine: its first step runs now.
    RoutineHandle Start(Routine routine, Segment segment, Behaviour* owner, GameObject* cancelWith,
                        std::string tag);
    // Resumes every routine whose wait ended at this moment of the frame.
    void Tick(Phase phase);

    void Kill(const RoutineHandle& handle);
    int KillTag(const std::string& tag);
    void KillAll();
    void KillOwnedBy(const Behaviour* owner);
    // Kills the routines of every behaviour in `sortedOwners` (sorted by address), in one pass.
    void KillOwnedByAny(const std::vector<const Behaviour*>& sortedOwners);
    void Pause(const RoutineHandle& handle, bool paused);
    int PauseTag(const std::string& tag, bool paused);
    bool HasOwnedBy(const Behaviour* owner) const;
    // Number of routines alive.
    int count() const;

    // Routines started so far (a routine started inside a callback shows as a change).
    std::uint64_t started() const { return nextOrder_; }

private:
    // A routine to look at in a tick. The key is its start order times two, plus one when it is there
    // for its wait (zero: only for its cancel-with object), so that sorting by key sorts by start order.
    struct Waiting {
        std::uint64_t key;
        detail::RoutineEntry* entry;
    };
    // A routine waiting for a time, in a list kept as a heap (soonest first).
    struct Timer {
        double due;
        std::uint64_t order;
        detail::RoutineEntry* entry;
    };
    // The routines waiting for one kind of moment, in start order up to `sortedCount` (the routines that
    // came back to the list out of order follow).
    struct WaitList {
        std::vector<Waiting> items;
        std::size_t sortedCount = 0;
        // On the path of every routine that waits a frame: kept inline.
        [[gnu::always_inline]] void Add(detail::RoutineEntry& e) {
            std::uint64_t key = e.order * 2 + 1;
            if (sortedCount == items.size() && (items.empty() || items.back().key < key)) {
                ++sortedCount;
            }
            items.push_back({key, &e});
        }
    };

    // Runs a due routine's step; a routine that waits a frame again is put back here and now.
    void Run(detail::RoutineEntry& entry, const TimeState& time);
    // The same for a routine known to need no check first; `frame` is the frame count.
    void RunPlain(detail::RoutineEntry& entry, const TimeState& time, int frame);
    // Runs steps until the routine waits or ends.
    void Advance(detail::RoutineEntry& entry, const TimeState& time);
    // Takes what the step that just ran did; true when another step runs at once.
    bool AfterStep(detail::RoutineEntry& entry, const TimeState& time);
    void Kill(detail::RoutineEntry& entry);
    static bool Ready(const detail::RoutineEntry& entry, Phase phase, const TimeState& time);
    // Puts a suspended routine in the list of its wait.
    void Enlist(detail::RoutineEntry& entry);
    // The routines that may be due at `phase`, taken out of their lists, in start order.
    void Collect(Phase phase, const TimeState& time, std::vector<Waiting>& out);
    // Merges out[0, middle) and out[middle, end), each in start order, into one run in start order.
    void MergeRuns(std::vector<Waiting>& out, std::size_t middle);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineEntry>> entries_; // start order
    WaitList nextFrame_;
    WaitList fixedStep_;
    WaitList endOfFrame_;
    WaitList until_;
    std::vector<Timer> gameTimers_;   // game-time waits
    std::vector<Timer> realTimers_;   // real-time waits (and game-time waits of the real-time segment)
    std::vector<Waiting> cancelWith_; // routines tied to an object, checked at every moment
    std::vector<Waiting> scratch_;
    std::vector<Waiting> merged_; // where two runs in start order are merged into one
    std::uint64_t nextOrder_ = 0;
    int ticking_ = 0;
    // Set when a routine may have ended since the last compaction: only then is the list compacted.
    bool mayHaveEnded_ = false;
};

} // namespace engine
