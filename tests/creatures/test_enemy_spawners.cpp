// The night's spawners on a small world with a herd manager that can make zombies: every enemy
// stands on a dark spot at the curve's distance from the player, a step without a spot takes
// nothing from the pools, enemies of a released chunk go back, and hordes come by chance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "creatures/Animal.h"
#include "creatures/EnemyHordeSpawnManager.h"
#include "creatures/EnemyPlacementManager.h"
#include "creatures/EnemySpawnManager.h"
#include "creatures/Herd.h"
#include "creatures/HerdManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "player/Player.h"

namespace {

using namespace Kestrovan;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;
using SpawningFramework::RestrictedOrder;
using SpawningFramework::SpawnInstruction;
using SpawningFramework::Wave;
using SpawningFramework::WaveGroup;
using SpawningFramework::WaveOrder;

constexpr std::int32_t W = 16;
constexpr std::int32_t GroundTop = 10;  // stone rows 0..9; enemies stand in row 10
const glm::vec3 PlayerAt(8.0f, 11.0f, 8.0f);

// One wave: a zombie every second for the duration.
std::vector<WaveGroup> Zombies(float seconds) {
    SpawnInstruction i;
    i.type = AnimalType::Zombie;
    i.minInstructionDuration = i.maxInstructionDuration = seconds;
    Wave wave;
    wave.spawnInstructions = {i};
    WaveGroup group;
    group.waves = {wave};
    return {group};
}

// Where each enemy stood when it was made (after that it moves on its own).
class RecordingNight : public EnemySpawnManager {
public:
    std::vector<glm::vec3> placed;
    Animal* SpawnObject(AnimalType kind) override {
        Animal* animal = EnemySpawnManager::SpawnObject(kind);
        if (animal != nullptr) placed.push_back(animal->transform().position());
        return animal;
    }
};

class EnemySpawners : public testing::Test {
protected:
    EnemySpawners() {
        world.FillLayers(0, GroundTop, BlockType::Stone);
        player.transform().SetPosition(PlayerAt);
        zombie.animalType = AnimalType::Zombie;
        herds.SetTemplate(AnimalType::Zombie, &zombie);
        placement.random.SetSeed(11);
        night.random.SetSeed(5);
        engine.Step(0.25);
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.25) engine.Step(0.25);
    }
    std::vector<Animal*> InUse() {
        std::vector<Animal*> out;
        for (Animal& a : *herds.Pool(AnimalType::Zombie))
            if (a.alive()) out.push_back(&a);
        return out;
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world{
        ChunkWorldOptions{.chunkWidth = W, .chunkHeight = 32, .meshCount = 2, .terrainGenerated = true}};
    Player& player = engine::GameObject::CreateTemplate("Player").AddComponent<Player>();
    KestrovanTest::ScopedInstance<Player> installed{&player};
    HerdManager& herds = engine::GameObject::Create("Herds").AddComponent<HerdManager>();
    Animal& zombie = engine::GameObject::CreateTemplate("Zombie").AddComponent<Animal>();
    EnemyPlacementManager& placement =
        engine::GameObject::Create("Placement").AddComponent<EnemyPlacementManager>();
    RecordingNight& night = engine::GameObject::Create("Night").AddComponent<RecordingNight>();
};

TEST_F(EnemySpawners, NightEnemiesStandOnDarkSpotsAtTheCurvesDistance) {
    night.minSpawnDistance = 5.0f;
    night.maxSpawnDistance = 12.0f;
    // Flat at 0: every enemy at the least distance.
    night.spawnDistanceCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    night.groups = Zombies(10);
    night.InitialiseNewSector();
    Run(11);
    EXPECT_EQ(night.spawned, 10);
    EXPECT_EQ(InUse().size(), 10u);
    ASSERT_EQ(night.placed.size(), 10u);
    for (const glm::vec3& p : night.placed) {
        EXPECT_EQ(p.y, static_cast<float>(GroundTop));
        EXPECT_NEAR(std::hypot(p.x - PlayerAt.x, p.z - PlayerAt.z), 5.0f, 0.75f);
        EXPECT_TRUE(EnemyPlacementManager::IsDarkStandingSpot(p));
    }
    EXPECT_EQ(night.counts.placementFailures, 0);
    EXPECT_EQ(night.counts.badPlacements, 0);
}

TEST_F(EnemySpawners, AStepWithoutASpotTakesNothingFromThePoolsAndIsNotRepeated) {
    // Light on every spot above the ground.
    for (std::int32_t dz = -1; dz <= 1; ++dz)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            for (std::int32_t z = 0; z < W; ++z)
                for (std::int32_t x = 0; x < W; ++x)
                    world.At(dx, dz).containsLight.Set(
                        static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, GroundTop, z)), true);
    night.groups = Zombies(5);
    night.InitialiseNewSector();
    Run(8);
    EXPECT_EQ(night.spawnSteps, 5) << "one step a second, each counted as done";
    EXPECT_EQ(night.spawned, 0);
    EXPECT_EQ(night.counts.placementFailures, 5);
    EXPECT_EQ(herds.Pool(AnimalType::Zombie)->CreatedCount(), 0);
    EXPECT_TRUE(night.allGroupsDone);
}

TEST_F(EnemySpawners, EnemiesOfAReleasedChunkGoBackToTheirPools) {
    night.minSpawnDistance = night.maxSpawnDistance = 4.0f;
    night.groups = Zombies(6);
    night.InitialiseNewSector();
    Run(7);
    ASSERT_EQ(InUse().size(), 6u);
    // A herd animal in the same chunk stays: only spawned enemies are taken back.
    Animal* member = InUse().front();
    Herd herd;
    member->herd = &herd;

    night.ReleaseChunk(world.At(1, 1));
    EXPECT_EQ(InUse().size(), 6u) << "nobody stands in that chunk";
    night.ReleaseChunk(world.At(0, 0));
    EXPECT_EQ(night.counts.despawned, 5);
    ASSERT_EQ(InUse().size(), 1u);
    EXPECT_EQ(InUse().front(), member);
    member->herd = nullptr;
}

TEST_F(EnemySpawners, HordesComeByChance) {
    EnemyHordeSpawnManager& horde =
        engine::GameObject::Create("Horde").AddComponent<EnemyHordeSpawnManager>();
    horde.groups = Zombies(3);
    horde.minSpawnDistance = 4.0f;
    horde.maxSpawnDistance = 8.0f;
    horde.random.SetSeed(9);
    for (const auto& [chance, low, high] : {std::tuple{0.0f, 0, 0}, {1.0f, 100, 100}, {0.25f, 15, 35}}) {
        SCOPED_TRACE(chance);
        horde.spawnChance = chance;
        horde.hordes = 0;
        horde.sectorsStarted = 0;
        for (int nightfall = 0; nightfall < 100; ++nightfall) horde.CheckIfShouldSpawn();
        EXPECT_GE(horde.hordes, low);
        EXPECT_LE(horde.hordes, high);
        EXPECT_EQ(horde.sectorsStarted, horde.hordes);
        EXPECT_LE(horde.RunningRoutines(), 1);
    }
    // A horde night spawns near the player, without an audio database to announce it.
    horde.spawnChance = 1.0f;
    horde.CheckIfShouldSpawn();
    Run(4);
    EXPECT_EQ(horde.spawned, 3);
    EXPECT_EQ(horde.counts.placementFailures, 0);
}

}  // namespace
