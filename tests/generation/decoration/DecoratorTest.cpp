/*
 * Decorates small worlds of grass over stone and checks that trees, ores and ground plants come
 * out the same whichever chunk is generated first. DecorationWorld sets up three by three columns
 * of two chunks and takes each through the steps of generation, where crowns may cross into chunks
 * that are done already or still to come. Results are read from block hashes and from the
 * decorator's own counters. The last case drives a DecorationLedger directly, to see that two
 * writes to one block settle alike in either order.
 */
#include "generation/decoration/Decorator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "generation/Biome.h"
#include "saving/GameData.h"

namespace Kestrovan::Generators {
namespace {

using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// Flat grass at world height 120 over stone, so crowns of the ground row reach the row above.
constexpr std::int32_t GroundY = 120;

// Makes a biome with one kind of tree and one kind of plant, so a test sets just the two
// densities. The decoration lists hold one entry each, all for the same plant. The tree levels run
// from 0 to 1000, so the ground height never rules a tree out.
Biomes::Biome Woodland(float treesPerChunk, float grassPerChunk) {
    Biomes::Biome biome;
    biome.type = Biomes::BiomeType::Forest;
    biome.minTreeLevel = 0;
    biome.maxTreeLevel = 1000;
    biome.treesPerChunk = treesPerChunk;
    biome.treeType = TreeType::Oak;
    biome.decorationTypes = {BlockType::GrassDecoration};
    biome.decorationUnderwater = {false};
    biome.decoratorSpawnCountPerChunk = {grassPerChunk};
    biome.minDecorationScale = {0.8f};
    biome.maxDecorationScale = {1.2f};
    biome.decortionScaleDistribution = {engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    return biome;
}

// Owns all that a decorated area needs: the chunks, up to two biomes and the decorator with its
// installed instance. Chunks keep pointers to the biome members, so an object of this type has to
// stay where it was built.
class DecorationWorld {
public:
    // With a second biome, neighbouring chunks alternate, so their crowns differ where they meet.
    explicit DecorationWorld(const Biomes::Biome& biome, const Biomes::Biome* other = nullptr)
        : world(ChunkWorldOptions{.layers = 2}), definition(biome), second(other ? *other : biome) {
        decorator.LoadAuthoredData(Decorator::DefaultAssetsFolder());
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            for (std::int32_t dz = -1; dz <= 1; ++dz) {
                for (std::int32_t dy = 0; dy < 2; ++dy) {
                    Chunk& chunk = world.At(dx, dz, dy);
                    // Tests for 0 and not for 1, because an odd negative sum leaves -1 in C++.
                    // Column (-1, 0) thus gets the second biome, as (1, 0) does, and the
                    // chequerboard holds on both sides of the centre.
                    chunk.biomeData.assign(16 * 16, (dx + dz) % 2 == 0 ? &definition : &second);
                }
            }
        }
        world.FillLayers(0, GroundY, BlockType::Stone);
        world.FillLayers(GroundY, GroundY + 1, BlockType::Grass);
    }

    // Generates the chunk as the terrain job would: the ground row decorates, the row above
    // only takes what reaches it.
    void Generate(std::int32_t dx, std::int32_t dz, std::int32_t dy) {
        Chunk& chunk = world.At(dx, dz, dy);
        // Decorating comes before finishing, and only the ground row is decorated. The flag is
        // cleared last, when the chunk's own work is done.
        if (dy == 0) decorator.Decorate(chunk);
        decorator.FinishChunk(chunk, dy == 0);
        chunk.terrainNeedsGenerated = false;
    }

    // Keyed by the chunk's name, so two worlds compare chunk by chunk and a mismatch shows where
    // it lies.
    std::map<std::string, std::uint64_t> Hashes() {
        std::map<std::string, std::uint64_t> hashes;
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            for (std::int32_t dz = -1; dz <= 1; ++dz)
                for (std::int32_t dy = 0; dy < 2; ++dy) {
                    const Chunk& chunk = world.At(dx, dz, dy);
                    std::uint64_t hash = 14695981039346656037ull;
                    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
                        // The steps of FNV-1a, fed whole values instead of single bytes. Each
                        // multiply carries the earlier blocks along, so the same blocks in other
                        // places give another hash.
                        hash = (hash ^ static_cast<std::uint64_t>(chunk.blocks[i])) * 1099511628211ull;
                        // Directions count as well, so two orders that agree on the blocks but
                        // turn one differently still fail.
                        hash = (hash ^ static_cast<std::uint64_t>(chunk.blockDirections[i])) * 1099511628211ull;
                    }
                    hashes[chunk.ToString()] = hash;
                }
        return hashes;
    }

