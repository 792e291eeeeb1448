/*
 * Checks cave and ravine carving from the settings down to single marked cells. Most cases hand a
 * settings object, a world shape and a seed to CaveRegionBuilder, then judge the region mask it
 * builds by cell count, height range or hash. The marker and cavern cases go round the builder and
 * draw through a CaveMarker into a mask of their own. The settings cases pin the defaults and the
 * repairs made by SanitiseCaveSettings. A build ended by its stop check gives a null mask, while a
 * build that finds nothing to carve gives an empty one.
 */
#include "generation/caves/CaveRegionBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "fixtures/TestTerrain.h"
#include "generation/caves/CaveCarver.h"
#include "generation/caves/CaveMarker.h"
#include "generation/caves/RavineCarver.h"

namespace Kestrovan {
namespace {

using KestrovanTest::ShortCaves;
using KestrovanTest::SmallCaveShape;

// Starts inverted, so the first marked cell replaces both ends. An empty mask leaves it at 1 << 30
// and -1, which passes a check that the lowest cell lies above bedrock and the highest below a
// ceiling, so a caller must also assert that some cell is set.
struct HeightRange {
    std::int32_t lowest = 1 << 30;
    std::int32_t highest = -1;
};

// Looks at every cell rather than stopping at the first hit, since both ends are wanted. The mask
// is square in plan, so Width() bounds x and z alike.
HeightRange MarkedHeights(const CaveMask& mask) {
    HeightRange range;
    for (std::int32_t y = 0; y < mask.Height(); ++y)
        for (std::int32_t z = 0; z < mask.Width(); ++z)
            for (std::int32_t x = 0; x < mask.Width(); ++x)
                if (mask.Get(x, y, z)) {
                    range.lowest = std::min(range.lowest, y);
                    range.highest = std::max(range.highest, y);
                }
    return range;
}

TEST(CaveSettings, DefaultsAreTheDecoratorsAuthoredStartValues) {
    const CaveSettings s;
    EXPECT_TRUE(s.cavesEnabled);
    EXPECT_EQ(s.caveSpawnChance, 90);
    EXPECT_EQ(s.cavesMinSpawnHeight, 5);
    EXPECT_FLOAT_EQ(s.cavesMinWidth, 1.5f);
    EXPECT_FLOAT_EQ(s.cavesMaxWidth, 4.0f);
    EXPECT_EQ(s.thickerCaveChance, 10);
    EXPECT_EQ(s.thickerCavesMaxScale, 4);
    EXPECT_EQ(s.cavesMinLength, 90);
    EXPECT_EQ(s.cavesMaxLength, 120);
    EXPECT_EQ(s.caveLowerDecayChance, 6);
    EXPECT_FLOAT_EQ(s.cavesLowDepthDecay, 0.9f);
    EXPECT_FLOAT_EQ(s.cavesNormalDepthDecay, 0.7f);
    EXPECT_FLOAT_EQ(s.cavesDirectionDeviation, 4.0f);
    EXPECT_FLOAT_EQ(s.caveDirectionDeviationStrength, 0.1f);
    EXPECT_FLOAT_EQ(s.cavesDirectionDeviationDecay, 0.75f);
    EXPECT_FLOAT_EQ(s.cavesDepthRange, 0.0f);
    EXPECT_FLOAT_EQ(s.cavesDepthDeviationSmoothing, 0.9f);
    EXPECT_FLOAT_EQ(s.cavesDepthScale, 1.0f);
    EXPECT_TRUE(s.enableCaverns);
    EXPECT_EQ(s.cavernSpawnChance, 4);
    EXPECT_EQ(s.cavernMinWidth, 1);
    EXPECT_EQ(s.cavernMaxWidth, 6);
    EXPECT_TRUE(s.ravinesEnabled);
    EXPECT_EQ(s.ravineSpawnChance, 50);
    EXPECT_DOUBLE_EQ(s.ravineMinWidth, 1.5);
    EXPECT_DOUBLE_EQ(s.ravineMaxWidth, 4.0);
    EXPECT_DOUBLE_EQ(s.ravineHeightRatio, 3.0);
    EXPECT_FLOAT_EQ(s.ravineWidthDeviation, 0.25f);
    EXPECT_FLOAT_EQ(s.ravineHeightDeviation, 2.0f);
    EXPECT_FLOAT_EQ(s.ravineDirectionDeviation, 4.0f);
    EXPECT_EQ(s.ravineDirectionSmoothing, 15);
    EXPECT_EQ(s.ravineMinLength, 90);
    EXPECT_EQ(s.ravineMaxLength, 120);
    // Three points on the diagonal pin these curves as straight lines. An eased curve can share
    // both ends with a line but not the quarter point: smoothstep, for one, gives about 0.16 at
    // 0.25.
    for (const auto* curve : {&s.cavernWidthCurve, &s.ravineWidthCurve, &s.ravineLengthCurve}) {
        EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(curve->Evaluate(0.25f), 0.25f);
        EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 1.0f);
    }
    const CaveWorldShape shape;
    // The derived sizes are pinned too: 384 is 24 chunks of 16 blocks. A change to one default can
    // shift them without touching the fields above.
    EXPECT_EQ(shape.TotalWorldHeight(), 98);
    EXPECT_EQ(shape.cavesLevel, 70);
    EXPECT_EQ(shape.RegionWidth(), 384);
}

TEST(CaveCarving, DefaultWorldTunnelsStayBetweenBedrockAndCavesLevelRavinesAboveBedrock) {
    CaveWorldShape shape;  // defaults: 16-wide chunks, 24-chunk regions, terrain below 98
    CaveSettings tunnels;
    // Each settings object switches one kind off, because a mask does not tell which kind marked a
    // cell and the two kinds keep to different height limits.
    tunnels.ravinesEnabled = false;
    CaveSettings ravines;
    ravines.cavesEnabled = false;

    const auto tunnelMask = CaveRegionBuilder(tunnels, shape, 2024).Build({0, 0, 0});
    ASSERT_TRUE(tunnelMask);
    const HeightRange tunnelHeights = MarkedHeights(*tunnelMask);
    // Without this an empty mask would satisfy both height checks below.
    ASSERT_GT(tunnelMask->CountSet(), 0U);
    EXPECT_GT(tunnelHeights.lowest, shape.maxBedrockLevel);
    EXPECT_LT(tunnelHeights.highest, shape.cavesLevel);

    const auto ravineMask = CaveRegionBuilder(ravines, shape, 2024).Build({0, 0, 0});
    ASSERT_TRUE(ravineMask);
    const HeightRange ravineHeights = MarkedHeights(*ravineMask);
    ASSERT_GT(ravineMask->CountSet(), 0U);
    // Ravines may touch the bedrock level itself, while tunnels must stay strictly above it, hence
    // GE here and GT for the tunnels.
    EXPECT_GE(ravineHeights.lowest, shape.maxBedrockLevel);
    EXPECT_LT(ravineHeights.highest, shape.TotalWorldHeight());
    // Ravines are not held down by cavesLevel: some of them open up towards the surface.
    EXPECT_GE(ravineHeights.highest, shape.cavesLevel);
}

TEST(CaveCarving, RegionMaskDependsOnlyOnSeedAndRegionAndIncludesTheNeighboursCaves) {
    const CaveRegionBuilder builder(ShortCaves(), SmallCaveShape(), 77);
    const BlockPosition region(3, 0, -2);
    const auto first = builder.Build(region);
    const auto again = builder.Build(region);
    ASSERT_TRUE(first && again);
    EXPECT_GT(first->CountSet(), 0U);
    EXPECT_EQ(first->Hash(), again->Hash());
    // One change at a time: first the seed with the region kept, then the region with the seed
    // kept. Either has to alter the mask.
    EXPECT_NE(CaveRegionBuilder(ShortCaves(), SmallCaveShape(), 78).Build(region)->Hash(), first->Hash());
    EXPECT_NE(builder.Build({4, 0, -2})->Hash(), first->Hash());

    // The region's own pass alone misses the cells its neighbours' caves cut into it.
    CaveMask own(SmallCaveShape().TotalWorldHeight(), SmallCaveShape().RegionWidth());
    // Source and target are the same region here, so only caves that start in it are marked. Build
    // also brings in those that start next door.
    ASSERT_TRUE(builder.CarveSourceInto(region, region, own));
    // Strictly fewer, so this needs a seed and region where some neighbour's cave does reach in. A
    // new seed or shape may have to be chosen with that in mind.
    EXPECT_LT(own.CountSet(), first->CountSet());
}

TEST(CaveCarving, TheCavesUnderEveryRegionFollowTheSeed) {
    // Region (0, 0) had the same caves for every seed: its seed was 0.
    std::vector<std::uint64_t> hashes;
    // Three seeds by three regions give nine entries, stored seed by seed. A failure that prints
    // index 4 therefore means seed 2 with region (0, 0, -1).
    for (const std::int32_t seed : {1, 2, 3})
        for (const BlockPosition& region :
             {BlockPosition(0, 0, 0), BlockPosition(0, 0, -1), BlockPosition(1, 0, 0)}) {
            const CaveRegionBuilder builder(ShortCaves(), SmallCaveShape(), seed);
            std::uint64_t hash = builder.Build(region)->Hash();
            // The pass's own generator too: two masks could both be empty.
            engine::Random random = builder.RegionRandom(region);
            // The generator is asked for its first draw, which is mixed into the mask's hash. The
            // shift keeps the lowest 20 bits of that hash as they were.
            hash ^= static_cast<std::uint64_t>(random.NextInt()) << 20;
            hashes.push_back(hash);
        }
    // Compares each pair once, 36 in all, so a clash between two regions of one seed fails just as
    // one between two seeds does.
    for (std::size_t a = 0; a < hashes.size(); ++a)
        for (std::size_t b = a + 1; b < hashes.size(); ++b) EXPECT_NE(hashes[a], hashes[b]) << a << " " << b;
}

TEST(CaveCarving, EnabledSwitchesOffMarkNothing) {
    CaveSettings none = ShortCaves();
    none.cavesEnabled = false;
    none.ravinesEnabled = false;
    const auto mask = CaveRegionBuilder(none, SmallCaveShape(), 5).Build({0, 0, 0});
    // Nothing to carve is still a finished build: the mask exists and is empty.
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->CountSet(), 0U);
}

