// The player's hands, per frame, on generated chunks with colliders built as the game builds
// them: the camera ray's targeting pass looking at the ground ahead (cast, resolve, dispatch to
// the handler, which places the selection box and reads the buttons), and the body's collider
// events (its block, the handler's enter or stay, the footsteps).
#include <benchmark/benchmark.h>

#include "BenchSliceColliders.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "fixtures/MeshWorld.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/ColliderEventsSender.h"
#include "meshing/SelectedBlockEffect.h"
#include "player/Player.h"

namespace {

using engine::Vector3;

// Generated chunks around the centre with their slice colliders on the world layer, and the
// local player standing on the ground in the middle, its eye looking down at the ground ahead.
struct HandsScene {
    HandsScene() : world(KestrovanTest::MeshWorldOptions{.reach = 1, .allOnSceneObjects = true}) {
        world.engineLoop().AddSystem(physics);
        BuildSliceColliders(world);
        physics.SyncTransforms();
        const Vector3 middle = world.Centre().Origin() + Vector3(8.0f, 0.0f, 8.0f);
        const auto ground =
            engine::Physics::Raycast({middle.x, 127.0f, middle.z}, {0.0f, -1.0f, 0.0f}, 200.0f);
        engine::GameObject& body = engine::GameObject::Create("Player");
        body.transform().SetPosition({middle.x, (ground ? ground->point.y : 0.0f) + 1.0f, middle.z});
        engine::GameObject& eye = engine::GameObject::Create("Eye", &body.transform());
        eye.transform().SetLocalPosition({0.0f, 0.65f, 0.0f});
        eye.transform().SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
        player = &body.AddComponent<Kestrovan::Player>();
        player->mainCameraTransform = &eye.transform();
        player->BecomeLocalPlayer();
        player->SetEnabled(false);
        events = &body.AddComponent<Kestrovan::ColliderEventsSender>();
        auto& box = engine::GameObject::Create("Selection").AddComponent<Kestrovan::SelectedBlockEffect>();
        box.cachedTransform = &box.transform();
        Kestrovan::SelectedBlockEffect::Instance = &box;
        sender = &engine::GameObject::Create("Camera Events").AddComponent<Kestrovan::CameraEventsSender>();
        world.engineLoop().Step(0.02);
    }
    ~HandsScene() {
        world.engineLoop().RemoveSystem(physics);
        Kestrovan::Player::Instance = nullptr;
    }

    KestrovanTest::MeshWorld world;
    engine::PhysicsWorld physics;
    Kestrovan::Player* player = nullptr;
    Kestrovan::ColliderEventsSender* events = nullptr;
    Kestrovan::CameraEventsSender* sender = nullptr;
};

void BM_TargetingPass(benchmark::State& state) {
    HandsScene scene;
    for (auto _ : state) {
        scene.sender->TargetingPass();
        benchmark::DoNotOptimize(scene.sender->lastBlockHit);
    }
    state.counters["targeted"] = scene.sender->lastBlockHit != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_TargetingPass)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_ColliderEvents(benchmark::State& state) {
    HandsScene scene;
    for (auto _ : state) {
        scene.events->Update();
        benchmark::DoNotOptimize(scene.player->currentStepsSound);
    }
    state.counters["inChunk"] = scene.events->currentChunk != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_ColliderEvents)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
