#include "base/TemplateManager.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using Kestrovan::TemplateManager;

struct CartMarker : engine::Cloneable<CartMarker> {};

struct TemplateManagerFixture : ::testing::Test {
    // Destroying the engine destroys every object the test made.
    engine::Engine loop{engine::EngineOptions{.fakeClock = true}};
    engine::GameObject& holder = engine::GameObject::Create("Templates");
    TemplateManager& manager = holder.AddComponent<TemplateManager>();
    engine::GameObject& cart = engine::GameObject::CreateTemplate("Minecart");

    TemplateManagerFixture() {
        cart.AddComponent<CartMarker>();
        cart.transform().SetLocalScale(engine::Vector3(3.0f));
        manager.minecart = &cart;
    }
    std::vector<engine::Vector3> Carts() const {
        std::vector<engine::Vector3> positions;
        for (CartMarker* m : engine::FindObjectsOfType<CartMarker>(true))
            positions.push_back(m->transform().position());
        return positions;
    }
};

TEST_F(TemplateManagerFixture, RequestsBecomeCartsInOrderOnTheNextFrame) {
    loop.Step(0.02);
    EXPECT_EQ(TemplateManager::Instance, &manager);
    manager.SpawnMinecart({1, 2, 3});
    manager.SpawnMinecart({4, 5, 6});
    EXPECT_TRUE(Carts().empty());

    loop.Step(0.02);
    EXPECT_EQ(Carts(), (std::vector<engine::Vector3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(manager.PendingMinecartCount(), 0u);
    for (CartMarker* m : engine::FindObjectsOfType<CartMarker>(true)) {
        EXPECT_EQ(m->transform().localScale(), engine::Vector3(1.0f));
    }

    loop.Step(0.02);
    EXPECT_EQ(Carts().size(), 2u);
}

TEST_F(TemplateManagerFixture, RequestsFromManyThreadsAreAllServed) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                manager.SpawnMinecart({static_cast<float>(t), static_cast<float>(i), 0});
        });
    }
    // The main thread drains while the threads still add; whatever is missed waits for the next.
    manager.Update();
    for (auto& thread : threads) thread.join();
    manager.Update();
    EXPECT_EQ(Carts().size(), 100u);
}

TEST_F(TemplateManagerFixture, MissingTemplateIsReportedAndRequestsDropped) {
    engine::LogCapture capture;
    manager.minecart.reset();
    manager.SpawnMinecart({0, 0, 0});
    manager.Update();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no minecart template"));
    EXPECT_EQ(manager.PendingMinecartCount(), 0u);
    EXPECT_TRUE(Carts().empty());
}

}  // namespace
