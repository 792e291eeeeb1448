#pragma once
// Authored geometry of a block that is not a plain cube (torches, fences, doors, steps, rails,
// plants), or of its collision or trigger volume.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace Kestrovan {

struct CustomMeshData {
    bool isCube = false;
    // Positions relative to the block's corner.
    std::vector<glm::vec3> customMeshVertices;
    // One per vertex: u, v and the texture-array layer.
    std::vector<glm::vec3> customMeshUVs;
    // Three vertex indices per triangle, counted from the mesh's first vertex.
    std::vector<std::int32_t> customMeshFaces;
    std::int32_t customMeshVerticeCount = 0;
    // The layer of every uv is replaced by the block's first texture, so one mesh serves several
    // blocks.
    bool ignoreUVData = false;

    bool Empty() const { return customMeshVertices.empty(); }
};

}  // namespace Kestrovan
