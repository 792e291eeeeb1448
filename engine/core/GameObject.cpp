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

GameObject::GameObject(std::string objectName, Scene* scene, bool isTemplate)
    : name(std::move(objectName)), transformValue(*this), owningScene(scene), templateFlag(isTemplate) {}

GameObject::~GameObject() {
    // Components before the transform: their destructors may still read it.
    componentList.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject().scene() : SceneManager::ActiveSceneOrNew();
    const bool asTemplate = parent && parent->gameObject().isTemplate();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), &scene, asTemplate));
    GameObject& ref = *object;
    scene.objects.push_back(std::move(object));
    if (parent) {
        ref.transformValue.parentTransform = parent;
        parent->childList.push_back(&ref.transformValue);
    }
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

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    Lifecycle::RefreshActive(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner = this;
    if (destroyPending) ref.destroyPending = true;
    componentList.push_back(std::move(component));
    if (templateFlag) return;
    Lifecycle::Register(ref);
    if (activeInTree) Lifecycle::Wake(ref);
}

void GameObject::MoveToScene(Scene& target) {
    if (owningScene == &target) return;
    Scene& source = *owningScene;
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
        target.objects.push_back(std::move(*it));
        source.objects.erase(it);
        object->owningScene = &target;
    }
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& object : scene->objects)
            if (object->activeInTree && !object->destroyPending && object->name == name) return object.get();
    return nullptr;
}

namespace {

GameObject& CloneTree(const GameObject& original, Transform* parentClone, CloneMap& map,
                      std::vector<Component*>& created);

}  // namespace

// Friend access goes through this small helper so the clone code can stay in one place.
class Lifecycle;

namespace {

struct CloneAccess {
    static GameObject& NewObject(const GameObject& original, Scene& scene, Transform* parentClone, bool asTemplate);
};

}  // namespace

}  // namespace engine
