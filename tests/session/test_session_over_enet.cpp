// Host and clients in one process, over ENet on 127.0.0.1 with a port the host picks.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/TempDataFolder.h"
#include "saving/GameData.h"
#include "session/KestrovanNetworkManager.h"
#include "session/NetworkingData.h"

namespace {

using engine::LogLevel;
using engine::NetClientPhase;
using Kestrovan::GameData;
using Kestrovan::KestrovanNetworkManager;
using Kestrovan::NetworkingData;

constexpr std::int32_t HostSeed = 987654;

// One side of a session: its manager and its seed's data object.
struct Side {
    KestrovanNetworkManager* manager = nullptr;
    NetworkingData* data = nullptr;
    // The seed the data object held when its client started.
    std::optional<std::int32_t> seedAtStart;
    int failures = 0;
};

class SessionOverEnet : public ::testing::Test {
protected:
    void SetUp() override {
        gameData = &engine::GameObject::Create("Game Data").AddComponent<GameData>();
        gameData->networkedGame = true;
        gameData->newWorldSeed = HostSeed;
        loop->RunFrames(1);
        ASSERT_EQ(gameData->worldSeed.load(), HostSeed);
    }

    void TearDown() override { loop.reset(); }

    Side MakeSide(const char* name) {
        Side side;
        auto& object = engine::GameObject::Create(name);
        side.manager = &object.AddComponent<KestrovanNetworkManager>();
        side.data = &object.AddComponent<NetworkingData>();
        side.manager->data = side.data;
        side.manager->AddSceneObject(*side.data);
        return side;
    }

    // Wires a side's hooks once it has its place in `sides` (their addresses then stay put).
    static void Watch(Side& side) {
        side.data->seedArriving = [&side](std::int32_t) { side.seedAtStart = side.data->NetworkworldSeed(); };
        side.manager->onClientFailed = [&side](const std::string&) { ++side.failures; };
    }

