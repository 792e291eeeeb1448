/*
 * Plans which chunks of a region hold villages and builds a village into a chunk through a
 * DecorationWriter. With given settings the plan depends only on world seed and region, and it is
 * kept per region under planLock. SpawnVillage picks the sizes from one draw, lays four paths out
 * from a central structure, puts buildings along them and then farms beside the buildings.
 * Buildings record the farm slots that PlaceFarm later uses up, so farms must come last. Those
 * slots are members cleared for each village, so one builder can build only one village at a time.
 */
#include "generation/decoration/VillageBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "base/AssetReader.h"
#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "blocks/ItemGroup.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "generation/MathUtility.h"
#include "generation/decoration/DecorationLedger.h"
#include "generation/decoration/DecorationWriter.h"
#include "generation/structures/StructureData.h"
#include "generation/terrain/TerrainGenerator.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan::Generators {
namespace {

using engine::Mathf;
using nlohmann::json;

std::int32_t GroundRow() {
    return WorldSettings::Instance ? WorldSettings::Instance->groundLevelChunkY : 0;
}

bool IsWater(BlockType type) {
    return type == BlockType::Water || type == BlockType::PlayerPlacedWater;
}

// Cuts the fraction off, so 4 to 9 at 0.5 gives 6, and the upper value needs a t of 1.
std::int32_t Lerp(std::int32_t a, std::int32_t b, float t) {
    return static_cast<std::int32_t>(Mathf::Lerp(static_cast<float>(a), static_cast<float>(b), t));
}

std::optional<StructureKind> ParseKind(std::string_view name) {
    return ParseStructureKind(name);
}

// A village's own copy of an entry's percentage, at the same index as the entry in settings.
// Setting it to 0 after an onlyOnce pick leaves the authored value alone.
struct Weight {
    float percentage = 0.0f;
};

bool ReadEntries(AssetReader& file, const char* key, std::vector<VillageEntry>& out,
                 std::string_view fileName, std::vector<std::string>& errors) {
    const json* list = file.Get(key, true);
    if (list == nullptr || !list->is_array()) return false;
    for (std::size_t k = 0; k < list->size(); ++k) {
        const json& item = (*list)[k];
        if (!item.is_object()) {
            errors.push_back(
                fmt::format("{}: {} entry {}: expected an object; entry left out", fileName, key, k));
            continue;
        }
        AssetReader r(item, fmt::format("{}: {} entry {}", fileName, key, k), errors, "entry left out");
        VillageEntry entry;
        r.Enum("structure", entry.structure, ParseKind);
        r.Bool("isGroup", entry.isGroup);
        // Only a coarse limit, because the group list is read later; Parse checks building entries
        // against its real length once that is known.
        r.Number("group", entry.group, 0, 1000);
        r.Number("percentage", entry.percentage, 0.0f, 1.0f);
        r.Bool("onlyOnce", entry.onlyOnce);
        r.RejectUnknownKeys();
        if (!r.failed()) out.push_back(entry);
    }
    return true;
}

}  // namespace

VillageSettings VillageSettings::Load(const std::string& path) {
    std::string error;
    const auto text = AssetReader::ReadFile(path, error);
    if (!text) {
        engine::Debug::LogError(fmt::format("{}; no villages", error));
        return {};
    }
    return Parse(*text, path);
}

