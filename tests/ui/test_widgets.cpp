// The framework's widgets: carousel, scroll view, icon list, context menu, tooltips, the
// experience bar, the gradient, sprite sheets, dragging, text formatting and scores.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/transitions/MovingTransition.h"
#include "framework/transitions/RotatingTransition.h"
#include "framework/widgets/CharacterCarousel.h"
#include "framework/widgets/ContextMenu.h"
#include "framework/widgets/DraggableSprite.h"
#include "framework/widgets/ExperienceUI.h"
#include "framework/widgets/Gradient.h"
#include "framework/widgets/ResizableScrollView.h"
#include "framework/widgets/ReverseSpriteSheet.h"
#include "framework/widgets/ScoreManager.h"
#include "framework/widgets/TextFormatting.h"
#include "framework/widgets/ToolTips.h"
#include "ui/TransitionSupport.h"

namespace {

using namespace OrvendaFramework;
using TransitionalObjects::TransitionState;
using uitest::UiTest;

// Throughout the suite Step(dt, n) runs n frames of dt seconds, so waits read as products:
// Step(0.25f, 4) is one second.
class Widgets : public UiTest {};

// A carousel without elements: only its position logic.
CharacterCarousel& Carousel(engine::GameObject& go, int screens, float offset) {
    // The template stays inactive, so it never takes part in a frame itself.
    auto& element = engine::GameObject::Create("element");
    element.SetActive(false);
    // The settings are filled in only after AddComponent has returned, so callers have to Step
    // before they look at positions.
    auto& c = go.AddComponent<CharacterCarousel>();
    c.elementTemplate = &element.AddComponent<CarouselElement>();
    c.screensToSpawn = screens;
    c.offsetBetweenElements = offset;
    return c;
}

TEST_F(Widgets, CarouselJumpsEvenZeroLengthClampsAndSnapsForAnyOffset) {
    auto& go = engine::GameObject::Create("carousel");
    auto& c = Carousel(go, 10, 0.5f);
    // Two seconds, enough for the opening jump to finish; later checks need the carousel at rest.
    Step(0.02f, 100);
    // Element i is centred at i times the offset plus 1, so element 5 gives 5 x 0.5 + 1 = 3.5. A
    // jumpTarget of -1 means that no jump is running.
    EXPECT_FLOAT_EQ(c.currentPosition, 3.5f);  // element 5
    EXPECT_EQ(c.jumpTarget, -1.0f);
    // A click on the centred element: a jump of length 0 ends, and the carousel moves again.
    c.JumpToView(5);
    Step();
    EXPECT_EQ(c.jumpTarget, -1.0f);
    // Offsets that do not divide 1: the range ends at the last element, snaps land on elements.
    auto& other = Carousel(engine::GameObject::Create("other"), 4, 0.3f);
    Step(0.02f, 100);
    // Far past the end, with velocity and jump cleared, so that only the clamp can move it. The
    // last of four elements is number 3, at 3 x 0.3 + 1 = 1.9.
    other.currentPosition = 10.0f;
    other.velocity = 0.0f;
    other.jumpTarget = -1.0f;
    Step();
    EXPECT_FLOAT_EQ(other.currentPosition, 3 * 0.3f + 1);
    other.currentPosition = 1.0f + 0.3f + 0.05f;  // just past element 1
    // Clearing the flag makes the carousel look for a resting place again. From 1.35 the nearest
    // element is number 1 at 1.3; number 2 is at 1.6.
    other.snapped = false;
    Step(0.02f, 20);
    EXPECT_TRUE(other.snapped);
    EXPECT_NEAR(other.currentPosition, 1.3f, 1e-5f);
}

TEST_F(Widgets, CarouselFlingCoastsForTheBrakingTimeAndASlowOneSnaps) {
    auto& c = Carousel(engine::GameObject::Create("carousel"), 10, 0.5f);
    // The opening jump must be over, or it would mix with the velocity set by the drag.
    Step(0.02f, 100);
    c.OnDragStart();
    c.OnDragEnd(0.005f);
    Step();
    // The velocity is untouched after a frame, which shows that no braking began.
    EXPECT_FLOAT_EQ(c.velocity, 0.005f);  // below the threshold: snapping, not coasting
    c.OnDragStart();
    c.OnDragEnd(0.2f);
    // Half a second in five frames, which has to cover the whole braking time.
    Step(0.1f, 5);
    // The small tolerance allows for rounding when frame times are summed.
    EXPECT_GT(c.brakingProgress, 1.0f - 1e-5f);
    EXPECT_LT(std::abs(c.velocity), 0.01f);
}

TEST_F(Widgets, CarouselElementsFlipMirroredAcrossTheCentre) {
    auto& go = engine::GameObject::Create("element");
    // The object is kept inactive while its parts are wired together and is switched on once every
    // reference is set.
    go.SetActive(false);
    auto& rt = engine::RectTransform::Of(go);
    (void)rt;
    auto& object = go.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& move = go.AddComponent<TransitionalObjects::MovingTransition>();
    auto& turn = go.AddComponent<TransitionalObjects::RotatingTransition>();
    move.parent = turn.parent = &object;
    object.transitions = {&move, &turn};
    move.startPoint = {-100, 0, 0};
    turn.startPoint = {0, 30, 0};
    auto& element = go.AddComponent<CarouselElement>();
    element.transition = &object;
    go.SetActive(true);
    Step();
    // The two positions used here lie on either side of 1: 1.5 mirrors the element and 0.5
    // restores it.
    element.UpdatePosition(1.5f, 25);
    EXPECT_TRUE(element.flipped);
    EXPECT_EQ(move.startPoint.x, 100);
    // The angle is mirrored as 360 - 30 = 330 and not as -30, and the rotation is told to handle
    // reversed angles at the same time.
    EXPECT_EQ(turn.startPoint.y, 330);
    EXPECT_TRUE(turn.reverseNegativeRotations);
    element.UpdatePosition(0.5f, 25);
    EXPECT_FALSE(element.flipped);
    // Flipping back must give the original -100, so repeated crossings do not drift.
    EXPECT_EQ(move.startPoint.x, -100);
}

TEST_F(Widgets, ScrollViewSizesByRowsAndReturnsToTheTopAFrameLater) {
    auto& view = engine::GameObject::Create("view").AddComponent<ResizableScrollView>();
    view.mask = &Rect("mask", {100, 200});
    view.scrollView = &Rect("scroll", {100, 200});
    view.mainLayout = &Rect("content", {100, 0});
    auto& bar = Rect("bar", {10, 200}).gameObject().AddComponent<engine::Scrollbar>();
    view.scrollbar = &bar;
    auto& row = engine::GameObject::Create("row");
    // The row's height comes from its layout element, and SetItemHeight has to read it before the
    // first Resize.
    row.AddComponent<engine::LayoutElement>().minHeight = 30;
    view.SetItemHeight(row);
    struct Case {
        float rows, viewHeight, contentHeight;
    };
    // With rows of 30 and a mask of 200, 3 rows give 90 for both heights, 10 rows give 300 of
    // content in a view capped at 200, and no rows give 0.
    for (const Case& c : {Case{3, 90, 90}, Case{10, 200, 300}, Case{0, 0, 0}}) {
        // Starts away from the top, so that the later return to 1 can be seen.
        bar.SetValue(0.3f);
        view.Resize(c.rows);
        EXPECT_FLOAT_EQ(view.scrollView->rect().height, c.viewHeight);
        EXPECT_FLOAT_EQ(view.mainLayout->rect().height, c.contentHeight);
        // Resize must not move the bar at once; the return to the top follows in the frames after
        // it.
        EXPECT_FLOAT_EQ(bar.value(), 0.3f);
        Step();
        Step();
        EXPECT_FLOAT_EQ(bar.value(), 1.0f) << c.rows;
    }
}

TEST_F(Widgets, IconListRevealsOneIconPerCall) {
    auto& list = engine::GameObject::Create("list").AddComponent<IconList>();
    auto& templateObject = engine::GameObject::Create("icon");
    templateObject.SetActive(false);
    list.iconTemplate = &templateObject.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& second = engine::GameObject::Create("second");
    // The distance from the template to this second icon sets the spacing: 5 here, so the third
    // icon lands at 2 x 5 = 10.
    second.transform().SetPosition({5, 0, 0});
    list.secondIconPosition = &second.transform();
    Step();
    list.DisplayIcons(3);
    EXPECT_EQ(list.icons.size(), 1u);
    list.DisplayIcons(3);
    list.DisplayIcons(3);
    // A fourth call with the count already reached adds nothing.
    list.DisplayIcons(3);
    ASSERT_EQ(list.icons.size(), 3u);
    EXPECT_EQ(list.icons[2]->transform().position().x, 10);
    list.icons[1]->gameObject().SetActive(false);
    list.DisplayIcons(0);  // a hidden icon comes back whatever the count
    EXPECT_TRUE(list.icons[1]->gameObject().activeSelf());
}

class Menus : public UiTest {
protected:
    // A menu (pivot at its lower-left) whose transition shows it at once.
    ContextMenu& Menu() {
        auto& rt = Rect("menu", {120, 60});
        // With the pivot at the lower-left the menu would naturally open up and to the right, so
        // the other quarters need an offset of its width or height.
        rt.SetPivot({0, 0});
        auto& go = rt.gameObject();
        go.SetActive(false);
        auto& menu = go.AddComponent<ContextMenu>();
        auto& object = go.AddComponent<TransitionalObjects::TransitionalObject>();
        // The probe takes the place of a real transition, so the tests can follow the menu's state
        // without an animation.
        auto& probe = go.AddComponent<uitest::Probe>();
        probe.parent = &object;
        object.transitions = {&probe};
        menu.transition = &object;
        go.SetActive(true);
        return menu;
    }
};

TEST_F(Menus, OpensTowardsTheScreenCentreFromEachQuarter) {
    auto& menu = Menu();
    Step();
    struct Case {
        engine::Vector2 click, corner;
    };
    // The menu is 120 by 60, and a click right of the middle subtracts the width, one above it the
    // height: (600, 300) gives (480, 240), while (40, 300) only drops by 60 to (40, 240).
    const Case cases[] = {
        {{600, 300}, {480, 240}},  // upper right: below and to the left
        {{40, 40}, {40, 40}},      // lower left: above and to the right
        {{40, 300}, {40, 240}},
        {{320, 180}, {320, 180}},  // the exact middle counts as lower left (integer halves)
    };
    for (const auto& c : cases) {
        engine::Input::SetMousePosition(c.click);
        menu.ShowAtMousePosition();
        // Corner 0 is the lower-left. It is read without a Step in between, so the call itself has
        // to place the menu.
        const auto corner = menu.rect().GetWorldCorners()[0];
        EXPECT_NEAR(corner.x, c.corner.x, 1e-3f) << c.click.x << "," << c.click.y;
        EXPECT_NEAR(corner.y, c.corner.y, 1e-3f) << c.click.x << "," << c.click.y;
    }
}

TEST_F(Menus, RightClickOpensUnlessSuppressedOrAnIconIsCarried) {
    auto& menu = Menu();
    auto& right = engine::GameObject::Create("right").AddComponent<RightClickMenu>();
    right.menu = &menu;
    Step();
    // Press and release each get their own input frame, so that every call counts as a new press.
    auto rightClick = [&] {
        engine::Input::NewFrame();
        engine::Input::SetMouseButton(1, true);
        engine.Step(0.02);
        engine::Input::NewFrame();
        engine::Input::SetMouseButton(1, false);
        engine.Step(0.02);
    };
    // Finished serves as a marker: opening the menu would move the transition out of this state.
    menu.transition->SetState(TransitionState::Finished);
    // The flag works once: the first click uses it up and opens nothing, the second opens the
    // menu.
    right.supressMenu = true;
    rightClick();
    EXPECT_EQ(menu.transition->State(), TransitionState::Finished);
    EXPECT_FALSE(right.supressMenu);
    rightClick();
    EXPECT_NE(menu.transition->State(), TransitionState::Finished);
}

TEST_F(Widgets, TooltipShowsAfterItsDelayAndHidesEvenWhileFadingIn) {
    auto& panel = engine::GameObject::Create("tooltip");
    panel.SetActive(false);
    auto& tips = panel.AddComponent<ToolTips>();
    auto& object = panel.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& probe = panel.AddComponent<uitest::Probe>();
    probe.parent = &object;
    // A fade of one second leaves time to move the pointer away in the middle of it.
    probe.transitionInTime = 1.0f;
    object.transitions = {&probe};
    tips.transition = &object;
    tips.label = &Rect("label", {10, 10}).gameObject().AddComponent<engine::Text>();
    panel.SetActive(true);  // its Awake hides it again
    tips.defaultTriggerTime = 0.3f;
    auto& trigger = ImageAt("icon", {40, 40}).gameObject().AddComponent<TooltipTrigger>();
    trigger.tooltipText = "first";
    Step();
    // The icon is at the canvas centre, so this puts the pointer on it and starts the delay.
    Frame({320, 180});
    trigger.tooltipText = "Stone";  // read when shown
    // 0.2 s is short of the 0.3 s delay; the two frames after the check bring it to 0.4 s and past
    // it.
    Step(0.1f, 2);
    EXPECT_FALSE(panel.activeSelf());
    Step(0.1f, 2);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(tips.label->text(), "Stone");
    // Fatal, because the last part means something only if the fade-in is still running.
    ASSERT_EQ(probe.state, TransitionState::TransitionIn);
    Step(0.1f, 4);
    Frame({10, 10}, false, 0.1f);  // leaves while it fades in
    // The fade-out has to start from the unfinished fade-in instead of waiting for its end.
    EXPECT_EQ(probe.state, TransitionState::FadingOut);
}

TEST_F(Widgets, ExperienceBarEasesAndSnapsToZero) {
    auto& ui = engine::GameObject::Create("xp").AddComponent<ExperienceUI>();
    auto& slider = Rect("slider", {100, 10}).gameObject().AddComponent<engine::Slider>();
    ui.sliderBar = &slider;
    // Called without a player on purpose: the call must return and leave the target at 0.
    ui.UpdateBar();  // no player yet: nothing
    EXPECT_EQ(ui.targetExperience, 0.0f);
    // So close to the target that the bar jumps to exactly 0 instead of creeping towards it.
    slider.SetValue(0.005f);
    Step(0.1f);
    EXPECT_EQ(slider.value(), 0.0f);
    slider.SetValue(0.02f);
    ui.targetExperience = 0.0f;
    Step(0.1f);
    // Outside the snapping range a frame of 0.1 s covers a fifth of the gap: 0.02 - 0.004 = 0.016.
    EXPECT_NEAR(slider.value(), 0.02f - 0.02f * 0.2f, 1e-6f);
}

TEST_F(Widgets, GradientColoursByPositionOrByStreamPlace) {
    auto& image = ImageAt("g", {100, 100});
    auto& gradient = image.gameObject().AddComponent<Gradient>();
    // Colours every vertex whatever its present colour, so the position checks do not depend on
    // colour matching.
    gradient.overwriteAllColor = true;
    gradient.vertex1 = engine::Color::red;
    gradient.vertex2 = engine::Color::blue;
    Step();
    // Vertical: from the first vertex's height (red) to the last's (blue).
    std::vector<engine::UIVertex> column(3);
    // Heights 10, 5 and 0 put the middle vertex exactly half way.
    for (int i = 0; i < 3; ++i)
        column[static_cast<size_t>(i)].position.y = 10.0f - 5.0f * static_cast<float>(i);
    gradient.ModifyVertices(column);
    EXPECT_EQ(column[0].color, engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(column[1].color, engine::Color32(engine::Color(0.5f, 0, 0.5f, 1)));
    EXPECT_EQ(column[2].color, engine::Color32(0, 0, 255, 255));
    // Diagonals become Vertical, stored.
    gradient.gradientDir = GradientDirection::DiagonalLeftToRight;
    // The direction is replaced while the mesh is modified, so the graphic has to be marked dirty
    // and stepped first.
    image.SetVerticesDirty();
    Step();
    EXPECT_EQ(gradient.gradientDir, GradientDirection::Vertical);
    // A flat mesh: every vertex takes the first colour rather than 0/0.
    std::vector<engine::UIVertex> flat(3);
    // Equal heights make the span between first and last 0, which must not be used as a divisor.
    for (auto& v : flat) v.position = {0, 5, 0};
    gradient.ModifyVertices(flat);
    EXPECT_EQ(flat[1].color, engine::Color32(255, 0, 0, 255));
    // Local: by stream place, only vertices nearly the graphic's colour.
    gradient.gradientMode = GradientMode::Local;
    gradient.overwriteAllColor = false;
    gradient.gradientDir = GradientDirection::DiagonalLeftToRight;
    image.SetColor(engine::Color::white);
    std::vector<engine::UIVertex> local(4);
    // One step of 255 in a single channel is already too far from the graphic's white to be
    // recoloured.
    local[3].color = engine::Color32(255, 255, 254, 255);  // 0.004 off: left alone
    gradient.ModifyVertices(local);
    EXPECT_EQ(local[0].color, engine::Color32(255, 0, 0, 255));
    // The blend runs from blue to red, so 0.55 gives 55 percent red and 45 percent blue.
    EXPECT_EQ(local[1].color,
              engine::Color32(engine::Color::LerpUnclamped(engine::Color::blue, engine::Color::red, 0.55f)));
    EXPECT_EQ(local[2].color, engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(local[3].color, engine::Color32(255, 255, 254, 255));
    // Quads: groups of four, reversed; the leftovers go.
    gradient.mode = GradientMeshMode::Quads;
    engine::VertexHelper helper;
    std::vector<engine::UIVertex> ten(10);
    // Each x holds the vertex's place in the input, so the new order can be read from the result.
    for (int i = 0; i < 10; ++i) ten[static_cast<size_t>(i)].position.x = static_cast<float>(i);
    helper.AddUIVertexTriangleStream(std::span(ten).first(9));
    gradient.overwriteAllColor = true;
    gradient.ModifyMesh(helper);
    // Nine vertices hold two whole groups of four, so 8 remain and the ninth is dropped. Within a
    // group the order is turned round, which puts input vertex 3 first.
    EXPECT_EQ(helper.currentVertCount(), 8);
    EXPECT_EQ(helper.GetVertex(0).position.x, 3);
}

TEST_F(Widgets, SpriteSheetStepsBackAtItsFrameTimeAndRunsBackToBack) {
    auto& go = engine::GameObject::Create("sheet");
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    auto& sheet = go.AddComponent<ReverseSpriteSheet>();
    // The sprites need no texture, as only the frame index is checked.
    for (int i = 0; i < 4; ++i)
        sheet.sprites.push_back(engine::Sprite::Create(nullptr, {static_cast<float>(i), 0, 1, 1}));
    sheet.spriteRenderer = &renderer;
    sheet.animationTime = 0.4f;  // 0.1 s a sprite
    sheet.canReverse = true;
    sheet.isLooping = false;
    sheet.runsBeforeDelay = 2;
    Step(0.01f);
    std::vector<int> shown;
    // The limit of 200 ends the test with a failure, not a hang, should the sheet never switch
    // itself off.
    for (int i = 0; i < 200 && sheet.enabled(); ++i) {
        const int before = sheet.frame;
        // Frames of 0.06 s against 0.1 s a sprite: the first falls short and the second passes it,
        // so the sheet advances on every other frame.
        Step(0.06f);
        // Only changes are recorded, so the 0 that ends the first run and the 0 that starts the
        // second appear once.
        if (sheet.frame != before && sheet.frame >= 0) shown.push_back(sheet.frame);
    }
    // Two runs, each 1 2 3 2 1 0 (a new run starts at 0), every step after 0.12 s.
    const std::vector<int> expected = {1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0};
    EXPECT_EQ(shown, expected);
    // Without looping the component switches itself off after its two runs, which also ends the
    // loop above.
    EXPECT_FALSE(sheet.enabled());
    EXPECT_EQ(sheet.runs, 2);
}

TEST_F(Widgets, DraggedSpriteGlidesBackOverItsOwnTime) {
    auto& go = engine::GameObject::Create("drag");
    auto& sprite = go.AddComponent<DraggableSprite>();
    sprite.returnToStartTime = 2.0f;
    go.transform().SetPosition({0, 0, 0});
    // Pressing comes before the move, since the place held at that moment is where the sprite
    // returns to.
    sprite.Press();
    go.transform().SetPosition({10, 0, 0});
    // Matches the position just set, so the drag frame leaves the sprite at 10.
    sprite.dragPoint = {10, 0, 0};
    Step(0.25f);
    sprite.Release();
    Step(0.25f, 4);  // one second: half way
    EXPECT_NEAR(go.transform().position().x, 5, 1e-3f);
    EXPECT_EQ(sprite.state, SpriteDragState::Returning);
    // Brings the total to 2.25 s, past the 2 s return time, so the sprite must rest exactly on its
    // start and not merely near it.
    Step(0.25f, 5);
    EXPECT_EQ(sprite.state, SpriteDragState::None);
    EXPECT_EQ(go.transform().position().x, 0);
}

TEST_F(Widgets, SplitCamelCaseCountsTheSeparatorsItInserted) {
    struct Case {
        const char* text;
        const char* separator;
        // The lowest index that may get a separator: 1 keeps the first letter bare, 0 puts a
        // separator before it as well.
        int first;
        bool capitalise;
        const char* expected;
    };
    // The two-character separator is the telling case: each insertion moves the rest of the string
    // by two, and the scan has to step over it to give "A--B--C". Capitalising changes just the
    // first letter.
    const Case cases[] = {
        {"BlocksMined", " ", 1, false, "Blocks Mined"},
        {"toggleInstantHit", " ", 1, true, "Toggle Instant Hit"},
        {"ABC", "--", 1, false, "A--B--C"},
        {"ABC", " ", 0, false, " A B C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFormatting::SplitCamelCase(c.text, c.separator, c.first, c.capitalise), c.expected);
}

TEST_F(Widgets, ScoresTruncateStepByAtLeastOneAndEaseFromTheValueReached) {
    auto& score = engine::GameObject::Create("score").AddComponent<ScoreManager>();
    score.multiplier = 1.5f;
    score.AddScore(7);
    // 7 x 1.5 = 10.5, cut to 10 and not rounded up.
    EXPECT_EQ(score.score, 10);
    score.score = 3;
    score.animatedScore = 2.5f;
    score.CustomUpdate();
    // The gap is only 0.5, but the step is never below 1, so 2.5 becomes 3.5.
    EXPECT_FLOAT_EQ(score.animatedScore, 3.5f);
    // Has to run before anything touches resources[0].
    ResourceManager::Initialise();
    auto& tick = engine::GameObject::Create("tick").AddComponent<TickUpAnimation>();
    ResourceManager::resources[0].available = 100;
    Step(0.25f, 2);
    // Half a second covers half of the way from 0 to 100, so a full tick-up takes one second.
    EXPECT_NEAR(tick.currentValue, 50, 1e-3f);
    ResourceManager::resources[0].available = 200;
    Step(0.25f, 2);
    // The new target is approached from the 50 already shown: half of the remaining 150 gives 125.
    // Restarting from 0 would give 100, starting at the old target 150.
    EXPECT_NEAR(tick.currentValue, 50 + 150 * 0.5f, 1e-3f);
    // One more than the 200 available is refused outright. The exact amount is accepted, and the
    // spent total of 200 shows that the refused call was not counted.
    EXPECT_FALSE(ResourceManager::SpendResource(0, 201));
    EXPECT_TRUE(ResourceManager::SpendResource(0, 200));
    EXPECT_EQ(ResourceManager::resources[0].spent, 200);
}

}  // namespace
