#pragma once
// Tunables of the cave and ravine carvers (authored on the decorator; these are its defaults) and
// the world sizes the carving works in.
#include <cstdint>

#include "engine/core/AnimationCurve.h"

namespace Kestrovan {

struct CaveSettings {
    bool cavesEnabled = true;
    // A chunk column starts a cave when a roll of 1..99 reaches the chance: 90 gives 10 in 99.
    std::int32_t caveSpawnChance = 90;
    std::int32_t cavesMinSpawnHeight = 5;
    // cavesMinWidth is also the radius every tunnel step adds to its width.
    float cavesMinWidth = 1.5f;
    float cavesMaxWidth = 4.0f;
    engine::AnimationCurve cavernWidthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::int32_t thickerCaveChance = 10;
    std::int32_t thickerCavesMaxScale = 4;
    std::int32_t cavesMinLength = 90;
    std::int32_t cavesMaxLength = 120;
    std::int32_t caveLowerDecayChance = 6;
    float cavesLowDepthDecay = 0.9f;
    float cavesNormalDepthDecay = 0.7f;
    float cavesDirectionDeviation = 4.0f;
    float caveDirectionDeviationStrength = 0.1f;
    float cavesDirectionDeviationDecay = 0.75f;
    float cavesDepthRange = 0.0f;
    float cavesDepthDeviationSmoothing = 0.9f;
    float cavesDepthScale = 1.0f;
    bool enableCaverns = true;
    std::int32_t cavernSpawnChance = 4;
    std::int32_t cavernMinWidth = 1;
    std::int32_t cavernMaxWidth = 6;

    bool ravinesEnabled = true;
    std::int32_t ravineSpawnChance = 50;
    double ravineMinWidth = 1.5;
    double ravineMaxWidth = 4.0;
    engine::AnimationCurve ravineWidthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve ravineLengthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    double ravineHeightRatio = 3.0;
    float ravineWidthDeviation = 0.25f;
    float ravineHeightDeviation = 2.0f;
    float ravineDirectionDeviation = 4.0f;
    std::int32_t ravineDirectionSmoothing = 15;
    std::int32_t ravineMinLength = 90;
    std::int32_t ravineMaxLength = 120;
};

// World sizes and levels the carvers need; copied from the chunk manager, region data and world
// settings when the cave map is initialised.
struct CaveWorldShape {
    std::int32_t chunkWidth = 16;
    std::int32_t chunkHeight = 128;
    std::int32_t regionSize = 24;
    std::int32_t seaLevel = 86;
    std::int32_t maxTerrainHeight = 12;
    std::int32_t maxBedrockLevel = 3;
    // Tunnels and caverns stay below this height; ravines may open up to the surface.
    std::int32_t cavesLevel = 70;

    constexpr std::int32_t RegionWidth() const { return chunkWidth * regionSize; }
    // Height of a cave mask: every block that terrain generation fills.
    constexpr std::int32_t TotalWorldHeight() const { return seaLevel + maxTerrainHeight; }
};

// Replaces values the carvers cannot work with by the nearest usable ones, logging each change.
// Returns false when something was replaced.
bool SanitiseCaveSettings(CaveSettings& settings, const CaveWorldShape& shape);
bool SanitiseCaveWorldShape(CaveWorldShape& shape);

// Farthest a cave or ravine can reach, in blocks, beyond the region that starts it.
std::int32_t MaxCaveReach(const CaveSettings& settings);

}  // namespace Kestrovan
