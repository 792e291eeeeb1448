/*
 * Builds small worlds of three by three columns, two chunks high, and checks that what trees and
 * grass leave in them does not depend on generation order, on a save between sessions or on ledger
 * regions leaving memory. DecorationWorld ties biomes, chunks and a decorator together: Generate
 * decorates and finishes one chunk, and Hashes reduces the area to values that two runs can
 * compare. Writes for a chunk that is not generated yet wait in the decorator's ledger. The last
 * tests drive that ledger and its file format directly.
 */
#include "generation/decoration/Decorator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Files.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "fixtures/TempDataFolder.h"
#include "generation/Biome.h"
#include "generation/decoration/DecorationLedgerFile.h"
#include "generation/decoration/DecorationLedgerFolder.h"
#include "saving/GameData.h"

namespace Kestrovan::Generators {
namespace {

using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// Flat grass at world height 120 over stone, so crowns of the ground row reach the row above.
constexpr std::int32_t GroundY = 120;

// The tree levels span 0 to 1000, so the ground at 120 lies well within them. The decoration lists
// run in parallel, one entry per type, so adding a second type means adding an entry to each of
// them.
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

// The chunks' biome data points at this object's own definition and second, so the object has to
// stay where it was built; copying or moving it would leave pointers to the old place.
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
                    // Parity picks the biome: (0, 0) sums to 0 and takes definition, while (1, 0)
                    // and (-1, 0) leave remainders 1 and -1 and take second. The comparison is
                    // with 0 because C++ keeps the sign of a negative remainder.
                    chunk.biomeData.assign(16 * 16, (dx + dz) % 2 == 0 ? &definition : &second);
                }
            }
        }
        // The upper bound is exclusive: stone fills 0 to 119 and grass is the single layer at 120,
        // so decorations stand at 121.
        world.FillLayers(0, GroundY, BlockType::Stone);
        world.FillLayers(GroundY, GroundY + 1, BlockType::Grass);
    }

    // Generates the chunk as the terrain job would: the ground row decorates, the row above
    // only takes what reaches it.
    void Generate(std::int32_t dx, std::int32_t dz, std::int32_t dy) {
        Chunk& chunk = world.At(dx, dz, dy);
        if (dy == 0) decorator.Decorate(chunk, GameData::DefaultWorldSeed);
        decorator.FinishChunk(chunk, dy == 0);
        // Cleared last, after decorating and finishing, because from here on the chunk counts as
        // generated.
        chunk.terrainNeedsGenerated = false;
    }

    // Two runs match only if each chunk holds the same block with the same facing in each cell.
    // Offsets and scales are not hashed, so a difference in those alone goes unnoticed here.
    std::map<std::string, std::uint64_t> Hashes() {
        std::map<std::string, std::uint64_t> hashes;
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            for (std::int32_t dz = -1; dz <= 1; ++dz)
                for (std::int32_t dy = 0; dy < 2; ++dy) {
                    const Chunk& chunk = world.At(dx, dz, dy);
                    // FNV-1a, fed a whole cell value at a time instead of single bytes. Each step
                    // multiplies after the xor, so the same blocks in other cells give another
                    // hash; the unsigned product simply wraps.
                    std::uint64_t hash = 14695981039346656037ull;
                    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
                        hash = (hash ^ static_cast<std::uint64_t>(chunk.blocks[i])) * 1099511628211ull;
                        hash =
                            (hash ^ static_cast<std::uint64_t>(chunk.blockDirections[i])) * 1099511628211ull;
                    }
                    hashes[chunk.ToString()] = hash;
                }
        return hashes;
    }

    ChunkWorld world;
    Biomes::Biome definition;
    Biomes::Biome second;
    Decorator decorator;
    // Declared after the decorator, so it is destroyed first and never outlives the object it
    // points to.
    KestrovanTest::ScopedInstance<Decorator> instance{&decorator};
};

