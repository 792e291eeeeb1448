// Snow caps on cold ground, a chunk's weather kind and strength, its weather effect through the
// weather service, the manager's walks over the loaded chunks, and the authored weather look.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/TestPlayer.h"
#include "gameplay/SnowCaps.h"
#include "gameplay/WeatherController.h"
#include "gameplay/WeatherTable.h"
#include "generation/Biome.h"
#include "streaming/StreamedChunk.h"
#include "world/WorldSettings.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkQueueKind;
using Kestrovan::WeatherController;
using Kestrovan::WeatherKind;
using Kestrovan::WeatherTable;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// Chunks are 8 by 8 columns and 32 rows high here, which keeps the per-column data at 64 entries
// and the sums short.
constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;
// The two values sit on either side of the limit for snow caps: 9 gets a cap and 10 does not.
constexpr std::int32_t Cold = 9;
constexpr std::int32_t Warm = 10;
// A decoration that carries a cap keeps its own block type and stores the cap as a negative block
// type in its block state.
constexpr std::int32_t SnowCapState = -static_cast<std::int32_t>(BlockType::SnowCap);

// The three world settings that decide where ground is looked for and which chunk layer holds it.
struct Levels {
    std::int32_t seaLevel;
    std::int32_t maxTerrainHeight;
    std::int32_t groundLayer;
};

// Two layers of small, empty chunks with cold ground data in each column. Tests add stone,
// temperatures and flags, then call the chunk, the snow caps or the weather controller directly.
// The controller and the player exist only in tests that ask for them, so their absence can be
// tested as well.
class Weather : public ::testing::Test {
public:  // the case tables' builders reach the fixture through a reference
    Weather() : world(ChunkWorldOptions{W, H, 2, 24, BlockPosition(0, 0, 0), 2, true}) {
        world.FillLayers(0, 2 * H, BlockType::Air);
        world.Definition(BlockType::GrassDecoration).isDecoration = true;
        world.Definition(BlockType::SnowCap).isDecoration = true;
        world.Definition(BlockType::SnowCap).customMesh = true;
        SetLevels({20, 4, 0});
        // Covers the 3 by 3 chunks around the centre on both layers, with one temperature for each
        // column.
        for (std::int32_t dy = 0; dy < 2; ++dy) {
            for (std::int32_t dz = -1; dz <= 1; ++dz) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    Chunk& chunk = world.At(dx, dz, dy);
                    chunk.temperatureData.assign(W * W, Cold);
                }
            }
        }
        world.manager().maxSpawnRange = 3;
        world.manager().InitialiseStreaming();
        // The code under test reads the settings through this pointer. It refers to a member, so
        // the destructor has to clear it.
        Kestrovan::WorldSettings::Instance = &settings;
    }
    ~Weather() override { Kestrovan::WorldSettings::Instance = nullptr; }

    void SetLevels(const Levels& levels) {
        settings.seaLevel = levels.seaLevel;
        settings.maxTerrainHeight = levels.maxTerrainHeight;
        settings.groundLevelChunkY = levels.groundLayer;
    }
    // World column (x, z) of the centre chunk: stone from 0 up to and including top.
    void Stone(std::int32_t x, std::int32_t z, std::int32_t top) {
        for (std::int32_t y = 0; y <= top; ++y) world.SetWorldBlock(x, y, z, BlockType::Stone);
    }
    WeatherController& Controller() {
        auto& controller = engine::GameObject::Create("Weather").AddComponent<WeatherController>();
        // Chunks reach the weather service through Instance, so it must be set before a test
        // starts an effect.
        WeatherController::Instance = &controller;
        return controller;
    }
    KestrovanTest::TestPlayer& PlayerAt(const glm::vec3& position) {
        auto& player = engine::GameObject::Create("Player").AddComponent<KestrovanTest::TestPlayer>();
        player.transform().SetPosition(position);
        return player;
    }

    // Declared first, so it is there before the world is built and is destroyed after it.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world;
    Kestrovan::WorldSettings settings;
};

