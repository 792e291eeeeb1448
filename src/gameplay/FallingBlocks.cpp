#include "gameplay/FallingBlocks.h"

#include <glm/geometric.hpp>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "gameplay/BlockOperations.h"
#include "meshing/BlockRenderer.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

// A contact counts as landing only when it pushes up at least this much.
constexpr float LandingNormalMin = 0.5f;

bool Inside(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x >= 0 && x < ChunkManager::chunkWidth && z >= 0 && z < ChunkManager::chunkWidth && y >= 0 &&
           y < ChunkManager::chunkHeight;
}

}  // namespace

BlockRenderer& FallingBlocks::Renderer() {
    if (blockRenderer == nullptr) blockRenderer = GetComponent<BlockRenderer>();
    if (blockRenderer == nullptr) blockRenderer = &gameObject().AddComponent<BlockRenderer>();
    blockRenderer->onFellOut = [this] { FellOut(); };
    return *blockRenderer;
}

void FallingBlocks::BuildMesh(Chunk& chunk) {
    BlockRenderer& view = Renderer();
    view.Clear();
    view.blockTypes = blockTypes;
    view.CreateMultiple(chunk, BlockPosition(startingBlockX, startingBlockY, startingBlockZ));
}

const engine::Mesh* FallingBlocks::ColumnMesh() const {
    return blockRenderer != nullptr ? blockRenderer->RenderMesh() : nullptr;
}

void FallingBlocks::FellOut() {
    gameObject().SetActive(false);
    if (ChunkManager::Instance() != nullptr) ChunkManager::Instance()->fallingBlocksPool.Release(*this);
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
    if (Inside(p.x(), p.y(), p.z())) {
        const Block& under = touched->GetBlockSimple(p.x(), p.y(), p.z());
        if (under.isDecoration) BlockOperations::RemoveBlock(under, BlockRef(p, touched));
    }
    // The column keeps its cells where it started when it comes down there; one that lands in
    // another chunk goes where it lies, so no block is lost.
    const bool home = touched->indexX == targetChunkX && touched->indexZ == targetChunkZ;
    const std::int32_t x = home ? startingBlockX : p.x();
    const std::int32_t z = home ? startingBlockZ : p.z();
    for (std::size_t i = 0; i < blockTypes.size(); ++i) {
        const std::int32_t y = p.y() + static_cast<std::int32_t>(i);
        touched->SetBlock(x, y, z, blockTypes[i], {.overwrite = true});
    }
    touched->needsSaved = true;
    Streamed(*touched).RebuildMeshInstantly(-1, false);
    if (ChunkManager::Instance() != nullptr) ChunkManager::Instance()->fallingBlocksPool.Release(*this);
    return true;
}

}  // namespace Kestrovan
