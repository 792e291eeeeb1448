// The interface on screen: one canvas holding every kind of element, drawn by the window in
// one draw call; each element is checked by its pixels. The image is kept in the build tree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/transitions/ColourTransition.h"
#include "framework/transitions/RotatingTransition.h"
#include "framework/transitions/TransitionalObject.h"
#include "framework/widgets/CharacterCarousel.h"
#include "framework/widgets/ContextMenu.h"
#include "framework/widgets/Gradient.h"
#include "framework/widgets/SplitIconProgressBar.h"
#include "framework/widgets/ToolTips.h"

namespace {

// Puts one of each interface element on a single canvas at fixed, separate places, lets a fake
// clock carry their transitions to the end, and checks the captured picture at chosen pixels.
// Elements are built first, the ones that need a running scene are opened or given their value
// after two frames, and twenty more frames let them settle. The draw calls of a frame with the
// canvas are then compared with those of a frame without it, and last a debug text is added to see
// that it costs one call more.
constexpr int Width = 640;
constexpr int Height = 360;

using engine::Color;
using engine::Vector2;

class InterfacePicture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::HasDisplay()) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        engine::GraphicsSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.vsync = false;
        std::string error;
        backend = engine::GlBackend::Create(settings, error);
        ASSERT_TRUE(backend) << error;
        // Each frame advances the clock by the same 0.05, so a count of frames fixes how far the
        // transitions have come, whatever the speed of the machine.
        loop =
            std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.05});
        loop->SetBackend(backend.get());
        engine::Input::Reset();
        canvasObject = &engine::GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        // The engine holds a raw pointer to the backend, so it is destroyed before it. This also
        // runs after a skipped SetUp, when both pointers are null and reset does nothing.
        loop.reset();
        backend.reset();
        engine::Input::Reset();
    }

    // A rectangle with its lower-left corner at `at` (screen pixels).
    engine::RectTransform& Box(const char* name, Vector2 at, Vector2 size,
                               engine::GameObject* parent = nullptr) {
        auto& go = engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = engine::RectTransform::Of(go);
        // With both anchors and the pivot in the parent's lower-left corner, the size delta is the
        // plain size and the anchored position a plain offset from that corner. A child's `at`
        // therefore counts from its parent, not from the screen.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }
    engine::Image& Fill(const char* name, Vector2 at, Vector2 size, Color c,
                        engine::GameObject* parent = nullptr) {
        auto& image = Box(name, at, size, parent).gameObject().AddComponent<engine::Image>();
        image.SetColor(c);
        return image;
    }
    static engine::Sprite Solid(Color c, int side = 16) {
        auto t = std::make_shared<engine::Texture2D>(side, side, engine::Color32(c));
        return engine::Sprite::Create(t, {0, 0, static_cast<float>(side), static_cast<float>(side)});
    }
    // A pixel from the bottom-left, as the interface counts.
    engine::Color32 At(int x, int y) const { return image.Pixel(x, Height - 1 - y); }
    // A difference of 2 per channel leaves room for rounding, as when 0.5 becomes 127 or 128.
    // Alpha is not compared.
    void ExpectPixel(int x, int y, engine::Color32 c, const char* what) const {
        const engine::Color32 p = At(x, y);
        EXPECT_NEAR(p.r, c.r, 2) << what << " at " << x << "," << y;
        EXPECT_NEAR(p.g, c.g, 2) << what << " at " << x << "," << y;
        EXPECT_NEAR(p.b, c.b, 2) << what << " at " << x << "," << y;
    }

    // Declared before the engine: members are destroyed in reverse order, so the backend outlives
    // the engine even without TearDown.
    std::unique_ptr<engine::GlBackend> backend;
    std::unique_ptr<engine::Engine> loop;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CapturedImage image;
};

