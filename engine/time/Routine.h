#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class AsyncOperation;
class Component;
class RoutineHandle;

namespace detail {
struct RoutineEntry;
}

// What a suspended routine waits for before its next step.
struct Yield {
    enum class Kind : std::uint8_t {
        NextFrame,  // the next frame, after Update
        Seconds,    // game time (real time in the runner's real-time segment)
        Realtime,   // real time, whatever the time scale
        FixedStep,  // after the next physics step
        EndOfFrame, // after this frame's rendering
        Until,      // until the condition holds, checked each frame after Update
        Nested,     // until the nested routine ends
        // Not waits: how the routine's last step ended, for the scheduler.
        Returned, // it ran to its end
        Failed,   // it threw
    };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
};

// A wait on a condition: checked at once, then each frame after Update.
struct YieldUntil {
    std::function<bool()> condition;
};

// A routine: a C++20 coroutine that runs one step per resume, awaiting waits such as
// `co_await Wait(0.5f)`. Started with Behaviour::StartCoroutine or RoutineRunner::Run.
class Routine {
public:
    struct promise_type {
        // The scheduler's record of the started routine this one runs in (set before its first step).
        detail::RoutineEntry* entry = nullptr;
        // The wait of the last suspension (or how the routine ended), taken by the scheduler.
        Yield::Kind pendingKind = Yield::Kind::NextFrame;
        double pendingSeconds = 0.0;
        // A routine awaited by this one, until the scheduler runs it; owned.
        std::coroutine_handle<promise_type> nested;
        std::exception_ptr error;
        // Liveness of the component whose member function this routine is; a routine never
        // resumes into a destroyed component.
        std::shared_ptr<detail::Anchor> owner;

        promise_type() = default;
        // Member coroutines of engine objects: remember the object so the routine dies with it.
        template <class Self, class... Args>
        requires std::is_base_of_v<Object, std::remove_cvref_t<Self>> promise_type(Self& self, Args&&...)
            : owner(static_cast<const Object&>(self).anchor()) {}
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (nested) {
                nested.destroy();
            }
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { pendingKind = Yield::Kind::Returned; }
        void unhandled_exception() {
            error = std::current_exception();
            pendingKind = Yield::Kind::Failed;
        }

        struct Awaiter {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Yield y) {
            pendingKind = y.kind;
            pendingSeconds = y.seconds;
            return Awaiter{false};
        }
        Awaiter await_transform(YieldUntil&& wait);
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
    // Internal: gives up the coroutine to a new owner.
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {

// GCC 12 keeps a lambda written inside a `co_await` expression in the wrong place: the lambda is
// destroyed again after the routine resumes, from memory that is gone, so whatever it holds (a handle,
// a string, a shared pointer) is released twice. Conditions that hold such things are therefore named
// before the wait: `auto found = [target] { ... }; co_await WaitUntil(found);`.
template <class F>
constexpr bool kConditionSafeInAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

} // namespace detail

// Waits `seconds` of game time (stalls while the time scale is 0); a non-positive wait lasts one frame.
inline Yield Wait(float seconds) {
    return Yield{Yield::Kind::Seconds, seconds};
}
// Waits `seconds` of real time.
inline Yield WaitRealtime(float seconds) {
    return Yield{Yield::Kind::Realtime, seconds};
}
// Waits one frame.
inline Yield NextFrame() {
    return Yield{Yield::Kind::NextFrame, 0.0};
}
// Waits for the next physics step.
inline Yield WaitFixed() {
    return Yield{Yield::Kind::FixedStep, 0.0};
}
// Waits for the end of this frame, after rendering.
inline Yield EndOfFrame() {
    return Yield{Yield::Kind::EndOfFrame, 0.0};
}
// Waits until `condition` holds (checked now, then each frame after Update). A condition holding
// objects is passed by name (see kConditionSafeInAwait).
template <class F>
YieldUntil WaitUntil(F&& condition) {
    static_assert(detail::kConditionSafeInAwait<F>,
                  "name a condition that holds objects before waiting on it: auto c = [x] {...}; "
                  "co_await WaitUntil(c);");
    return YieldUntil{std::function<bool()>(std::forward<F>(condition))};
}
// Waits while `condition` holds.
template <class F>
YieldUntil WaitWhile(F&& condition) {
    static_assert(detail::kConditionSafeInAwait<F>,
                  "name a condition that holds objects before waiting on it: auto c = [x] {...}; "
                  "co_await WaitWhile(c);");
    return YieldUntil{[c = std::function<bool()>(std::forward<F>(condition))] { return !c(); }};
}

} // namespace engine
