#pragma once
// One box of the world: chunkWidth blocks along x and z, chunkHeight along y. Holds the
// per-block arrays, the chunk's address (region and index inside it), its world origin, the
// pipeline progress flags and a cache of its 27 surrounding chunks.
//
// Block layout: local (x, y, z) lives at x + z * chunkWidth + y * chunkWidth * chunkWidth of
// every per-block array (x fastest, then z, then y). World block = origin + local.
//
// Threads: the per-block arrays are read and written without a lock by the main thread and the
// terrain, light and mesh workers (each element a relaxed atomic, see ChunkArray); the progress
// flags are sequentially consistent atomics. Address, origin and placement run on the main
// thread while no worker holds the chunk.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "base/PoolableObject.h"
#include "base/ThreadSafeList.h"
#include "blocks/BlockType.h"
#include "engine/core/Color.h"
#include "world/ChunkArray.h"
#include "world/ChunkExtension.h"
#include "world/SetBlockOptions.h"
#include "world/WeatherKind.h"

namespace engine {
class Random;
}  // namespace engine

namespace Kestrovan::Biomes {
class Biome;
}

namespace Kestrovan {

class Block;
class Herd;
class HeightMap;

class Chunk : public PoolableObject {
public:
    // Block types are kept in a byte.
    static constexpr std::int32_t MaxStoredBlockType = 255;
    static_assert(static_cast<std::int32_t>(BlockType::Last) <= MaxStoredBlockType);

    // Engine layer numbers, set by the chunk manager and the world settings at start-up.
    inline static std::int32_t emptyMeshColliderLayer = 0;
    inline static std::int32_t worldLayer = 0;

    // The cache holds the 3 x 3 x 3 chunks around this one: layer 1 - dy, slot
    // (1 - dz) * 3 + (dx + 1). The centre (layer 1, slot 4) is the chunk itself.
    static constexpr std::int32_t NeighbourLayers = 3;
    static constexpr std::int32_t NeighbourSlots = 9;
    static constexpr std::int32_t NeighbourLayer(std::int32_t dy) { return 1 - dy; }
    static constexpr std::int32_t NeighbourSlot(std::int32_t dx, std::int32_t dz) {
        return (1 - dz) * 3 + (dx + 1);
    }

    Chunk();
    ~Chunk() override;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // Sizes the per-block arrays from the chunk manager's sizes; they hold no storage until
    // written. Main thread.
    void Initialise();
    // Gives the per-block storage back to the pool (all of it: blocks, light, facings, light
    // marks, states, decoration offsets). Main thread, once the chunk has left the registry.
    void ReleaseBlockData();
    // Bytes of per-block storage the chunk holds now.
    std::size_t BlockDataBytes() const;

    // Gives the chunk a new place: address and origin, cleared blocks, light and state, an empty
    // neighbour cache, the reset progress flags, and its entry in the manager's registry. Facings,
    // decoration offsets, light marks, needsSaved and beenBuilt are kept. Main thread.
    // Returns false (and stays unregistered) when another chunk holds that address.
    bool Place(const BlockPosition& region, const BlockPosition& index, std::int32_t priority);

    // --- Index conversions: no range checks, read only the manager's sizes. ---

    static std::int32_t ConvertBlockIndex(std::int32_t x, std::int32_t y, std::int32_t z);
    static std::int32_t ConvertBlockIndex(const BlockPosition& position);
    static BlockPosition ConvertBlockIndex(std::int32_t index);
    // The same layout for a square layer of the given width.
    static std::int32_t ConvertBlockIndex(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t width);

    // World origin of the chunk (its transform position).
    glm::vec3 Origin() const;
    // Local block holding a world point: rounded half away from zero, may lie outside the chunk.
    BlockPosition PositionToBlockIndex(const glm::vec3& worldPoint) const;
    // Local block that a ray hit: the point 0.05 behind the hit surface, so a face hit selects
    // the block that was hit, not its neighbour.
    BlockPosition PositionToBlockIndex(const glm::vec3& hitPoint, const glm::vec3& hitNormal) const;
    // World position of a local point.
    glm::vec3 BlockIndexToPosition(std::int32_t x, std::int32_t y, std::int32_t z) const;
    glm::vec3 BlockIndexToPosition(const BlockPosition& position) const;

    // "x,y,z" of chunkIndex.
    std::string ToString() const;

    // Raises maxBlockHeight to min(height, ChunkHeightMinus1); never lowers it. Any thread.
    void MaxBlockHeight(std::int32_t height);
    static FaceDirection MirrorDirectionX(FaceDirection direction);