TEST_F(InterfacePicture, EveryKindOfElementDrawsWhereItBelongsInOneCall) {
    const engine::Color32 black(0, 0, 0);
    // Image.
    Fill("image", {20, 300}, {60, 40}, Color::red);

    // Icon bar at 35 %: the mask shows 56 of its 160 pixels.
    auto& barRect = Box("bar", {20, 250}, {0, 0});
    // A pivot at half height centres the bar on y = 250, the row sampled below.
    barRect.SetPivot({0, 0.5f});
    auto& bar = barRect.gameObject().AddComponent<OrvendaFramework::IconProgressBar>();
    bar.maxIcons = 10;
    bar.backingImage = Solid({0.25f, 0.25f, 0.25f, 1});
    bar.mainImage = Solid(Color::green);
    bar.showFractions = true;
    bar.SetCurrentValue(0.35f);

    // Split bar: two icons of two segments at 75 %: three segments lit.
    auto& segmentTemplate = engine::GameObject::Create("split icon");
    segmentTemplate.SetActive(false);
    auto& split = segmentTemplate.AddComponent<OrvendaFramework::SplitSprite>();
    engine::RectTransform::Of(segmentTemplate).SetSizeDelta({16, 16});
    for (int k = 0; k < 2; ++k) {
        // Two segments of 8 pixels side by side fill the 16 pixel icon.
        auto& seg = Fill("segment", {static_cast<float>(k * 8), 0}, {8, 16}, Color::yellow, &segmentTemplate);
        auto& object = seg.gameObject().AddComponent<TransitionalObjects::TransitionalObject>();
        auto& alpha = seg.gameObject().AddComponent<TransitionalObjects::AlphaTransition>();
        alpha.parent = &object;
        alpha.transitionInTime = alpha.fadeOutTime = 0.1f;
        object.transitions = {&alpha};
        object.affectedImages = {&seg};
        // One entry for the one image in affectedImages; the two lists go together.
        object.childrenMaxAlpha = {1.0f};
        split.segments.push_back(&object);
    }
    engine::RectTransform::Of(segmentTemplate).SetAnchors({0, 0.5f}, {0, 0.5f});
    auto& splitRect = Box("split bar", {220, 250}, {0, 0});
    splitRect.SetPivot({0, 0.5f});
    auto& splitBar = splitRect.gameObject().AddComponent<OrvendaFramework::SplitIconProgressBar>();
    splitBar.maxIcons = 2;
    splitBar.backingImage = Solid({0.25f, 0.25f, 0.25f, 1});
    splitBar.splitSpriteTemplate = &split;
    splitBar.delayBetweenSegments = 0.05f;

    // Text.
    auto& text = Box("text", {100, 300}, {200, 40}).gameObject().AddComponent<engine::Text>();
    text.SetFontSize(24);
    text.SetText("Kestrovan");
    // Button.
    Fill("button", {320, 300}, {60, 30}, Color::blue).gameObject().AddComponent<engine::Button>();
    // Slider at half: the fill covers the left half of its track.
    auto& track = Fill("slider", {400, 300}, {100, 20}, {0.5f, 0.5f, 0.5f, 1});
    auto& sliderFill = Fill("fill", {0, 0}, {0, 0}, Color::green, &track.gameObject());
    // Anchored to the left edge over the full height and with no size of its own, the fill gets
    // its width from the slider alone. At 0.5 it spans x = 400 to 450, so 425 is on the fill and
    // 475 on the bare track.
    sliderFill.rectTransform().SetAnchors({0, 0}, {0, 1});
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.fillRect = &sliderFill.rectTransform();
    slider.SetValue(0.5f);
    // Scroll view: a tall content clipped to its 60 px viewport.
    auto& view = Box("view", {20, 100}, {100, 60});
    view.gameObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 1});
    // The mask takes its shape from the image above, which is itself not drawn.
    view.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
    // At -70 the content reaches from y = 30 to 230 on screen while the view covers 100 to 160.
    // The samples at 90 and 170 thus lie on the content and are black only if it is clipped. The
    // offset is also the middle of the scroll range, -140 to 0.
    auto& content = Fill("content", {0, -70}, {100, 200}, Color::magenta, &view.gameObject());
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = &content.rectTransform();
    // Group alpha 0.5 over black.
    auto& group = Box("group", {140, 100}, {60, 60});
    group.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Fill("faded", {0, 0}, {60, 60}, Color::white, &group.gameObject());
    // Gradient, red at the top to blue at the bottom, by stream place.
    auto& gradientImage = Fill("gradient", {220, 100}, {60, 40}, Color::white);
    auto& gradient = gradientImage.gameObject().AddComponent<OrvendaFramework::Gradient>();
    gradient.gradientMode = OrvendaFramework::GradientMode::Local;
    gradient.vertex1 = Color::red;
    gradient.vertex2 = Color::blue;
    // Menu opened at the pointer in the lower right: above and to the left of it.
    auto& menuRect = Box("menu", {0, 0}, {80, 50});
    auto& menuObject = menuRect.gameObject();
    // Stays inactive while its components are added and wired; the menu, the tooltip and the
    // carousel element are activated together just before the first frames.
    menuObject.SetActive(false);
    menuObject.AddComponent<engine::Image>().SetColor({1, 0.5f, 0, 1});
    auto& menu = menuObject.AddComponent<OrvendaFramework::ContextMenu>();
    menu.transition = &menuObject.AddComponent<TransitionalObjects::TransitionalObject>();
    // Tooltip.
    auto& tipRect = Box("tooltip", {0, 0}, {50, 20});
    auto& tipObject = tipRect.gameObject();
    tipObject.SetActive(false);
    tipObject.AddComponent<engine::Image>().SetColor(Color::cyan);
    auto& tips = tipObject.AddComponent<OrvendaFramework::ToolTips>();
    tips.transition = &tipObject.AddComponent<TransitionalObjects::TransitionalObject>();
    // A carousel element turned 45 degrees by its rotating transition.
    auto& elementRect = Box("element", {560, 40}, {40, 40});
    // Moving the pivot to the centre makes the element turn in place. The position moves with it,
    // from the corner 560, 40 to the centre 580, 60, so the square itself stays where it was.
    elementRect.SetPivot({0.5f, 0.5f});
    elementRect.SetAnchoredPosition({580, 60});
    auto& elementObject = elementRect.gameObject();
    elementObject.SetActive(false);
    elementObject.AddComponent<engine::Image>().SetColor(Color::white);
    auto& elementTransition = elementObject.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& none = elementObject.AddComponent<TransitionalObjects::RotatingTransition>();  // the moving slot
    auto& turn = elementObject.AddComponent<TransitionalObjects::RotatingTransition>();
    none.parent = turn.parent = &elementTransition;
    none.endPoint = turn.endPoint = {0, 0, 45};
    elementTransition.transitions = {&none, &turn};
    auto& element = elementObject.AddComponent<OrvendaFramework::CarouselElement>();
    element.transition = &elementTransition;
    menuObject.SetActive(true);
    tipObject.SetActive(true);
    elementObject.SetActive(true);

    loop->RunFrames(2);
    engine::Input::SetMousePosition({560, 60});
    menu.ShowAtMousePosition();
    tips.Show("tip", {420, 60, 0});
    element.UpdatePosition(1.0f, 25.0f);
    splitBar.maxValue = 1.0f;
    splitBar.SetCurrentValue(0.75f);
    // Twenty frames are one second on the fake clock. The split bar needs far less: three delays
    // of 0.05 and a fade of 0.1 come to 0.25.
    loop->RunFrames(20);

    // Without the canvas, then with it: the interface adds exactly one draw call.
    canvas->SetEnabled(false);
    loop->RunFrames(1);
    // Taken as a baseline, so that whatever else a frame draws does not count against the
    // interface.
    const int without = backend->drawCalls();
    canvas->SetEnabled(true);
    // The screenshot also fills lastCapture, from which the pixels are read below.
    backend->RequestScreenshot(std::filesystem::path(KV_BUILD_DIR) / "screen" / "interface.png");
    loop->RunFrames(1);
    EXPECT_EQ(backend->drawCalls(), without + 1);
    ASSERT_TRUE(backend->lastCapture().has_value());
    image = *backend->lastCapture();
    ASSERT_EQ(image.width, Width);

    ExpectPixel(50, 320, {255, 0, 0}, "image");
    ExpectPixel(30, 250, {0, 255, 0}, "bar's shown icons");
    // The bar starts at x = 20, so its 56 lit pixels end at 76. Both this sample and the one at 80
    // fall in the fourth icon, which spans 68 to 84, and so show that an icon can be lit in part.
    ExpectPixel(74, 250, {0, 255, 0}, "bar at 34 %");
    ExpectPixel(80, 250, {64, 64, 64}, "bar's backings past 35 %");
    // The segments start at x = 220 and are 8 wide, so 224, 232, 240 and 248 are their middles;
    // 0.75 of four segments lights the first three.
    ExpectPixel(224, 250, {255, 235, 4}, "split segment 1");
    ExpectPixel(232, 250, {255, 235, 4}, "split segment 2");
    ExpectPixel(240, 250, {255, 235, 4}, "split segment 3");
    ExpectPixel(248, 250, {64, 64, 64}, "split segment 4, out");
    int bright = 0;
    // Glyph shapes are not compared pixel by pixel; enough bright pixels in the box show that the
    // text was drawn.
    for (int y = 300; y < 340; ++y)
        for (int x = 100; x < 300; ++x) bright += At(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(bright, 100) << "text";
    ExpectPixel(350, 315, {0, 0, 255}, "button");
    ExpectPixel(425, 310, {0, 255, 0}, "slider fill");
    ExpectPixel(475, 310, {128, 128, 128}, "slider track");
    ExpectPixel(70, 130, {255, 0, 255}, "scroll content");
    ExpectPixel(70, 170, black, "scroll content clipped above its view");
    ExpectPixel(70, 90, black, "scroll content clipped below its view");
    ExpectPixel(170, 130, {128, 128, 128}, "group alpha 0.5");
    // Gradient: by row, from blue at the bottom edge to red at the top.
    for (int y : {101, 120, 138}) {
        // The half puts the sample at the middle of the row: 101 gives 1.5 / 40 = 0.0375, almost
        // blue, and 138 gives 38.5 / 40 = 0.9625, almost red.
        const float t = (static_cast<float>(y - 100) + 0.5f) / 40.0f;
        const engine::Color32 c(Color::Lerp(Color::blue, Color::red, t));
        ExpectPixel(250, y, c, "gradient");
    }
    // The menu is 80 by 50 with its lower-right corner at the pointer, 560, 60, so it covers x =
    // 480 to 560 and y = 60 to 110. Opened to the right it would miss this pixel.
    ExpectPixel(520, 90, {255, 128, 0}, "menu");
    ExpectPixel(445, 70, {0, 255, 255}, "tooltip");
    ExpectPixel(580, 60, {255, 255, 255}, "carousel element");
    // Turned by 45 degrees, the square of side 40 reaches 20 * 1.414 = 28.3 from its centre, up to
    // y = 88, where unturned it ended at 80.
    ExpectPixel(580, 85, {255, 255, 255}, "turned element's corner upwards");
    // This pixel is 18 left of and 18 above the centre: inside the unturned square, but 18 + 18 =
    // 36 is beyond the 28.3 of the turned one.
    ExpectPixel(562, 78, black, "where the unturned corner was");

    // Debug text, immediate-mode, comes after the canvases as one more list.
    struct DebugLabel : engine::Component {
        void OnGUI() override { engine::DebugText::Draw(300, 60, "debug text", Color::white, 16.0f); }
    };
    engine::GameObject::Create("debug").AddComponent<DebugLabel>();
    backend->RequestCapture();
    loop->RunFrames(1);
    // The canvas is still enabled, so the count is the baseline, one call for the canvas and one
    // for the debug text.
    EXPECT_EQ(backend->drawCalls(), without + 2);
    image = *backend->lastCapture();
    int lit = 0;
    // The text hangs down from y = 60, and no other element reaches into this box, so the bright
    // pixels can only be its own.
    for (int y = 40; y < 60; ++y)
        for (int x = 300; x < 380; ++x) lit += At(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 40) << "debug text";
}

}  // namespace
