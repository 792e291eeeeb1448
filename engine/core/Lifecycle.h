#pragma once
// Engine-internal: the registry of live components and the order in which their hooks run.
// Game code uses GameObject, Component, SceneManager and Engine instead.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Scene;

class Lifecycle {
public:
    // Live (not template) components in creation order; destroyed ones leave null holes until
    // Compact.
    static void Register(Component& component);
    static void Unregister(Component& component);
    static void Compact();

    // Recomputes activeInHierarchy of the object and its subtree and runs Awake/OnEnable or
    // OnDisable where the state changed.
    static void RefreshActive(GameObject& object);
    static void Wake(Component& component);
    static void EnableChanged(Component& component);

    // While deferred (scene building, instantiation), components that would wake are queued and
    // woken in creation order when the outermost deferral ends.
    static void BeginDeferWake();
    static void EndDeferWake();

    static void RunStarts();
    // Calls the hook on every started, active and enabled component not pending destruction.
    static void ForEachRunning(const char* hook, void (*call)(Component&));
    // Every component whose Awake ran (application events).
    static void ForEachAwake(const char* hook, const std::function<void(Component&)>& call);
    static void AdvanceRoutines(detail::RoutinePhase phase);

    static void QueueDestroy(GameObject& object, double atTime);
    static void QueueDestroy(Component& component, double atTime);
    // Runs the destroys that are due (now: the end of the frame).
    static void ProcessDestroys(double now);
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    // Tears down every object of the scene now (OnDisable, OnDestroy) and frees them.
    static void DestroyScene(Scene& scene);
    // Forgets queued destroys and starts (after everything was torn down).
    static void Clear();

    static std::vector<Component*> AllComponents(bool includeInactive);

    // Calls fn, logging what it throws instead of letting it reach the frame loop.
    static void Guarded(Component& component, const char* hook, const std::function<void()>& fn);
    static void Guarded(Component& component, const char* hook, void (*call)(Component&));

    // Depth of routine code on the stack; scene loads wait while it is not 0.
    static inline int routineDepth = 0;

private:
    static void DoWake(Component& component);
    static void MarkPending(GameObject& object);
    static void TearDown(GameObject& root, std::vector<GameObject*>& toFree);
    static void TearDown(std::span<GameObject* const> roots, std::vector<GameObject*>& toFree);
    static void FreeObjects(const std::vector<GameObject*>& toFree);
};

}  // namespace engine
