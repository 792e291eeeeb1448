/*
 * Color does the arithmetic and Color32 stores the result compactly, with implicit conversions in
 * both directions. Float channels are not limited to 0..1, so sums may exceed 1 until a conversion
 * to Color32 clamps them. A byte colour converted to floats and back keeps its value.
 */
#pragma once
// Linear colours with float channels and their packed 8-bit form.
#include <cstdint>

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(const Color32& c);  // NOLINT: implicit like the engine's own conversion

    static Color Lerp(const Color& a, const Color& b, float t);  // t clamped to 0..1
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // The weights add up to 1, so white gives 1 and pure green 0.587; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // The operators treat alpha like the other channels and do not clamp: adding two opaque
    // colours gives alpha 2, and scaling by 0.5 halves the opacity too.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Multiplies channel by channel, so white leaves a colour unchanged and black clears
    // everything but alpha.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    // Compares the floats exactly, so colours reached by different arithmetic may differ even when
    // they look the same.
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // Only declared here, because Color is still incomplete inside its own body; the definitions
    // follow the struct.
    static const Color white, black, clear, red, green, blue, yellow, cyan, magenta, gray;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are clamped to 0..1 and rounded to the nearest step.
    Color32(const Color& c);  // NOLINT

    static Color32 Lerp(const Color32& a, const Color32& b, float t);
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
