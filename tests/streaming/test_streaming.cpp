// The streaming world end to end: the real components on a fake-clock engine with the real
// worker threads, a viewpoint flying over the terrain, a reset from a new seed and the quit.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "blocks/BlockDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/PlayerPrefs.h"
#include "generation/BiomeManager.h"
#include "generation/caves/CaveMap.h"
#include "lighting/LightingManager.h"
#include "saving/RegionData.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "saving/GameData.h"
#include "scenes/WorldStepList.h"
#include "player/Player.h"
#include "base/Threading.h"
#include "world/WorldSettings.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::GameData;
using OrvendaFramework::Threading;

constexpr double FrameTime = 1.0 / 60.0;
// Sprint speed of the player, blocks per second.
constexpr float SprintSpeed = 8.0f;

struct StreamingOptions {
    std::int32_t seed = 4242;
    std::int32_t range = 3;
    std::int32_t regionSize = 8;
};

// The main scene's streaming components, each as the scene sets them up.
class StreamingWorld {
public:
    explicit StreamingWorld(StreamingOptions options = {}) : options(options) {
        char pattern[] = "/tmp/kv_streaming_XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
        dataDir = pattern;
        engine::Application::SetPersistentDataPath(dataDir);
        engine::PlayerPrefs::Reload();
        engine::PlayerPrefs::DeleteAll();
        engineLoop = std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true});

        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<Threading>();
        gameData = &services.AddComponent<GameData>();
        gameData->newWorldSeed = options.seed;
        gameData->playerSpawned = true;
        services.AddComponent<Kestrovan::WorldSettings>();
        services.AddComponent<Kestrovan::RegionData>().regionSize = options.regionSize;
        services.AddComponent<Kestrovan::BlockDatabase>().LoadDefault();
        services.AddComponent<Kestrovan::BiomeManager>();
        services.AddComponent<Kestrovan::LightingManager>();

        auto& playerObject = engine::GameObject::Create("Player");
        player = &playerObject.AddComponent<Kestrovan::Player>();
        Kestrovan::Player::Instance = player;
        player->RecordTransform();

        manager = &engine::GameObject::Create("Chunk Manager").AddComponent<ChunkManager>();
        manager->maxSpawnRange = options.range;
        manager->startingAreaSize = 1;
        manager->minSpawnHeight = 0;
        manager->maxSpawnHeight = 1;
        Kestrovan::RegisterWorldSteps(*gameData);
        Step();
    }

    ~StreamingWorld() {
        // As the game ends: the quit reaches every component before the scene is torn down.
        if (engineLoop && !engineLoop->stopped()) {
            engine::Application::Quit();
            engineLoop->Step(FrameTime);
        }
        engineLoop.reset();
        engine::PlayerPrefs::Reload();
        std::filesystem::remove_all(dataDir);
    }

    void Step() {
        engineLoop->Step(FrameTime);
        // Real time for the workers, as a real frame would leave them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    glm::vec3 PlayerPosition() const { return player->PlayerTransform()->position(); }

    // Flies the player at sprint speed along the direction for the distance in blocks.
    void Fly(const glm::vec3& direction, float distance) {
        player->PlayerTransform()->SetRotation(engine::Quat::LookRotation(direction));
        const float step = SprintSpeed * static_cast<float>(FrameTime);
        for (float flown = 0.0f; flown < distance; flown += step) {
            player->PlayerTransform()->SetPosition(PlayerPosition() + direction * step);
            Step();
        }
    }

    // Runs frames until the condition holds or the real time runs out.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            Step();
        }
        if (done()) return true;
        ADD_FAILURE() << "not ready: " << Describe();
        return false;
    }

    // What the streaming did so far, for a failure message.
    std::string Describe() const {
        nlohmann::json report;
        manager->WriteReport(report);
        report.erase("chunkHashes");
        std::string text = report.dump() + " player chunk " + PlayerChunk().ToString() +
                           " requests " + std::to_string(manager->SpawnRequestCount()) + " waiting for " +
                           lastMissing.ToString() + " viewpoint " +
                           std::to_string(manager->RecordedPlayer().position.x / ChunkManager::chunkWidth) + "," +
                           std::to_string(manager->RecordedPlayer().position.z / ChunkManager::chunkWidth) + "\n";
        const BlockPosition centre = PlayerChunk();
        for (std::int32_t dz = -3; dz <= 3; ++dz) {
            for (std::int32_t dx = -3; dx <= 3; ++dx) {
                const Chunk* chunk = Find(BlockPosition(centre.x() + dx, 0, centre.z() + dz));
                if (chunk == nullptr) text += " ----";
                else
                    text += std::string(" ") + (chunk->terrainNeedsGenerated ? "T" : "t") +
                            (chunk->meshNeedsLight ? "L" : "l") + (chunk->lightingCalculated ? "+" : "-") +
                            std::to_string(chunk->spawnPriority.load());
            }
            text += "\n";
        }
        return text;
    }

    BlockPosition PlayerChunk() const {
        const glm::vec3 p = PlayerPosition();
        return {static_cast<std::int32_t>(std::floor(p.x / ChunkManager::chunkWidth)), 0,
                static_cast<std::int32_t>(std::floor(p.z / ChunkManager::chunkWidth))};
    }

    Chunk* Find(const BlockPosition& worldChunkIndex) const {
        bool notFound = true;
        Chunk* chunk = manager->GetChunk(BlockPosition(0, 0, 0), worldChunkIndex, notFound);
        return notFound ? nullptr : chunk;
    }

    // Every ground chunk within `radius` of the recorded viewpoint (in chunk units, as the
    // expansion walk measures) is generated and lit. With radius range - 1 those are the chunks
    // whose four neighbours all lie in the range; the ones beyond wait for neighbours outside it.
    bool AreaReady(std::int32_t radius) const {
        const glm::vec3 o = manager->RecordedPlayer().position / static_cast<float>(ChunkManager::chunkWidth);
        const BlockPosition centre = PlayerChunk();
        for (std::int32_t dz = -radius - 1; dz <= radius + 1; ++dz) {
            for (std::int32_t dx = -radius - 1; dx <= radius + 1; ++dx) {
                const BlockPosition index(centre.x() + dx, 0, centre.z() + dz);
                const float ox = static_cast<float>(index.x()) - o.x;
                const float oz = static_cast<float>(index.z()) - o.z;
                if (std::sqrt(ox * ox + oz * oz) > static_cast<float>(radius)) continue;
                const Chunk* chunk = Find(index);
                if (chunk == nullptr || chunk->terrainNeedsGenerated || !chunk->lightingCalculated) {
                    lastMissing = index;
                    return false;
                }
            }
        }
        return true;
    }

    std::map<std::string, std::string> Hashes() const {
        nlohmann::json report;
        manager->WriteReport(report);
        std::map<std::string, std::string> hashes;
        for (const auto& [name, hash] : report["chunkHashes"].items()) hashes[name] = hash.get<std::string>();
        return hashes;
    }

    StreamingOptions options;
    mutable BlockPosition lastMissing;
    std::string dataDir;
    std::unique_ptr<engine::Engine> engineLoop;
    GameData* gameData = nullptr;
    Kestrovan::Player* player = nullptr;
    ChunkManager* manager = nullptr;
};

