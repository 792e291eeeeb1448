/*
 * Checks how a world gets its seed, its save slot and the player's start, and how these survive a
 * restart. The plain seed tests need no engine and work on the static functions and generators of
 * GameData. The others use a fixture that writes preferences or a slot first, then starts the
 * world, because the components read them in their first frame. Where the ground layer matters,
 * the settings are initialised before loading is finished. Chunk sizes and generators are static
 * and so shared between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "fixtures/TempDataFolder.h"
#include "player/Player.h"
#include "saving/GameData.h"
#include "saving/Saving.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using Kestrovan::BlockPosition;
using ChunkManager = Kestrovan::ChunkRegistry;
using Kestrovan::GameData;
using Kestrovan::Saving;
using Kestrovan::WorldSettings;

// A temporary data folder, a fake-clock engine and the two save stores.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests change the chunk sizes, which are static, so the values found here are put back in
        // TearDown.
        savedSizes = {ChunkManager::chunkWidth, ChunkManager::chunkHeight, ChunkManager::meshCount};
    }

    void TearDown() override {
        // The components hold plain pointers to the stores, so the engine and its objects go
        // first.
        engine.reset();
        worldStore.reset();
        globalStore.reset();
        ChunkManager::SetSizes(savedSizes[0], savedSizes[1], savedSizes[2]);
    }

    // Store contents of a slot as a previous session left them.
    void WriteSlot(std::int32_t slot, const std::function<void(Saving&)>& fill) {
        // A store of its own, gone when this returns, so the world started later can get the
        // values from disk alone. The slot number comes before Initialise, which has to know which
        // slot it is for.
        Saving store;
        store.saveFileNumber(slot);
        store.Initialise();
        fill(store);
        store.Save();
    }

    // Builds the scene's world object and runs one frame so the components start.
    void StartWorld(std::optional<std::int32_t> newWorldSeed = std::nullopt) {
        // All fields and links are set before the step at the end, since the components read them
        // when they start in that frame. Calling this a second time replaces the engine and the
        // stores but keeps the data folder, which is how a test plays a restart.
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true});
        engine::SceneManager::CreateScene("Test");
        worldStore = std::make_unique<Saving>();
        globalStore = std::make_unique<Saving>();
        globalStore->isGlobalData = true;
        worldStore->Awake();
        globalStore->Awake();
        auto& object = engine::GameObject::Create("World");
        gameData = &object.AddComponent<GameData>();
        gameData->worldSaveData = worldStore.get();
        gameData->globalSaveData = globalStore.get();
        // Empty means no seed was asked for; a stored world keeps its own in either case.
        gameData->newWorldSeed = newWorldSeed;
        settings = &object.AddComponent<WorldSettings>();
        settings->maxWorldLoadingTime = 5.0f;
        Kestrovan::Player::ConnectToWorld(*gameData, *settings);
        engine->Step(1.0 / 60.0);
    }

    // Being the first member it is destroyed last, after the engine and the stores.
    Kestrovan::Testing::TempDataFolder dataFolder;
    // Chunk width, chunk height and mesh count, in the order SetSizes takes them.
    std::array<std::int32_t, 3> savedSizes{};
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Saving> worldStore, globalStore;
    GameData* gameData = nullptr;
    WorldSettings* settings = nullptr;
};

TEST(GameDataSeeds, ChunkSeedWrapsIn32Bits) {
    // (3 * 666 + 0 - 2 * 2822768) * 666 computed exactly, then reduced to 32 bits.
    const std::int64_t exact = (3LL * 666 + 0 - 2LL * 2822768) * 666;
    // The exact value is -3758596308, below the 32-bit range. Keeping the low 32 bits adds
    // 4294967296 and gives 536370988.
    const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(exact & 0xFFFFFFFF));
    EXPECT_EQ(GameData::ChunkSeed(666, 3, 0, -2, 2822768), expected);
    // Large enough to wrap more than once; UBSan would stop a signed overflow here.
    // 64-bit unsigned products keep the low 32 bits exact.
    const std::uint64_t s = 2147483646u;
    // Unsigned arithmetic wraps by definition, and the low 32 bits of a product depend on just the
    // low 32 bits of its factors, so wrapping at 64 bits does not spoil the result.
    const std::uint64_t big =
        (static_cast<std::uint64_t>(INT32_MAX) * s + 7u + static_cast<std::uint64_t>(-40000LL) * 65265811u) *
        s;
    EXPECT_EQ(GameData::ChunkSeed(2147483646, INT32_MAX, 7, -40000, 65265811),
              static_cast<std::int32_t>(static_cast<std::uint32_t>(big)));
}

TEST(GameDataSeeds, RegionSeedsDifferForEveryRegionAndSeed) {
    // The chunk formula gives 0 for region (0, 0) with y 0, whatever the seed.
    EXPECT_EQ(GameData::ChunkSeed(1, 0, 0, 0, 65265811), GameData::ChunkSeed(2, 0, 0, 0, 65265811));
    // Three seeds times three regions give nine values, among them region (0, 0), where the chunk
    // formula fails to tell seeds apart.
    std::vector<std::int32_t> seeds;
    for (const std::int32_t seed : {1, 2, 3})
        for (const auto& [x, z] : {std::pair{0, 0}, std::pair{0, -1}, std::pair{1, 0}})
            seeds.push_back(GameData::RegionSeed(seed, x, z, 65265811));
    // Starting at a + 1 compares each pair once, 36 in all, and no value with itself.
    for (std::size_t a = 0; a < seeds.size(); ++a)
        for (std::size_t b = a + 1; b < seeds.size(); ++b) EXPECT_NE(seeds[a], seeds[b]) << a << " " << b;
    // The same inputs give the same seed; the caller's constant counts.
    EXPECT_EQ(GameData::RegionSeed(7, -3, 4, 11), GameData::RegionSeed(7, -3, 4, 11));
    EXPECT_NE(GameData::RegionSeed(7, -3, 4, 11), GameData::RegionSeed(7, -3, 4, 12));
}

TEST(GameDataSeeds, ReseedingGivesTheSameSequencePerChunk) {
    // Takes the generator by reference, so drawing moves the shared one on; a copy would leave it
    // where it was.
    const auto draw = [](auto& generator) {
        std::vector<std::int32_t> values;
        for (int i = 0; i < 8; ++i) values.push_back(generator.Next(1000));
        return values;
    };
    GameData::ChangeThreadedSeed(3, 0, -2, 2822768);
    const auto first = draw(GameData::threadedRandom);
    // Another chunk is drawn in between, so the repeat below has to come from reseeding and not
    // from an untouched generator.
    GameData::ChangeThreadedSeed(4, 0, -2, 2822768);
    const auto other = draw(GameData::threadedRandom);
    GameData::ChangeThreadedSeed(3, 0, -2, 2822768);
    EXPECT_EQ(draw(GameData::threadedRandom), first);
    EXPECT_NE(other, first);
    // The caves generator follows the same rule but is its own generator.
    GameData::ChangeCaveSeed(3, 0, -2, 2822768);
    // Reseeding the threaded generator after the caves one would spoil the draw below if the two
    // shared any state.
    GameData::ChangeThreadedSeed(9, 9, 9, 1);
    EXPECT_EQ(draw(GameData::cavesRandom), first);
}

TEST_F(GameDataTest, FreshSlotDrawsAndStoresASeedAndStartsMidRegion) {
    ChunkManager::SetSizes(16, 16, 1);
    StartWorld();
    EXPECT_EQ(GameData::Instance, gameData);
    EXPECT_TRUE(gameData->newSaveFile);
    EXPECT_EQ(gameData->saveFileNumber, 0);
    EXPECT_EQ(worldStore->saveFileNumber(), 0);
    EXPECT_EQ(globalStore->saveFileNumber(), -1);
    const std::int32_t seed = gameData->worldSeed;
    EXPECT_GE(seed, 0);
    EXPECT_LE(seed, 2147483646);
    EXPECT_EQ(worldStore->GetInt("worldSeed"), seed);
    // A new generator with the same seed must give the same first number, which also shows that
    // nothing has drawn from the main one since it was seeded.
    engine::Random expected(seed);
    EXPECT_EQ(GameData::mainThreadRandom.NextUInt(), expected.NextUInt());

    EXPECT_EQ(settings->totalWorldHeight, 98);
    // The ground layer is worked out here and FinishLoadingData needs it for the height of the
    // starting chunk, so the order matters.
    settings->Initialise();
    gameData->FinishLoadingData();
    EXPECT_EQ(settings->groundLevelChunkY, 5);  // 86 / 16, truncated
    // A new world starts in the middle of the region on both axes, away from its borders.
    const std::int32_t half = ChunkManager::RegionSize() / 2;
    EXPECT_EQ(gameData->playerStartingChunk, BlockPosition(half, 5, half));
}

TEST_F(GameDataTest, StoredSlotKeepsItsSeedAndPlayerStart) {
    // Layers of 16 blocks: the stored chunk's layer 5 is the ground layer.
    ChunkManager::SetSizes(16, 16, 1);
    PlayerPrefs::SetInt("CurrentSaveFile", 3);
    // Fractions and an overlong direction are stored on purpose. The region's 2.4 loads as 2 and
    // the chunk's 12.5 as 13, so values are rounded rather than cut, and the direction comes back
    // with length 1.
    WriteSlot(3, [](Saving& store) {
        store.SetInt("worldSeed", 424242);
        store.SetVector3("playerPosition", {10.5f, 90.0f, -3.0f});
        store.SetVector3("playerDirection", {1000.0f, 0.0f, 0.0f});
        store.SetVector3("playerRegion", {-1.0f, 0.0f, 2.4f});
        store.SetVector3("playerChunk", {7.0f, 5.0f, 12.5f});
    });
    StartWorld();
    EXPECT_EQ(gameData->saveFileNumber, 3);
    EXPECT_FALSE(gameData->newSaveFile);
    EXPECT_EQ(gameData->worldSeed.load(), 424242);
    EXPECT_EQ(gameData->playerStartingPosition, glm::vec3(10.5f, 90.0f, -3.0f));
    EXPECT_EQ(gameData->playerStartingDirection, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(gameData->playerStartingRegion, BlockPosition(-1, 0, 2));
    settings->Initialise();
    gameData->FinishLoadingData();
    EXPECT_EQ(gameData->playerStartingChunk, BlockPosition(7, 5, 13));
    // Saved flying a layer above the ground: the start still waits for the ground layer.
    worldStore->SetVector3("playerChunk", {7.0f, 6.0f, 12.5f});
    gameData->FinishLoadingData();
    EXPECT_EQ(gameData->playerStartingChunk, BlockPosition(7, 5, 13));
}

TEST_F(GameDataTest, RequestedSeedOnlyStartsNewWorlds) {
    StartWorld(77);
    EXPECT_EQ(gameData->worldSeed.load(), 77);
    EXPECT_EQ(worldStore->GetInt("worldSeed"), 77);
    gameData->SaveAllData(false);
    // Ends the first session before the next begins. StartWorld builds the new engine before its
    // assignment frees the old one, so without this two would exist at once.
    engine.reset();

    // Set up before the world starts, as the warning comes during that start.
    LogCapture capture;
    StartWorld(78);
    EXPECT_EQ(gameData->worldSeed.load(), 77) << "a saved world must keep its seed";
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Slot 0 already holds a world with seed 77: seed 78 not used"));
}

// -1 is the number the global store goes by, so a world must not take it as its slot.
TEST_F(GameDataTest, NegativeStoredSlotFallsBackToSlotZero) {
    PlayerPrefs::SetInt("CurrentSaveFile", -1);
    LogCapture capture;
    StartWorld();
    EXPECT_EQ(gameData->saveFileNumber, 0);
    EXPECT_EQ(worldStore->saveFileNumber(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Stored save slot -1 is not a world slot (0..999): using slot 0"));
}

TEST_F(GameDataTest, OnlyStoredSlotsInsideTheWorldRangeAreKept) {
    struct Case {
        int stored;
        int expected;
        bool warns;
    };
    // Both ends of 0..999 and the first value beyond each: 999 is kept silently, 1000 falls back
    // to 0 with a warning.
    for (const Case& c : {Case{0, 0, false}, Case{999, 999, false}, Case{-1, 0, true}, Case{1000, 0, true}}) {
        PlayerPrefs::SetInt("CurrentSaveFile", c.stored);
        LogCapture capture;
        EXPECT_EQ(GameData::ReadSaveSlotPreference(), c.expected) << c.stored;
        EXPECT_EQ(capture.Count(LogLevel::Warning, "is not a world slot (0..999): using slot 0"),
                  c.warns ? 1u : 0u)
            << c.stored;
    }
}

TEST_F(GameDataTest, ChunkRangePreferenceIsReadThroughItsRange) {
    // With nothing stored there is no value at all, which a caller can tell from a stored one.
    EXPECT_FALSE(GameData::ReadChunkRangePreference().has_value());
    struct Case {
        int stored;
        int expected;
        bool warns;
    };
    // Unlike a bad slot, a bad range goes to the nearest end of 2..30: 1 becomes 2 and 31 becomes
    // 30, not a fixed default.
    for (const Case& c : {Case{6, 6, false}, Case{2, 2, false}, Case{30, 30, false}, Case{1, 2, true},
                          Case{-5, 2, true}, Case{31, 30, true}, Case{1000, 30, true}}) {
        PlayerPrefs::SetInt("KestrovanChunkRange", c.stored);
        // One capture spans both reads, so the second count is still 1 when the repeat stays
        // silent.
        LogCapture capture;
        EXPECT_EQ(GameData::ReadChunkRangePreference(), c.expected) << c.stored;
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Stored chunk range"), c.warns ? 1u : 0u) << c.stored;
        // The clamped value is stored back, so the next reader is not warned again.
        EXPECT_EQ(GameData::ReadChunkRangePreference(), c.expected);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Stored chunk range"), c.warns ? 1u : 0u) << c.stored;
    }
}

TEST_F(GameDataTest, SaveAllDataWritesBothStores) {
    StartWorld();
    worldStore->SetInt("marker", 7);
    globalStore->SetInt("globalMarker", 8);
    gameData->SaveAllData(true);
    const std::filesystem::path folder = Saving::StoreFolder();
    EXPECT_TRUE(engine::Files::IsFile(folder / Saving::StoreFileName(0)));
    EXPECT_TRUE(engine::Files::IsFile(folder / Saving::StoreFileName(-1)));

    // A separate store has to load the slot from disk, so the values cannot come from the memory
    // of worldStore.
    Saving reread;
    reread.saveFileNumber(0);
    EXPECT_EQ(reread.GetInt("marker"), 7);
    EXPECT_EQ(reread.GetInt("worldSeed"), gameData->worldSeed.load());
}

TEST_F(GameDataTest, QuitSavesTheWholeWorldStore) {
    StartWorld();
    worldStore->SetInt("marker", 11);
    engine::Application::Quit();
    // The quit is acted on in the next frame; the test itself makes no call to save.
    engine->Step(1.0 / 60.0);
    Saving reread;
    reread.saveFileNumber(0);
    EXPECT_EQ(reread.GetInt("marker"), 11);
}

TEST_F(GameDataTest, SetWorldSeedReseedsTheGeneratorsAndLogs) {
    StartWorld();
    LogCapture capture;
    gameData->SetWorldSeed(1234);
    EXPECT_EQ(gameData->worldSeed.load(), 1234);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Set new seed: 1234"));
    // Each generator is compared with a fresh one, because drawing a number moves the expected
    // generator on as well.
    engine::Random expected(1234);
    EXPECT_EQ(GameData::threadedRandom.NextUInt(), expected.NextUInt());
    engine::Random expectedMain(1234);
    EXPECT_EQ(GameData::mainThreadRandom.NextUInt(), expectedMain.NextUInt());
}

TEST_F(GameDataTest, WorldSettingsGroundLevelFollowsTheChunkHeight) {
    ChunkManager::SetSizes(8, 32, 2);
    StartWorld();
    settings->Initialise();
    EXPECT_EQ(settings->groundLevelChunkY, 2);  // 86 / 32
    // A chunk 32 high holds the ground at 86 when its bottom is above 86 - 32 = 54 and so 55 is
    // the lowest that counts; at 54 the chunk ends just where the ground level begins.
    EXPECT_TRUE(settings->IsChunkGroundLevel(55));
    EXPECT_FALSE(settings->IsChunkGroundLevel(54));  // 86 - 32
    EXPECT_EQ(settings->worldLayer, engine::LayerMask::NameToLayer("World"));
    EXPECT_EQ(settings->hiddenLayer, engine::LayerMask::NameToLayer("HiddenMeshes"));
}

// Builds the scene by hand because StartWorld gives GameData neither a player template nor a
// network display. The template's Player is switched off, and the spawned copy stays off until
// loading ends or times out.
TEST_F(GameDataTest, LocalGameSpawnsThePlayerAndTheLoadingTimeoutEntersIt) {
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true});
    engine::SceneManager::CreateScene("Test");
    worldStore = std::make_unique<Saving>();
    worldStore->Awake();
    auto& playerTemplate = engine::GameObject::CreateTemplate("Player");
    playerTemplate.AddComponent<Kestrovan::Player>().SetEnabled(false);
    auto& hud = engine::GameObject::Create("Network HUD");
    auto& object = engine::GameObject::Create("World");
    gameData = &object.AddComponent<GameData>();
    gameData->worldSaveData = worldStore.get();
    gameData->playerTemplate = &playerTemplate;
    gameData->networkHUD = &hud;
    settings = &object.AddComponent<WorldSettings>();
    // Short enough to run out within the 70 frames below, 70 / 60 = 1.17 s.
    settings->maxWorldLoadingTime = 1.0f;
    Kestrovan::Player::ConnectToWorld(*gameData, *settings);
    engine->Step(1.0 / 60.0);

    EXPECT_TRUE(gameData->playerSpawned);
    EXPECT_FALSE(hud.activeSelf());
    ASSERT_NE(Kestrovan::Player::Instance, nullptr);
    // The player in the game must be a copy; the template itself stays out of play.
    EXPECT_NE(&Kestrovan::Player::Instance->gameObject(), &playerTemplate);
    EXPECT_FALSE(Kestrovan::Player::Instance->enabled());
    for (int i = 0; i < 70; ++i) engine->Step(1.0 / 60.0);
    EXPECT_TRUE(Kestrovan::Player::Instance->enabled()) << "the loading timeout must let the player in";
}

}  // namespace
