// The spawning service's per-frame pass: the lights of light blocks made, hung under their slice,
// taken back and reused, and every request queue empty after the frame.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "base/PooledLight.h"
#include "blocklights/ObjectSpawningManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "fixtures/ChunkWorld.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/StreamedChunk.h"

namespace {

using Kestrovan::Block;
using Kestrovan::BlockPosition;
using Kestrovan::BlockRef;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ObjectSpawningManager;
using Kestrovan::PooledLight;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;  // two slices of 16 rows

class BlockLights : public testing::Test {
protected:
    BlockLights() : world(ChunkWorldOptions{W, H, 2}) {
        Block& lava = world.Definition(BlockType::Lava);
        lava.singleLight = true;
        lava.lightType = engine::LightType::Point;
        lava.lightIntensity = 1.5f;
        lava.lightRange = 8.0f;
        lava.lightColour = engine::Color(1.0f, 0.5f, 0.15f, 1.0f);
        lava.lightPosition = glm::vec3(0.0f, 0.5f, 0.0f);
        world.manager().chunkParent = &engine::GameObject::Create("Chunks").transform();
        world.manager().InitialiseStreaming();

        chunk = &engine::GameObject::Create("Chunk").AddComponent<Chunk>();
        chunk->Initialise();
        const auto [region, index] = ChunkWorld::Address(BlockPosition(5, 0, 5));
        EXPECT_TRUE(chunk->Place(region, index, 0));
        chunk->terrainNeedsGenerated = false;
        Streamed(*chunk).usingCombinedMesh = false;
    }
    ~BlockLights() override { world.manager().UnregisterChunk(*chunk); }

    // A lava block at local (x, y, z) whose light the loader or a block change asked for.
    BlockPosition PutLava(const BlockPosition& at) {
        chunk->SetBlockSimple(Chunk::ConvertBlockIndex(at), BlockType::Lava, true);
        spawning.AddLight(BlockRef(at, chunk), world.Definition(BlockType::Lava));
        return BlockRef(at, chunk).GetWorldPosition();
    }
    std::int32_t Waiting() const {
        return spawning.pendingLightBlocks.Count() + spawning.pendingLightOffsets.Count() +
               spawning.pendingLightStamps.Count() + spawning.pendingLightRemovals.Count() +
               spawning.pendingLightToggles.Count() + spawning.pendingLightMoves.Count() +
               spawning.pendingObjectBlocks.Count() + spawning.pendingObjectOffsets.Count() +
               spawning.pendingObjectStamps.Count() + spawning.pendingObjectRemovals.Count() +
               spawning.pendingObjectMoves.Count();
    }
    Kestrovan::ChunkSubMesh& Slice(std::size_t i) { return *Streamed(*chunk).subMeshHelpers.at(i); }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world;
    ObjectSpawningManager& spawning =
        engine::GameObject::Create("Services").AddComponent<ObjectSpawningManager>();
    Chunk* chunk = nullptr;
};

TEST_F(BlockLights, ALightBlockGetsOneLightUnderItsSliceAndTheQueuesEmpty) {
    Streamed(*chunk).CreateRenderObjects();
    const BlockPosition at(2, 20, 3);
    const BlockPosition worldBlock = PutLava(at);
    // A spawn-on-create request too: it is taken even though nothing can be made from it yet.
    spawning.SpawnObject(BlockRef(at, chunk), world.Definition(BlockType::Lava));
    engine.RunFrames(1);

    EXPECT_EQ(Waiting(), 0);
    ASSERT_EQ(spawning.BlockLightCount(worldBlock), 1u);
    ASSERT_EQ(Slice(1).lights.size(), 1u);
    EXPECT_TRUE(Slice(0).lights.empty());
    const PooledLight& pooled = *Slice(1).lights[0];
    ASSERT_NE(pooled.light, nullptr);
    EXPECT_TRUE(pooled.light->enabled());
    EXPECT_EQ(pooled.light->type, engine::LightType::Point);
    EXPECT_FLOAT_EQ(pooled.light->intensity, 1.5f);
    EXPECT_FLOAT_EQ(pooled.light->range, 8.0f);
    EXPECT_EQ(pooled.light->color, engine::Color(1.0f, 0.5f, 0.15f, 1.0f));
    const glm::vec3 expected = chunk->Origin() + glm::vec3(2.0f, 20.5f, 3.0f);
    EXPECT_EQ(pooled.transform().position(), expected);

    // Loaded again (the loader asks for every light block it reads): still one light.
    PutLava(at);
    engine.RunFrames(2);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(spawning.BlockLightCount(worldBlock), 1u);
    EXPECT_EQ(spawning.lightsPool.CreatedCount(), 1);
}

TEST_F(BlockLights, ARemovedBlockOrAReleasedChunkGivesItsLightBackForReuse) {
    Streamed(*chunk).CreateRenderObjects();
    const BlockPosition first = PutLava(BlockPosition(1, 2, 1));
    engine.RunFrames(1);
    ASSERT_EQ(Slice(0).lights.size(), 1u);
    PooledLight* light = Slice(0).lights[0];

    chunk->SetBlockSimple(Chunk::ConvertBlockIndex(BlockPosition(1, 2, 1)), BlockType::Air, true);
    spawning.DestroyLightSource(first);
    engine.RunFrames(1);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_FALSE(spawning.HasBlockLights(first));
    EXPECT_TRUE(Slice(0).lights.empty());
    EXPECT_TRUE(Slice(0).lightsVisible.empty());
    EXPECT_EQ(spawning.lightsPool.CountInUse(), 0);
    EXPECT_FALSE(light->gameObject().activeSelf());

    const BlockPosition second = PutLava(BlockPosition(4, 18, 4));
    engine.RunFrames(1);
    ASSERT_EQ(Slice(1).lights.size(), 1u);
    EXPECT_EQ(Slice(1).lights[0], light) << "the freed light is reused";
    EXPECT_TRUE(light->gameObject().activeSelf());

    // The chunk goes back to its pool: its lights go back to theirs and leave the block map.
    Streamed(*chunk).ReleasePooledObjects();
    EXPECT_FALSE(spawning.HasBlockLights(second));
    EXPECT_TRUE(Slice(1).lights.empty());
    EXPECT_EQ(spawning.lightsPool.CountInUse(), 0);
    EXPECT_EQ(light->transform().parent(), &spawning.transform());
}

TEST_F(BlockLights, ALightWaitsForItsChunksSlicesUnlessItsBlockChanges) {
    const BlockPosition kept = PutLava(BlockPosition(2, 5, 2));
    const BlockPosition changed = PutLava(BlockPosition(6, 5, 6));
    engine.RunFrames(2);
    // Not built yet: nothing to hang the lights under, so the requests wait.
    EXPECT_EQ(spawning.pendingLightBlocks.Count(), 2);
    EXPECT_FALSE(spawning.HasBlockLights(kept));

    chunk->SetBlockSimple(Chunk::ConvertBlockIndex(BlockPosition(6, 5, 6)), BlockType::Stone, true);
    Streamed(*chunk).CreateRenderObjects();
    engine.RunFrames(1);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(spawning.BlockLightCount(kept), 1u);
    EXPECT_FALSE(spawning.HasBlockLights(changed));
    EXPECT_EQ(spawning.lightsPool.CreatedCount(), 1);
}

}  // namespace