TEST(CaveCarving, StopCheckAbandonsTheBuild) {
    // The check answers false three times and true on the fourth call. A final count of exactly 4
    // shows that the builder does not ask again once it has been told to stop.
    std::int32_t calls = 0;
    const auto mask =
        CaveRegionBuilder(ShortCaves(), SmallCaveShape(), 5).Build({0, 0, 0}, [&] { return ++calls > 3; });
    EXPECT_EQ(mask, nullptr);
    EXPECT_EQ(calls, 4);
}

TEST(CaveMarker, CellsBeyondTheSourceLandInTheNeighbourTheyReach) {
    constexpr std::int32_t width = 16;
    // Target region is the source's diagonal neighbour at -x, +z.
    CaveMask diagonal(10, width);
    // The two offsets are the target's corner in the source's coordinates, here x = -16 and z =
    // 16. A source cell loses them on its way in: x = -1 becomes -1 + 16 = 15 and z = 16 becomes
    // 0.
    CaveMarker marker(diagonal, -width, width);
    marker.MarkCave(-1, 4, width);      // -> (width - 1, 4, 0) of the diagonal region
    marker.MarkCave(0, 4, width);       // source's +z neighbour, not this one
    marker.MarkCave(-1, 4, width - 1);  // source's -x neighbour
    marker.MarkCave(-1, 10, width);     // above the mask
    EXPECT_TRUE(diagonal.Get(width - 1, 4, 0));
    EXPECT_EQ(diagonal.CountSet(), 1U);
    // In source coordinates the target covers x from -16 to -1 and z from 16 to 31. The first box
    // starts at x = -3 and reaches into it; the second starts at x = 0, one cell past its edge.
    EXPECT_TRUE(marker.Overlaps(-3, 0, width, width + 2));
    EXPECT_FALSE(marker.Overlaps(0, 4, width, width + 2));
}