TEST(Streaming, FlyingAtSprintSpeedKeepsTheRangeAroundTheViewpointLitAndReleasesWhatIsBehind) {
    LogCapture capture;
    StreamingWorld world;
    const std::int32_t range = world.options.range;
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(range - 1); }));
    const BlockPosition start = world.PlayerChunk();

    world.Fly(glm::vec3(1, 0, 0), 160.0f);
    // Edge chunks of the range wait for neighbours outside it; everything inside is lit.
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(range - 1); }));

    const std::int64_t unloadDistance = ChunkManager::chunkWidth * (range + world.manager->unloadExtraRange + 1);
    // The unload square is measured from the position recorded for the workers.
    const std::int32_t px = static_cast<std::int32_t>(world.manager->RecordedPlayer().position.x);
    ASSERT_TRUE(world.RunUntil([&] {
        for (Chunk* chunk : world.manager->RegisteredChunks())
            if (chunk->indexX < px - unloadDistance) return false;
        return true;
    }));
    EXPECT_EQ(world.Find(start), nullptr);
    EXPECT_GT(world.manager->Stats().released.load(), 0);
    // Released chunk objects are reused: the pool holds about the loaded area, not the path.
    EXPECT_LT(world.manager->chunkPool.CreatedCount(),
              static_cast<std::int32_t>(world.manager->Stats().placed.load()));
    // Cave masks stay around the player instead of piling up along the path.
    EXPECT_LE(Kestrovan::CaveMap::LiveMaskCount(), 9u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << (capture.Entries().empty() ? "" : capture.Entries().front().text);
}

TEST(Streaming, TheSameSeedGivesTheSameBlocksWhicheverWayAChunkIsReached) {
    std::map<std::string, std::string> straight;
    std::map<std::string, std::string> roundabout;
    {
        StreamingWorld world;
        world.Fly(glm::vec3(1, 0, 0), 96.0f);
        ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); }));
        straight = world.Hashes();
    }
    {
        StreamingWorld world;
        world.Fly(glm::vec3(0, 0, 1), 64.0f);
        world.Fly(glm::vec3(1, 0, 0), 96.0f);
        world.Fly(glm::vec3(0, 0, -1), 64.0f);
        ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); }));
        roundabout = world.Hashes();
    }
    std::size_t common = 0;
    for (const auto& [name, hash] : straight) {
        const auto other = roundabout.find(name);
        if (other == roundabout.end()) continue;
        ++common;
        EXPECT_EQ(hash, other->second) << name;
    }
    // The destination and the area around it were generated in both runs.
    EXPECT_GE(common, 9u);
}

TEST(Streaming, ResetFromANewSeedAndQuitEndEveryThread) {
    StreamingWorld world;
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); }));
    const std::string startName = "0,0,0/4,0,4";
    const std::string before = world.Hashes().at(startName);

    // Requests of the old world are dropped with it.
    world.manager->RequestChunk(BlockPosition(9, 0, 9), glm::vec3(9, 0, 9), 0);
    world.manager->Reset();
    EXPECT_EQ(world.manager->RegisteredChunkCount(), 0u);
    EXPECT_EQ(world.manager->SpawnRequestCount(), 0u);
    EXPECT_EQ(world.manager->QueuedCount(Kestrovan::ChunkQueueKind::Terrain), 0);
    world.gameData->SetWorldSeed(777);
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); }));
    std::string after;
    for (const auto& [name, hash] : world.Hashes()) {
        if (name == startName) after = hash;  // the last entry is the new world's
    }
    EXPECT_NE(before, after);

    std::vector<std::shared_ptr<OrvendaFramework::ThreadHandle>> threads(Threading::Instance->startedThreads);
    ASSERT_FALSE(threads.empty());
    engine::Application::Quit();
    world.Step();
    world.engineLoop.reset();
    for (const auto& handle : threads) {
        if (handle) {
            EXPECT_TRUE(handle->IsFinished()) << handle->Name();
        }
    }
}

}  // namespace