// Each row prepares column (0, 0), runs AddCaps on one chunk and checks a single cell. A cap needs
// cold ground whose next cell up is empty or a decoration and lies in the same chunk, and that
// chunk has to be on the ground layer.
TEST_F(Weather, CapsGoOnlyIntoEmptyCellsAboveColdGroundInsideTheGroundChunk) {
    struct Case {
        const char* name;
        Levels levels;
        std::int32_t chunkLayer;  // the chunk given caps
        // Runs after the world has been emptied and the levels set, so it only places what the row
        // is about.
        std::function<void(Weather&)> build;
        std::int32_t temperature;
        std::int32_t capY;  // world height of the cell looked at
        BlockType expectedType;
        std::int32_t expectedState;
        // What AddCaps returns: 1 for a cap placed or a decoration that took one, 0 if nothing
        // changed.
        std::int32_t expectedCount;
    };
    const std::vector<Case> cases = {
        {"air above the ground",
         {20, 4, 0},
         0,
         [](Weather& t) { t.Stone(0, 0, 10); },
         Cold,
         11,
         BlockType::SnowCap,
         0,
         1},
        {"uncalculated above the ground",
         {20, 4, 0},
         0,
         [](Weather& t) {
             t.Stone(0, 0, 10);
             // A cell that has not been calculated yet is treated like air.
             t.world.SetWorldBlock(0, 11, 0, BlockType::Uncalculated);
         },
         Cold,
         11,
         BlockType::SnowCap,
         0,
         1},
        {"a decoration keeps its place and carries the cap",
         {20, 4, 0},
         0,
         [](Weather& t) {
             t.Stone(0, 0, 10);
             // The block type stays grass, and only the state shows the cap. It still counts as
             // one change.
             t.world.SetWorldBlock(0, 11, 0, BlockType::GrassDecoration);
         },
         Cold,
         11,
         BlockType::GrassDecoration,
         SnowCapState,
         1},
        {"an existing cap is left alone",
         {20, 4, 0},
         0,
         [](Weather& t) {
             t.Stone(0, 0, 10);
             // The count of 0 matters: running the walk again over capped ground must report no
             // change.
             t.world.SetWorldBlock(0, 11, 0, BlockType::SnowCap);
         },
         Cold,
         11,
         BlockType::SnowCap,
         0,
         0},
        {"warm ground stays bare",
         {20, 4, 0},
         0,
         [](Weather& t) { t.Stone(0, 0, 10); },
         Warm,
         11,
         BlockType::Air,
         0,
         0},
        {"a column without ground", {20, 4, 0}, 0, [](Weather&) {}, Cold, 0, BlockType::Air, 0, 0},
        {"a tree top above the ground search keeps its block",
         {20, 4, 0},
         0,
         [](Weather& t) {
             t.Stone(0, 0, 24);
             // The stone ends at 24, which is seaLevel + maxTerrainHeight in this row. Leaves are
             // not marked as a decoration by the fixture, so the cell above is occupied and gets
             // neither a cap nor a state.
             t.world.SetWorldBlock(0, 25, 0, BlockType::OakLeaves);
         },
         Cold,
         25,
         BlockType::OakLeaves,
         0,
         0},
        {"the cell above lies in the chunk above",
         {56, 8, 0},
         0,
         [](Weather& t) { t.Stone(0, 0, H - 1); },
         Cold,
         H,
         BlockType::Air,
         0,
         0},
        {"the ground lies in the chunk below",
         {56, 8, 1},
         1,
         [](Weather& t) { t.Stone(0, 0, 20); },
         Cold,
         21,
         BlockType::Air,
         0,
         0},
        {"a chunk above the ground layer",
         {56, 8, 0},
         1,
         [](Weather& t) { t.Stone(0, 0, 40); },
         Cold,
         41,
         BlockType::Air,
         0,
         0},
    };
    // The rows share one world, so everything a former row may have left in the column is reset
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.FillLayers(0, 2 * H, BlockType::Air);
        for (std::int32_t layer = 0; layer < 2; ++layer) {
            Chunk& column = world.At(0, 0, layer);
            // A state left by the decoration row would otherwise break the rows that expect 0.
            column.blockState.Clear();
            // Puts the stored height of column (0, 0) back to -1, so that ground from an earlier
            // row is not found in a column that is now empty.
            world.manager().UpdateHeightMap(column.regionIndex, column.chunkIndex, 0, 0, -1);
        }
        SetLevels(c.levels);
        c.build(*this);
        Chunk& chunk = world.At(0, 0, c.chunkLayer);
        // Only column 0 gets the temperature of the row. The other 63 stay warm, so the count can
        // come from this column alone.
        chunk.temperatureData.assign(W * W, Warm);
        chunk.temperatureData[0] = c.temperature;

        EXPECT_EQ(Streamed(chunk).AddCaps(nullptr, false), c.expectedCount);
        EXPECT_EQ(world.GetWorldBlock(0, c.capY, 0), c.expectedType);
        // capY is a world height. 41 becomes layer 41 / 32 = 1, row 41 % 32 = 9, and H itself
        // becomes row 0 of layer 1.
        Chunk& holder = world.At(0, 0, c.capY / H);
        EXPECT_EQ(holder.GetBlockState(0, c.capY % H, 0), c.expectedState);
        // Nothing else in the column changed.
        for (std::int32_t y = 0; y < 2 * H; ++y) {
            if (y != c.capY) {
                EXPECT_NE(world.GetWorldBlock(0, y, 0), BlockType::SnowCap) << "y " << y;
            }
        }
    }
}

