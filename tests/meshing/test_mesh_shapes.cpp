// Shapes beyond the plain cube: the sloped surface of player-placed water, the tilt of a wall
// torch, and the combined mesh being exactly the slices joined.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "lighting/LightingManager.h"
#include "meshing/ChunkMeshBuilder.h"
#include "streaming/MeshManager.h"
#include "water/WaterManager.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkMeshBuilder;
using Kestrovan::FaceDirection;
using Kestrovan::RenderLayer;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// W bounds both x and z in the loops below and H bounds y, so local block coordinates run from 0
// to 7 across and from 0 to 31 upwards.
constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;

// Each test gets a chunk of air with lighting switched off, places a few blocks through Put and
// Water, then has the builder turn the chunk into vertex lists it can compare with worked
// positions. The water and lighting managers are installed as the global instances for the life of
// the fixture.
class MeshShapes : public ::testing::Test {
protected:
    // The body runs after every member below is constructed, so the managers are already installed
    // when the builder receives its chunk. The block definitions are set here because the mesh
    // depends on their render layer and collider type.
    MeshShapes() : world(ChunkWorldOptions{W, H, 2}), builder(-1) {
        // Starting from air means that the vertices come from the blocks a test puts down itself;
        // the torch test relies on this when it expects exactly two.
        world.FillLayers(0, H, BlockType::Air);
        for (BlockType type : {BlockType::Stone, BlockType::Dirt}) {
            auto& d = world.Definition(type);
            d.transparency = RenderLayer::Solid;
            d.colliderType = Kestrovan::ColliderType::Cube;
        }
        world.Definition(BlockType::PlayerPlacedWater).transparency = RenderLayer::Transparent;
        world.Definition(BlockType::OakLeaves).transparency = RenderLayer::SemiTransparent;
        lighting.disableAllLighting = true;
        builder.SetChunk(&centre());
    }

    Chunk& centre() { return world.At(0, 0); }
    void Put(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type) {
        centre().SetBlockSimple(Chunk::ConvertBlockIndex(x, y, z), type, true);
    }
    // The block is placed with chunk-local coordinates, but its level is stored under a world
    // position, hence the chunk's index added to each axis. A level of 1.0 is a full block and 0.5
    // a half one. The created result is not needed here.
    void Water(std::int32_t x, std::int32_t y, std::int32_t z, double level) {
        Put(x, y, z, BlockType::PlayerPlacedWater);
        bool created = false;
        const Chunk& c = centre();
        water.SetWaterHeight(1, BlockPosition(c.indexX + x, c.indexY + y, c.indexZ + z), level, false,
                             created);
    }

    ChunkWorld world;
    ChunkMeshBuilder builder;
    Kestrovan::LightingManager lighting;
    Kestrovan::WaterManager water;
    // Members are destroyed in reverse order, so both of these holders must stay below the
    // managers whose addresses they keep.
    KestrovanTest::ScopedInstance<Kestrovan::LightingManager> lightingInstance{&lighting};
    KestrovanTest::ScopedInstance<Kestrovan::WaterManager> waterInstance{&water};
};

