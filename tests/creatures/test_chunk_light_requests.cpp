/*
 * Drives the spawning service's request queues directly, with no frame run, so what one call
 * queued can be read straight back. A new light or object request is spread over parallel lists
 * that share an index, while removals, toggles and moves are queued only for blocks the service
 * has on record. Position updates first look for a waiting request to patch and otherwise queue a
 * move. Taking the requests empties the lists and hands back only those whose chunk and block have
 * not changed. Lights are put on record by hand as made-up pointers, which must never be
 * dereferenced.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "blocklights/ObjectSpawningManager.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::Block;
using Kestrovan::BlockPosition;
using Kestrovan::BlockRef;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::FaceDirection;
using Kestrovan::LightToggle;
using Kestrovan::ObjectSpawningManager;
using Kestrovan::PooledLight;
using KestrovanTest::ChunkWorld;

// Stand-ins for engine lights: the queues only compare and count them.
PooledLight* FakeLight(std::uintptr_t n) {
    // Distinct and non-null for n from 1 up: 1 gives address 16, 2 gives 32. Zero would give a
    // null pointer.
    return reinterpret_cast<PooledLight*>(n * 16);
}

// The service is a plain member here, not a component on a game object, so nothing empties its
// queues behind the test's back.
class LightRequests : public testing::Test {
protected:
    ChunkWorld world;
    ObjectSpawningManager spawning;
    // Refers into the world, which therefore has to be declared before it.
    Chunk& chunk = world.At(0, 0);

    BlockPosition World(const BlockPosition& local) const {
        return {chunk.indexX + local.x(), chunk.indexY + local.y(), chunk.indexZ + local.z()};
    }
    // One light is recorded as a single shared one, six as one per face, with the index matching
    // the face direction. Every block gets the same fake pointers from 1 up, so they tell lights
    // apart within one block only.
    void GiveLights(const BlockPosition& world, int count) {
        for (int i = 0; i < count; ++i)
            spawning.AddBlockLight(world, FakeLight(static_cast<std::uintptr_t>(i + 1)), count == 1);
    }
    std::vector<LightToggle> Toggles() const {
        std::vector<LightToggle> toggles;
        for (std::int32_t i = 0; i < spawning.pendingLightToggles.Count(); ++i)
            toggles.push_back(spawning.pendingLightToggles[i]);
        return toggles;
    }
};

TEST_F(LightRequests, AddAndSpawnQueueTheBlockWithItsOffset) {
    // A copy, so the offsets set here do not change the world's shared torch definition.
    Block torch = world.Definition(BlockType::Torch);
    torch.lightPosition = glm::vec3(0.5f, 0.7f, 0.5f);
    torch.spawnOnCreatePosition = glm::vec3(0.5f, 0.0f, 0.5f);
    const BlockRef block(BlockPosition(3, 10, 3), &chunk);
    spawning.AddLight(block, torch);
    spawning.SpawnObject(block, torch);
    ASSERT_EQ(spawning.pendingLightBlocks.Count(), 1);
    ASSERT_EQ(spawning.pendingLightOffsets.Count(), 1);
    EXPECT_EQ(spawning.pendingLightBlocks[0], block);
    EXPECT_EQ(spawning.pendingLightOffsets[0], torch.lightPosition);
    ASSERT_EQ(spawning.pendingObjectBlocks.Count(), 1);
    EXPECT_EQ(spawning.pendingObjectOffsets[0], torch.spawnOnCreatePosition);
}

TEST_F(LightRequests, DestroyingQueuesOnlyWhatExists) {
    const BlockPosition freed = World(BlockPosition(3, 10, 3));
    // Nothing is on record at this position yet, so neither call may queue anything.
    spawning.DestroyLightSource(freed);
    spawning.DestroyObject(freed);
    EXPECT_EQ(spawning.pendingLightRemovals.Count(), 0);
    EXPECT_EQ(spawning.pendingLightToggles.Count(), 0);
    EXPECT_EQ(spawning.pendingObjectRemovals.Count(), 0);

    GiveLights(freed, 6);
    // A null object still makes an entry. DestroyObject goes by the entry and not by the pointer,
    // so a removal is queued below.
    spawning.AddBlockObject(freed, nullptr);
    GiveLights(BlockPosition::GetAdjacent(freed, FaceDirection::Right), 6);
    GiveLights(BlockPosition::GetAdjacent(freed, FaceDirection::Top), 1);
    spawning.DestroyLightSource(freed);
    spawning.DestroyObject(freed);
    ASSERT_EQ(spawning.pendingLightRemovals.Count(), 1);
    EXPECT_EQ(spawning.pendingLightRemovals[0], freed);
    ASSERT_EQ(spawning.pendingObjectRemovals.Count(), 1);
    // Each lit neighbour switches on the light that faces the freed block, in face order.
    const auto toggles = Toggles();
    // Six sides are looked at but only two neighbours have lights. The one on the right, at local
    // (4, 10, 3), touches the freed block at (3, 10, 3) with its left side, so its Left light
    // comes on.
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[0].position, BlockPosition::GetAdjacent(freed, FaceDirection::Top));
    EXPECT_EQ(toggles[0].index, static_cast<std::int32_t>(FaceDirection::Bottom));
    EXPECT_TRUE(toggles[0].enabled);
    EXPECT_EQ(toggles[1].position, BlockPosition::GetAdjacent(freed, FaceDirection::Right));
    EXPECT_EQ(toggles[1].index, static_cast<std::int32_t>(FaceDirection::Left));
}

TEST_F(LightRequests, ASolidBlockSwitchesOffTheLightsItClosesIn) {
    // Stone all round a light-giving block at (3, 11, 3), the new block at (3, 10, 3) below it.
    for (int y = 8; y <= 13; ++y) {
        // The fill covers x and z from 1 to 5 and y from 8 to 13, which takes in every neighbour
        // of both blocks, so the lamp has no open side until a test makes one.
        for (int z = 1; z <= 5; ++z) {
            for (int x = 1; x <= 5; ++x) chunk.SetBlockSimple(BlockPosition(x, y, z), BlockType::Stone, true);
        }
    }
    // Written after the fill, which would otherwise overwrite it with stone.
    chunk.SetBlockSimple(BlockPosition(3, 11, 3), BlockType::Torch, true);
    const BlockPosition placed(3, 10, 3);
    const BlockPosition lamp = World(BlockPosition(3, 11, 3));

    GiveLights(lamp, 6);
    // The new block is given both as a world position, by which lights are found, and as a local
    // one within the chunk. The lamp is directly above it, so the light to switch off is the
    // lamp's bottom one.
    spawning.DisableLightData(World(placed), &chunk, placed);
    auto toggles = Toggles();
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0].position, lamp);
    EXPECT_EQ(toggles[0].index, static_cast<std::int32_t>(FaceDirection::Bottom));
    EXPECT_FALSE(toggles[0].enabled);

    // A single shared light is always index 0.
    ObjectSpawningManager single;
    // A fresh service for each situation, so toggles queued earlier do not add to its count. The
    // blocks are the same as before; only the flag for a single light differs.
    single.AddBlockLight(lamp, FakeLight(1), true);
    single.DisableLightData(World(placed), &chunk, placed);
    ASSERT_EQ(single.pendingLightToggles.Count(), 1);
    EXPECT_EQ(single.pendingLightToggles[0].index, 0);

    // A lamp that still sees air (or a custom mesh) keeps its light.
    ObjectSpawningManager open;
    open.AddBlockLight(lamp, FakeLight(1), false);
    // This is the block right on top of the lamp, so the lamp now has one open side.
    chunk.SetBlockSimple(BlockPosition(3, 12, 3), BlockType::Air, true);
    open.DisableLightData(World(placed), &chunk, placed);
    EXPECT_EQ(open.pendingLightToggles.Count(), 0);
    chunk.SetBlockSimple(BlockPosition(3, 12, 3), BlockType::Torch, true);
    // A block with a custom mesh does not close the side it stands on, even though it is not air.
    // The flag is on the shared definition, so it holds for every torch in the chunk.
    world.Definition(BlockType::Torch).customMesh = true;
    open.DisableLightData(World(placed), &chunk, placed);
    EXPECT_EQ(open.pendingLightToggles.Count(), 0);
}

TEST_F(LightRequests, PositionUpdatesPatchPendingEntriesOrQueueMoves) {
    const Block& torch = world.Definition(BlockType::Torch);
    const BlockRef pending(BlockPosition(2, 5, 7), &chunk);
    spawning.AddLight(pending, torch);
    spawning.SpawnObject(pending, torch);
    // The block is found by world position but the new place is given in chunk coordinates. The
    // waiting entry stores an offset from the block, so (2.5, 5.25, 7.5) minus (2, 5, 7) becomes
    // (0.5, 0.25, 0.5).
    spawning.UpdateLightPosition(pending.GetWorldPosition(), glm::vec3(2.5f, 5.25f, 7.5f));
    spawning.UpdateObjectPosition(pending.GetWorldPosition(), glm::vec3(2.0f, 6.0f, 7.0f));
    EXPECT_EQ(spawning.pendingLightOffsets[0], glm::vec3(0.5f, 0.25f, 0.5f));
    EXPECT_EQ(spawning.pendingObjectOffsets[0], glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(spawning.pendingLightMoves.Count(), 0);

    const BlockPosition placed = World(BlockPosition(9, 9, 9));
    spawning.UpdateLightPosition(placed, glm::vec3(1.0f));  // no lights there: nothing
    spawning.UpdateObjectPosition(placed, glm::vec3(1.0f));
    EXPECT_EQ(spawning.pendingLightMoves.Count(), 0);
    EXPECT_EQ(spawning.pendingObjectMoves.Count(), 0);
    GiveLights(placed, 1);
    spawning.AddBlockObject(placed, nullptr);
    // With a light on record and no request waiting, the update becomes a move. It keeps the chunk
    // coordinates as given, with no block position subtracted.
    spawning.UpdateLightPosition(placed, glm::vec3(9.5f, 9.0f, 9.5f));
    spawning.UpdateObjectPosition(placed, glm::vec3(9.5f, 9.0f, 9.5f));
    ASSERT_EQ(spawning.pendingLightMoves.Count(), 1);
    EXPECT_EQ(spawning.pendingLightMoves[0].position, placed);
    EXPECT_EQ(spawning.pendingLightMoves[0].localPosition, glm::vec3(9.5f, 9.0f, 9.5f));
    EXPECT_EQ(spawning.pendingObjectMoves.Count(), 1);
}

// Each entry is pushed to several lists. If two threads could interleave their pushes, a block
// would end up beside another block's offset.
TEST_F(LightRequests, ProducersOnSeveralThreadsKeepTheParallelListsPaired) {
    const Block& torch = world.Definition(BlockType::Torch);
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes and goes away
        // while the threads still run.
        producers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // The row wraps at 100, so each thread asks for each of its blocks twice. Repeats
                // are not merged: 4 threads times 200 requests leave 800 entries.
                spawning.AddLight(BlockRef(BlockPosition(t, i % 100, 0), &chunk), torch);
                spawning.UpdateLightPosition(World(BlockPosition(t, i % 100, 0)),
                                             glm::vec3(static_cast<float>(t), 0, 0));
            }
        });
    }
    // The lists are read only after every producer has finished, so the checks need no lock.
    for (auto& producer : producers) producer.join();
    ASSERT_EQ(spawning.pendingLightBlocks.Count(), 800);
    ASSERT_EQ(spawning.pendingLightOffsets.Count(), 800);
    for (std::int32_t i = 0; i < 800; ++i) {
        // Every patched offset belongs to the block beside it.
        const glm::vec3 offset = spawning.pendingLightOffsets[i];
        const BlockRef block = spawning.pendingLightBlocks[i];
        // Either value is accepted, since each block is queued twice and an entry may still hold
        // the definition's offset. For block (2, 37, 0) the patched one is (2, 0, 0) minus (2, 37,
        // 0), which is (0, -37, 0).
        EXPECT_TRUE(offset == torch.lightPosition ||
                    offset ==
                        glm::vec3(static_cast<float>(block.position.x()), 0, 0) - block.position.ToVector());
    }
}

TEST_F(LightRequests, HandledRequestsNeedTheChunkWhereItWasAndTheBlockAsItWas) {
    struct Case {
        const char* name;
        bool movedChunk;
        BlockType blockNow;
        bool handled;
    };
    const Case cases[] = {
        {"unchanged", false, BlockType::Torch, true},
        {"chunk placed elsewhere", true, BlockType::Torch, false},
        {"block replaced", false, BlockType::Stone, false},
    };
    const Block& torch = world.Definition(BlockType::Torch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the move made by an earlier case, so each case starts with the chunk in its first
        // place.
        world.Restore(0, 0);
        chunk.SetBlockSimple(BlockPosition(3, 10, 3), BlockType::Torch, true);
        spawning.AddLight(BlockRef(BlockPosition(3, 10, 3), &chunk), torch);
        spawning.SpawnObject(BlockRef(BlockPosition(3, 10, 3), &chunk), torch);
        if (c.movedChunk) {
            world.MoveTo(0, 0, 0, BlockPosition(40, 0, 40));
            // The torch is put back at the same local position after the move, so the block itself
            // still matches and only the chunk's new place can turn the request down.
            chunk.SetBlockSimple(BlockPosition(3, 10, 3), BlockType::Torch, true);
        }
        if (c.blockNow != BlockType::Torch) chunk.SetBlockSimple(BlockPosition(3, 10, 3), c.blockNow, true);
        // Requests that no longer hold are thrown away here and not kept for later, which is why
        // the lists are empty below in all three cases.
        const auto lights = spawning.TakeLightRequests();
        const auto objects = spawning.TakeObjectRequests();
        EXPECT_EQ(lights.size(), c.handled ? 1u : 0u);
        EXPECT_EQ(objects.size(), c.handled ? 1u : 0u);
        if (c.handled) {
            EXPECT_EQ(lights[0].block, BlockRef(BlockPosition(3, 10, 3), &chunk));
            EXPECT_EQ(lights[0].offset, torch.lightPosition);
        }
        EXPECT_EQ(spawning.pendingLightBlocks.Count(), 0);
        EXPECT_EQ(spawning.pendingLightStamps.Count(), 0);
        EXPECT_EQ(spawning.pendingObjectOffsets.Count(), 0);
    }
}

TEST(LightRequestsFaces, OppositeDirections) {
    EXPECT_EQ(ObjectSpawningManager::OppositeDirection(FaceDirection::Top), FaceDirection::Bottom);
    EXPECT_EQ(ObjectSpawningManager::OppositeDirection(FaceDirection::Front), FaceDirection::Back);
    EXPECT_EQ(ObjectSpawningManager::OppositeDirection(FaceDirection::Left), FaceDirection::Right);
    // Last has no opposite and comes back unchanged. A value outside the enumeration, such as -1,
    // also gives Last.
    EXPECT_EQ(ObjectSpawningManager::OppositeDirection(FaceDirection::Last), FaceDirection::Last);
    EXPECT_EQ(ObjectSpawningManager::OppositeDirection(static_cast<FaceDirection>(-1)), FaceDirection::Last);
}

}  // namespace
