/*
 * Gives a chunk its place in the world, converts between world points, local blocks and array
 * indices, and finds the chunks beside it. A chunk is reused: Place sizes the arrays when needed,
 * resets the progress flags, works out the origin and enters the chunk in the registry, and
 * ReleaseBlockData later hands the storage back. The point conversions rest on the origin that
 * Place computed, so they mean nothing before it has run. Neighbours come from the registry and
 * are remembered in two parallel tables, a pointer and a "look it up" flag per slot, which must be
 * emptied whenever this chunk or the neighbour moves.
 */
#include "world/Chunk.h"

#include <algorithm>

#include "base/ChunkMaths.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// How far behind a hit surface the ray-hit conversion looks, in world units.
constexpr float HitSurfaceDepth = 0.05f;

// Indexes neighbourChunks and neighbourChunksNull alike. Right, for example, is dx 1, dy 0, dz 0:
// layer 1 - 0 = 1, slot (1 - 0) * 3 + (1 + 1) = 5.
struct CacheSlot {
    std::int32_t layer;
    std::int32_t slot;
};

// Cache slot of each face neighbour, in FaceDirection order.
constexpr std::array<CacheSlot, 6> FaceSlots{{
    {Chunk::NeighbourLayer(1), Chunk::NeighbourSlot(0, 0)},   // Top
    {Chunk::NeighbourLayer(-1), Chunk::NeighbourSlot(0, 0)},  // Bottom
    {Chunk::NeighbourLayer(0), Chunk::NeighbourSlot(1, 0)},   // Right
    {Chunk::NeighbourLayer(0), Chunk::NeighbourSlot(-1, 0)},  // Left
    {Chunk::NeighbourLayer(0), Chunk::NeighbourSlot(0, 1)},   // Front
    {Chunk::NeighbourLayer(0), Chunk::NeighbourSlot(0, -1)},  // Back
}};

}  // namespace

Chunk::Chunk() {
    // Every slot starts "look it up", so a chunk that has not been placed yet never answers with
    // an empty slot that claims to be found.
    for (auto& layer : neighbourChunksNull) {
        for (auto& flag : layer) flag.store(true);
    }
}

Chunk::~Chunk() {
    // The per-block arrays give their storage back in their own destructors; only the extension is
    // a raw owning pointer. Deleting none is harmless.
    delete extension.load(std::memory_order_acquire);
}

// Takes ownership of made, which must not be null. When another thread was first, the failed
// exchange writes that thread's pointer into installed, so the caller must go on with the returned
// reference and never with made.
ChunkExtension& Chunk::InstallExtension(ChunkExtension* made) {
    ChunkExtension* installed = nullptr;
    if (extension.compare_exchange_strong(installed, made, std::memory_order_acq_rel)) return *made;
    delete made;
    return *installed;
}

void Chunk::ShowBlockAffectedPosition(std::int32_t height) {
    // Integer division picks the slice: with slices 16 high, height 35 belongs to slice 2.
    const std::int32_t index = height / ChunkRegistry::meshHeight;
    if (!affectedSubMeshes.Contains(index)) affectedSubMeshes.Add(index);
}

// The arrays keep their length and read as zeros afterwards, so a later Place with unchanged sizes
// does not call Initialise.
void Chunk::ReleaseBlockData() {
    blocks.Release();
    blockDirections.Release();
    lightValues.Release();
    containsLight.Release();
    blockState.Clear();
    offsetsAndScale.Clear();
}

std::size_t Chunk::BlockDataBytes() const {
    return blocks.StorageBytes() + blockDirections.StorageBytes() + lightValues.StorageBytes() +
           containsLight.StorageBytes() + blockState.StorageBytes() + offsetsAndScale.StorageBytes();
}

void Chunk::Initialise() {
    const auto length = static_cast<std::size_t>(ChunkRegistry::chunkHeight) *
                        static_cast<std::size_t>(ChunkRegistry::squaredWidth);
    blocks.Allocate(length);
    blockDirections.Allocate(length);
    offsetsAndScale.Allocate(length);
    blockState.Allocate(length);
    lightValues.Allocate(length);
    containsLight.Allocate(length);
    needsRemoved.store(false);
    const auto meshes = static_cast<std::size_t>(ChunkRegistry::meshCount);
    isMeshVisible.assign(meshes, false);
}

