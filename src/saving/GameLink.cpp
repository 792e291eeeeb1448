/*
 * Free functions that pass saving's requests on to whichever world objects currently exist. Most
 * look up a shared instance on each call and fall back to a neutral result or do nothing when it
 * is null. The water, cart and herd hooks are atomic pointers, loaded once per call so that the
 * null test and the call use the same object.
 */
#include "saving/GameLink.h"

#include "base/TemplateManager.h"
#include "saving/ChunkHerds.h"
#include "saving/ChunkOwner.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan::GameLink {

// Slot 0 is a real slot, so having no slot is told apart by an empty optional. A refused slot
// still gives its number; SlotRefused answers that separately.
std::optional<std::int32_t> PlayedSlot() {
    if (GameData::Instance == nullptr || GameData::Instance->worldInMemory) return std::nullopt;
    return GameData::Instance->saveFileNumber;
}

std::int32_t TotalWorldHeight() {
    const WorldSettings* settings = WorldSettings::Instance;
    // The world settings' defaults: sea level 86 plus 12 blocks of terrain.
    if (settings == nullptr) return 86 + 12;
    // A total height of zero or less counts as unset, and the sum is used: sea level 86 with 12
    // blocks of terrain gives 98.
    return settings->totalWorldHeight > 0 ? settings->totalWorldHeight
                                          : settings->seaLevel + settings->maxTerrainHeight;
}

std::int32_t ChunkHeight() {
    return ChunkRegistry::chunkHeight;
}

void QueueChunksNeedingSave() {
    if (ChunkOwner::Current != nullptr) ChunkOwner::Current->SaveAllChunks();
}

bool WorldInMemory() {
    return GameData::Instance != nullptr && GameData::Instance->worldInMemory;
}

bool SlotRefused() {
    return GameData::Instance != nullptr && GameData::Instance->slotRefused;
}

// Passes false for final, where quitting the application passes true. SaveAllData itself skips the
// save steps for a refused slot or a world in memory.
void SaveEverything() {
    if (GameData::Instance != nullptr) GameData::Instance->SaveAllData(false);
}

std::vector<Chunk*> LoadedChunks() {
    return ChunkRegistry::Instance != nullptr ? ChunkRegistry::Instance->RegisteredChunks()
                                              : std::vector<Chunk*>{};
}

void CheckForLights(Chunk& chunk, std::int32_t index, BlockType type, std::int32_t x, std::int32_t y,
                    std::int32_t z) {
    chunk.CheckForLights(index, type, x, y, z);
}

void SpawnMinecart(const glm::vec3& worldPosition) {
    if (TemplateManager::Instance != nullptr) TemplateManager::Instance->SpawnMinecart(worldPosition);
}

// Without a water sink this reports true; false can come only from the sink itself.
bool RegisterLoadedWaterSource(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) {
    LoadedWaterSink* water = LoadedWaterSink::Current.load(std::memory_order_acquire);
    return water == nullptr || water->RegisterLoadedSource(chunk, x, y, z);
}

void StartExpandingSourceBlocks() {
    if (LoadedWaterSink* water = LoadedWaterSink::Current.load(std::memory_order_acquire))
        water->StartExpandingSourceBlocks();
}

std::vector<std::int32_t> MarkMinecarts(const Chunk& chunk) {
    const ChunkCarts* carts = ChunkCarts::Current.load(std::memory_order_acquire);
    return carts != nullptr ? carts->CellsInChunk(chunk) : std::vector<std::int32_t>{};
}

}  // namespace Kestrovan::GameLink

namespace Kestrovan::GameLink {

// With no herd owner the list is empty, which EncodeRecord stores as a herd count of 0.
std::vector<ChunkRecords::HerdEntry> CollectHerds(const Chunk& chunk) {
    const ChunkHerds* herds = ChunkHerds::Current.load(std::memory_order_acquire);
    return herds != nullptr ? herds->CollectHerds(chunk) : std::vector<ChunkRecords::HerdEntry>{};
}

// The entry is dropped when no herd owner is set.
void GenerateHerd(Chunk& chunk, const ChunkRecords::HerdEntry& herd) {
    if (ChunkHerds* herds = ChunkHerds::Current.load(std::memory_order_acquire))
        herds->GenerateHerd(chunk, herd);
}

}  // namespace Kestrovan::GameLink

namespace Kestrovan::GameLink {

void ReleaseChunkToPool(Chunk& chunk) {
    // The pool's release callback returns the chunk's pooled objects and hides it.
    if (ChunkOwner::Current != nullptr) ChunkOwner::Current->ReturnChunkToPool(chunk);
}

// Hands out the registry's own mutex by reference without locking it; the caller takes and
// releases it.
std::mutex& ChunkBuilderThreadLock() {
    return ChunkRegistry::ChunkBuilderThreadLock;
}

}  // namespace Kestrovan::GameLink
