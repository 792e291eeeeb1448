/*
 * Turns image files, encoded bytes or raw pixels into RGBA8 buffers held in memory, as single
 * images or stacks of layers. Load reads a file and hands its bytes to LoadFromMemory; that and
 * LoadStrip share Decode and fall back to Checker, so a failed read still yields a usable texture.
 * SetPixels and SetLayer raise version_ themselves, while SetPixel leaves it alone, so many pixels
 * can be set and then announced by one Apply. Constructors raise sizes to at least 1, which the
 * clamping in GetPixel relies on.
 */
#include "engine/render/Texture.h"

#include "engine/core/Debug.h"
#include "engine/core/Files.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {
namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes PNG (or any stb format) to RGBA8; refuses images too large to address safely.
bool Decode(std::span<const std::uint8_t> bytes, Decoded& out, std::string& error) {
    // The decoder takes its length as an int, so a larger size is refused before the cast could
    // cut it short.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = bytes.empty() ? "empty file" : "file too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; channels receives the file's own
    // count and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return false;
    }
    constexpr int kMaxSide = 16384;
    // Width stops at 16384 but height may reach 16384 * 64 = 1048576, which leaves room for tall
    // strips. The decoded buffer belongs to stb, so this path has to free it too.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide * 64) {
        stbi_image_free(data);
        error = fmt::format("unsupported size {}x{}", w, h);
        return false;
    }
    out.width = w, out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

void Checker(std::vector<std::uint8_t>& px, int w, int h, int layers) {
    px.resize(static_cast<size_t>(w) * h * 4 * layers);
    for (int l = 0; l < layers; ++l)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Integer division halves each side: at 8 x 8, x from 0 to 3 gives 0 and 4 to 7
                // gives 1. An even sum is magenta, so the top-left and bottom-right quarters are
                // magenta and the other two black, alike on each layer.
                bool on = ((x * 2 / std::max(1, w)) + (y * 2 / std::max(1, h))) % 2 == 0;
                std::uint8_t* p = &px[((static_cast<size_t>(l) * h + y) * w + x) * 4];
                p[0] = on ? 255 : 0, p[1] = 0, p[2] = on ? 255 : 0, p[3] = 255;
            }
}

}  // namespace

Texture2D::Texture2D(int w, int h, Color32 fill) {
    width_ = std::max(1, w), height_ = std::max(1, h);
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4)
        pixels_[i] = fill.r, pixels_[i + 1] = fill.g, pixels_[i + 2] = fill.b, pixels_[i + 3] = fill.a;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Coordinates outside the image read the nearest edge pixel, so x = -3 reads column 0;
    // SetPixel ignores them instead.
    x = std::clamp(x, 0, width_ - 1), y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

bool Texture2D::SetPixels(std::span<const std::uint8_t> rgba) {
    // The copy below does not grow pixels_, so the sizes must match exactly; a refused call
    // changes neither pixels nor version.
    if (rgba.size() != pixels_.size()) {
        Debug::LogError(
            fmt::format("Texture {}: {} bytes given for a {}x{} image", name, rgba.size(), width_, height_));
        return false;
    }
    std::copy(rgba.begin(), rgba.end(), pixels_.begin());
    ++version_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::MissingTexture(int size) {
    // A new object on each call, so the loaders can rename it without affecting another user.
    // White, in contrast, shares one object between all its callers.
    auto t = std::make_shared<Texture2D>(size, size);
    Checker(t->pixels_, size, size, 1);
    t->name = "missing";
    return t;
}

std::shared_ptr<Texture2D> Texture2D::White() {
    static const auto white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->name = "white";
        return t;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                     std::string_view name) {
    Decoded d;
    std::string error;
    if (!Decode(bytes, d, error)) {
        Debug::LogError(
            fmt::format("Texture {} could not be read ({}); using the missing-texture pattern", name, error));
        auto t = MissingTexture();
        t->name = std::string(name);
        return t;
    }
    auto t = std::make_shared<Texture2D>(d.width, d.height);
    // Decode accepts only sides of at least 1, so the constructor kept both and the moved buffer
    // is exactly width * height * 4 bytes.
    t->pixels_ = std::move(d.rgba);
    t->name = std::string(name);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path) {
    auto bytes = Files::ReadAllBytes(path);
    if (!bytes) {
        Debug::LogError(fmt::format("Texture {} could not be read ({}); using the missing-texture pattern",
                                    path.string(), bytes.error()));
        auto t = MissingTexture();
        t->name = path.string();
        return t;
    }
    return LoadFromMemory(bytes.value(), path.string());
}

Texture2DArray::Texture2DArray(int w, int h, int layers) {
    width_ = std::max(1, w), height_ = std::max(1, h), layers_ = std::max(1, layers);
    // Each byte is 255, so a layer that has not been set reads as opaque white.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4 * layers_, 255);
}

bool Texture2DArray::SetLayer(int layer, std::span<const std::uint8_t> rgba) {
    size_t layerBytes = static_cast<size_t>(width_) * height_ * 4;
    if (layer < 0 || layer >= layers_ || rgba.size() != layerBytes) {
        Debug::LogError(fmt::format("Texture array {}: layer {} rejected ({} bytes, {} layers)", name, layer,
                                    rgba.size(), layers_));
        return false;
    }
    // With 16 x 16 layers layerBytes is 1024, so layer 3 starts at byte 3072.
    std::copy(rgba.begin(), rgba.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(layerBytes * layer));
    ++version_;
    return true;
}

Color32 Texture2DArray::GetPixel(int x, int y, int layer) const {
    x = std::clamp(x, 0, width_ - 1), y = std::clamp(y, 0, height_ - 1),
    layer = std::clamp(layer, 0, layers_ - 1);
    const std::uint8_t* p = &pixels_[((static_cast<size_t>(layer) * height_ + y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::shared_ptr<Texture2DArray> Texture2DArray::LoadStrip(const std::filesystem::path& path,
                                                          int fallbackLayers) {
    auto fallback = [&](const std::string& why) {
        Debug::LogError(
            fmt::format("Texture array {} could not be read ({}); using {} missing-texture layers",
                        path.string(), why, std::max(1, fallbackLayers)));
        auto t = std::make_shared<Texture2DArray>(8, 8, fallbackLayers);
        // Uses t->layers_ rather than fallbackLayers, because the constructor has raised a zero or
        // negative count to 1.
        Checker(t->pixels_, 8, 8, t->layers_);
        t->name = path.string();
        return t;
    };
    auto bytes = Files::ReadAllBytes(path);
    if (!bytes) return fallback(bytes.error());
    Decoded d;
    std::string error;
    if (!Decode(bytes.value(), d, error)) return fallback(error);
    // Decode refuses a zero width, so the remainder is defined. A 16 x 64 image passes and gives 4
    // layers; 16 x 40 leaves 8 rows over and falls back.
    if (d.height % d.width != 0)
        return fallback(fmt::format("height {} is not a multiple of the tile size {}", d.height, d.width));
    auto t = std::make_shared<Texture2DArray>(d.width, d.width, d.height / d.width);
    // A vertical strip is already layer after layer in memory.
    t->pixels_ = std::move(d.rgba);
    t->name = path.string();
    return t;
}

}  // namespace engine
