/*
 * Brings cave settings and world sizes into the range the carvers can handle, and bounds how far a
 * cave can run. The shape has to be corrected before the settings, whose height check depends on
 * it. MaxCaveReach is meant for settings that have already been corrected.
 */
#include "generation/caves/CaveSettings.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace Kestrovan {

namespace {

template <class T>
bool Replace(T& value, T fallback, std::string_view name, std::string_view rule) {
    // Logged before the assignment so that the message shows the rejected value. The constant
    // false lets callers replace a value and clear `ok` in one statement.
    engine::Debug::LogWarning(fmt::format("Cave setting {} = {} {}; using {}", name, value, rule, fallback));
    value = fallback;
    return false;
}

}  // namespace

bool SanitiseCaveWorldShape(CaveWorldShape& shape) {
    bool ok = true;
    if (shape.chunkWidth < 1) ok = Replace(shape.chunkWidth, 16, "chunkWidth", "must be at least 1");
    if (shape.chunkHeight < 1) ok = Replace(shape.chunkHeight, 128, "chunkHeight", "must be at least 1");
    if (shape.regionSize < 1) ok = Replace(shape.regionSize, 24, "regionSize", "must be at least 1");
    if (shape.maxBedrockLevel < 0)
        ok = Replace(shape.maxBedrockLevel, 0, "maxBedrockLevel", "must not be negative");
    if (shape.TotalWorldHeight() < 1) {
        // Gives a total of exactly 1: with seaLevel 86 and maxTerrainHeight -90 the total is -4,
        // and the replacement -85 brings it to 1.
        ok = Replace(shape.maxTerrainHeight, 1 - shape.seaLevel, "maxTerrainHeight",
                     "leaves no terrain height above 0");
    }
    return ok;
}

bool SanitiseCaveSettings(CaveSettings& settings, const CaveWorldShape& shape) {
    bool ok = true;
    const std::int32_t height = shape.TotalWorldHeight();
    if (settings.cavesMinSpawnHeight < 0 || settings.cavesMinSpawnHeight >= height) {
        // std::clamp needs height - 1 to be at least 0, which the corrected shape guarantees. At
        // height 98, a value of 120 becomes 97.
        ok = Replace(settings.cavesMinSpawnHeight, std::clamp(settings.cavesMinSpawnHeight, 0, height - 1),
                     "cavesMinSpawnHeight", "must lie inside the terrain height");
    }
    if (settings.cavesMaxLength < settings.cavesMinLength) {
        ok = Replace(settings.cavesMaxLength, settings.cavesMinLength, "cavesMaxLength",
                     "is below cavesMinLength");
    }
    if (settings.cavesMinLength < 1)
        ok = Replace(settings.cavesMinLength, 1, "cavesMinLength", "must be at least 1");
    // Raising the minimum can overtake the maximum again: 0 and 0 pass the first check, the
    // minimum becomes 1, and this lifts the maximum to match.
    if (settings.cavesMaxLength < settings.cavesMinLength) settings.cavesMaxLength = settings.cavesMinLength;
    if (settings.thickerCavesMaxScale < 1) {
        ok = Replace(settings.thickerCavesMaxScale, 1, "thickerCavesMaxScale", "must be at least 1");
    }
    if (settings.ravineDirectionSmoothing < 1) {
        ok = Replace(settings.ravineDirectionSmoothing, 1, "ravineDirectionSmoothing", "must be at least 1");
    }
    // Written as a negation so that NaN is replaced as well.
    if (!(settings.ravineHeightRatio > 0.0)) {
        ok = Replace(settings.ravineHeightRatio, 3.0, "ravineHeightRatio", "must be above 0");
    }
    return ok;
}

std::int32_t MaxCaveReach(const CaveSettings& settings) {
    // A walk moves at most one block per step on each axis; add the widest radius it can carve.
    const float tunnelRadius = std::max(settings.cavesMinWidth, settings.cavesMaxWidth) *
                               static_cast<float>(std::max(settings.thickerCavesMaxScale, 1));
    // The defaults give 1.5 + max(1, 6 - 1) = 6.5, less than the tunnel radius of 4 * 4 = 16, so
    // tunnels reach 120 + 16 = 136 blocks.
    const float cavernRadius =
        settings.cavesMinWidth +
        static_cast<float>(
            std::max(settings.cavernMinWidth, settings.cavernMaxWidth - settings.cavernMinWidth));
    const double tunnel =
        std::max(settings.cavesMaxLength, settings.cavesMinLength) + std::max(tunnelRadius, cavernRadius);
    const double ravineWidth =
        std::abs(settings.ravineMaxWidth - settings.ravineMinWidth) + settings.ravineMinWidth;
    // The defaults give 120 + 4 * 1.25 = 125.
    const double ravine = std::max(settings.ravineMaxLength, settings.ravineMinLength) +
                          ravineWidth * (1.0 + std::abs(settings.ravineWidthDeviation));
    // Rounded up with one spare block: the defaults yield 137, well inside a 384-block region.
    return static_cast<std::int32_t>(std::ceil(std::max(tunnel, ravine))) + 1;
}

}  // namespace Kestrovan