    ChunkWorld world;
    Biomes::Biome definition;
    Biomes::Biome second;
    Decorator decorator;
    // Declared after the decorator, so it is destroyed first and the installed pointer does not
    // outlive what it points to.
    KestrovanTest::ScopedInstance<Decorator> instance{&decorator};
};

TEST(Decorator, AreaEndsIdenticalWhateverTheGenerationOrder) {
    const Biomes::Biome forest = Woodland(12.0f, 24.0f);
    Biomes::Biome spruces = Woodland(12.0f, 24.0f);
    spruces.treeType = TreeType::Spruce;
    struct Outcome {
        std::map<std::string, std::uint64_t> hashes;
        std::int64_t trees = 0;
        std::int64_t neighbourWrites = 0;
        std::int64_t coal = 0;
    };
    // One world at a time: each installs the chunk registry.
    auto run = [&](bool reversed) {
        DecorationWorld area(forest, &spruces);
        // Wide crowns, so the crowns of two neighbours meet inside a third chunk.
        for (TreeRow& row : area.decorator.trees.rows) row.minLeafRange = row.maxLeafRange = 10;
        if (!reversed) {
            for (std::int32_t dx = -1; dx <= 1; ++dx)
                for (std::int32_t dz = -1; dz <= 1; ++dz)
                    for (std::int32_t dy = 0; dy < 2; ++dy) area.Generate(dx, dz, dy);
        } else {
            // Reversed, and every upper chunk before the ground below it.
            for (std::int32_t dx = 1; dx >= -1; --dx)
                for (std::int32_t dz = 1; dz >= -1; --dz) area.Generate(dx, dz, 1);
            // The ground pass runs with x innermost, unlike the upper pass, so neighbours meet in
            // an order that is more than the forward one mirrored.
            for (std::int32_t dz = 1; dz >= -1; --dz)
                for (std::int32_t dx = 1; dx >= -1; --dx) area.Generate(dx, dz, 0);
        }
        const DecorationCounts& counts = area.decorator.Counts();
        // Copies the hashes and counters into plain values, as the world and its decorator end
        // with this call.
        return Outcome{area.Hashes(), counts.trees.load(), counts.neighbourWrites.load(),
                       counts.oreBlocks[static_cast<std::size_t>(BlockType::Coal)].load()};
    };
    const Outcome forward = run(false);
    const Outcome backward = run(true);
    EXPECT_EQ(forward.hashes, backward.hashes);
    // Guards against an empty success: without trees, writes across chunk borders and coal, equal
    // hashes would say nothing about order. More than 9 trees means more than one on average for
    // each of the nine ground chunks.
    EXPECT_GT(forward.trees, 9);
    EXPECT_GT(forward.neighbourWrites, 0);
    EXPECT_GT(forward.coal, 0);
    EXPECT_EQ(backward.neighbourWrites, forward.neighbourWrites);
}

// A budget authored per chunk: the mean over the columns, rounded up to whole attempts.
TEST(Decorator, DecorationBudgetIsThePerChunkValueRoundedUp) {
    // A fraction goes up to the next whole number, 2.5 to 3, while 3.0 must stay 3 and 0.0 must
    // stay 0, so adding one after truncating would fail.
    for (const auto& [budget, attempts] : {std::pair{2.5f, 3}, std::pair{3.0f, 3}, std::pair{0.0f, 0}}) {
        // A new world for each budget, so the counters start afresh.
        DecorationWorld area(Woodland(0.0f, budget));
        area.Generate(0, 0, 0);
        EXPECT_EQ(area.decorator.Counts().decorations.load(), attempts) << budget;
        EXPECT_EQ(area.decorator.Counts().trees.load(), 0);
    }
}

TEST(Decorator, OnlyTheGroundRowGetsMoreThanOres) {
    DecorationWorld area(Woodland(6.0f, 24.0f));
    // Calls Decorate directly, since Generate would skip it for the upper row and the test would
    // pass without trying anything.
    area.decorator.Decorate(area.world.At(0, 0, 1));
    EXPECT_EQ(area.decorator.Counts().trees.load(), 0);
    EXPECT_EQ(area.decorator.Counts().decorations.load(), 0);
    area.Generate(0, 0, 0);
    // Shows that this biome does grow trees, so the zero above comes from the row and not from the
    // settings.
    EXPECT_GT(area.decorator.Counts().trees.load(), 0);
}

TEST(Decorator, DecorationsOfScaleOneStillClearAReusedChunksOffset) {
    Biomes::Biome plain = Woodland(0.0f, 40.0f);
    // Equal minimum and maximum leave one possible scale, the one where a decorator might think
    // there is nothing to store.
    plain.minDecorationScale = {1.0f};
    plain.maxDecorationScale = {1.0f};
    DecorationWorld area(plain);
    Chunk& chunk = area.world.At(0, 0, 0);
    // What the chunk's last place left behind.
    for (std::int32_t x = 0; x < 16; ++x)
        for (std::int32_t z = 0; z < 16; ++z)
            chunk.offsetsAndScale.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, GroundY + 1, z)),
                                      glm::vec4(0.3f, 0.0f, 0.3f, 0.5f));
    area.Generate(0, 0, 0);
    std::int32_t seen = 0;
    for (std::int32_t x = 0; x < 16; ++x)
        for (std::int32_t z = 0; z < 16; ++z) {
            // Plants stand one block above the grass, the same layer that was filled with old
            // offsets above.
            const auto index = static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, GroundY + 1, z));
            if (chunk.blocks[index] != BlockType::GrassDecoration) continue;
            ++seen;
            // No offset and a scale of 1. If the write were skipped for plain plants, the old
            // (0.3, 0, 0.3, 0.5) would still be here.
            EXPECT_EQ(chunk.offsetsAndScale[index], glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
            EXPECT_EQ(chunk.blockDirections[index], FaceDirection::Front);
        }
    // The loop skips columns without a plant, so with none at all its checks would never run.
    EXPECT_GT(seen, 0);
}

