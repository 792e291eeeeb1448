/*
 * Pins down the arithmetic of BlockPosition: its packed 64-bit key and the caching of it, hashing,
 * steps between neighbouring blocks, wrapping, conversion from vectors, and text. Most tests run a
 * table of cases through one function and name the failing case in the message. Expected values
 * are written out, because keys must keep matching stored ones and the edge cases of 32-bit
 * arithmetic must stay defined. The overflow test also changes the static chunk sizes of
 * ChunkManager, which other tests share, and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Debug.h"
#include "streaming/ChunkManager.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::ChunkManager;
using Kestrovan::FaceDirection;

TEST(BlockPositionKey, MatchesTheStoredKeyLayout) {
    struct Case {
        BlockPosition position;
        std::int64_t key;
    };
    // The key is x ^ (y << 20) ^ (z << 40), with each part sign-extended to 64 bits. For 1, 2, 3
    // that is 0x1 ^ 0x200000 ^ 0x30000000000. For -1, -1, -1 the set upper bits of x and y cancel
    // out, leaving 0xFFFFF, and z then sets the top 24 bits.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0},
        {{1, 2, 3}, 0x0000030000200001LL},
        {{-1, -1, -1}, static_cast<std::int64_t>(0xFFFFFF00000FFFFFULL)},
        {{5, -7, 9}, static_cast<std::int64_t>(0xFFFFF6FFFF900005ULL)},
        // Bits shifted past bit 63 are lost rather than overflowing.
        {{0, 0, 0x7FFFFFFF}, static_cast<std::int64_t>(0xFFFFFF0000000000ULL)},
        {{INT32_MIN, INT32_MIN, INT32_MIN}, 0x0007FFFF80000000LL},
    };
    for (const auto& c : cases) {
        BlockPosition p = c.position;
        EXPECT_EQ(p.GetKey(), c.key) << p.ToString();
        // The equivalent multiplier form, in unsigned 64-bit arithmetic.
        const auto m = static_cast<std::uint64_t>(BlockPosition::KeyMultiplier);
        // The inner cast to int64 extends the sign and the outer one makes the multiplication
        // wrap, where signed overflow would be undefined. Multiplying by a power of two is a
        // shift, so the nested form equals the shifted one.
        const auto viaMultiplier = static_cast<std::uint64_t>(static_cast<std::int64_t>(p.x())) ^
                                   ((static_cast<std::uint64_t>(static_cast<std::int64_t>(p.y())) ^
                                     static_cast<std::uint64_t>(static_cast<std::int64_t>(p.z())) * m) *
                                    m);
        EXPECT_EQ(static_cast<std::uint64_t>(p.GetKey()), viaMultiplier) << p.ToString();
    }
}

TEST(BlockPositionKey, IsCachedUntilAnyChange) {
    BlockPosition p(1, 2, 3);
    // The key is not computed on construction. The first GetKey stores it, and CachedKey only
    // shows what is stored.
    EXPECT_EQ(p.CachedKey(), BlockPosition::KeyNotComputed);
    const auto key = p.GetKey();
    EXPECT_EQ(p.CachedKey(), key);

    using Change = void (*)(BlockPosition&);
    // Writing the same x back also clears the key, so a setter does not need to compare values.
    // Any new way to change a position belongs in this list, or it could leave a stale key behind.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"SetX same value", [](BlockPosition& q) { q.SetX(q.x()); }},
        {"SetY", [](BlockPosition& q) { q.SetY(7); }},
        {"SetZ", [](BlockPosition& q) { q.SetZ(-7); }},
        {"AddY", [](BlockPosition& q) { q.AddY(1); }},
        {"WrapXZ", [](BlockPosition& q) { q.WrapXZ(4); }},
        {"ModuloXZ", [](BlockPosition& q) { q.ModuloXZ(4); }},
        {"ClearKey", [](BlockPosition& q) { q.ClearKey(); }},
        {"assign", [](BlockPosition& q) { q = BlockPosition(q.x(), q.y(), q.z()); }},
    };
    for (const auto& [name, change] : changes) {
        BlockPosition q(1, 2, 3);
        // Fills the cache first. Without this the check below would pass even if the change
        // cleared nothing.
        q.GetKey();
        change(q);
        EXPECT_EQ(q.CachedKey(), BlockPosition::KeyNotComputed) << name;
        EXPECT_EQ(q.GetKey(), BlockPosition::ComputeKey(q.x(), q.y(), q.z())) << name;
    }

    // A copy does not carry the cached key along.
    const BlockPosition copy(p);
    EXPECT_EQ(copy.CachedKey(), BlockPosition::KeyNotComputed);
}

// Two equal positions may differ in whether their key has been computed. If that affected equality
// or the hash, a map entry stored under one could not be found with the other.
TEST(BlockPositionKey, EqualityAndHashIgnoreTheCachedKey) {
    BlockPosition computed(4, -5, 6);
    computed.GetKey();
    const BlockPosition fresh(4, -5, 6);
    EXPECT_TRUE(computed == fresh);
    EXPECT_FALSE(computed != fresh);
    EXPECT_TRUE(computed.Equals(fresh));
    EXPECT_EQ(computed.GetHashCode(), fresh.GetHashCode());
    EXPECT_EQ(std::hash<BlockPosition>{}(computed), std::hash<BlockPosition>{}(fresh));
    EXPECT_NE(BlockPosition(4, -5, 7), fresh);

    std::unordered_map<BlockPosition, int> damage;
    damage[computed] = 3;
    EXPECT_EQ(damage.count(fresh), 1u);
    EXPECT_EQ(damage[fresh], 3);
}

TEST(BlockPositionKey, HashSpreadsAChunkOfPositions) {
    std::unordered_set<std::int32_t> hashes;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 32; ++y)
            for (int z = 0; z < 16; ++z) hashes.insert(BlockPosition(x, y, z).GetHashCode());
    // 16 * 32 * 16 = 8192 positions give 8192 different hashes, so no two blocks of such a chunk
    // share one.
    EXPECT_EQ(hashes.size(), 16u * 32u * 16u);
}

TEST(BlockPositionMath, AdjacentStepsFollowTheFaceTable) {
    struct Case {
        FaceDirection direction;
        BlockPosition expected;
    };
    // Steps of 2 from 4, 5, 6: Top and Bottom move y, Right and Left move x, and Front and Back
    // move z, with the first of each pair going up.
    const std::vector<Case> cases = {
        {FaceDirection::Top, {4, 7, 6}},   {FaceDirection::Bottom, {4, 3, 6}},
        {FaceDirection::Right, {6, 5, 6}}, {FaceDirection::Left, {2, 5, 6}},
        {FaceDirection::Front, {4, 5, 8}}, {FaceDirection::Back, {4, 5, 4}},
    };
    for (const auto& c : cases) {
        const BlockPosition from(4, 5, 6);
        EXPECT_EQ(BlockPosition::GetAdjacent(from, c.direction, 2), c.expected);
        EXPECT_EQ(BlockPosition::GetAdjacent(4, 5, 6, c.direction, 2), c.expected);
        // The distance defaults to 1, which is also the step MoveAdjacent takes in place.
        const BlockPosition one = BlockPosition::GetAdjacent(from, c.direction);
        std::int32_t x = 4, y = 5, z = 6;
        BlockPosition::MoveAdjacent(x, y, z, c.direction);
        EXPECT_EQ(BlockPosition(x, y, z), one);
        // The order of arguments matters: the result is the direction of the first position as
        // seen from the second. Swapped, it would be the opposite face.
        EXPECT_EQ(BlockPosition::GetRelativeDirection(one, from), c.direction);
    }
    EXPECT_EQ(BlockPosition::GetAdjacent(0, 0, 0, FaceDirection::Left, 3), BlockPosition(-3, 0, 0));
    // Stepping at the edge of the 32-bit range wraps instead of overflowing.
    EXPECT_EQ(BlockPosition::GetAdjacent(INT32_MAX, 0, 0, FaceDirection::Right),
              BlockPosition(INT32_MIN, 0, 0));
}

TEST(BlockPositionMath, InvalidDirectionIsLoggedAndChangesNothing) {
    engine::LogCapture capture;
    EXPECT_EQ(BlockPosition::GetAdjacent(4, 5, 6, FaceDirection::Last), BlockPosition(4, 5, 6));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Failed to find adjacent index for: 4, 5, 6 Direction: Last"));
    // A hanging torch's -1 names no enumerator: the number is printed.
    EXPECT_EQ(BlockPosition::GetAdjacent(BlockPosition(1, 2, 3), static_cast<FaceDirection>(-1), 2),
              BlockPosition(1, 2, 3));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Failed to find adjacent index for: 1, 2, 3 Direction: -1"));

    // Drops the errors logged by GetAdjacent above. MoveAdjacent also leaves the position alone on
    // a bad direction, but logs nothing.
    capture.Clear();
    std::int32_t x = 1, y = 2, z = 3;
    BlockPosition::MoveAdjacent(x, y, z, static_cast<FaceDirection>(42));
    EXPECT_EQ(BlockPosition(x, y, z), BlockPosition(1, 2, 3));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST(BlockPositionMath, RelativeDirectionDecidesByXThenZThenY) {
    struct Case {
        BlockPosition a, b;
        FaceDirection expected;
    };
    // Only the sign of a difference counts, not its size. In the first case x differs by 1, y by 9
    // and z by -5, and x still decides. Equal positions give Last.
    const std::vector<Case> cases = {
        {{1, 9, 0}, {0, 0, 5}, FaceDirection::Right},   {{-1, 9, 9}, {0, 0, 0}, FaceDirection::Left},
        {{0, 9, -1}, {0, 0, 0}, FaceDirection::Back},   {{0, -9, 1}, {0, 0, 0}, FaceDirection::Front},
        {{0, -1, 0}, {0, 0, 0}, FaceDirection::Bottom}, {{0, 1, 0}, {0, 0, 0}, FaceDirection::Top},
        {{3, 3, 3}, {3, 3, 3}, FaceDirection::Last},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlockPosition::GetRelativeDirection(c.a, c.b), c.expected) << c.a.ToString();
}

TEST(BlockPositionMath, OverflowDirectionUsesTheChunkSizes) {
    struct Case {
        BlockPosition local;
        FaceDirection expected;
    };
    // Reads the chunk sizes when it is called, so the same lambda serves both size settings and
    // prints the one in force.
    const auto check = [](const std::vector<Case>& cases) {
        for (const auto& c : cases)
            EXPECT_EQ(c.local.GetOverflowDirection(), c.expected)
                << c.local.ToString() << " in " << ChunkManager::chunkWidth << "x"
                << ChunkManager::chunkHeight;
    };
    // The sizes are static and outlive this test, so they are kept here and restored at the end.
    const auto width = ChunkManager::chunkWidth, height = ChunkManager::chunkHeight,
               meshes = ChunkManager::meshCount;
    // Local indices run from 0 to 15 here. Where several axes are outside, x is looked at first,
    // then z, then y: 3, -1, 16 gives Front and not Bottom.
    ChunkManager::SetSizes(16, 16, 1);
    check({
        {{16, -1, 3}, FaceDirection::Right},  // two axes: x wins
        {{3, -1, 16}, FaceDirection::Front},
        {{-1, 20, -1}, FaceDirection::Left},
        {{0, 0, -1}, FaceDirection::Back},
        {{0, 16, 0}, FaceDirection::Top},
        {{0, -1, 0}, FaceDirection::Bottom},
        {{15, 15, 15}, FaceDirection::Last},
        {{0, 0, 0}, FaceDirection::Last},
    });
    // Width and height now differ, so mixing them up would show: y = 31 is still inside, while x =
    // 8 is already outside.
    ChunkManager::SetSizes(8, 32, 2);
    check({
        {{8, 0, 0}, FaceDirection::Right},
        {{7, 31, 7}, FaceDirection::Last},
        {{7, 32, 7}, FaceDirection::Top},
    });
    ChunkManager::SetSizes(width, height, meshes);
}

// The remainder of -7 by 4 is -3 in C++. ModuloXZ keeps that, while WrapXZ brings it into 0 to 3
// by adding 4, which gives 1. For 9 both give 1, and y is never touched.
TEST(BlockPositionMath, WrapAndModuloDifferOnNegatives) {
    BlockPosition wrapped(-7, 2, 9);
    wrapped.WrapXZ(4);
    EXPECT_EQ(wrapped, BlockPosition(1, 2, 1));
    BlockPosition modulo(-7, 2, 9);
    modulo.ModuloXZ(4);
    EXPECT_EQ(modulo, BlockPosition(-3, 2, 1));
    // An exact negative multiple has remainder 0 and must stay 0. Adding the size to it would give
    // 4, which is out of range.
    BlockPosition exact(-8, -5, 8);
    exact.WrapXZ(4);
    EXPECT_EQ(exact, BlockPosition(0, -5, 0));
    // A zero size would divide by zero: the value is kept.
    BlockPosition kept(-7, 2, 9);
    kept.WrapXZ(0);
    kept.ModuloXZ(0);
    EXPECT_EQ(kept, BlockPosition(-7, 2, 9));
}

TEST(BlockPositionVector, RoundsHalvesAwayFromZeroAndAddsTruncated) {
    EXPECT_EQ(BlockPosition(glm::vec3(2.5f, -2.5f, 0.49f)), BlockPosition(3, -3, 0));
    EXPECT_EQ(BlockPosition(glm::vec3(0.5f, -0.5f, 1.51f)), BlockPosition(1, -1, 2));
    EXPECT_EQ(BlockPosition(0, 0, 0) + glm::vec3(1.9f, -1.9f, 0.5f), BlockPosition(1, -1, 0));
    // The offset is truncated before it is added: -0.99 becomes 0 and x stays 10. Truncating the
    // sum 9.01 instead would give 9.
    EXPECT_EQ(BlockPosition(10, 10, 10) + glm::vec3(-0.99f, 2.0f, -3.0f), BlockPosition(10, 12, 7));
    // Out-of-range or NaN components must not be undefined behaviour.
    const BlockPosition huge(glm::vec3(1e20f, -1e20f, std::numeric_limits<float>::quiet_NaN()));
    // Values too large for 32 bits stop at the nearest end of the range, and NaN becomes 0.
    EXPECT_EQ(huge, BlockPosition(INT32_MAX, INT32_MIN, 0));
    EXPECT_EQ(BlockPosition(-3, 4, 5).ToVector(), glm::vec3(-3.0f, 4.0f, 5.0f));
}

TEST(BlockPositionText, PrintsCommaSeparatedDecimals) {
    // There are no spaces after the commas, unlike in the error text of GetAdjacent. INT32_MIN is
    // included because it has no positive counterpart to negate, and three of them make the
    // longest text, 35 characters.
    EXPECT_EQ(BlockPosition(-12, 0, 7).ToString(), "-12,0,7");
    EXPECT_EQ(BlockPosition(12, 0, -3).ToString(), "12,0,-3");
    EXPECT_EQ(BlockPosition(INT32_MIN, INT32_MIN, INT32_MIN).ToString(),
              "-2147483648,-2147483648,-2147483648");
}

// Every thread formats its own positions at the same time as the others. With a buffer shared
// between calls, one thread could read the digits of another.
TEST(BlockPositionText, ConcurrentCallsDoNotShareABuffer) {
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t) {
        // `t` is copied because the loop goes on changing it while the thread runs. The counter is
        // shared by reference and has to be atomic.
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < 2000; ++i) {
                // Each thread has its own range of x, 100000 apart with only 2000 used, so text
                // from another thread cannot match by accident.
                const BlockPosition p(t * 100000 + i, -i, t);
                const std::string expected =
                    std::to_string(t * 100000 + i) + "," + std::to_string(-i) + "," + std::to_string(t);
                if (p.ToString() != expected) ++mismatches;
            }
        });
    }
    // All threads must have ended before the count is read and before `mismatches`, which they
    // refer to, goes out of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
