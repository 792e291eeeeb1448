#pragma once
// Keeps the world of chunks: the world sizes, the registry of loaded chunks by region and chunk
// index, the lookups from world positions to chunks, the stray records for chunks that are not
// ready, the per-column height maps, light queries and the facing matrices of the mesh builders.
//
// Locks (never two at once): chunkDataLock (reader-writer) guards allChunkData; strayDataLock
// guards the five stray maps; heightMapLock guards heightMapData.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "blocks/BlockType.h"
#include "world/BlockPosition.h"
#include "world/FaceDirection.h"
#include "world/HeightMap.h"
#include "world/StrayData.h"

namespace Kestrovan {

class Block;
class Chunk;

class ChunkManager {
public:
    inline static ChunkManager* Instance = nullptr;

    // World sizes, shared by every chunk. One world runs at a time; tests change them through
    // SetSizes, which keeps the derived values in step.
    inline static std::int32_t chunkWidth = 16;
    inline static std::int32_t chunkHeight = 128;
    inline static std::int32_t meshCount = 8;
    inline static std::int32_t squaredWidth = 16 * 16;
    inline static std::int32_t meshHeight = 128 / 8;
    inline static std::int32_t HalfChunkWidth = 16 / 2;
    inline static std::int32_t ChunkWidthMinus1 = 16 - 1;
    inline static std::int32_t ChunkHeightMinus1 = 128 - 1;

    // Main thread, before any chunk is initialised. Width and height must be positive and the
    // height a multiple of the mesh count; other values are refused with an error line.
    static bool SetSizes(std::int32_t width, std::int32_t height, std::int32_t meshes);
    // Chunks per region side, from the region data (24 while there is none).
    static std::int32_t RegionSize();

    // Becomes Instance; the destructor clears Instance when it still points here.
    ChunkManager();
    ~ChunkManager();
    ChunkManager(const ChunkManager&) = delete;
    ChunkManager& operator=(const ChunkManager&) = delete;

    // --- Registry (any thread reads; registration and removal on the main thread). ---

    // Enters the chunk under its regionIndex and chunkIndex. False, with an error line, when
    // another chunk holds that address.
    bool RegisterChunk(Chunk& chunk);
    // Takes the chunk out of the registry and empties every neighbour-cache slot around it that
    // points at it, so no chunk keeps reading a neighbour that is being reused elsewhere.
    void UnregisterChunk(Chunk& chunk);
    std::size_t RegisteredChunkCount() const;
    // A copy of the registered chunks, for walks that must not hold the registry lock.
    std::vector<Chunk*> RegisteredChunks() const;

    // --- Lookups: none when no loaded chunk answers (notFound true). Any thread. ---

    // Canonicalises the pair first, so the chunk index may have left its region.
    Chunk* GetChunk(BlockPosition region, BlockPosition index, bool& notFound) const;
    Chunk* GetChunk(const BlockPosition& region, std::int32_t x, std::int32_t y, std::int32_t z,
                    bool& notFound) const;
    // World point to chunk; block coordinates rounded half away from zero.
    Chunk* GetChunkAtPosition(const glm::vec3& point, bool& notFound) const;
    // World point to chunk; block coordinates rounded half to even.
    Chunk* PositionToChunk(const glm::vec3& point, bool& notFound) const;
    // World block coordinates to chunk.
    Chunk* GetChunkFromWorldIndex(const BlockPosition& block, bool& notFound) const;
    // World chunk index of a world block (x and z floored, y truncated). Looks nothing up.
    static BlockPosition PositionToChunkIndex(const BlockPosition& block);
    // World chunk index of a world block, floored on every axis.
    static BlockPosition WorldBlockToChunkIndex(const BlockPosition& block);
    // The player may enter: the starting chunk is generated, lit and built and enough of the
    // starting area has spawned. Main thread.
    bool CanSpawnIntoWorld() const;

    // --- Stray records (any thread; one lock for all five maps). ---