VillageSettings VillageSettings::Parse(std::string_view text, std::string_view fileName) {
    VillageSettings s;
    std::string error;
    const auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document || !document->is_object()) {
        engine::Debug::LogError(fmt::format(
            "{}; no villages", document ? std::string(fileName) + ": expected an object" : error));
        return {};
    }
    std::vector<std::string> errors;
    AssetReader r(*document, std::string(fileName), errors, "keeping the default");
    r.Enum("centralStructure", s.centralStructure, ParseKind);
    ReadEntries(r, "buildings", s.buildings, fileName, errors);
    ReadEntries(r, "farms", s.farms, fileName, errors);
    if (const json* groups = r.Get("structureGroups"); groups != nullptr && groups->is_array()) {
        for (std::size_t g = 0; g < groups->size(); ++g) {
            const json& item = (*groups)[g];
            StructureGroupData group;
            // All six must be valid names, because PlaceBuilding indexes data by the building's
            // FaceDirection. The loop stops at the first bad one.
            bool ok = item.is_array() && item.size() == 6;
            for (std::size_t f = 0; ok && f < 6; ++f) {
                const auto kind = item[f].is_string() ? ParseKind(item[f].get<std::string>()) : std::nullopt;
                ok = kind.has_value();
                if (ok) group.data[f] = *kind;
            }
            if (!ok) {
                errors.push_back(
                    fmt::format("{}: structureGroups entry {}: needs six structure names, one per facing "
                                "(Top, Bottom, Right, Left, Front, Back); using None for all",
                                fileName, g));
                // A bad group is emptied but still added. Dropping it would shift the ones after
                // it, and an entry with group 2 would then get what was written as group 3.
                group = {};
            }
            s.structureGroups.push_back(group);
        }
    }
    r.Enum("pathBlock", s.pathBlock, ParseBlockType);
    r.Number("minPathWidth", s.minPathWidth, 1, 16);
    r.Number("maxPathWidth", s.maxPathWidth, 1, 16);
    r.Number("minFoundationPathLength", s.minFoundationPathLength, 1, 64);
    r.Number("maxFoundationPathLength", s.maxFoundationPathLength, 1, 64);
    if (const json* curve = r.Get("villageSizeCurve"); curve != nullptr) {
        // Built aside and copied only when every key is valid, so one bad key keeps the whole
        // previous curve instead of leaving half a new one.
        engine::AnimationCurve parsed;
        bool ok = curve->is_array() && !curve->empty();
        for (std::size_t k = 0; ok && k < curve->size(); ++k) {
            const json& key = (*curve)[k];
            ok = key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number();
            if (ok) parsed.AddKey(engine::Keyframe(key[0].get<float>(), key[1].get<float>(), 0.0f, 0.0f));
        }
        if (ok)
            s.villageSizeCurve = parsed;
        else
            r.Error("villageSizeCurve", "expected [time, value] keys");
    }
    r.Number("minBuildingCount", s.minBuildingCount, 0, 100);
    r.Number("maxBuildingCount", s.maxBuildingCount, 0, 100);
    r.Number("minFarmCount", s.minFarmCount, 0, 100);
    r.Number("maxFarmCount", s.maxFarmCount, 0, 100);
    r.Number("minVillagesPerRegion", s.minVillagesPerRegion, 0.0f, 100.0f);
    r.Number("maxVillagesPerRegion", s.maxVillagesPerRegion, 0.0f, 100.0f);
    r.Number("minSaplingGrowTime", s.minSaplingGrowTime, 0.0f, 86400.0f);
    r.Number("maxSaplingGrowTime", s.maxSaplingGrowTime, 0.0f, 86400.0f);
    r.Number("minCropGrowTime", s.minCropGrowTime, 0.0f, 86400.0f);
    r.Number("maxCropGrowTime", s.maxCropGrowTime, 0.0f, 86400.0f);
    r.RejectUnknownSections();
    const VillageSettings defaults;
    // The reads above check each value alone; this catches a pair in the wrong order. Both ends
    // are reset, since a default min beside an authored max could be reversed again.
    auto ordered = [&](const char* what, auto& min, auto& max, auto fallbackMin, auto fallbackMax) {
        if (min <= max) return;
        errors.push_back(fmt::format("{}: min{} is above max{}; keeping the defaults", fileName, what, what));
        min = fallbackMin;
        max = fallbackMax;
    };
    ordered("PathWidth", s.minPathWidth, s.maxPathWidth, defaults.minPathWidth, defaults.maxPathWidth);
    ordered("FoundationPathLength", s.minFoundationPathLength, s.maxFoundationPathLength,
            defaults.minFoundationPathLength, defaults.maxFoundationPathLength);
    ordered("BuildingCount", s.minBuildingCount, s.maxBuildingCount, defaults.minBuildingCount,
            defaults.maxBuildingCount);
    ordered("FarmCount", s.minFarmCount, s.maxFarmCount, defaults.minFarmCount, defaults.maxFarmCount);
    // A reversed pair falls back to 0 and 0 here, so PlanRegion plans no village.
    ordered("VillagesPerRegion", s.minVillagesPerRegion, s.maxVillagesPerRegion, 0.0f, 0.0f);
    ordered("SaplingGrowTime", s.minSaplingGrowTime, s.maxSaplingGrowTime, defaults.minSaplingGrowTime,
            defaults.maxSaplingGrowTime);
    ordered("CropGrowTime", s.minCropGrowTime, s.maxCropGrowTime, defaults.minCropGrowTime,
            defaults.maxCropGrowTime);
    // A building that names a missing group would index past the list.
    std::erase_if(s.buildings, [&](const VillageEntry& entry) {
        // With two groups, 0 and 1 pass and 2 is left out. An entry without isGroup may carry any
        // number, since PlaceBuilding reads group only for group entries.
        if (!entry.isGroup || entry.group < static_cast<std::int32_t>(s.structureGroups.size())) return false;
        errors.push_back(fmt::format("{}: a building names structure group {} of {}; entry left out",
                                     fileName, entry.group, s.structureGroups.size()));
        return true;
    });
    // Tested after the removal above, which can empty the buildings list. PlaceBuilding and
    // PlaceFarm index these lists with a weighted pick, so an empty one must stop villages from
    // being planned. A file that already sets the maximum to 0 gets no message.
    if (s.buildings.empty() || s.farms.empty()) {
        if (s.maxVillagesPerRegion > 0.0f)
            errors.push_back(
                fmt::format("{}: needs at least one building and one farm; no villages", fileName));
        s.minVillagesPerRegion = s.maxVillagesPerRegion = 0.0f;
    }
    for (const std::string& line : errors) engine::Debug::LogError(line);
    return s;
}