TEST(Decorator, AreaEndsIdenticalWhateverTheGenerationOrder) {
    const Biomes::Biome forest = Woodland(12.0f, 24.0f);
    Biomes::Biome spruces = Woodland(12.0f, 24.0f);
    spruces.treeType = TreeType::Spruce;
    // Plain values copied out of the world, since the world and its counters are gone once a run
    // returns.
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
            // The axes are swapped against the upper pass as well, so neighbours along x and along
            // z both meet in a different order than in the forward run.
            for (std::int32_t dz = 1; dz >= -1; --dz)
                for (std::int32_t dx = 1; dx >= -1; --dx) area.Generate(dx, dz, 0);
        }
        const DecorationCounts& counts = area.decorator.Counts();
        return Outcome{area.Hashes(), counts.trees.load(), counts.neighbourWrites.load(),
                       counts.oreBlocks[static_cast<std::size_t>(BlockType::Coal)].load()};
    };
    const Outcome forward = run(false);
    const Outcome backward = run(true);
    EXPECT_EQ(forward.hashes, backward.hashes);
    // The area has nine ground chunks, so this asks for more than one tree per chunk on average.
    // Together with the next two checks it keeps the hash comparison from passing on an area where
    // nothing was placed or nothing crossed a border.
    EXPECT_GT(forward.trees, 9);
    EXPECT_GT(forward.neighbourWrites, 0);
    EXPECT_GT(forward.coal, 0);
    // Crossing writes are counted the same whether their target was already generated or still
    // waiting, so the totals have to agree too.
    EXPECT_EQ(backward.neighbourWrites, forward.neighbourWrites);
}

// A budget authored per chunk: the mean over the columns, rounded up to whole attempts.
TEST(Decorator, DecorationBudgetIsThePerChunkValueRoundedUp) {
    // 2.5 has to become 3, while 3.0 must stay 3, which catches rounding that adds one to a whole
    // number. Zero must give no attempt at all.
    for (const auto& [budget, attempts] : {std::pair{2.5f, 3}, std::pair{3.0f, 3}, std::pair{0.0f, 0}}) {
        DecorationWorld area(Woodland(0.0f, budget));
        area.Generate(0, 0, 0);
        EXPECT_EQ(area.decorator.Counts().decorations.load(), attempts) << budget;
        EXPECT_EQ(area.decorator.Counts().trees.load(), 0);
    }
}

TEST(Decorator, OnlyTheGroundRowGetsMoreThanOres) {
    DecorationWorld area(Woodland(6.0f, 24.0f));
    // Decorate is called directly because Generate would skip it for the upper row. The counters
    // add up over the decorator's life, so the zeros have to be checked before the ground chunk is
    // generated.
    area.decorator.Decorate(area.world.At(0, 0, 1), GameData::DefaultWorldSeed);
    EXPECT_EQ(area.decorator.Counts().trees.load(), 0);
    EXPECT_EQ(area.decorator.Counts().decorations.load(), 0);
    area.Generate(0, 0, 0);
    // The same biome does give trees on the ground, so the zeros above come from the row and not
    // from an empty budget.
    EXPECT_GT(area.decorator.Counts().trees.load(), 0);
}

TEST(Decorator, DecorationsOfScaleOneStillClearAReusedChunksOffset) {
    Biomes::Biome plain = Woodland(0.0f, 40.0f);
    // Equal bounds leave no range to draw from, so each decoration has a scale of exactly 1.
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
            const auto index = static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, GroundY + 1, z));
            // Forty attempts cannot fill the 256 columns, and cells without grass may keep their
            // old values, so only cells holding the decoration are checked.
            if (chunk.blocks[index] != BlockType::GrassDecoration) continue;
            ++seen;
            // No shift and full size: the 0.3 offsets and the 0.5 scale set above must both be
            // overwritten, even though these are the plain values.
            EXPECT_EQ(chunk.offsetsAndScale[index], glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
            EXPECT_EQ(chunk.blockDirections[index], FaceDirection::Front);
        }
    // Without this, a run that placed no grass would pass with nothing compared.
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
            // The cell and the ledger both start afresh for each order; a record left by the first
            // order would otherwise help decide the second.
            chunk.blocks.Set(0, BlockType::Air);
            DecorationLedger ledger;
            auto guard = ledger.Lock();
            for (const Write& w : order == 0 ? std::vector{a, b} : std::vector{b, a}) {
                DecorationWrite write;
                write.type = w.type;
                // The sequence is 0 for both writes, so only the source and the overwrite flag can
                // tell them apart.
                write.key = {w.source, 0, w.overwrite};
                ledger.Apply(chunk, 99, write, true);
            }
            results[order] = chunk.blocks[0];
        }
        // Only agreement is required. Which of the two writes wins is left to the ledger, so a
        // change of precedence passes here as long as it stays independent of order.
        EXPECT_EQ(results[0], results[1]) << BlockTypeName(a.type) << " and " << BlockTypeName(b.type);
    }
}

