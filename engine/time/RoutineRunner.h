#pragma once

#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/time/RoutineScheduler.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;

// The frame-scheduled routine runner: routines and delayed calls that belong to no behaviour,
// each with a handle, an optional tag, pause and resume, and an optional object that cancels
// them when it is destroyed or deactivated. Waits count game time in the Update segment and
// real time in the RealtimeUpdate segment.
class RoutineRunner {
public:
    // Starts a routine; its first step runs now.
    static RoutineHandle Run(Routine routine, Segment segment = Segment::Update, GameObject* cancelWith = nullptr,
                             std::string tag = {});
    // Calls `action` once after `delay` seconds of the segment's time.
    static RoutineHandle CallDelayed(float delay, std::function<void()> action, Segment segment = Segment::Update,
                                     GameObject* cancelWith = nullptr, std::string tag = {});
    // Calls `action` every `interval` seconds (the first call after one interval) until killed.
    static RoutineHandle CallPeriodically(float interval, std::function<void()> action,
                                          Segment segment = Segment::Update, GameObject* cancelWith = nullptr,
                                          std::string tag = {});

    // Each of these is a no-op on an empty or finished handle.
    static void Pause(const RoutineHandle& handle);
    static void Resume(const RoutineHandle& handle);
    static void Kill(const RoutineHandle& handle);
    static bool IsRunning(const RoutineHandle& handle) { return handle.IsRunning(); }

    // By tag; each returns how many routines it touched.
    static int Pause(const std::string& tag);
    static int Resume(const std::string& tag);
    static int Kill(const std::string& tag);

    // Ends every routine of the runner.
    static void KillAll();
    // Routines alive in the runner.
    static int count();
};

} // namespace engine