TEST(CaveCarver, CavernIsOneFlatStepCentredOneBlockAlongX) {
    const CaveWorldShape shape = SmallCaveShape();
    CaveSettings settings;
    settings.cavernMinWidth = 4;
    // The second lerp end is the difference of the two widths, 12 - 4 = 8, so the radius falls
    // between 5.5 and 9.5.
    settings.cavernMaxWidth = 12;  // lerp(4, 8): radius 1.5 + 4..8
    CaveMask mask(shape.TotalWorldHeight(), shape.RegionWidth());
    CaveMarker marker(mask, 0, 0);
    engine::Random random(11);
    CaveCarver carver(settings, shape, random, marker);
    carver.CarveCavern(15.0, 20.0, 15.0);

    double sumX = 0.0, sumZ = 0.0;
    // The minimums start beyond the region's cells and the maximums below zero, so the first
    // marked cell sets all four.
    std::int32_t minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (std::int32_t y = 0; y < mask.Height(); ++y)
        for (std::int32_t z = 0; z < mask.Width(); ++z)
            for (std::int32_t x = 0; x < mask.Width(); ++x)
                if (mask.Get(x, y, z)) {
                    sumX += x;
                    sumZ += z;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
    const auto count = static_cast<double>(mask.CountSet());
    ASSERT_GT(count, 0.0);
    // The cavern is asked for at x = 15 but its cells must average 16, while z stays at 15. The
    // mean is used because it barely depends on the radius drawn.
    EXPECT_NEAR(sumX / count, 16.0, 0.6);
    EXPECT_NEAR(sumZ / count, 15.0, 0.6);
    // Vertical radius is half the horizontal one, and the floor is cut flat.
    EXPECT_LE(maxY - minY + 1, (maxX - minX + 1) / 2 + 2);
    // The largest radius is 1.5 + 8 = 9.5, so ten cells to each side of x = 16 hold whatever
    // radius the generator picks.
    EXPECT_GE(minX, 16 - 10);
    EXPECT_LE(maxX, 16 + 10);
}

TEST(CaveSettings, UnusableValuesAreLoggedAndReplaced) {
    engine::LogCapture capture;
    CaveWorldShape shape = SmallCaveShape();
    CaveSettings settings;
    settings.cavesMinLength = 50;
    settings.cavesMaxLength = 10;
    settings.ravineDirectionSmoothing = 0;
    settings.cavesMinSpawnHeight = 500;
    // One call repairs three values and returns false because it had to. The inverted length range
    // is closed by lifting the maximum from 10 to 50, and the spawn height of 500 comes down to
    // the topmost cell, one below the total height.
    EXPECT_FALSE(SanitiseCaveSettings(settings, shape));
    EXPECT_EQ(settings.cavesMaxLength, 50);
    EXPECT_EQ(settings.ravineDirectionSmoothing, 1);
    EXPECT_EQ(settings.cavesMinSpawnHeight, shape.TotalWorldHeight() - 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "ravineDirectionSmoothing = 0"));

    // Default caves outreach a tiny region: said once, then cut at the neighbouring region.
    capture.Clear();
    // Fresh default settings on the small shape. The exact count of one matters, because a warning
    // repeated for each cave or source region would flood the log.
    const auto mask = CaveRegionBuilder(CaveSettings{}, shape, 1).Build({0, 0, 0});
    EXPECT_TRUE(mask);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "blocks past their region"), 1U);
}

}  // namespace
}  // namespace Kestrovan
