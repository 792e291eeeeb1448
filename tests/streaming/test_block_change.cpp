// The one block change of a chunk on the fixture world: routing across chunks, parking and the
// replay, the overwrite rule, attached torches and decorations, lights and the relight.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/TestPlayer.h"
#include "saving/GameData.h"
#include "world/BlockLightRequests.h"
#include "world/BlockRef.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kestrovan::Block;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::ChunkQueueKind;
using Kestrovan::FaceDirection;
using Kestrovan::ItemGroup;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// Makes block changes through Chunk::SetBlock on a small chunk world and checks what follows from
// a call: which chunk is written, whether the change waits as a stray record, which attached
// blocks go with it and which light and mesh requests are made. The fixture sets up the block
// definitions the rules read and collects drops through a static hook. Tests prepare cells
// directly with SetBlockSimple, make the change under test with SetBlock, then read back cells,
// flags, queues and counters. Two tests also call SetBlock from worker threads, which they join
// before reading any result.
constexpr auto Hanging = static_cast<FaceDirection>(-1);

// Records what the chunk asks of the object spawning service.
class LightRecorder : public Kestrovan::BlockLightRequests {
public:
    // The recorder is the current receiver for as long as it lives, so a test sees only the
    // requests made while its recorder is in scope. Two alive at once would not work: the second
    // takes over, and either destructor clears the pointer.
    LightRecorder() { Current = this; }
    ~LightRecorder() override { Current = nullptr; }
    void AddLight(const Kestrovan::BlockRef& block, const Block&) override {
        // A word and a position per entry let a test compare both the kind and the order of
        // requests in one vector, as in "light 3,10,3".
        calls.push_back("light " + block.position.ToString());
    }
    void SpawnObject(const Kestrovan::BlockRef& block, const Block&) override {
        calls.push_back("object " + block.position.ToString());
    }
    void DestroyLightSource(const BlockPosition& at) override {
        calls.push_back("destroy light " + at.ToString());
    }
    void DestroyObject(const BlockPosition& at) override {
        calls.push_back("destroy object " + at.ToString());
    }
    void DisableLightData(const BlockPosition& at, Chunk*, const BlockPosition&) override {
        calls.push_back("disable " + at.ToString());
    }
    // Not recorded, so a release never shows up in the lists the tests compare.
    void ReleaseLight(Kestrovan::PooledLight&) override {}
    std::vector<std::string> calls;
};

class BlockChange : public testing::Test {
protected:
    // A derived fixture passes its own options, which replace this default as a whole, so it has
    // to ask for generated terrain again.
    explicit BlockChange(ChunkWorldOptions options = {.terrainGenerated = true}) : world(options) {
        // The range has to be set before InitialiseStreaming, which makes the queue levels from
        // it.
        world.manager().maxSpawnRange = 4;
        world.manager().InitialiseStreaming();
        for (std::int32_t dy = 0; dy < world.options().layers; ++dy) {
            for (std::int32_t dz = -1; dz <= 1; ++dz) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    // A known priority on the nine chunks of each layer lets a test name the queue
                    // level, 2, where a relit chunk must turn up.
                    world.At(dx, dz, dy).spawnPriority = 2;
                }
            }
        }
        // The rules read these definitions: isDecoration lets air clear the grass without
        // overwrite, the torch group marks blocks held by a face, and spawnOnDestroy gives a block
        // something to drop.
        Block& grass = world.Definition(BlockType::GrassDecoration);
        grass.isDecoration = true;
        grass.customMesh = true;
        grass.spawnOnDestroy = "grass";
        Block& torch = world.Definition(BlockType::Torch);
        torch.groupType = ItemGroup::Torches;
        torch.customMesh = true;
        torch.lightIntensity = 1.0f;
        torch.spawnOnDestroy = "torch";
        world.Definition(BlockType::Stone).spawnOnDestroy = "stone";
        // The hook is static and captures this fixture, so the destructor has to clear it before
        // drops is gone.
        Block::SetDropSpawner([this](const Block& block, const glm::vec3&) { drops.push_back(block.type); });
    }
    ~BlockChange() override { Block::SetDropSpawner(nullptr); }

    // Breaking a block the way the player does.
    static void Break(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) {
        // All three options matter here: overwrite lets air replace a solid block, removeAttached
        // takes the torches and decorations it holds, and spawnDrops reports each removed block to
        // the drop hook.
        chunk.SetBlock(x, y, z, BlockType::Air,
                       {.overwrite = true, .removeAttached = true, .spawnDrops = true});
    }
    static void Place(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                      bool overwrite = false) {
        chunk.SetBlock(x, y, z, type, {.overwrite = overwrite});
    }

    // Must stay declared before centre, whose initialiser calls into the world.
    ChunkWorld world;
    Chunk& centre = world.At(0, 0);
    std::vector<BlockType> drops;
};

