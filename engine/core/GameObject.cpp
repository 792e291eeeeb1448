/*
 * Builds, clones and looks up the objects of a scene, while waking and destruction are handed to
 * Lifecycle. A scene's object list owns each GameObject, and parent links are plain pointers
 * between Transforms, so an object has to be in the list and linked before its active state is
 * worked out. Create follows that order for one object. Instantiate follows it for a whole tree:
 * it copies everything with waking held back, lets the copies remap their references through the
 * CloneMap, registers and places them, and wakes them last.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

// activeInTree starts false even though activeFlag starts true, so the first RefreshActive on a
// live object sees a change and does the waking.
GameObject::GameObject(std::string objectName, Scene* scene, bool isTemplate)
    : name(std::move(objectName)), transformValue(*this), owningScene(scene), templateFlag(isTemplate) {}

GameObject::~GameObject() {
    // Components before the transform: their destructors may still read it.
    componentList.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject().scene() : SceneManager::ActiveSceneOrNew();
    const bool asTemplate = parent && parent->gameObject().isTemplate();
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), &scene, asTemplate));
    GameObject& ref = *object;
    scene.objects.push_back(std::move(object));
    if (parent) {
        ref.transformValue.parentTransform = parent;
        parent->childList.push_back(&ref.transformValue);
    }
    // Runs after the parent link is set, because the result depends on the parent's activeInTree.
    // Under an inactive parent the new object stays inactive.
    Lifecycle::RefreshActive(ref);
    return ref;
}

GameObject& GameObject::CreateTemplate(std::string name) {
    Scene& scene = SceneManager::ActiveSceneOrNew();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), &scene, true));
    GameObject& ref = *object;
    scene.objects.push_back(std::move(object));
    return ref;
}

// Only the object's own flag changes here. Under an inactive parent, RefreshActive finds the
// combined state unchanged and runs no hooks; the flag counts once the parent becomes active.
void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    Lifecycle::RefreshActive(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner must be set before Register and Wake, since waking dereferences it.
    ref.owner = this;
    // A component added to an object already waiting for destruction takes over the mark, so it
    // gets no Start and no per-frame calls.
    if (destroyPending) ref.destroyPending = true;
    componentList.push_back(std::move(component));
    // Components of a template stay out of the registry, so the per-frame loops and AllComponents
    // don't meet them.
    if (templateFlag) return;
    Lifecycle::Register(ref);
    if (activeInTree) Lifecycle::Wake(ref);
}

void GameObject::MoveToScene(Scene& target) {
    if (owningScene == &target) return;
    Scene& source = *owningScene;
    // The subtree is gathered before anything moves. The stack visits the last child first: a root
    // with children A and B arrives in the target as root, B, A.
    std::vector<GameObject*> subtree;
    std::vector<const Transform*> pending{&transformValue};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        subtree.push_back(&t->gameObject());
        for (const Transform* child : t->children()) pending.push_back(child);
    }
    for (GameObject* object : subtree) {
        auto it = std::find_if(source.objects.begin(), source.objects.end(),
                               [object](const auto& owned) { return owned.get() == object; });
        if (it == source.objects.end()) continue;
        // Only the owning pointer moves. The object keeps its address, so Transform links and
        // component owners stay valid.
        target.objects.push_back(std::move(*it));
        source.objects.erase(it);
        object->owningScene = &target;
    }
}

GameObject* GameObject::Find(std::string_view name) {
    // The first match in scene order, then object order, wins when names repeat. Templates are
    // skipped because their activeInTree stays false.
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& object : scene->objects)
            if (object->activeInTree && !object->destroyPending && object->name == name) return object.get();
    return nullptr;
}

// Copies one object, then recurses into its children, so `created` lists a parent's components
// before those of its children. The top call passes no parentClone: the new root is attached
// later, which lets an object be instantiated under itself without the loop over its children
// running into the copy.
GameObject& GameObject::CloneTree(const GameObject& original, Scene& scene, Transform* parentClone,
                                  bool asTemplate, CloneMap& map, std::vector<Component*>& created) {
    std::unique_ptr<GameObject> object(new GameObject(original.name, &scene, asTemplate));
    GameObject& clone = *object;
    scene.objects.push_back(std::move(object));
    clone.layer = original.layer;
    clone.activeFlag = original.activeFlag;
    const Transform& from = original.transformValue;
    Transform& to = clone.transformValue;
    to.localPositionValue = from.localPositionValue;
    to.localRotationValue = from.localRotationValue;
    to.localScaleValue = from.localScaleValue;
    if (parentClone) {
        to.parentTransform = parentClone;
        parentClone->childList.push_back(&to);
    }
    map.Add(&original, &clone);
    map.Add(&from, &to);

    for (const auto& component : original.componentList) {
        std::unique_ptr<Component> copy = component->Clone();
        if (!copy) {
            Debug::LogError(fmt::format("Instantiate: a component of '{}' ({}) has no Clone and was left out",
                                        original.name, typeid(*component).name()));
            continue;
        }
        // Stored by the Component address, not that of the derived type, because the component
        // form of Instantiate searches with that pointer and casts the result back to Component*.
        map.Add(static_cast<const Component*>(component.get()), copy.get());
        copy->owner = &clone;
        created.push_back(copy.get());
        // Added directly instead of through AttachComponent, so the copy is neither registered nor
        // woken until InstantiateMapped has finished the tree.
        clone.componentList.push_back(std::move(copy));
    }
    for (const Transform* child : from.childList)
        CloneTree(child->gameObject(), scene, &to, asTemplate, map, created);
    return clone;
}

namespace detail {

GameObject& InstantiateMapped(const GameObject& original, Transform* parent, bool worldPositionStays,
                              const Vector3* position, const Quaternion* rotation, CloneMap& map) {
    Scene& scene = parent ? *parent->gameObject().scene() : SceneManager::ActiveSceneOrNew();
    const bool asTemplate = parent && parent->gameObject().isTemplate();
    // Nothing wakes until the whole copy exists and its references point into it.
    Lifecycle::BeginDeferWake();
    std::vector<Component*> created;
    GameObject& clone = GameObject::CloneTree(original, scene, nullptr, asTemplate, map, created);
    const Vector3 worldPosition = original.transform().position();
    const Quaternion worldRotation = original.transform().rotation();
    // All pairs are in the map by now, so a component can remap a reference to any copied part of
    // the tree, even one cloned after it.
    for (Component* component : created)
        Lifecycle::Guarded(*component, "OnCloned", [&] { component->OnCloned(map); });
    if (!asTemplate)
        for (Component* component : created) Lifecycle::Register(*component);
    if (parent) {
        clone.transform().SetParent(parent, false);
        // SetParent kept the local values, so the world position and rotation are put back here.
        // Scale is not restored.
        if (worldPositionStays) clone.transform().SetPositionAndRotation(worldPosition, worldRotation);
    } else {
        clone.transform().SetPositionAndRotation(worldPosition, worldRotation);
    }
    // Applied last, so explicit values replace whatever the branches above set.
    if (position) clone.transform().SetPosition(*position);
    if (rotation) clone.transform().SetRotation(*rotation);
    // Waking is still deferred: this sets the active flags down the tree and queues the
    // components. EndDeferWake then wakes them, unless an outer deferral is still open.
    Lifecycle::RefreshActive(clone);
    Lifecycle::EndDeferWake();
    return clone;
}

}  // namespace detail

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    return detail::InstantiateMapped(original, parent, worldPositionStays, nullptr, nullptr, map);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    CloneMap map;
    return detail::InstantiateMapped(original, parent, false, &position, &rotation, map);
}

void Destroy(GameObject& object, float delaySeconds) {
    // The delay becomes an absolute time: at Time::time 10, a delay of 2.5 falls due at 12.5. Zero
    // or a negative delay is queued at once.
    Lifecycle::QueueDestroy(object, Time::time + delaySeconds);
}

void Destroy(Component& component, float delaySeconds) {
    Lifecycle::QueueDestroy(component, Time::time + delaySeconds);
}

std::vector<Component*> AllComponents(bool includeInactive) {
    return Lifecycle::AllComponents(includeInactive);
}

}  // namespace engine