    // --- Block access. Full forms take local coordinates outside the chunk and follow them
    // into neighbours through the chunk manager; Simple forms trust the caller to stay inside.
    // No form takes a lock; all may run on any thread. ---

    // Follows out-of-range coordinates one chunk per step; Uncalculated when a chunk on the way
    // is not loaded.
    BlockType GetBlockType(std::int32_t x, std::int32_t y, std::int32_t z) const;
    BlockType GetBlockType(const BlockPosition& position) const;
    // Definition of GetBlockType; Last or a type without a definition gives Uncalculated's
    // definition (the latter logged).
    const Block& GetBlock(std::int32_t x, std::int32_t y, std::int32_t z) const;
    const Block& GetBlock(const BlockPosition& position) const;
    // Facing of the block; only the chunk that finally holds the coordinates must be loaded.
    // Top when it is not.
    FaceDirection GetBlockDirection(std::int32_t x, std::int32_t y, std::int32_t z) const;
    FaceDirection GetBlockDirection(const BlockPosition& position) const;
    // As GetBlockDirection; an absent target chunk gets the facing as a stray direction.
    void SetBlockDirection(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection direction);
    void SetBlockDirection(const BlockPosition& position, FaceDirection direction);

    BlockType GetBlockTypeSimple(std::int32_t x, std::int32_t y, std::int32_t z) const;
    BlockType GetBlockTypeSimple(const BlockPosition& position) const;
    BlockType GetBlockTypeSimple(std::int32_t index) const;
    const Block& GetBlockSimple(std::int32_t x, std::int32_t y, std::int32_t z) const;
    const Block& GetBlockSimple(std::int32_t index) const;
    FaceDirection GetBlockDirectionSimple(std::int32_t x, std::int32_t y, std::int32_t z) const;
    FaceDirection GetBlockDirectionSimple(const BlockPosition& position) const;
    void SetBlockDirectionSimple(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection direction);
    void SetBlockDirectionSimple(const BlockPosition& position, FaceDirection direction);
    // Writes only with overwrite or into an Uncalculated or Air cell; no other effect.
    void SetBlockSimple(std::int32_t index, BlockType type, bool overwrite);
    void SetBlockSimple(const BlockPosition& position, BlockType type, bool overwrite);
    std::int32_t GetBlockState(std::int32_t x, std::int32_t y, std::int32_t z) const;
    std::int32_t GetBlockState(const BlockPosition& position) const;
    void SetBlockState(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t state);
    void SetBlockState(const BlockPosition& position, std::int32_t state);

    // --- Structure writes and whole-chunk edits (ChunkWholeEdits.cpp). ---

    // Where entry blockIndex of a structure floor (laid out like this chunk) lands: decoded,
    // centred on origin in x and z by halfLength, then offset by origin. May lie outside.
    static BlockPosition StructurePosition(std::int32_t blockIndex, const BlockPosition& origin,
                                           std::int32_t halfLength);
    // The floor entry's block, replacing what is there, without a mesh or light update; the cell
    // starts facing Top, so no facing of an earlier block survives under it.
    void SetBlockForStructure(std::int32_t blockIndex, const BlockPosition& origin, std::int32_t halfLength,
                              BlockType type);
    // The floor entry's facing, carried into the chunk that holds it (or parked for it).
    void SetDirectionForStructure(std::int32_t blockIndex, const BlockPosition& origin,
                                  FaceDirection direction, std::int32_t halfLength);
    // Mirror the chunk along x (or z); without keepDirections, placed blocks' side facings
    // mirror too. Block states and decoration offsets go with their blocks; the chunk must be
    // saved. Light and meshes are the caller's to rebuild. No lock.
    void FlipAllBlocks(bool alongX, bool keepDirections);
    // Exchanges the x and z axes (twice gives the chunk back), as FlipAllBlocks otherwise.
    void RotateAllBlocks(bool keepDirections);
    // Shifts the content one block: a side face moves it toward that face, Top and Bottom away
    // from theirs; the emptied layer is Air facing Top. Any other value changes nothing.
    void MoveAllBlocks(FaceDirection direction);

    const Block& GetBlockAtPosition(const glm::vec3& worldPoint) const;
    BlockType GetBlockTypeAtPosition(const glm::vec3& worldPoint) const;
    // The point should lie in this chunk; one outside it reads as Top.
    FaceDirection GetBlockDirectionAtPosition(const glm::vec3& worldPoint) const;

    // --- Block change (ChunkBlockChange.cpp). ---

    // A y of this value stands for the column's ground height.
    static constexpr std::int32_t GroundHeight = 2147483647;

