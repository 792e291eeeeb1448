/*
 * Gives a test its own engine, stepped by hand, and points the game's static save and player
 * pointers at objects that live as long as the test. SetUp makes the engine before the scene and
 * wakes both stores before publishing them. TearDown goes the other way: physics leaves the loop,
 * the engine goes while the stores still exist, and the static pointers are cleared before the
 * stores are freed. Floor and MakePlayer add objects to the running scene, and MakePlayer also
 * fills in the motor pointer that tests steer by.
 */
#pragma once
// A fake-clock engine with a physics world and the two save stores, and a player object built
// as the scene builds it (capsule, motor, walking input, flight, camera), for the player tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "fixtures/TempDataFolder.h"
#include "player/CharacterMotor.h"
#include "player/FlyingControls.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "saving/Saving.h"
#include "world/PlayerLink.h"

namespace playertest {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop =
            std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02});
        loop->AddSystem(physics);
        engine::SceneManager::CreateScene("Player Test");
        worldStore = std::make_unique<Kestrovan::Saving>();
        globalStore = std::make_unique<Kestrovan::Saving>();
        // Set before Awake, so that the store already knows its kind when it wakes.
        globalStore->isGlobalData = true;
        worldStore->Awake();
        globalStore->Awake();
        Kestrovan::Saving::Instance = worldStore.get();
        Kestrovan::Saving::GlobalData = globalStore.get();
        engine::Input::Reset();
    }

    void TearDown() override {
        // The physics world is a member, not owned by the engine, so it is taken out of the loop
        // before the engine is destroyed.
        loop->RemoveSystem(physics);
        loop.reset();
        // Static pointers outlast the fixture; left set, they would dangle into the next test.
        Kestrovan::Saving::Instance = nullptr;
        Kestrovan::Saving::GlobalData = nullptr;
        worldStore.reset();
        globalStore.reset();
        Kestrovan::Player::Instance = nullptr;
        Kestrovan::PlayerLink::Current = nullptr;
        engine::Input::Reset();
    }

    engine::GameObject& Floor(const engine::Vector3& top,
                              const engine::Vector3& size = {40.0f, 1.0f, 40.0f}) {
        auto& object = engine::GameObject::Create("Floor");
        // The caller gives the middle of the upper surface, so the box sinks by half its
        // thickness: top y 0.5 with height 1 puts the centre at y 0.
        object.transform().SetPosition(top - engine::Vector3(0.0f, size.y * 0.5f, 0.0f));
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }

    // The player's body as the scene builds it: feet one unit below the origin.
    Kestrovan::Player& MakePlayer(const engine::Vector3& position) {
        auto& object = engine::GameObject::Create("Player");
        object.transform().SetPosition(position);
        auto& body = object.AddComponent<engine::CharacterController>();
        // The capsule's lower end is at -0.05 - 1.9 / 2 = -1.0, which tests rely on when they take
        // the feet as y - 1.
        body.SetHeight(1.9f);
        body.SetRadius(0.35f);
        body.SetCenter({0.0f, -0.05f, 0.0f});
        body.stepOffset = 0.35f;
        motor = &object.AddComponent<Moving::CharacterMotor>();
        motor->controller = &body;
        motor->jumping.baseHeight = 1.0f;
        motor->jumping.extraHeight = 0.25f;
        auto& player = object.AddComponent<Kestrovan::Player>();
        player.motor = motor;
        player.collider = &body;
        // Called last, once the player has its motor and collider.
        player.BecomeLocalPlayer();
        return player;
    }

    // Declared first and so destroyed last: the folder outlives the engine and the stores.
    Kestrovan::Testing::TempDataFolder dataFolder;
    std::unique_ptr<engine::Engine> loop;
    engine::PhysicsWorld physics;
    std::unique_ptr<Kestrovan::Saving> worldStore, globalStore;
    // Null until MakePlayer has run; the component belongs to the player object.
    Moving::CharacterMotor* motor = nullptr;
};

}  // namespace playertest
