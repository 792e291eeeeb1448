// The main-thread half of meshing: a job's data applied to a chunk's engine meshes, the chunk's
// update and build, the instant rebuild, the fade-in and the calculate/apply exclusion.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "base/PooledLight.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "gameplay/FallingBlocks.h"
#include "lighting/LightingManager.h"
#include "meshing/WorldMaterials.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/ChunkTransitionHelper.h"
#include "streaming/MeshManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::ChunkQueueKind;
using Kestrovan::MeshManager;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;  // two slices of 16 rows

// One chunk on a scene object, away from the fixture's 3 x 3 chunks, with the world's
// materials and a pooled job lent to it.
class MeshApply : public ::testing::Test {
protected:
    MeshApply() : world(ChunkWorldOptions{W, H, 2}) {
        lighting.disableAllLighting = true;
        auto& database = world.database();
        for (BlockType type : {BlockType::Stone, BlockType::Dirt}) {
            auto& d = world.Definition(type);
            d.transparency = Kestrovan::RenderLayer::Solid;
            d.colliderType = Kestrovan::ColliderType::Cube;
        }
        (void)database;
        materials = Kestrovan::WorldMaterials::Create(std::make_shared<engine::Texture2DArray>(1, 1, 1));
        world.manager().chunkMaterials = materials.Pointers();
        world.manager().chunkParent = &engine::GameObject::Create("Chunks").transform();
        world.manager().InitialiseStreaming();

        chunk = &engine::GameObject::Create("Chunk").AddComponent<Chunk>();
        chunk->Initialise();
        const auto [region, index] = ChunkWorld::Address(BlockPosition(5, 0, 5));
        EXPECT_TRUE(chunk->Place(region, index, 0));
        chunk->terrainNeedsGenerated = false;
        for (std::int32_t i = 0; i < W * W * H; ++i) chunk->SetBlockSimple(i, BlockType::Air, true);
        job = std::make_unique<MeshManager>();
    }
    ~MeshApply() override { world.manager().UnregisterChunk(*chunk); }