// State of one SpawnVillage call. It refers to the caller's chunk, writer and random, so it must
// not outlive that call.
struct VillageBuilder::Village {
    Chunk& chunk;
    DecorationWriter& writer;
    GameRandom& random;
    const StructureData* structures;
    std::vector<Weight> buildingWeights;
    std::vector<Weight> farmWeights;
    std::unordered_map<std::int64_t, std::vector<std::int32_t>> shapedGround;

    std::int32_t FloorLength(StructureKind kind) const {
        if (structures == nullptr || static_cast<int>(kind) <= 0 ||
            static_cast<int>(kind) >= StructureKindCount)
            return 0;
        return structures->floorLengths[static_cast<std::size_t>(kind)];
    }
    void Place(StructureKind kind, std::int32_t x, std::int32_t y, std::int32_t z) {
        if (structures != nullptr) structures->PlaceStructure(kind, writer, BlockPosition(x, y, z));
    }
    // World ground of a chunk-local column: this chunk's own, or the shaped ground of a neighbour,
    // never what a neighbour happens to hold at the moment.
    std::int32_t Ground(std::int32_t x, std::int32_t z) {
        const std::int32_t w = ChunkRegistry::chunkWidth;
        if (x >= 0 && x < w && z >= 0 && z < w) return writer.Ground(x, z);
        // FloorDiv and FloorMod keep negative columns in the right chunk: with a width of 16, x =
        // -3 gives chunk -1 and column 13, where plain division would give chunk 0.
        const std::int32_t dx = ChunkMaths::FloorDiv(x, w);
        const std::int32_t dz = ChunkMaths::FloorDiv(z, w);
        // Keyed by the offset from this village's chunk, so an entry is valid only for this
        // village. Paths ask for many columns of the same neighbour, and the cache has it shaped
        // once.
        const std::int64_t key = DecorationLedger::ChunkKey(dx, 0, dz);
        auto found = shapedGround.find(key);
        if (found == shapedGround.end())
            found = shapedGround
                        .emplace(key,
                                 TerrainGenerator::ShapedGround(chunk.indexX + dx * w, chunk.indexZ + dz * w))
                        .first;
        return found
            ->second[static_cast<std::size_t>(ChunkMaths::FloorMod(x, w) + ChunkMaths::FloorMod(z, w) * w)];
    }
};

