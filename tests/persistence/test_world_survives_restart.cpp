// The main scene, headless on a temporary data folder: blocks changed through the chunk API and
// the world seed come back after a quit and a fresh start on the same slot.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "blocks/BlockDatabase.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "fixtures/HeadlessGame.h"
#include "gameplay/BlockOperations.h"
#include "gameplay/Explosions.h"
#include "gameplay/FallingBlocks.h"
#include "generation/decoration/DecorationLedgerFile.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace {

using Kestrovan::BlockOperations;
using Kestrovan::BlockPosition;
using Kestrovan::BlockRef;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

// Slot 3, apart from the other restart tests.
class GameSession : public KestrovanTest::HeadlessGame {
public:
    // The seed is only what a launch asks for. When the folder already holds a world in this slot,
    // the saved seed wins: the test below asks for 777, then 1234, and expects 777.
    GameSession(const std::filesystem::path& data, std::int32_t seed) : HeadlessGame(data, seed, 3) {}
};

// The sessions live in separate blocks, so the first is destroyed before the files are read and
// before the second starts on the same folder. Only the folder path and the cell list pass from
// one to the other.
TEST(WorldPersistence, ChangedBlocksAndTheSeedSurviveARestart) {
    char pattern[] = "/tmp/kv_persist_XXXXXX";
    // mkdtemp writes the final name over the six X's, so the pattern must be a writable array and
    // names a real folder only after this call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path data = pattern;
    // Cells high in the column, in open air above any generated terrain.
    const std::int32_t cells[][3] = {{1, 120, 2}, {7, 121, 9}, {15, 122, 15}};
    {
        GameSession first(data, 777);
        ASSERT_TRUE(first.ok);
        // StartChunk can be null during the first frames, and the next line dereferences it, so
        // the wait is asserted.
        ASSERT_TRUE(first.RunUntil([&] { return first.StartChunk() != nullptr; }));
        Chunk& chunk = *first.StartChunk();
        for (const auto& c : cells)
            chunk.SetBlockSimple(Chunk::ConvertBlockIndex(c[0], c[1], c[2]), BlockType::Glass, true);
        // Set by hand, so the test does not depend on whether SetBlockSimple marks the chunk for
        // saving.
        chunk.needsSaved = true;
        // Quit comes before the block ends, while the session still exists, and so before the
        // files below are read.
        first.Quit();
    }
    {
        // What decoration left waiting at the edge of the explored area is kept beside the regions.
        std::size_t kept = 0;
        // Counted apart from the entries, so that a missing ledger file and a ledger with nothing
        // in it fail on different lines.
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("decoration") || !name.ends_with(".lcd")) continue;
            const auto bytes = engine::Files::ReadAllBytes(entry.path());
            // ReadAllBytes can come back empty, and the bytes are dereferenced in the next
            // statement.
            ASSERT_TRUE(bytes);
            // The reader is given the chunk's dimensions from ChunkManager, so the test follows
            // them if they change.
            const auto read = Kestrovan::Generators::DecorationLedgerFile::Read(
                *bytes, Kestrovan::ChunkManager::chunkWidth, Kestrovan::ChunkManager::chunkHeight);
            ASSERT_TRUE(read.ok()) << name << ": " << read.error;
            kept += read.contents.parked.size() + read.contents.records.size();
            ++files;
        }
        EXPECT_GT(files, 0u);
        EXPECT_GT(kept, 0u);
    }
    {
        // A different seed from the first session's; with 777 again, the seed check below would
        // pass even if nothing had been saved.
        GameSession second(data, 1234);
        ASSERT_TRUE(second.ok);
        ASSERT_TRUE(second.RunUntil([&] { return second.StartChunk() != nullptr; }));
        EXPECT_EQ(Kestrovan::GameData::Instance->worldSeed.load(), 777) << "a saved world keeps its seed";
        Chunk& chunk = *second.StartChunk();
        for (const auto& c : cells) {
            EXPECT_EQ(chunk.GetBlockTypeSimple(Chunk::ConvertBlockIndex(c[0], c[1], c[2])), BlockType::Glass)
                << c[0] << "," << c[1] << "," << c[2];
        }
    }
    // Both sessions are out of scope by now, so neither is alive when the folder is deleted.
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(data);
}

