#pragma once
// Villages: a central structure, four paths away from it, a building at the end of each facing
// the centre, and farms beside the buildings. Which ground chunks hold one is planned per region
// from the seed and the region alone; the village is built while its chunk decorates.
//
// Threads: CalculateForRegion on the caves thread (or lazily on the terrain worker), under the
// plan's lock; SpawnVillage on the terrain worker; Load and Reset on the main thread.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/BlockPosition.h"
#include "blocks/BlockType.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "generation/decoration/DecorationCanvas.h"
#include "generation/structures/StructureKind.h"

namespace Kestrovan {
class Chunk;
class GameRandom;
class StructureData;
}  // namespace Kestrovan

namespace Kestrovan::Generators {

class DecorationWriter;

struct VillageEntry {
    StructureKind structure = StructureKind::None;
    bool isGroup = false;
    std::int32_t group = 0;
    float percentage = 0.0f;
    bool onlyOnce = false;
};

// A structure per FaceDirection value, for buildings that turn to face the centre.
struct StructureGroupData {
    std::array<StructureKind, 6> data{};
};

struct VillageSettings {
    StructureKind centralStructure = StructureKind::None;
    std::vector<VillageEntry> buildings;
    std::vector<VillageEntry> farms;
    std::vector<StructureGroupData> structureGroups;
    BlockType pathBlock = BlockType::Gravel;
    std::int32_t minPathWidth = 2;
    std::int32_t maxPathWidth = 3;
    std::int32_t minFoundationPathLength = 10;
    std::int32_t maxFoundationPathLength = 14;
    engine::AnimationCurve villageSizeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::int32_t minBuildingCount = 1;
    std::int32_t maxBuildingCount = 4;
    std::int32_t minFarmCount = 0;
    std::int32_t maxFarmCount = 3;
    float minVillagesPerRegion = 0.0f;
    float maxVillagesPerRegion = 0.0f;
    // Seconds of real time a sapling or a sown seed takes to grow.
    float minSaplingGrowTime = 60.0f;
    float maxSaplingGrowTime = 180.0f;
    float minCropGrowTime = 60.0f;
    float maxCropGrowTime = 180.0f;

    // assets/villages.json; a bad entry is logged and left out, an unusable file gives no villages.
    static VillageSettings Load(const std::string& path);
    static VillageSettings Parse(std::string_view text, std::string_view fileName);
};

class VillageBuilder : public engine::Component {
public:
    static inline VillageBuilder* Instance = nullptr;
    // Factor of the per-region plan seed, so the plan depends on the seed and the region only.
    static constexpr std::int32_t PlanSeedFactor = 4493177;
    static constexpr std::int32_t SlotCount = 12;

    VillageSettings settings;

    void Awake() override;
    void OnDestroy() override;

    // Plans a region once from the world seed given; later calls change nothing until Reset (a
    // new seed comes with a new world, so the plans of one builder share one seed). Any thread.
    void CalculateForRegion(const BlockPosition& region, std::int32_t worldSeed);
    // The planned village chunks (indices within the region) of a region, planning it if needed.
    std::vector<BlockPosition> PlannedChunks(const BlockPosition& region, std::int32_t worldSeed);
    bool CheckIfCanSpawnVillage(const Chunk& chunk, std::int32_t worldSeed);
    // Builds the village of the chunk into the writer; false when its centre has no ground.
    bool SpawnVillage(Chunk& chunk, DecorationWriter& writer, GameRandom& random);
    // A new world: no plan survives.
    void Reset();

    // The plan a seed gives a region, without touching the builder's map (tools).
    std::vector<BlockPosition> PlanRegion(std::int32_t worldSeed, const BlockPosition& region) const;

    // Farm slots of the village being built, for tests.
    struct FarmSlot {
        BlockPosition position;
        std::int32_t stepX = 0;
        std::int32_t stepZ = 0;
    };
    const std::vector<FarmSlot>& FarmSlots() const { return farmSlots; }
    std::int32_t BuildingsPlaced() const { return buildingsPlaced; }

private:
    struct Village;
    void LayPath(Village& village, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t width,
                 std::int32_t length, FaceDirection direction);
    void RemoveAttached(Village& village, std::int32_t x, std::int32_t y, std::int32_t z);
    void PlaceBuilding(Village& village, std::int32_t x, std::int32_t y, std::int32_t z,
                       FaceDirection facing);
    void RecordFarmSlot(const BlockPosition& position, std::int32_t stepX, std::int32_t stepZ,
                        std::int32_t slot);
    bool PlaceFarm(Village& village);

    std::mutex planLock;
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> villageChunksByRegion;  // guarded by planLock

    // Terrain worker only: the village being built.
    std::vector<FarmSlot> farmSlots;
    std::vector<std::int32_t> claimedFarmSlots;
    std::int32_t buildingsPlaced = 0;
};

}  // namespace Kestrovan::Generators
