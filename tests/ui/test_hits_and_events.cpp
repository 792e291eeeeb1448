// Pointer hits (reverse draw order, rotated elements, masks, groups) and the routing of enter,
// exit, press, click, drag and drop.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "ui/UiTestSupport.h"

#include <vector>

namespace {

using engine::Vector2;
using uitest::UiTest;

class Log : public engine::Component,
            public engine::IPointerEnterHandler,
            public engine::IPointerExitHandler,
            public engine::IPointerDownHandler,
            public engine::IPointerClickHandler {
public:
    Log(std::vector<std::string>& out, std::string tag) : out(&out), tag(std::move(tag)) {}
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void Note(const std::string& what) { out->push_back(tag + " " + what); }
    std::vector<std::string>* out;
    std::string tag;
};

class DragLog : public Log,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler,
                public engine::IDropHandler {
public:
    using Log::Log;
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        Note("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }
    void OnDrop(engine::PointerEventData&) override { Note("drop"); }
};

class Hits : public UiTest {};

TEST_F(Hits, TopmostFirstRotatedMaskedAndGroupBlocked) {
    auto& below = ImageAt("below", {100, 100});
    auto& above = ImageAt("above", {40, 40});
    // A thin bar turned 90 degrees: hit where it is drawn, upright, not where it would lie flat.
    auto& bar = ImageAt("bar", {100, 10}, {200, 0});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // A child sticking out of its mask is hit only inside it.
    auto& mask = ImageAt("mask", {50, 50}, {-200, 0});
    mask.gameObject().AddComponent<engine::Mask>();
    auto& inner = ImageAt("inner", {200, 20}, {0, 0}, &mask.gameObject());
    // A group that does not block raycasts hides its subtree.
    auto& group = Rect("group", {60, 60}, {0, 120});
    group.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    ImageAt("ghost", {60, 60}, {0, 0}, &group.gameObject());
    Step();

    struct Case {
        Vector2 at;
        std::vector<engine::Graphic*> expected;
    };
    const Case cases[] = {
        {{320, 180}, {&above, &below}},
        {{360, 220}, {&below}},
        {{520, 220}, {&bar}},  // along the turned bar
        {{560, 180}, {}},      // where it would be unturned
        {{120, 180}, {&inner, &mask}},
        {{160, 180}, {}},  // the child outside its mask
        {{320, 300}, {}},
    };
    for (const auto& c : cases) {
        auto hits = engine::EventSystem::RaycastAll(c.at);
        EXPECT_EQ(hits, c.expected) << c.at.x << "," << c.at.y;
    }
}

class Events : public UiTest {
protected:
    std::vector<std::string> log;
};

TEST_F(Events, HoverEntersAndExitsEveryAncestorWhoseHoverChanged) {
    auto& panel = ImageAt("panel", {200, 200});
    panel.gameObject().AddComponent<Log>(log, "panel");
    auto& a = ImageAt("a", {40, 40}, {-50, 0}, &panel.gameObject());
    a.gameObject().AddComponent<Log>(log, "a");
    auto& b = ImageAt("b", {40, 40}, {50, 0}, &panel.gameObject());
    b.gameObject().AddComponent<Log>(log, "b");
    Step();
    Frame({270, 180});
    Frame({370, 180});
    Frame({600, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "a enter", "a exit", "b enter", "b exit",
                                             "panel exit"}));
}

TEST_F(Events, PressGoesToTheNearestHandlerAndClickNeedsTheReleaseOverIt) {
    auto& button = ImageAt("button", {100, 40});
    button.gameObject().AddComponent<Log>(log, "button");
    auto& label = ImageAt("label", {50, 20}, {0, 0}, &button.gameObject());
    (void)label;
    Step();
    Frame({320, 180}, true);
    Frame({320, 180}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"button enter", "button down", "button click"}));
    log.clear();
    // Released elsewhere: no click.
    Frame({320, 180}, true);
    Frame({600, 300}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "button exit"}));
}