// Chunks at the edge of the explored area: what their trees left for ungenerated neighbours,
// and the precedence records of the cells, must survive a quit.
TEST(DecorationLedger, AQuitBetweenNeighboursChangesNothing) {
    const Biomes::Biome forest = Woodland(12.0f, 24.0f);
    Biomes::Biome spruces = Woodland(12.0f, 24.0f);
    spruces.treeType = TreeType::Spruce;
    struct Cell {
        std::int32_t dx, dz, dy;
    };
    // The first session explores the centre column and the row beside it.
    std::vector<Cell> before, after;
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dy = 0; dy < 2; ++dy)
                (dx == 0 || dz == 1 ? before : after).push_back({dx, dz, dy});
        }
    }
    auto prepare = [](DecorationWorld& area) {
        for (TreeRow& row : area.decorator.trees.rows) row.minLeafRange = row.maxLeafRange = 10;
    };

    DecorationWorld whole(forest, &spruces);
    prepare(whole);
    for (const Cell& c : before) whole.Generate(c.dx, c.dz, c.dy);
    for (const Cell& c : after) whole.Generate(c.dx, c.dz, c.dy);
    // Taken before another world is built, because each new world installs its own chunk registry.
    const auto uninterrupted = whole.Hashes();

    Kestrovan::Testing::TempDataFolder folder;
    const std::filesystem::path regionFolder = folder.path / "regions";
    const std::filesystem::path oldFolder = folder.path / "old";
    std::filesystem::create_directories(regionFolder);
    std::filesystem::create_directories(oldFolder);
    std::map<std::string, std::vector<std::pair<BlockType, FaceDirection>>> stored;
    {
        DecorationWorld first(forest, &spruces);
        prepare(first);
        for (const Cell& c : before) first.Generate(c.dx, c.dz, c.dy);
        // Nothing waiting would mean no crown reached an unexplored chunk, and the resumed
        // sessions would have nothing to restore.
        ASSERT_GT(first.decorator.Ledger().ParkedWrites(), 0u);
        // A save from before the ledger was kept by region: one file for all of it.
        const auto whole = DecorationLedgerFile::Write(first.decorator.Ledger().Export());
        ASSERT_TRUE(engine::Files::WriteAllBytes(oldFolder / DecorationLedgerFile::WorldFileName, whole));
        // The same ledger is now on disk in both layouts, so the two resumed sessions below start
        // from equal knowledge.
        ASSERT_TRUE(first.decorator.SaveLedger(regionFolder));
        for (const Cell& c : before) {
            const Chunk& chunk = first.world.At(c.dx, c.dz, c.dy);
            // Copied by value, since this world ends with the block while the resumed sessions
            // still need its cells.
            auto& cells = stored[chunk.ToString()];
            for (std::size_t i = 0; i < chunk.blocks.size(); ++i)
                cells.emplace_back(chunk.blocks[i], chunk.blockDirections[i]);
        }
    }
    // The next session: explored chunks load from their records, the rest generate.
    auto resume = [&](const std::filesystem::path* ledgerFolder) {
        DecorationWorld second(forest, &spruces);
        prepare(second);
        if (ledgerFolder != nullptr) {
            EXPECT_TRUE(second.decorator.LoadLedger(*ledgerFolder));
        }
        for (const Cell& c : before) {
            Chunk& chunk = second.world.At(c.dx, c.dz, c.dy);
            const auto& cells = stored.at(chunk.ToString());
            for (std::size_t i = 0; i < cells.size(); ++i) {
                chunk.blocks.Set(i, cells[i].first);
                chunk.blockDirections.Set(i, cells[i].second);
            }
            // Restored chunks are finished but not decorated. Their trees are already in the
            // stored cells, so whatever those trees sent over the border can only come from the
            // ledger.
            second.decorator.FinishChunk(chunk, true);
            chunk.terrainNeedsGenerated = false;
        }
        for (const Cell& c : after) second.Generate(c.dx, c.dz, c.dy);
        return second.Hashes();
    };
    EXPECT_EQ(resume(&regionFolder), uninterrupted);
    // The old file goes into region files as it loads, and is not read again.
    EXPECT_EQ(resume(&oldFolder), uninterrupted);
    EXPECT_FALSE(std::filesystem::exists(oldFolder / DecorationLedgerFile::WorldFileName));
    EXPECT_EQ(resume(&oldFolder), uninterrupted);
    // Without the files the crowns over the border are missing: the test sees the fault.
    EXPECT_NE(resume(nullptr), uninterrupted);
}

