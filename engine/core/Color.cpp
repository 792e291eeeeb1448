/*
 * Blends colours and converts between float channels and bytes, where 1.0 corresponds to 255.
 */
#include "engine/core/Color.h"

#include "engine/core/Mathf.h"

namespace engine {

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

// A t outside 0..1 extrapolates: from 0.25 to 0.5 with t = 2 gives 0.75.
Color Color::LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace {
std::uint8_t ToByte(float channel) {
    // Clamping comes first because a value beyond 255 would not fit the byte; 0.25 becomes 63.75
    // and then 64.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    auto mix = [t](std::uint8_t p, std::uint8_t q) {
        // The cast drops the fraction instead of rounding: halfway from 0 to 255 is 127.
        return static_cast<std::uint8_t>(static_cast<float>(p) + (static_cast<float>(q) - p) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

}  // namespace engine
