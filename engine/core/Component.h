#pragma once
// Base of every behaviour attached to a GameObject. The frame loop calls the hooks:
//   Awake       once, when the object first becomes active in the hierarchy (even if disabled)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before its first FixedUpdate or Update, if it is active and enabled then
//   FixedUpdate / Update / LateUpdate / OnGUI   each step or frame while active and enabled
//   OnDisable   each time it stops being active and enabled (also before destruction)
//   OnDestroy   once, when it is destroyed, if Awake ran
// Application events reach every component whose Awake ran, enabled or not. Contact and trigger
// hooks are called by the physics layer. Main thread only.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return enabledFlag; }
    // Calls OnEnable/OnDisable when the active-and-enabled state changes.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Destroy was called on it or its object; it gets no more per-frame hooks.
    bool isDestroyPending() const { return destroyPending; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first wait and keeps it until it ends. Starting on an inactive
    // object is refused with an error, as nothing would ever resume it.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();
    // Calls fn once, `seconds` of scaled time from now, unless the component is stopped first.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;
    int RunningCoroutineCount() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // A copy for Instantiate: derive from Cloneable<T> to get it. A component without one is left
    // out of clones (with an error logged).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on each new component of a clone once the whole clone exists, to turn references to
    // parts of the original into references to the same parts of the clone.
    virtual void OnCloned(const CloneMap&) {}

    // Runs the routines whose wait is over in that phase (the frame loop's job).
    void AdvanceRoutines(detail::RoutinePhase phase);

protected:
    // Copies the settings (enabled flag), not the identity, owner or routines.
    Component(const Component& other) : Object(other), enabledFlag(other.enabledFlag) {}

private:
    friend class GameObject;
    friend class Lifecycle;

    struct RoutineEntry {
        std::unique_ptr<Routine> routine;
        std::uint64_t id = 0;
        bool stopped = false;
        bool invoke = false;
    };
    void StopRoutines(bool invokesOnly);
    void SweepRoutines();

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending = false;
    bool destroyed = false;
    int routineDepth = 0;
    std::int64_t registryIndex = -1;
    std::vector<RoutineEntry> routines;
};

// Gives a component the Clone that Instantiate needs, from its copy constructor:
//   class Lamp : public engine::Cloneable<Lamp> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    Cloneable() = default;
    Cloneable(const Cloneable&) = default;
};

// Maps parts of an original (its game objects, transforms and components) to the matching parts
// of its clone. Anything outside the original maps to itself.
class CloneMap {
public:
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::derived_from<T, Component>) {
            void* mapped = Find(static_cast<const Component*>(original));
            return mapped ? dynamic_cast<T*>(static_cast<Component*>(mapped)) : original;
        } else {
            void* mapped = Find(static_cast<const void*>(original));
            return mapped ? static_cast<T*>(mapped) : original;
        }
    }
    // Keys are the GameObject*, Transform* or Component* (as that base type) of the original.
    void Add(const void* original, void* clone);
    void* Find(const void* original) const;

private:
    std::vector<std::pair<const void*, void*>> entries;
};

}  // namespace engine