// A long journey lets the regions behind go: what they held comes back from their files when
// decoration reaches them again, and settles as if it had never left.
TEST(DecorationLedger, RegionsLetGoAndReadBackChangeNothing) {
    const Biomes::Biome forest = Woodland(12.0f, 24.0f);
    Biomes::Biome spruces = Woodland(12.0f, 24.0f);
    spruces.treeType = TreeType::Spruce;
    // The callback runs after both rows of a column, nine times in all. The reference world passes
    // an empty one, so the two runs differ only in what happens between columns.
    auto generateAll = [](DecorationWorld& area, const std::function<void()>& between) {
        for (TreeRow& row : area.decorator.trees.rows) row.minLeafRange = row.maxLeafRange = 10;
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            for (std::int32_t dz = -1; dz <= 1; ++dz) {
                for (std::int32_t dy = 0; dy < 2; ++dy) area.Generate(dx, dz, dy);
                between();
            }
        }
    };
    DecorationWorld whole(forest, &spruces);
    generateAll(whole, [] {});
    const auto uninterrupted = whole.Hashes();

    Kestrovan::Testing::TempDataFolder folder;
    DecorationWorld area(forest, &spruces);
    DecorationLedgerFolder files;
    files.SetFolder(folder.path);
    DecorationLedger& ledger = area.decorator.Ledger();
    // Regions of one chunk, so that every column of the area is a region of its own.
    ledger.AttachStore(&files, 1);
    std::size_t letGo = 0;
    generateAll(area, [&] {
        const std::size_t held = ledger.RegionsHeld();
        // The bounds lie far from the area, whose chunks sit around the centre, so each held
        // region is outside them and must be stored and dropped.
        EXPECT_EQ(ledger.StoreRegionsOutside(100, 100, 100, 100), held);
        EXPECT_EQ(ledger.RegionsHeld(), 0u);
        // Both counts are unsigned, so a sum of zero means that each of them is zero.
        EXPECT_EQ(ledger.ParkedWrites() + ledger.RecordedCells(), 0u);
        letGo += held;
    });
    // More than nine over nine rounds means that some round held several regions, as happens when
    // a column's crowns reach its neighbours.
    EXPECT_GT(letGo, 9u);
    EXPECT_EQ(area.Hashes(), uninterrupted);
    // Left at the edges: the crowns over the border of the area, and the records of its edge.
    std::size_t regionFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        regionFiles += entry.path().filename().string().starts_with("decoration");
    // The area itself covers nine regions of one chunk, so a tenth file must belong to a chunk
    // outside it.
    EXPECT_GT(regionFiles, 9u);
}

// A region file that cannot be taken whole is logged and left out, and the region's next write
// replaces it.
TEST(DecorationLedger, ABadRegionFileIsIgnoredAndReplaced) {
    Kestrovan::Testing::TempDataFolder folder;
    DecorationWrite write;
    write.type = BlockType::OakLeaves;
    write.key = {DecorationLedger::ChunkKey(1, 0, 1), 3, false};
    DecorationLedgerContents elsewhere;
    // With regions 24 chunks wide, chunk 30 lies in region 1 along x, while the file it is written
    // to below belongs to region 0. The bytes are well formed, but the contents do not fit the
    // file.
    elsewhere.parked.emplace_back(DecorationLedger::ChunkKey(30, 0, 2), write);
    const std::vector<std::uint8_t> good = [&] {
        DecorationLedgerContents here;
        here.parked.emplace_back(DecorationLedger::ChunkKey(2, 0, 2), write);
        return DecorationLedgerFile::Write(here);
    }();
    const std::pair<const char*, std::vector<std::uint8_t>> bad[] = {
        {"damaged", std::vector<std::uint8_t>(good.begin(), good.end() - 4)},
        {"a write for another region", DecorationLedgerFile::Write(elsewhere)},
    };
    for (const auto& [name, bytes] : bad) {
        DecorationLedgerFolder files;
        files.SetFolder(folder.path);
        ASSERT_TRUE(engine::Files::WriteAllBytes(files.RegionPath(0, 0), bytes));
        DecorationLedger ledger;
        ledger.AttachStore(&files, 24);
        {
            auto guard = ledger.Lock();
            // The shortened file did hold a write for this very chunk, so an empty answer shows
            // that nothing is salvaged from it.
            EXPECT_TRUE(ledger.TakeParked(DecorationLedger::ChunkKey(2, 0, 2)).empty()) << name;
            // A different chunk of the same region, so the key read back later tells this write
            // from the one in the bad file.
            ledger.Park(DecorationLedger::ChunkKey(2, 0, 3), write);
        }
        // The guard is gone by now: taking and parking run under the ledger's lock, counting and
        // saving after it is released.
        EXPECT_EQ(ledger.ParkedWrites(), 1u) << name;
        ASSERT_TRUE(ledger.SaveRegions()) << name;
        const auto back = engine::Files::ReadAllBytes(files.RegionPath(0, 0));
        ASSERT_TRUE(back) << name;
        const auto read = DecorationLedgerFile::Read(*back, 16, 128);
        ASSERT_TRUE(read.ok()) << name << ": " << read.error;
        ASSERT_EQ(read.contents.parked.size(), 1u) << name;
        EXPECT_EQ(read.contents.parked[0].first, DecorationLedger::ChunkKey(2, 0, 3)) << name;
    }
}

