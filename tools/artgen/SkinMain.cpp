// Writes the creatures' skins into <output dir>/skins/: one <name>.png for every skin named in
// assets/creatures.json, 32 x 16. The left half covers a box's sides, top and bottom; the right
// half its front, where the faces are. Drawn from integer hashes, byte-identical on every run.
// Beside them the effects' particle sprites, particle_heart.png, particle_flame.png and
// particle_puff.png: 16 x 16 white shapes on clear, tinted by each effect's colour.
//
// Usage: kv_skingen <creatures.json> <output dir>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <stb_image_write.h>
#include <nlohmann/json.hpp>

#include "Image.h"

namespace {

using artgen::Hash;
using artgen::Image;
using artgen::Rgba;
using artgen::Shade;

constexpr int Half = 16;

Rgba FromColour(const nlohmann::json& c) {
    auto channel = [&c](std::size_t i) {
        const double v = c.is_array() && c.size() > i && c[i].is_number() ? c[i].get<double>() : 1.0;
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255));
    };
    return {channel(0), channel(1), channel(2), 255};
}

// Fur, wool, hide: the base with a fine grain, and the pattern's own marks.
Rgba Side(const std::string& pattern, Rgba base, int x, int y, std::uint32_t seed) {
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
    Rgba c = Shade(base, static_cast<int>(h % 13) - 6);
    if (pattern == "curls") {
        if ((x + y * 3) % 5 == 0 || h % 7 == 0) c = Shade(base, -22);
    } else if (pattern == "spots") {
        // Large pale patches on the dark hide.
        const int cx = (x / 8) * 8 + 4, cy = (y / 8) * 8 + 4;
        const std::uint32_t cell =
            Hash(static_cast<std::uint32_t>(x / 8), static_cast<std::uint32_t>(y / 8), seed);
        if (cell % 2 == 0 && std::hypot(x - cx, y - cy) < 3.2f)
            c = Shade({235, 232, 225, 255}, static_cast<int>(h % 9) - 4);
    } else if (pattern == "cloth") {
        if (y % 4 == 0) c = Shade(base, -18);
    } else if (pattern == "hair") {
        if (h % 5 == 0) c = Shade(base, 25);
    } else if (pattern == "speckle") {
        if (h % 6 == 0) c = Shade(base, -45);
    }
    return c;
}

void Eyes(Image& img, Rgba white, Rgba pupil, int y) {
    for (const int x : {Half + 3, Half + 10}) {
        img.FillRect(x, y, 3, 2, white);
        img.FillRect(x + 1, y, 1, 2, pupil);
    }
}

void Front(Image& img, const std::string& pattern, Rgba base) {
    const Rgba black{20, 20, 20, 255};
    if (pattern == "face") {
        Eyes(img, {240, 240, 240, 255}, black, 9);
        img.FillRect(Half + 6, 4, 4, 2, Shade(base, -40));
    } else if (pattern == "snout") {
        Eyes(img, {240, 240, 240, 255}, black, 10);
        img.FillRect(Half + 5, 3, 6, 4, Shade(base, -25));
        img.FillRect(Half + 6, 4, 1, 2, Shade(base, -70));
        img.FillRect(Half + 9, 4, 1, 2, Shade(base, -70));
    } else if (pattern == "eyes") {
        const Rgba red{200, 20, 20, 255};
        for (const int x : {Half + 3, Half + 6, Half + 9, Half + 12}) img.FillRect(x, 9, 2, 2, red);
        img.FillRect(Half + 5, 12, 2, 2, red);
        img.FillRect(Half + 10, 12, 2, 2, red);
    } else if (pattern == "grim") {
        img.FillRect(Half + 3, 9, 3, 3, black);
        img.FillRect(Half + 10, 9, 3, 3, black);
        img.FillRect(Half + 6, 3, 4, 5, black);
        img.FillRect(Half + 5, 2, 1, 3, black);
        img.FillRect(Half + 10, 2, 1, 3, black);
    }
}