void VillageBuilder::Awake() {
    Instance = this;
    // Settings filled in before Awake are kept; the file is read only when there are no buildings
    // yet.
    if (settings.buildings.empty())
        settings = VillageSettings::Load(std::string(KV_SOURCE_DIR) + "/assets/villages.json");
}

void VillageBuilder::OnDestroy() {
    // Another builder may have taken over Instance since, and its registration must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

// Plans are keyed by region without the seed, so this has to run before the same builder serves a
// world with another seed.
void VillageBuilder::Reset() {
    std::lock_guard guard(planLock);
    villageChunksByRegion.clear();
}

// Seeds its own generator, so the same seed and region give the same list in whatever order
// regions are asked for. Adding or reordering draws would move the villages.
std::vector<BlockPosition> VillageBuilder::PlanRegion(std::int32_t worldSeed,
                                                      const BlockPosition& region) const {
    GameRandom random(GameData::RegionSeed(worldSeed, region.x(), region.z(), PlanSeedFactor));
    const float r = static_cast<float>(random.NextDouble());
    // A range of 0 to 2 with r 0.6 gives 1.2 and so one village; r 0.4 gives none.
    const auto n = static_cast<std::int32_t>(
        std::floor(Mathf::Lerp(settings.minVillagesPerRegion, settings.maxVillagesPerRegion, r)));
    std::vector<BlockPosition> chunks;
    const std::int32_t size = ChunkRegistry::RegionSize();
    for (std::int32_t v = 0; v < n; ++v) {
        // Both coordinates lie in 0 to size - 1 whatever the region, and are later matched with a
        // chunk's chunkIndex. The same chunk can be drawn twice; it is then listed twice but is
        // still one village chunk.
        const std::int32_t x = random.Next(size);
        const std::int32_t z = random.Next(size);
        chunks.emplace_back(x, GroundRow(), z);
    }
    return chunks;
}

// The lock is released while the plan is computed. Two threads may therefore plan the same region;
// both get the same list, and try_emplace keeps the first.
void VillageBuilder::CalculateForRegion(const BlockPosition& region, std::int32_t worldSeed) {
    BlockPosition key = region;
    {
        std::lock_guard guard(planLock);
        if (villageChunksByRegion.contains(key.GetKey())) return;
    }
    std::vector<std::int64_t> keys;
    for (BlockPosition chunk : PlanRegion(worldSeed, region)) keys.push_back(chunk.GetKey());
    std::lock_guard guard(planLock);
    villageChunksByRegion.try_emplace(key.GetKey(), std::move(keys));
}

std::vector<BlockPosition> VillageBuilder::PlannedChunks(const BlockPosition& region,
                                                         std::int32_t worldSeed) {
    CalculateForRegion(region, worldSeed);
    return PlanRegion(worldSeed, region);
}

bool VillageBuilder::CheckIfCanSpawnVillage(const Chunk& chunk, std::int32_t worldSeed) {
    // Must run before the guard below, because it takes planLock itself.
    CalculateForRegion(chunk.regionIndex, worldSeed);
    BlockPosition region = chunk.regionIndex;
    BlockPosition index = chunk.chunkIndex;
    std::lock_guard guard(planLock);
    const auto found = villageChunksByRegion.find(region.GetKey());
    // A Reset on another thread can clear the plan between the two locks.
    if (found == villageChunksByRegion.end()) return false;
    return std::find(found->second.begin(), found->second.end(), index.GetKey()) != found->second.end();
}

// The refusals come before this function sets any block, so a false result leaves the chunk as it
// was. One number has been drawn from random by then.
bool VillageBuilder::SpawnVillage(Chunk& chunk, DecorationWriter& writer, GameRandom& random) {
    Village village{chunk, writer, random, StructureData::Instance, {}, {}, {}};
    // Only-once weights belong to this village: the next village starts from the authored ones.
    for (const VillageEntry& entry : settings.buildings)
        village.buildingWeights.push_back({entry.percentage});
    for (const VillageEntry& entry : settings.farms) village.farmWeights.push_back({entry.percentage});
    farmSlots.clear();
    claimedFarmSlots.clear();
    buildingsPlaced = 0;

    // One value drives all the sizes, so a village with many buildings also tends to get many
    // farms and long, wide paths.
    const float a = settings.villageSizeCurve.Evaluate(static_cast<float>(random.NextDouble()));
    const std::int32_t buildings = Lerp(settings.minBuildingCount, settings.maxBuildingCount, a);
    const std::int32_t farms = Lerp(settings.minFarmCount, settings.maxFarmCount, a);
    const std::int32_t pathWidth = Lerp(settings.minPathWidth, settings.maxPathWidth, a);
    const std::int32_t pathLength =
        Lerp(settings.minFoundationPathLength, settings.maxFoundationPathLength, a);

    const std::int32_t h = ChunkRegistry::chunkWidth / 2;
    const std::int32_t ground = village.Ground(h, h);
    if (ground < 0) {
        engine::Debug::LogWarning(
            fmt::format("Village of chunk {} has no ground at its centre; not built", chunk.ToString()));
        return false;
    }
    // Ground gives a world height, while the writer and Place take rows local to the chunk.
    const std::int32_t y0 = ground - chunk.indexY;
    if (const std::int32_t sea = TerrainGenerator::Shape().seaLevel;
        ground <= sea || IsWater(writer.Get(h, y0, h))) {
        engine::Debug::LogWarning(
            fmt::format("Village of chunk {} has water or ground at sea level at its centre; not built",
                        chunk.ToString()));
        return false;
    }
    village.Place(settings.centralStructure, h, y0, h);
    const std::int32_t c = village.FloorLength(settings.centralStructure) / 2;
    LayPath(village, h, y0, h + c, pathWidth, pathLength, FaceDirection::Front);
    LayPath(village, h, y0, h - c, pathWidth, pathLength, FaceDirection::Back);
    LayPath(village, h + c, y0, h, pathWidth, pathLength, FaceDirection::Right);
    LayPath(village, h - c, y0, h, pathWidth, pathLength, FaceDirection::Left);

    struct Site {
        std::int32_t x, z;
        FaceDirection facing;
    };
    // Distances here count from the centre, while paths start c further out: with pathLength 20
    // and c 4 the Front path covers h + 4 to h + 23, and its building is centred on h + 20. Each
    // site faces back toward the centre.
    const Site sites[] = {{h + pathLength, h, FaceDirection::Left},
                          {h - pathLength, h, FaceDirection::Right},
                          {h, h + pathLength, FaceDirection::Back},
                          {h, h - pathLength, FaceDirection::Front}};
    std::int32_t remaining = buildings;
    for (std::int32_t pass = 0; pass < 5 && remaining > 0; ++pass) {
        // A count of 3 fills the first three sites and leaves remaining at -1, which ends the
        // loop.
        for (std::int32_t k = 0; k < 4 && k < remaining; ++k)
            PlaceBuilding(village, sites[k].x, y0 + 1, sites[k].z, sites[k].facing);
        remaining -= 4;
        if (remaining >= 1) {
            engine::Debug::LogError(fmt::format("Restart: {}", remaining));
            if (pass == 4) engine::Debug::LogError(fmt::format("Overflow: {}", remaining));
        }
    }
    // Slots are only used up from here on, so after one failure every later try would fail too.
    for (std::int32_t f = 0; f < farms; ++f) {
        if (!PlaceFarm(village)) break;
    }
    return true;
}

// Lays a strip at the fixed row y and adapts each column's ground to it. Right and Left run along
// x, other directions along z; Left and Back step toward the negative side.
void VillageBuilder::LayPath(Village& village, std::int32_t x, std::int32_t y, std::int32_t z,
                             std::int32_t width, std::int32_t length, FaceDirection direction) {
    const std::int32_t hw = static_cast<std::int32_t>(std::floor(static_cast<float>(width) * 0.5f));
    const BlockType path = settings.pathBlock;
    const std::int32_t chunkBottom = village.chunk.indexY;
    // With y 10 and ground at local row 13, rows 10 to 12 are cleared; with ground at 7, rows 9
    // and 8 are filled with path. Without ground, only row y is paved.
    auto column = [&](std::int32_t cx, std::int32_t cz) {
        const std::int32_t g = village.Ground(cx, cz);
        if (g >= 0) {
            const std::int32_t local = g - chunkBottom;
            for (std::int32_t yy = y; yy <= local - 1; ++yy) {
                village.writer.Set(cx, yy, cz, BlockType::Air, true);
                RemoveAttached(village, cx, yy, cz);
            }
            for (std::int32_t yy = y - 1; yy >= local + 1; --yy) village.writer.Set(cx, yy, cz, path, true);
        }
        // Comes after the clearing, which has set row y to air where the ground is higher.
        village.writer.Set(cx, y, cz, path, true);
        RemoveAttached(village, cx, y, cz);
    };
    if (direction == FaceDirection::Right || direction == FaceDirection::Left) {
        const std::int32_t s = direction == FaceDirection::Left ? -1 : 1;
        for (std::int32_t i = 0; i < width; ++i)
            for (std::int32_t j = 0; j < length; ++j) column(x - hw + j * s, z - hw + i);
    } else {
        const std::int32_t s = direction == FaceDirection::Back ? -1 : 1;
        for (std::int32_t i = 0; i < length; ++i)
            for (std::int32_t j = 0; j < width; ++j) column(x - 2 * hw + j, z + i * s);
    }
}

void VillageBuilder::RemoveAttached(Village& village, std::int32_t x, std::int32_t y, std::int32_t z) {
    // As a block change with removal takes them: a decoration or a standing torch on top, a
    // torch hanging below, wall torches on the sides. Only cells of the village's own chunk: a
    // neighbour's cells hold what has generated so far, which would make paths order-dependent.
    DecorationWriter& writer = village.writer;
    // Contains comes first, so a cell of another chunk is never read.
    auto isTorch = [&](std::int32_t nx, std::int32_t ny, std::int32_t nz) {
        return writer.Contains(nx, ny, nz) &&
               BlockDatabase::Definition(writer.Get(nx, ny, nz)).groupType == ItemGroup::Torches;
    };
    auto remove = [&](std::int32_t nx, std::int32_t ny, std::int32_t nz) {
        writer.Set(nx, ny, nz, BlockType::Air, true);
    };
    if (writer.Contains(x, y + 1, z)) {
        const BlockType above = writer.Get(x, y + 1, z);
        // A torch above goes only if it stands on this cell; one that faces sideways is held by
        // another block and stays. Anything else above goes if it is a decoration.
        if (isTorch(x, y + 1, z)
                ? writer.Facing(x, y + 1, z) == FaceDirection::Top
                : !Block::IsEmptyType(above) && BlockDatabase::Definition(above).isDecoration)
            remove(x, y + 1, z);
    }
    // Facing codes as stored: -1 is a torch hanging from a ceiling.
    constexpr auto Hanging = static_cast<FaceDirection>(-1);
    if (isTorch(x, y - 1, z)) {
        const FaceDirection facing = writer.Facing(x, y - 1, z);
        if (facing == FaceDirection::Bottom || facing == Hanging) remove(x, y - 1, z);
    }
    struct Side {
        std::int32_t dx, dz;
        FaceDirection facing;
    };
    // A wall torch's facing points away from the block that holds it: the one at x + 1 belongs to
    // this cell only if it faces Right. With another facing it hangs on a different block.
    static constexpr Side Sides[] = {{1, 0, FaceDirection::Right},
                                     {-1, 0, FaceDirection::Left},
                                     {0, 1, FaceDirection::Front},
                                     {0, -1, FaceDirection::Back}};
    for (const Side& side : Sides) {
        if (isTorch(x + side.dx, y, z + side.dz) && writer.Facing(x + side.dx, y, z + side.dz) == side.facing)
            remove(x + side.dx, y, z + side.dz);
    }
}

void VillageBuilder::PlaceBuilding(Village& village, std::int32_t x, std::int32_t y, std::int32_t z,
                                   FaceDirection facing) {
    const auto i =
        static_cast<std::size_t>(MathUtility::WeightedPick(village.buildingWeights, village.random));
    const VillageEntry& entry = settings.buildings[i];
    StructureKind kind = entry.structure;
    if (entry.isGroup)
        kind = settings.structureGroups[static_cast<std::size_t>(entry.group)]
                   .data[static_cast<std::size_t>(facing)];
    if (entry.onlyOnce) village.buildingWeights[i].percentage = 0.0f;
    const std::int32_t hf = village.FloorLength(kind) / 2;
    // ox and oz lead from the building's centre to an edge or corner, sx and sz point outward from
    // there, and number identifies the place for the whole village.
    struct Slot {
        std::int32_t ox, oz, sx, sz, number;
    };
    auto record = [&](std::initializer_list<Slot> slots) {
        for (const Slot& s : slots)
            RecordFarmSlot(BlockPosition(x + s.ox, y, z + s.oz), s.sx, s.sz, s.number);
    };
    // The side toward the village centre, where the path arrives, gets no slot. Neighbouring sites
    // share numbers: 6 is the -z side of the Left-facing building and the +x side of the
    // Front-facing one, both in the same corner of the village, so only the first to ask gets it.
    // With all four sites filled there are twelve slots, 0 to 11.
    switch (facing) {
        case FaceDirection::Right:
            record({{-hf, 0, -1, 0, 0},
                    {0, -hf, 0, -1, 1},
                    {0, hf, 0, 1, 2},
                    {-hf, -hf, -1, -1, 3},
                    {-hf, hf, -1, 1, 4}});
            break;
        case FaceDirection::Left:
            record({{hf, 0, 1, 0, 5},
                    {0, -hf, 0, -1, 6},
                    {0, hf, 0, 1, 7},
                    {hf, -hf, 1, -1, 8},
                    {hf, hf, 1, 1, 9}});
            break;
        case FaceDirection::Front:
            record({{0, -hf, 0, -1, 11},
                    {hf, 0, 1, 0, 6},
                    {-hf, 0, -1, 0, 1},
                    {hf, -hf, 1, -1, 8},
                    {-hf, -hf, -1, -1, 3}});
            break;
        case FaceDirection::Back:
            record({{0, hf, 0, 1, 10},
                    {hf, 0, 1, 0, 7},
                    {-hf, 0, -1, 0, 2},
                    {hf, hf, 1, 1, 9},
                    {-hf, hf, -1, 1, 4}});
            break;
        default:
            break;
    }
    village.Place(kind, x, y, z);
    ++buildingsPlaced;
}

// The first building to claim a number fixes the position. A second pass over the sites finds its
// numbers taken and adds nothing.
void VillageBuilder::RecordFarmSlot(const BlockPosition& position, std::int32_t stepX, std::int32_t stepZ,
                                    std::int32_t slot) {
    if (std::find(claimedFarmSlots.begin(), claimedFarmSlots.end(), slot) != claimedFarmSlots.end()) return;
    farmSlots.push_back({position, stepX, stepZ});
    claimedFarmSlots.push_back(slot);
}

bool VillageBuilder::PlaceFarm(Village& village) {
    // More farms than free slots: the rest are not placed.
    if (farmSlots.empty()) return false;
    const auto i = static_cast<std::size_t>(MathUtility::WeightedPick(village.farmWeights, village.random));
    if (settings.farms[i].onlyOnce) village.farmWeights[i].percentage = 0.0f;
    const StructureKind kind = settings.farms[i].structure;
    const std::int32_t f = village.FloorLength(kind);
    const auto s = static_cast<std::size_t>(village.random.Next(static_cast<std::int32_t>(farmSlots.size())));
    const FarmSlot slot = farmSlots[s];
    // Puts the farm just outside the building's edge: floor length 9 moves the centre 4 + 1 = 5
    // blocks out, so a farm reaching 4 back from its centre starts one block past the edge. A
    // corner slot moves by this on both axes.
    village.Place(kind, slot.position.x() + slot.stepX * (f / 2 + 1), slot.position.y(),
                  slot.position.z() + slot.stepZ * (f / 2 + 1));
    // Erased so that no later farm draws the same slot.
    farmSlots.erase(farmSlots.begin() + static_cast<std::ptrdiff_t>(s));
    return true;
}

}  // namespace Kestrovan::Generators
