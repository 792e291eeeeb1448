#pragma once
// An object of a scene: a name, a layer, an active flag, a Transform and components. Objects
// belong to a scene (the active one when created) and are freed by Destroy at the end of the
// frame. A template (CreateTemplate) never runs its components; Instantiate makes live copies of
// it. Main thread only.
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;
class Scene;
namespace detail {
GameObject& InstantiateMapped(const GameObject& original, Transform* parent, bool worldPositionStays,
                              const Vector3* position, const Quaternion* rotation, CloneMap& map);
}

class GameObject : public Object {
public:
    std::string name;
    int layer = 0;

    // In the parent's scene, else the active scene (one named "Untitled" is made if none is).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // An object whose components never wake; its activeSelf is what its clones start with.
    static GameObject& CreateTemplate(std::string name);

    ~GameObject() override;

    Transform& transform() { return transformValue; }
    const Transform& transform() const { return transformValue; }
    Scene* scene() const { return owningScene; }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    void SetActive(bool value);
    bool isTemplate() const { return templateFlag; }
    bool isDestroyPending() const { return destroyPending; }

    // Wakes the component at once when the object is active (unless a scene is being built).
    template <class T, class... Args>
    requires std::derived_from<T, Component> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : componentList)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : componentList)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object included. Inside a template, an object counts as active when its
    // own flag is set, as its clones will be.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeForQueries())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transformValue.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    // This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transformValue; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return componentList; }

    // An active object by name in the loaded scenes; null when none.
    static GameObject* Find(std::string_view name);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    GameObject(std::string name, Scene* scene, bool isTemplate);
    bool activeForQueries() const { return templateFlag ? activeFlag : activeInTree; }
    void AttachComponent(std::unique_ptr<Component> component);
    // Hands this object and its descendants over to another scene.
    void MoveToScene(Scene& target);
    static GameObject& CloneTree(const GameObject& original, Scene& scene, Transform* parentClone,
                                 bool asTemplate, CloneMap& map, std::vector<Component*>& created);
    friend GameObject& detail::InstantiateMapped(const GameObject&, Transform*, bool, const Vector3*,
                                                 const Quaternion*, CloneMap&);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeForQueries())
            for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : transformValue.children())
            child->gameObject().CollectInChildren<T>(found, includeInactive);
    }

    Transform transformValue;
    std::vector<std::unique_ptr<Component>> componentList;
    Scene* owningScene = nullptr;
    bool activeFlag = true;
    bool activeInTree = false;
    bool templateFlag = false;
    bool destroyPending = false;
    bool destroyedFlag = false;  // torn down, about to be freed
};

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

// A live copy of the original and its children, in the active scene (or under the parent). With
// a parent, worldPositionStays = false keeps the original's local values under the new parent.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's whole object and returns the matching component of the copy (null, with
// an error logged, if that component could not be cloned).
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    CloneMap map;
    detail::InstantiateMapped(original.gameObject(), parent, worldPositionStays, nullptr, nullptr, map);
    void* clone = map.Find(static_cast<const Component*>(&original));
    return clone ? dynamic_cast<T*>(static_cast<Component*>(clone)) : nullptr;
}

// Marks the object (with its children) or the component for destruction at the end of the frame,
// or `delaySeconds` of scaled time later. Destroying twice is harmless.
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);

// Live components of that type in the loaded scenes, in creation order; templates never count.
std::vector<Component*> AllComponents(bool includeInactive);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Component* c : AllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : AllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

}  // namespace engine
