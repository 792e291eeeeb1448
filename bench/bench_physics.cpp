// Physics costs on generated chunks, with colliders built as the game builds them (one mesh per
// 16-block slice of a chunk, from the chunk mesh builder):
//   CharacterController::Move of a walking capsule on 3 x 3 chunks (median and p99 per move),
//   building the collider of one slice, a 4-unit Raycast, FixedStep with 100 falling bodies over
//   the 200 slice colliders of 5 x 5 chunks, and one frame of the player with its motor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "BenchSliceColliders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CoplanarMerge.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "fixtures/MeshWorld.h"
#include "player/CharacterMotor.h"
#include "player/FPSInputController.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "streaming/MeshManager.h"

namespace {

using engine::Vector3;

// Generated chunks meshed and applied as the game does, every slice given its full collider on
// the world layer.
struct Scene {
    explicit Scene(int reach)
        : world(KestrovanTest::MeshWorldOptions{.reach = reach, .allOnSceneObjects = true}) {
        world.engineLoop().AddSystem(physics);
        BuildSliceColliders(world, &sections);
        physics.SyncTransforms();
        const Kestrovan::Chunk& centre = world.Centre();
        middle = centre.Origin() + Vector3(8.0f, 0.0f, 8.0f);
    }
    ~Scene() { world.engineLoop().RemoveSystem(physics); }

    // The top face of the ground at a world column.
    float Ground(float x, float z) {
        const auto hit = engine::Physics::Raycast({x, 127.0f, z}, {0.0f, -1.0f, 0.0f}, 200.0f);
        return hit ? hit->point.y : 0.0f;
    }

    KestrovanTest::MeshWorld world;
    engine::PhysicsWorld physics;
    std::vector<engine::GameObject*> sections;
    Vector3 middle{0.0f};
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

void BM_CharacterControllerMove(benchmark::State& state) {
    Scene scene(1);
    engine::GameObject& player = engine::GameObject::Create("Player");
    player.transform().SetPosition(
        {scene.middle.x, scene.Ground(scene.middle.x, scene.middle.z) + 0.05f, scene.middle.z});
    auto& controller = player.AddComponent<engine::CharacterController>();
    controller.SetRadius(0.3f);
    controller.SetHeight(1.8f);
    controller.SetCenter({0.0f, 0.9f, 0.0f});
    controller.stepOffset = 1.1f;
    constexpr float Step = 0.02f, Speed = 4.3f, Turn = 0.5f;
    for (int i = 0; i < 10; ++i) controller.Move({0.0f, -0.2f, 0.0f});
    std::vector<double> micros;
    micros.reserve(1 << 16);
    float t = 0.0f;
    for (auto _ : state) {
        t += Step;
        // Chases a point going round a loop of nine blocks' radius over the hills, pulled down as
        // gravity does.
        const Vector3 target = scene.middle + 9.0f * Vector3(std::cos(t * Turn), 0.0f, std::sin(t * Turn));
        Vector3 heading = target - player.transform().position();
        heading.y = 0.0f;
        heading = engine::Vec3::Normalized(heading) * Speed * Step;
        const Vector3 motion(heading.x, -0.2f, heading.z);
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(controller.Move(motion));
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["grounded"] = controller.isGrounded() ? 1.0 : 0.0;
}
BENCHMARK(BM_CharacterControllerMove)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_SliceColliderBuild(benchmark::State& state) {
    Scene scene(1);
    std::vector<engine::MeshCollider*> slices;
    std::size_t triangles = 0, kept = 0;
    for (engine::GameObject* section : scene.sections) {
        auto* collider = section->GetComponent<engine::MeshCollider>();
        if (!collider->hasShape()) continue;
        slices.push_back(collider);
        const engine::Mesh& mesh = *collider->sharedMesh();
        std::vector<Vector3> corners;
        for (std::uint32_t i : mesh.GetTriangles(0)) corners.push_back(mesh.vertices()[i]);
        triangles += corners.size() / 3;
        kept += engine::MergeCoplanarRectangles(corners).indices.size() / 3;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        engine::MeshCollider& collider = *slices[next++ % slices.size()];
        collider.SetSharedMesh(collider.sharedMesh());  // as a re-meshed slice does
        scene.physics.SyncTransforms();
    }
    state.counters["slices"] = static_cast<double>(slices.size());
    state.counters["triangles_per_slice"] =
        static_cast<double>(triangles) / static_cast<double>(slices.size());
    state.counters["collision_triangles"] = static_cast<double>(kept) / static_cast<double>(slices.size());
}
BENCHMARK(BM_SliceColliderBuild)->Unit(benchmark::kMicrosecond);

void BM_Raycast4Units(benchmark::State& state) {
    Scene scene(1);
    engine::Random random(7);
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        const float x = scene.middle.x + static_cast<float>(random.Range(-22, 22));
        const float z = scene.middle.z + static_cast<float>(random.Range(-22, 22));
        const float yaw = random.Range(0.0f, 6.2831853f), pitch = random.Range(0.3f, 1.2f);
        rays.push_back(
            {{x, scene.Ground(x, z) + 1.6f, z},
             {std::cos(yaw) * std::cos(pitch), -std::sin(pitch), std::sin(yaw) * std::cos(pitch)}});
    }
    std::size_t next = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = rays[next++ % rays.size()];
        const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, 4.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_fraction"] =
        static_cast<double>(hits) / static_cast<double>(std::max<std::size_t>(next, 1));
}
BENCHMARK(BM_Raycast4Units)->Unit(benchmark::kMicrosecond);

// What a query pays after game code moved something that has no collider (a camera): the world
// looks at each collider's transform chain once. On the 200 slice colliders of 5 x 5 chunks.
void BM_RaycastAfterUnrelatedMove(benchmark::State& state) {
    Scene scene(2);
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    const Vector3 eye(scene.middle.x, scene.Ground(scene.middle.x, scene.middle.z) + 1.6f, scene.middle.z);
    float x = 0.0f;
    for (auto _ : state) {
        camera.transform().SetPosition({x += 0.01f, 70.0f, 0.0f});
        benchmark::DoNotOptimize(engine::Physics::Raycast(eye, {0.0f, -1.0f, 0.3f}, 4.0f));
    }
    state.counters["colliders"] = static_cast<double>(scene.sections.size());
}
BENCHMARK(BM_RaycastAfterUnrelatedMove)->Unit(benchmark::kMicrosecond);

void BM_FixedStep100Bodies(benchmark::State& state) {
    Scene scene(2);  // 5 x 5 chunks of 8 slices: 200 slice colliders
    std::vector<engine::Rigidbody*> bodies;
    std::vector<Vector3> starts;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Body");
        const Vector3 corner = scene.middle - Vector3(36.0f, 0.0f, 36.0f);
        const Vector3 start(corner.x + (i % 10) * 7.5f, 110.0f + (i % 3), corner.z + (i / 10) * 7.5f);
        object.transform().SetPosition(start);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetVelocity({(i % 5) - 2.0f, 0.0f, (i % 7) - 3.0f});
        bodies.push_back(&body);
        starts.push_back(start);
    }
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 150 == 0) {
            // Thrown again before they settle and sleep, so the figure is of moving bodies.
            state.PauseTiming();
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->transform().SetPosition(starts[i]);
                bodies[i]->SetVelocity(
                    {static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i % 7) - 3.0f});
            }
            scene.physics.SyncTransforms();
            state.ResumeTiming();
        }
        scene.physics.FixedStep(0.02f);
    }
    std::size_t shaped = 0;
    for (engine::GameObject* section : scene.sections)
        shaped += section->GetComponent<engine::MeshCollider>()->hasShape() ? 1 : 0;
    state.counters["slice_colliders"] = static_cast<double>(scene.sections.size());
    state.counters["with_triangles"] = static_cast<double>(shaped);
}
BENCHMARK(BM_FixedStep100Bodies)->Unit(benchmark::kMicrosecond);

