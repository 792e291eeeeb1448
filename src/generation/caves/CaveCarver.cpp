/*
 * Carves caves by moving an ellipsoid along a randomly turning path. StartCave draws a start
 * point, may open a cavern there, then sends off a tunnel; both run through CarveTunnel, which
 * advances the walk and hands its positions to CarveStep for marking. All draws come from one
 * shared generator, so their number and order are part of the result: adding, dropping or swapping
 * one changes the caves that follow.
 */
#include "generation/caves/CaveCarver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Mathf.h"
#include "generation/caves/CarveBox.h"

namespace Kestrovan {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// Cells below this fraction of the vertical radius stay solid: tunnels get a level floor.
constexpr double FloorCut = -0.7;
}  // namespace

void CaveCarver::StartCave(std::int32_t x, std::int32_t z) {
    const std::int32_t a = random.NextInt(shape.chunkWidth);
    const std::int32_t b = random.NextInt(shape.TotalWorldHeight() - settings.cavesMinSpawnHeight);
    const std::int32_t c = random.NextInt(shape.chunkWidth);
    const double startX = x + a;
    const double startY = settings.cavesMinSpawnHeight + b;
    const double startZ = z + c;

    if (settings.enableCaverns) {
        const std::int32_t d = random.NextInt(99);
        if (d + 1 >= settings.cavernSpawnChance) CarveCavern(startX, startY, startZ);
    }

    float width =
        engine::Mathf::Lerp(settings.cavesMinWidth, settings.cavesMaxWidth,
                            settings.cavernWidthCurve.Evaluate(static_cast<float>(random.NextDouble())));
    // Kept as separate statements because C++ leaves the order of calls inside one expression
    // open, and d2 - d3 depends on it.
    const double d1 = random.NextDouble();
    const double d2 = random.NextDouble();
    const double d3 = random.NextDouble();
    const std::int32_t f = random.NextInt(99);
    if (settings.thickerCaveChance >= f + 1) {
        const double e1 = random.NextDouble();
        const double e2 = random.NextDouble();
        // The product of two draws favours small values: 0.5 and 0.5 with a maximum scale of 4
        // give a factor of 0.25 * 3 + 1 = 1.75.
        width *= static_cast<float>(e1 * e2 * (settings.thickerCavesMaxScale - 1) + 1.0);
    }
    // cavesMinWidth comes off here because CarveTunnel adds it back to each radius. Length 0 makes
    // the tunnel draw its own.
    CarveTunnel(startX, startY, startZ, width - settings.cavesMinWidth, static_cast<float>(d1) * 2.0f * Pi,
                static_cast<float>(d2 - d3) * 2.0f * Pi, 0, 0, 1.0);
}

void CaveCarver::CarveCavern(double x, double y, double z) {
    // The upper end is the difference of the two settings, not cavernMaxWidth.
    const float width =
        engine::Mathf::Lerp(static_cast<float>(settings.cavernMinWidth),
                            static_cast<float>(settings.cavernMaxWidth - settings.cavernMinWidth),
                            settings.cavernWidthCurve.Evaluate(static_cast<float>(random.NextDouble())));
    // Start step -1 selects the single-step mode, and the ratio 0.5 makes the blob half as high as
    // it is wide.
    CarveTunnel(x, y, z, width, 0.0f, 0.0f, -1, -1, 0.5);
}