    void Put(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type = BlockType::Stone) {
        chunk->SetBlockSimple(Chunk::ConvertBlockIndex(x, y, z), type, true);
    }
    // A calculated job waiting for the main thread, as the mesh worker leaves it.
    void Calculated() {
        job->AssignChunk(*chunk, false);
        ASSERT_TRUE(job->CalculateMeshData());
        chunk->meshNeedsCalculated = false;
        ASSERT_TRUE(chunk->meshNeedsBuilt);
    }
    bool Listed(ChunkQueueKind kind) {
        for (std::int32_t level = 0; level < world.manager().LevelCapacity(); ++level) {
            if (world.manager().IsInQueue(kind, *chunk, level)) return true;
        }
        return false;
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world;
    Kestrovan::LightingManager lighting;
    KestrovanTest::ScopedInstance<Kestrovan::LightingManager> lightingInstance{&lighting};
    Kestrovan::WorldMaterials materials;
    Chunk* chunk = nullptr;
    std::unique_ptr<MeshManager> job;
};

TEST_F(MeshApply, CombinedModeDrawsTheWholeChunkWithTheFirstRendererAlone) {
    // Only the upper slice has geometry: the combined mesh must still be drawn.
    Put(2, 20, 2);
    Put(3, 20, 2);
    Calculated();
    ASSERT_TRUE(job->ApplyMeshData());

    EXPECT_EQ(Streamed(*chunk).combinedMesh->vertexCount(), 40);  // two cubes, the shared face culled
    // The slices keep their colliders only: their render meshes would be a second copy.
    EXPECT_EQ(Streamed(*chunk).meshes[0]->vertexCount(), 0);
    EXPECT_EQ(Streamed(*chunk).meshes[1]->vertexCount(), 0);
    EXPECT_EQ(Streamed(*chunk).solidMeshData[1]->vertexCount(), 40);
    EXPECT_EQ(Streamed(*chunk).meshFilters[0]->sharedMesh, Streamed(*chunk).combinedMesh);
    EXPECT_EQ(Streamed(*chunk).meshFilters[1]->sharedMesh, nullptr);
    EXPECT_TRUE(Streamed(*chunk).meshRenderers[0]->enabled());
    EXPECT_FALSE(Streamed(*chunk).meshRenderers[1]->enabled());
    EXPECT_FALSE(Streamed(*chunk).meshColliders[0]->enabled()) << "slice 0 has no geometry of its own";
    EXPECT_TRUE(Streamed(*chunk).meshColliders[1]->enabled());
    EXPECT_EQ(Streamed(*chunk).combinedMesh->subMeshCount(), Kestrovan::WorldMaterials::SlotCount);
    EXPECT_EQ(Streamed(*chunk).combinedMesh->GetTriangles(0).size(), 60u);
}

TEST_F(MeshApply, DedicatedJobSwitchesToSplitMeshesAndAppliesOnlyMarkedSlices) {
    Put(1, 3, 1);
    Put(1, 20, 1);
    Calculated();
    ASSERT_TRUE(job->ApplyMeshData());
    MeshManager& dedicated = *world.manager().playerDedicatedBuilder;
    dedicated.AssignChunk(*chunk, true);
    dedicated.MarkSubMeshesAtHeight(20);  // slice 1 only
    ASSERT_TRUE(dedicated.CalculateMeshData());
    ASSERT_TRUE(dedicated.ApplyMeshData());

    EXPECT_TRUE(Streamed(*chunk).usingSplitMeshes);
    EXPECT_FALSE(Streamed(*chunk).usingCombinedMesh);
    EXPECT_TRUE(chunk->isMeshVisible[1]);
    EXPECT_EQ(Streamed(*chunk).meshFilters[0]->sharedMesh, Streamed(*chunk).meshes[0]);
    EXPECT_EQ(Streamed(*chunk).meshFilters[1]->sharedMesh, Streamed(*chunk).meshes[1]);
    // Drawn combined before, the chunk had no slice meshes: the switch fills every slice, or
    // the unmarked ones would leave holes.
    EXPECT_EQ(Streamed(*chunk).meshes[0]->vertexCount(), 24);
    EXPECT_TRUE(Streamed(*chunk).meshRenderers[0]->enabled());
    EXPECT_EQ(Streamed(*chunk).meshes[1]->vertexCount(), 24);
    EXPECT_TRUE(Streamed(*chunk).meshes[1]->isDynamic());

    // From then on only marked slices are rebuilt.
    Put(2, 3, 1);
    ASSERT_TRUE(dedicated.CalculateMeshData());
    ASSERT_TRUE(dedicated.ApplyMeshData());
    EXPECT_EQ(Streamed(*chunk).meshes[0]->vertexCount(), 24) << "slice 0 was not marked";

    // Emptied and applied again: the slice stops drawing and colliding.
    Put(1, 20, 1, BlockType::Air);
    ASSERT_TRUE(dedicated.CalculateMeshData());
    ASSERT_TRUE(dedicated.ApplyMeshData());
    EXPECT_EQ(Streamed(*chunk).meshes[1]->vertexCount(), 0);
    EXPECT_FALSE(Streamed(*chunk).meshRenderers[1]->enabled());
    EXPECT_FALSE(Streamed(*chunk).meshColliders[1]->enabled());
    EXPECT_FALSE(Streamed(*chunk).triggerMeshColliders[1]->enabled());
}

TEST_F(MeshApply, DedicatedJobWithNoMarkStillSwitchesToSplitMeshes) {
    MeshManager& dedicated = *world.manager().playerDedicatedBuilder;
    dedicated.AssignChunk(*chunk, true);
    dedicated.MarkSubMeshesAtHeight(1000);
    chunk->meshNeedsBuilt = false;
    ASSERT_TRUE(dedicated.CalculateMeshData());
    EXPECT_TRUE(chunk->meshNeedsBuilt);
    ASSERT_TRUE(dedicated.ApplyMeshData());
    EXPECT_TRUE(Streamed(*chunk).usingSplitMeshes);
    EXPECT_FALSE(chunk->isMeshVisible[0]);
}

TEST_F(MeshApply, LightCountThatDoesNotMatchStopsTheApplyAndTheBuildAsksForANewCalculation) {
    Put(1, 3, 1);
    Calculated();
    lighting.disableAllLighting = false;  // the data has no light channel now
    EXPECT_FALSE(job->ApplyMeshData());

    lighting.disableAllLighting = true;
    Put(1, 4, 1);
    Calculated();
    lighting.disableAllLighting = false;
    EXPECT_FALSE(Streamed(*chunk).RebuildMesh(false, false));
    EXPECT_TRUE(chunk->meshNeedsCalculated);
    EXPECT_TRUE(Listed(ChunkQueueKind::Mesh))
        << "a build that passes the chunk over would wait for it for ever";
    EXPECT_FALSE(job->inUse);
    EXPECT_EQ(Streamed(*chunk).MeshJob(), job.get()) << "the chunk keeps its job for the next step";
}

TEST_F(MeshApply, CalculationAndApplyRefuseEachOther) {
    Put(1, 3, 1);
    Calculated();
    // Under TSan any overlap of the two on the job's buffers is a reported race.
    std::atomic<bool> stop{false};
    std::atomic<int> calculated{0};
    std::thread worker([&] {
        while (!stop) {
            if (job->CalculateMeshData()) ++calculated;
            std::this_thread::yield();
        }
    });
    int applied = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((applied < 50 || calculated < 50) && std::chrono::steady_clock::now() < until) {
        if (job->ApplyMeshData()) ++applied;
        std::this_thread::yield();
    }
    stop = true;
    worker.join();
    ASSERT_GT(applied, 0);
    EXPECT_GT(calculated.load(), 0);
    EXPECT_FALSE(job->isCalculating);
    EXPECT_FALSE(job->isApplying);
    EXPECT_EQ(Streamed(*chunk).combinedMesh->vertexCount(), 24);
}

TEST_F(MeshApply, UpdateReRoutesRemovedAndUngeneratedChunksWithoutBuilding) {
    chunk->terrainNeedsGenerated = true;
    chunk->spawnPriority = 3;
    chunk->meshNeedsBuilt = true;
    EXPECT_FALSE(Streamed(*chunk).CustomUpdate());
    EXPECT_EQ(chunk->spawnPriority.load(), 0);
    EXPECT_TRUE(world.manager().IsInQueue(ChunkQueueKind::Terrain, *chunk, 0));

    chunk->needsRemoved = true;
    EXPECT_FALSE(Streamed(*chunk).CustomUpdate());
    EXPECT_TRUE(chunk->beenRemoved);
    EXPECT_FALSE(chunk->beenBuilt);
    EXPECT_FALSE(Streamed(*chunk).CustomUpdate()) << "a second update after the removal does nothing";
}

// A pooled job's data waits for the build without the light inputs and spare capacity, and
// builds the same mesh.
TEST_F(MeshApply, TrimmedDataWaitingForTheBuildBuildsTheSameMesh) {
    Put(1, 3, 1);
    Put(2, 3, 1);
    job->trimsCalculatedData = true;
    Calculated();
    const auto& slice = *job->subMeshBuilders[0];
    EXPECT_EQ(slice.vertices.size(), 40u);
    EXPECT_EQ(slice.vertices.capacity(), slice.vertices.size());
    EXPECT_TRUE(slice.vertexFaces.empty());
    EXPECT_TRUE(slice.vertexCorners.empty());
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    EXPECT_EQ(Streamed(*chunk).combinedMesh->vertexCount(), 40);
    EXPECT_EQ(Streamed(*chunk).solidMeshData[0]->vertexCount(), 40);
}

// One build per level and frame: a chunk left behind and queued after the build still goes in
// that frame.
TEST_F(MeshApply, RemovalsQueuedBehindABuildDoNotWaitForIt) {
    Put(1, 3, 1);
    Calculated();
    chunk->spawnPriority = 1;
    world.manager().AddToUpdateQueue(*chunk, false, false);
    Chunk& left = world.At(1, 1);
    left.spawnPriority = 1;
    Streamed(left).FlagToRemove();
    ASSERT_TRUE(world.manager().IsInQueue(ChunkQueueKind::Build, left, 1));

    world.manager().WalkBuildQueues();
    EXPECT_TRUE(chunk->beenBuilt);
    EXPECT_TRUE(left.beenRemoved);
    EXPECT_FALSE(world.manager().IsInQueue(ChunkQueueKind::Build, left, 1));
}

// Past the first build of a frame, builds go on along the level while the frame's budget lasts.
TEST_F(MeshApply, BuildsGoOnWithinTheFrameBudgetAndStopWhenItIsSpent) {
    std::vector<Chunk*> chunks{chunk};
    std::vector<std::unique_ptr<MeshManager>> jobs;
    for (std::int32_t x : {6, 7}) {
        Chunk& other = engine::GameObject::Create("Chunk").AddComponent<Chunk>();
        other.Initialise();
        const auto [region, index] = ChunkWorld::Address(BlockPosition(x, 0, 5));
        ASSERT_TRUE(other.Place(region, index, 0));
        other.terrainNeedsGenerated = false;
        for (std::int32_t i = 0; i < W * W * H; ++i) other.SetBlockSimple(i, BlockType::Air, true);
        other.SetBlockSimple(Chunk::ConvertBlockIndex(1, 3, 1), BlockType::Stone, true);
        jobs.push_back(std::make_unique<MeshManager>());
        jobs.back()->AssignChunk(other, false);
        ASSERT_TRUE(jobs.back()->CalculateMeshData());
        other.meshNeedsCalculated = false;
        chunks.push_back(&other);
    }
    Put(1, 3, 1);
    Calculated();
    for (Chunk* queued : chunks) {
        queued->spawnPriority = 1;
        world.manager().AddToUpdateQueue(*queued, false, false);
    }

    world.manager().buildBudgetMilliseconds = 0.0;
    world.manager().WalkBuildQueues();
    EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(), [](Chunk* c) { return c->beenBuilt; }), 1)
        << "a spent budget leaves one build a frame";

    world.manager().buildBudgetMilliseconds = 60'000.0;
    world.manager().WalkBuildQueues();
    for (Chunk* queued : chunks) EXPECT_TRUE(queued->beenBuilt) << queued->ToString();
    for (std::size_t i = 1; i < chunks.size(); ++i) world.manager().UnregisterChunk(*chunks[i]);
}

