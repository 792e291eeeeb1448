#pragma once
// The light scale the world queries answer in. The lighting service owns the real scale (its
// maximum level and intensity curve); until it installs them, the world uses levels 0..15 and
// a linear curve, so queries stay usable in headless tests and tools.
#include <atomic>
#include <cstdint>

namespace Kestrovan {

class ChunkLightScale {
public:
    using IntensityCurve = float (*)(float lightValue);

    static std::int32_t MaxLight() { return maxLight.load(std::memory_order_relaxed); }
    static float LightValueToIntensity(float lightValue) {
        const IntensityCurve curve = intensityCurve.load(std::memory_order_acquire);
        if (curve != nullptr) return curve(lightValue);
        const std::int32_t max = MaxLight();
        return max > 0 ? lightValue / static_cast<float>(max) : 0.0f;
    }

    // Called by the lighting service at start-up, before the workers run.
    static void Install(std::int32_t max, IntensityCurve curve) {
        maxLight.store(max, std::memory_order_relaxed);
        intensityCurve.store(curve, std::memory_order_release);
    }

private:
    inline static std::atomic<std::int32_t> maxLight{15};
    inline static std::atomic<IntensityCurve> intensityCurve{nullptr};
};

}  // namespace Kestrovan
