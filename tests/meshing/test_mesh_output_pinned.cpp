// The mesh output of a generated, decorated and lit chunk, pinned by hash: vertices, texture
// channels, light, faces, block indices, per-material triangles and both collider meshes of the
// combined builder and every slice builder. A change to the mesh code that alters one bit of
// what a chunk draws or collides with fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fixtures/ChunkWorld.h"
#include "fixtures/TestTerrain.h"
#include "generation/Biome.h"
#include "generation/NoiseData.h"
#include "generation/SimplexNoise.h"
#include "generation/caves/CaveRegionBuilder.h"
#include "generation/terrain/TerrainBuilder.h"
#include "lighting/LightingManager.h"
#include "meshing/WorldMaterials.h"
#include "streaming/MeshManager.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkMeshBuilder;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;

constexpr std::int32_t Seed = 20261230;

class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= p[i];
            hash *= 1099511628211ull;
        }
    }
    template <typename T>
    void List(const std::vector<T>& list) {
        const std::uint64_t size = list.size();
        Bytes(&size, sizeof size);
        if (!list.empty()) Bytes(list.data(), list.size() * sizeof(T));
    }
    std::uint64_t hash = 14695981039346656037ull;
};

std::uint64_t HashBuilder(const ChunkMeshBuilder& b) {
    Fnv f;
    f.List(b.vertices);
    f.List(b.uvs);
    f.List(b.vertexLights);
    f.List(b.vertexFaces);
    f.List(b.vertexBlockIndices);
    f.List(b.vertexCorners);
    for (const auto& triangles : b.materialTriangles) f.List(triangles);
    f.List(b.colliderVertices);
    f.List(b.colliderTriangles);
    f.List(b.triggerVertices);
    f.List(b.triggerTriangles);
    const std::int32_t counts[3] = {b.vertexCount, b.colliderVertexCount, b.triggerVertexCount};
    f.Bytes(counts, sizeof counts);
    return f.hash;
}

// Hilly terrain with the caves of region 0 in every chunk of the fixture, then a few shapes on
// the centre chunk's surface: decorations with a stray offset, a wall torch, a fence, glass,
// leaves, a turned furnace and a cell that holds a second block.
class PinnedMesh : public ::testing::Test {
protected:
    PinnedMesh() : world(KestrovanTest::ChunkWorldOptions{.centre = BlockPosition(5, 0, 5)}) {
        world.database().LoadDefault();
        // The game's material slots: one triangle list each.
        previousMaterials = ChunkMeshBuilder::materialCount;
        ChunkMeshBuilder::materialCount = Kestrovan::WorldMaterials::SlotCount;
        Kestrovan::LightingManager::Instance = &lighting;
        lighting.Initialise();

        const Kestrovan::NoiseData noise = KestrovanTest::HeightNoise();
        Kestrovan::Biomes::Biome biome = KestrovanTest::Hills();
        const auto mask =
            Kestrovan::CaveRegionBuilder(Kestrovan::CaveSettings{}, Kestrovan::CaveWorldShape{}, Seed)
                .Build(BlockPosition(0, 0, 0));
        const Kestrovan::SimplexNoise simplex(Seed);
        Kestrovan::TerrainBuilder builder{Kestrovan::TerrainShape{}};
        std::vector<BlockType> blocks(builder.BlockCount());
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                Chunk& chunk = world.At(dx, dz);
                for (auto& column : builder.PaddedBiomes()) column = &biome;
                engine::Random random =
                    Kestrovan::TerrainBuilder::ChunkRandom(Seed, chunk.indexX, 0, chunk.indexZ);
                builder.Generate(blocks, chunk.indexX, 0, chunk.indexZ, simplex, noise,
                                 Kestrovan::ChunkCaves{mask.get(), chunk.indexX, chunk.indexZ}, random);
                for (std::size_t i = 0; i < blocks.size(); ++i)
                    chunk.SetBlockSimple(static_cast<std::int32_t>(i), blocks[i], true);
                chunk.terrainNeedsGenerated = false;
            }
        }
        Decorate();
        for (std::int32_t dz = -1; dz <= 1; ++dz)
            for (std::int32_t dx = -1; dx <= 1; ++dx) lighting.PopulateInitialLightLevels(world.At(dx, dz));
        for (std::int32_t dz = -1; dz <= 1; ++dz)
            for (std::int32_t dx = -1; dx <= 1; ++dx) lighting.CalculateLight(world.At(dx, dz), false);
        job.AssignChunk(centre(), false);
    }
    ~PinnedMesh() override {
        Kestrovan::LightingManager::Instance = nullptr;
        ChunkMeshBuilder::materialCount = previousMaterials;
    }

    Chunk& centre() { return world.At(0, 0); }

    std::int32_t Surface(std::int32_t x, std::int32_t z) {
        for (std::int32_t y = Kestrovan::ChunkManager::ChunkHeightMinus1; y >= 0; --y) {
            const BlockType type = centre().GetBlockTypeSimple(x, y, z);
            if (type != BlockType::Air && type != BlockType::Uncalculated) return y + 1;
        }
        return 1;
    }
    void Put(std::int32_t x, std::int32_t z, BlockType type, FaceDirection facing = FaceDirection::Top) {
        const std::int32_t y = Surface(x, z);
        centre().SetBlockSimple(Chunk::ConvertBlockIndex(x, y, z), type, true);
        centre().SetBlockDirectionSimple(x, y, z, facing);
    }
    void Decorate() {
        Chunk& c = centre();
        const std::int32_t grassY = Surface(2, 2);
        Put(2, 2, BlockType::GrassDecoration);
        world.manager().RegisterStrayOffsetAndScale(c.regionIndex, c.chunkIndex, 2, grassY, 2,
                                                    glm::vec3(0.2f, 0.0f, -0.15f), 0.8f);
        Put(3, 2, BlockType::Poppy);
        Put(4, 2, BlockType::Tulip);
        Put(6, 6, BlockType::Stone);
        Put(7, 6, BlockType::Torch, FaceDirection::Left);
        Put(9, 9, BlockType::FencePost);
        Put(10, 9, BlockType::FencePost);
        Put(12, 3, BlockType::Glass);
        Put(12, 4, BlockType::OakLeaves);
        Put(13, 12, BlockType::Furnace, FaceDirection::Right);
        Put(0, 0, BlockType::Water);
        Put(15, 15, BlockType::Cobblestone);
        const std::int32_t shared = Surface(5, 12);
        Put(5, 12, BlockType::GrassDecoration);
        c.SetBlockState(5, shared, 12, -static_cast<std::int32_t>(BlockType::Poppy));
        world.ReplayStrayData(c);
    }

    std::int32_t previousMaterials = 1;
    ChunkWorld world;
    Kestrovan::LightingManager lighting;
    Kestrovan::MeshManager job;
};

