// The standalone block view: its mesh counts, the light it takes from the world, the re-tint
// only on a change of raw light, and what happens when it falls out of the world.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fixtures/ChunkWorld.h"
#include "gameplay/FallingBlocks.h"
#include "lighting/LightingManager.h"
#include "meshing/BlockRenderer.h"
#include "meshing/ChunkMeshBuilder.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockRenderer;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkMeshBuilder;
using Kestrovan::ItemType;
using Kestrovan::LightingManager;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;
// Sand uses slot 0 and glass slot 2, while slot 1 stays empty, so triangles that land in the wrong
// slot are noticed.
constexpr std::int32_t Slots = 3;

// Holds one block view in an all-air world. The constructor changes static state (the slot count,
// the lighting instance and the light callback), and the destructor has to undo it or later tests
// in the same process would see it.
class BlockView : public ::testing::Test {
protected:
    BlockView() : world(ChunkWorldOptions{W, H, 2}) {
        previousSlots = ChunkMeshBuilder::materialCount;
        ChunkMeshBuilder::materialCount = Slots;
        LightingManager::Instance = &lighting;
        world.FillLayers(0, H, BlockType::Air);
        world.Definition(BlockType::Sand).materialIndex = 0;
        world.Definition(BlockType::Glass).materialIndex = 2;
        auto& object = engine::GameObject::Create("View");
        object.AddComponent<engine::MeshFilter>();
        object.AddComponent<engine::MeshRenderer>();
        object.AddComponent<engine::SpriteRenderer>();
        // Height 5 lies inside the world, so Update leaves the view alive until a test moves it
        // below zero.
        object.transform().SetPosition(glm::vec3(2.0f, 5.0f, 2.0f));
        view = &object.AddComponent<BlockRenderer>();
        // The callback reads the member when it is called, so a test changes the world's light for
        // the view simply by assigning rawLight.
        BlockRenderer::RawLightAt = [this](const glm::vec3&) { return rawLight; };
    }
    ~BlockView() override {
        // The callbacks capture this fixture and, in one test, local variables. Left in place they
        // would refer to objects that no longer exist.
        BlockRenderer::RawLightAt = nullptr;
        BlockRenderer::ReturnItem = nullptr;
        LightingManager::Instance = nullptr;
        ChunkMeshBuilder::materialCount = previousSlots;
    }
    // Needs a render mesh to exist, so the tests call it only after Create or CreateMultiple.
    engine::Mesh& Mesh() { return *view->RenderMesh(); }
    static float Intensity(std::int32_t raw) {
        return LightingManager::LightValueToIntensity(static_cast<float>(raw));
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world;
    LightingManager lighting;
    std::int32_t previousSlots = 1;
    std::int32_t rawLight = 40;
    BlockRenderer* view = nullptr;
};

TEST_F(BlockView, CubeAndColumnCounts) {
    view->blockType = BlockType::Glass;
    view->Create(nullptr);
    ASSERT_EQ(Mesh().vertexCount(), 24);
    // Six faces of two triangles make 36 indices, all in slot 2, the material set for glass.
    EXPECT_EQ(Mesh().GetTriangles(2).size(), 36u);
    EXPECT_TRUE(Mesh().GetTriangles(0).empty());
    EXPECT_TRUE(Mesh().GetTriangles(1).empty());
    EXPECT_EQ(Mesh().uv0().size(), 24u);
    ASSERT_EQ(Mesh().uv1().size(), 24u);
    for (const glm::vec2& light : Mesh().uv1()) EXPECT_EQ(light, glm::vec2(Intensity(40)));

    view->Clear();
    view->blockTypes = {BlockType::Sand, BlockType::Sand, BlockType::Sand};
    view->CreateMultiple(world.At(0, 0), BlockPosition(3, 10, 4));
    // Three cubes of 24 vertices make 72, and three times 36 indices make the 108 checked below.
    ASSERT_EQ(Mesh().vertexCount(), 72);
    EXPECT_EQ(Mesh().uv0().size(), 72u);
    EXPECT_EQ(Mesh().uv1().size(), 72u);
    const auto& triangles = Mesh().GetTriangles(0);
    ASSERT_EQ(triangles.size(), 108u);
    for (std::size_t cube = 0; cube < 3; ++cube) {
        for (std::size_t t = 0; t < 36; ++t) {
            // Every cube repeats the same index table, moved on by the 24 vertices of each cube
            // before it. An entry of 0 in the table becomes 48 for the third cube.
            EXPECT_EQ(triangles[cube * 36 + t],
                      static_cast<std::uint32_t>(ChunkMeshBuilder::cubeTriangles[t]) + 24 * cube);
        }
    }
    EXPECT_TRUE(Mesh().GetTriangles(2).empty()) << "the glass cube of the first build is gone";
}

TEST_F(BlockView, FacesTakeTheTexturesTheChunkMeshesGiveThem) {
    // Layers 10 + face: Top, Bottom, Right, Left, Front, Back.
    auto& furnace = world.Definition(BlockType::Glass);
    // Each side takes its own entry of the texture list. As the six layers differ, the layer of a
    // vertex tells which side's texture it was given.
    furnace.customSides = true;
    furnace.texture = {10, 11, 12, 13, 14, 15};
    std::vector<glm::vec3> uvs;
    BlockRenderer::AddBlockUVs(uvs, BlockType::Glass);
    ASSERT_EQ(uvs.size(), 24u);
    // The cube table's groups: +z, -z, +y, -y, -x, +x; +z is the Front face, as in the chunks.
    const float expected[6] = {14, 15, 10, 11, 13, 12};
    for (std::size_t group = 0; group < 6; ++group) {
        for (std::size_t v = 0; v < 4; ++v) EXPECT_EQ(uvs[group * 4 + v].z, expected[group]) << group;
    }
    // x and y are the position in the texture and z is the layer. The first and third vertices of
    // a group lie at opposite corners.
    EXPECT_EQ(uvs[0], glm::vec3(1.0f, 1.0f, 14.0f));
    EXPECT_EQ(uvs[2], glm::vec3(0.0f, 0.0f, 14.0f));
}

TEST_F(BlockView, CustomMeshGetsOneLightPerVertex) {
    auto& flower = world.Definition(BlockType::GrassDecoration);
    flower.customMesh = true;
    flower.customMeshData.customMeshVertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}};
    flower.customMeshData.customMeshUVs = {{0, 0, 9}, {1, 0, 9}, {1, 1, 9}, {0, 1, 9}, {0, 1, 9}};
    flower.customMeshData.customMeshFaces = {0, 1, 2, 0, 2, 3, 3, 2, 4};
    // Five vertices and three triangles match none of a cube's counts, so a light list sized for a
    // cube's 24 vertices would fail here.
    flower.customMeshData.customMeshVerticeCount = 5;
    view->blockType = BlockType::GrassDecoration;
    view->Create(nullptr);
    EXPECT_EQ(Mesh().vertexCount(), 5);
    ASSERT_EQ(Mesh().uv1().size(), 5u);
    for (const glm::vec2& light : Mesh().uv1()) EXPECT_EQ(light, glm::vec2(Intensity(40)));
    // The mesh data starts at y = 0 and the view draws it half a block lower, around the block's
    // centre.
    EXPECT_FLOAT_EQ(Mesh().vertices()[0].y, -0.5f);
}