    // Frames (each servicing every manager) until `done`, for at most five seconds of real time.
    bool RunUntil(const std::function<bool()>& done, const std::function<void()>& alsoEachFrame = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            loop->RunFrames(1);
            if (alsoEachFrame) alsoEachFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    engine::NetEndpoint HostEndpoint(const Side& host) const { return host.manager->endpoint(); }

    Kestrovan::Testing::TempDataFolder dataFolder;
    std::optional<engine::Engine> loop{std::in_place,
                                       engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
    GameData* gameData = nullptr;
    engine::LogCapture logs;
};

TEST_F(SessionOverEnet, ClientHasTheHostSeedBeforeItStartsAndTheHostKeepsItsOwn) {
    Side host = MakeSide("Host");
    Side client = MakeSide("Client");
    Watch(host);
    Watch(client);
    ASSERT_TRUE(host.manager->StartHost({.address = "127.0.0.1", .port = 0}));
    ASSERT_NE(host.manager->endpoint().port, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Info,
                              "Hosting on 127.0.0.1:" + std::to_string(host.manager->endpoint().port)));
    // The host's own client started and left the seed alone.
    EXPECT_EQ(logs.Count(LogLevel::Error, "Client Started"), 1u);
    EXPECT_EQ(logs.Count(LogLevel::Error, "Set new seed"), 0u);
    EXPECT_FALSE(host.seedAtStart);

    // The client's game data starts from another seed, as a fresh client's would.
    gameData->worldSeed = 5;
    ASSERT_TRUE(client.manager->StartClient(HostEndpoint(host)));
    ASSERT_TRUE(RunUntil([&] { return client.manager->phase() == NetClientPhase::Ready; }));

    ASSERT_TRUE(client.seedAtStart);
    EXPECT_EQ(*client.seedAtStart, HostSeed);
    EXPECT_EQ(gameData->worldSeed.load(), HostSeed);
    EXPECT_EQ(logs.Count(LogLevel::Error, "Client Started"), 2u);
    EXPECT_EQ(logs.Count(LogLevel::Error, "Set new seed: 987654"), 1u);
    EXPECT_EQ(host.data->NetworkworldSeed(), HostSeed);
    EXPECT_EQ(host.manager->stats().welcomed, 1);
    EXPECT_EQ(client.manager->stats().rejected, 0);
    ASSERT_TRUE(client.manager->stats().readyMs);
}

TEST_F(SessionOverEnet, AnotherVersionIsRefusedAndTheClientGivesUp) {
    Side host = MakeSide("Host");
    Side client = MakeSide("Client");
    Watch(client);
    ASSERT_TRUE(host.manager->StartHost({.address = "127.0.0.1", .port = 0}));
    client.manager->connectData = engine::NetworkManager::ConnectData(
        engine::NetworkManager::ProtocolId, engine::NetworkManager::ProtocolVersion + 1);
    ASSERT_TRUE(client.manager->StartClient(HostEndpoint(host)));
    ASSERT_TRUE(RunUntil([&] { return client.manager->phase() == NetClientPhase::Failed; }));
    EXPECT_EQ(host.manager->stats().refused, 1);
    EXPECT_EQ(host.manager->stats().welcomed, 0);
    EXPECT_EQ(client.failures, 1);
    EXPECT_FALSE(client.seedAtStart);
    EXPECT_EQ(logs.Count(LogLevel::Error, "Set new seed"), 0u);
}

TEST_F(SessionOverEnet, GarbageSenderIsDroppedWhileAnotherClientGetsItsSeed) {
    Side host = MakeSide("Host");
    Side client = MakeSide("Client");
    Watch(client);
    ASSERT_TRUE(host.manager->StartHost({.address = "127.0.0.1", .port = 0}));

    // A peer that speaks the right version, then sends what no client may.
    ASSERT_EQ(enet_initialize(), 0);
    ENetHost* raw = enet_host_create(nullptr, 1, 1, 0, 0);
    ASSERT_NE(raw, nullptr);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = host.manager->endpoint().port;
    ENetPeer* peer =
        enet_host_connect(raw, &address, 1,
                          engine::NetworkManager::ConnectData(engine::NetworkManager::ProtocolId,
                                                              engine::NetworkManager::ProtocolVersion));
    ASSERT_NE(peer, nullptr);
    bool connected = false;
    bool dropped = false;
    std::uint32_t dropReason = 0;
    const auto serviceRaw = [&] {
        ENetEvent event{};
        while (enet_host_service(raw, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                dropped = true;
                dropReason = event.data;
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
    };
    ASSERT_TRUE(RunUntil([&] { return connected && host.manager->stats().welcomed == 1; }, serviceRaw));
    const std::uint8_t garbage[] = {0xFF, 0x00, 0x13, 0x37};
    enet_peer_send(peer, 0, enet_packet_create(garbage, sizeof garbage, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(raw);
    ASSERT_TRUE(RunUntil([&] { return dropped; }, serviceRaw));
    EXPECT_EQ(dropReason, engine::NetworkManager::DroppedForMessage);
    EXPECT_EQ(host.manager->stats().rejected, 1);
    EXPECT_EQ(host.manager->ConnectedClients(), 0u);
    enet_host_destroy(raw);
    enet_deinitialize();

    gameData->worldSeed = 5;
    ASSERT_TRUE(client.manager->StartClient(HostEndpoint(host)));
    ASSERT_TRUE(RunUntil([&] { return client.manager->phase() == NetClientPhase::Ready; }));
    EXPECT_EQ(client.seedAtStart, HostSeed);
    EXPECT_EQ(host.manager->ConnectedClients(), 1u);
    EXPECT_EQ(host.manager->stats().welcomed, 2);
}

TEST_F(SessionOverEnet, NobodyListeningFailsAfterTheConnectTimeout) {
    Side client = MakeSide("Client");
    Watch(client);
    client.manager->connectTimeout = 0.3;
    // A port nobody hosts on: the host side is made and closed again.
    Side probe = MakeSide("Probe");
    ASSERT_TRUE(probe.manager->StartHost({.address = "127.0.0.1", .port = 0}));
    const engine::NetEndpoint silent = probe.manager->endpoint();
    probe.manager->StopSession();
    ASSERT_TRUE(client.manager->StartClient(silent));
    ASSERT_TRUE(RunUntil([&] { return client.manager->phase() == NetClientPhase::Failed; }));
    EXPECT_EQ(client.failures, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "No connection to host " + silent.ToString()));
}

}  // namespace
