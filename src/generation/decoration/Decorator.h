#pragma once
// Decorates each newly generated chunk on the terrain worker: for the ground row, the biomes'
// small decorations, structures, trees and herd requests; for every chunk, ore veins. Every draw
// comes from the worker's generator reseeded for the chunk, and writes into neighbours go through
// the ledger, so a chunk's decoration depends on the seed and its position only.
//
// Threads: Decorate and FinishChunk on the terrain worker; Update, ResetWorld and the report on
// the main thread. Counters are atomics; the placements handed to the main thread sit behind
// their own lock.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/BlockPosition.h"
#include "blocks/BlockType.h"
#include "engine/core/Component.h"
#include "generation/decoration/DecorationLedger.h"
#include "generation/decoration/DecorationLedgerFolder.h"
#include "generation/decoration/OreGenerator.h"
#include "generation/decoration/TreeTable.h"
#include "generation/structures/StructureKind.h"

namespace Kestrovan {
class Chunk;
class GameRandom;
}  // namespace Kestrovan

namespace Kestrovan::Biomes {
class Biome;
}

namespace Kestrovan::Generators {

class DecorationWriter;

struct DecorationCounts {
    std::atomic<std::int64_t> trees{0};
    std::atomic<std::int64_t> decorations{0};
    std::array<std::atomic<std::int64_t>, BlockTypeCount> oreBlocks{};
    std::array<std::atomic<std::int64_t>, 10> structures{};
    std::atomic<std::int64_t> villages{0};
    std::atomic<std::int64_t> herdRequests{0};
    std::atomic<std::int64_t> neighbourWrites{0};
    void Clear();
};

// A herd the decoration asked for, in the chunk's local coordinates.
struct HerdRequest {
    BlockPosition chunkIndex;
    BlockPosition regionIndex;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t kind = 0;
    std::int32_t size = 0;
};

// A generated block whose kind has a handler (eventType 2 or more), for the main thread.
struct GeneratedPlacement {
    BlockType type = BlockType::Air;
    BlockPosition world;
};

class Decorator : public engine::Component {
public:
    static inline Decorator* Instance = nullptr;
    static constexpr std::int32_t DecorationSeedFactor = 8077938;
    static constexpr std::int32_t StructureKindCount = 10;
    static constexpr std::int32_t CreatureKindCount = 21;
    // Placements waiting for the main thread beyond this are dropped (logged once).
    static constexpr std::size_t MaxWaitingPlacements = 4096;

    TreeTable trees;
    std::vector<OreGenerator> oreGenerators;
    // The creatures layer takes herds from here once it exists (terrain worker).
    std::function<void(const HerdRequest&)> herdRequested;
    // Called from Update, on the main thread, for each generated block with a handler.
    std::function<void(const GeneratedPlacement&)> generatedBlockPlaced;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // trees.json and ores.json of the folder.
    void LoadAuthoredData(const std::string& assetsFolder);
    static std::string DefaultAssetsFolder();

    // The whole decoration of a chunk just filled with terrain, drawn from the world seed given
    // (the one its terrain was made with). Terrain worker.
    void Decorate(Chunk& chunk, std::int32_t worldSeed);
    // After the chunk's own steps: what other chunks' decoration parked for it goes in, and a
    // generated or loaded chunk is marked decorated. Returns the writes that went in.
    std::int64_t FinishChunk(Chunk& chunk, bool markDecorated);
    bool IsDecorated(const Chunk& chunk);
    // A new world: nothing parked or recorded survives. Main thread, workers stopped.
    void ResetWorld();
    // The ledger in the world folder of the slot played (nothing without one): Load makes the
    // folder the ledger's store, whose region files are read as the regions are reached, and
    // turns the one file of an older save into region files; Save writes the regions changed.
    // Save runs before the regions are written, so a chunk generating in between keeps its
    // writes waiting, not lost. A bad file is logged and ignored. Main thread.
    void SaveData();
    void LoadData();
    // The same with the folder given; false when a file could not be written or read.
    bool SaveLedger(const std::filesystem::path& folder);
    bool LoadLedger(const std::filesystem::path& folder);
    // Writes the ledger's regions outside the box from low to high (x and z, inclusive) and
    // lets them go; nothing without a store. Returns the regions let go. Terrain worker,
    // between chunks.
    std::size_t StoreLedgerRegionsOutside(const BlockPosition& low, const BlockPosition& high);

    DecorationCounts& Counts() { return counts; }
    DecorationLedger& Ledger() { return ledger; }
    void WriteReport(nlohmann::json& report) const;
    // Generated placements not yet delivered.
    std::vector<GeneratedPlacement> TakePlacements();

private:
    void DecorateGround(Chunk& chunk, DecorationWriter& writer, std::int32_t worldSeed);
    void PlaceDecorations(Chunk& chunk, DecorationWriter& writer);
    void PlaceStructures(Chunk& chunk, DecorationWriter& writer);
    void PlaceTrees(Chunk& chunk, DecorationWriter& writer);
    void RequestHerds(Chunk& chunk, DecorationWriter& writer);
    void QueuePlacement(const GeneratedPlacement& placement);
    // The biome's structure names as kinds (None for an unknown name, reported once).
    const std::vector<StructureKind>& StructureKindsOf(const Biomes::Biome& biome);

    // Makes the folder the ledger's store unless it is already.
    void UseLedgerFolder(const std::filesystem::path& folder);

    DecorationLedger ledger;
    DecorationLedgerFolder ledgerFolder;
    DecorationCounts counts;
    std::mutex placementLock;
    std::vector<GeneratedPlacement> placements;  // guarded by placementLock
    bool placementsDropped = false;              // guarded by placementLock

    // Scratch of the terrain worker, reused for every chunk.
    std::vector<BlockType> decorationTypeOrder;
    std::array<float, BlockTypeCount> decorationTotals{};
    std::array<bool, BlockTypeCount> underwaterByType{};
    std::array<float, StructureKindCount> structureTotals{};
    std::array<std::vector<const Biomes::Biome*>, StructureKindCount> structureBiomes;
    std::unordered_map<const Biomes::Biome*, std::vector<StructureKind>> structureKinds;
    std::array<float, CreatureKindCount> herdTotals{};
    std::array<std::vector<const Biomes::Biome*>, CreatureKindCount> herdBiomes;
};

// Structure and herd counts: duels of Next(columns) against Next((int)total), drawing two
// numbers even for a total of 0.
std::int32_t DuelCount(float total, std::int32_t columns, GameRandom& random);

}  // namespace Kestrovan::Generators