TEST(DecorationLedgerFile, DamagedFilesAreRejectedWhole) {
    // Each field gets a value that would show a mix-up, with negative chunk coordinates, a
    // negative offset and z = 15 at the chunk's edge. There is one parked write and one record,
    // which fixes the positions that the damaged copies change.
    DecorationLedgerContents contents;
    DecorationWrite write;
    write.x = 3;
    write.y = 100;
    write.z = 15;
    write.type = BlockType::OakLeaves;
    write.facing = FaceDirection::Left;
    write.hasOffset = true;
    write.offsetAndScale = {0.25f, 0.0f, -0.5f, 1.2f};
    write.key = {DecorationLedger::ChunkKey(-3, 0, 7), 41, true};
    contents.parked.emplace_back(DecorationLedger::ChunkKey(-2, 0, 7), write);
    contents.records.push_back({DecorationLedger::ChunkKey(5, 1, -9),
                                4095,
                                BlockType::Air,
                                true,
                                {DecorationLedger::ChunkKey(5, 0, -9), 7, false}});
    const std::vector<std::uint8_t> bytes = DecorationLedgerFile::Write(contents);
    const auto read = DecorationLedgerFile::Read(bytes, 16, 128);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.contents.parked.size(), 1u);
    const auto& [target, back] = read.contents.parked[0];
    EXPECT_EQ(target, contents.parked[0].first);
    EXPECT_EQ(std::tuple(back.x, back.y, back.z, back.type, back.facing, back.hasOffset, back.offsetAndScale),
              std::tuple(write.x, write.y, write.z, write.type, write.facing, write.hasOffset,
                         write.offsetAndScale));
    EXPECT_EQ(std::tuple(back.key.source, back.key.sequence, back.key.overwrite),
              std::tuple(write.key.source, write.key.sequence, write.key.overwrite));
    ASSERT_EQ(read.contents.records.size(), 1u);
    const DecorationCellRecord& record = read.contents.records[0];
    EXPECT_EQ(std::tuple(record.chunk, record.index, record.base, record.won, record.winner.source,
                         record.winner.sequence, record.winner.overwrite),
              std::tuple(contents.records[0].chunk, 4095, BlockType::Air, true,
                         contents.records[0].winner.source, 7, false));

    // Replaces one 32-bit value, counted in whole values from the start and stored low byte first:
    // at 4 covers bytes 16 to 19, and 1000 becomes E8 03 00 00. The cast to unsigned makes -1 four
    // FF bytes.
    auto withInt = [&](std::size_t at, std::int32_t value) {
        std::vector<std::uint8_t> changed = bytes;
        for (int i = 0; i < 4; ++i)
            changed[at * 4 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        return changed;
    };
    // Four bytes less keeps the length a multiple of four but loses a value; one byte less leaves
    // a value incomplete. The two cases need different checks in the reader.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 4);
    std::vector<std::uint8_t> ragged(bytes.begin(), bytes.end() - 1);
    const std::pair<const char*, std::vector<std::uint8_t>> damaged[] = {
        {"empty", {}},
        {"other version", withInt(0, 2)},
        {"parked count beyond the file", withInt(1, 1000)},
        {"negative parked count", withInt(1, -1)},
        {"x outside the chunk", withInt(4, 16)},
        {"y below the chunk", withInt(5, -1)},
        {"unknown block type", withInt(7, BlockTypeCount)},
        {"unknown facing", withInt(8, 6)},
        {"cell index outside the chunk", withInt(19 + 2, 16 * 16 * 128)},
        {"truncated", truncated},
        {"partial value", ragged},
    };
    for (const auto& [name, data] : damaged) {
        const auto result = DecorationLedgerFile::Read(data, 16, 128);
        EXPECT_FALSE(result.ok()) << name;
        // A failed read hands back nothing, even where the entries before the damaged value were
        // readable.
        EXPECT_TRUE(result.contents.parked.empty() && result.contents.records.empty()) << name;
    }
}

}  // namespace
}  // namespace Kestrovan::Generators
