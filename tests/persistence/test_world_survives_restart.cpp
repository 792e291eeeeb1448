// The main scene, headless on a temporary data folder: blocks changed through the chunk API and
// the world seed come back after a quit and a fresh start on the same slot.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/PlayerPrefs.h"
#include "fixtures/HeadlessGame.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "saving/GameData.h"

namespace {

using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

// Slot 3, apart from the other restart tests.
class GameSession : public KestrovanTest::HeadlessGame {
public:
    GameSession(const std::filesystem::path& data, std::int32_t seed) : HeadlessGame(data, seed, 3) {}
};

TEST(WorldPersistence, ChangedBlocksAndTheSeedSurviveARestart) {
    char pattern[] = "/tmp/kv_persist_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path data = pattern;
    // Cells high in the column, in open air above any generated terrain.
    const std::int32_t cells[][3] = {{1, 120, 2}, {7, 121, 9}, {15, 122, 15}};
    {
        GameSession first(data, 777);
        ASSERT_TRUE(first.ok);
        ASSERT_TRUE(first.RunUntil([&] { return first.StartChunk() != nullptr; }));
        Chunk& chunk = *first.StartChunk();
        for (const auto& c : cells) chunk.SetBlockSimple(Chunk::ConvertBlockIndex(c[0], c[1], c[2]), BlockType::Glass, true);
        chunk.needsSaved = true;
        first.Quit();
    }
    {
        GameSession second(data, 1234);
        ASSERT_TRUE(second.ok);
        ASSERT_TRUE(second.RunUntil([&] { return second.StartChunk() != nullptr; }));
        EXPECT_EQ(Kestrovan::GameData::Instance->worldSeed.load(), 777) << "a saved world keeps its seed";
        Chunk& chunk = *second.StartChunk();
        for (const auto& c : cells) {
            EXPECT_EQ(chunk.GetBlockTypeSimple(Chunk::ConvertBlockIndex(c[0], c[1], c[2])), BlockType::Glass)
                << c[0] << "," << c[1] << "," << c[2];
        }
    }
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(data);
}

}  // namespace