// A particle sprite: white where shape (x, y in -1..1, y up) gives coverage 0..1, clear around.
template <class Shape>
Image ParticleSprite(Shape shape) {
    constexpr int Side = 16;
    Image img(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Four samples a texel smooth the edge. The first row is the quad's bottom (its v
            // runs up), as with the skins.
            float cover = 0.0f;
            for (const float dy : {0.25f, 0.75f})
                for (const float dx : {0.25f, 0.75f})
                    cover += std::clamp(shape((x + dx) / Side * 2.0f - 1.0f, (y + dy) / Side * 2.0f - 1.0f),
                                        0.0f, 1.0f);
            const auto alpha = static_cast<std::uint8_t>(std::lround(cover / 4.0f * 255.0f));
            img.Set(x, y, {255, 255, 255, alpha});
        }
    }
    return img;
}

bool WriteParticleSprites(const std::filesystem::path& out) {
    // The classic heart curve (x² + y² - 1)³ - x²y³ <= 0, a little larger than the square.
    const Image heart = ParticleSprite([](float x, float y) {
        x *= 1.25f, y = y * 1.25f + 0.1f;
        const float a = x * x + y * y - 1.0f;
        return a * a * a - x * x * y * y * y <= 0.0f ? 1.0f : 0.0f;
    });
    // A flame's tongue: round at the foot, narrowing to a tip, brightest in its core.
    const Image flame = ParticleSprite([](float x, float y) {
        const float width = 0.55f * std::sqrt(std::max(0.0f, (1.0f - y) * 0.5f)) + 0.05f;
        const float across = std::abs(x) / width;
        return across < 1.0f && y > -0.9f ? (1.0f - across * across) * 1.6f : 0.0f;
    });
    // A puff of smoke: a soft disc.
    const Image puff = ParticleSprite([](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return (1.0f - r) * 1.8f;
    });
    bool written = true;
    for (const auto& [name, img] : {std::pair{"heart", &heart}, {"flame", &flame}, {"puff", &puff}}) {
        const std::string path = (out / (std::string("particle_") + name + ".png")).string();
        if (stbi_write_png(path.c_str(), img->Width(), img->Height(), 4, img->Data(), img->Width() * 4) ==
            0) {
            std::cerr << "kv_skingen: cannot write " << path << "\n";
            written = false;
        }
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::cerr << "usage: kv_skingen <creatures.json> <output dir>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains("skins") || !table["skins"].is_array()) {
        std::cerr << "kv_skingen: " << argv[1] << " must be an object with a \"skins\" list\n";
        return 1;
    }
    const fs::path out = fs::path(argv[2]) / "skins";
    std::error_code ec;
    fs::create_directories(out, ec);
    int failures = 0;
    for (const nlohmann::json& skin : table["skins"]) {
        if (!skin.is_object() || !skin.contains("name") || !skin["name"].is_string()) {
            std::cerr << "kv_skingen: a skin without a name\n";
            ++failures;
            continue;
        }
        const std::string name = skin["name"].get<std::string>();
        const std::string pattern = skin.value("pattern", std::string("plain"));
        const Rgba base = FromColour(skin.contains("colour") ? skin["colour"] : nlohmann::json());
        const std::uint32_t seed = artgen::NameSeed(name);
        Image img(2 * Half, Half);
        for (int y = 0; y < Half; ++y)
            for (int x = 0; x < 2 * Half; ++x) img.Set(x, y, Side(pattern, base, x % Half, y, seed));
        Front(img, pattern, base);
        // Image rows run down; the boxes' v runs up.
        Image flipped(2 * Half, Half);
        for (int y = 0; y < Half; ++y)
            for (int x = 0; x < 2 * Half; ++x) flipped.Set(x, y, img.Get(x, Half - 1 - y));
        const std::string path = (out / (name + ".png")).string();
        if (stbi_write_png(path.c_str(), flipped.Width(), flipped.Height(), 4, flipped.Data(),
                           flipped.Width() * 4) == 0) {
            std::cerr << "kv_skingen: cannot write " << path << "\n";
            ++failures;
        }
    }
    if (!WriteParticleSprites(out)) ++failures;
    return failures == 0 ? 0 : 1;
}
