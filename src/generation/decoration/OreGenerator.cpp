/*
 * Turns host rock into ore along short random walks and reads the list of ore kinds from JSON.
 * OreTable::Load reads the text and Parse checks it entry by entry, with Defaults standing in when
 * the document as a whole cannot be used. For each chunk, GenerateInChunk first puts the height
 * band in order, then draws start points and passes those inside the chunk to GenerateVein. The
 * caller's random generator runs through all of it, so the order and number of draws are part of
 * the result: changing either changes the ores that a seed gives.
 */
#include "generation/decoration/OreGenerator.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "saving/GameData.h"

namespace Kestrovan::Generators {
namespace {

constexpr float TwoPi = 6.2831855f;
constexpr float Pi = 3.1415927f;

bool Empty(BlockType type) {
    return Block::IsEmptyType(type);
}

struct Step {
    std::int32_t dx;
    std::int32_t dz;
};
// The order matters, because the search stops at the first direction that has a wall within reach:
// one 8 blocks away along +x is taken before one 2 blocks away along +z.
constexpr Step WallDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Moves the first step onto the nearest cave wall along the four horizontal directions. Probes
// end at the chunk's border: what lies beyond is another chunk's to decide.
void FindCaveWall(const DecorationCanvas& canvas, std::int32_t& bx, std::int32_t by, std::int32_t& bz,
                  float& fx, float& fz, BlockType& b) {
    const bool startEmpty = Empty(b);
    for (const Step& step : WallDirections) {
        for (std::int32_t n = 1; n <= OreGenerator::MaxRunCount; ++n) {
            const std::int32_t px = bx + step.dx * n;
            const std::int32_t pz = bz + step.dz * n;
            // Leaves only this direction; the remaining ones are still tried.
            if (!canvas.Contains(px, by, pz)) break;
            const BlockType probe = canvas.Get(px, by, pz);
            if (startEmpty == Empty(probe)) continue;
            // From a cave the wall is the solid block found; from rock, the last one before the cave.
            const std::int32_t move = startEmpty ? n : n - 1;
            // With the change found at n = 3, a start in a cave moves 3 cells onto the rock, and a
            // start in rock moves 2 and stays in rock. The float position shifts by the same whole
            // amount, so the walk goes on from the new cell with its fraction kept.
            bx += step.dx * move;
            bz += step.dz * move;
            fx += static_cast<float>(step.dx * move);
            fz += static_cast<float>(step.dz * move);
            // The caller compares b with the host rock next, so it must describe the cell moved
            // to.
            b = canvas.Get(bx, by, bz);
            return;
        }
    }
}

}  // namespace

// Leaves the maximum above the minimum, so the range GenerateInChunk draws from is at least 1. In
// a world 128 high, a band of 40 to 40 becomes 40 to 41, and 127 to 127 becomes 126 to 127.
void OreGenerator::NormaliseBand(std::int32_t totalWorldHeight) {
    if (maxSpawnHeight < minSpawnHeight) std::swap(minSpawnHeight, maxSpawnHeight);
    if (maxSpawnHeight == minSpawnHeight) {
        if (minSpawnHeight < totalWorldHeight - 1)
            ++maxSpawnHeight;
        else
            --minSpawnHeight;
    }
}

std::int64_t OreGenerator::GenerateInChunk(DecorationCanvas& canvas, std::int32_t chunkBottom,
                                           std::int32_t chunkWidth, std::int32_t chunkHeight,
                                           std::int32_t totalWorldHeight, GameRandom& random) {
    NormaliseBand(totalWorldHeight);
    std::int64_t placed = 0;
    for (std::int32_t attempt = 0; attempt < amountToGenerate; ++attempt) {
        const std::int32_t h = random.Next(maxSpawnHeight - minSpawnHeight) + minSpawnHeight;
        // The band is in world heights, so many attempts can miss this chunk; a miss costs one
        // draw and no x or z. The chunk's bottom row is never a start: with chunkBottom 16 and
        // height 16, h from 17 to 31 passes, giving local y 1 to 15.
        if (h >= chunkBottom + chunkHeight || h <= chunkBottom) continue;
        const std::int32_t x = random.Next(chunkWidth);
        const std::int32_t z = random.Next(chunkWidth);
        placed += GenerateVein(canvas, x, h - chunkBottom, z, random);
    }
    return placed;
}

std::int64_t OreGenerator::GenerateVein(DecorationCanvas& canvas, std::int32_t x, std::int32_t y,
                                        std::int32_t z, GameRandom& random) const {
    float angle = static_cast<float>(random.NextDouble()) * TwoPi;
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    float fz = static_cast<float>(z);
    float drift = 0.0f;
    std::int64_t placed = 0;
    // A fractional patchSize rounds up to whole steps: 4.5 walks 5. Size 0 places nothing but has
    // still used the draw for the angle.
    for (std::int32_t i = 0; static_cast<float>(i) < patchSize; ++i) {
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        const float dz = dy;
        // All three are drawn on every step, inside the chunk or not, so the sequence does not
        // depend on the blocks met. Separate statements also fix their order, which C++ would
        // leave open within one expression.
        const auto r1 = static_cast<float>(random.NextDouble());
        const auto r2 = static_cast<float>(random.NextDouble());
        const auto r3 = static_cast<float>(random.NextDouble());
        // The move comes before the placing, so the first cell tested is already one step from the
        // start. Height follows the same sine as z at half the rate, which keeps veins flat.
        fx += dx;
        fy += 0.5f * dy;
        fz += dz;
        std::int32_t bx = static_cast<std::int32_t>(fx);
        const std::int32_t by = static_cast<std::int32_t>(fy);
        std::int32_t bz = static_cast<std::int32_t>(fz);
        const bool inside = canvas.Contains(bx, by, bz);
        BlockType b = inside ? canvas.Get(bx, by, bz) : BlockType::Uncalculated;
        // inside stays valid after this call, since FindCaveWall only moves to cells it has probed
        // within the canvas, or not at all.
        if (i == 0 && prioritiseCaveWalls && inside) FindCaveWall(canvas, bx, by, bz, fx, fz, b);
        // A step outside the chunk or in other blocks places nothing, yet the walk continues and
        // may come back.
        if (inside && b == replacementBlock) {
            canvas.Set(bx, by, bz, ore, true);
            ++placed;
        }
        angle += drift;
        // The new drift is applied at the end of the next step, so the first two steps share one
        // direction. Half of the old drift carries over, which bends the path smoothly: from 0,
        // draws of 0.75, 0.25 and 0.5 give a quarter of Pi.
        drift = drift * 0.5f + (r1 - r2) * r3 * Pi;
    }
    return placed;
}

// replacementBlock is not set here, so the built-in ores all replace the class default, Stone.
std::vector<OreGenerator> OreTable::Defaults() {
    auto make = [](BlockType ore, std::int32_t amount, float patch, std::int32_t min, std::int32_t max,
                   bool walls) {
        OreGenerator g;
        g.ore = ore;
        g.amountToGenerate = amount;
        g.patchSize = patch;
        g.minSpawnHeight = min;
        g.maxSpawnHeight = max;
        g.prioritiseCaveWalls = walls;
        return g;
    };
    return {make(BlockType::Coal, 20, 8.0f, 5, 90, true), make(BlockType::Iron, 12, 6.0f, 5, 70, true),
            make(BlockType::Gold, 4, 5.0f, 3, 40, false), make(BlockType::Diamond, 2, 4.0f, 3, 20, false)};
}

std::vector<OreGenerator> OreTable::Load(const std::string& path) {
    std::string error;
    const auto text = AssetReader::ReadFile(path, error);
    if (!text) {
        engine::Debug::LogError(fmt::format("{}; using the built-in ores", error));
        return Defaults();
    }
    return Parse(*text, path);
}

// Falls back to the built-in list only when the document or its outer shape is unusable. A valid
// list that is empty, or whose entries all fail, returns no generators, and the world then gets no
// ore.
std::vector<OreGenerator> OreTable::Parse(std::string_view text, std::string_view fileName) {
    using nlohmann::json;
    std::string error;
    const auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document) {
        engine::Debug::LogError(fmt::format("{}; using the built-in ores", error));
        return Defaults();
    }
    const json& root = *document;
    if (!root.is_object() || !root.contains("oreGenerators") || !root["oreGenerators"].is_array()) {
        engine::Debug::LogError(fmt::format(
            "{}: expected an object with an \"oreGenerators\" list; using the built-in ores", fileName));
        return Defaults();
    }
    std::vector<std::string> errors;
    AssetReader sections(root, std::string(fileName), errors);
    sections.Accept("oreGenerators");
    sections.RejectUnknownSections();
    std::vector<OreGenerator> generators;
    const json& list = root["oreGenerators"];
    for (std::size_t k = 0; k < list.size(); ++k) {
        const json& entry = list[k];
        const bool named = entry.is_object() && entry.contains("ore") && entry["ore"].is_string();
        // Read ahead of the checks so that messages about the entry can carry its ore name.
        const std::string name = named ? entry["ore"].get<std::string>() : std::string();
        if (!entry.is_object()) {
            errors.push_back(fmt::format("{}: expected an object; entry left out",
                                         AssetReader::EntryContext(fileName, k, name)));
            continue;
        }
        AssetReader r(entry, AssetReader::EntryContext(fileName, k, name), errors, "entry left out");
        OreGenerator g;
        r.Enum("ore", g.ore, ParseBlockType, true);
        r.Enum("replacementBlock", g.replacementBlock, ParseBlockType);
        r.Number("amountToGenerate", g.amountToGenerate, 0, 1000);
        r.Number("patchSize", g.patchSize, 0.0f, 1000.0f);
        r.Number("minSpawnHeight", g.minSpawnHeight, 0, 100000);
        r.Number("maxSpawnHeight", g.maxSpawnHeight, 0, 100000);
        r.Bool("prioritiseCaveWalls", g.prioritiseCaveWalls);
        // A reversed band in the file is an error here, although NormaliseBand would swap one set
        // in code. Equal heights pass and are widened there later.
        if (g.minSpawnHeight > g.maxSpawnHeight) r.Error("minSpawnHeight", "is above maxSpawnHeight");
        r.RejectUnknownKeys();
        if (!r.failed()) generators.push_back(g);
    }
    for (const std::string& line : errors) engine::Debug::LogError(line);
    return generators;
}

}  // namespace Kestrovan::Generators
