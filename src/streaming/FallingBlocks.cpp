#include "streaming/FallingBlocks.h"

#include <array>

#include <glm/geometric.hpp>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "meshing/ChunkMeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"

namespace Kestrovan {
namespace {

// The faces of the unit-cube table, four vertices each, in table order.
constexpr std::array<FaceDirection, 6> CubeFaces = {FaceDirection::Front, FaceDirection::Back,
                                                    FaceDirection::Top,   FaceDirection::Bottom,
                                                    FaceDirection::Left,  FaceDirection::Right};
// Texture corners of a face's four table vertices (top right, top left, bottom left, bottom right).
constexpr std::array<glm::vec2, 4> CornerUVs = {{{1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}}};
// A contact counts as landing only when it pushes up at least this much.
constexpr float LandingNormalMin = 0.5f;

bool Inside(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x >= 0 && x < ChunkManager::chunkWidth && z >= 0 && z < ChunkManager::chunkWidth && y >= 0 &&
           y < ChunkManager::chunkHeight;
}

}  // namespace

void FallingBlocks::BuildMesh() {
    if (!mesh) mesh = std::make_shared<engine::Mesh>("Falling blocks");
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> uvs;
    std::vector<glm::vec2> light;
    std::vector<std::int32_t> triangles;
    const BlockDatabase* database = BlockDatabase::Instance;
    for (std::size_t level = 0; level < blockTypes.size(); ++level) {
        const auto base = static_cast<std::int32_t>(vertices.size());
        const glm::vec3 offset(0.0f, static_cast<float>(level), 0.0f);
        for (std::size_t v = 0; v < ChunkMeshBuilder::cubeVertices.size(); ++v) {
            vertices.push_back(ChunkMeshBuilder::cubeVertices[v] + offset);
            float layer = 0.0f;
            if (database != nullptr && !database->blocks.empty()) {
                layer = static_cast<float>(
                    ChunkManager::GetTextureIndex(database->GetBlock(blockTypes[level]), CubeFaces[v / 4]));
            }
            const glm::vec2 uv = CornerUVs[v % 4];
            uvs.emplace_back(uv.x, uv.y, layer);
            light.emplace_back(1.0f, 1.0f);
        }
        for (std::int32_t t : ChunkMeshBuilder::cubeTriangles) triangles.push_back(base + t);
    }
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uvs);
    mesh->SetUVs(1, light);
    mesh->SetTriangles(std::span<const int>(triangles), 0);
    mesh->RecalculateBounds();
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
}

void FallingBlocks::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    Chunk* touched = nullptr;
    if (collision.gameObject != nullptr) {
        if (auto* slice = collision.gameObject->GetComponent<ChunkSubMesh>()) touched = slice->chunk;
    }
    // Dropped items under the column are pushed aside by the item code once items exist.
    if (Land(collision.contacts.front().normal, touched, transform().position())) {
        gameObject().SetActive(false);
    }
}

bool FallingBlocks::Land(const glm::vec3& contactNormal, Chunk* touched, const glm::vec3& position) {
    if (glm::dot(contactNormal, glm::vec3(0.0f, 1.0f, 0.0f)) <= LandingNormalMin) return false;
    if (touched == nullptr) return false;
    const BlockPosition p = touched->PositionToBlockIndex(position);
    // Not come down yet: still touching the slice it started in.
    if (p.y() >= startingBlockY) return false;
    if (Inside(p.x(), p.y(), p.z()) && touched->GetBlockSimple(p.x(), p.y(), p.z()).isDecoration) {
        touched->SetBlockSimple(p, BlockType::Air, true);
    }
    // A column that lands in another chunk stays where it lies.
    if (touched->indexX != targetChunkX || touched->indexZ != targetChunkZ) return false;
    for (std::size_t i = 0; i < blockTypes.size(); ++i) {
        const std::int32_t y = p.y() + static_cast<std::int32_t>(i);
        if (!Inside(startingBlockX, y, startingBlockZ)) continue;
        touched->SetBlockSimple(BlockPosition(startingBlockX, y, startingBlockZ), blockTypes[i], true);
    }
    touched->needsSaved = true;
    touched->RebuildMeshInstantly(-1, false);
    if (ChunkManager::Instance != nullptr) ChunkManager::Instance->fallingBlocksPool.Release(*this);
    return true;
}

}  // namespace Kestrovan