TEST_F(BlockView, ColumnTakesTheLightOfItsOwnCells) {
    Chunk& chunk = world.At(0, 0);
    for (std::int32_t y = 0; y < H; ++y) {
        // Only the cells at x = 3, z = 4 get 60, while the light callback still answers 40. Seeing
        // 60 on every vertex proves that the column read the chunk and not the callback.
        chunk.lightValues.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(3, y, 4)), 60);
    }
    view->blockTypes = {BlockType::Sand, BlockType::Sand};
    view->CreateMultiple(chunk, BlockPosition(3, 10, 4));
    ASSERT_EQ(Mesh().uv1().size(), 48u);
    for (const glm::vec2& light : Mesh().uv1()) EXPECT_FLOAT_EQ(light.x, Intensity(60));
}

TEST_F(BlockView, RetintsOnlyWhenTheRawLightChanges) {
    view->blockType = BlockType::Sand;
    view->Create(nullptr);
    // Taken after the build, so a later difference can only come from Update.
    const std::uint64_t built = Mesh().version();
    view->Update();
    EXPECT_EQ(Mesh().version(), built) << "same light: the mesh is not touched";

    rawLight = 90;
    view->Update();
    EXPECT_NE(Mesh().version(), built);
    ASSERT_EQ(Mesh().uv1().size(), 24u);
    for (const glm::vec2& light : Mesh().uv1()) EXPECT_EQ(light, glm::vec2(Intensity(90)));

    // An item view tints its sprite instead; the mesh renderer is off.
    view->itemType = ItemType::Apple;
    view->Create(nullptr);
    // The item view was created at a light of 90. Another value is needed here, because Update
    // re-tints only on a change.
    rawLight = 20;
    view->Update();
    auto* sprite = view->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FALSE(view->gameObject().GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FLOAT_EQ(sprite->color.r, Intensity(20));
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

TEST_F(BlockView, FallingOutOfTheWorld) {
    // A dropped item goes back to the item pool; a plain view is destroyed.
    int storage = 0;
    // Serves only as an identity: the test checks that the same address comes back and never reads
    // through it.
    auto* item = reinterpret_cast<Kestrovan::Item*>(&storage);
    Kestrovan::Item* returned = nullptr;
    BlockRenderer::ReturnItem = [&](Kestrovan::Item& i) { returned = &i; };
    view->item = item;
    view->transform().SetPosition(glm::vec3(0.0f, -1.0f, 0.0f));
    view->Update();
    EXPECT_EQ(returned, item);
    EXPECT_FALSE(view->gameObject().isDestroyPending());
    // The position is still below the world. Without an item the same Update now takes the other
    // path and destroys the object.
    view->item = nullptr;
    view->Update();
    EXPECT_TRUE(view->gameObject().isDestroyPending());

    // A pooled falling column is handed back to its pool, not destroyed.
    auto& pool = world.manager().fallingBlocksPool;
    pool.Initialise(2);
    // The pool calls this factory for a new object. It makes nothing but FallingBlocks, which is
    // what allows the cast of the result.
    auto* column = static_cast<Kestrovan::FallingBlocks*>(pool.Get([]() -> Kestrovan::PoolableObject* {
        return &engine::GameObject::Create("Column").AddComponent<Kestrovan::FallingBlocks>();
    }));
    ASSERT_NE(column, nullptr);
    column->blockTypes = {BlockType::Sand};
    column->BuildMesh(world.At(0, 0));
    column->transform().SetPosition(glm::vec3(0.0f, -3.0f, 0.0f));
    ASSERT_EQ(pool.CountInUse(), 1);
    // The column's own renderer notices the fall. The pool's count then drops from 1 to 0 and the
    // object is switched off but kept for reuse.
    column->Renderer().Update();
    EXPECT_EQ(pool.CountInUse(), 0);
    EXPECT_FALSE(column->gameObject().activeSelf());
    EXPECT_FALSE(column->gameObject().isDestroyPending());
}

}  // namespace