TEST_F(PinnedMesh, GeneratedChunkMeshesExactlyAsPinned) {
    ASSERT_TRUE(job.CalculateMeshData());
    std::vector<std::uint64_t> slices;
    for (const auto& slice : job.subMeshBuilders) slices.push_back(HashBuilder(*slice));
    ChunkMeshBuilder joined(-1);
    joined.CombineFrom(job.subMeshBuilders);
    const std::uint64_t combined = HashBuilder(joined);
    EXPECT_GT(joined.vertices.size(), 1000u) << "the pinned chunk must have real surface";
    EXPECT_EQ(combined, 8889482821328838279ull) << "combined builder";
    // Slices 2, 3, 4, 6 and 7 are buried or above the ground: they hash as empty.
    const std::vector<std::uint64_t> pinned = {
        5070416642278987043ull,  9619777297837157011ull,  12792987984627662325ull, 12792987984627662325ull,
        12792987984627662325ull, 17234166419019881505ull, 12792987984627662325ull, 12792987984627662325ull};
    EXPECT_EQ(slices, pinned);

    // A second calculation of the same job gives the same output.
    ASSERT_TRUE(job.CalculateMeshData());
    ChunkMeshBuilder again(-1);
    again.CombineFrom(job.subMeshBuilders);
    EXPECT_EQ(HashBuilder(again), combined);
}

// A corner chunk of the fixture: two of its sides face no chunk, so its border cells are drawn
// against missing neighbours and the others against real ones.
TEST_F(PinnedMesh, CornerChunkMeshesExactlyAsPinned) {
    job.AssignChunk(world.At(1, -1), false);
    ASSERT_TRUE(job.CalculateMeshData());
    ChunkMeshBuilder joined(-1);
    joined.CombineFrom(job.subMeshBuilders);
    EXPECT_GT(joined.vertices.size(), 1000u);
    EXPECT_EQ(HashBuilder(joined), 13442790791464346813ull) << "combined builder";
}

}  // namespace
