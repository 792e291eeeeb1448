/*
 * Drives coroutines one step at a time: a co_await records in the promise what is waited for, and
 * a later Advance checks that record and resumes the coroutine once it is met. A routine that
 * awaits another keeps it in its own promise, so advancing the outermost one walks down the chain
 * and tests only the innermost wait. A finished coroutine stays suspended at its end, where done()
 * can still be asked, until Reset destroys it.
 */
#include "engine/core/Routine.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace engine {

using detail::RoutinePhase;
using detail::WaitKind;

namespace {
// Counts routine code on the stack, so scene loads asked from inside wait for it to return.
struct RoutineScope {
    RoutineScope() { ++Lifecycle::routineDepth; }
    ~RoutineScope() { --Lifecycle::routineDepth; }
};
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroys the coroutine held so far before taking the other's handle, which is then
        // emptied so that only one object ever destroys it.
        Reset();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

void Routine::Reset() {
    if (handle) {
        handle.destroy();
        handle = {};
    }
}

void Routine::Begin() {
    if (!handle || handle.done()) return;
    RoutineScope scope;
    handle.resume();
}

bool Routine::Ready(RoutinePhase phase) const {
    const promise_type& p = handle.promise();
    if (phase == RoutinePhase::EndOfFrame) return p.waitKind == WaitKind::EndOfFrame;
    if (p.waitKind == WaitKind::EndOfFrame) return false;
    // A wait set in frame 7 cannot end before frame 8, even one of zero seconds, and its condition
    // is not called until then. End-of-frame waits are settled above, so this rule does not hold
    // them back.
    if (Time::frameCount <= p.waitFrame) return false;
    switch (p.waitKind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::time >= p.waitUntil;
        case WaitKind::Realtime:
            return Time::realtimeSinceStartup() >= p.waitUntil;
        case WaitKind::Until:
            return p.condition();
        case WaitKind::While:
            return !p.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::Child:
            return false;
    }
    return false;
}

bool Routine::Advance(RoutinePhase phase) {
    if (!handle || handle.done()) return true;
    promise_type& p = handle.promise();
    RoutineScope scope;
    if (p.waitKind == WaitKind::Child) {
        // The phase is passed down so that the innermost wait is the one matched against it. When
        // the child ends, the parent resumes within the same call and loses no frame in between.
        if (!p.child || p.child->Advance(phase)) {
            p.child.reset();
            p.waitKind = WaitKind::None;
            handle.resume();
        }
        return handle.done();
    }
    bool ready = false;
    try {
        ready = Ready(phase);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Routine wait condition failed: {}", e.what()));
        // A condition that throws ends the routine: true reports it as finished although the
        // coroutine was not resumed, and a parent awaiting it carries on.
        return true;
    } catch (...) {
        Debug::LogError("Routine wait condition failed");
        return true;
    }
    if (!ready) return false;
    // Cleared before resuming, because the resumed code may reach another co_await that records a
    // new wait; clearing afterwards would erase it.
    p.waitKind = WaitKind::None;
    p.condition = nullptr;
    handle.resume();
    return handle.done();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to find out its type. Once this function returns, the coroutine moves to
        // its final suspend point, so it counts as done.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Routine failed: {}", e.what()));
    } catch (...) {
        Debug::LogError("Routine failed with an unknown exception");
    }
}

void Routine::promise_type::SetWait(WaitKind kind, double until) {
    waitKind = kind;
    waitUntil = until;
    waitFrame = Time::frameCount;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    // At time 10.0 a wait of 0.5 stores 10.5 and ends in the first later frame whose time has
    // reached that.
    SetWait(WaitKind::Seconds, Time::time + wait.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    SetWait(WaitKind::Realtime, Time::realtimeSinceStartup() + wait.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    SetWait(WaitKind::NextFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    SetWait(WaitKind::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    SetWait(WaitKind::Until);
    condition = std::move(wait.condition);
    // Calling an empty std::function throws, so a missing condition counts as already met and the
    // wait ends in the next frame.
    if (!condition) condition = [] { return true; };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
    SetWait(WaitKind::While);
    condition = std::move(wait.condition);
    if (!condition) condition = [] { return false; };
    return {};
}

detail::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return detail::ChildAwaiter{this, std::move(child)};
}

// True lets the parent run on without suspending. Otherwise the child moves into the parent's
// promise, where Advance finds it and where it is destroyed together with the parent.
bool detail::ChildAwaiter::await_ready() {
    child.Begin();
    if (child.done()) return true;
    parent->child = std::make_unique<Routine>(std::move(child));
    parent->waitKind = WaitKind::Child;
    parent->waitFrame = Time::frameCount;
    return false;
}

}  // namespace engine
