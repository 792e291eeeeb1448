/*
 * Keeps builders, loaded scenes and load listeners in one static state and replaces the scenes on
 * request. LoadScene either loads at once or stores the name for RunPendingLoad; both ways lead to
 * PerformLoad, which destroys the old objects, builds the new scene with waking held back, lets
 * the objects wake and then tells the listeners. The persistent scene is an ordinary entry in the
 * list of scenes that a load passes over.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

struct State {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    // Owns the scenes. Each has its own allocation, so the two pointers below stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    std::optional<std::string> pendingLoad;
    bool building = false;
    std::vector<std::function<void(Scene&)>> listeners;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    S().builders.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    return S().builders.contains(name);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogError(
            fmt::format("Scene '{}' couldn't be loaded because it has not been registered", name));
        return false;
    }
    const Engine* engine = Engine::Current();
    // Objects of the running frame (or a running routine) must not vanish under their callers.
    if ((engine && engine->insideFrame()) || Lifecycle::routineDepth > 0 || S().building) {
        // There is one slot: of two loads asked in the same frame only the later is built. True
        // here means accepted, not yet loaded.
        S().pendingLoad = std::string(name);
        return true;
    }
    PerformLoad(std::string(name));
    return true;
}

void SceneManager::PerformLoad(const std::string& name) {
    State& s = S();
    const auto found = s.builders.find(name);
    if (found == s.builders.end()) return;
    const Builder builder = found->second;  // a builder may register scenes itself

    // Objects are destroyed while all the scenes are still in the list, so code run by their
    // destruction can still ask for them; the scenes are freed in a second pass.
    for (auto& scene : s.scenes)
        if (scene.get() != s.persistent) Lifecycle::DestroyScene(*scene);
    std::erase_if(s.scenes, [&](const std::unique_ptr<Scene>& scene) { return scene.get() != s.persistent; });

    s.scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *s.scenes.back();
    s.active = &scene;
    Lifecycle::BeginDeferWake();
    s.building = true;
    try {
        builder(scene);
    } catch (const std::exception& e) {
        // A failed builder does not undo the load: the flag and the deferred waking are still
        // reset below, and the scene stays active with whatever was created before the failure.
        Debug::LogError(fmt::format("Building scene '{}' failed: {}", name, e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("Building scene '{}' failed", name));
    }
    s.building = false;
    Lifecycle::EndDeferWake();
    // Copied because a listener may add another, which could reallocate the vector during the
    // loop. One added now is first called after the next load.
    const auto listeners = s.listeners;
    for (const auto& listener : listeners) listener(scene);
}

void SceneManager::RunPendingLoad() {
    State& s = S();
    if (!s.pendingLoad) return;
    const std::string name = *s.pendingLoad;
    // Emptied before the load, so that a request made by the scene's builder stays stored for the
    // next run instead of being wiped.
    s.pendingLoad.reset();
    PerformLoad(name);
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

Scene& SceneManager::ActiveSceneOrNew() {
    if (!S().active) return CreateScene("Untitled");
    return *S().active;
}

Scene& SceneManager::CreateScene(std::string name) {
    State& s = S();
    s.scenes.push_back(std::make_unique<Scene>(std::move(name)));
    s.active = s.scenes.back().get();
    return *s.active;
}

// Includes the persistent scene. The pointers do not own: those to replaced scenes dangle after
// the next load.
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> all;
    for (const auto& scene : S().scenes) all.push_back(scene.get());
    return all;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    State& s = S();
    if (object.isTemplate()) {
        // Templates stay with their scene's objects.
        return;
    }
    GameObject& root = object.transform().root().gameObject();
    if (!s.persistent) {
        // CreateScene makes its result active, so the earlier scene is put back; otherwise new
        // objects would land in the persistent one. It stays active only if there was no scene
        // before.
        Scene* previous = s.active;
        s.persistent = &CreateScene(PersistentSceneName);
        s.active = previous ? previous : s.persistent;
    }
    root.MoveToScene(*s.persistent);
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void SceneManager::UnloadAll() {
    State& s = S();
    for (auto& scene : s.scenes) Lifecycle::DestroyScene(*scene);
    s.scenes.clear();
    s.active = nullptr;
    s.persistent = nullptr;
    // A load still waiting is dropped too, while builders and listeners remain.
    s.pendingLoad.reset();
    Lifecycle::Clear();
}

}  // namespace engine
