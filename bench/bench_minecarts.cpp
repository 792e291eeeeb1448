// Per-frame costs of the world's moving objects:
//   one frame with 50 minecarts rolling on rails over a flat ground collider (17 lanes of a 3 x 3
//   chunk world, three carts to a lane), and
//   one FixedStep with 100 arrows of the pool in flight.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "blocks/ItemGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "fixtures/ChunkWorld.h"
#include "interaction/Arrow.h"
#include "interaction/ArrowManager.h"
#include "interaction/Minecart.h"

namespace {

using engine::Vector3;
using Kestrovan::BlockType;
using Kestrovan::FaceDirection;
using Kestrovan::Minecart;

// Used both as the engine's fake frame time and as the length of each step, so 50 frames make one
// second of movement.
constexpr float Dt = 0.02f;
constexpr std::int32_t RailY = 61;

void BM_FiftyCartsRollingFrame(benchmark::State& state) {
    engine::Engine loop(engine::EngineOptions{.fakeClock = true, .fakeFrameTime = Dt});
    engine::PhysicsWorld physics;
    // The engine refers to physics, which is declared later and so destroyed first. That is why it
    // is removed from the loop at the end of the function.
    loop.AddSystem(physics);
    engine::SceneManager::CreateScene("Carts");
    {
        // The inner scope ends the chunk world before physics is removed and destroyed.
        KestrovanTest::ChunkWorld world;
        world.Definition(BlockType::Rails).groupType = Kestrovan::ItemGroup::Rails;
        auto& ground = engine::GameObject::Create("Ground");
        // The box is centred at y = 60 and one unit high, so its top lies at 60.5, just under the
        // rails at 61. In x and z it covers 8 - 24 = -16 to 32, the whole 3 x 3 chunk world.
        ground.transform().SetPosition({8.0f, RailY - 1.0f, 8.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({48.0f, 1.0f, 48.0f});
        std::vector<Minecart*> carts;
        std::vector<Vector3> starts;
        engine::GameObject& cartTemplate = Minecart::CreateTemplate();
        // Stepping by 2 leaves an empty row between lanes. Sixteen lanes take 48 carts and the
        // seventeenth, at z = 17, takes the last two.
        for (std::int32_t z = -15; z <= 31 && carts.size() < 50; z += 2) {
            for (std::int32_t x = -14; x <= 30; ++x) {
                world.SetWorldBlock(x, RailY, z, BlockType::Rails);
                bool notFound = true;
                Kestrovan::Chunk* chunk = world.manager().GetChunkFromWorldIndex({x, RailY, z}, notFound);
                // The chunk is used without looking at notFound, which holds as long as the lanes
                // stay inside the loaded world, here x from -14 to 30.
                chunk->SetBlockDirection(chunk->PositionToBlockIndex(Vector3(x, RailY, z)),
                                         FaceDirection::Right);
            }
            // Carts in a lane start 13 apart and move at the same speed, so the gap stays. The
            // last one runs from 13 to 25 on rails that reach 30.
            for (float x : {-13.0f, 0.0f, 13.0f}) {
                if (carts.size() == 50) break;
                starts.emplace_back(x, static_cast<float>(RailY), static_cast<float>(z));
                carts.push_back(engine::Instantiate(cartTemplate, starts.back(), engine::Quat::identity)
                                    .GetComponent<Minecart>());
            }
        }
        // One frame lets the new carts start up before launch changes their state.
        loop.Step(Dt);
        const auto launch = [&] {
            for (std::size_t i = 0; i < carts.size(); ++i) {
                carts[i]->transform().SetPosition(starts[i]);
                // Starting and stopping a ride sets the cart rolling without a player. Slowdown
                // and speed are written after these calls, so the values set here are the ones
                // that count.
                carts[i]->StartCarryingPlayer();
                carts[i]->StopCarryingPlayer();
                carts[i]->deaccelerationForce = 0.0f;
                carts[i]->currentSpeed = 4.0f;
            }
        };
        launch();
        int frames = 0;
        for (auto _ : state) {
            // Every cart has 17 blocks of rail ahead and runs 12 in 3 seconds: start again then.
            if (++frames % 150 == 0) {
                // 150 frames of 0.02 are the 3 seconds. Putting the carts back is not part of a
                // frame, so it is kept out of the time.
                state.PauseTiming();
                launch();
                state.ResumeTiming();
            }
            loop.Step(Dt);
        }
        int rolling = 0;
        // Counts the carts still moving at the end. Fewer than "carts" would mean that part of the
        // time was spent on parked ones.
        for (const Minecart* cart : carts) rolling += cart->enabled() && cart->currentSpeed > 0.0f;
        state.counters["carts"] = static_cast<double>(carts.size());
        state.counters["rolling"] = rolling;
        // The step after this loop lets the engine carry out the destruction while the chunk world
        // still exists.
        for (Minecart* cart : carts) engine::Destroy(cart->gameObject());
        loop.Step(Dt);
    }
    loop.RemoveSystem(physics);
}
BENCHMARK(BM_FiftyCartsRollingFrame)->Unit(benchmark::kMicrosecond);

void BM_HundredFlyingArrowsFixedStep(benchmark::State& state) {
    engine::Engine loop(engine::EngineOptions{.fakeClock = true, .fakeFrameTime = Dt});
    engine::PhysicsWorld physics;
    loop.AddSystem(physics);
    engine::SceneManager::CreateScene("Arrows");
    auto& manager = engine::GameObject::Create("Arrows").AddComponent<Kestrovan::ArrowManager>();
    manager.arrowPrefab = &Kestrovan::ArrowManager::CreateTemplate();
    // Ground far below: the arrows fly over it the whole time.
    auto& ground = engine::GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -500.0f, 0.0f});
    // The ground reaches 200 units from the middle. At speed 60, an arrow covers about 120 units
    // in the 2 seconds between volleys, so it stays above it.
    ground.AddComponent<engine::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
    loop.Step(Dt);
    const auto volley = [&] {
        // Side by side, a unit apart, so that they never meet each other.
        for (int i = 0; i < manager.maxActiveArrows; ++i)
            manager.ShootArrow({static_cast<float>(i) - 50.0f, 0.0f, 0.0f},
                               engine::Quat::Euler({-20.0f, 0.0f, 0.0f}), 60.0f);
        loop.Step(Dt);  // the grace time starts, colliders come on two frames later
        loop.Step(Dt);
        loop.Step(Dt);
    };
    volley();
    int steps = 0;
    for (auto _ : state) {
        // A new volley every 100 steps, or 2 seconds, keeps the arrows in the air; firing it is
        // not timed.
        if (++steps % 100 == 0) {
            state.PauseTiming();
            volley();
            state.ResumeTiming();
        }
        // Calls physics directly and not loop.Step, so the rest of a frame's work stays out of the
        // measurement.
        physics.FixedStep(Dt);
    }
    int flying = 0;
    for (int i = 0; i < manager.PooledCount(); ++i) {
        const Kestrovan::Arrow* arrow = manager.ArrowInSlot(i);
        // A slot may be empty, and its arrow may be inactive or stuck; only those really in flight
        // count. The counter shows whether the measured steps had the full load.
        flying += arrow != nullptr && arrow->gameObject().activeInHierarchy() && !arrow->stuck();
    }
    state.counters["flying"] = flying;
    loop.RemoveSystem(physics);
}
BENCHMARK(BM_HundredFlyingArrowsFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
