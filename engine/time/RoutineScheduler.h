#pragma once

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
struct TimeState;

// The two time bases a routine may count its waits in.
enum class Segment {
    Update,         // game time, stepped after Update
    RealtimeUpdate, // real time, stepped after Update, unaffected by the time scale
};

namespace detail {

struct RoutineEntry {
    std::vector<Routine> stack; // the root routine first, the running nested one last
    Yield wait;
    double waitStart = 0.0;
    int suspendFrame = 0;
    long long suspendFixedStep = 0;
    Segment segment = Segment::Update;
    std::string tag;
    Behaviour* ownerBehaviour = nullptr; // component routines: who started it
    std::shared_ptr<Anchor> ownerAnchor; // and its liveness
    Ref<GameObject> cancelWith;          // runner routines tied to an object
    bool hasCancelWith = false;
    bool paused = false;
    bool killed = false;
    bool finished = false;

    bool alive() const { return !killed && !finished; }
};

} // namespace detail

// Runs routines step by step at the frame moments their waits name. The engine keeps two:
// one for the routines of behaviours and one for the frame-scheduled runner.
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

private:
    void Advance(detail::RoutineEntry& entry, const TimeState& time);
    static bool Ready(const detail::RoutineEntry& entry, Phase phase, const TimeState& time);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
    int ticking_ = 0;
    // Set when a routine may have ended since the last compaction: only then is the list compacted.
    bool mayHaveEnded_ = false;
};

} // namespace engine
