#include "generation/decoration/OreGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BuildPaths.h"
#include "engine/core/Debug.h"
#include "generation/decoration/GridCanvas.h"
#include "saving/GameData.h"

namespace Kestrovan::Generators {
namespace {

constexpr std::int32_t WorldHeight = 98;

TEST(OreGenerator, BandIsNormalisedOnTheGenerator) {
    struct Case {
        std::int32_t min, max, wantMin, wantMax;
    };
    const Case cases[] = {{40, 20, 20, 40},
                          {30, 30, 30, 31},
                          {WorldHeight - 1, WorldHeight - 1, WorldHeight - 2, WorldHeight - 1},
                          {10, 50, 10, 50}};
    for (const Case& c : cases) {
        OreGenerator g;
        g.minSpawnHeight = c.min;
        g.maxSpawnHeight = c.max;
        g.NormaliseBand(WorldHeight);
        EXPECT_EQ(g.minSpawnHeight, c.wantMin) << c.min << ".." << c.max;
        EXPECT_EQ(g.maxSpawnHeight, c.wantMax) << c.min << ".." << c.max;
    }
}

// A start on the chunk's bottom layer or at or above its top draws no x and z and no vein.
TEST(OreGenerator, AttemptsOutsideTheChunkDrawOnlyTheirHeight) {
    struct Case {
        std::int32_t height;  // band of one height
        bool vein;
    };
    const std::int32_t bottom = 32;
    const Case cases[] = {
        {bottom, false}, {bottom - 5, false}, {bottom + 32, false}, {bottom + 1, true}, {bottom + 31, true}};
    for (const Case& c : cases) {
        GridCanvas canvas(32, BlockType::Stone);
        OreGenerator g;
        g.amountToGenerate = 1;
        g.patchSize = 1.0f;
        g.minSpawnHeight = c.height;
        g.maxSpawnHeight = c.height + 1;
        GameRandom random(7);
        GameRandom reference(7);
        const std::int64_t placed = g.GenerateInChunk(canvas, bottom, 32, 32, 1000, random);
        reference.Next(1);
        if (c.vein) {
            reference.Next(32);
            reference.Next(32);
            for (int d = 0; d < 4; ++d) reference.NextDouble();
        }
        EXPECT_EQ(random.NextUInt(), reference.NextUInt()) << "height " << c.height;
        EXPECT_EQ(placed > 0, c.vein) << "height " << c.height;
    }
}

TEST(OreGenerator, PatchSizeGivesTheStepCountAndOnlyHostRockTurns) {
    struct Case {
        float patch;
        std::int32_t steps;
    };
    for (const Case c : {Case{0.0f, 0}, Case{1.0f, 1}, Case{1.5f, 2}, Case{6.0f, 6}}) {
        GridCanvas canvas(32, BlockType::Stone);
        OreGenerator g;
        g.ore = BlockType::Iron;
        g.patchSize = c.patch;
        GameRandom random(11);
        GameRandom reference(11);
        g.GenerateVein(canvas, 16, 16, 16, random);
        for (int d = 0; d < 1 + 3 * c.steps; ++d) reference.NextDouble();
        EXPECT_EQ(random.NextUInt(), reference.NextUInt()) << c.patch;
        EXPECT_EQ(canvas.writes.size(), static_cast<std::size_t>(c.steps)) << c.patch;
    }
    // Dirt is not the host rock: the walk goes on but turns nothing.
    GridCanvas dirt(32, BlockType::Dirt);
    OreGenerator g;
    g.patchSize = 5.0f;
    GameRandom random(3);
    EXPECT_EQ(g.GenerateVein(dirt, 16, 16, 16, random), 0);
    EXPECT_TRUE(dirt.writes.empty());
}

// Where the first step of a vein from (16, 16, 16) lands, drawn as the vein will draw it.
struct FirstStep {
    std::int32_t x, y, z;
};
FirstStep FirstStepOf(std::int64_t seed) {
    GameRandom copy(seed);
    const float angle = static_cast<float>(copy.NextDouble()) * 6.2831855f;
    const float s = std::sin(angle);
    return {static_cast<std::int32_t>(16.0f + std::cos(angle)), static_cast<std::int32_t>(16.0f + 0.5f * s),
            static_cast<std::int32_t>(16.0f + s)};
}

TEST(OreGenerator, FirstStepMovesOntoTheNearestCaveWall) {
    constexpr std::int64_t Seed = 5;
    const FirstStep s = FirstStepOf(Seed);
    OreGenerator g;
    g.ore = BlockType::Coal;
    g.patchSize = 1.0f;
    g.prioritiseCaveWalls = true;

    // In the air of a cave whose nearest rock is 3 blocks to +x: the ore goes there.
    GridCanvas cave(32, BlockType::Air);
    cave.Put(s.x + 3, s.y, s.z, BlockType::Stone);
    GameRandom random(Seed);
    EXPECT_EQ(g.GenerateVein(cave, 16, 16, 16, random), 1);
    EXPECT_EQ(cave.Get(s.x + 3, s.y, s.z), BlockType::Coal);

    // In rock 4 blocks from a cave at -z: 3 blocks toward it, the rock facing the cave.
    GridCanvas rock(32, BlockType::Stone);
    rock.Put(s.x, s.y, s.z - 4, BlockType::Air);
    GameRandom again(Seed);
    EXPECT_EQ(g.GenerateVein(rock, 16, 16, 16, again), 1);
    EXPECT_EQ(rock.Get(s.x, s.y, s.z - 3), BlockType::Coal);

    // Probes stop at the chunk's edge: what lies beyond is not read as a cave.
    GridCanvas small(s.x + 2, BlockType::Stone);
    GameRandom third(Seed);
    if (small.Contains(s.x, s.y, s.z)) {
        EXPECT_EQ(g.GenerateVein(small, 16, 16, 16, third), 1);
        EXPECT_EQ(small.Get(s.x, s.y, s.z), BlockType::Coal);
    }
}

TEST(OreTable, AuthoredOresLoadAndBadEntriesAreLeftOut) {
    engine::LogCapture capture;
    const auto authored = OreTable::Load(std::string(KV_SOURCE_DIR) + "/assets/ores.json");
    EXPECT_EQ(authored.size(), 4u);
    for (const OreGenerator& g : authored) {
        EXPECT_GE(g.minSpawnHeight, 3);
        EXPECT_LE(g.maxSpawnHeight, 97);
    }
    EXPECT_TRUE(capture.Count(engine::LogLevel::Error) == 0);

    const auto parsed = OreTable::Parse(R"({"oreGenerators": [
        {"ore": "Gold", "amountToGenerate": 3, "patchSize": 4, "minSpawnHeight": 40, "maxSpawnHeight": 20},
        {"ore": "Iron", "amountToGenerate": -1, "patchSize": 4, "minSpawnHeight": 5, "maxSpawnHeight": 20},
        {"ore": "Coal", "amountToGenerate": 3, "patchSize": 4, "minSpawnHeight": 5, "maxSpawnHeight": 20}]})",
                                        "ores.json");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].ore, BlockType::Coal);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace Kestrovan::Generators
