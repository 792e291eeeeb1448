#pragma once
// Creatures on a small world: the engine on a fake clock, a ChunkWorld, chunk objects of their
// own (herds hang under a chunk's object) with stone up to a ground row, the herd manager with
// the authored templates, and a still player the creatures can see. The player stands
// disabled, so only what the creatures call on it runs.
#include <memory>
#include <vector>

#include "creatures/Animal.h"
#include "creatures/AnimalRig.h"
#include "creatures/AnimalTable.h"
#include "creatures/Herd.h"
#include "creatures/HerdManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fixtures/ChunkWorld.h"
#include "player/Player.h"
#include "saving/GameData.h"

namespace creaturestest {

using Kestrovan::Animal;
using Kestrovan::AnimalType;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::Herd;
using Kestrovan::HerdManager;

class CreatureWorld {
public:
    // Ground: the top stone row; creatures stand at GroundRow + 0.5.
    static constexpr std::int32_t GroundRow = 60;

    explicit CreatureWorld(std::int32_t height = 128)
        : world(KestrovanTest::ChunkWorldOptions{
              .chunkWidth = 16, .chunkHeight = height, .meshCount = height / 16}) {
        world.manager().chunkParent = &engine::GameObject::Create("Chunks").transform();
        const Kestrovan::AnimalTable table =
            Kestrovan::AnimalTable::Load(Kestrovan::AnimalTable::DefaultPath());
        herds = &engine::GameObject::Create("Herds").AddComponent<HerdManager>();
        Kestrovan::AnimalRig::Install(table, *herds, 10);
        herds->worldSeed = [] { return 42; };
        auto& object = engine::GameObject::Create("Player");
        player = &object.AddComponent<Kestrovan::Player>();
        player->SetEnabled(false);
        player->maxHealth = player->health = 100.0f;
        object.transform().SetPosition({1000.0f, 0.0f, 1000.0f});
        previousPlayer = Kestrovan::Player::Instance;
        Kestrovan::Player::Instance = player;
    }
    ~CreatureWorld() {
        Kestrovan::Player::Instance = previousPlayer;
        for (Chunk* chunk : chunks) world.manager().UnregisterChunk(*chunk);
    }

    // A chunk object at the world chunk index, stone to the ground row, built.
    Chunk& AddChunk(std::int32_t x, std::int32_t z) {
        Chunk& chunk = engine::GameObject::Create("Chunk").AddComponent<Chunk>();
        chunk.Initialise();
        const auto [region, index] = KestrovanTest::ChunkWorld::Address(BlockPosition(x, 0, z));
        chunk.Place(region, index, 0);
        chunk.transform().SetPosition(chunk.Origin());
        chunk.terrainNeedsGenerated = false;
        for (std::int32_t y = 0; y <= GroundRow; ++y)
            for (std::int32_t i = 0; i < 16; ++i)
                for (std::int32_t k = 0; k < 16; ++k)
                    chunk.SetBlockSimple(BlockPosition(i, y, k), BlockType::Stone, true);
        chunk.CalculateAllGroundPositions();
        chunk.beenBuilt = true;
        chunks.push_back(&chunk);
        return chunk;
    }

    // A herd requested and built at once, at the chunk's (x, ground + 1, z).
    Herd& BuildHerd(Chunk& chunk, AnimalType kind, std::int32_t count, std::int32_t x = 8,
                    std::int32_t z = 8) {
        herds->Generate(x, GroundRow + 1, z, chunk, kind, count);
        herds->BuildPendingHerds();
        return *chunk.herds.back();
    }

    // Frames of the creatures alone (and their routines), dt seconds each.
    void Step(float dt, int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            for (Animal& animal : LiveAnimals()) animal.Step(dt);
            for (Animal& animal : LiveAnimals()) animal.PhysicsStep(dt);
        }
    }
    std::vector<std::reference_wrapper<Animal>> LiveAnimals() {
        std::vector<std::reference_wrapper<Animal>> live;
        for (std::int32_t k = 1; k < static_cast<std::int32_t>(AnimalType::Wait); ++k) {
            if (auto* pool = herds->Pool(static_cast<AnimalType>(k)))
                for (Animal& animal : *pool)
                    if (animal.alive()) live.emplace_back(animal);
        }
        return live;
    }
    void PlacePlayer(const glm::vec3& at) { player->transform().SetPosition(at); }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    KestrovanTest::ChunkWorld world;
    HerdManager* herds = nullptr;
    Kestrovan::Player* player = nullptr;
    std::vector<Chunk*> chunks;

private:
    Kestrovan::Player* previousPlayer = nullptr;
};

// One chunk of the world, at chunk index (5, 5), and where a creature stands on it.
struct OneChunkScene {
    CreatureWorld w;
    Chunk& chunk = w.AddChunk(5, 5);
    glm::vec3 Ground(float x, float z) const {
        return chunk.Origin() + glm::vec3(x, CreatureWorld::GroundRow + 0.5f, z);
    }
};

}  // namespace creaturestest