TEST_F(MeshShapes, WaterSurfaceSlopesDownTowardsTheLowerLevel) {
    Water(3, 5, 3, 1.0);
    Water(4, 5, 3, 0.5);
    ASSERT_TRUE(builder.CalculateMeshData());

    // The lower block's five surface points: left corners meet the full neighbour, right ones
    // keep its own half level, the centre takes the mean.
    const std::int32_t lower = Chunk::ConvertBlockIndex(4, 5, 3);
    // Takes the first five Top vertices of the lower block in the order the builder emits them;
    // the expected array has to follow that same order.
    std::vector<glm::vec3> surface;
    for (std::size_t i = 0; i < builder.vertices.size() && surface.size() < 5; ++i) {
        if (builder.vertexFaces[i] == FaceDirection::Top && builder.vertexBlockIndices[i] == lower) {
            surface.push_back(builder.vertices[i]);
        }
    }
    ASSERT_EQ(surface.size(), 5u);
    struct Expected {
        float x, y, z;
    };
    // Block centres lie on whole coordinates, so block (4, 5, 3) spans x 3.5 to 4.5 and has its
    // floor at y 4.5. Surface height is floor plus level: 4.5 + 1.0 = 5.5 on the left, 4.5 + 0.5 =
    // 5.0 on the right, and (5.5 + 5.0 + 5.0 + 5.5) / 4 = 5.25 in the centre.
    const Expected expected[5] = {
        {3.5f, 5.5f, 3.5f}, {4.5f, 5.0f, 3.5f}, {4.5f, 5.0f, 2.5f}, {3.5f, 5.5f, 2.5f}, {4.0f, 5.25f, 3.0f}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(surface[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(surface[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(surface[i].z, expected[i].z, 1e-5f) << i;
    }
}

// A two-vertex torch makes the transform readable: vertex 0 of the output is the foot and vertex 1
// the tip. Every wall facing is checked by lengths and the sign of a dot product, so no facing
// needs its own table of positions.
TEST_F(MeshShapes, WallTorchLeansOutOfItsWallAndAFloorTorchStandsUpright) {
    auto& torch = world.Definition(BlockType::Torch);
    torch.customMesh = true;
    torch.groupType = Kestrovan::ItemGroup::Torches;
    torch.transparency = RenderLayer::Transparent;
    torch.colliderType = Kestrovan::ColliderType::None;
    torch.customMeshData.customMeshVertices = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};  // foot, tip
    torch.customMeshData.customMeshUVs = {{0, 0, 0}, {0, 1, 0}};
    torch.customMeshData.customMeshVerticeCount = 2;

    // The torch is one unit long, so a 12 degree tilt moves its tip about 0.208 sideways and 0.978
    // up from the foot.
    const float lean = std::sin(glm::radians(12.0f));
    const float rise = std::cos(glm::radians(12.0f));
    std::vector<glm::vec2> walls;
    for (FaceDirection facing :
         {FaceDirection::Right, FaceDirection::Left, FaceDirection::Front, FaceDirection::Back}) {
        Put(3, 5, 3, BlockType::Torch);
        centre().SetBlockDirectionSimple(3, 5, 3, facing);
        ASSERT_TRUE(builder.CalculateMeshData());
        // The same builder is used for every facing, so exactly two vertices also shows that a new
        // calculation replaces the previous result instead of adding to it.
        ASSERT_EQ(builder.vertices.size(), 2u);
        // Measured from the block centre. An upright torch has its foot at -0.5, so the -0.25
        // expected below is a quarter of a block higher.
        const glm::vec3 foot = builder.vertices[0] - glm::vec3(3.0f, 5.0f, 3.0f);
        const glm::vec3 tip = builder.vertices[1] - builder.vertices[0];
        const glm::vec2 towardsWall(foot.x, foot.z);
        SCOPED_TRACE(static_cast<int>(facing));
        EXPECT_NEAR(foot.y, -0.25f, 1e-5f) << "raised a quarter up the wall";
        // Only the horizontal distance is checked, about 0.453, so it holds whichever of x and z
        // carries the 0.45.
        EXPECT_NEAR(glm::length(towardsWall), std::sqrt(0.05f * 0.05f + 0.45f * 0.45f), 1e-5f);
        EXPECT_NEAR(tip.y, rise, 1e-5f);
        const glm::vec2 leanDirection(tip.x, tip.z);
        EXPECT_NEAR(glm::length(leanDirection), lean, 1e-5f);
        // The tip leans away from the wall the foot is set against.
        EXPECT_LT(glm::dot(leanDirection, towardsWall), 0.0f);
        walls.push_back(towardsWall);
    }
    // Compares all six pairs of the four foot offsets; two facings sharing one wall would give a
    // distance near zero.
    for (std::size_t a = 0; a < walls.size(); ++a) {
        for (std::size_t b = a + 1; b < walls.size(); ++b) EXPECT_GT(glm::distance(walls[a], walls[b]), 0.1f);
    }

    // The torch from the last round is still in place and only its direction changes. Upright, it
    // spans the block's full height, from 5 - 0.5 = 4.5 to 5.5.
    centre().SetBlockDirectionSimple(3, 5, 3, FaceDirection::Top);
    ASSERT_TRUE(builder.CalculateMeshData());
    EXPECT_NEAR(glm::distance(builder.vertices[0], glm::vec3(3.0f, 4.5f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(builder.vertices[1], glm::vec3(3.0f, 5.5f, 3.0f)), 0.0f, 1e-5f);
}

// Builds the same chunk twice, once in a single walk and once as slices that are then combined,
// and demands identical output lists.
TEST_F(MeshShapes, CombinedMeshIsTheSlicesJoinedExactly) {
    // Mixed terrain across both slices and the border rows: stone with a cave, a leaf canopy,
    // water and a buried block.
    for (std::int32_t x = 0; x < W; ++x) {
        for (std::int32_t z = 0; z < W; ++z) {
            // Column tops vary from 12 to 20; x = 1, z = 2 gives 12 + 13 % 9 = 16. Leaves reach 21
            // at most, which leaves the water at y 22 standing clear above the terrain.
            const std::int32_t top = 12 + (x * 3 + z * 5) % 9;
            for (std::int32_t y = 0; y <= top; ++y)
                Put(x, y, z, (y + x) % 7 == 0 ? BlockType::Dirt : BlockType::Stone);
            if ((x + z) % 3 == 0) Put(x, top + 1, z, BlockType::OakLeaves);
        }
    }
    // The lowest column top is 12, so this hole at y 8 is enclosed on all sides and adds faces
    // inside the solid ground.
    Put(4, 8, 4, BlockType::Air);
    Water(2, 22, 2, 0.7);

    ChunkMeshBuilder walked(-1);
    walked.SetChunk(&centre());
    ASSERT_TRUE(walked.CalculateMeshData());

    Kestrovan::MeshManager job;
    job.AssignChunk(centre(), false);
    ASSERT_TRUE(job.CalculateMeshData());
    ChunkMeshBuilder joined(-1);
    joined.CombineFrom(job.subMeshBuilders);
    // Two empty meshes would also compare equal, so a mesh of real size is required first.
    ASSERT_GT(walked.vertices.size(), 100u);
    // These comparisons are exact and depend on order: the slices must be joined in the order the
    // single walk visits them, and triangle indices must count the vertices of the slices before
    // them.
    EXPECT_EQ(joined.vertices, walked.vertices);
    EXPECT_EQ(joined.uvs, walked.uvs);
    EXPECT_EQ(joined.vertexFaces, walked.vertexFaces);
    EXPECT_EQ(joined.vertexBlockIndices, walked.vertexBlockIndices);
    EXPECT_EQ(joined.vertexCorners, walked.vertexCorners);
    EXPECT_EQ(joined.materialTriangles, walked.materialTriangles);
    EXPECT_EQ(joined.colliderVertices, walked.colliderVertices);
    EXPECT_EQ(joined.colliderTriangles, walked.colliderTriangles);
    EXPECT_EQ(joined.triggerTriangles, walked.triggerTriangles);
    EXPECT_EQ(joined.vertexCount, walked.vertexCount);
}

}  // namespace