bool Chunk::Place(const BlockPosition& region, const BlockPosition& index, std::int32_t priority) {
    ChunkRegistry* manager = ChunkRegistry::Instance;
    // A chunk still registered at its old place must not stay findable there.
    if (manager != nullptr) manager->UnregisterChunk(*this);

    const auto length = static_cast<std::size_t>(ChunkRegistry::chunkHeight) *
                        static_cast<std::size_t>(ChunkRegistry::squaredWidth);
    // True on the first placement, when the length is still 0, and after a change of the world's
    // sizes. Initialise also empties the facings, decoration offsets and light marks, which
    // otherwise survive a new placement.
    if (blocks.size() != length) Initialise();

    terrainNeedsGenerated.store(true);
    needsRemoved.store(false);
    lightingCalculated.store(false);
    reLightChunk.store(false);
    beenRemoved.store(false);
    maxBlockHeight.store(0);
    // The weather of the old place must not show at the new one; generation decides anew.
    weatherType = WeatherKind::None;
    // The meshes, job and effect of the old place go with it too.
    if (ChunkExtension* part = Extension()) part->OnPlace();

    regionIndex = region;
    chunkIndex = index;
    spawnPriority = priority;

    const std::int32_t width = ChunkRegistry::chunkWidth;
    // Blocks along one side of a region. With 16-wide chunks and 32 chunks to a region this is
    // 512, so region x -1 and index x 3 give indexX = 48 - 512 = -464. Height has no region part:
    // indexY comes from the chunk index alone.
    const std::int32_t regionBlocks = ChunkMaths::WrappingMul(ChunkRegistry::RegionSize(), width);
    xIndexWithinRegion = ChunkMaths::WrappingMul(index.x(), width);
    zIndexWithinRegion = ChunkMaths::WrappingMul(index.z(), width);
    indexX = ChunkMaths::WrappingAdd(xIndexWithinRegion, ChunkMaths::WrappingMul(region.x(), regionBlocks));
    indexY = ChunkMaths::WrappingMul(index.y(), ChunkRegistry::chunkHeight);
    indexZ = ChunkMaths::WrappingAdd(zIndexWithinRegion, ChunkMaths::WrappingMul(region.z(), regionBlocks));

    blocks.Fill(BlockType::Uncalculated);
    // Filling with zero hands the storage back instead of writing each cell, so an unlit chunk
    // without block states holds no memory for either.
    lightValues.Fill(0);
    blockState.Fill(0);
    ClearNeighbourCache();

    // Registered last, so that whoever finds the chunk through the registry meets its new address,
    // origin and cleared blocks. Without a manager there is nothing to collide with and the
    // placement counts as a success.
    return manager == nullptr || manager->RegisterChunk(*this);
}

// With a width of 16, (3, 2, 5) gives 3 + 2 * 256 + 5 * 16 = 595.
std::int32_t Chunk::ConvertBlockIndex(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x + y * ChunkRegistry::squaredWidth + z * ChunkRegistry::chunkWidth;
}

std::int32_t Chunk::ConvertBlockIndex(const BlockPosition& position) {
    return ConvertBlockIndex(position.x(), position.y(), position.z());
}

// Inverse of the above for indices from 0 up: 595 gives x = 595 % 16 = 3, y = 595 / 256 = 2 and z
// = (595 % 256) / 16 = 5.
BlockPosition Chunk::ConvertBlockIndex(std::int32_t index) {
    return {index % ChunkRegistry::chunkWidth, index / ChunkRegistry::squaredWidth,
            (index % ChunkRegistry::squaredWidth) / ChunkRegistry::chunkWidth};
}

std::int32_t Chunk::ConvertBlockIndex(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t width) {
    return x + width * (z + y * width);
}

glm::vec3 Chunk::Origin() const {
    return {static_cast<float>(indexX), static_cast<float>(indexY), static_cast<float>(indexZ)};
}

BlockPosition Chunk::PositionToBlockIndex(const glm::vec3& worldPoint) const {
    return BlockPosition(worldPoint - Origin());
}