// The kind comes from the integer mean of the column temperatures, with 10 still snowing and 11
// raining. Strength is the mean of the biome intensities. Chunks above the ground layer get no
// weather at all.
TEST_F(Weather, KindAndStrengthFollowTheColumns) {
    struct Case {
        const char* name;
        std::int32_t layer;
        std::function<void(std::vector<std::int32_t>&)> temperatures;
        WeatherKind expected;
    };
    const std::vector<Case> cases = {
        {"mean 10.9 truncates to 10", 0,
         [](auto& t) {
             for (std::size_t i = 0; i < t.size(); ++i) t[i] = i < 58 ? 11 : 1;
         },
         WeatherKind::Snowing},
        {"mean 11 rains", 0, [](auto& t) { std::fill(t.begin(), t.end(), 11); }, WeatherKind::Raining},
        {"sum 0 snows", 0, [](auto& t) { std::fill(t.begin(), t.end(), 0); }, WeatherKind::Snowing},
        {"a negative sum snows", 0, [](auto& t) { std::fill(t.begin(), t.end(), -3); }, WeatherKind::Snowing},
        {"above the ground layer", 1, [](auto& t) { std::fill(t.begin(), t.end(), 30); }, WeatherKind::None},
    };
    // biomeData stores pointers, so both biomes are declared outside the loop that uses them.
    Kestrovan::Biomes::Biome light;
    light.weatherIntensity = 0.2f;
    Kestrovan::Biomes::Biome heavy;
    heavy.weatherIntensity = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chunk& chunk = world.At(0, 0, c.layer);
        // Starts from a kind other than the expected None, so that the last row fails if the kind
        // is merely left alone.
        chunk.weatherType = WeatherKind::Raining;
        c.temperatures(chunk.temperatureData);
        chunk.biomeData.assign(W * W, &light);
        // 32 of the 64 columns are heavy: (32 * 0.6 + 32 * 0.2) / 64 = 0.4.
        std::fill(chunk.biomeData.begin(), chunk.biomeData.begin() + W * W / 2, &heavy);
        Streamed(chunk).CalculateWeather();
        EXPECT_EQ(chunk.weatherType, c.expected);
        if (c.layer == 0) {
            EXPECT_NEAR(chunk.weatherIntensity, 0.4f, 1e-5f);
        }
    }
    // 58 * 11 + 6 * 1 = 644, 644 / 64 = 10 (10.06): the truncation the first case relies on.
    static_assert((58 * 11 + 6) / 64 == 10);
}

