#pragma once
// Collision geometry of a chunk slice. Stands in for the physics layer's mesh collider until the
// player walks on it: it holds the mesh the physics world is to use and whether it is a trigger.
// The mesh belongs to the chunk or to the chunk manager (the shared placeholder box).
#include "engine/core/Component.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace Kestrovan {

class ChunkMeshCollider : public engine::Component {
public:
    engine::Mesh* sharedMesh = nullptr;
    bool isTrigger = false;
};

}  // namespace Kestrovan
