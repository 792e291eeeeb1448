// Creature figures: one frame of 200 creatures (their behaviour step), one physics step of 200
// creature bodies on the ground with their contacts, building 32 herds of 4 from their requests,
// and the per-frame passes of the herd manager and the block-light service with nothing queued.
#include <benchmark/benchmark.h>

#include <vector>

#include "blocklights/ObjectSpawningManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "saving/ChunkHerds.h"
#include "tests/creatures/CreatureWorld.h"

namespace {

using creaturestest::CreatureWorld;
using Kestrovan::Animal;
using Kestrovan::AnimalType;
using Kestrovan::Chunk;

constexpr int Creatures = 200;

// Herd animals and night enemies spread over four chunks, the player among them.
struct Crowd {
    CreatureWorld w;
    // The initialiser calls into w, so w has to be declared before it.
    std::vector<Chunk*> chunks{&w.AddChunk(5, 5), &w.AddChunk(6, 5), &w.AddChunk(5, 6), &w.AddChunk(6, 6)};
    std::vector<Animal*> animals;

    Crowd() {
        // 16 blocks along both axes from the first chunk's origin is the corner where the four
        // chunks meet, so the player stands in the middle of the crowd.
        w.PlacePlayer(chunks[0]->Origin() + glm::vec3(16.0f, CreatureWorld::GroundRow + 0.5f, 16.0f));
        const AnimalType kinds[] = {AnimalType::Sheep, AnimalType::Cow, AnimalType::Pig, AnimalType::Zombie,
                                    AnimalType::Spider};
        // Each kind gets 40 creatures and each chunk 50. Within a chunk they stand one block apart
        // in rows of 14 along x, so no two share a place: creature 61 is a cow in chunk 1 at x = 1
        // + 15 % 14 = 2 and z = 1 + 61 / 56 = 2.
        for (int i = 0; i < Creatures; ++i) {
            Animal* animal = w.herds->SpawnEnemy(kinds[i % 5]);
            const Chunk& chunk = *chunks[static_cast<std::size_t>(i % 4)];
            animal->transform().SetPosition(chunk.Origin() +
                                            glm::vec3(1.0f + static_cast<float>((i / 4) % 14),
                                                      CreatureWorld::GroundRow + 0.5f,
                                                      1.0f + static_cast<float>((i / 56) % 14)));
            // BM_CreatureFrame runs no physics step that could find the ground, so the flag is set
            // by hand.
            animal->grounded = true;
            animals.push_back(animal);
        }
    }
};

void BM_CreatureFrame(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        // Calling Step directly keeps the engine's other passes out of the figure; one iteration
        // covers all 200 creatures.
        for (Animal* animal : crowd.animals) animal->Step(1.0f / 60.0f);
    }
    state.counters["creatures"] = Creatures;
}
BENCHMARK(BM_CreatureFrame)->Unit(benchmark::kMicrosecond);

void BM_CreatureFixedStep(benchmark::State& state) {
    Crowd crowd;
    engine::PhysicsWorld physics;
    crowd.w.engine.AddSystem(physics);
    // The ground under the four chunks, on the world layer.
    auto& ground = engine::GameObject::Create("Ground");
    ground.layer = Kestrovan::Chunk::worldLayer;
    // The box is 1 high and centred on GroundRow, so its top is at GroundRow + 0.5, exactly where
    // the creatures were placed. Its 32 x 32 area covers the four chunks.
    ground.transform().SetPosition(crowd.chunks[0]->Origin() +
                                   glm::vec3(16.0f, CreatureWorld::GroundRow, 16.0f));
    ground.AddComponent<engine::BoxCollider>().SetSize({32.0f, 1.0f, 32.0f});
    for (Animal* animal : crowd.animals) animal->Start();
    // Ten untimed steps, 0.2 seconds of game time, let the bodies settle so that the loop measures
    // them with their contacts in place.
    for (int i = 0; i < 10; ++i) {
        for (Animal* animal : crowd.animals) animal->Step(0.02f);
        for (Animal* animal : crowd.animals) animal->PhysicsStep(0.02f);
        physics.FixedStep(0.02f);
    }
    for (auto _ : state) {
        for (Animal* animal : crowd.animals) animal->PhysicsStep(0.02f);
        physics.FixedStep(0.02f);
    }
    state.counters["creatures"] = Creatures;
}
BENCHMARK(BM_CreatureFixedStep)->Unit(benchmark::kMicrosecond);

void BM_Build32HerdsOf4(benchmark::State& state) {
    CreatureWorld w;
    std::vector<Chunk*> chunks;
    for (int i = 0; i < 8; ++i) chunks.push_back(&w.AddChunk(5 + i, 9));
    for (auto _ : state) {
        // Each of the 8 chunks gets four herds, one for each value of h / 8, at a different z (2,
        // 5, 8 or 11). Herd 13, for example, is cows in chunk 5 at x = 2 + 1 * 5 = 7 and z = 2 + 1
        // * 3 = 5.
        for (int h = 0; h < 32; ++h)
            w.herds->Generate(2 + (h % 3) * 5, CreatureWorld::GroundRow + 1, 2 + (h / 8) * 3,
                              *chunks[static_cast<std::size_t>(h % 8)],
                              h % 2 == 0 ? AnimalType::Sheep : AnimalType::Cow, 4);
        w.herds->BuildPendingHerds();
        state.PauseTiming();
        // Without this the herds would pile up, and each iteration would run in a fuller world
        // than the one before.
        for (Chunk* chunk : chunks) Kestrovan::ChunkHerds::Current.load()->ClearHerds(*chunk);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Build32HerdsOf4)->Unit(benchmark::kMicrosecond);

void BM_EmptyHerdPass(benchmark::State& state) {
    CreatureWorld w;
    // No herd is requested, so this is the fixed price of the pass in a frame without work.
    for (auto _ : state) w.herds->BuildPendingHerds();
}
BENCHMARK(BM_EmptyHerdPass)->Unit(benchmark::kNanosecond);

void BM_EmptyBlockLightPass(benchmark::State& state) {
    CreatureWorld w;
    auto& spawning = engine::GameObject::Create("Services").AddComponent<Kestrovan::ObjectSpawningManager>();
    for (auto _ : state) spawning.Update();
}
BENCHMARK(BM_EmptyBlockLightPass)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
