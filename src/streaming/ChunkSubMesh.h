#pragma once
// One horizontal slice of a chunk as a scene object: its renderer, filter and solid collider sit
// on the same object (the trigger collider on a child), and this component owns the slice's pooled lights and
// switches them (and the slice's layer) on and off as the camera and the player come and go. Main thread
// only.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Chunk;
class PooledLight;

class ChunkSubMesh : public engine::Component {
public:
    ChunkSubMesh() = default;

    void Awake() override;

    // Shows the lights marked visible, puts the slice on the world layer.
    void EnableLights();
    // Hides the lights and moves the slice to the hidden layer, unless the player is close:
    // within disableLightDistance (squared, horizontal) or not more than half a chunk below it.
    void DisableLights();
    // Hands the lights back when the chunk returns to its pool.
    void ReleaseResources();
    // Drops a light from the slice's lists (its block lost its light); false when not listed.
    bool ForgetLight(const PooledLight* light);
    // Marks a listed light shown or hidden; false when not listed.
    bool SetLightVisible(const PooledLight* light, bool visible);

    engine::Transform* cachedTransform = nullptr;
    engine::GameObject* cachedObject = nullptr;
    Chunk* chunk = nullptr;
    std::int32_t subMeshIndex = 0;
    std::vector<PooledLight*> lights;
    std::vector<bool> lightsVisible;
    bool isVisible = false;
    bool needsFullMesh = false;
    bool lightsNeedEnabled = false;
};

}  // namespace Kestrovan
