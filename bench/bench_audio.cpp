// Sound and web figures: one play through the audio database on a pool of 16 or 32 sources of
// the null output (time and allocations), decoding every generated clip at start, and the
// longest single poll of the web client while a picture downloads from a local HTTPS server.
#include <benchmark/benchmark.h>

#include <time.h>
#include <atomic>

#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "audio/AudioDatabase.h"
#include "audio/AudioPool.h"
#include "bench/CountingAllocations.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebRequest.h"
#include "tests/services/HttpsServer.h"

namespace {

using Kestrovan::AudioDatabase;
using Kestrovan::SoundKind;

struct AudioWorld {
    engine::AudioDevice device;
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    AudioDatabase* database = nullptr;
    OrvendaFramework::AudioPool* pool = nullptr;

    explicit AudioWorld(int sources) {
        auto& object = engine::GameObject::Create("Audio");
        pool = &object.AddComponent<OrvendaFramework::AudioPool>();
        for (int i = 0; i < sources; ++i)
            pool->audioSources.push_back(&engine::GameObject::Create("Sound", &object.transform())
                                              .AddComponent<engine::AudioSource>());
        database = &object.AddComponent<AudioDatabase>();
        database->soundEffectPool = pool;
        database->Apply(Kestrovan::SoundTable::Load(Kestrovan::SoundTable::DefaultPath()));
        database->LoadClips(AudioDatabase::DefaultClipFolder());
        engine.Step(1.0 / 60.0);
    }
};

// A play that finds a free source and a stop that frees it again.
void BM_PlayOnFreeSource(benchmark::State& state) {
    AudioWorld world(static_cast<int>(state.range(0)));
    // All but the last source busy with the long loop: the play walks the whole pool.
    for (int i = 0; i + 1 < state.range(0); ++i)
        world.database->PlayClip(SoundKind::RainingOutside, glm::vec3(0.0f), true);
    const std::uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        world.database->PlayClip(SoundKind::HitStone, glm::vec3(1.0f, 2.0f, 3.0f), false);
        world.pool->audioSources.back()->Stop();
    }
    state.counters["allocationsPerPlay"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["device"] = engine::AudioDevice::Current() != nullptr ? 1 : 0;
}
BENCHMARK(BM_PlayOnFreeSource)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// Every source busy: the walk ends in the queue.
void BM_PlayIntoTheQueue(benchmark::State& state) {
    AudioWorld world(static_cast<int>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i)
        world.database->PlayClip(SoundKind::RainingOutside, glm::vec3(0.0f), true);
    const std::uint64_t before = bench::allocations.load();
    for (auto _ : state) world.database->PlayClip(SoundKind::HitStone, glm::vec3(1.0f), false);
    state.counters["allocationsPerPlay"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayIntoTheQueue)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_DecodeAllClips(benchmark::State& state) {
    engine::AudioDevice device;
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    auto& database = engine::GameObject::Create("Audio").AddComponent<AudioDatabase>();
    std::int32_t loaded = 0;
    for (auto _ : state) loaded = database.LoadClips(AudioDatabase::DefaultClipFolder());
    state.counters["clips"] = loaded;
}
BENCHMARK(BM_DecodeAllClips)->Unit(benchmark::kMillisecond);

// Downloads of a 1 MiB file, polled as the frame loop does; the figure is the longest poll.
void BM_WebPollWhileDownloading(benchmark::State& state) {
    KestrovanTest::HttpsServer server;
    if (!server.ready()) {
        state.SkipWithError("no local HTTPS server (python3 and openssl are needed)");
        return;
    }
    server.Serve("/picture.png", std::string(1 << 20, 'p'), "image/png");
    engine::WebClient client(server.CaFile());
    // Wall time counts the machine's other work too; the thread's own CPU time is the poll's work.
    std::chrono::nanoseconds longest{0};
    double longestCpu = 0.0;
    std::int64_t polls = 0;
    std::int64_t pollsOver1ms = 0;
    for (auto _ : state) {
        auto request = engine::WebRequest::Get(server.Url("/picture.png"), engine::WebRequest::PictureCap);
        while (!request->isDone()) {
            timespec cpuBegin{};
            timespec cpuEnd{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBegin);
            const auto begin = std::chrono::steady_clock::now();
            client.Poll();
            longest = std::max(longest, std::chrono::steady_clock::now() - begin);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
            const double cpu =
                (cpuEnd.tv_sec - cpuBegin.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuBegin.tv_nsec) / 1e6;
            longestCpu = std::max(longestCpu, cpu);
            ++polls;
            if (cpu > 1.0) ++pollsOver1ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (request->state() != engine::WebRequest::State::Done)
            state.SkipWithError(request->error().c_str());
    }
    state.counters["longestPollMs"] = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["longestPollCpuMs"] = longestCpu;
    state.counters["polls"] = static_cast<double>(polls);
    state.counters["pollsOver1msCpu"] = static_cast<double>(pollsOver1ms);
}
BENCHMARK(BM_WebPollWhileDownloading)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The null output: a real OpenAL device that plays into nothing.
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
