// Group headings fold their rows with the fade; a tab already selected does nothing.
#include <gtest/gtest.h>

#include "screens/InventoryGroupHeading.h"
#include "screens/InventoryTabUI.h"

namespace Kestrovan::Screens {
namespace {

TEST(InventoryGroupHeading, HeightFollowsTheFadeAndAClosedHeadingHidesItsRows) {
    InventoryGroupHeading heading;
    heading.headingHeight = 50.0f;
    heading.itemSlotHeight = 60.0f;
    heading.minimumHeight = 50.0f;
    heading.linkedItemRows.resize(3);
    heading.Start();
    // A single click after Start leaves expanded false, so a heading begins open and each click
    // flips it. No time passes in the test: it sets fadePercentage and fadeState by hand and lets
    // Update work from them.
    heading.ClickedHeading();
    EXPECT_FALSE(heading.expanded);
    heading.fadePercentage = 0.5f;
    heading.Update();
    // Three rows of 60 make the 180 that folds away, so a half fade gives 50 + 90 = 140.
    EXPECT_FLOAT_EQ(heading.minimumHeight, 50.0f + 0.5f * 180.0f);
    heading.fadePercentage = 0.0f;
    heading.fadeState = InventoryGroupHeading::FadeState::Finished;
    heading.Update();
    EXPECT_FLOAT_EQ(heading.minimumHeight, 50.0f);
    for (const auto& row : heading.linkedItemRows) EXPECT_FALSE(row.active);
    heading.ClickedHeading();
    heading.fadePercentage = 1.0f;
    heading.fadeState = InventoryGroupHeading::FadeState::Finished;
    heading.Update();
    for (const auto& row : heading.linkedItemRows) {
        EXPECT_TRUE(row.active);
        EXPECT_FALSE(row.onFadingLayer);
    }
}

TEST(InventoryGroupHeading, WithoutRowsOnlyItsOwnHeightChanges) {
    InventoryGroupHeading heading;
    heading.headingHeight = 40.0f;
    heading.itemSlotHeight = 60.0f;
    heading.ClickedHeading();
    // With no linked rows there is nothing to scale: 40 + 0.3 * 0 stays 40.
    heading.fadePercentage = 0.3f;
    heading.Update();
    EXPECT_FLOAT_EQ(heading.minimumHeight, 40.0f);
}

TEST(InventoryTabUI, ClickingTheSelectedTabDoesNothing) {
    // lastSelectedTab is static and shared by all tabs, so a value of 2 left by earlier code would
    // make the first click count as a repeat.
    InventoryTabUI::lastSelectedTab = -1;
    std::vector<std::int32_t> shown;
    InventoryTabUI tab;
    tab.tabIndex = 2;
    tab.showTab = [&](std::int32_t i) { shown.push_back(i); };
    tab.ClickedTab();
    tab.ClickedTab();
    EXPECT_EQ(shown, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(tab.transitionsPlayed, 1);
    EXPECT_EQ(InventoryTabUI::lastSelectedTab, 2);
}

}  // namespace
}  // namespace Kestrovan::Screens