// A chunk sent back for a new mesh after it was queued for its build is passed over by the walk;
// the new mesh's build request, made while the level is still being walked, must not be refused
// as a duplicate of the entry already passed, or the chunk waits with its mesh unbuilt for ever.
TEST_F(MeshApply, AChunkMeshedAgainAfterTheWalkPassedItsEntryIsStillBuilt) {
    Put(1, 3, 1);
    Calculated();
    chunk->spawnPriority = 1;
    world.manager().AddToUpdateQueue(*chunk, false, false);
    // A neighbour's light came in: the chunk goes back to the mesh step before its build.
    chunk->meshNeedsBuilt = false;
    chunk->meshNeedsCalculated = true;

    std::vector<Chunk*> others;
    std::vector<std::unique_ptr<MeshManager>> jobs;
    for (std::int32_t x : {6, 7}) {
        Chunk& other = engine::GameObject::Create("Chunk").AddComponent<Chunk>();
        other.Initialise();
        const auto [region, index] = ChunkWorld::Address(BlockPosition(x, 0, 5));
        ASSERT_TRUE(other.Place(region, index, 0));
        other.terrainNeedsGenerated = false;
        for (std::int32_t i = 0; i < W * W * H; ++i) other.SetBlockSimple(i, BlockType::Air, true);
        other.SetBlockSimple(Chunk::ConvertBlockIndex(1, 3, 1), BlockType::Stone, true);
        jobs.push_back(std::make_unique<MeshManager>());
        jobs.back()->AssignChunk(other, false);
        ASSERT_TRUE(jobs.back()->CalculateMeshData());
        other.meshNeedsCalculated = false;
        other.spawnPriority = 1;
        world.manager().AddToUpdateQueue(other, false, false);
        others.push_back(&other);
    }

    // One build a frame: the walk passes the chunk, builds the first other one and stops.
    world.manager().buildBudgetMilliseconds = 0.0;
    world.manager().WalkBuildQueues();
    ASSERT_TRUE(others[0]->beenBuilt);
    ASSERT_FALSE(chunk->beenBuilt);

    // The new mesh is ready; the mesh step asks for its build.
    ASSERT_TRUE(job->CalculateMeshData());
    chunk->meshNeedsCalculated = false;
    chunk->meshNeedsBuilt = true;
    world.manager().AddToUpdateQueue(*chunk);

    for (int frame = 0; frame < 3; ++frame) world.manager().WalkBuildQueues();
    EXPECT_TRUE(others[1]->beenBuilt);
    EXPECT_TRUE(chunk->beenBuilt) << "the chunk's build request was dropped (queued: "
                                  << Listed(ChunkQueueKind::Build) << ")";
    for (Chunk* other : others) world.manager().UnregisterChunk(*other);
}

