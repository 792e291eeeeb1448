#pragma once
// What persistence reads of the world core's game data and chunk manager, in one place.
#include <cstdint>
#include <optional>

namespace Kestrovan::GameLink {

// The slot of the world being played (the game data's saveFileNumber); nullopt without game
// data, and for a world kept in memory.
std::optional<std::int32_t> PlayedSlot();
// The world lives in memory only (a session's client): no file of the slot is read or written.
bool WorldInMemory();
// The world's total height in blocks and the chunk height, for sizing region tables.
std::int32_t TotalWorldHeight();
std::int32_t ChunkHeight();
// Asks the chunk manager to queue every chunk that needs saving.
void QueueChunksNeedingSave();
// True when the game data refused the slot (its world has files but no seed).
bool SlotRefused();
// The game data's save-everything step, as the timed save runs it (not the final one).
void SaveEverything();

}  // namespace Kestrovan::GameLink

// ---- What chunk records read and start in other subsystems. ----

#include <atomic>
#include <mutex>
#include <vector>

#include <glm/vec3.hpp>

#include "blocks/BlockType.h"
#include "saving/ChunkCarts.h"
#include "saving/ChunkRecord.h"
#include "saving/LoadedWaterSink.h"

namespace Kestrovan {
class Chunk;
}

namespace Kestrovan::GameLink {

// The chunk's herds that exist and have members, in list order.
std::vector<ChunkRecords::HerdEntry> CollectHerds(const Chunk& chunk);
// The block indices of the chunk's carts whose objects still exist, in ascending order: the
// record stores Minecart there (the chunk itself keeps its rails). Any thread; empty while no
// ChunkCarts is installed.
std::vector<std::int32_t> MarkMinecarts(const Chunk& chunk);
// Offers a loaded player-placed water block to the installed LoadedWaterSink; true when it
// keeps it (always while none is installed).
bool RegisterLoadedWaterSource(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z);
void StartExpandingSourceBlocks();
void SpawnMinecart(const glm::vec3& worldPosition);
// Queues the creation of a stored herd in the chunk.
void GenerateHerd(Chunk& chunk, const ChunkRecords::HerdEntry& herd);
// Lets the chunk register a loaded block that emits light.
void CheckForLights(Chunk& chunk, std::int32_t index, BlockType type, std::int32_t x, std::int32_t y,
                    std::int32_t z);
// The chunks registered with the chunk manager. Main thread.
std::vector<Chunk*> LoadedChunks();
// Returns a saved chunk to the chunk pool and deactivates its object. Main thread.
void ReleaseChunkToPool(Chunk& chunk);
// The chunk manager's lock of the chunk lists, which also guards the saved-chunk hand-back.
std::mutex& ChunkBuilderThreadLock();

}  // namespace Kestrovan::GameLink
