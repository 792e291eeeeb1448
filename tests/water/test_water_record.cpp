/*
 * Tests the bookkeeping of a single water cell, which holds a height for each key that feeds it
 * and shows the largest. AddFeed reports whether anything changed; DrainFeed returns whether water
 * is left and whether the key was dropped. Sources refuse both.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "water/WaterRecord.h"

namespace Kestrovan {
namespace {

TEST(WaterRecord, FeedsRiseOnlyAndSourcesNeverChange) {
    WaterRecord record;
    EXPECT_TRUE(record.AddFeed(7, 0.333));
    EXPECT_FALSE(record.AddFeed(7, 0.1));
    EXPECT_TRUE(record.AddFeed(7, 0.667));
    EXPECT_TRUE(record.AddFeed(9, 0.01));
    EXPECT_DOUBLE_EQ(record.GetHeight(), 0.667);

    WaterRecord source;
    source.isSource = true;
    source.heights = {1.0};
    EXPECT_FALSE(source.AddFeed(7, 0.5));
    EXPECT_EQ(source.DrainFeed(7), std::make_pair(false, false));
}

TEST(WaterRecord, DrainingLowersByAThirdAndRemovesNearZero) {
    struct Case {
        double height;
        bool stillWater, removed;
    };
    // Removal needs a remainder close to zero, not merely a low one: 0.01 drops to about -0.323
    // and stays, while 0.343332 leaves 0.009999 and goes.
    const Case cases[] = {
        {1.0, true, false},       // 0.667 left
        {0.333334, false, true},  // about 0 left: gone with its key
        {0.01, true, false},      // falls below zero: still water
        {-1.0, false, true},      // falling water empties at once
        {0.343332, false, true},  // 0.009999 left, inside the removal band
    };
    for (const Case& c : cases) {
        WaterRecord record;
        record.AddFeed(3, c.height);
        EXPECT_EQ(record.DrainFeed(3), std::make_pair(c.stillWater, c.removed)) << c.height;
        EXPECT_EQ(record.IsFedBy(3), !c.removed) << c.height;
        EXPECT_EQ(record.DrainFeed(4), std::make_pair(false, false)) << "a key that never fed it";
    }
}

}  // namespace
}  // namespace Kestrovan
