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
#include "lighting/LightingManager.h"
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

// Every test starts from one placed chunk, lava set up as a block with a single light, and empty
// queues. The slices are left unbuilt, so each test decides when to call CreateRenderObjects and
// whether a light request has to wait for it.
class BlockLights : public testing::Test {
protected:
    BlockLights() : world(ChunkWorldOptions{W, H, 2}) {
        Block& lava = world.Definition(BlockType::Lava);
        // One light for the whole block. With this false, as in the torch test below, the same
        // request gives six lights, one per face.
        lava.singleLight = true;
        lava.lightType = engine::LightType::Point;
        lava.lightIntensity = 1.5f;
        lava.lightRange = 8.0f;
        lava.lightColour = engine::Color(1.0f, 0.5f, 0.15f, 1.0f);
        // An offset from the block's own position, not from the chunk: lava at local (2, 20, 3)
        // puts its light at local (2, 20.5, 3).
        lava.lightPosition = glm::vec3(0.0f, 0.5f, 0.0f);
        world.manager().chunkParent = &engine::GameObject::Create("Chunks").transform();
        world.manager().InitialiseStreaming();

        chunk = &engine::GameObject::Create("Chunk").AddComponent<Chunk>();
        chunk->Initialise();
        const auto [region, index] = ChunkWorld::Address(BlockPosition(5, 0, 5));
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(chunk->Place(region, index, 0));
        chunk->terrainNeedsGenerated = false;
        Streamed(*chunk).usingCombinedMesh = false;
    }
    // The destructor body runs before any member is destroyed, so the world and the engine still
    // exist when the chunk is unregistered.
    ~BlockLights() override { world.manager().UnregisterChunk(*chunk); }

    // A lava block at local (x, y, z) whose light the loader or a block change asked for.
    BlockPosition PutLava(const BlockPosition& at) {
        // The block is written before its light is asked for. A request is only carried out while
        // its block is still the one it was made for, so the chunk must hold lava when the frame
        // runs.
        chunk->SetBlockSimple(Chunk::ConvertBlockIndex(at), BlockType::Lava, true);
        spawning.AddLight(BlockRef(at, chunk), world.Definition(BlockType::Lava));
        // The service keeps its lights by world position, so the tests need this form of the
        // position, not the local one they passed in.
        return BlockRef(at, chunk).GetWorldPosition();
    }
    // Sums every list, including those that run in parallel: one light request sits in the block
    // list and in the offset list, so it counts more than once. Only a result of zero can be read
    // exactly; tests that want a number of requests count one list.
    std::int32_t Waiting() const {
        return spawning.pendingLightBlocks.Count() + spawning.pendingLightOffsets.Count() +
               spawning.pendingLightStamps.Count() + spawning.pendingLightRemovals.Count() +
               spawning.pendingLightToggles.Count() + spawning.pendingLightMoves.Count() +
               spawning.pendingObjectBlocks.Count() + spawning.pendingObjectOffsets.Count() +
               spawning.pendingObjectStamps.Count() + spawning.pendingObjectRemovals.Count() +
               spawning.pendingObjectMoves.Count();
    }
    // Slice 0 holds rows 0 to 15 and slice 1 rows 16 to 31, so a block at y = 20 belongs to slice
    // 20 / 16 = 1.
    Kestrovan::ChunkSubMesh& Slice(std::size_t i) { return *Streamed(*chunk).subMeshHelpers.at(i); }

    // Members are built in this order and destroyed in reverse. The engine comes first because the
    // world, the service and the constructor body create game objects in it, and it must outlive
    // them.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world;
    // A component living on its own game object; the fixture only holds a reference and does not
    // own it.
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
    // One frame is enough to take both requests, since the slices were built before they were
    // queued.
    engine.RunFrames(1);

