// Icon progress bars: placement, rounding, masking, the split bar's segments, and the mended
// faults (container first, unchanged writes, icon pitch, an empty range, the split setup).
#include "engine/ui/Mask.h"
#include "framework/widgets/SplitIconProgressBar.h"
#include "ui/TransitionSupport.h"

#include <cmath>

namespace {

using OrvendaFramework::IconProgressBar;
using OrvendaFramework::SplitIconProgressBar;
using OrvendaFramework::SplitSprite;
using TransitionalObjects::TransitionState;
using uitest::UiTest;

// The sprite's rect covers the whole texture, so an icon made from it is exactly `side` pixels
// wide; the expected pitches below (16 plus the padding) count on that.
engine::Sprite Square(float side) {
    auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(side), static_cast<int>(side));
    return engine::Sprite::Create(texture, {0, 0, side, side});
}

class ProgressBars : public UiTest {
protected:
    // Start builds the icons from the fields, so they are filled in between AddComponent and the
    // first Step. An icon count or a padding changed after that has to go through SetMaxIcons or
    // SetPadding, as the later tests do.
    IconProgressBar& Bar(int icons, float padding) {
        auto& rt = Rect("bar", {0, 0});
        rt.SetPivot({0, 0.5f});
        auto& bar = rt.gameObject().AddComponent<IconProgressBar>();
        bar.maxIcons = icons;
        bar.backingImage = Square(16);
        bar.mainImage = Square(16);
        bar.padding = padding;
        Step();  // Start builds it
        return bar;
    }
};

TEST_F(ProgressBars, IconsAreMadeInsideTheMaskAndSitAtTheIconPitch) {
    auto& bar = Bar(10, 4);
    ASSERT_NE(bar.mainImageContainer, nullptr);
    EXPECT_TRUE(bar.mainImageContainer->gameObject().GetComponent<engine::Mask>());
    for (auto* icon : bar.mainImages)
        EXPECT_EQ(icon->transform().parent(), &bar.mainImageContainer->transform());
    // Later siblings draw over earlier ones, so the mask has to be the last child for the filled
    // icons to cover the backings.
    EXPECT_EQ(bar.barRect->transform().GetChild(bar.barRect->transform().childCount() - 1).gameObject().name,
              "Image Mask");
    bar.maxValue = 20;
    bar.SetCurrentValue(7);
    Step();
    // Icons 20 px apart (16 + 4), as the mask slides: 3.5 of the 10 icons show.
    const float left = bar.barRect->GetWorldCorners()[0].x;
    EXPECT_NEAR(bar.backings[1]->transform().position().x - bar.backings[0]->transform().position().x, 20,
                1e-3f);
    // The first icon's centre lies half a pitch from the bar's left edge: 20 / 2 = 10.
    EXPECT_NEAR(bar.backings[0]->transform().position().x, left + 10, 1e-3f);
    // At 7 of 20 the fill is 0.35, so the container slides left by the unfilled 0.65 of the 200 px
    // bar, to -130.
    EXPECT_NEAR(bar.mainImageContainer->transform().localPosition().x, -20 * (1 - 7.0f / 20) * 10, 1e-3f);
    // The container has moved 130 px, yet the icons inside it must still lie over their backings:
    // they are shifted back by the same amount, and just the mask's edge appears to travel.
    EXPECT_EQ(bar.mainImages[3]->transform().position(), bar.backings[3]->transform().position());
}

TEST_F(ProgressBars, WholeNumbersRoundHalfToEven) {
    auto& bar = Bar(10, 0);
    bar.maxValue = 10;
    // Pairs of written value and rounded value. The two ties show the rule, 2.5 going down to 2
    // and 3.5 up to 4. A negative value is not clamped: -2.5 becomes -2, which puts the container
    // at -16 x 1.2 x 10 = -192, beyond the fully empty -160.
    const float cases[][2] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {7.6f, 8}};
    for (const auto& c : cases) {
        bar.SetCurrentValue(c[0]);
        // Called directly, so the position can be read at once without a frame passing between the
        // cases.
        bar.UpdateAnimation();
        EXPECT_NEAR(bar.mainImageContainer->transform().localPosition().x, -16 * (1 - c[1] / 10) * 10, 1e-3f)
            << c[0];
    }
}

TEST_F(ProgressBars, AnUnchangedWriteKeepsAPendingUpdate) {
    auto& bar = Bar(5, 0);
    bar.SetPadding(2);  // sets needsUpdate
    ASSERT_TRUE(bar.needsUpdate);
    // Writing the value the bar already holds must leave the flag from SetPadding alone; clearing
    // it here would lose the new padding.
    bar.SetCurrentValue(bar.CurrentValue());
    EXPECT_TRUE(bar.needsUpdate);
    Step();
    EXPECT_FALSE(bar.needsUpdate);
}