    // The one way a block of the world changes with all its consequences. Local coordinates may
    // lie outside the chunk: the change goes to the chunk that holds them (floor division on
    // every axis), or is parked until that chunk has generated. What else happens is named in
    // options (SetBlockOptions.h); a call site reads SetBlock(x, y, z, type, {.overwrite = true}).
    // Types at or beyond Last are refused. Main thread or terrain worker; no lock.
    void SetBlock(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                  SetBlockOptions options = {});
    void SetBlock(const BlockPosition& position, BlockType type, SetBlockOptions options = {});
    // Announces the light and spawned object of a block placed or loaded at local (x, y, z).
    void CheckForLights(std::int32_t index, BlockType type, std::int32_t x, std::int32_t y, std::int32_t z);
    // What the block now at local (x, y, z) means for the lights and objects there and around.
    void CheckForDisabledLights(BlockType type, std::int32_t x, std::int32_t y, std::int32_t z);
    // The column's ground (a world height) once the block at local (x, y, z) became type.
    std::int32_t GroundAfterChange(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                                   std::int32_t groundBefore);
    // A column's ground moved to or from lowestGround (a world height): the loaded chunks below
    // this one down to it are relit (instantly, or through the light queue).
    void RelightColumnBelow(std::int32_t lowestGround, bool instant);
    // The column (x, z) rose from fromGround to toGround (world heights): its cells between them
    // in the chunks below go dark until those are relit.
    void DarkenColumnBelow(std::int32_t x, std::int32_t z, std::int32_t fromGround, std::int32_t toGround);

    // --- Ground queries (ChunkGround.cpp). Heights are world heights; -1 for no ground. ---

    // Cached in the column's height map when above 0; x, z inside the chunk.
    std::int32_t GetGroundPosition(std::int32_t x, std::int32_t z);
    // The same through this chunk's height map, for callers walking many columns.
    std::int32_t GetGroundPosition(HeightMap& map, std::int32_t x, std::int32_t z);
    // The uncached search from seaLevel + maxTerrainHeight down to 1, skipping decorations.
    std::int32_t CalculateGroundPosition(std::int32_t x, std::int32_t z) const;
    // Where that search starts: blocks above it are never a column's ground.
    static std::int32_t HighestGround();
    // x and z may lie outside the chunk: one side neighbour per hop, x before z; -1 past a
    // missing chunk.
    std::int32_t GetGroundPositionRecursive(std::int32_t x, std::int32_t z);
    // Fills the height map of every column and raises maxBlockHeight to cover the ground.
    void CalculateAllGroundPositions();

    // The first column (x, then z) whose ground lies above sea level with two Air cells over
    // the cell above it: that cell, local. Empty when none qualifies.
    std::optional<BlockPosition> FindStartingPosition();

    // --- Other queries (ChunkQueries.cpp; which water flows into a block is the water
    // service's, WaterManager::CheckForWater). Coordinates inside the chunk unless said
    // otherwise. ---

    // World point of an unlit block, searched from a random index onward and then from the
    // start; the random index itself when every block is lit. Main thread (shared random).
    glm::vec3 GetEnemySpawnPosition() const;
    // Built, with at least one unlit block.
    bool CanSpawnEnemy() const;
    // Mini-map colour of the column's ground block; x and z may lie one chunk outside.
    // Transparent for no ground, an empty block or a chunk that is not loaded.
    engine::Color GetTopBlockColor(std::int32_t x, std::int32_t z);
    // Exactly Air on a side or below.
    bool CheckForAir(const BlockPosition& position) const;
    // Nothing solid on the sides or below: each is Air or a custom mesh.
    bool CheckIfFloating(const BlockPosition& position) const;
    // A random local height in [lowest, highest) of the column's Water cells, drawn from random
    // (the decorator passes the worker generator); -1 for no water, one height, or water only
    // at height 0.
    std::int32_t UnderwaterPosition(std::int32_t x, std::int32_t z, engine::Random& random) const;
    // The column's biome; none before generation filled the column data.
    Biomes::Biome* GetBiome(std::int32_t x, std::int32_t z) const;
    // Decoration mesh offset (x, y, z) and scale (w) of a block.
    glm::vec4 GetDecorationOffsetAndScale(std::int32_t x, std::int32_t y, std::int32_t z) const;
    void SetDecorationOffsetAndScale(std::int32_t x, std::int32_t y, std::int32_t z, const glm::vec3& offset,
                                     float scale);
    void SetDecorationOffsetAndScale(std::int32_t blockIndex, const glm::vec3& offset, float scale);

    // Marks the slice holding a changed height for the next rebuild. Any thread.
    void ShowBlockAffectedPosition(std::int32_t height);

