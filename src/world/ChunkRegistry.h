#pragma once
// The world of loaded chunks as every layer reads it: the world sizes, the registry of loaded
// chunks by region and chunk index, the lookups from world positions to chunks, the stray
// records for chunks that are not ready, the per-column height maps and the facing matrices of
// the mesh builders. The streaming chunk manager derives from it and fills it.
//
// Locks (never two at once): chunkDataLock (striped reader-writer) guards allChunkData;
// strayDataLock guards the five stray maps; heightMapLock guards heightMapData.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/ChunkSizes.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "engine/core/Component.h"
#include "world/ChunkPipelineLink.h"
#include "world/ChunkRegistryLock.h"
#include "world/HeightMap.h"
#include "world/StrayData.h"

namespace Kestrovan {

class Block;
class Chunk;

class ChunkRegistry : public engine::Component, public ChunkSizes {
protected:
    // Set once by the derived registry that streams chunks.
    bool streamsChunks = false;

public:
    inline static ChunkRegistry* Instance = nullptr;

    // Chunks per region side, from the region layout (24 while there is none).
    static std::int32_t RegionSize();

    // Becomes Instance; the destructor clears Instance when it still points here.
    ChunkRegistry();
    ~ChunkRegistry() override;
    ChunkRegistry(const ChunkRegistry&) = delete;
    ChunkRegistry& operator=(const ChunkRegistry&) = delete;

    // True for the streaming registry (the chunk manager), which ChunkManager::Instance() hands out.
    bool StreamsChunks() const { return streamsChunks; }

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
    // Moves chunk and local coordinates into the chunk holding the block, a chunk at a time
    // (x, then y, then z, until all are inside). False when a chunk on the way is not loaded or
    // is being removed; chunk and coordinates then stand where the walk stopped. Any thread.
    static bool CheckForOverflows(Chunk*& chunk, std::int32_t& x, std::int32_t& y, std::int32_t& z);
    // World chunk index of a world block (x and z floored, y truncated). Looks nothing up.
    static BlockPosition PositionToChunkIndex(const BlockPosition& block);
    // World chunk index of a world block, floored on every axis.
    static BlockPosition WorldBlockToChunkIndex(const BlockPosition& block);
    // --- What the layers above are asked, through the installed ChunkPipelineLink (none: the
    // player may enter, a block change is only recorded). ---

    static bool CanSpawnIntoWorld() {
        return ChunkPipelineLink::Current == nullptr || ChunkPipelineLink::Current->CanSpawnIntoWorld();
    }
    static void QueueChunkForLight(Chunk& chunk) {
        if (ChunkPipelineLink::Current != nullptr) ChunkPipelineLink::Current->QueueChunkForLight(chunk);
    }
    static void RebuildChunkInstantly(Chunk& chunk, std::int32_t y) {
        if (ChunkPipelineLink::Current != nullptr)
            ChunkPipelineLink::Current->RebuildChunkInstantly(chunk, y);
    }
    static void RunNeighbourChunkChecks(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z,
                                        bool instant) {
        if (ChunkPipelineLink::Current != nullptr)
            ChunkPipelineLink::Current->RunNeighbourChunkChecks(chunk, x, y, z, instant);
    }
    static bool PlacingFacing(FaceDirection& facing) {
        return ChunkPipelineLink::Current != nullptr && ChunkPipelineLink::Current->PlacingFacing(facing);
    }

    // Counters of block changes since start (any thread).
    struct BlockChangeCounts {
        std::atomic<std::int64_t> changes{0};   // written into a chunk
        std::atomic<std::int64_t> parked{0};    // kept for a chunk that is not loaded or generated
        std::atomic<std::int64_t> replayed{0};  // parked changes applied when their chunk generated
        std::atomic<std::int64_t> rejected{0};  // bad type, refused by the overwrite rule, no ground
    };
    BlockChangeCounts& BlockChanges() { return blockChanges; }
    const BlockChangeCounts& BlockChanges() const { return blockChanges; }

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
    void RegisterStrayOffsetAndScale(BlockPosition region, BlockPosition index, std::int32_t x,
                                     std::int32_t y, std::int32_t z, const glm::vec3& offset, float scale);
    // The pair must already be canonical; x, y, z inside the chunk.
    void RegisterStrayLight(BlockPosition region, BlockPosition index, std::int32_t x, std::int32_t y,
                            std::int32_t z);