TEST_F(MeshApply, FirstBuildFadesInAndLeavesInvisibleSlicesWithThePlaceholderCollider) {
    Put(1, 3, 1);
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    EXPECT_FALSE(chunk->meshNeedsBuilt);
    EXPECT_TRUE(chunk->beenBuilt);
    EXPECT_EQ(Streamed(*chunk).MeshJob(), nullptr);
    EXPECT_FALSE(job->inUse);
    EXPECT_EQ(Streamed(*chunk).combinedMesh->vertexCount(), 24);

    // Combined builds apply no slice on its own: every collider holds the placeholder box.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Streamed(*chunk).usingPrimitiveCollider[i]);
        EXPECT_EQ(Streamed(*chunk).meshColliders[i]->sharedMesh().get(),
                  world.manager().emptyChunkMeshes[i].get());
        EXPECT_EQ(Streamed(*chunk).meshColliders[i]->gameObject().layer, Chunk::emptyMeshColliderLayer);
    }

    // The fade: the first renderer draws its solid and cut-out slots with the fading material,
    // the fade rising per frame; water and glass keep theirs.
    using Kestrovan::WorldMaterials;
    engine::MeshRenderer& first = *Streamed(*chunk).meshRenderers[0];
    ASSERT_EQ(first.sharedMaterials.size(), static_cast<std::size_t>(WorldMaterials::SlotCount));
    const engine::Material* fading = materials.materials[WorldMaterials::Fading].get();
    EXPECT_EQ(first.sharedMaterials[WorldMaterials::Solid].get(), fading);
    EXPECT_EQ(first.sharedMaterials[WorldMaterials::SemiTransparent].get(), fading);
    EXPECT_EQ(first.sharedMaterials[WorldMaterials::Water].get(),
              materials.materials[WorldMaterials::Water].get());
    const float expected[] = {0.1f / 0.35f, 0.2f / 0.35f, 0.3f / 0.35f};
    for (float alpha : expected) {
        engine.Step(0.1);
        EXPECT_NEAR(first.propertyBlockRef().GetFloat("_Fade"), alpha, 1e-4f);
    }
    engine.Step(0.1);
    EXPECT_EQ(first.sharedMaterials[WorldMaterials::Solid].get(),
              materials.materials[WorldMaterials::Solid].get());
    EXPECT_FALSE(first.propertyBlockRef().HasProperty("_Fade"));
    EXPECT_EQ(world.manager().transitionPool.CountInUse(), 0);

    // Built again at a new place: no second fade.
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    EXPECT_EQ(first.sharedMaterials.size(), static_cast<std::size_t>(Kestrovan::WorldMaterials::SlotCount));
}

