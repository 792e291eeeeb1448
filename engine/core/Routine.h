#pragma once
// Routines that wait across frames, as C++20 coroutines:
//
//   engine::Routine Blink(Lamp& lamp) {
//       while (true) { lamp.Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink(*this));
//
// A routine runs at once up to its first co_await, then is resumed by the frame loop after
// Update (EndOfFrame: after drawing). Every wait lasts at least until the next frame, except
// EndOfFrame, which ends in the frame it was asked in. `co_await OtherRoutine()` runs the other
// routine to its end first. The component that started a routine owns it: stopping or destroying
// the component destroys the coroutine frame (its locals are destroyed, it never resumes). Do not
// capture by reference in a lambda coroutine that may outlive the caller's frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct WaitForSeconds {
    float seconds;  // scaled time
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
// Checked once per frame after Update.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine;

namespace detail {

struct ChildAwaiter;
enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, While, Child };
enum class RoutinePhase { Update, EndOfFrame };

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle); }
    bool done() const { return !handle || handle.done(); }

    // Runs the routine when its wait is over in this phase; true once it has finished. The
    // frame loop calls this through the owning component.
    bool Advance(detail::RoutinePhase phase);
    // Runs up to the first wait (what StartCoroutine does).
    void Begin();
    void Reset();

    struct promise_type {
        detail::WaitKind waitKind = detail::WaitKind::None;
        double waitUntil = 0.0;
        std::int64_t waitFrame = 0;
        std::function<bool()> condition;
        std::unique_ptr<Routine> child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // A failure is logged and ends the routine; it never reaches the frame loop.
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(WaitWhile wait);
        detail::ChildAwaiter await_transform(Routine&& child);

    private:
        void SetWait(detail::WaitKind kind, double until = 0.0);
    };

private:
    friend struct detail::ChildAwaiter;
    explicit Routine(Handle h) : handle(h) {}
    bool Ready(detail::RoutinePhase phase) const;
    Handle handle;
};

namespace detail {
// Starts the child at once; the parent waits only if the child did not finish right away.
struct ChildAwaiter {
    Routine::promise_type* parent;
    Routine child;
    bool await_ready();
    void await_suspend(Routine::Handle) noexcept {}
    void await_resume() noexcept {}
};
}  // namespace detail

// Names a routine started on a component, for StopCoroutine. 0 is no routine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
