/*
 * Holds the pixel canvas and the small integer helpers the sprites are painted with. Pixels sit in
 * one row-major array with y running down. Drawing goes through Set, which drops points outside
 * the image, so shapes may overhang the edges. Get clamps its coordinates instead and returns the
 * nearest edge pixel.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

inline Rgba Shade(Rgba c, int delta) {
    auto ch = [delta](int v) { return static_cast<std::uint8_t>(std::clamp(v + delta, 0, 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

inline Rgba Mix(Rgba a, Rgba b, float t) {
    auto ch = [t](int x, int y) {
        // Adding 0.5 before the cut to int rounds to nearest: from 10 to 13 at t = 0.5 gives 12.0,
        // so 12 and not 11.
        return static_cast<std::uint8_t>(std::clamp(int(x + (y - x) * t + 0.5f), 0, 255));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Integer hash: the art must come out byte-identical on every machine, so no library generator.
inline std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u ^ x * 0x85EBCA77u ^ y * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

inline std::uint32_t NameSeed(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // The cast to unsigned gives bytes above 127 the same hash whether char is signed or not.
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

class Image {
public:
    Image(int width, int height, Rgba fill = {0, 0, 0, 0})
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y * width_ + x)] = c;
    }
    Rgba Get(int x, int y) const {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return pixels_[static_cast<size_t>(y * width_ + x)];
    }
    void Blend(int x, int y, Rgba c) {
        if (c.a == 255) return Set(x, y, c);
        Rgba under = Get(x, y);
        float t = c.a / 255.0f;
        Rgba out = Mix(under, {c.r, c.g, c.b, 255}, t);
        // The result keeps the stronger alpha: 200 drawn over 100 leaves 200.
        out.a = static_cast<std::uint8_t>(std::max<int>(under.a, c.a));
        Set(x, y, out);
    }
    void FillRect(int x0, int y0, int w, int h, Rgba c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Set(x, y, c);
    }
    void Paste(const Image& src, int ox, int oy) {
        for (int y = 0; y < src.height_; ++y)
            for (int x = 0; x < src.width_; ++x) Set(ox + x, oy + y, src.Get(x, y));
    }
    // Reading the whole array through the first r relies on Rgba being four bytes without padding,
    // so a row is width * 4 bytes.
    const std::uint8_t* Data() const { return &pixels_.data()->r; }

    bool WritePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

static_assert(sizeof(Rgba) == 4);

}  // namespace artgen
