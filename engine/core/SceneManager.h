#pragma once
// Scenes by name. A scene is made by its registered builder function, which creates the objects;
// the objects wake (Awake, OnEnable) after the builder returns, in creation order, and start
// before their first update.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CloneMap;
class GameObject;
class Scene;
class Transform;
namespace detail {
GameObject& InstantiateMapped(const GameObject& original, Transform* parent, bool worldPositionStays,
                              const Vector3* position, const Quaternion* rotation, CloneMap& map);
}

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name again replaces its builder.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Replaces the loaded scenes (objects kept with DontDestroyOnLoad stay) by a new build of the
    // named scene. Asked during a frame (or from a routine or a scene builder), the load happens
    // at the end of the frame; otherwise at once. An unregistered name logs an error, changes nothing and
    // returns false.
    static bool LoadScene(std::string_view name);
    // The scene new objects go to; null before any scene exists.
    static Scene* GetActiveScene();
    // An empty scene added to the loaded ones, made active (tests, tools).
    static Scene& CreateScene(std::string name);
    static std::vector<Scene*> LoadedScenes();
    // Moves the object's whole hierarchy (from its root) into the scene that survives loads.
    static void DontDestroyOnLoad(GameObject& object);
    // Called after each load, with the new scene, once its objects are awake.
    static void AddSceneLoadedListener(std::function<void(Scene&)> listener);

    // Destroys every object of every scene now (OnDisable, OnDestroy) and forgets the scenes;
    // registrations stay. The engine does this when it shuts down.
    static void UnloadAll();

private:
    friend class Engine;
    friend class GameObject;
    friend GameObject& detail::InstantiateMapped(const GameObject&, Transform*, bool, const Vector3*,
                                                 const Quaternion*, CloneMap&);
    // The active scene, made ("Untitled") when there is none.
    static Scene& ActiveSceneOrNew();
    // A load asked during the frame, run by the engine at its end.
    static void RunPendingLoad();
    static void PerformLoad(const std::string& name);
};

}  // namespace engine