// Expects a normal of length 1 pointing out of the surface. The top face of block y 10 lies at
// 10.5, which alone would round to 11; stepping back to 10.45 gives 10.
BlockPosition Chunk::PositionToBlockIndex(const glm::vec3& hitPoint, const glm::vec3& hitNormal) const {
    return PositionToBlockIndex(hitPoint - hitNormal * HitSurfaceDepth);
}

glm::vec3 Chunk::BlockIndexToPosition(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return Origin() + glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

glm::vec3 Chunk::BlockIndexToPosition(const BlockPosition& position) const {
    return Origin() + position.ToVector();
}

std::string Chunk::ToString() const {
    return chunkIndex.ToString();
}

void Chunk::MaxBlockHeight(std::int32_t height) {
    const std::int32_t capped = std::min(height, ChunkRegistry::ChunkHeightMinus1);
    std::int32_t current = maxBlockHeight.load();
    // Only ever raised, also when two workers raise it at once.
    while (current < capped && !maxBlockHeight.compare_exchange_weak(current, capped)) {
    }
}

FaceDirection Chunk::MirrorDirectionX(FaceDirection direction) {
    if (direction == FaceDirection::Left) return FaceDirection::Right;
    if (direction == FaceDirection::Right) return FaceDirection::Left;
    return direction;
}

Chunk* Chunk::LookUpNeighbour(FaceDirection face, bool& notFound) const {
    const ChunkRegistry* manager = ChunkRegistry::Instance;
    if (manager == nullptr) {
        notFound = true;
        return nullptr;
    }
    return manager->GetChunk(regionIndex, BlockPosition::GetAdjacent(chunkIndex, face), notFound);
}

// Answers from the cache when the slot's flag is clear and its pointer is set; otherwise asks the
// registry and stores the outcome, found or missing.
Chunk* Chunk::GetNeighbourChunk(FaceDirection face, bool& notFound) {
    const auto faceIndex = static_cast<std::int32_t>(face);
    // Guards the table access: facings outside the six faces, such as the upside-down -1, have no
    // slot.
    if (faceIndex < 0 || faceIndex >= static_cast<std::int32_t>(FaceSlots.size())) {
        notFound = true;
        return nullptr;
    }
    const CacheSlot where = FaceSlots[static_cast<std::size_t>(faceIndex)];
    auto& flag =
        neighbourChunksNull[static_cast<std::size_t>(where.layer)][static_cast<std::size_t>(where.slot)];
    auto& slot = neighbourChunks[static_cast<std::size_t>(where.layer)][static_cast<std::size_t>(where.slot)];
    if (!flag.load()) {
        // An empty slot with a clear flag can only be an invalidation in progress: look again.
        if (Chunk* cached = slot.load()) {
            notFound = false;
            return cached;
        }
    }
    bool missing = true;
    Chunk* found = LookUpNeighbour(face, missing);
    // Pointer before flag: a reader that sees the flag cleared here can already load the pointer.
    // A missing neighbour leaves the flag set, so a chunk loaded later is noticed by the next
    // call.
    slot.store(found);
    flag.store(missing);
    notFound = missing;
    return found;
}

void Chunk::ForgetNeighbour(const Chunk* gone) {
    for (std::size_t layer = 0; layer < neighbourChunks.size(); ++layer) {
        for (std::size_t slot = 0; slot < neighbourChunks[layer].size(); ++slot) {
            if (neighbourChunks[layer][slot].load() != gone) continue;
            // Flag first: a reader that still sees the old pointer is no worse off than before,
            // and one that sees the flag looks the neighbour up again.
            neighbourChunksNull[layer][slot].store(true);
            neighbourChunks[layer][slot].store(nullptr);
        }
    }
}

// Uses the same order as ForgetNeighbour, flag and then pointer, but for every slot, since after a
// move none of the old surroundings apply.
void Chunk::ClearNeighbourCache() {
    for (std::size_t layer = 0; layer < neighbourChunks.size(); ++layer) {
        for (std::size_t slot = 0; slot < neighbourChunks[layer].size(); ++slot) {
            neighbourChunksNull[layer][slot].store(true);
            neighbourChunks[layer][slot].store(nullptr);
        }
    }
}

}  // namespace Kestrovan
