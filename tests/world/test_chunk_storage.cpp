// The chunk's per-block storage: values at their stored widths, storage only once written, given
// back to the pool on release and reused only when no worker step can still read it.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include <glm/vec4.hpp>

#include "fixtures/ChunkWorld.h"
#include "lighting/LightingManager.h"
#include "streaming/StreamedChunk.h"
#include "world/ChunkArray.h"
#include "world/ChunkArrayPool.h"

namespace {

using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkArrayPool;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;

TEST(ChunkStorage, ValuesKeepTheirFullRangeAtTheStoredWidth) {
    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    // The last index is used so that an array one entry short would show up.
    const std::size_t last = chunk.blocks.size() - 1;
    chunk.blocks.Set(last, BlockType::SprucePlank);
    // -1 needs a signed stored type; read back through an unsigned byte it would come out as 255.
    chunk.blockDirections.Set(0, static_cast<FaceDirection>(-1));
    chunk.blockDirections.Set(1, FaceDirection::Back);
    chunk.lightValues.Set(2, Kestrovan::LightingManager::MaxStoredLight);
    // Marks 9 and 10 share a byte when eight are packed together, as 9 / 8 and 10 / 8 are both 1.
    chunk.containsLight.Set(9, true);
    chunk.containsLight.Set(10, true);
    chunk.containsLight.Set(9, false);
    // States are signed and wider than 16 bits, hence a negated block type and 123456.
    chunk.blockState.Set(5, -static_cast<std::int32_t>(BlockType::Poppy));
    chunk.blockState.Set(3, 123456);
    chunk.offsetsAndScale.Set(7, glm::vec4(0.25f, 0.0f, -0.5f, 0.75f));

    EXPECT_EQ(chunk.blocks[last], BlockType::SprucePlank);
    EXPECT_EQ(chunk.blockDirections[0], static_cast<FaceDirection>(-1));
    EXPECT_EQ(chunk.blockDirections[1], FaceDirection::Back);
    EXPECT_EQ(chunk.lightValues[2], 255);
    EXPECT_FALSE(chunk.containsLight[9]) << "a cleared mark must not take its byte's neighbour with it";
    EXPECT_TRUE(chunk.containsLight[10]);
    EXPECT_EQ(chunk.blockState[5], -static_cast<std::int32_t>(BlockType::Poppy));
    EXPECT_EQ(chunk.blockState[3], 123456);
    EXPECT_EQ(chunk.blockState[4], 0);
    // Count covers entries that hold a non-zero state, here 3 and 5; reading the unwritten entry 4
    // gives 0 without adding one.
    EXPECT_EQ(chunk.blockState.Count(), 2u);
    chunk.blockState.Set(3, 0);
    EXPECT_EQ(chunk.blockState.Count(), 1u) << "a zero state removes the entry";
    EXPECT_EQ(chunk.offsetsAndScale.Get(7), glm::vec4(0.25f, 0.0f, -0.5f, 0.75f));
    EXPECT_EQ(chunk.offsetsAndScale.Get(8), glm::vec4(0.0f));
}

TEST(ChunkStorage, APlacedChunkHoldsNothingUntilWrittenAndNothingOnceReleased) {
    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    EXPECT_EQ(chunk.BlockDataBytes(), 0u) << "placed, not generated";
    EXPECT_EQ(chunk.GetBlockTypeSimple(3, 4, 5), BlockType::Uncalculated);
    EXPECT_EQ(chunk.lightValues[17], 0);
    EXPECT_EQ(chunk.GetBlockDirectionSimple(3, 4, 5), FaceDirection::Top);

    // Writing what an unwritten array reads already allocates nothing.
    chunk.SetBlockSimple(0, BlockType::Uncalculated, true);
    chunk.lightValues.Set(0, 0);
    EXPECT_EQ(chunk.BlockDataBytes(), 0u);

    chunk.SetBlockSimple(Chunk::ConvertBlockIndex(3, 4, 5), BlockType::Stone, true);
    chunk.lightValues.Set(17, 40);
    // Two arrays have been written, at one byte per block each: 2 * 32768 = 65536 bytes for a 16 x
    // 128 chunk. Facings were read but not written, so they add nothing.
    EXPECT_EQ(chunk.BlockDataBytes(), 2 * chunk.blocks.size());
    EXPECT_EQ(chunk.GetBlockTypeSimple(3, 4, 5), BlockType::Stone);

    // A new place clears blocks and light; the chunk given back to the pool holds nothing.
    world.Restore(0, 0);
    EXPECT_EQ(chunk.GetBlockTypeSimple(3, 4, 5), BlockType::Uncalculated);
    EXPECT_EQ(chunk.lightValues[17], 0);
    // A facing and a state are written again so that the release below has storage to give back.
    chunk.SetBlockDirectionSimple(1, 1, 1, FaceDirection::Left);
    chunk.blockState.Set(4, 9);
    // The chunk object outlives its storage: after the release its getters must still work and
    // return the defaults of an unwritten chunk.
    Streamed(chunk).ReleasePooledObjects();
    EXPECT_EQ(chunk.BlockDataBytes(), 0u);
    EXPECT_EQ(chunk.GetBlockDirectionSimple(1, 1, 1), FaceDirection::Top)
        << "no facing of the old place survives";
}

TEST(ChunkStorage, AReturnedBufferIsReusedOnlyAfterTheStepsThatCouldReadIt) {
    ChunkArrayPool& pool = ChunkArrayPool::Instance();
    // The pool is one shared instance, so buffers returned by earlier tests are cleared out first.
    // Otherwise a later Allocate could receive one of those, and comparing pointers would prove
    // nothing.
    pool.Collect();
    pool.Trim();
    Kestrovan::PooledChunkArray<std::uint8_t, std::uint8_t> array;
    array.Allocate(4096);
    // Storage is taken on the first non-zero write, so this has to come before Data() is read.
    array.Set(10, 7);
    const std::atomic<std::uint8_t>* held = array.Data();

    // The scope sits in an optional so that reset() can end it in the middle of the test instead
    // of at the closing brace.
    std::optional<ChunkArrayPool::ReadScope> step;
    step.emplace();  // a worker step that read the pointer before the release
    array.Release();
    // The array itself reads as empty at once, although the buffer it gave up still holds the 7.
    EXPECT_EQ(array.Get(10), 0);
    Kestrovan::PooledChunkArray<std::uint8_t, std::uint8_t> other;
    other.Allocate(4096);
    other.Set(1, 1);
    EXPECT_NE(other.Data(), held) << "reused while a step that could hold it still runs";
    EXPECT_EQ(held[10].load(), 7) << "the old buffer is still whole for that step";
    step.reset();

    // Collecting comes after step.reset(), since a buffer stays out of reuse while a read scope
    // opened before its release is alive.
    pool.Collect();
    pool.Collect();
    Kestrovan::PooledChunkArray<std::uint8_t, std::uint8_t> third;
    // The second array still owns its own buffer, so the one released earlier is what the pool has
    // to hand out here.
    third.Allocate(4096);
    third.Set(2, 1);
    EXPECT_EQ(third.Data(), held) << "once the step ended the buffer is reused";
    EXPECT_EQ(third.Get(10), 0) << "and handed out zeroed";
}

// Facings take storage one page at a time, where they are written, and writers racing to give a
// page its storage lose none of their values.
TEST(ChunkStorage, FacingsTakeOnlyThePagesTheyAreWrittenTo) {
    using Paged = Kestrovan::PagedChunkArray<FaceDirection, std::int8_t, 256>;
    // 16 * 16 * 128 is 32768 facings, or 128 pages of 256.
    Paged facings;
    facings.Allocate(16 * 16 * 128);
    facings.Set(5, FaceDirection::Top);  // zero: nothing to hold
    EXPECT_FALSE(facings.HasStorage());
    facings.Set(300, static_cast<FaceDirection>(-1));
    facings.Set(facings.size() - 1, FaceDirection::Back);
    // Index 300 falls in page 1 and index 32767 in page 127, so two pages have storage.
    EXPECT_EQ(facings.StorageBytes(), 2 * Paged::PageBytes);
    EXPECT_EQ(facings[300], static_cast<FaceDirection>(-1));
    EXPECT_EQ(facings[facings.size() - 1], FaceDirection::Back);
    // The probes cover unwritten page 0 at both ends, entries of page 1 around the written one,
    // and unwritten page 2. An entry reads as Top whether its page lacks storage or was merely
    // left at zero.
    for (std::size_t i :
         {std::size_t{0}, std::size_t{255}, std::size_t{256}, std::size_t{299}, std::size_t{512}})
        EXPECT_EQ(facings[i], FaceDirection::Top) << i;
    facings.Allocate(facings.size());
    EXPECT_FALSE(facings.HasStorage()) << "a chunk placed again holds no facing of its old place";
    EXPECT_EQ(facings[300], FaceDirection::Top);

    constexpr int Writers = 8;
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w) {
        // Writer w takes indices w, w + 8, w + 16 and so on, so the eight threads share each page
        // with 32 entries apiece and compete to create it.
        threads.emplace_back([&facings, w] {
            for (std::size_t i = static_cast<std::size_t>(w); i < facings.size(); i += Writers)
                facings.Set(i, FaceDirection::Left);
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::size_t written = 0;
    // If two writers each installed a page and one replaced the other, the values in the lost page
    // would read Top and the count would fall short.
    for (std::size_t i = 0; i < facings.size(); ++i) written += facings[i] == FaceDirection::Left;
    EXPECT_EQ(written, facings.size());
    // A page that several writers tried to create must be counted once: 128 pages of 256 bytes
    // make 32768.
    EXPECT_EQ(facings.StorageBytes(), facings.size() * sizeof(std::int8_t));
}

TEST(ChunkStorage, ALightRangeBeyondAByteIsClampedWithAWarning) {
    Kestrovan::LightingManager lighting;
    // The instance field is the requested range, and Initialise publishes it as the shared
    // MaxLight. 400 is cut to 255, the largest value a stored light byte can hold, while 100
    // passes unchanged.
    lighting.maxLight = 400;
    lighting.Initialise();
    EXPECT_EQ(Kestrovan::LightingManager::MaxLight, 255);
    lighting.maxLight = 100;
    lighting.Initialise();
    EXPECT_EQ(Kestrovan::LightingManager::MaxLight, 100);
}

}  // namespace
