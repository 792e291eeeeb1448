#pragma once
// A fake-clock engine with a physics world, and helpers to put colliders and a walking capsule in
// it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace physicstest {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine.AddSystem(world); }

    engine::GameObject& Box(const engine::Vector3& position, const engine::Vector3& size, int layer = 0,
                            bool trigger = false) {
        engine::GameObject& object = engine::GameObject::Create("Box");
        object.layer = layer;
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return object;
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
    engine::PhysicsWorld world;
};

// Collects the hits its object's controller reports.
class HitLog : public engine::Component {
public:
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { hits.push_back(hit); }
    std::vector<engine::ControllerColliderHit> hits;
};

// A player-sized capsule standing with its feet at the object's position.
inline engine::CharacterController& Walker(const engine::Vector3& feet, float stepOffset = 0.3f) {
    engine::GameObject& object = engine::GameObject::Create("Walker");
    object.transform().SetPosition(feet);
    auto& controller = object.AddComponent<engine::CharacterController>();
    controller.SetRadius(0.3f);
    controller.SetHeight(1.8f);
    controller.SetCenter({0.0f, 0.9f, 0.0f});
    controller.stepOffset = stepOffset;
    controller.slopeLimit = 45.0f;
    object.AddComponent<HitLog>();
    return controller;
}

inline engine::Vector3 Feet(const engine::CharacterController& controller) {
    return controller.transform().position();
}

// Walks `steps` moves of `perMove` sideways with a steady pull down, as a motor under gravity does.
inline void Walk(engine::CharacterController& controller, const engine::Vector3& perMove, int steps,
                 float fall = 0.1f) {
    for (int i = 0; i < steps; ++i) controller.Move(perMove + engine::Vector3(0.0f, -fall, 0.0f));
}

}  // namespace physicstest