// Interrupted fades: the chunk shown anew while it fades (placed again before the end) and a
// reset while fades run. After the fade duration no chunk may be left see-through, and no
// helper may be handed out twice.
TEST_F(MeshApply, InterruptedFadesEndOpaqueAfterTheirDuration) {
    using Kestrovan::ChunkTransitionHelper;
    using Kestrovan::WorldMaterials;
    Put(1, 3, 1);
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    engine::MeshRenderer& first = *Streamed(*chunk).meshRenderers[0];
    const engine::Material* solid = materials.materials[WorldMaterials::Solid].get();
    const engine::Material* fading = materials.materials[WorldMaterials::Fading].get();
    engine.Step(0.2);
    ASSERT_EQ(first.sharedMaterials[0].get(), fading);

    // Shown anew mid-fade: the running helper starts over, no second one takes the renderer.
    chunk->beenBuilt = false;
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    EXPECT_EQ(world.manager().transitionPool.CountInUse(), 1);
    EXPECT_NEAR(first.propertyBlockRef().GetFloat("_Fade"), 0.0f, 1e-4f);
    for (int frame = 0; frame < 4; ++frame) engine.Step(0.1);
    EXPECT_EQ(first.sharedMaterials[0].get(), solid);
    EXPECT_EQ(world.manager().transitionPool.CountInUse(), 0);
    EXPECT_EQ(ChunkTransitionHelper::RunningFor(*chunk), nullptr);

    // Ended twice (by a reset's finish and by its own frame): released once, so a helper that
    // went to another chunk in between is not marked free under it.
    chunk->beenBuilt = false;
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    ChunkTransitionHelper* helper = ChunkTransitionHelper::RunningFor(*chunk);
    ASSERT_NE(helper, nullptr);
    ChunkTransitionHelper::FinishAll();
    EXPECT_EQ(first.sharedMaterials[0].get(), solid);
    EXPECT_FALSE(first.propertyBlockRef().HasProperty("_Fade"));
    EXPECT_EQ(world.manager().transitionPool.CountInUse(), 0);
    ChunkTransitionHelper* reused = world.manager().transitionPool.Get([] { return nullptr; });
    ASSERT_EQ(reused, helper);
    reused->TriggerTransition(*chunk);
    helper->JumpToEnd();
    helper->JumpToEnd();
    EXPECT_EQ(world.manager().transitionPool.CountInUse(), 0);
    EXPECT_FALSE(helper->running());
}

