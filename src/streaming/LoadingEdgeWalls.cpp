/*
 * Builds upright quads along the side borders of chunks and shows them as one mesh on a child of
 * the given parent. Build is plain geometry: it turns walls into world-space vertices and
 * triangles. Show decides by the caller's key whether anything has to be rebuilt, makes the object
 * on first use or under a new parent, then runs Build and moves the result into the parent's
 * space.
 */
#include "streaming/LoadingEdgeWalls.h"

#include <iterator>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Kestrovan {
namespace {

glm::vec3 Outward(FaceDirection side) {
    for (std::size_t i = 0; i < std::size(LoadingEdgeWalls::Sides); ++i) {
        if (LoadingEdgeWalls::Sides[i] == side)
            return {static_cast<float>(LoadingEdgeWalls::StepX[i]), 0.0f,
                    static_cast<float>(LoadingEdgeWalls::StepZ[i])};
    }
    // A side missing from Sides gives no direction; in Build its quads then collapse to zero
    // width.
    return {0.0f, 0.0f, 0.0f};
}

}  // namespace

void LoadingEdgeWalls::Build(std::span<const Wall> walls, std::int32_t chunkWidth,
                             std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& triangles) {
    vertices.clear();
    triangles.clear();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Cells are centred on whole numbers: a chunk's blocks fill origin - 0.5 to origin + width - 0.5.
    const float half = static_cast<float>(chunkWidth) * 0.5f;
    for (const Wall& wall : walls) {
        const glm::vec3 out = Outward(wall.side);
        // Runs along the wall: +z for a wall facing +x, but -x for one facing +z, hence the
        // absolute value for counting cells.
        const glm::vec3 right = glm::cross(up, -out);
        // Cell i counts along +x or +z, whichever way right runs.
        const glm::vec3 cellAxis = glm::abs(right);
        // Middle of the border plane. With width 16 and origin 0, a wall facing +x lies at x = 7.5
        // + 8 = 15.5, the outer face of the last block; cell 0 then sits at z = 7.5 - 7.5 = 0.
        const glm::vec3 centre = wall.origin + glm::vec3(half - 0.5f, 0.0f, half - 0.5f) + out * half;
        for (std::size_t i = 0; i < wall.tops.size(); ++i) {
            // A negative top means no wall in this cell. Top 0 still gives a quad one block high,
            // and top 3 one of four blocks.
            if (wall.tops[i] < 0) continue;
            const glm::vec3 middle = centre + cellAxis * (static_cast<float>(i) + 0.5f - half);
            const float bottom = wall.origin.y - 0.5f,
                        top = wall.origin.y + static_cast<float>(wall.tops[i]) + 0.5f;
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (auto [u, high] : {std::pair{-0.5f, false}, {-0.5f, true}, {0.5f, true}, {0.5f, false}}) {
                glm::vec3 corner = middle + right * u;
                corner.y = high ? top : bottom;
                vertices.push_back(corner);
            }
            // Both triangles share the diagonal from the first to the third corner. The corner
            // order above sets which way the quad faces, so the two must be changed together.
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

void LoadingEdgeWalls::Show(std::span<const Wall> walls, const std::vector<std::uint64_t>& key,
                            std::int32_t chunkWidth, engine::Transform& parent) {
    // A new parent: the old object goes with the old one.
    if (&parent != madeUnder) object = nullptr;
    // The walls themselves are not compared, so the key has to differ whenever they do.
    if (object != nullptr && key == shownKey) return;
    if (object == nullptr) {
        madeUnder = &parent;
        object = &engine::GameObject::Create("Loading Edge Walls", &parent);
        auto mesh = std::make_shared<engine::Mesh>("Loading Edge Walls");
        mesh->MarkDynamic();
        object->AddComponent<engine::MeshFilter>().sharedMesh = mesh;
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("edge_wall"));
        material->name = "Loading Edge Wall";
        object->AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    }
    shownKey = key;
    Build(walls, chunkWidth, vertices, triangles);
    // The walls are built in world space.
    const glm::vec3 at = parent.position();
    // Only the position is taken off, which fits a parent without rotation or scale: with the
    // parent at x = 100, a corner at 115.5 is stored as 15.5.
    for (glm::vec3& v : vertices) v -= at;
    auto* filter = object->GetComponent<engine::MeshFilter>();
    engine::Mesh& mesh = *filter->sharedMesh;
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetTriangles(std::span<const std::uint32_t>(triangles), 0);
    mesh.RecalculateBounds();
}

// Null until Show has made the object. The pointer does not own the mesh, which later calls to
// Show refill in place.
const engine::Mesh* LoadingEdgeWalls::mesh() const {
    if (object == nullptr) return nullptr;
    const auto* filter = object->GetComponent<engine::MeshFilter>();
    return filter == nullptr ? nullptr : filter->sharedMesh.get();
}

}  // namespace Kestrovan