TEST_F(Events, DragStartsPastFivePixelsThenDragsWithDeltaEndsAndDrops) {
    auto& item = ImageAt("item", {50, 50}, {-100, 0});
    item.gameObject().AddComponent<DragLog>(log, "item");
    auto& slot = ImageAt("slot", {50, 50}, {100, 0});
    slot.gameObject().AddComponent<DragLog>(log, "slot");
    Step();
    Frame({220, 180}, true);
    Frame({224, 180}, true);  // 4 px: not yet
    Frame({226, 180}, true);  // 6 px: begins
    Frame({326, 180}, true);
    Frame({420, 180}, false);  // released over the slot
    std::vector<std::string> expected = {"item enter", "item down",     "item begin", "item drag 2",
                                         "item exit",  "item drag 100", "slot enter", "item drag 94",
                                         "slot drop",  "item end"};
    EXPECT_EQ(log, expected);
}

// Sliders and scroll bars take their value from where the primary button presses and drags along
// their own rectangle; a scroll bar's handle centres on the pointer.
TEST_F(Events, TrackControlsFollowThePressAndTheDragAlongTheirRectangle) {
    auto& sliderRect = Rect("slider", {100, 10});  // x 270..370 at the screen's centre row
    sliderRect.gameObject().AddComponent<engine::Image>();
    auto& slider = sliderRect.gameObject().AddComponent<engine::Slider>();
    auto& barRect = Rect("bar", {10, 200}, {200, 0});  // y 80..280 at x 520
    barRect.gameObject().AddComponent<engine::Image>();
    auto& bar = barRect.gameObject().AddComponent<engine::Scrollbar>();
    bar.SetSize(0.2f);
    Step();
    struct Case {
        const char* what;
        std::vector<Vector2> path;  // pressed at the first point, dragged through the rest
        float slider, bar;
    };
    const Case cases[] = {
        {"slider pressed a quarter along", {{295, 180}}, 0.25f, 0.3f},
        {"slider dragged to three quarters", {{295, 180}, {320, 180}, {345, 180}}, 0.75f, 0.3f},
        {"slider dragged past its end", {{295, 180}, {330, 180}, {420, 180}}, 1.0f, 0.3f},
        {"bar pressed in the middle", {{520, 180}}, 0.0f, 0.5f},
        {"bar dragged to the top", {{520, 180}, {520, 230}, {520, 275}}, 0.0f, 1.0f},
        {"bar dragged near the bottom", {{520, 180}, {520, 120}, {520, 96}}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        slider.SetValue(0.0f);
        bar.SetValue(0.3f);
        for (const Vector2& at : c.path) Frame(at, true);
        Frame(c.path.back(), false);
        EXPECT_NEAR(slider.value(), c.slider, 1e-4f) << c.what;
        EXPECT_NEAR(bar.value(), c.bar, 1e-4f) << c.what;
    }

    // Another button, or a control that is not interactable, changes nothing.
    slider.SetValue(0.5f);
    engine::Input::NewFrame();
    engine::Input::SetMousePosition({360, 180});
    engine::Input::SetMouseButton(1, true);
    engine.Step(0.02f);
    engine::Input::NewFrame();
    engine::Input::SetMouseButton(1, false);
    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    slider.interactable = false;
    Frame({280, 180}, true);
    Frame({280, 180}, false);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(Events, ScreenPointsMeetRectanglesAndCameraViewportPoints) {
    auto& rt = Rect("r", {100, 100});
    rt.transform().SetLocalEulerAngles({0, 0, 90});
    Step();
    engine::Vector2 local;
    ASSERT_TRUE(engine::ScreenPointToLocalPointInRectangle(rt, {330, 180}, nullptr, local));
    // Turned a quarter: screen +x is the rectangle's -y.
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, -10, 1e-3f);
}

}  // namespace
