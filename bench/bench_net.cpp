// The session's costs: one frame's service of an idle host with a client connected (ENet polled
// without waiting), and the size of the seed's message.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetMessage.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/PackedWriter.h"
#include "session/NetworkingData.h"

namespace {

// One end of a session: pointers to two components of the same game object, which this struct does
// not own.
struct Side {
    engine::NetworkManager* manager = nullptr;
    Kestrovan::NetworkingData* data = nullptr;
};

// The data component is registered with the manager beside it before any session starts. Both
// callers create their Engine first.
Side MakeSide(const char* name) {
    auto& object = engine::GameObject::Create(name);
    Side side{&object.AddComponent<engine::NetworkManager>(),
              &object.AddComponent<Kestrovan::NetworkingData>()};
    side.manager->AddSceneObject(*side.data);
    return side;
}

void BM_IdleHostService(benchmark::State& state) {
    engine::Engine loop{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 1.0 / 60.0}};
    Side host = MakeSide("Host");
    Side client = MakeSide("Client");
    host.data->NetworkworldSeed(987654);
    // Port 0 lets the system pick a free port, so the client has to take its address from the
    // host's endpoint. The client is started only if the host has started.
    if (!host.manager->StartHost({.address = "127.0.0.1", .port = 0}) ||
        !client.manager->StartClient(host.manager->endpoint())) {
        state.SkipWithError("no session");
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.manager->phase() != engine::NetClientPhase::Ready &&
           std::chrono::steady_clock::now() < deadline) {
        // Both ends run on this one thread, so each needs its turn for the connection to progress.
        host.manager->Service();
        client.manager->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop above also ends after five seconds, so the phase is checked again before anything
    // is timed.
    if (client.manager->phase() != engine::NetClientPhase::Ready) {
        state.SkipWithError("the client never got the seed");
        return;
    }
    // Only the host is serviced here. The count read afterwards shows whether the client is still
    // connected.
    for (auto _ : state) host.manager->Service();
    state.counters["clients"] = static_cast<double>(host.manager->ConnectedClients());
}
BENCHMARK(BM_IdleHostService)->Unit(benchmark::kMicrosecond);

void BM_SeedMessage(benchmark::State& state) {
    engine::Engine loop{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 1.0 / 60.0}};
    Side host = MakeSide("Host");
    std::size_t largest = 0;
    for (auto _ : state) {
        // One iteration encodes all four seeds, so the reported time is for four messages, not
        // one.
        for (const std::int32_t seed : {0, 987654, -1, 2147483647}) {
            host.data->NetworkworldSeed(seed);
            std::array<std::uint8_t, engine::MaxPacketSize> buffer{};
            engine::PackedWriter writer(buffer);
            host.data->OnSerialize(writer, true);
            const auto message = engine::EncodeObjectState(host.data->netId, true, writer.written());
            largest = std::max(largest, message.size());
            benchmark::DoNotOptimize(message.data());
        }
    }
    state.counters["largestSeedMessageBytes"] = static_cast<double>(largest);
}
BENCHMARK(BM_SeedMessage);

}  // namespace

BENCHMARK_MAIN();
