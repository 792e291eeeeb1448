#pragma once
// A fake-clock engine without an audio device, so sources keep time on the frame clock, and a
// pool of sources with clips of chosen lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace KestrovanTest {

// A silent clip of the given length: 100 samples a second.
inline std::shared_ptr<const engine::AudioClip> ClipOfSeconds(float seconds,
                                                              const std::string& name = "clip") {
    const std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 100.0f), 0);
    return engine::AudioClip::FromSamples(name, samples, 100);
}

class PoolTest : public ::testing::Test {
protected:
    static constexpr double Frame = 0.1;

    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = Frame}};
    OrvendaFramework::AudioPool* pool = nullptr;

    // `sources` channels and clips of the given lengths (index 0 included).
    void MakePool(int sources, const std::vector<float>& clipSeconds) {
        auto& object = engine::GameObject::Create("Pool");
        pool = &object.AddComponent<OrvendaFramework::AudioPool>();
        for (int i = 0; i < sources; ++i)
            pool->audioSources.push_back(
                &engine::GameObject::Create("Source " + std::to_string(i), &object.transform())
                     .AddComponent<engine::AudioSource>());
        for (std::size_t i = 0; i < clipSeconds.size(); ++i)
            pool->audioClips.push_back(ClipOfSeconds(clipSeconds[i], "clip" + std::to_string(i)));
    }

    engine::AudioSource& Source(int i) { return *pool->audioSources[static_cast<std::size_t>(i)]; }
    const engine::AudioClip* Clip(int i) { return pool->audioClips[static_cast<std::size_t>(i)].get(); }

    // Runs frames for about that many seconds.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += Frame) engine.Step(Frame);
    }
};

}  // namespace KestrovanTest