    // The higher layer's part of this chunk object (owned; created by that layer on first use,
    // see ChunkExtension). Any thread reads it; set once by compare-exchange.
    ChunkExtension* Extension() const { return extension.load(std::memory_order_acquire); }
    // Installs made when none is installed yet and returns the one installed (made or an
    // earlier one; made is deleted when it lost).
    ChunkExtension& InstallExtension(ChunkExtension* made);

    // Face neighbour through the cache: a found neighbour is kept until Place or until it leaves
    // the registry; a missing one is looked up again on every call. None for Last.
    Chunk* GetNeighbourChunk(FaceDirection face, bool& notFound);
    // Empties every cache slot that points at the given chunk (it left the registry).
    void ForgetNeighbour(const Chunk* gone);
    void ClearNeighbourCache();

    // The stored record would not load: the chunk was generated instead and is never saved, so
    // the record stays for a later repair.
    std::atomic<bool> keepStoredData{false};
    // Held by a worker while it runs a step on the chunk and by the main thread while it moves
    // or removes it, so a chunk is never re-placed under a worker. Outermost lock.
    std::mutex workLock;

    // --- Data (field names are shared with the mesh, light, generation and saving code). ---

    // Slices (by mesh height) whose blocks changed since the last build; any thread adds.
    ThreadSafeList<std::int32_t> affectedSubMeshes;
    // Per slice: it has something to draw (written by the light step).
    std::vector<bool> isMeshVisible;
    // Queue level; written by the main thread, the unload worker and the mesh worker.
    std::atomic<std::int32_t> spawnPriority{0};

    // Per-block data at the width its values need; see PooledChunkArray for when storage exists.
    PooledChunkArray<BlockType, std::uint8_t> blocks;
    // -1 (upside down) survives the signed byte. Paged: only decorations and placed blocks turn,
    // and they gather near the ground, so most chunks hold a page or two of it, or nothing.
    PagedChunkArray<FaceDirection, std::int8_t> blockDirections;
    OffsetScaleArray offsetsAndScale;
    std::atomic<bool> lightingCalculated{false};
    std::atomic<bool> reLightChunk{false};
    // 0..MaxLight, which the light settings keep within a byte.
    PooledChunkArray<std::int32_t, std::uint8_t> lightValues;
    std::array<std::array<std::atomic<Chunk*>, NeighbourSlots>, NeighbourLayers> neighbourChunks{};
    std::array<std::array<std::atomic<bool>, NeighbourSlots>, NeighbourLayers> neighbourChunksNull{};
    ChunkBits containsLight;
    // Per column, filled by terrain generation each time the chunk is generated or loaded.
    // Biomes are the generator's shared definitions, never owned here.
    std::vector<Biomes::Biome*> biomeData;
    std::vector<std::int32_t> rainfallData;
    std::vector<std::int32_t> temperatureData;
    BlockPosition chunkIndex;
    BlockPosition regionIndex;
    // Only the few blocks that hold a state have an entry.
    SparseChunkValues<std::int32_t> blockState;
    std::vector<Herd*> herds;

    std::atomic<bool> terrainNeedsGenerated{false};
    std::atomic<bool> meshNeedsLight{false};
    // Meshed while a side neighbour held only its column estimate: meshed again once it is lit.
    std::atomic<bool> meshedBeforeNeighboursLit{false};
    std::atomic<bool> meshNeedsCalculated{false};
    std::atomic<bool> meshNeedsBuilt{false};
    std::atomic<bool> needsRemoved{false};
    std::atomic<bool> beenRemoved{false};
    std::atomic<bool> loadCollisionMeshes{false};
    std::atomic<bool> checkLights{false};

    // Raised by generation on the terrain worker; read by meshing and queries.
    std::atomic<std::int32_t> maxBlockHeight{0};
    std::int32_t indexX = 0;
    std::int32_t indexY = 0;
    std::int32_t indexZ = 0;
    std::int32_t xIndexWithinRegion = 0;
    std::int32_t zIndexWithinRegion = 0;
    // Block changes on any thread set it; the main thread's removal reads it.
    std::atomic<bool> needsSaved{false};
    bool beenBuilt = false;
    // Written by generation before terrainNeedsGenerated clears; read on the main thread after.
    WeatherKind weatherType = WeatherKind::None;
    // The mean weather strength of the chunk's column biomes, with weatherType.
    float weatherIntensity = 0.0f;

private:
    std::atomic<ChunkExtension*> extension{nullptr};

    // The chunk across a face, looked up in the manager's registry (no cache).
    Chunk* LookUpNeighbour(FaceDirection face, bool& notFound) const;
};

}  // namespace Kestrovan