// The coordinates x, y, z are local to the chunk the call is made on and may lie outside it. The
// to offsets and local name the chunk and cell that must receive the block.
struct RouteCase {
    const char* name;
    std::int32_t fromDx, fromDz, x, y, z;
    std::int32_t toDx, toDz;
    BlockPosition local;
    bool removeIntermediate;
};

TEST_F(BlockChange, ChangesGoStraightToTheChunkHoldingTheBlock) {
    // Chunks are 16 wide. From chunk (-1,-1), x 17 is one chunk right at local 1 and z 40 is two
    // chunks forward at local 8, which gives chunk (0,1) and cell (1,5,8). Negative values round
    // down: -1 is local 15 and -16 is local 0, both in the chunk to the left.
    const RouteCase cases[] = {
        {"one left", 0, 0, -1, 5, 5, -1, 0, {15, 5, 5}, false},
        {"a whole chunk left", 0, 0, -16, 5, 5, -1, 0, {0, 5, 5}, false},
        {"right then two forward", -1, -1, 17, 5, 40, 0, 1, {1, 5, 8}, false},
        {"past a missing chunk", -1, -1, 17, 5, 40, 0, 1, {1, 5, 8}, true},
        {"diagonal", 0, 0, 16, 7, -1, 1, -1, {0, 7, 15}, false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Chunk (0,-1) lies between start and target when going right first, so a change handed on
        // from neighbour to neighbour would stop there.
        if (c.removeIntermediate) world.Remove(0, -1);
        world.At(c.fromDx, c.fromDz).SetBlock(c.x, c.y, c.z, BlockType::Stone, {.overwrite = true});
        Chunk& target = world.At(c.toDx, c.toDz);
        EXPECT_EQ(target.GetBlockTypeSimple(c.local), BlockType::Stone);
        EXPECT_TRUE(target.needsSaved);
        EXPECT_EQ(world.manager().StrayBlockCount(target.regionIndex, target.chunkIndex), 0u);
        // Two cases share the target cell (1,5,8); without this reset the second would pass on the
        // stone left by the first.
        target.SetBlockSimple(c.local, BlockType::Air, true);
        if (c.removeIntermediate) world.Restore(0, -1);
    }
    EXPECT_EQ(world.manager().BlockChanges().parked, 0);
}

TEST_F(BlockChange, AChunkNotGeneratedGetsOneRecordThatItsTerrainStepReplays) {
    Chunk& left = world.At(-1, 0);
    // The flag alone makes the chunk count as not generated, so a change meant for it is parked
    // and its cell stays untouched.
    left.terrainNeedsGenerated = true;
    centre.SetBlock(-1, 5, 5, BlockType::Stone);
    EXPECT_EQ(left.GetBlockTypeSimple(15, 5, 5), BlockType::Uncalculated);
    EXPECT_EQ(world.manager().StrayBlockCount(left.regionIndex, left.chunkIndex), 1u);
    EXPECT_EQ(world.manager().BlockChanges().parked, 1);

    // The generated terrain is in place before the replay writes over it.
    left.SetBlockSimple(BlockPosition(15, 5, 5), BlockType::Air, true);
    EXPECT_EQ(world.manager().ReplayStrayData(left), 1);
    // The test never clears the flag itself, so this shows that the replay also marks the terrain
    // as done.
    EXPECT_FALSE(left.terrainNeedsGenerated);
    EXPECT_EQ(left.GetBlockTypeSimple(15, 5, 5), BlockType::Stone);
    EXPECT_EQ(world.manager().StrayBlockCount(left.regionIndex, left.chunkIndex), 0u);
}

TEST_F(BlockChange, ChangesParkedWhileTheTerrainStepFinishesAreNeverLost) {
    Chunk& left = world.At(-1, 0);
    left.terrainNeedsGenerated = true;
    // One layer of cells at z 3, 16 wide and 100 high. For i = 17 the writer uses x -2 and y 1,
    // which is cell (14,1,3) of the left chunk.
    constexpr std::int32_t Cells = 16 * 100;
    std::thread writer([&] {
        for (std::int32_t i = 0; i < Cells; ++i) {
            centre.SetBlock(-1 - i % 16, i / 16, 3, BlockType::Stone, {.overwrite = true});
        }
    });
    // Runs against the writer with no fixed order. A change made before the flag drops must be
    // parked and replayed, and a later one must go straight in; the sum below holds for any
    // interleaving.
    std::thread terrain([&] { world.manager().ReplayStrayData(left); });
    writer.join();
    terrain.join();
    EXPECT_FALSE(left.terrainNeedsGenerated);
    std::int32_t stone = 0;
    for (std::int32_t i = 0; i < Cells; ++i)
        stone += left.GetBlockTypeSimple(15 - i % 16, i / 16, 3) == BlockType::Stone;
    EXPECT_EQ(stone, Cells);
    // A record parked just after the replay took its list would be left behind and show up here.
    EXPECT_EQ(world.manager().StrayBlockCount(left.regionIndex, left.chunkIndex), 0u);
}

TEST_F(BlockChange, OverwriteRuleDecidesAndEveryCallStillMarksAndRelightsTheChunk) {
    struct Case {
        const char* name;
        BlockType before, type;
        bool overwrite;
        BlockType after;
    };
    const Case cases[] = {
        {"stone into air", BlockType::Air, BlockType::Stone, false, BlockType::Stone},
        {"stone onto dirt", BlockType::Dirt, BlockType::Stone, false, BlockType::Dirt},
        {"stone over dirt", BlockType::Dirt, BlockType::Stone, true, BlockType::Stone},
        {"air clears a decoration", BlockType::GrassDecoration, BlockType::Air, false, BlockType::Air},
        {"air leaves stone", BlockType::Stone, BlockType::Air, false, BlockType::Stone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        centre.SetBlockSimple(BlockPosition(5, 10, 5), c.before, true);
        // The previous case leaves both flags set, so they are cleared to show what this call
        // does, even when the block itself is refused.
        centre.needsSaved = false;
        centre.meshNeedsLight = false;
        centre.SetBlock(5, 10, 5, c.type, {.updateMesh = true, .overwrite = c.overwrite});
        EXPECT_EQ(centre.GetBlockTypeSimple(5, 10, 5), c.after);
        EXPECT_TRUE(centre.needsSaved);
        EXPECT_TRUE(centre.meshNeedsLight);
        EXPECT_TRUE(world.manager().IsInQueue(ChunkQueueKind::Light, centre, 2));
    }
}

TEST_F(BlockChange, BorderChangeRelightsTheChunksAcrossTheBorder) {
    // The cell is in the corner at x 0 and z 0, so it touches the left and back neighbours at once
    // but not the right one.
    centre.SetBlock(0, 10, 0, BlockType::Stone, {.updateMesh = true});
    EXPECT_TRUE(world.At(-1, 0).meshNeedsLight);
    EXPECT_TRUE(world.At(0, -1).meshNeedsLight);
    EXPECT_FALSE(world.At(1, 0).meshNeedsLight);
}

TEST_F(BlockChange, BadTypesAreLoggedAndNeverWritten) {
    LogCapture log;
    centre.SetBlock(5, 10, 5, BlockType::Last, {.updateMesh = true, .overwrite = true});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Adding bad block: Last"));
    // Uncalculated is what the cell held before. Unlike a change refused by the overwrite rule, a
    // bad type leaves the chunk unmarked for saving too.
    EXPECT_EQ(centre.GetBlockTypeSimple(5, 10, 5), BlockType::Uncalculated);
    EXPECT_FALSE(centre.needsSaved);
    EXPECT_EQ(world.manager().BlockChanges().rejected, 1);
}

TEST_F(BlockChange, BreakingABlockTakesWhatItHoldsAndDropsIt) {
    struct Case {
        const char* name;
        std::int32_t dx, dy, dz;
        BlockType type;
        FaceDirection facing;
        bool goes;
    };
    // The facing names the face of the broken block that holds the torch. At dx 1 a torch facing
    // Right hangs on that block and goes, while one facing Front does not and stays. Below the
    // block both Bottom and the Hanging value count as held.
    const Case cases[] = {
        {"torch on its right face", 1, 0, 0, BlockType::Torch, FaceDirection::Right, true},
        {"torch beside facing away", 1, 0, 0, BlockType::Torch, FaceDirection::Front, false},
        {"torch on its left face", -1, 0, 0, BlockType::Torch, FaceDirection::Left, true},
        {"torch on its front face", 0, 0, 1, BlockType::Torch, FaceDirection::Front, true},
        {"torch on its back face", 0, 0, -1, BlockType::Torch, FaceDirection::Back, true},
        {"torch standing on top", 0, 1, 0, BlockType::Torch, FaceDirection::Top, true},
        {"torch hanging below", 0, -1, 0, BlockType::Torch, Hanging, true},
        {"torch below facing bottom", 0, -1, 0, BlockType::Torch, FaceDirection::Bottom, true},
        {"grass on top", 0, 1, 0, BlockType::GrassDecoration, FaceDirection::Top, true},
        {"stone on top", 0, 1, 0, BlockType::Stone, FaceDirection::Top, false},
    };
    // The second column sits on the chunk's left border: what it holds there is in the next chunk.
    for (const std::int32_t x : {5, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at x " + std::to_string(x));
            drops.clear();
            centre.SetBlockSimple(BlockPosition(x, 10, 5), BlockType::Stone, true);
            // For x 0 and dx -1 the sum is -1, so the holder is the left chunk and the cell's x is
            // (-1 + 16) % 16 = 15.
            ChunkWorld::Chunk& holder = world.At(x + c.dx < 0 ? -1 : 0, 0);
            const BlockPosition at((x + c.dx + 16) % 16, 10 + c.dy, 5 + c.dz);
            holder.SetBlockSimple(at, c.type, true);
            holder.SetBlockDirectionSimple(at, c.facing);
            Break(centre, x, 10, 5);
            EXPECT_EQ(centre.GetBlockTypeSimple(x, 10, 5), BlockType::Air);
            EXPECT_EQ(holder.GetBlockTypeSimple(at), c.goes ? BlockType::Air : c.type);
            std::vector<BlockType> expected{BlockType::Stone};
            // What the block held drops before the block itself, so the attached type goes to the
            // front of the expected list.
            if (c.goes) expected.insert(expected.begin(), c.type);
            EXPECT_EQ(drops, expected);
            // Blocks that were not taken are still standing; clearing them keeps one held block
            // per case.
            holder.SetBlockSimple(at, BlockType::Air, true);
        }
    }
}

TEST_F(BlockChange, LightsFollowRealChangesOnly) {
    LightRecorder lights;
    Place(centre, 3, 10, 3, BlockType::Torch);
    EXPECT_EQ(lights.calls, (std::vector<std::string>{"light 3,10,3"}));

    // Refused: no request at all.
    lights.calls.clear();
    // The torch is still there and overwrite is off, so the change is refused before any light
    // request is made.
    Place(centre, 3, 10, 3, BlockType::Stone);
    EXPECT_TRUE(lights.calls.empty());

    // The light block replaced by a cube loses its light and object, then closes in its neighbours.
    Place(centre, 3, 10, 3, BlockType::Stone, true);
    EXPECT_EQ(lights.calls,
              (std::vector<std::string>{"destroy light 3,10,3", "destroy object 3,10,3", "disable 3,10,3"}));

    lights.calls.clear();
    Place(centre, 3, 10, 3, BlockType::Air, true);
    // Both destroy requests are sent although stone, not a torch, stood here. There is no disable
    // request, because air does not close in any neighbour.
    EXPECT_EQ(lights.calls, (std::vector<std::string>{"destroy light 3,10,3", "destroy object 3,10,3"}));
}

TEST_F(BlockChange, GenerationKeepsWhatStandsAtOrAboveTheGround) {
    centre.SetBlockSimple(BlockPosition(4, 60, 4), BlockType::Stone, true);
    centre.SetBlockSimple(BlockPosition(4, 62, 4), BlockType::OakLeaves, true);
    centre.SetBlockSimple(BlockPosition(4, 50, 4), BlockType::Dirt, true);
    // Generation may not replace the leaves above the stone at 60, but the dirt at 50 lies below
    // the ground and is replaced, although overwrite is not set in either call.
    centre.SetBlock(4, 62, 4, BlockType::OakWood, {.generationPlacement = true});
    EXPECT_EQ(centre.GetBlockTypeSimple(4, 62, 4), BlockType::OakLeaves);
    centre.SetBlock(4, 50, 4, BlockType::OakWood, {.generationPlacement = true});
    EXPECT_EQ(centre.GetBlockTypeSimple(4, 50, 4), BlockType::OakWood);
}

TEST_F(BlockChange, AChangeAboveTheGroundMovesTheCachedGround) {
    centre.SetBlockSimple(BlockPosition(2, 64, 2), BlockType::Stone, true);
    EXPECT_EQ(centre.GetGroundPosition(2, 2), 64);
    Place(centre, 2, 70, 2, BlockType::Stone);
    EXPECT_EQ(centre.GetGroundPosition(2, 2), 70);
    Break(centre, 2, 70, 2);
    // Removing the top block has to bring the ground back down to the next one, from 70 to 64, and
    // not leave the old height cached.
    EXPECT_EQ(centre.GetGroundPosition(2, 2), 64);
}

TEST_F(BlockChange, OnlyMainThreadPlacingTakesThePlayersFacing) {
    Kestrovan::GameData gameData;
    Kestrovan::GameData* previous = Kestrovan::GameData::Instance;
    // The instance pointer is global and gameData is local, so the old pointer is put back at the
    // end. The checks in this test are EXPECTs, which do not return early and skip that step.
    Kestrovan::GameData::Instance = &gameData;
    gameData.playerSpawned = true;
    auto& player = engine::GameObject::Create("Player").AddComponent<KestrovanTest::TestPlayer>();
    // Placing tells the main thread by this id, so the test's own thread takes that part and the
    // worker below does not.
    world.manager().mainThread = std::this_thread::get_id();
    world.Definition(BlockType::OakChest).customMesh = true;
    const FaceDirection expected = player.GetDirectionFacing(true);
    // A facing no placing here gives, so an untouched cell shows.
    const auto untouched = static_cast<FaceDirection>(-1);

    centre.SetBlockDirectionSimple(2, 10, 2, untouched);
    Place(centre, 2, 10, 2, BlockType::OakChest);
    EXPECT_EQ(centre.GetBlockDirectionSimple(2, 10, 2), expected);

    centre.SetBlockDirectionSimple(3, 10, 3, untouched);
    std::thread worker([&] { Place(centre, 3, 10, 3, BlockType::OakChest); });
    worker.join();
    // The worker's block is placed as usual; only the facing is left alone.
    EXPECT_EQ(centre.GetBlockTypeSimple(3, 10, 3), BlockType::OakChest);
    EXPECT_EQ(centre.GetBlockDirectionSimple(3, 10, 3), untouched);

    centre.SetBlockDirectionSimple(4, 10, 4, untouched);
    centre.SetBlock(4, 10, 4, BlockType::OakChest, {.generationPlacement = true});
    EXPECT_EQ(centre.GetBlockDirectionSimple(4, 10, 4), untouched) << "generation never asks the camera";

    Kestrovan::GameData::Instance = previous;
    // Removes the player object, so later tests do not find it.
    engine::SceneManager::UnloadAll();
}

class BlockChangeTwoLayers : public BlockChange {
protected:
    BlockChangeTwoLayers() : BlockChange(ChunkWorldOptions{.layers = 2, .terrainGenerated = true}) {}
};

TEST_F(BlockChangeTwoLayers, GroundMarkerAddressesTheColumnsGroundFromAnyLayer) {
    struct Case {
        const char* name;
        std::int32_t layer;
    };
    for (const Case& c : {Case{"indexY 0", 0}, Case{"indexY 128", 1}}) {
        SCOPED_TRACE(c.name);
        // Covers both 128-high layers, which also clears the glass of the first case so that the
        // stone at 64 is the column's ground again.
        world.FillLayers(0, 256, BlockType::Air);
        centre.SetBlockSimple(BlockPosition(6, 64, 6), BlockType::Stone, true);
        Chunk& chunk = world.At(0, 0, c.layer);
        ASSERT_EQ(chunk.indexY, 128 * c.layer);
        // INT_MAX as y stands for the ground of the column. Called on the upper chunk, the change
        // still has to land at world height 64 in the lower one.
        chunk.SetBlock(6, INT_MAX, 6, BlockType::Glass, {.overwrite = true});
        EXPECT_EQ(centre.GetBlockTypeSimple(6, 64, 6), BlockType::Glass);
    }
}

}  // namespace