// The block shaders leave out walls facing a column that is not drawn: a chunk's column
// counts as drawn once its mesh is on its renderers and its fade has ended, and no longer
// once its meshes are cleared or it is placed anew.
TEST_F(MeshApply, AColumnCountsAsDrawnFromTheEndOfItsFadeUntilItsMeshesGo) {
    const std::int32_t x = chunk->indexX / W, z = chunk->indexZ / W;
    auto drawn = [&] {
        world.manager().PublishDrawnColumns();
        return world.manager().drawnColumns.Drawn(x, z);
    };
    EXPECT_FALSE(drawn()) << "placed, not built";
    Put(1, 3, 1);
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    EXPECT_FALSE(drawn()) << "fading in";
    for (int frame = 0; frame < 4; ++frame) engine.Step(0.1);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(world.manager().drawnColumns.Drawn(x + 1, z)) << "the free ring beside it";
    Streamed(*chunk).ClearMeshes();
    EXPECT_FALSE(drawn()) << "meshes cleared";

    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    EXPECT_TRUE(drawn()) << "built again, no second fade";
    const auto [region, index] = ChunkWorld::Address(BlockPosition(6, 0, 5));
    ASSERT_TRUE(chunk->Place(region, index, 0));
    world.manager().PublishDrawnColumns();
    EXPECT_FALSE(world.manager().drawnColumns.Drawn(x + 1, z)) << "placed anew, not built there yet";
    EXPECT_FALSE(world.manager().drawnColumns.Drawn(x, z)) << "its old place, let go";
    engine::Shader::ClearGlobals();
}

// A drawn chunk with no drawn neighbour stands walled in on every side, each border cell up
// to the top of its ground or the water over it; the walls go with the chunk's meshes.
TEST_F(MeshApply, ADrawnChunkIsWalledTowardsColumnsNotDrawn) {
    for (std::int32_t x = 0; x < W; ++x)
        for (std::int32_t z = 0; z < W; ++z)
            for (std::int32_t y = 0; y <= 3; ++y) Put(x, y, z);
    // Water along the -x side, short of the corners, which the +z and -z sides share.
    for (std::int32_t z = 1; z < W - 1; ++z)
        for (std::int32_t y = 4; y <= 6; ++y) Put(0, y, z, BlockType::Water);
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    for (int frame = 0; frame < 4; ++frame) engine.Step(0.1);
    world.manager().PublishDrawnColumns();
    const engine::Mesh* walls = world.manager().edgeWalls.mesh();
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->vertexCount(), 4 * W * 4) << "a quad per border cell on four sides";
    const float left = chunk->Origin().x - 0.5f;
    float leftTop = 0.0f, otherTop = 0.0f;
    for (const engine::Vector3& v : walls->vertices()) {
        float& top = std::abs(v.x - left) < 1e-4f ? leftTop : otherTop;
        top = std::max(top, v.y);
    }
    EXPECT_FLOAT_EQ(leftTop, 6.5f) << "the water over the ground on the -x side";
    EXPECT_FLOAT_EQ(otherTop, 3.5f);

    Streamed(*chunk).ClearMeshes();
    world.manager().PublishDrawnColumns();
    EXPECT_EQ(walls->vertexCount(), 0);
    engine::Shader::ClearGlobals();
}

TEST_F(MeshApply, ClearedMeshesDrawNothingAndLeaveThePlaceholderWhole) {
    Put(1, 3, 1);
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    const auto boxVertices = world.manager().emptyChunkMeshes[0]->vertexCount();
    ASSERT_GT(boxVertices, 0);
    Streamed(*chunk).ClearMeshes();
    EXPECT_EQ(Streamed(*chunk).combinedMesh->vertexCount(), 0);
    EXPECT_EQ(Streamed(*chunk).solidMeshData[0]->vertexCount(), 0);
    for (engine::MeshRenderer* renderer : Streamed(*chunk).meshRenderers) EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(world.manager().emptyChunkMeshes[0]->vertexCount(), boxVertices);
}

