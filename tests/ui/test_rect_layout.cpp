// Rectangles from anchors, pivots and sizes; layout groups; one rebuild per frame, none when
// nothing changed.
#include "engine/ui/LayoutGroup.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Vector2;
using uitest::UiTest;

struct AnchorCase {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // Expected: world bottom-left corner and size, on a 640 x 360 canvas.
    Vector2 corner, size;
};

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsPivotsAndSizesPlaceTheRectangle) {
    const AnchorCase cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {270, 155}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {535, 305}, {100, 50}},
        // Stretched: the anchors span the parent, sizeDelta shrinks it.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10}, {600, 340}},
        {{0, 0.5f}, {1, 0.5f}, {0, 1}, {0, 30}, {0, 0}, {0, 150}, {640, 30}},
    };
    for (const auto& c : cases) {
        auto& rt = Rect("r", {0, 0});
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);
        Step();
        const auto corners = rt.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.corner.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.corner.y, 1e-3f);
        EXPECT_NEAR(rt.rect().width, c.size.x, 1e-3f);
        EXPECT_NEAR(rt.rect().height, c.size.y, 1e-3f);
        engine::Destroy(rt.gameObject());
    }
}

TEST_F(RectLayout, MovingTheTransformIsReadBackAndAParentResizeMovesChildren) {
    auto& parent = Rect("parent", {200, 100});
    auto& child = Rect("child", {20, 20}, {0, 0}, &parent.gameObject());
    child.SetAnchors({1, 1}, {1, 1});
    child.SetAnchoredPosition({-10, -10});
    Step();
    EXPECT_NEAR(child.transform().position().x, 320 + 100 - 10, 1e-3f);
    // Written through the Transform: anchoredPosition follows.
    child.transform().SetLocalPosition({50, 40, 0});
    EXPECT_NEAR(child.anchoredPosition().x, -50, 1e-3f);
    EXPECT_NEAR(child.anchoredPosition().y, -10, 1e-3f);
    // The parent grows: the child stays at its anchored place from the new corner.
    parent.SetSizeDelta({300, 100});
    Step();
    EXPECT_NEAR(child.transform().localPosition().x, 150 - 50, 1e-3f);
}

TEST_F(RectLayout, VerticalGroupStacksRowsByMinimumHeightInsideThePadding) {
    auto& list = Rect("list", {200, 300});
    auto& group = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.padding = {5, 5, 10, 0};
    group.spacing = 2;
    group.childControlWidth = true;
    const float heights[] = {30, 40, 20};
    std::vector<engine::RectTransform*> rows;
    for (float h : heights) {
        auto& row = Rect("row", {50, 10}, {0, 0}, &list.gameObject());
        row.gameObject().AddComponent<engine::LayoutElement>().minHeight = h;
        rows.push_back(&row);
    }
    // A hidden row takes no place.
    Rect("hidden", {50, 99}, {0, 0}, &list.gameObject()).gameObject().SetActive(false);
    Step();
    float top = 150 - 10;  // local y of the list's top inside the padding
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto corners = rows[i]->GetWorldCorners();
        EXPECT_NEAR(corners[1].y, 180 + top, 1e-3f) << i;  // top-left
        EXPECT_NEAR(corners[1].x, 320 - 100 + 5, 1e-3f) << i;
        EXPECT_NEAR(rows[i]->rect().width, 190, 1e-3f) << i;
        EXPECT_NEAR(rows[i]->rect().height, heights[i], 1e-3f) << i;
        top -= heights[i] + 2;
    }
}

TEST_F(RectLayout, OneRebuildPerChangedFrameAndNoneWhenNothingChanged) {
    auto& image = ImageAt("a", {10, 10});
    Step();
    const auto batches = canvas->batchesBuilt();
    const auto version = canvas->drawList()->version;
    Step(0.02f, 5);
    EXPECT_EQ(canvas->batchesBuilt(), batches);
    EXPECT_EQ(canvas->drawList()->version, version);
    // Several changes in one frame: one rebuild.
    image.SetColor(engine::Color::red);
    image.rectTransform().SetAnchoredPosition({5, 5});
    image.transform().SetLocalEulerAngles({0, 0, 10});
    Step();
    EXPECT_EQ(canvas->batchesBuilt(), batches + 1);
    // A reorder of siblings is a change too.
    ImageAt("b", {10, 10});
    Step();
    const auto afterAdd = canvas->batchesBuilt();
    image.transform().SetAsLastSibling();
    Step();
    EXPECT_EQ(canvas->batchesBuilt(), afterAdd + 1);
    EXPECT_EQ(canvas->drawOrder().back().graphic, &image);
}

}  // namespace