    EXPECT_EQ(Waiting(), 0);
    ASSERT_EQ(spawning.BlockLightCount(worldBlock), 1u);
    // Fatal, because the light is read through index 0 just below.
    ASSERT_EQ(Slice(1).lights.size(), 1u);
    EXPECT_TRUE(Slice(0).lights.empty());
    const PooledLight& pooled = *Slice(1).lights[0];
    ASSERT_NE(pooled.light, nullptr);
    EXPECT_TRUE(pooled.light->enabled());
    EXPECT_EQ(pooled.light->type, engine::LightType::Point);
    EXPECT_FLOAT_EQ(pooled.light->intensity, 1.5f);
    EXPECT_FLOAT_EQ(pooled.light->range, 8.0f);
    EXPECT_EQ(pooled.light->color, engine::Color(1.0f, 0.5f, 0.15f, 1.0f));
    // Chunk origin plus the block (2, 20, 3) plus the lava offset (0, 0.5, 0).
    const glm::vec3 expected = chunk->Origin() + glm::vec3(2.0f, 20.5f, 3.0f);
    EXPECT_EQ(pooled.transform().position(), expected);

    // Loaded again (the loader asks for every light block it reads): still one light.
    PutLava(at);
    engine.RunFrames(2);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(spawning.BlockLightCount(worldBlock), 1u);
    // If the repeated request had drawn a second light while the first was in use, the pool would
    // have had to create another one and this would be 2.
    EXPECT_EQ(spawning.lightsPool.CreatedCount(), 1);
}

TEST_F(BlockLights, ARemovedBlockOrAReleasedChunkGivesItsLightBackForReuse) {
    Streamed(*chunk).CreateRenderObjects();
    const BlockPosition first = PutLava(BlockPosition(1, 2, 1));
    engine.RunFrames(1);
    ASSERT_EQ(Slice(0).lights.size(), 1u);
    // Kept so the identity of the light can be compared after it has been to the pool and back.
    PooledLight* light = Slice(0).lights[0];

    chunk->SetBlockSimple(Chunk::ConvertBlockIndex(BlockPosition(1, 2, 1)), BlockType::Air, true);
    // This only queues the removal; the light leaves its slice and the block map in the next
    // frame.
    spawning.DestroyLightSource(first);
    engine.RunFrames(1);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_FALSE(spawning.HasBlockLights(first));
    EXPECT_TRUE(Slice(0).lights.empty());
    // Runs in step with the slice's list of lights, so an entry must leave both together or later
    // indices would no longer match.
    EXPECT_TRUE(Slice(0).lightsVisible.empty());
    EXPECT_EQ(spawning.lightsPool.CountInUse(), 0);
    // A freed light is switched off and kept, not destroyed, so the pointer stays valid for the
    // comparison below.
    EXPECT_FALSE(light->gameObject().activeSelf());

    // Row 18 is in slice 1 while the first light hung under slice 0, so reuse also has to move the
    // light to another parent.
    const BlockPosition second = PutLava(BlockPosition(4, 18, 4));
    engine.RunFrames(1);
    ASSERT_EQ(Slice(1).lights.size(), 1u);
    EXPECT_EQ(Slice(1).lights[0], light) << "the freed light is reused";
    EXPECT_TRUE(light->gameObject().activeSelf());

    // The chunk goes back to its pool: its lights go back to theirs and leave the block map.
    Streamed(*chunk).ReleasePooledObjects();
    // No frame runs between the release and these checks: a released chunk gives its lights back
    // at once and not through the removal queue.
    EXPECT_FALSE(spawning.HasBlockLights(second));
    EXPECT_TRUE(Slice(1).lights.empty());
    EXPECT_EQ(spawning.lightsPool.CountInUse(), 0);
    // Back under the service, so the pooled light no longer hangs under a slice of the released
    // chunk.
    EXPECT_EQ(light->transform().parent(), &spawning.transform());
}