TEST_F(MeshApply, LightsHangUnderTheSliceOfTheirBlockAndStayOffOnTheCombinedMesh) {
    Streamed(*chunk).CreateRenderObjects();
    ASSERT_EQ(Streamed(*chunk).subMeshHelpers.size(), 2u);
    auto& object = engine::GameObject::Create("Light");
    auto& light = object.AddComponent<Kestrovan::PooledLight>();
    light.light = &object.AddComponent<engine::Light>();
    Streamed(*chunk).usingCombinedMesh = true;
    Streamed(*chunk).RegisterLight(&light, BlockPosition(1, 17, 1), true);
    EXPECT_EQ(Streamed(*chunk).subMeshHelpers[1]->lights, (std::vector<Kestrovan::PooledLight*>{&light}));
    EXPECT_EQ(Streamed(*chunk).subMeshHelpers[1]->lightsVisible, (std::vector<bool>{true}));
    EXPECT_EQ(object.transform().parent(), &Streamed(*chunk).subMeshHelpers[1]->transform());
    EXPECT_FALSE(light.light->enabled());

    engine::LogCapture log;
    Streamed(*chunk).RegisterLight(&light, BlockPosition(1, H + 3, 1), true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "outside its slices"));
    EXPECT_EQ(Streamed(*chunk).subMeshHelpers[1]->lights.size(), 1u);
    EXPECT_TRUE(Streamed(*chunk).subMeshHelpers[0]->lights.empty());
}

TEST_F(MeshApply, ASliceComingIntoViewQueuesOneUpdateThatLoadsItsColliderAndLights) {
    Put(1, 3, 1);
    Calculated();
    ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
    ASSERT_FALSE(chunk->loadCollisionMeshes);
    ASSERT_FALSE(chunk->checkLights);

    Streamed(*chunk).FrustrumCull(true, 1);
    EXPECT_TRUE(chunk->loadCollisionMeshes);
    EXPECT_TRUE(chunk->checkLights);
    EXPECT_TRUE(Streamed(*chunk).subMeshHelpers[1]->needsFullMesh);
    EXPECT_TRUE(Listed(ChunkQueueKind::Build));

    EXPECT_TRUE(Streamed(*chunk).CustomUpdate()) << "collider and light work counts as work done";
    EXPECT_EQ(Streamed(*chunk).meshColliders[1]->sharedMesh().get(), Streamed(*chunk).solidMeshData[1].get());
    EXPECT_EQ(Streamed(*chunk).triggerMeshColliders[1]->sharedMesh().get(),
              Streamed(*chunk).triggerMeshData[1].get());
    EXPECT_FALSE(Streamed(*chunk).usingPrimitiveCollider[1]);
    EXPECT_TRUE(Streamed(*chunk).subMeshHelpers[1]->isVisible);
    EXPECT_FALSE(chunk->loadCollisionMeshes);
    EXPECT_FALSE(chunk->checkLights);
}

TEST_F(MeshApply, NotReadyOrJoblessBuildsReportDoneAndRequeue) {
    chunk->meshNeedsBuilt = true;
    chunk->meshNeedsCalculated = true;
    EXPECT_TRUE(Streamed(*chunk).RebuildMesh(false, false));
    EXPECT_TRUE(chunk->meshNeedsBuilt);

    chunk->meshNeedsCalculated = false;
    ASSERT_EQ(Streamed(*chunk).MeshJob(), nullptr);
    EXPECT_TRUE(Streamed(*chunk).RebuildMesh(false, false));
    EXPECT_TRUE(Listed(ChunkQueueKind::Mesh));
}

TEST_F(MeshApply, InstantRebuildUsesTheDedicatedJobAndIgnoresReentry) {
    Put(1, 20, 1);
    Streamed(*chunk).RebuildMeshInstantly(20, true);
    EXPECT_TRUE(Streamed(*chunk).usingSplitMeshes);
    EXPECT_EQ(Streamed(*chunk).meshes[1]->vertexCount(), 24);
    EXPECT_EQ(Streamed(*chunk).MeshJob(), nullptr);
    EXPECT_FALSE(Streamed(*chunk).BuildingInstantly());

    Put(2, 20, 1);
    Streamed(*chunk).SetBuildingInstantly(true);
    Streamed(*chunk).RebuildMeshInstantly(20, true);
    EXPECT_EQ(Streamed(*chunk).meshes[1]->vertexCount(), 24)
        << "a rebuild already running is not entered again";
}