// A column of the chunk whose ground lies well inside it with `headroom` Air cells above, away
// from the columns already taken; (-1, -1) when there is none.
std::pair<std::int32_t, std::int32_t> ClearColumn(
    Chunk& chunk, std::int32_t headroom, const std::vector<std::pair<std::int32_t, std::int32_t>>& taken) {
    // Two cells are left free at each side. A ball reaching one cell out from the column then
    // spans 1 to 3 at the low end and 12 to 14 at the high end.
    for (std::int32_t x = 2; x < 14; ++x) {
        for (std::int32_t z = 2; z < 14; ++z) {
            bool far = true;
            // One axis more than 4 cells apart is enough. With (5, 5) taken, (9, 9) is refused,
            // since both differences are 4, while (10, 5) passes. An empty list refuses nothing.
            for (const auto& [tx, tz] : taken) far = far && (std::abs(tx - x) > 4 || std::abs(tz - z) > 4);
            // The height counted from the chunk's own bottom, as the block lookups below need;
            // indexY is added back where it is compared with 88. The bound on g + headroom keeps
            // the scan inside the chunk.
            const std::int32_t g = chunk.GetGroundPosition(x, z) - chunk.indexY;
            // Dry ground, so no water flows into what is dug.
            if (!far || g + chunk.indexY <= 88 || g + headroom >= Kestrovan::ChunkManager::chunkHeight)
                continue;
            // With g = 90 and headroom 4, cells 91 to 94 must all be Air. After the first failure
            // the && skips the remaining lookups.
            bool clear = true;
            for (std::int32_t y = g + 1; y <= g + headroom; ++y)
                clear = clear && chunk.GetBlockTypeSimple(x, y, z) == BlockType::Air;
            // The first match in x, then z order is taken, so the same blocks give the same column
            // each time.
            if (clear) return {x, z};
        }
    }
    // Callers must check for a negative x before using the result as an index.
    return {-1, -1};
}

