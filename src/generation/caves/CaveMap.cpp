/*
 * Keeps one process-wide table of finished cave masks together with the builder that makes them,
 * both behind a single mutex. Initialise installs a builder and empties the table. CarveRegion
 * then copies the builder and the current generation under the lock, builds unlocked, and takes
 * the lock again to insert. The generation is compared at that second step, so a reset during a
 * build discards the result. Lookups hand out shared pointers, which lets the release methods drop
 * table entries without waiting for readers.
 */
#include "generation/caves/CaveMap.h"

#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "generation/caves/CaveRegionBuilder.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan {

namespace {

// The index is stored beside the mask because ReleaseRegionsOutside needs x and z for its
// distances, and the map key is a single packed number.
struct RegionEntry {
    BlockPosition region;
    std::shared_ptr<const CaveMask> mask;
};

// The one table of the map, shared by the cave worker (inserts) and the terrain worker (lookups).
struct CaveStore {
    std::mutex lock;
    std::shared_ptr<const CaveRegionBuilder> builder;       // guarded by lock
    std::unordered_map<std::int64_t, RegionEntry> regions;  // guarded by lock
    // Bumped by Initialise and Clear, so a build that started before them is not stored.
    std::uint64_t generation = 0;  // guarded by lock
};

CaveStore& Store() {
    static CaveStore store;
    return store;
}

std::int64_t RegionKey(const BlockPosition& region) {
    return BlockPosition::ComputeKey(region.x(), region.y(), region.z());
}

// Caller holds store.lock.
const std::shared_ptr<const CaveRegionBuilder>& BuilderLocked(CaveStore& store) {
    // The fallback builder is kept, so the error is logged once rather than per call. The returned
    // reference points into the store: copy what you need before letting go of the lock.
    if (!store.builder) {
        engine::Debug::LogError(
            "The cave map was used before CaveMap::Initialise; carving with the default settings");
        store.builder =
            std::make_shared<CaveRegionBuilder>(CaveSettings{}, CaveWorldShape{}, GameData::DefaultWorldSeed);
    }
    return store.builder;
}

}  // namespace

void CaveMap::Initialise(const CaveSettings& settings, std::int32_t worldSeed) {
    CaveWorldShape shape;
    shape.chunkWidth = ChunkRegistry::chunkWidth;
    shape.chunkHeight = ChunkRegistry::chunkHeight;
    shape.regionSize = ChunkRegistry::RegionSize();
    // Without a world settings instance the four levels keep the CaveWorldShape defaults.
    if (const WorldSettings* world = WorldSettings::Instance) {
        shape.seaLevel = world->seaLevel;
        shape.maxTerrainHeight = world->maxTerrainHeight;
        shape.maxBedrockLevel = world->maxBedrockLevel;
        shape.cavesLevel = world->cavesLevel;
    }
    Initialise(settings, shape, worldSeed);
}

void CaveMap::Initialise(const CaveSettings& settings, const CaveWorldShape& shape, std::int32_t worldSeed) {
    // Constructed before the lock is taken, since the constructor checks the settings and may log;
    // readers are not held up by that.
    auto builder = std::make_shared<const CaveRegionBuilder>(settings, shape, worldSeed);
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    // Builder, table and generation change under one hold of the lock, so no thread can pair the
    // new builder with old masks. A build under way still owns the previous builder through its
    // own pointer.
    store.builder = std::move(builder);
    store.regions.clear();
    ++store.generation;
}

void CaveMap::Clear() {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    store.regions.clear();
    // A build that read generation 4 finds 5 when it finishes and drops its mask. Without the bump
    // it would put an entry back into the emptied table.
    ++store.generation;
}

bool CaveMap::IsRegionCarved(const BlockPosition& region) {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    return store.regions.contains(RegionKey(region));
}

