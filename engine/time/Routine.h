#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class AsyncOperation;
class Component;
class RoutineHandle;

// What a suspended routine waits for before its next step.
struct Yield {
    enum class Kind {
        NextFrame,  // the next frame, after Update
        Seconds,    // game time (real time in the runner's real-time segment)
        Realtime,   // real time, whatever the time scale
        FixedStep,  // after the next physics step
        EndOfFrame, // after this frame's rendering
        Until,      // until the condition holds, checked each frame after Update
        Nested,     // until the nested routine ends
    };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

// A routine: a C++20 coroutine that runs one step per resume, awaiting waits such as
// `co_await Wait(0.5f)`. Started with Behaviour::StartCoroutine or RoutineRunner::Run.
class Routine {
public:
    struct promise_type {
        Yield pending;
        std::unique_ptr<Routine> nested;
        std::exception_ptr error;
        // Liveness of the component whose member function this routine is; a routine never
        // resumes into a destroyed component.
        std::shared_ptr<detail::Anchor> owner;

        promise_type() = default;
        // Member coroutines of engine objects: remember the object so the routine dies with it.
        template <class Self, class... Args>
            requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
        promise_type(Self& self, Args&&...) : owner(static_cast<const Object&>(self).anchor()) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Yield y) {
            if (y.kind == Yield::Kind::Until && y.condition && y.condition()) {
                return Awaiter{true};
            }
            pending.kind = y.kind;
            pending.seconds = y.seconds;
            if (y.condition || pending.condition) {
                pending.condition = std::move(y.condition);
            }
            return Awaiter{false};
        }
        Awaiter await_transform(Routine&& child);
        Awaiter await_transform(const RoutineHandle& handle);
        Awaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    // True when this holds a routine that has not finished.
    bool valid() const { return handle_ && !handle_.done(); }
    bool done() const { return !handle_ || handle_.done(); }
    // Internal: the coroutine.
    Handle handle() const { return handle_; }

private:
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Waits `seconds` of game time (stalls while the time scale is 0); a non-positive wait lasts one frame.
inline Yield Wait(float seconds) { return Yield{Yield::Kind::Seconds, seconds, {}}; }
// Waits `seconds` of real time.
inline Yield WaitRealtime(float seconds) { return Yield{Yield::Kind::Realtime, seconds, {}}; }
// Waits one frame.
inline Yield NextFrame() { return Yield{Yield::Kind::NextFrame, 0.0, {}}; }
// Waits for the next physics step.
inline Yield WaitFixed() { return Yield{Yield::Kind::FixedStep, 0.0, {}}; }
// Waits for the end of this frame, after rendering.
inline Yield EndOfFrame() { return Yield{Yield::Kind::EndOfFrame, 0.0, {}}; }
// Waits until `condition` holds (checked now, then each frame after Update).
inline Yield WaitUntil(std::function<bool()> condition) {
    return Yield{Yield::Kind::Until, 0.0, std::move(condition)};
}
// Waits while `condition` holds.
inline Yield WaitWhile(std::function<bool()> condition) {
    return Yield{Yield::Kind::Until, 0.0, [c = std::move(condition)] { return !c(); }};
}

} // namespace engine
