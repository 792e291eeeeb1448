/*
 * Runs a component's coroutines and delayed calls, and reports changes of its enabled flag to
 * Lifecycle. Stopping a routine only sets its `stopped` flag; the entry is erased by SweepRoutines
 * once `routineDepth` is back to 0. That lets a routine stop itself or others, or start new ones,
 * while the list is being walked.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

namespace {
// Ids are not reused, so an old handle cannot stop a later routine.
std::uint64_t nextRoutineId = 1;

// `fn` is taken by value so that it lives in the coroutine's frame; a reference would dangle once
// Invoke had returned.
Routine InvokeRoutine(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds{seconds};
    if (fn) fn();
}
}  // namespace

Component::~Component() {
    // Frames first: their locals may still point at this component.
    routines.clear();
    if (registryIndex >= 0) Lifecycle::Unregister(*this);
}

Transform& Component::transform() const {
    return owner->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabledFlag && owner && owner->activeInHierarchy() && !destroyed;
}

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    // Stored before the call, so that code run by Lifecycle sees the new state.
    enabledFlag = value;
    Lifecycle::EnableChanged(*this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->activeInHierarchy() || destroyed) {
        Debug::LogError(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive",
                                    owner ? owner->name : std::string("(none)")));
        return {};
    }
    RoutineEntry entry;
    // Held on the heap so that `started` stays valid when the routine starts others and `routines`
    // reallocates.
    entry.routine = std::make_unique<Routine>(std::move(routine));
    entry.id = nextRoutineId++;
    const Coroutine handle{entry.id};
    Routine* started = entry.routine.get();
    routines.push_back(std::move(entry));
    ++routineDepth;
    // Runs the routine at once, up to its first suspension. The raised depth keeps nested stops
    // and starts from sweeping it away meanwhile.
    started->Begin();
    --routineDepth;
    if (started->done()) {
        // Found again by id, since entries may have been appended during Begin.
        for (RoutineEntry& e : routines)
            if (e.id == handle.id) e.stopped = true;
    }
    if (routineDepth == 0) SweepRoutines();
    return handle;
}

void Component::StopCoroutine(Coroutine coroutine) {
    for (RoutineEntry& e : routines)
        if (e.id == coroutine.id) e.stopped = true;
    if (routineDepth == 0) SweepRoutines();
}

void Component::StopAllCoroutines() {
    StopRoutines(false);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    const Coroutine started = StartCoroutine(InvokeRoutine(std::move(fn), seconds));
    // A refused start returns an empty handle, and then no entry is marked.
    for (RoutineEntry& e : routines)
        if (e.id == started.id) e.invoke = true;
}

void Component::CancelInvoke() {
    StopRoutines(true);
}

bool Component::IsInvoking() const {
    // Stopped entries may still await the sweep, so they are left out here and in the count below.
    return std::any_of(routines.begin(), routines.end(),
                       [](const RoutineEntry& e) { return e.invoke && !e.stopped; });
}

int Component::RunningCoroutineCount() const {
    return static_cast<int>(
        std::count_if(routines.begin(), routines.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

void Component::StopRoutines(bool invokesOnly) {
    for (RoutineEntry& e : routines)
        if (!invokesOnly || e.invoke) e.stopped = true;
    if (routineDepth == 0) SweepRoutines();
}

void Component::SweepRoutines() {
    // A stopped routine that is still on the stack is destroyed once it has suspended, here.
    std::erase_if(routines, [](const RoutineEntry& e) { return e.stopped; });
}

void Component::AdvanceRoutines(detail::RoutinePhase phase) {
    if (routines.empty()) return;
    // If routine A runs at depth 1 and starts B, the depth goes to 2 and back to 1 without a
    // sweep, so the indices of this loop stay valid.
    ++routineDepth;
    // By index: a routine may start others, which are appended and wait for the next pass.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count && i < routines.size(); ++i) {
        if (routines[i].stopped) continue;
        Routine* routine = routines[i].routine.get();
        // `routines` may have reallocated during Advance, so the entry is reached by index again.
        if (routine->Advance(phase)) routines[i].stopped = true;
    }
    --routineDepth;
    if (routineDepth == 0) SweepRoutines();
}

void CloneMap::Add(const void* original, void* clone) {
    entries.emplace_back(original, clone);
}

// Searches linearly; if an original was added twice, the first clone is returned.
void* CloneMap::Find(const void* original) const {
    for (const auto& [from, to] : entries)
        if (from == original) return to;
    return nullptr;
}

}  // namespace engine
