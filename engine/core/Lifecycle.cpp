/*
 * Runs the hooks of components from waking to destruction, and frees objects once their hooks are
 * done. A registered component goes through Wake and DoWake to the pending starts; after RunStarts
 * it takes part in ForEachRunning. Destruction is queued by QueueDestroy and carried out by
 * ProcessDestroys, which tears objects down before freeing them. All of this shares one State, and
 * flags on each component keep hooks from repeating when calls nest. BeginDeferWake and
 * EndDeferWake must be paired, or queued wakes never run.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// QueueDestroy fills one of the two references and leaves the other empty. atTime is on the
// Time::time clock.
struct DelayedDestroy {
    WeakRef<GameObject> object;
    WeakRef<Component> component;
    double atTime = 0.0;
};

// The registry holds raw pointers, so a component must be unregistered before it is freed; `holes`
// counts the null slots this leaves. The queues hold weak references instead, and an entry whose
// target is gone is passed over.
struct State {
    std::vector<Component*> registry;
    std::size_t holes = 0;
    int deferDepth = 0;
    std::vector<WeakRef<Component>> pendingWakes;
    std::vector<WeakRef<Component>> pendingStarts;
    std::vector<WeakRef<GameObject>> destroyObjects;
    std::vector<WeakRef<Component>> destroyComponents;
    std::vector<DelayedDestroy> delayed;
};

State& S() {
    // Never destroyed: scenes still held by other statics unregister their components when
    // they are torn down, which can come after this file's statics at exit (an exit() from a
    // library whose display went away runs the exit handlers mid-frame).
    static State* state = new State;
    return *state;
}

// Lists parents before their children. The result is a snapshot, so hooks can change the hierarchy
// while a caller walks it.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// An exception from a hook is logged and stops here, so one failing component doesn't end the loop
// that called it. The handlers read component.owner, so the component must still exist after fn
// throws.
void Lifecycle::Guarded(Component& component, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("{} of a component on '{}' failed: {}", hook,
                                    component.owner ? component.owner->name : std::string(), e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("{} of a component on '{}' failed", hook,
                                    component.owner ? component.owner->name : std::string()));
    }
}

// Taken by the captureless lambdas with a Component& parameter, which std::function<void()> cannot
// hold. It also avoids building a std::function for each component.
void Lifecycle::Guarded(Component& component, const char* hook, void (*call)(Component&)) {
    try {
        call(component);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("{} of a component on '{}' failed: {}", hook,
                                    component.owner ? component.owner->name : std::string(), e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("{} of a component on '{}' failed", hook,
                                    component.owner ? component.owner->name : std::string()));
    }
}

void Lifecycle::Register(Component& component) {
    // An index of -1 means unregistered; a second call leaves the first slot in place.
    if (component.registryIndex >= 0) return;
    component.registryIndex = static_cast<std::int64_t>(S().registry.size());
    S().registry.push_back(&component);
}

void Lifecycle::Unregister(Component& component) {
    State& s = S();
    if (component.registryIndex < 0) return;
    const auto index = static_cast<std::size_t>(component.registryIndex);
    if (index < s.registry.size() && s.registry[index] == &component) {
        // The slot is nulled, not erased, so loops running over the registry by index keep their
        // place. With [A, B, C], removing B leaves [A, null, C] and C keeps index 2.
        s.registry[index] = nullptr;
        ++s.holes;
    }
    component.registryIndex = -1;
}

// Closes the gaps and renumbers: [A, null, C] becomes [A, C] and C moves from index 2 to 1. It
// must not run inside a loop over the registry, because those loops fix their count at the start
// and would read past the shortened vector.
void Lifecycle::Compact() {
    State& s = S();
    if (s.holes == 0) return;
    std::erase(s.registry, nullptr);
    for (std::size_t i = 0; i < s.registry.size(); ++i)
        s.registry[i]->registryIndex = static_cast<std::int64_t>(i);
    s.holes = 0;
}

void Lifecycle::DoWake(Component& c) {
    GameObject& object = *c.owner;
    if (!object.activeInHierarchy() || c.destroyed) return;
    if (!c.awoken) {
        // Set before the hook runs, so a wake triggered from inside Awake doesn't call Awake
        // again. A disabled component still gets its Awake here, but no OnEnable.
        c.awoken = true;
        Lifecycle::Guarded(c, "Awake", [](Component& x) { x.Awake(); });
    }
    // Awake may have switched the object or the component off.
    if (!object.activeInHierarchy() || c.destroyed || !c.enabledFlag || c.enableCalled) return;
    c.enableCalled = true;
    Lifecycle::Guarded(c, "OnEnable", [](Component& x) { x.OnEnable(); });
    // Switching off and on before Start queues the component twice; RunStarts skips the second
    // entry because `started` is set by then.
    if (!c.started) S().pendingStarts.emplace_back(c);
}

void Lifecycle::Wake(Component& component) {
    if (S().deferDepth > 0) {
        S().pendingWakes.emplace_back(component);
        return;
    }
    DoWake(component);
}

void Lifecycle::EnableChanged(Component& c) {
    // While the object is inactive only the flag counts: DoWake reads it when the object is
    // switched on.
    if (!c.owner || !c.owner->activeInHierarchy() || c.destroyed || c.owner->isTemplate()) return;
    if (c.enabledFlag) {
        if (!c.awoken) return;  // its wake is still queued and will enable it
        if (c.enableCalled) return;
        c.enableCalled = true;
        Guarded(c, "OnEnable", [](Component& x) { x.OnEnable(); });
        if (!c.started) S().pendingStarts.emplace_back(c);
    } else if (c.enableCalled) {
        c.enableCalled = false;
        Guarded(c, "OnDisable", [](Component& x) { x.OnDisable(); });
    }
}

// Recomputes whether the object is active in its tree and, on a change, runs the hooks for its own
// components before going down to the children. An object without a parent depends on its own
// flags alone. If nothing changed, the descendants are left alone too, since they see this object
// only through activeInTree.
void Lifecycle::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool parentActive = parent ? parent->gameObject().activeInTree : true;
    const bool now = !object.templateFlag && object.activeFlag && parentActive && !object.destroyedFlag;
    if (now == object.activeInTree) return;
    // Stored before the loop, so a component added by a hook finds the new state and wakes itself.
    // The loop may then reach it again, which the flags in DoWake make harmless.
    object.activeInTree = now;
    // By index: hooks may add components, which wake themselves.
    for (std::size_t i = 0; i < object.componentList.size(); ++i) {
        Component& c = *object.componentList[i];
        if (now) {
            Wake(c);
        } else {
            if (c.enableCalled) {
                c.enableCalled = false;
                Guarded(c, "OnDisable", [](Component& x) { x.OnDisable(); });
            }
            c.StopAllCoroutines();
        }
        if (object.activeInTree != now) return;  // a hook flipped it back; that call did the rest
    }
    // Copied because hooks may reparent children during the loop. The parent check then skips a
    // child that has moved elsewhere.
    const std::vector<Transform*> children(object.transform().children().begin(),
                                           object.transform().children().end());
    for (Transform* child : children)
        if (child->parent() == &object.transform()) RefreshActive(child->gameObject());
}

void Lifecycle::BeginDeferWake() {
    ++S().deferDepth;
}

void Lifecycle::EndDeferWake() {
    State& s = S();
    // Only the outermost call wakes anything. An Instantiate inside a deferred scene build takes
    // the depth from 2 to 1 and returns here, leaving its wakes for the outer call.
    if (--s.deferDepth > 0) return;
    // By index: waking may queue more (nested instantiation wakes at once now, though).
    for (std::size_t i = 0; i < s.pendingWakes.size(); ++i) {
        if (Component* c = s.pendingWakes[i].get()) DoWake(*c);
    }
    s.pendingWakes.clear();
}

void Lifecycle::RunStarts() {
    State& s = S();
    // The size is read anew each time, so a component enabled by another's Start gets its own
    // Start in the same pass.
    for (std::size_t i = 0; i < s.pendingStarts.size(); ++i) {
        Component* c = s.pendingStarts[i].get();
        // A component that is disabled now loses its entry without being started; enabling it
        // queues it again because `started` is still false.
        if (!c || c->started || !c->enableCalled || c->destroyPending) continue;
        c->started = true;
        Guarded(*c, "Start", [](Component& x) { x.Start(); });
    }
    s.pendingStarts.clear();
}

void Lifecycle::ForEachRunning(const char* hook, void (*call)(Component&)) {
    State& s = S();
    // The count is fixed up front, so components registered by a hook wait for the next call.
    // Slots are read by index because registering can reallocate the vector.
    const std::size_t count = s.registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = s.registry[i];
        if (c && c->started && c->enableCalled && !c->destroyPending) Guarded(*c, hook, call);
    }
}

// Wider than ForEachRunning: it also reaches components that are disabled, not yet started or
// waiting for destruction, as long as Awake was called and they are not yet torn down.
void Lifecycle::ForEachAwake(const char* hook, const std::function<void(Component&)>& call) {
    State& s = S();
    const std::size_t count = s.registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = s.registry[i];
        if (c && c->awoken && !c->destroyed) Guarded(*c, hook, [&] { call(*c); });
    }
}

void Lifecycle::AdvanceRoutines(detail::RoutinePhase phase) {
    State& s = S();
    const std::size_t count = s.registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = s.registry[i];
        // Only the object has to be active; enabledFlag is not checked, so the routines of a
        // disabled component keep advancing.
        if (c && !c->routines.empty() && c->owner->activeInHierarchy() && !c->destroyPending)
            c->AdvanceRoutines(phase);
    }
}

// Marks the whole subtree at once, so children stop getting per-frame calls immediately although
// their OnDisable and OnDestroy come later. A later Destroy of a marked child is ignored, as its
// root already covers it.
void Lifecycle::MarkPending(GameObject& object) {
    object.destroyPending = true;
    for (const auto& c : object.components()) c->destroyPending = true;
    for (Transform* child : object.transform().children()) MarkPending(child->gameObject());
}

void Lifecycle::QueueDestroy(GameObject& object, double atTime) {
    if (object.destroyPending) return;
    // A delayed object is not marked, so it keeps running until it is due and an earlier Destroy
    // can still take it.
    if (atTime > Time::time) {
        S().delayed.push_back({WeakRef<GameObject>(object), {}, atTime});
        return;
    }
    MarkPending(object);
    S().destroyObjects.emplace_back(object);
}

void Lifecycle::QueueDestroy(Component& component, double atTime) {
    if (component.destroyPending) return;
    if (atTime > Time::time) {
        S().delayed.push_back({{}, WeakRef<Component>(component), atTime});
        return;
    }
    component.destroyPending = true;
    // The hooks wait for ProcessDestroys, so a component can destroy itself from its own hook
    // without being freed under it.
    S().destroyComponents.emplace_back(component);
}

// OnDisable and OnDestroy for the subtree, then unhooks it from its parent. The objects stay
// allocated until FreeObjects.
void Lifecycle::TearDown(GameObject& root, std::vector<GameObject*>& toFree) {
    GameObject* roots[] = {&root};
    TearDown(roots, toFree);
}

// Every OnDisable of all the trees comes before any OnDestroy: a component that stops its worker
// threads when disabled has them stopped before any other object those threads read is gone.
void Lifecycle::TearDown(std::span<GameObject* const> roots, std::vector<GameObject*>& toFree) {
    std::vector<GameObject*> live;
    std::vector<GameObject*> subtree;
    for (GameObject* root : roots) {
        if (root->destroyedFlag) continue;
        live.push_back(root);
        CollectSubtree(*root, subtree);
    }
    // Both flags are set on every object before the first hook. A hook that calls Destroy on one
    // of them is then ignored, and RefreshActive cannot switch one back on.
    for (GameObject* object : subtree) {
        object->destroyPending = true;
        object->destroyedFlag = true;
    }
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->componentList.size(); ++i) {
            Component& c = *object->componentList[i];
            c.destroyPending = true;
            if (c.enableCalled) {
                c.enableCalled = false;
                Lifecycle::Guarded(c, "OnDisable", [](Component& x) { x.OnDisable(); });
            }
        }
        object->activeInTree = false;
    }
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->componentList.size(); ++i) {
            Component& c = *object->componentList[i];
            if (c.destroyed) continue;
            c.destroyed = true;
            c.StopAllCoroutines();
            // A component that never woke is freed without OnDestroy, just as it had no Awake.
            if (c.awoken) Lifecycle::Guarded(c, "OnDestroy", [](Component& x) { x.OnDestroy(); });
        }
    }
    // Children moved away by a hook survive; those still below a root go with it.
    for (GameObject* root : live) {
        // Removes the root from its parent's children, so a surviving parent is not left pointing
        // at freed memory.
        root->transform().Unlink();
        // Collected again because the first list predates the hooks, which may have moved children
        // in or out.
        subtree.clear();
        CollectSubtree(*root, subtree);
        toFree.insert(toFree.end(), subtree.begin(), subtree.end());
    }
}

void Lifecycle::FreeObjects(const std::vector<GameObject*>& toFree) {
    if (toFree.empty()) return;
    // The set gives a quick lookup for each object of a scene and absorbs an object listed twice.
    std::unordered_set<const GameObject*> doomed(toFree.begin(), toFree.end());
    std::unordered_set<Scene*> scenes;
    for (GameObject* object : toFree) scenes.insert(object->owningScene);
    for (Scene* scene : scenes) {
        // Moved out first, freed after, so destructors never see a half-erased vector.
        std::vector<std::unique_ptr<GameObject>> dying;
        std::erase_if(scene->objects, [&](std::unique_ptr<GameObject>& owned) {
            if (!doomed.contains(owned.get())) return false;
            dying.push_back(std::move(owned));
            return true;
        });
        dying.clear();
    }
}

// Runs the hooks and frees the object before returning, so references to it or its descendants
// must not be used afterwards.
void Lifecycle::DestroyNow(GameObject& object) {
    std::vector<GameObject*> toFree;
    TearDown(object, toFree);
    FreeObjects(toFree);
}

void Lifecycle::DestroyNow(Component& c) {
    if (c.destroyed) return;
    c.destroyPending = true;
    if (c.enableCalled) {
        c.enableCalled = false;
        Guarded(c, "OnDisable", [](Component& x) { x.OnDisable(); });
    }
    c.destroyed = true;
    c.StopAllCoroutines();
    if (c.awoken) Guarded(c, "OnDestroy", [](Component& x) { x.OnDestroy(); });
    GameObject& owner = *c.owner;
    // Holds the component until the method ends, so its destructor runs after the null slot has
    // been erased from the owner's list.
    std::unique_ptr<Component> dying;
    for (auto& owned : owner.componentList)
        if (owned.get() == &c) dying = std::move(owned);
    std::erase(owner.componentList, nullptr);
}

// `now` should not be later than Time::time: QueueDestroy compares against that clock and would
// put a due entry back on the delayed list.
void Lifecycle::ProcessDestroys(double now) {
    State& s = S();
    if (!s.delayed.empty()) {
        std::vector<DelayedDestroy> due;
        // An entry set for 12.5 stays at 12.4 and leaves at 12.5. Due entries are copied out
        // first, so QueueDestroy doesn't touch the list while it is being erased from.
        std::erase_if(s.delayed, [&](DelayedDestroy& d) {
            if (!d.object && !d.component) return true;
            if (d.atTime > now) return false;
            due.push_back(d);
            return true;
        });
        for (DelayedDestroy& d : due) {
            if (GameObject* o = d.object.get()) QueueDestroy(*o, now);
            if (Component* c = d.component.get()) QueueDestroy(*c, now);
        }
    }
    // Hooks of the destroyed may destroy more; those go in the same pass, up to a bound that
    // stops a component that keeps re-creating and destroying itself.
    for (int round = 0; round < 64 && (!s.destroyObjects.empty() || !s.destroyComponents.empty()); ++round) {
        std::vector<WeakRef<Component>> components;
        // Swapped out so that hooks can queue more destruction without disturbing this loop; the
        // next round picks it up. Anything left after the last round stays queued for the next
        // call.
        components.swap(s.destroyComponents);
        for (WeakRef<Component>& ref : components)
            if (Component* c = ref.get()) DestroyNow(*c);
        std::vector<WeakRef<GameObject>> objects;
        objects.swap(s.destroyObjects);
        std::vector<GameObject*> toFree;
        for (WeakRef<GameObject>& ref : objects)
            if (GameObject* o = ref.get()) TearDown(*o, toFree);
        // Freed only after every object of the round is torn down, so the hooks of one can still
        // reach another.
        FreeObjects(toFree);
    }
}

void Lifecycle::DestroyScene(Scene& scene) {
    std::vector<GameObject*> toFree;
    // All roots go in one call, so every OnDisable in the scene comes before the first OnDestroy.
    TearDown(scene.GetRootGameObjects(), toFree);
    FreeObjects(toFree);
    // Whatever hooks created during the teardown goes too, without hooks of its own.
    scene.objects.clear();
}

// Drops queued wakes, starts and destroys without running them. Components still registered stay
// so, with their indices renumbered by Compact.
void Lifecycle::Clear() {
    State& s = S();
    s.pendingWakes.clear();
    s.pendingStarts.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.delayed.clear();
    Compact();
}

// Returns a copy in registration order, so the caller may create or destroy components while
// walking it. Components waiting for destruction are included until they are torn down.
std::vector<Component*> Lifecycle::AllComponents(bool includeInactive) {
    std::vector<Component*> all;
    for (Component* c : S().registry) {
        if (!c || c->destroyed) continue;
        if (!includeInactive && !c->owner->activeInHierarchy()) continue;
        all.push_back(c);
    }
    return all;
}

}  // namespace engine