    // x, y, z may lie outside the chunk at any distance; they are carried into their chunk.
    void RegisterStrayBlock(BlockPosition region, BlockPosition index, std::int32_t x, std::int32_t y,
                            std::int32_t z, BlockType type, bool overwrite);
    // worldChunkIndex is counted from region (0, 0, 0); x, y, z are carried as for blocks.
    void RegisterStrayWater(BlockPosition worldChunkIndex, std::int32_t x, std::int32_t y, std::int32_t z,
                            double height, std::int64_t source);
    // x, y, z must lie inside the target chunk.
    void RegisterStrayDirectionData(BlockPosition region, BlockPosition index, std::int32_t x, std::int32_t y,
                                    std::int32_t z, FaceDirection direction);
    void RegisterStrayOffsetAndScale(BlockPosition region, BlockPosition index, std::int32_t x, std::int32_t y,
                                     std::int32_t z, const glm::vec3& offset, float scale);
    // The pair must already be canonical; x, y, z inside the chunk.
    void RegisterStrayLight(BlockPosition region, BlockPosition index, std::int32_t x, std::int32_t y,
                            std::int32_t z);

    // Remove and return a chunk's records (canonical address), for the replay before generation.
    std::vector<StrayBlock> TakeStrayBlocks(BlockPosition region, BlockPosition index);
    std::vector<StrayDirection> TakeStrayDirections(BlockPosition region, BlockPosition index);
    std::vector<StrayOffsetAndScale> TakeStrayOffsetsAndScales(BlockPosition region, BlockPosition index);
    std::vector<BlockPosition> TakeStrayLights(BlockPosition region, BlockPosition index);
    std::vector<StrayWater> TakeStrayWater(BlockPosition region, BlockPosition index);

    // --- Light and height queries. ---

    // Light value of the block holding the point; MaxLight / 2 outside the loaded world.
    std::int32_t GetRawLightAtPosition(const glm::vec3& point) const;
    // (i, i) with i the display intensity of that value; (0.5, 0.5) outside the loaded world.
    glm::vec2 GetLightAtPosition(const glm::vec3& point) const;
    // Height map of a chunk column (index y ignored, no canonical form), made when missing.
    // The map lives until the manager goes. Any thread.
    HeightMap& GetHeightMap(const BlockPosition& region, BlockPosition index);
    // x and z must lie inside the chunk.
    void UpdateHeightMap(const BlockPosition& region, const BlockPosition& index, std::int32_t x, std::int32_t z,
                         std::int32_t height);
    void CreateHeightMap(const BlockPosition& region, BlockPosition index);

    // --- Facing matrices and texture layers (read-only after start-up; any thread). ---

    void InitialiseDirectionsData();
    // Rotation for a facing code: a FaceDirection, or its negation for the upside-down form.
    glm::mat4 GetDirectionMatrix(std::int32_t code) const;
    // Texture layer of one face of a block definition.
    static std::int32_t GetTextureIndex(const Block& block, FaceDirection face);

    std::array<glm::mat4, 6> directionMatrices{glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f),
                                               glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)};
    glm::mat4 upsideDownMatrix{1.0f};

    std::int32_t startingAreaSize = 0;
    std::int32_t chunksSpawned = 0;  // main thread

private:
    using ChunkTable = std::unordered_map<std::int64_t, Chunk*>;
    template <typename Record>
    using StrayMap = std::unordered_map<std::int64_t, std::unordered_map<std::int64_t, std::vector<Record>>>;

    // Light value at a world point, or false when no loaded chunk holds it.
    bool TryGetLightValue(const glm::vec3& point, std::int32_t& value) const;
    std::int32_t RegionTableCapacity() const;

    template <typename Record>
    std::vector<Record>& StrayList(StrayMap<Record>& map, BlockPosition& region, BlockPosition& index);
    template <typename Record>
    std::vector<Record> TakeStrayList(StrayMap<Record>& map, BlockPosition region, BlockPosition index);

    mutable std::shared_mutex chunkDataLock;
    std::unordered_map<std::int64_t, ChunkTable> allChunkData;  // guarded by chunkDataLock

    std::mutex heightMapLock;
    // guarded by heightMapLock; the maps themselves never move or go away
    std::unordered_map<std::int64_t, std::unordered_map<std::int64_t, std::unique_ptr<HeightMap>>> heightMapData;

    std::mutex strayDataLock;
    StrayMap<StrayBlock> unSpawnedData;                          // guarded by strayDataLock
    StrayMap<StrayDirection> unSpawnedDirectionsData;            // guarded by strayDataLock
    StrayMap<StrayOffsetAndScale> unSpawnedOffsetAndScaleData;   // guarded by strayDataLock
    StrayMap<BlockPosition> strayLightData;                      // guarded by strayDataLock
    StrayMap<StrayWater> strayWaterData;                         // guarded by strayDataLock
};

}  // namespace Kestrovan