// Follows one chunk's effect through start, restart, stop, change of kind, no weather and a move,
// and then lets a second chunk take the pooled rain effect. The steps build on each other, so
// their order matters.
TEST_F(Weather, EffectFollowsTheChunksKindAndItsPlace) {
    WeatherController& weather = Controller();
    weather.currentIntensity = 0.8f;
    // Read from the controller's own table, so the expected rates hold whatever values are
    // authored.
    const float authored = weather.table.For(WeatherKind::Raining).rateOverTime;
    Chunk& chunk = world.At(0, 0);
    chunk.weatherType = WeatherKind::Raining;
    chunk.weatherIntensity = 0.5f;

    Streamed(chunk).StartRaining();
    engine::ParticleSystem* rain = Streamed(chunk).weatherEffect;
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(Streamed(chunk).hasWeatherEffect);
    EXPECT_EQ(Streamed(chunk).weatherEffectKind, WeatherKind::Raining);
    EXPECT_TRUE(rain->isPlaying());
    // Chunk strength times controller strength times the authored rate, here 0.4 of the authored
    // rate.
    EXPECT_FLOAT_EQ(rain->rateOverTime, 0.5f * 0.8f * authored);
    // A second start does not compound the rate.
    Streamed(chunk).StartRaining();
    EXPECT_FLOAT_EQ(rain->rateOverTime, 0.5f * 0.8f * authored);

    Streamed(chunk).StopRaining();
    EXPECT_FALSE(rain->isPlaying());
    // Stopping does not hand the effect back, so a later start of the same kind can use it again.
    EXPECT_EQ(Streamed(chunk).weatherEffect, rain) << "the effect stays with the chunk";

    // The chunk now snows: the rain goes back to its pool and snow replaces it.
    chunk.weatherType = WeatherKind::Snowing;
    Streamed(chunk).StartRaining();
    ASSERT_NE(Streamed(chunk).weatherEffect, nullptr);
    EXPECT_EQ(Streamed(chunk).weatherEffectKind, WeatherKind::Snowing);
    EXPECT_TRUE(Streamed(chunk).weatherEffect->isPlaying());
    // The change of kind must return the old effect before taking the new one, or the pool would
    // count both as in use.
    EXPECT_EQ(weather.EffectsInUse(WeatherKind::Raining), 0);
    EXPECT_EQ(weather.EffectsInUse(WeatherKind::Snowing), 1);

    // No weather: a start stops what plays.
    chunk.weatherType = WeatherKind::None;
    Streamed(chunk).StartRaining();
    EXPECT_FALSE(Streamed(chunk).weatherEffect->isPlaying());
    // The effect has to play again here, or the move below would have nothing to stop.
    chunk.weatherType = WeatherKind::Snowing;
    Streamed(chunk).StartRaining();
    ASSERT_TRUE(Streamed(chunk).weatherEffect->isPlaying());

    // Placed elsewhere: the old place's weather stops and is forgotten until generation.
    world.MoveTo(0, 0, 0, BlockPosition(5, 0, 5));
    EXPECT_FALSE(Streamed(chunk).weatherEffect->isPlaying());
    EXPECT_EQ(chunk.weatherType, WeatherKind::None);

    // A reused rain effect starts from the authored rate, not the last chunk's.
    Chunk& other = world.At(1, 1);
    other.weatherType = WeatherKind::Raining;
    other.weatherIntensity = 1.0f;
    Streamed(other).StartRaining();
    // The rain effect went back to the pool when the first chunk changed to snow, so the second
    // chunk gets the same object.
    ASSERT_EQ(Streamed(other).weatherEffect, rain) << "taken from the pool";
    // That object last ran at 0.4 of the authored rate. Taking its current rate as the new base
    // would make rain weaker with each reuse.
    EXPECT_FLOAT_EQ(Streamed(other).baseEmissionRate, authored);
}

// Three chunks have the same weather and differ only in their flags. Only the plain one may be
// given an effect when the shower starts.
TEST_F(Weather, WalksSkipChunksBeingRemovedOrStillGenerating) {
    WeatherController& weather = Controller();
    Chunk& removed = world.At(-1, 0);
    Chunk& generating = world.At(1, 0);
    Chunk& plain = world.At(0, 0);
    for (Chunk* chunk : {&removed, &generating, &plain}) chunk->weatherType = WeatherKind::Raining;
    removed.needsRemoved = true;
    generating.terrainNeedsGenerated = true;

    weather.nextRainingTime = 1.0f;
    // Equal limits take the chance out of the shower length.
    weather.minShowerLength = weather.maxShowerLength = 30.0f;
    // Far beyond the time that passes here, so the snow cap timer stays out of the test.
    weather.snowCapDelay = 100.0f;
    weather.Advance(0.5f);
    EXPECT_FALSE(weather.IsRaining());
    EXPECT_EQ(Streamed(plain).weatherEffect, nullptr);
    // 0.5 + 0.6 = 1.1 passes the dry time of 1, so the shower starts in this step.
    weather.Advance(0.6f);
    ASSERT_TRUE(weather.IsRaining());
    ASSERT_NE(Streamed(plain).weatherEffect, nullptr);
    EXPECT_TRUE(Streamed(plain).weatherEffect->isPlaying());
    EXPECT_EQ(Streamed(removed).weatherEffect, nullptr);
    EXPECT_EQ(Streamed(generating).weatherEffect, nullptr);

    // Stopping passes over the chunk flagged for removal too.
    removed.needsRemoved = false;
    world.manager().StartRaining();
    removed.needsRemoved = true;
    // Longer than the 30 seconds of the shower, so it ends within this step.
    weather.Advance(31.0f);
    EXPECT_FALSE(weather.IsRaining());
    EXPECT_FALSE(Streamed(plain).weatherEffect->isPlaying());
    EXPECT_TRUE(Streamed(removed).weatherEffect->isPlaying());
}

