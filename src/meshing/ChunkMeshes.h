#pragma once
// The engine meshes of one chunk object and the slice components that show them, as the mesh
// builder fills them. The streaming half of the chunk (StreamedChunk) holds them. Main thread.
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Kestrovan {

struct ChunkMeshes {
    std::shared_ptr<engine::Mesh> combinedMesh;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<std::shared_ptr<engine::Mesh>> solidMeshData;
    std::vector<std::shared_ptr<engine::Mesh>> triggerMeshData;
    // Per slice; empty (or null entries) for a chunk that is not on a scene object.
    std::vector<engine::MeshFilter*> meshFilters;
    std::vector<engine::MeshRenderer*> meshRenderers;
    // The solid collider sits on the slice object; the trigger collider on a child of it on
    // the "Triggers" layer, so the slice's layer switch leaves it alone.
    std::vector<engine::MeshCollider*> meshColliders;
    std::vector<engine::MeshCollider*> triggerMeshColliders;
    // Only chunks near the player keep collision meshes (set by the chunk manager each frame);
    // far ones would hold them for nothing.
    bool collidersNearPlayer = true;
};

}  // namespace Kestrovan
