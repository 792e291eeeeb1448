#pragma once
// One horizontal slice of a chunk as a scene object: its renderer, filter and two colliders sit
// on the same object, and this component owns the slice's pooled lights and switches them (and
// the slice's layer) on and off as the camera and the player come and go. Main thread only.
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

// Collision geometry of a slice. Stands in for the physics layer's mesh collider until that
// exists: it holds the mesh the physics world is to use and whether it is a trigger. The mesh
// belongs to the chunk or to the chunk manager (the shared placeholder box).
class ChunkMeshCollider : public engine::Component {
public:
    engine::Mesh* sharedMesh = nullptr;
    bool isTrigger = false;
};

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