// Caps are placed on all loaded chunks that qualify, and only a chunk that gained one is marked
// for saving and meshing. The three other ground chunks have stone as well and differ from the
// centre in one respect each: warm, still generating, or being removed.
TEST_F(Weather, PlacingCapsNeedsThePlayerAndRequeuesOnlyChangedChunks) {
    Chunk& centre = world.At(0, 0);
    Chunk& warm = world.At(1, 0);
    Chunk& generating = world.At(-1, 0);
    Chunk& removed = world.At(0, 1);
    // A row of eight stone columns along x, which allows eight caps at most. All other columns of
    // the centre have no ground.
    for (std::int32_t x = 0; x < W; ++x) Stone(centre.indexX + x, centre.indexZ, 10);
    for (Chunk* chunk : {&warm, &generating, &removed}) Stone(chunk->indexX, chunk->indexZ, 10);
    warm.temperatureData.assign(W * W, Warm);
    generating.terrainNeedsGenerated = true;
    removed.needsRemoved = true;
    // Building the ground may have set the flags, so they are cleared to show only what placing
    // caps does.
    for (std::int32_t dz = -1; dz <= 1; ++dz) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) world.At(dx, dz).meshNeedsCalculated = false;
    }

    // The walk needs a player position and does nothing without one.
    EXPECT_EQ(Kestrovan::SnowCaps::PlaceSnowCaps(world.manager()), 0) << "no player";
    EXPECT_EQ(world.GetWorldBlock(centre.indexX, 11, centre.indexZ), BlockType::Air);

    // Standing on column 2 of the centre: that column is spared.
    PlayerAt(centre.Origin() + glm::vec3(2.0f, 11.0f, 0.0f));
    EXPECT_EQ(Kestrovan::SnowCaps::PlaceSnowCaps(world.manager()), W - 1);
    for (std::int32_t x = 0; x < W; ++x) {
        EXPECT_EQ(world.GetWorldBlock(centre.indexX + x, 11, centre.indexZ),
                  x == 2 ? BlockType::Air : BlockType::SnowCap)
            << "x " << x;
    }
    EXPECT_TRUE(centre.needsSaved);
    // The flag and the queue entry are checked separately, since a chunk needs both to get its new
    // mesh.
    EXPECT_TRUE(centre.meshNeedsCalculated);
    EXPECT_TRUE(world.manager().IsInQueue(ChunkQueueKind::Mesh, centre, centre.spawnPriority));
    // The chunk on layer 1 is included because it is above the ground layer; adding indexY turns
    // row 11 into the world height of each chunk.
    for (Chunk* chunk : {&warm, &generating, &removed, &world.At(0, 0, 1)}) {
        EXPECT_EQ(world.GetWorldBlock(chunk->indexX, chunk->indexY + 11, chunk->indexZ), BlockType::Air);
        EXPECT_FALSE(chunk->meshNeedsCalculated);
        EXPECT_FALSE(world.manager().IsInQueue(ChunkQueueKind::Mesh, *chunk, chunk->spawnPriority));
    }
}