// One frame of the player's own work while walking: the first-person input, one motor step with
// its controller move, the player's per-frame step and its end-of-frame record.
void BM_PlayerAndMotorFrame(benchmark::State& state) {
    Scene scene(1);
    auto& input = engine::GameObject::Create("Input").AddComponent<Kestrovan::InputController>();
    engine::GameObject& object = engine::GameObject::Create("Player");
    object.transform().SetPosition(
        {scene.middle.x, scene.Ground(scene.middle.x, scene.middle.z) + 1.05f, scene.middle.z});
    auto& body = object.AddComponent<engine::CharacterController>();
    body.SetHeight(1.9f);
    body.SetRadius(0.35f);
    body.SetCenter({0.0f, -0.05f, 0.0f});
    body.stepOffset = 0.35f;
    auto& motor = object.AddComponent<Moving::CharacterMotor>();
    motor.controller = &body;
    auto& walking = object.AddComponent<Moving::FPSInputController>();
    walking.motor = &motor;
    walking.inputController = &input;
    auto& player = object.AddComponent<Kestrovan::Player>();
    player.motor = &motor;
    player.inputController = &input;
    player.BecomeLocalPlayer();
    player.statIntroTimer = -1.0f;
    player.hunger = 20.0f;
    player.health = 20.0f;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        // Walks forward, turning slowly, so it crosses the hills rather than a wall.
        object.transform().SetEulerAngles({0.0f, t * 20.0f, 0.0f});
        input.vertical = 1.0f;
        const auto begin = std::chrono::steady_clock::now();
        walking.Step(0.0f, 1.0f, false, false, t, 0.0f);
        motor.UpdateMotor(0.02f, t);
        player.Update();
        player.LateUpdate();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["grounded"] = motor.grounded ? 1.0 : 0.0;
}
BENCHMARK(BM_PlayerAndMotorFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