TEST(DecorationLedger, CrossingWritesSettleTheSameInEitherOrder) {
    struct Write {
        std::int64_t source;
        BlockType type;
        bool overwrite;
    };
    // Leaves of two trees, trunks of two trees, a trunk through a crown.
    const std::pair<Write, Write> cases[] = {
        {{1, BlockType::OakLeaves, false}, {2, BlockType::SpruceLeaves, false}},
        {{1, BlockType::OakWood, true}, {2, BlockType::SpruceLog, true}},
        {{1, BlockType::OakLeaves, false}, {2, BlockType::SpruceLog, true}},
    };
    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    for (const auto& [a, b] : cases) {
        BlockType results[2];
        for (int order = 0; order < 2; ++order) {
            // Each order starts from an air block and a new ledger, so nothing remembered from the
            // previous run can decide the result.
            chunk.blocks.Set(0, BlockType::Air);
            DecorationLedger ledger;
            // Held for all the writes and for reading the block back. It is declared after the
            // ledger, so the lock is released before the ledger goes away.
            auto guard = ledger.Lock();
            // The range-for keeps the temporary vector alive for the whole loop.
            for (const Write& w : order == 0 ? std::vector{a, b} : std::vector{b, a}) {
                DecorationWrite write;
                write.type = w.type;
                // The key carries the source and whether the write may overwrite. These stay with
                // a write whichever order it comes in, unlike its time of arrival.
                write.key = {w.source, 0, w.overwrite};
                ledger.Apply(chunk, 99, write, true);
            }
            results[order] = chunk.blocks[0];
        }
        // Asks only that both orders agree, not which of the two writes wins.
        EXPECT_EQ(results[0], results[1]) << BlockTypeName(a.type) << " and " << BlockTypeName(b.type);
    }
}

}  // namespace
}  // namespace Kestrovan::Generators