void CaveCarver::CarveTunnel(double x, double y, double z, float width, float yaw, float pitch,
                             std::int32_t startStep, std::int32_t length, double heightRatio) {
    // Branches pass on their parent's length and so skip this draw.
    if (length < 1)
        length = settings.cavesMinLength + random.NextInt(settings.cavesMaxLength - settings.cavesMinLength);

    // Each round walks one branch; a split carves the first branch by recursion and continues
    // here as the second.
    for (;;) {
        const std::int32_t b = random.NextInt(length / 2);
        const std::int32_t c = random.NextInt(99);
        const std::int32_t splitStep = b + length / 4;
        const bool single = startStep == -1;
        // A cavern takes the middle step, where the sine below peaks: length 80 gives step 40 and
        // s = 1, the full radius.
        std::int32_t i = single ? length / 2 : startStep;
        if (i >= length) return;

        const float decay = c + 1 > settings.caveLowerDecayChance ? settings.cavesNormalDepthDecay
                                                                  : settings.cavesLowDepthDecay;
        float yawChange = 0.0f;
        float pitchChange = 0.0f;
        bool split = false;

        for (;;) {
            // The radius swells from cavesMinWidth to its widest at mid-length and shrinks again.
            // A branch keeps the step count and length, so it carries on along the same curve.
            const float s = std::sin(static_cast<float>(i) * Pi / static_cast<float>(length));
            // Directions are read before yaw and pitch change, so a turn takes effect in the next
            // step's move.
            const float cy = std::cos(yaw);
            const float sp = std::sin(pitch);
            const float sy = std::sin(yaw);
            pitch = pitchChange + pitch * decay;
            yaw = yaw + yawChange * settings.caveDirectionDeviationStrength;
            // Drawn before the split and cavern exits, so each step uses four draws whichever way
            // it ends.
            const auto r1 = static_cast<float>(random.NextDouble());
            const auto r2 = static_cast<float>(random.NextDouble());
            const auto r3 = static_cast<float>(random.NextDouble());
            const auto r4 = static_cast<float>(random.NextDouble());
            x += cy;
            y += settings.cavesDepthScale * sp;
            z += sy;

            // The splitting step moves the position but marks nothing; the branches carve onward
            // from there.
            if (width > 1.0f && !single && i == splitStep) {
                split = true;
                break;
            }

            const double radius = settings.cavesMinWidth + width * s;
            CarveStep(x, y, z, radius, heightRatio * radius);

            if (single) return;  // a cavern is exactly one step
            ++i;
            // r1 - r2 is centred on zero, so turns lean to neither side, and the part kept from
            // earlier steps makes them gradual.
            yawChange = yawChange * settings.cavesDirectionDeviationDecay +
                        (r1 - r2) * r3 * settings.cavesDirectionDeviation;
            pitchChange = pitchChange * settings.cavesDepthDeviationSmoothing + r4 * settings.cavesDepthRange;
            if (i >= length) return;
        }
        if (!split) return;

        // Both branches are at most 1 wide, so neither splits again.
        const double e = random.NextDouble();
        pitch /= 3.0f;
        // The first branch finishes before e2 is drawn. It gets its position and angles by value,
        // so the second branch still leaves from the split point, heading the opposite way.
        CarveTunnel(x, y, z, static_cast<float>(e * 0.5 + 0.5), yaw - Pi / 2.0f, pitch, splitStep, length,
                    1.0);
        const double e2 = random.NextDouble();
        yaw += Pi / 2.0f;
        width = static_cast<float>(e2 * 0.5 + 0.5);
        heightRatio = 1.0;
        startStep = splitStep;
    }
}

void CaveCarver::CarveStep(double x, double y, double z, double radius, double verticalRadius) {
    CarveBox box = CarveBox::Around(x, y, z, radius, verticalRadius);
    // The lowest marked height is y0 + 1, so bedrock layers are never opened.
    box.y0 = std::max(box.y0, shape.maxBedrockLevel);
    // y1 is itself marked, unlike x1 and z1, hence the - 1 on both limits.
    box.y1 = std::min({box.y1, shape.TotalWorldHeight() - 1, shape.cavesLevel - 1});
    if (box.Flat() || box.y1 <= box.y0 || !marker.Overlaps(box.x0, box.x1, box.z0, box.z1)) return;
    // Clipping only shortens the loops; distances still use the true centre, so an ellipsoid
    // crossing the border is cut, not reshaped.
    marker.ClipX(box.x0, box.x1);
    marker.ClipZ(box.z0, box.z1);

    for (std::int32_t bx = box.x0; bx < box.x1; ++bx) {
        const double dx = (bx - x) / radius;
        for (std::int32_t bz = box.z0; bz < box.z1; ++bz) {
            const double dz = (bz - z) / radius;
            const double horizontal = dx * dx + dz * dz;
            // No height can pass in such a column: at radius 4, a cell 3 away on both axes gives
            // 0.5625 + 0.5625 = 1.125.
            if (horizontal >= 1.0) continue;
            for (std::int32_t by = box.y1; by > box.y0; --by) {
                const double dy = (by - y) / verticalRadius;
                // With a vertical radius of 10, cells 7 or more below the centre stay solid.
                if (dy > FloorCut && horizontal + dy * dy < 1.0) marker.MarkCave(bx, by, bz);
            }
        }
    }
}

}  // namespace Kestrovan
