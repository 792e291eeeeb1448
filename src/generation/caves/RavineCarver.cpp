/*
 * Walks a ravine in steps of one unit along a level, gradually turning path and cuts an upright
 * ellipse of cells around each point. StartRavine draws the start, width and heading; CarveRavine
 * draws the height profile and length and moves the point; CarveStep tests the cells and returns
 * how many it cut, which helps decide whether the walk goes on. The steps read the heightProfile
 * that their own walk filled at its start. The generator is shared, so moving, adding or skipping
 * a draw changes every draw after it.
 */
#include "generation/caves/RavineCarver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Mathf.h"
#include "generation/caves/CarveBox.h"

namespace Kestrovan {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
}

// The profile gets one entry per world row, and at least one. The four arguments are held by
// reference, so they must outlive the carver.
RavineCarver::RavineCarver(const CaveSettings& settings, const CaveWorldShape& shape, engine::Random& random,
                           CaveMarker& marker)
    : heightProfile(static_cast<std::size_t>(std::max(shape.TotalWorldHeight(), 1)), 1.0f),
      settings(settings),
      shape(shape),
      random(random),
      marker(marker) {}

void RavineCarver::StartRavine(std::int32_t x, std::int32_t z) {
    const std::int32_t a = random.NextInt(shape.chunkWidth);
    const std::int32_t b = random.NextInt(shape.chunkWidth);
    const float t = settings.ravineWidthCurve.Evaluate(random.NextFloat());
    const std::int32_t height = random.NextInt(shape.chunkHeight);
    const float yaw = random.NextFloat() * 2.0f * Pi;
    // Only the part above the minimum is passed, since each step adds the minimum back: limits of
    // 2 and 10 with t at 0.5 pass 4, which gives a base of 6 at the middle.
    CarveRavine(x + a, height, z + b,
                t * static_cast<float>(settings.ravineMaxWidth - settings.ravineMinWidth), yaw);
}

void RavineCarver::CarveRavine(double x, double y, double z, float width, float yaw) {
    // Runs of heights share one widening factor between 1 and 4.
    float factor = 1.0f;
    for (std::size_t i = 0; i < heightProfile.size(); ++i) {
        if (i == 0 || random.NextInt(3) == 0) factor = random.NextFloat() * random.NextFloat() + 1.0f;
        heightProfile[i] = factor * factor;
    }

    const auto length = static_cast<std::int32_t>(engine::Mathf::Lerp(
        static_cast<float>(settings.ravineMinLength), static_cast<float>(settings.ravineMaxLength),
        settings.ravineLengthCurve.Evaluate(random.NextFloat())));
    if (length < 1) return;

    float yawChange = 0.0f;
    std::int32_t carvedLastStep = 0;
    bool carvedAny = false;
    for (std::int32_t j = 0;;) {
        // Half a sine wave over the length: 0 at the first step and 1 at the middle, so the ravine
        // tapers towards both ends.
        const double s = std::sin(static_cast<float>(j) * Pi / static_cast<float>(length));
        const float q1 = random.NextFloat();
        const float q2 = random.NextFloat();
        const float cy = std::cos(yaw);
        const float sy = std::sin(yaw);
        const float q3 = random.NextFloat();
        const float q4 = random.NextFloat();
        const float q5 = random.NextFloat();

        x += cy;
        const double base = settings.ravineMinWidth + width * s;
        const double radius =
            base * (1.0 - settings.ravineWidthDeviation + settings.ravineWidthDeviation * q1);
        const double verticalRadius =
            settings.ravineHeightRatio * base *
            (1.0 - settings.ravineHeightDeviation + q2 * settings.ravineHeightDeviation);
        z += sy;

        // Past its middle, a ravine that has left the ground it can cut stops.
        if (j > length / 2 && carvedAny && carvedLastStep == 0) return;

        carvedLastStep = CarveStep(x, y, z, radius, verticalRadius);
        carvedAny = carvedAny || carvedLastStep > 0;

        ++j;
        // The turn is applied before it is renewed, so the first two steps share a heading. Half
        // of the old turn carries over, which bends the path gradually.
        yaw += yawChange / static_cast<float>(settings.ravineDirectionSmoothing);
        yawChange = yawChange * 0.5f + (q3 - q4) * q5 * settings.ravineDirectionDeviation;
        if (j >= length) return;
    }
}

std::int32_t RavineCarver::CarveStep(double x, double y, double z, double radius, double verticalRadius) {
    CarveBox box = CarveBox::Around(x, y, z, radius, verticalRadius);
    const auto profileLength = static_cast<std::int32_t>(heightProfile.size());
    box.y0 = std::max({box.y0, shape.maxBedrockLevel, 0});
    // Rows index heightProfile, so the range is clamped to it. y1 is exclusive: with 256 entries
    // the highest row tested is 254.
    box.y1 = std::min(box.y1, profileLength - 1);
    if (box.Flat() || box.y0 >= box.y1) return 0;

    // Cells outside the target region are only counted, never marked, and a step that misses the
    // target entirely only needs to know whether it cuts anything at all.
    const bool countOnly = !marker.Overlaps(box.x0, box.x1, box.z0, box.z1);
    std::int32_t carved = 0;
    for (std::int32_t bx = box.x0; bx < box.x1; ++bx) {
        const double dx = (bx - x) / radius;
        for (std::int32_t bz = box.z0; bz < box.z1; ++bz) {
            const double dz = (bz - z) / radius;
            const double horizontal = dx * dx + dz * dz;
            if (horizontal >= 1.0) continue;
            for (std::int32_t by = box.y0; by < box.y1; ++by) {
                const double dy = (by - y) / verticalRadius;
                // The profile factor scales up the horizontal distance: at 4, a cell level with
                // the centre is cut only within half the radius.
                if (dy * dy / settings.ravineHeightRatio +
                        horizontal * heightProfile[static_cast<std::size_t>(by)] <
                    1.0) {
                    if (countOnly) return 1;
                    marker.MarkCave(bx, by, bz);
                    ++carved;
                }
            }
        }
    }
    return carved;
}

}  // namespace Kestrovan
