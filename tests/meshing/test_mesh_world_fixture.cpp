// The shared mesh world installs its own singletons and sizes and gives back the ones it found.
#include <gtest/gtest.h>

#include "blocks/BlockDatabase.h"
#include "fixtures/MeshWorld.h"
#include "fixtures/ScopedInstance.h"
#include "lighting/LightingManager.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"

namespace {

using Kestrovan::BlockDatabase;
using Kestrovan::ChunkManager;
using Kestrovan::LightingManager;
using Kestrovan::RegionData;

// An outer set of singletons is installed first, then a MeshWorld lives in an inner scope. The
// pointers and sizes are checked inside that scope and again after its end.
TEST(MeshWorldFixture, InstallsItsWorldAndRestoresWhatItReplaced) {
    // These sizes differ on purpose from the width of 16 that MeshWorld sets; with equal sizes a
    // missing restore would not show.
    ASSERT_TRUE(ChunkManager::SetSizes(8, 32, 2));
    RegionData regions;
    BlockDatabase database;
    LightingManager lighting;
    KestrovanTest::ScopedInstance<RegionData> regionsInstance(&regions);
    KestrovanTest::ScopedInstance<BlockDatabase> databaseInstance(&database);
    KestrovanTest::ScopedInstance<LightingManager> lightingInstance(&lighting);
    ChunkManager manager;  // installs itself
    {
        // The closing brace of this block destroys the world, and that is what puts the outer
        // instances and sizes back.
        KestrovanTest::MeshWorld world({.reach = 0});
        EXPECT_EQ(ChunkManager::Instance(), &world.manager());
        EXPECT_EQ(BlockDatabase::Instance, &world.database());
        EXPECT_EQ(LightingManager::Instance, &world.lighting());
        EXPECT_NE(RegionData::Instance, &regions);
        EXPECT_EQ(ChunkManager::chunkWidth, 16);
        bool notFound = true;
        EXPECT_EQ(world.manager().GetChunk(world.Centre().regionIndex, world.Centre().chunkIndex, notFound),
                  &world.Centre());
        EXPECT_FALSE(world.Centre().terrainNeedsGenerated);
    }
    EXPECT_EQ(ChunkManager::Instance(), &manager);
    EXPECT_EQ(BlockDatabase::Instance, &database);
    EXPECT_EQ(LightingManager::Instance, &lighting);
    EXPECT_EQ(RegionData::Instance, &regions);
    EXPECT_EQ(ChunkManager::chunkWidth, 8);
    EXPECT_EQ(ChunkManager::chunkHeight, 32);
    // The sizes are static and outlive this test, so they are set again for whatever runs next in
    // the process.
    ChunkManager::SetSizes(16, 128, 8);
}

}  // namespace
