/*
 * Builds villages in small test worlds and checks the buildings, farm slots, paths and plans that
 * result. Most tests fill flat ground, install one-block structures, let SpawnVillage write
 * through a DecorationWriter under the ledger's lock, and then read the world, the builder or the
 * captured log. The planning tests build nothing: they compare the chunks chosen for a seed and
 * region, and check that CalculateForRegion keeps a plan which CheckIfCanSpawnVillage then
 * consults until Reset. Fixed seeds and equal minimum and maximum settings keep the outcomes
 * repeatable.
 */
#include "generation/decoration/VillageBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "BuildPaths.h"
#include "blocks/ItemGroup.h"
#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "generation/decoration/DecorationLedger.h"
#include "generation/decoration/DecorationWriter.h"
#include "generation/structures/StructureData.h"
#include "generation/structures/StructureFile.h"
#include "saving/GameData.h"

namespace Kestrovan::Generators {
namespace {

using KestrovanTest::ChunkWorld;

// Above sea level: a village on lower ground is not built.
constexpr std::int32_t GroundY = 90;

// A one-cell structure of the given block on a floor of 3, for every kind.
class TinyStructures {
public:
    // Writes the files before Load reads them. The folder is named after the process, so only one
    // TinyStructures may be alive at a time: a second would share the folder and lose it when the
    // first is destroyed.
    TinyStructures()
        : folder(std::filesystem::temp_directory_path() / ("kv_village_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        // Every kind from 1 on gets a file, so whichever structure a village picks has data, and
        // no missing-data error mixes with the log lines that the tests compare.
        for (int k = 1; k < StructureKindCount; ++k) {
            StructureCells cells;
            cells.floorLength = 3;
            cells.width = 16;
            cells.layers = 1;
            cells.blocks.assign(256, BlockType::Air);
            cells.facings.assign(256, FaceDirection::Top);
            cells.blocks[0] = BlockType::Cobblestone;
            const auto bytes = StructureFile::Encode(cells);
            std::ofstream out(folder / std::string(StructureKindName(static_cast<StructureKind>(k))),
                              std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        data.Load(folder.string());
    }
    ~TinyStructures() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    StructureData data;
    // Holds a pointer to data and must stay declared after it: members are destroyed in reverse
    // order, so instance goes while data still exists.
    KestrovanTest::ScopedInstance<StructureData> instance{&data};
};

// Equal minimum and maximum for each count, width and length leave nothing for the random draws to
// vary, so the tests can state exact numbers.
VillageSettings Small(std::int32_t buildings, std::int32_t farms) {
    VillageSettings s;
    s.centralStructure = StructureKind::SpiralSteps;
    // The only entry, with all of the weight, so every pick gives it. The fields are the
    // structure, whether it is a group, the group's index, the weight and whether it may appear
    // only once.
    s.buildings = {{StructureKind::WeirdHutFront, false, 0, 1.0f, false}};
    s.farms = {{StructureKind::SmallFarm, false, 0, 1.0f, false}};
    s.minBuildingCount = s.maxBuildingCount = buildings;
    s.minFarmCount = s.maxFarmCount = farms;
    s.minPathWidth = s.maxPathWidth = 1;
    s.minFoundationPathLength = s.maxFoundationPathLength = 4;
    return s;
}

struct VillageArea {
    VillageArea() {
        // The upper bound of FillLayers is not filled: stone takes 0 to 89 and the grass is the
        // single layer at 90.
        world.FillLayers(0, GroundY, BlockType::Stone);
        world.FillLayers(GroundY, GroundY + 1, BlockType::Grass);
    }
    // Each call starts with an empty ledger and the same seed, so the result depends on the
    // settings and the ground alone. The lock is taken before the writer is made and, as locals
    // are destroyed in reverse order, is released after the writer is gone.
    bool Spawn(VillageBuilder& builder) {
        Chunk& chunk = world.At(0, 0);
        DecorationLedger ledger;
        auto guard = ledger.Lock();
        DecorationWriter writer(chunk, ledger, true);
        GameRandom random(5);
        return builder.SpawnVillage(chunk, writer, random);
    }
    ChunkWorld world;
    TinyStructures structures;
};

TEST(VillageBuilder, BuildingsGoInPassesOfFourSitesAndOverflowAfterFive) {
    struct Case {
        std::int32_t buildings;
        std::int32_t placed;
        std::vector<std::string> logged;
    };
    // A pass fills four sites, and a restart logs what is still to place. For 25 buildings the
    // five passes leave 21, 17, 13, 9 and 5; after the fifth no further pass follows, so 5
    // overflow and 5 * 4 = 20 stand.
    const Case cases[] = {
        {4, 4, {}},
        {6, 6, {"Restart: 2"}},
        {25, 20, {"Restart: 21", "Restart: 17", "Restart: 13", "Restart: 9", "Restart: 5", "Overflow: 5"}}};
    for (const Case& c : cases) {
        engine::LogCapture capture;
        VillageArea area;
        VillageBuilder builder;
        builder.settings = Small(c.buildings, 0);
        ASSERT_TRUE(area.Spawn(builder));
        EXPECT_EQ(builder.BuildingsPlaced(), c.placed) << c.buildings;
        // Compares all error lines in their order, so an unexpected error from the setup or the
        // builder fails the test too.
        std::vector<std::string> logged;
        for (const auto& entry : capture.Entries())
            if (entry.level == engine::LogLevel::Error) logged.push_back(entry.text);
        EXPECT_EQ(logged, c.logged) << c.buildings;
    }
}

TEST(VillageBuilder, FarmSlotsAreClaimedOnceAndSurplusFarmsAreNotPlaced) {
    // One building opens 5 slots, while four open 12 and not 4 * 5 = 20, because a slot is claimed
    // once. No farms are asked for here, since each placed farm uses up a slot and would lower the
    // count.
    for (const auto& [buildings, slots] : {std::pair{1, 5u}, std::pair{4, 12u}}) {
        VillageArea area;
        VillageBuilder builder;
        builder.settings = Small(buildings, 0);
        area.Spawn(builder);
        EXPECT_EQ(builder.FarmSlots().size(), slots) << buildings;
    }
    // Twenty farms for five slots: five are placed, the rest are not, and nothing breaks.
    VillageArea area;
    VillageBuilder builder;
    builder.settings = Small(1, 20);
    EXPECT_TRUE(area.Spawn(builder));
    // An empty list shows that all five slots were used. The fifteen farms left over do not make
    // SpawnVillage fail.
    EXPECT_TRUE(builder.FarmSlots().empty());
}

// A chunk one layer up (64 high), so local and world heights differ, with grass at 90 and a
// knoll at (7, 91..93, 11) inside the path toward Front; the village has paths of width 3 only.
struct PathArea {
    PathArea() {
        world.FillLayers(0, 90, BlockType::Stone);
        world.FillLayers(90, 91, BlockType::Grass);
        for (std::int32_t y = 91; y <= 93; ++y)
            world.SetWorldBlock(chunk.indexX + 7, y, chunk.indexZ + 11, BlockType::Stone);
    }
    bool Spawn() {
        VillageBuilder builder;
        // No buildings and no farms: apart from the centre, only the paths change the ground.
        builder.settings = Small(0, 0);
        builder.settings.minPathWidth = builder.settings.maxPathWidth = 3;
        DecorationLedger ledger;
        auto guard = ledger.Lock();
        DecorationWriter writer(chunk, ledger, true);
        GameRandom random(5);
        return builder.SpawnVillage(chunk, writer, random);
    }
    // With chunks 64 high and the centre one layer up, the chunk's indexY is 64, so the grass at
    // world height 90 is local height 26. In a chunk at the bottom layer both heights would be
    // equal and a mix-up would not show.
    KestrovanTest::ChunkWorld world{KestrovanTest::ChunkWorldOptions{
        .chunkHeight = 64, .meshCount = 4, .centre = BlockPosition(0, 1, 0)}};
    TinyStructures structures;
    // Refers into world, so it must stay declared after it. The constructor body may use both, as
    // all members exist by then.
    Chunk& chunk = world.At(0, 0);
};

// The paths compare local heights with local heights.
TEST(VillageBuilder, PathsCoverTheirStripsAndLevelTheGroundInLocalHeights) {
    PathArea area;
    ChunkWorld& world = area.world;
    const Chunk& chunk = area.chunk;
    ASSERT_TRUE(area.Spawn());
    auto at = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        return world.GetWorldBlock(chunk.indexX + x, y, chunk.indexZ + z);
    };
    // Toward Front from (8, y, 9) (the centre's floor of 3 reaches one block): x 6..8, z 9..12.
    for (const auto& [x, z] : {std::pair{6, 10}, std::pair{8, 10}, std::pair{6, 12}, std::pair{7, 9}})
        EXPECT_EQ(at(x, 90, z), BlockType::Gravel) << x << "," << z;
    // The columns just outside the strip on either side and past its end. The path is 4 long from
    // z 9, so 12 is its last row and 13 stays grass.
    for (const auto& [x, z] : {std::pair{5, 10}, std::pair{9, 10}, std::pair{7, 13}})
        EXPECT_EQ(at(x, 90, z), BlockType::Grass) << x << "," << z;
    // The path clears two blocks above its surface, 91 and 92. The knoll is three high, and its
    // top block at 93 stays.
    EXPECT_EQ(at(7, 91, 11), BlockType::Air);
    EXPECT_EQ(at(7, 92, 11), BlockType::Air);
    EXPECT_EQ(at(7, 93, 11), BlockType::Stone);
}

// Clearing and surfacing take what stands on, hangs from or leans against the changed block.
TEST(VillageBuilder, PathsTakeTheTorchesAndDecorationsAttachedToWhatTheyChange) {
    PathArea area;
    ChunkWorld& world = area.world;
    Chunk& chunk = area.chunk;
    // The block definitions decide what counts as attached: Torch through its group and
    // GrassDecoration through its flag. Both are set before the village is built.
    world.Definition(BlockType::Torch).groupType = ItemGroup::Torches;
    world.Definition(BlockType::GrassDecoration).isDecoration = true;
    struct Case {
        std::int32_t x, y, z;
        BlockType type;
        // The side facing away from the support. Right is +x, so the torch at (9, 90, 10) hangs on
        // (8, 90, 10), a surface block. A decoration goes with the block below it whatever its
        // facing, as the one facing Front shows.
        FaceDirection facing;
        bool removed;
    };
    // The path toward Front covers x 6..8, z 9..12 at height 90.
    const Case cases[] = {
        {7, 91, 10, BlockType::Torch, FaceDirection::Top, true},              // standing on the surface
        {6, 91, 12, BlockType::GrassDecoration, FaceDirection::Front, true},  // decoration on the surface
        {9, 90, 10, BlockType::Torch, FaceDirection::Right, true},  // on the side of a surface block
        {8, 92, 11, BlockType::Torch, FaceDirection::Right, true},  // on the side of a cleared block
        {7, 94, 11, BlockType::Torch, FaceDirection::Top, true},    // on the knoll, cleared below it
        {9, 90, 11, BlockType::Torch, FaceDirection::Top, false},   // beside, but not attached
        {7, 91, 13, BlockType::Torch, FaceDirection::Top, false},   // beyond the path's end
    };
    // Sets the chunk's arrays directly, so placing the torches does not go through the
    // block-setting methods. The index takes a local height: 91 becomes 91 - 64 = 27.
    for (const Case& c : cases) {
        const auto index = static_cast<std::size_t>(Chunk::ConvertBlockIndex(c.x, c.y - chunk.indexY, c.z));
        chunk.blocks.Set(index, c.type);
        chunk.blockDirections.Set(index, c.facing);
    }
    ASSERT_TRUE(area.Spawn());
    for (const Case& c : cases) {
        const BlockType now = world.GetWorldBlock(chunk.indexX + c.x, c.y, chunk.indexZ + c.z);
        EXPECT_EQ(now, c.removed ? BlockType::Air : c.type) << c.x << "," << c.y << "," << c.z;
    }
}

TEST(VillageBuilder, OnlyOnceWeightsBelongToOneVillage) {
    // Entry 1 may appear once per village; entry 0 weighs nothing, so a second pick gives it.
    VillageSettings settings = Small(4, 0);
    settings.buildings = {{StructureKind::StoneHill, false, 0, 0.0f, false},
                          {StructureKind::WeirdHutFront, false, 0, 1.0f, true}};
    VillageBuilder builder;
    builder.settings = settings;
    // The same builder serves both villages, each in a fresh world, so what carries over from the
    // first to the second can only be the builder's own state.
    for (int village = 0; village < 2; ++village) {
        VillageArea area;
        area.Spawn(builder);
        // Using up an entry must not be written back into the settings. If it were, entry 1 would
        // already weigh nothing when the second village starts.
        EXPECT_EQ(builder.settings.buildings[1].percentage, 1.0f);
    }
}

TEST(VillageBuilder, PlanDependsOnSeedAndRegionAndIsMadeOnce) {
    VillageBuilder builder;
    builder.settings = Small(1, 0);
    builder.settings.minVillagesPerRegion = 1.0f;
    builder.settings.maxVillagesPerRegion = 3.0f;
    // PlanRegion gives its result without needing a stored plan: the same seed and region give the
    // same chunks in the same order. With a minimum of 1 the list cannot be empty.
    const auto first = builder.PlanRegion(7, BlockPosition(0, 0, 0));
    EXPECT_EQ(builder.PlanRegion(7, BlockPosition(0, 0, 0)), first);
    EXPECT_GE(first.size(), 1u);
    bool differs = false;
    // One differing seed among five is enough, because two seeds may happen to choose the same
    // chunks.
    for (std::int32_t seed = 1; seed < 6 && !differs; ++seed)
        differs = builder.PlanRegion(seed, BlockPosition(0, 0, 0)) != first;
    EXPECT_TRUE(differs);

    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    const BlockPosition region = chunk.regionIndex;
    builder.CalculateForRegion(region, 7);
    const auto planned = builder.PlannedChunks(region, 7);
    // The plan comes from the seed handed in.
    EXPECT_EQ(planned, builder.PlanRegion(7, region));
    // Whether this chunk is in the plan depends on the seed, so the expected answer is taken from
    // the plan and not written down as true or false.
    bool inPlan = false;
    for (const BlockPosition& p : planned) inPlan = inPlan || p == chunk.chunkIndex;
    EXPECT_EQ(builder.CheckIfCanSpawnVillage(chunk, 7), inPlan);
    builder.settings.maxVillagesPerRegion = 0.0f;
    // The region already has a plan, so this call keeps it. Planning again with a maximum of 0
    // would drop the villages and change the answer for a planned chunk.
    builder.CalculateForRegion(region, 7);
    EXPECT_EQ(builder.CheckIfCanSpawnVillage(chunk, 7), inPlan);
    builder.Reset();
    // Without a stored plan no chunk may get a village; the check does not plan the region by
    // itself.
    EXPECT_FALSE(builder.CheckIfCanSpawnVillage(chunk, 7));
}

TEST(VillageBuilder, AVillageOnWaterOrAtSeaLevelIsSkippedWithOneLine) {
    struct Case {
        const char* name;
        std::int32_t groundY;  // top of the ground fill
        BlockType top;
        bool built;
    };
    // Two separate conditions: the ground must be above the sea level of 86, so 86 itself fails,
    // and its top must not be water, which fails even at 90.
    const Case cases[] = {{"land above the sea", 90, BlockType::Grass, true},
                          {"open water", 85, BlockType::Water, false},
                          {"land at sea level", 86, BlockType::Grass, false},
                          {"water above sea level", 90, BlockType::Water, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        ChunkWorld world;
        world.FillLayers(0, c.groundY, BlockType::Stone);
        world.FillLayers(c.groundY, c.groundY + 1, c.top);
        TinyStructures structures;
        VillageBuilder builder;
        builder.settings = Small(4, 1);
        Chunk& chunk = world.At(0, 0);
        DecorationLedger ledger;
        auto guard = ledger.Lock();
        DecorationWriter writer(chunk, ledger, true);
        GameRandom random(5);
        EXPECT_EQ(builder.SpawnVillage(chunk, writer, random), c.built);
        EXPECT_EQ(builder.BuildingsPlaced(), c.built ? 4 : 0);
        // Counts lines of every level, so the message is found however it is logged, and a second
        // one for the same village fails the test.
        std::size_t lines = 0;
        for (const auto& entry : capture.Entries())
            lines += entry.text.find("not built") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, c.built ? 0u : 1u);
        // Nothing of it is written on the water.
        if (!c.built) {
            // The chunk's middle column still has its top block, so the decision to skip falls
            // before the centre or a path is written there.
            EXPECT_EQ(world.GetWorldBlock(chunk.indexX + 8, c.groundY, chunk.indexZ + 8), c.top);
        }
    }
}

TEST(VillageBuilder, EveryRegionsPlanFollowsTheSeed) {
    VillageBuilder builder;
    builder.settings = Small(1, 0);
    // At least two villages per region, because two empty plans would compare equal and fail the
    // check below without saying anything about the seed.
    builder.settings.minVillagesPerRegion = 2.0f;
    builder.settings.maxVillagesPerRegion = 4.0f;
    // Region (0, -1) planned the same chunks for every seed, and region (0, 2) of seed 1 was
    // region (0, 0) of seed 3.
    std::vector<std::vector<BlockPosition>> plans;
    for (const std::int32_t seed : {1, 2, 3, 42, 123, 999})
        for (const BlockPosition& region :
             {BlockPosition(0, 0, 0), BlockPosition(0, 0, -1), BlockPosition(0, 0, 2)})
            plans.push_back(builder.PlanRegion(seed, region));
    // Six seeds and three regions make 18 plans, and each is compared with every later one, 153
    // pairs. This covers both the same region under two seeds and two regions across seeds.
    for (std::size_t a = 0; a < plans.size(); ++a)
        for (std::size_t b = a + 1; b < plans.size(); ++b) EXPECT_NE(plans[a], plans[b]) << a << " " << b;
}

TEST(VillageSettings, AuthoredVillagesLoadAndBadGroupsAreLeftOut) {
    engine::LogCapture capture;
    const VillageSettings authored =
        VillageSettings::Load(std::string(KV_SOURCE_DIR) + "/assets/villages.json");
    // Read before Parse, whose errors are added to the same capture.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(authored.buildings.empty());
    // The building entry points at group 3, but the text defines no groups, so the entry is
    // dropped. The farm's weight of 2 is above 1.
    const VillageSettings parsed = VillageSettings::Parse(R"({"buildings": [
        {"structure": "WeirdHutFront", "isGroup": true, "group": 3, "percentage": 1, "onlyOnce": false}],
        "farms": [{"structure": "SmallFarm", "percentage": 2}], "minVillagesPerRegion": 1, "maxVillagesPerRegion": 2})",
                                                          "villages.json");
    EXPECT_TRUE(parsed.buildings.empty());
    // The text asks for up to 2 villages per region, but the parsed settings hold 0, so settings
    // left without buildings ask for no villages.
    EXPECT_EQ(parsed.maxVillagesPerRegion, 0.0f);
    EXPECT_GE(capture.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace Kestrovan::Generators