// Rainfall 40 is the neutral value. Dry time passes at rainfall / 40 and shower time at 40 /
// rainfall, so wet places get rain sooner and keep it longer.
TEST_F(Weather, RainfallUnderThePlayerScalesDryTimeAndShowers) {
    Chunk& centre = world.At(0, 0);
    Stone(centre.indexX + 2, centre.indexZ + 2, 10);
    PlayerAt(centre.Origin() + glm::vec3(2.0f, 11.0f, 2.0f));
    WeatherController& weather = Controller();
    weather.minShowerLength = weather.maxShowerLength = 10.0f;
    weather.snowCapDelay = 100.0f;
    // Fills all columns of the centre, so the exact column under the player makes no difference.
    auto rainfall = [&](std::int32_t value) { centre.rainfallData.assign(W * W, value); };

    struct Case {
        std::int32_t rainfall;
        float dryLeft;     // of 10 s after 2 s
        float showerLeft;  // of 10 s after 2 s
    };
    // With 80 the dry timer loses 2 * 80 / 40 = 4 of 10 and the shower 2 * 40 / 80 = 1. With 20 it
    // is the other way round: 1 and 4.
    for (const Case& c : {Case{40, 8.0f, 8.0f}, Case{80, 6.0f, 9.0f}, Case{20, 9.0f, 6.0f}}) {
        rainfall(c.rainfall);
        weather.nextRainingTime = 10.0f;
        weather.Advance(2.0f);
        EXPECT_FLOAT_EQ(weather.nextRainingTime, c.dryLeft) << c.rainfall;
        weather.StartRaining();
        // StartRaining only asks for a shower; the next Advance begins it. That short step is not
        // taken off the shower time, or the exact value below would be missed by 0.001.
        weather.Advance(0.001f);
        ASSERT_TRUE(weather.IsRaining()) << c.rainfall;
        weather.Advance(2.0f);
        EXPECT_FLOAT_EQ(weather.rainTimeLeft, c.showerLeft) << c.rainfall;
        // The next row measures dry time again, so no shower may be left running.
        weather.EndShower();
    }

    // No rainfall: the dry timer stands still and a running shower ends at once, no division.
    rainfall(40);
    weather.StartRaining();
    weather.Advance(0.001f);
    ASSERT_TRUE(weather.IsRaining());
    rainfall(0);
    weather.Advance(0.5f);
    EXPECT_FALSE(weather.IsRaining());
    // Read after the shower has ended, because ending it may set a new dry time.
    const float dry = weather.nextRainingTime;
    weather.Advance(5.0f);
    EXPECT_FLOAT_EQ(weather.nextRainingTime, dry);
    // Even a shower asked for directly does not run while the rainfall is 0.
    weather.StartRaining();
    weather.Advance(1.0f);
    EXPECT_FALSE(weather.IsRaining()) << "no shower where it never rains";
}

// The choice compares the player's height with the ground of the column below, and looks at the
// weather kind of the chunk. It gives an answer even when no shower is running, which is how the
// first checks use it.
TEST_F(Weather, RainSoundIsIndoorsUnderGroundAndNoneInSnow) {
    Chunk& centre = world.At(0, 0);
    centre.weatherType = WeatherKind::Raining;
    Stone(centre.indexX + 2, centre.indexZ + 2, 10);
    // At height 12 the player is above the ground of column (2, 2), which ends at 10, but below
    // that of column (4, 4), which ends at 20.
    Stone(centre.indexX + 4, centre.indexZ + 4, 20);
    auto& player = PlayerAt(centre.Origin() + glm::vec3(2.0f, 12.0f, 2.0f));
    WeatherController& weather = Controller();
    EXPECT_EQ(weather.ChooseRainSound(), Kestrovan::SoundKind::RainingOutside);

    // In a cave below the column's ground.
    player.transform().SetPosition(centre.Origin() + glm::vec3(4.0f, 12.0f, 4.0f));
    EXPECT_EQ(weather.ChooseRainSound(), Kestrovan::SoundKind::RainingInside);

    centre.weatherType = WeatherKind::Snowing;
    // Snow makes no sound, although the player is still in the place that gave the indoor sound.
    EXPECT_EQ(weather.ChooseRainSound(), Kestrovan::SoundKind::None);

    // A running shower switches within a frame and goes quiet when it ends.
    centre.weatherType = WeatherKind::Raining;
    weather.minShowerLength = weather.maxShowerLength = 10.0f;
    weather.StartRaining();
    // One short step is enough to begin the shower and pick the sound for where the player now
    // stands.
    weather.Advance(0.01f);
    EXPECT_EQ(weather.currentRainSound, Kestrovan::SoundKind::RainingInside);
    weather.EndShower();
    EXPECT_EQ(weather.currentRainSound, Kestrovan::SoundKind::None);
}

