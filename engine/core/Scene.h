#pragma once
// A scene owns its game objects (templates included). Objects are kept in creation order; the
// roots are those without a parent.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every object of the scene, children and templates included, in creation order.
    std::vector<GameObject*> GetAllGameObjects() const;
    std::size_t objectCount() const { return objects.size(); }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> objects;
};

}  // namespace engine