TEST_F(ProgressBars, FewerIconsHideTheRestAndMoreShowThemAgain) {
    auto& bar = Bar(10, 0);
    // The pointer is kept to show at the end that the same icon comes back and no new one is made
    // in its place.
    auto* eighth = bar.mainImages[7];
    bar.SetMaxIcons(5);
    EXPECT_FALSE(eighth->activeSelf());
    // Shrinking hides icons and destroys none, so the lists keep their length of 10 and must not
    // be taken for the number of visible icons.
    EXPECT_EQ(bar.backings.size(), 10u);
    bar.SetMaxIcons(8);
    EXPECT_TRUE(eighth->activeSelf());
    EXPECT_EQ(bar.mainImages[7], eighth);
}

class SplitBars : public UiTest {
protected:
    // A split sprite template of two segments.
    SplitSprite& Template() {
        auto& go = engine::GameObject::Create("split");
        // The template stays inactive for good; what the tests examine are the bar's own sprites
        // in splitSprites.
        go.SetActive(false);
        auto& sprite = go.AddComponent<SplitSprite>();
        for (int k = 0; k < 2; ++k) {
            auto& seg = engine::GameObject::Create("segment", &go.transform());
            auto& object = seg.AddComponent<TransitionalObjects::TransitionalObject>();
            auto& probe = seg.AddComponent<uitest::Probe>();
            // The link is needed in both directions: the object drives the probe through
            // transitions, and the probe knows its object through parent.
            probe.parent = &object;
            object.transitions = {&probe};
            sprite.segments.push_back(&object);
        }
        return sprite;
    }
    SplitIconProgressBar& Bar(int icons) {
        auto& rt = Rect("split bar", {0, 0});
        auto& bar = rt.gameObject().AddComponent<SplitIconProgressBar>();
        bar.maxIcons = icons;
        bar.backingImage = Square(16);
        bar.splitSpriteTemplate = &Template();
        Step();
        Step();  // the split sprites made at the bar's start-up have started too
        return bar;
    }
};

TEST_F(SplitBars, BuildWithoutAMainImageAndLightSegmentsInTurn) {
    auto& bar = Bar(2);
    ASSERT_EQ(bar.splitSprites.size(), 2u);  // no main image needed
    EXPECT_EQ(bar.mainImageContainer, nullptr);
    bar.maxValue = 2;
    bar.delayBetweenSegments = 0.1f;
    bar.SetCurrentValue(1.0f);  // half: the first sprite full, the second at 0.0001
    auto* first = bar.splitSprites[0];
    // Segment k waits k x 0.1 s, so the first starts at once and the second 0.1 s later.
    for (int k = 0; k < 2; ++k) {
        EXPECT_NE(first->segments[static_cast<size_t>(k)]->State(), TransitionState::Finished) << k;
        EXPECT_FLOAT_EQ(first->segments[static_cast<size_t>(k)]->transitions[0]->delay,
                        0.1f * static_cast<float>(k));
    }
    for (auto* seg : bar.splitSprites[1]->segments) EXPECT_EQ(seg->State(), TransitionState::Finished);
    // 60 steps of 0.02 s make 1.2 s, well past the longest delay of 0.1 s, so both segments have
    // begun their transition before the value drops.
    Step(0.02f, 60);
    bar.SetCurrentValue(0.0f);
    // The last segment goes first: fade-out delays (s - 1 - k) x delay.
    EXPECT_FLOAT_EQ(first->segments[0]->transitions[0]->fadeOutDelay, 0.1f);
    // With two segments, the first waits (2 - 1 - 0) x 0.1 = 0.1 s and the second (2 - 1 - 1) x
    // 0.1 = 0 s.
    EXPECT_FLOAT_EQ(first->segments[1]->transitions[0]->fadeOutDelay, 0.0f);
}

TEST_F(SplitBars, AnEmptyRangeDrivesNothing) {
    auto& bar = Bar(2);
    bar.maxValue = 0;
    bar.SetCurrentValue(1.0f);
    for (auto* s : bar.splitSprites)
        for (auto* seg : s->segments) {
            // Dividing 1 by a range of 0 gives infinity, and infinity times 0 gives NaN. A delay
            // of NaN fails every comparison with the clock, so both the state and the delay are
            // checked.
            EXPECT_EQ(seg->State(), TransitionState::Finished);
            EXPECT_FALSE(std::isnan(seg->transitions[0]->delay));
        }
}

}  // namespace