void CaveMap::CarveRegion(const BlockPosition& region) {
    CaveStore& store = Store();
    const std::int64_t key = RegionKey(region);
    std::shared_ptr<const CaveRegionBuilder> builder;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(store.lock);
        builder = BuilderLocked(store);
        // A region that already has its mask returns here, leaving GameData::cavesRandom
        // untouched.
        if (store.regions.contains(key)) return;
        generation = store.generation;
    }

    // Built outside the lock: the terrain worker keeps reading other regions meanwhile.
    engine::Random ownPassEnd;
    std::unique_ptr<CaveMask> mask = builder->Build(
        region, [] { return OrvendaFramework::Threading::SleepOrAbortIfEngineInactive(); }, &ownPassEnd);
    if (!mask) return;  // stopping: the region stays uncarved
    // The village planning that follows draws on from the region's own carving pass.
    static_cast<engine::Random&>(GameData::cavesRandom) = ownPassEnd;

    std::lock_guard guard(store.lock);
    if (store.generation != generation) return;  // reset meanwhile: the mask belongs to the old world
    // An existing entry wins. An equal generation means the same builder, so the mask thrown away
    // would have been identical.
    store.regions.try_emplace(key, RegionEntry{region, std::shared_ptr<const CaveMask>(std::move(mask))});
}

std::shared_ptr<const CaveMask> CaveMap::GetMask(const BlockPosition& region) {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    const auto found = store.regions.find(RegionKey(region));
    // The pointer is copied while the lock is held; a release on another thread cannot free the
    // mask between the lookup and the copy.
    return found == store.regions.end() ? nullptr : found->second.mask;
}

bool CaveMap::IsCave(const Chunk& chunk, std::int32_t x, std::int32_t layer, std::int32_t z) {
    const std::shared_ptr<const CaveMask> mask = GetMask(chunk.regionIndex);
    // The chunk's offsets are added as blocks, not chunks: x = 5 in a chunk at offset 32 reads
    // mask column 37.
    const std::int32_t mx = x + chunk.xIndexWithinRegion;
    const std::int32_t my = layer + chunk.indexY;
    const std::int32_t mz = z + chunk.zIndexWithinRegion;
    if (mask && mask->Contains(mx, my, mz)) return mask->Get(mx, my, mz);

    const std::string message =
        mask ? fmt::format("Cave mask index {},{},{} is outside the region's mask", mx, my, mz)
             : "No cave mask for region: " + chunk.regionIndex.ToString();
    engine::Debug::LogError(message + "," + "at Kestrovan::CaveMap::IsCave");
    engine::Debug::LogError(fmt::format("Info: X = {} Y = {} Z = {}", x, layer, z));
    // The per-axis report needs the mask's sizes, so it is left out when there is no mask.
    if (mask) {
        engine::Debug::LogError(fmt::format("Region: {} ({} heights of {} x {})",
                                            chunk.regionIndex.ToString(), mask->Height(), mask->Width(),
                                            mask->Width()));
        engine::Debug::LogError(fmt::format("Y: {}", my >= 0 && my < mask->Height() ? "inside" : "outside"));
        engine::Debug::LogError(fmt::format("Z: {}", mz >= 0 && mz < mask->Width() ? "inside" : "outside"));
        engine::Debug::LogError(fmt::format("X: {}", mx >= 0 && mx < mask->Width() ? "inside" : "outside"));
    }
    return false;
}

void CaveMap::ReleaseRegion(const BlockPosition& region) {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    // Erasing an absent region does nothing. The generation stays as it is, so a build of this
    // region already running will still be stored.
    store.regions.erase(RegionKey(region));
}

std::size_t CaveMap::ReleaseRegionsOutside(const BlockPosition& centre, std::int32_t keepDistance) {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    return std::erase_if(store.regions, [&](const auto& item) {
        const BlockPosition& region = item.second.region;
        // Widened to 64 bits so that subtracting indices at opposite ends of the range cannot
        // overflow.
        const std::int64_t dx = static_cast<std::int64_t>(region.x()) - centre.x();
        const std::int64_t dz = static_cast<std::int64_t>(region.z()) - centre.z();
        // The kept area is a square including its border: with centre x = 10 and keepDistance 1,
        // columns 9 to 11 stay while 8 and 12 go. The region's y plays no part.
        return dx > keepDistance || dx < -keepDistance || dz > keepDistance || dz < -keepDistance;
    });
}

std::size_t CaveMap::LiveMaskCount() {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    return store.regions.size();
}

std::size_t CaveMap::LiveMaskBytes() {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    std::size_t bytes = 0;
    // Masks already released but still held by a reader are not counted.
    for (const auto& [key, entry] : store.regions) bytes += entry.mask->ByteSize();
    return bytes;
}

CaveWorldShape CaveMap::Shape() {
    CaveStore& store = Store();
    std::lock_guard guard(store.lock);
    // Returns a copy of the sizes as the builder corrected them, which may differ from those
    // passed to Initialise.
    return BuilderLocked(store)->Shape();
}

}  // namespace Kestrovan
