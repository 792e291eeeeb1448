// The seed's wire form and the checks a client's messages pass, without a network.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetClientState.h"
#include "engine/net/NetMessage.h"
#include "engine/net/PackedWriter.h"
#include "session/NetworkingData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Kestrovan::NetworkingData;

class NetworkingDataTest : public ::testing::Test {
protected:
    // The host side's message for its data object, as the network manager sends it.
    static Bytes StateMessage(NetworkingData& data, bool initial, std::uint32_t netId = 1) {
        std::array<std::uint8_t, engine::MaxPacketSize> buffer{};
        engine::PackedWriter writer(buffer);
        data.OnSerialize(writer, initial);
        EXPECT_TRUE(writer.ok());
        return engine::EncodeObjectState(netId, initial, writer.written());
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
    NetworkingData& host = engine::GameObject::Create("Host Data").AddComponent<NetworkingData>();
    NetworkingData& client = engine::GameObject::Create("Client Data").AddComponent<NetworkingData>();
    engine::NetClientState state;

    void SetUp() override {
        host.isServer = true;
        state.AddSceneObject(client);
    }
};

TEST_F(NetworkingDataTest, SeedsArriveAsSentInTheirInitialState) {
    for (const std::int32_t seed : {987654, -1, 0, std::numeric_limits<std::int32_t>::min()}) {
        NetworkingData& fresh = engine::GameObject::Create("Fresh").AddComponent<NetworkingData>();
        engine::NetClientState table;
        table.AddSceneObject(fresh);
        host.NetworkworldSeed(seed);
        const Bytes message = StateMessage(host, true);
        // Kind, netId, flag and at most five bytes of seed.
        EXPECT_LE(message.size(), 12u);
        EXPECT_EQ(table.Apply(message), "") << seed;
        EXPECT_EQ(fresh.NetworkworldSeed(), seed);
        EXPECT_TRUE(table.AllSceneStatesReceived());
    }
}

TEST_F(NetworkingDataTest, UpdatesCarryTheSeedOnlyUnderBitOne) {
    host.NetworkworldSeed(42);
    ASSERT_EQ(state.Apply(StateMessage(host, true)), "");

    // Mask 0: nothing changed, nothing but the mask is read.
    host.ClearAllDirtyBits();
    std::array<std::uint8_t, 16> buffer{};
    engine::PackedWriter quiet(buffer);
    EXPECT_FALSE(host.OnSerialize(quiet, false));
    EXPECT_EQ(Bytes(quiet.written().begin(), quiet.written().end()), Bytes{0});
    EXPECT_EQ(state.Apply(engine::EncodeObjectState(1, false, quiet.written())), "");
    EXPECT_EQ(client.NetworkworldSeed(), 42);

    // Mask 1: the new seed is stored.
    host.NetworkworldSeed(-7);
    EXPECT_EQ(host.DirtyBits(), NetworkingData::WorldSeedBit);
    EXPECT_EQ(state.Apply(StateMessage(host, false)), "");
    EXPECT_EQ(client.NetworkworldSeed(), -7);

    // Setting the same value again marks nothing.
    host.ClearAllDirtyBits();
    host.NetworkworldSeed(-7);
    EXPECT_EQ(host.DirtyBits(), 0u);
}

TEST_F(NetworkingDataTest, HostSetterStoresOnceThroughItsOwnHook) {
    host.isClient = true;
    host.NetworkworldSeed(5);
    EXPECT_EQ(host.NetworkworldSeed(), 5);
    EXPECT_FALSE(host.syncVarHookGuard);
    EXPECT_EQ(host.DirtyBits(), NetworkingData::WorldSeedBit);
}

TEST_F(NetworkingDataTest, ClientRefusesMessagesThatDoNotFitTheSession) {
    host.NetworkworldSeed(1234);
    const Bytes initial = StateMessage(host, true);
    Bytes trailing = initial;
    trailing.push_back(0);
    const Bytes update = StateMessage(host, false);
    Bytes truncatedSeed = initial;
    truncatedSeed.back() |= 0x80;

    struct Case {
        const char* name;
        std::vector<Bytes> before;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"unknown kind", {}, {7, 1, 1}},
        {"unknown netId", {}, StateMessage(host, true, 9)},
        {"update first", {}, update},
        {"second initial", {initial}, initial},
        {"trailing byte", {}, trailing},
        {"truncated seed", {}, truncatedSeed},
        {"6-byte seed", {}, {1, 1, 1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"5th seed byte 0x10", {}, {1, 1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x10}},
        {"spawned twice",
         {engine::EncodeSpawnPlayer(0x10000, false)},
         engine::EncodeSpawnPlayer(0x10000, true)},
        {"two local players",
         {engine::EncodeSpawnPlayer(0x10000, true)},
         engine::EncodeSpawnPlayer(0x10001, true)},
        {"player over a scene object", {}, engine::EncodeSpawnPlayer(1, true)},
        {"5 KiB", {}, Bytes(5 * 1024, 1)},
    };
    for (const Case& c : cases) {
        NetworkingData& fresh = engine::GameObject::Create("Fresh").AddComponent<NetworkingData>();
        engine::NetClientState table;
        table.AddSceneObject(fresh);
        for (const Bytes& earlier : c.before) ASSERT_EQ(table.Apply(earlier), "") << c.name;
        const std::int32_t seedBefore = fresh.NetworkworldSeed();
        EXPECT_NE(table.Apply(c.bytes), "") << c.name;
        if (c.before.empty()) {
            EXPECT_EQ(fresh.NetworkworldSeed(), seedBefore) << c.name;
            EXPECT_FALSE(table.AllSceneStatesReceived()) << c.name;
        }
    }
}

TEST_F(NetworkingDataTest, ReadyOnceEveryStateAndTheLocalPlayerAreKnown) {
    host.NetworkworldSeed(3);
    EXPECT_EQ(state.Apply(engine::EncodeSpawnPlayer(0x10000, false)), "");
    EXPECT_FALSE(state.Ready());
    EXPECT_EQ(state.Apply(StateMessage(host, true)), "");
    EXPECT_FALSE(state.Ready());
    EXPECT_EQ(state.Apply(engine::EncodeSpawnPlayer(0x10001, true)), "");
    EXPECT_TRUE(state.Ready());
    const std::vector<engine::PlayerSpawn> spawns = state.TakeSpawns();
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].netId, 0x10000u);
    EXPECT_FALSE(spawns[0].local);
    EXPECT_TRUE(spawns[1].local);
}

}  // namespace