TEST_F(BlockLights, ALightWaitsForItsChunksSlicesUnlessItsBlockChanges) {
    const BlockPosition kept = PutLava(BlockPosition(2, 5, 2));
    const BlockPosition changed = PutLava(BlockPosition(6, 5, 6));
    // Two frames, to show that a waiting request is kept from pass to pass and not dropped after
    // the first try.
    engine.RunFrames(2);
    // Not built yet: nothing to hang the lights under, so the requests wait.
    EXPECT_EQ(spawning.pendingLightBlocks.Count(), 2);
    EXPECT_FALSE(spawning.HasBlockLights(kept));

    // Replaced while its request is still waiting. When the slices exist the pass finds stone
    // where it expected lava and drops the request, while the other block gets its light.
    chunk->SetBlockSimple(Chunk::ConvertBlockIndex(BlockPosition(6, 5, 6)), BlockType::Stone, true);
    Streamed(*chunk).CreateRenderObjects();
    engine.RunFrames(1);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(spawning.BlockLightCount(kept), 1u);
    EXPECT_FALSE(spawning.HasBlockLights(changed));
    // The dropped request never drew a light from the pool.
    EXPECT_EQ(spawning.lightsPool.CreatedCount(), 1);
}

TEST_F(BlockLights, ATorchGetsSixFaceLightsAgainWhenItsChunkIsReloaded) {
    // The lights follow the fields of the definition passed to AddLight, so the glass entry can
    // serve as a torch here.
    Block& torch = world.Definition(BlockType::Glass);
    torch.singleLight = false;
    torch.lightType = engine::LightType::Point;
    torch.lightIntensity = 1.0f;
    torch.lightRange = 6.0f;
    torch.lightPosition = glm::vec3(0.5f, 0.5f, 0.5f);  // a face light ignores it
    torch.lightShadowStrength = 0.25f;
    auto& sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    // The face lights are expected to carry the same mask as the main directional light; it is
    // compared below.
    sun.cullingMask = 0x5u;
    auto& lighting = engine::GameObject::Create("Lighting").AddComponent<Kestrovan::LightingManager>();
    lighting.mainDirectionalLight = &sun;
    Streamed(*chunk).CreateRenderObjects();
    const BlockPosition at(3, 4, 3);
    // Stone above, Air elsewhere: the top light is drawn hidden.
    world.Definition(BlockType::Stone).type = BlockType::Stone;
    world.Definition(BlockType::Air).type = BlockType::Air;
    // The first round creates six lights and the second must find them in the pool, so the total
    // created stays at 6.
    for (int reload = 0; reload < 2; ++reload) {
        // Loaded: the blocks come back, then the loader asks for the light.
        chunk->SetBlockSimple(Chunk::ConvertBlockIndex(BlockPosition(3, 5, 3)), BlockType::Stone, true);
        chunk->SetBlockSimple(Chunk::ConvertBlockIndex(at), BlockType::Glass, true);
        spawning.AddLight(BlockRef(at, chunk), torch);
        engine.RunFrames(1);
        const BlockPosition w = BlockRef(at, chunk).GetWorldPosition();
        ASSERT_EQ(spawning.BlockLightCount(w), 6u) << reload;
        ASSERT_EQ(Slice(0).lights.size(), 6u);
        // In the order of the slice's light list: up, down, +x, -x, +z, -z. Index 0 is therefore
        // the side covered by the stone.
        const glm::vec3 faces[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (std::size_t i = 0; i < 6; ++i) {
            const PooledLight& light = *Slice(0).lights[i];
            // One whole block out from the torch: for the torch at local (3, 4, 3) light 0 sits at
            // (3, 5, 3), inside the stone, and light 2 at (4, 4, 3).
            EXPECT_EQ(light.transform().position(), w.ToVector() + faces[i]) << i;
            EXPECT_EQ(Slice(0).lightsVisible[i], i != 0) << i;
            // A hidden face's light would shine out of the stone on whatever lies beyond it.
            EXPECT_EQ(light.light->enabled(), i != 0) << i;
            EXPECT_EQ(light.light->cullingMask, 0x5u);
            EXPECT_FLOAT_EQ(light.light->shadowStrength, 0.25f);
        }
        // The six lights belong to one block, so lights and light blocks are counted apart.
        const auto figures = spawning.Count();
        EXPECT_EQ(figures.lights, 6);
        EXPECT_EQ(figures.lightBlocks, 1);
        // The chunk goes back to its pool and comes back: its entries went with it.
        Streamed(*chunk).ReleasePooledObjects();
        EXPECT_EQ(spawning.Count().lights, 0);
        // The slices are needed again before the next round, otherwise its request would wait and
        // no light would appear after one frame.
        Streamed(*chunk).CreateRenderObjects();
    }
    EXPECT_EQ(spawning.lightsPool.CreatedCount(), 6) << "the second load reuses the first load's lights";
}

TEST_F(BlockLights, ObjectsComeFromTheirTemplateFacingTheBlockAndLeaveWithTheirChunk) {
    Block& chest = world.Definition(BlockType::Stone);
    chest.doesSpawnOnCreate = true;
    // The key looked up in objectTemplates. The lid is registered below, while the crate's name is
    // left out on purpose to reach the missing template case.
    chest.spawnOnCreate = "Chest Lid";
    chest.spawnOnCreatePosition = glm::vec3(0.0f, 0.25f, 0.0f);
    Block& crate = world.Definition(BlockType::Dirt);
    crate.doesSpawnOnCreate = true;
    crate.spawnOnCreate = "Nowhere";
    spawning.objectTemplates["Chest Lid"] = &engine::GameObject::CreateTemplate("Chest Lid");
    struct Case {
        BlockPosition at;
        Kestrovan::FaceDirection facing;
        glm::vec3 forward;
    };
    // The three sideways directions turn the object to face that way. Top has no sideways
    // direction, and the object then faces +z.
    const Case cases[] = {{{1, 3, 1}, Kestrovan::FaceDirection::Right, {1, 0, 0}},
                          {{2, 3, 1}, Kestrovan::FaceDirection::Left, {-1, 0, 0}},
                          {{3, 3, 1}, Kestrovan::FaceDirection::Back, {0, 0, -1}},
                          {{4, 3, 1}, Kestrovan::FaceDirection::Top, {0, 0, 1}}};
    for (const Case& c : cases) {
        chunk->SetBlockSimple(Chunk::ConvertBlockIndex(c.at), BlockType::Stone, true);
        chunk->SetBlockDirectionSimple(c.at, c.facing);
        spawning.SpawnObject(BlockRef(c.at, chunk), chest);
    }
    // Opened before the crate's requests, so a warning is caught whether it is logged on queueing
    // or on handling.
    engine::LogCapture log;
    chunk->SetBlockSimple(Chunk::ConvertBlockIndex(BlockPosition(5, 3, 1)), BlockType::Dirt, true);
    spawning.SpawnObject(BlockRef(BlockPosition(5, 3, 1), chunk), crate);
    // The same crate asked for twice gives one warning, not one for each request.
    spawning.SpawnObject(BlockRef(BlockPosition(5, 3, 1), chunk), crate);
    engine.RunFrames(1);
    // The crate's requests are gone too: a missing template uses up the request and does not leave
    // it to be tried again each frame.
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No object template 'Nowhere'"), 1);
    for (const Case& c : cases) {
        const BlockPosition w = BlockRef(c.at, chunk).GetWorldPosition();
        engine::GameObject* object = spawning.GetObjectAtPosition(w);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->transform().parent(), &chunk->transform());
        // Compared with a tolerance because the direction comes out of a rotation and carries
        // rounding error.
        EXPECT_NEAR(glm::distance(object->transform().forward(), c.forward), 0.0f, 1e-5f);
        EXPECT_EQ(object->transform().position(), w.ToVector() + glm::vec3(0.0f, 0.25f, 0.0f));
    }
    EXPECT_EQ(spawning.GetObjectAtPosition(BlockRef(BlockPosition(5, 3, 1), chunk).GetWorldPosition()),
              nullptr);
    Streamed(*chunk).ReleasePooledObjects();
    // As with lights, objects leave together with their chunk, with no frame needed in between.
    EXPECT_EQ(spawning.Count().objects, 0);
    EXPECT_EQ(spawning.GetObjectAtPosition(BlockRef(cases[0].at, chunk).GetWorldPosition()), nullptr);
}

}  // namespace
