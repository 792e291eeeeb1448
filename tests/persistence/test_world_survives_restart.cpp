// The main scene, headless on a temporary data folder: blocks changed through the chunk API and
// the world seed come back after a quit and a fresh start on the same slot.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "scenes/GameScenes.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "saving/GameData.h"

namespace {

using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

constexpr double FrameTime = 1.0 / 60.0;

class GameSession {
public:
    explicit GameSession(const std::filesystem::path& data, std::int32_t seed) {
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPrefs::Reload();
        // A small range keeps the run short under the sanitizers.
        engine::PlayerPrefs::SetInt("KestrovanChunkRange", 4);
        engine::PlayerPrefs::SetInt("CurrentSaveFile", 3);
        loop = std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true});
        Kestrovan::GameScenes::Register({.newWorldSeed = seed, .saveInterval = std::nullopt});
        ok = engine::SceneManager::LoadScene(Kestrovan::GameScenes::MainSceneName);
    }
    ~GameSession() { Quit(); }

    void Step() {
        loop->Step(FrameTime);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The quit path: the game data's save-everything step, then the threads stop.
    void Quit() {
        if (loop && !loop->stopped()) {
            engine::Application::Quit();
            loop->Step(FrameTime);
        }
        loop.reset();
    }
    // The player's starting chunk once its terrain is in place.
    Chunk* StartChunk() const {
        auto* data = Kestrovan::GameData::Instance;
        if (ChunkManager::Instance == nullptr || data == nullptr) return nullptr;
        bool notFound = false;
        Chunk* chunk = ChunkManager::Instance->GetChunk(data->playerStartingRegion, data->playerStartingChunk, notFound);
        if (notFound || chunk == nullptr || chunk->terrainNeedsGenerated) return nullptr;
        return chunk;
    }

    bool ok = false;

private:
    std::unique_ptr<engine::Engine> loop;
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