    // Parks a block change for target, unless target (found at that address) has finished its
    // terrain step: then nothing is parked and the caller writes into it. Checked and parked
    // under the stray lock, against which TakeStrayBlocksOrFinish clears the flag, so no record
    // arrives after the chunk's last take.
    bool ParkBlockUnlessGenerated(Chunk* target, BlockPosition region, BlockPosition index, std::int32_t x,
                                  std::int32_t y, std::int32_t z, BlockType type, bool overwrite);
    // The chunk's parked blocks; when there are none, clears its terrainNeedsGenerated under the
    // same lock. The terrain step calls it until it comes back empty.
    std::vector<StrayBlock> TakeStrayBlocksOrFinish(Chunk& chunk);
    // Parked block records of one chunk (canonical address).
    std::size_t StrayBlockCount(BlockPosition region, BlockPosition index);

    // Remove and return a chunk's records (canonical address), for the replay before generation.
    std::vector<StrayBlock> TakeStrayBlocks(BlockPosition region, BlockPosition index);
    std::vector<StrayDirection> TakeStrayDirections(BlockPosition region, BlockPosition index);
    std::vector<StrayOffsetAndScale> TakeStrayOffsetsAndScales(BlockPosition region, BlockPosition index);
    std::vector<BlockPosition> TakeStrayLights(BlockPosition region, BlockPosition index);
    std::vector<StrayWater> TakeStrayWater(BlockPosition region, BlockPosition index);

    // --- Height maps. ---

    // Height map of a chunk column (index y ignored, no canonical form), made when missing.
    // The map lives while a chunk of its column is registered; after the last one leaves it is
    // freed once no worker step that might hold it is running. Any thread.
    HeightMap& GetHeightMap(const BlockPosition& region, BlockPosition index);
    // x and z must lie inside the chunk.
    void UpdateHeightMap(const BlockPosition& region, const BlockPosition& index, std::int32_t x,
                         std::int32_t z, std::int32_t height);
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

    // Guards the mesh-job pool and every lending, stealing and hand-back of a mesh job, and the
    // saving thread's hand-back of saved chunks.
    inline static std::mutex ChunkBuilderThreadLock;

protected:
    // Light value at a world point, or false when no loaded chunk holds it.
    bool TryGetLightValue(const glm::vec3& point, std::int32_t& value) const;
    std::int32_t RegionTableCapacity() const;
    // Empties the registry (world reset); the chunks themselves are not touched.
    void ClearRegistry();
    // Drops the stray records and height maps of a world thrown away: a new seed's chunks must
    // not take the old world's blocks or heights. Only while no worker runs.
    void ForgetWorldRecords();

private:
    using ChunkTable = std::unordered_map<std::int64_t, Chunk*>;
    template <typename Record>
    using StrayMap = std::unordered_map<std::int64_t, std::unordered_map<std::int64_t, std::vector<Record>>>;

    template <typename Record>
    std::vector<Record>& StrayList(StrayMap<Record>& map, BlockPosition& region, BlockPosition& index);
    template <typename Record>
    std::vector<Record> TakeStrayList(StrayMap<Record>& map, BlockPosition region, BlockPosition index);

    mutable ChunkRegistryLock chunkDataLock;
    std::unordered_map<std::int64_t, ChunkTable> allChunkData;  // guarded by chunkDataLock

    struct HeightColumn {
        std::unique_ptr<HeightMap> map;
        // Registered chunks of the column.
        std::int32_t chunks = 0;
    };
    // Counts a chunk into or out of its column; the last one out retires the column's map.
    void CountColumnChunk(const Chunk& chunk, std::int32_t change);

    std::mutex heightMapLock;
    // guarded by heightMapLock; a map never moves while it lives
    std::unordered_map<std::int64_t, std::unordered_map<std::int64_t, HeightColumn>> heightMapData;

    BlockChangeCounts blockChanges;

    std::mutex strayDataLock;
    StrayMap<StrayBlock> unSpawnedData;                         // guarded by strayDataLock
    StrayMap<StrayDirection> unSpawnedDirectionsData;           // guarded by strayDataLock
    StrayMap<StrayOffsetAndScale> unSpawnedOffsetAndScaleData;  // guarded by strayDataLock
    StrayMap<BlockPosition> strayLightData;                     // guarded by strayDataLock
    StrayMap<StrayWater> strayWaterData;                        // guarded by strayDataLock
};

}  // namespace Kestrovan