// One faulty entry is replaced by its built-in values while the other entry still loads. Messages
// name the file, the entry and the field, so that an author can find the mistake.
TEST(WeatherTableTest, BadEntriesFallBackAloneAndNameFileEntryAndField) {
    const auto defaults = WeatherTable::Defaults();
    // A complete valid entry that the rows below damage in one place each. They cut by fixed
    // lengths, such as 20 characters for the startLifetime field with its comma and space, so a
    // change to this text has to be carried over there.
    const std::string good = R"({"rateOverTime": 7, "startLifetime": 2, "startSpeed": 3, "startSize": 0.1,
        "colour": [1, 1, 1], "gravityModifier": 0, "maxParticles": 50, "coneAngle": 5, "height": 4, "spread": 8})";
    struct Case {
        const char* name;
        std::string snow;
        const char* error;  // empty: loads
    };
    const std::vector<Case> cases = {
        {"valid", good, ""},
        {"missing field", std::string(good).erase(good.find("\"startLifetime\""), 20),
         "w.json: entry 'Snowing': field 'startLifetime': missing; the built-in Snowing is used"},
        {"out of range", std::string(good).replace(good.find("\"coneAngle\": 5"), 14, "\"coneAngle\": 500"),
         "w.json: entry 'Snowing': field 'coneAngle': 500 is outside 0..180; the built-in Snowing is used"},
        {"unknown field", std::string(good).insert(1, "\"speed\": 1, "),
         "w.json: entry 'Snowing': field 'speed': unknown field; the built-in Snowing is used"},
        {"wrong type", std::string(good).replace(good.find("50"), 2, "\"50\""),
         "w.json: entry 'Snowing': field 'maxParticles': expected an integer, found string"},
        {"bad colour", std::string(good).replace(good.find("[1, 1, 1]"), 9, "[1, 2, 1]"),
         "w.json: entry 'Snowing': field 'colour': channels must lie in 0..1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good text is used for Raining in each row, and the second argument is only the file
        // name that appears in the messages.
        const WeatherTable table =
            WeatherTable::Parse(R"({"Raining": )" + good + R"(, "Snowing": )" + c.snow + "}", "w.json");
        EXPECT_FLOAT_EQ(table.For(WeatherKind::Raining).rateOverTime, 7.0f) << "the good entry loads";
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(table.ok());
            EXPECT_EQ(table.For(WeatherKind::Snowing).maxParticles, 50);
            continue;
        }
        ASSERT_EQ(table.errors.size(), 1u);
        // Searches for a part of the message, as some rows leave out the ending about the built-in
        // values.
        EXPECT_NE(table.errors[0].find(c.error), std::string::npos) << table.errors[0];
        // The valid entry has a rate of 7, and the faulty one must not keep any of it: the whole
        // entry falls back, not just the bad field.
        EXPECT_FLOAT_EQ(table.For(WeatherKind::Snowing).rateOverTime,
                        defaults[static_cast<std::size_t>(WeatherKind::Snowing)].rateOverTime);
    }
    // Every problem of an entry is reported, not just the first.
    const WeatherTable several = WeatherTable::Parse(
        R"({"Snowing": )" +
            std::string(good).erase(good.find("\"startLifetime\""), 20).insert(1, "\"speed\": 1, ") + "}",
        "w.json");
    ASSERT_EQ(several.errors.size(), 2u);
    // The missing field is reported before the unknown one, although speed comes first in the
    // text.
    EXPECT_NE(several.errors[0].find("'startLifetime': missing"), std::string::npos) << several.errors[0];
    EXPECT_NE(several.errors[1].find("'speed': unknown field"), std::string::npos) << several.errors[1];
    // An unknown entry name is the only error here; leaving out Raining and Snowing is not
    // reported.
    const WeatherTable unknown = WeatherTable::Parse(R"({"Hail": {}})", "w.json");
    ASSERT_EQ(unknown.errors.size(), 1u);
    EXPECT_NE(unknown.errors[0].find("entry 'Hail'"), std::string::npos);
    // Text that is not valid JSON comes back as a table with ok() false.
    EXPECT_FALSE(WeatherTable::Parse("{", "w.json").ok());

    // Has to exist before the load, so that it catches what is logged during it.
    LogCapture capture;
    EXPECT_TRUE(WeatherTable::LoadDefault().ok()) << "the shipped file";
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "weather.json"));
}

}  // namespace