TEST_F(MeshApply, ChangedHeightsMarkTheirSliceOnce) {
    ChunkManager::SetSizes(W, 128, 8);
    chunk->ShowBlockAffectedPosition(35);
    chunk->ShowBlockAffectedPosition(35);
    chunk->ShowBlockAffectedPosition(2);
    ASSERT_EQ(chunk->affectedSubMeshes.Count(), 2);
    EXPECT_EQ(chunk->affectedSubMeshes[0], 2);
    EXPECT_EQ(chunk->affectedSubMeshes[1], 0);
    ChunkManager::SetSizes(W, H, 2);
}

}  // namespace

namespace {

class FallingColumn : public MeshApply {
protected:
    FallingColumn() {
        world.Definition(BlockType::Sand).colliderType = Kestrovan::ColliderType::Cube;
        auto& tuft = world.Definition(BlockType::GrassDecoration);
        tuft.isDecoration = true;
        column = &engine::GameObject::Create("Falling").AddComponent<Kestrovan::FallingBlocks>();
        column->blockTypes = {BlockType::Sand, BlockType::Sand, BlockType::Sand};
        column->targetChunkX = chunk->indexX;
        column->targetChunkZ = chunk->indexZ;
        column->startingBlockX = 2;
        column->startingBlockY = 20;
        column->startingBlockZ = 3;
    }
    glm::vec3 World(float x, float y, float z) const { return chunk->Origin() + glm::vec3(x, y, z); }

    Kestrovan::FallingBlocks* column = nullptr;
};

TEST_F(FallingColumn, LandsFromAboveWritesItsBlocksAndRebuildsTheChunk) {
    for (std::int32_t y = 0; y < 10; ++y) Put(2, y, 3);
    Put(2, 10, 3, BlockType::GrassDecoration);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);

    EXPECT_FALSE(column->Land(glm::vec3(1.0f, 0.0f, 0.0f), chunk, World(2, 10, 3))) << "a sideways touch";
    EXPECT_FALSE(column->Land(up, chunk, World(2, 20, 3))) << "not come down yet";
    EXPECT_EQ(chunk->GetBlockTypeSimple(2, 10, 3), BlockType::GrassDecoration);

    ASSERT_TRUE(column->Land(up, chunk, World(2, 10, 3)));
    for (std::int32_t y : {10, 11, 12}) EXPECT_EQ(chunk->GetBlockTypeSimple(2, y, 3), BlockType::Sand) << y;
    EXPECT_EQ(chunk->GetBlockTypeSimple(2, 13, 3), BlockType::Air);
    EXPECT_TRUE(chunk->needsSaved);
    EXPECT_TRUE(Streamed(*chunk).usingSplitMeshes) << "rebuilt at once through the player's job";
    EXPECT_GT(Streamed(*chunk).meshes[0]->vertexCount(), 0);
}

TEST_F(FallingColumn, ColumnLandingInAnotherChunkIsWrittenWhereItLies) {
    column->targetChunkX = chunk->indexX + W;
    column->startingBlockX = 6;
    ASSERT_TRUE(column->Land(glm::vec3(0.0f, 1.0f, 0.0f), chunk, World(2, 10, 3)));
    for (std::int32_t y : {10, 11, 12}) EXPECT_EQ(chunk->GetBlockTypeSimple(2, y, 3), BlockType::Sand) << y;
    EXPECT_EQ(chunk->GetBlockTypeSimple(6, 10, 3), BlockType::Air);
}

TEST_F(FallingColumn, ColumnMeshStacksOneCubePerBlock) {
    column->BuildMesh(*chunk);
    ASSERT_NE(column->ColumnMesh(), nullptr);
    EXPECT_EQ(column->ColumnMesh()->vertexCount(), 72);
    EXPECT_EQ(column->ColumnMesh()->GetTriangles(0).size(), 108u);
    EXPECT_NEAR(column->ColumnMesh()->bounds().max().y, 2.5f, 1e-5f);
}

}  // namespace