TEST(WorldPersistence, AnExplosionASandDropAndATorchBreakSurviveARestart) {
    char pattern[] = "/tmp/kv_persist_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path data = pattern;
    // Cells the explosion changed and what they hold after it (water may have flowed in).
    std::vector<std::pair<BlockPosition, BlockType>> blownAway;
    BlockPosition sandCell, sandStart, torchGround, torchCell;
    {
        GameSession first(data, 1234);
        ASSERT_TRUE(first.ok);
        // The null test comes first because beenBuilt can be read only once the chunk exists.
        ASSERT_TRUE(first.RunUntil([&] {
            Chunk* chunk = first.StartChunk();
            return chunk != nullptr && chunk->beenBuilt;
        }));
        Chunk& chunk = *first.StartChunk();
        ChunkManager& manager = *ChunkManager::Instance();
        const Kestrovan::Block& sand = Kestrovan::BlockDatabase::Definition(BlockType::Sand);
        // A precondition of the sand part: without gravity the block would stay where it is put
        // and no falling column would appear.
        ASSERT_TRUE(sand.affectedByGravity);

        // The crater: the cells of a small ball under the ground that were solid are not now.
        const auto [ex, ez] = ClearColumn(chunk, 1, {});
        ASSERT_GE(ex, 0);
        // Three cells under the surface, so the ball's three layers all lie below the top ground
        // block: with ground at 90, the centre is 87 and the layers are 86 to 88.
        const std::int32_t ey = chunk.GetGroundPosition(ex, ez) - chunk.indexY - 3;
        std::vector<BlockPosition> solidBefore;
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dz = -1; dz <= 1; ++dz)
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    const BlockPosition p(ex + dx, ey + dy, ez + dz);
                    // Cells already empty, such as part of a cave, are left out, so that they
                    // can't be mistaken for cells the explosion opened.
                    if (!Kestrovan::Block::IsEmptyType(chunk.GetBlockTypeSimple(p))) solidBefore.push_back(p);
                }
        ASSERT_FALSE(solidBefore.empty());
        Kestrovan::Explosions::ExplodeAtPosition(chunk.BlockIndexToPosition(ex, ey, ez), 3.0f, 1.0f);
        // A cell that is still solid is skipped, not failed, so the explosion need not clear all
        // 27. The type found now is stored, because the restart must bring back that exact type.
        for (const BlockPosition& p : solidBefore) {
            const BlockType now = chunk.GetBlockTypeSimple(p);
            if (now == BlockType::Air || now == BlockType::Water || now == BlockType::PlayerPlacedWater) {
                blownAway.emplace_back(p, now);
            }
        }
        ASSERT_FALSE(blownAway.empty());

        // Sand placed over two Air cells falls and lands on the ground.
        const auto [sx, sz] = ClearColumn(chunk, 4, {{ex, ez}});
        ASSERT_GE(sx, 0);
        const std::int32_t sg = chunk.GetGroundPosition(sx, sz) - chunk.indexY;
        // Ground at g leaves g + 1 and g + 2 as Air under the sand; the headroom of 4 asked for
        // above covers the start cell and one more.
        sandStart = BlockPosition(sx, sg + 3, sz);
        sandCell = BlockPosition(sx, sg + 1, sz);
        ASSERT_TRUE(BlockOperations::PlaceBlock(BlockRef(sandStart, &chunk), BlockType::Sand,
                                                {.onlyIntoFree = true, .rebuildNow = true, .silent = true}));
        EXPECT_EQ(chunk.GetBlockTypeSimple(sandStart), BlockType::Air) << "the sand is falling";
        Kestrovan::FallingBlocks* column = nullptr;
        // Objects in the pool are reused, so a free one may still carry an old starting height;
        // only those in use count. The callback hands out const references, while Land below needs
        // a mutable object, hence the cast.
        manager.fallingBlocksPool.ForEachObject([&](const Kestrovan::PoolableObject& object, bool free) {
            const auto& f = static_cast<const Kestrovan::FallingBlocks&>(object);
            if (!free && f.startingBlockY == sandStart.y())
                column = const_cast<Kestrovan::FallingBlocks*>(&f);
        });
        ASSERT_NE(column, nullptr);
        // If the sand is not down yet, it is landed directly on the target cell with an upward
        // normal, so the test need not run frames until it arrives.
        if (chunk.GetBlockTypeSimple(sandCell) != BlockType::Sand) {
            ASSERT_TRUE(
                column->Land(glm::vec3(0.0f, 1.0f, 0.0f), &chunk, chunk.BlockIndexToPosition(sandCell)));
        }
        ASSERT_EQ(chunk.GetBlockTypeSimple(sandCell), BlockType::Sand);

        // Breaking the ground under a standing torch takes the torch with it.
        const auto [tx, tz] = ClearColumn(chunk, 2, {{ex, ez}, {sx, sz}});
        // Keeps clear of both the crater and the sand column, so the earlier parts can't disturb
        // the torch or its ground.
        ASSERT_GE(tx, 0);
        torchGround = BlockPosition(tx, chunk.GetGroundPosition(tx, tz) - chunk.indexY, tz);
        torchCell = BlockPosition(tx, torchGround.y() + 1, tz);
        // The torch must stand, with its direction set, before the ground is removed; its
        // disappearance is then the work of RemoveBlock alone.
        chunk.SetBlock(torchCell, BlockType::Torch, {.updateMesh = true, .overwrite = true});
        chunk.SetBlockDirectionSimple(torchCell, Kestrovan::FaceDirection::Top);
        const BlockRef ground(torchGround, &chunk);
        BlockOperations::RemoveBlock(ground.GetBlock(), ground);
        ASSERT_EQ(chunk.GetBlockTypeSimple(torchGround), BlockType::Air);
        ASSERT_EQ(chunk.GetBlockTypeSimple(torchCell), BlockType::Air);
        first.Quit();
    }
    {
        GameSession second(data, 1);
        ASSERT_TRUE(second.ok);
        ASSERT_TRUE(second.RunUntil([&] { return second.StartChunk() != nullptr; }));
        // The chunk is fetched afresh, since the first session's objects are gone; the stored
        // positions still fit because they are counted within the chunk.
        Chunk& chunk = *second.StartChunk();
        for (const auto& [p, type] : blownAway) EXPECT_EQ(chunk.GetBlockTypeSimple(p), type) << p.ToString();
        EXPECT_EQ(chunk.GetBlockTypeSimple(sandCell), BlockType::Sand);
        EXPECT_EQ(chunk.GetBlockTypeSimple(sandStart), BlockType::Air);
        EXPECT_EQ(chunk.GetBlockTypeSimple(torchGround), BlockType::Air);
        EXPECT_EQ(chunk.GetBlockTypeSimple(torchCell), BlockType::Air);
    }
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(data);
}

}  // namespace
