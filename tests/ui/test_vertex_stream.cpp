// The vertex stream and the batch: corner and glyph order, group alpha in the colours, mask
// clips per vertex, one list per canvas, immediate controls.
#include "engine/render/FontAtlas.h"
#include "engine/render/Overlay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUILayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "ui/UiTestSupport.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using uitest::UiTest;

// Adds nothing to the base fixture and only gives the suite its name. The tests rest on a 640 by
// 360 screen, so a rect at the canvas centre sits at (320, 180).
class VertexStream : public UiTest {};

// Positions are local to the graphic, so a 100 by 50 image centred on its pivot spans -50 to 50
// and -25 to 25. The quad is two triangles: vertices 2 and 3 repeat the bottom-right corner, 5
// repeats the top-left.
TEST_F(VertexStream, AQuadIsSixVerticesFromTheTopLeftClockwise) {
    auto& image = ImageAt("quad", {100, 50});
    Step();
    const auto& s = image.VertexStream();
    ASSERT_EQ(s.size(), 6u);
    // top-left, top-right, bottom-right, bottom-right, bottom-left, top-left
    const float xs[] = {-50, 50, 50, 50, -50, -50};
    const float ys[] = {25, 25, -25, -25, -25, 25};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s[i].position.x, xs[i]) << i;
        EXPECT_EQ(s[i].position.y, ys[i]) << i;
    }
}

TEST_F(VertexStream, GlyphsFollowStringOrderAndAlignmentMovesThem) {
    // Without an atlas there are no glyphs to measure, so the test is skipped instead of failing
    // on a machine that has no font.
    if (!engine::FontAtlas::ForSize(20)) GTEST_SKIP() << "no font";
    auto& rt = Rect("text", {300, 60});
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(20);
    text.SetText("AVA\nW");
    Step();
    const auto& s = text.VertexStream();
    // Four visible glyphs of six vertices each; the line break adds none. Indices 0, 6, 12 and 18
    // are therefore the first corners of A, V, A and W.
    ASSERT_EQ(s.size(), 4u * 6u);
    // Left to right along the first line, then the second line below.
    EXPECT_LT(s[0].position.x, s[6].position.x);
    EXPECT_LT(s[6].position.x, s[12].position.x);
    EXPECT_LT(s[18].position.y, s[12].position.y);
    const float leftAligned = s[0].position.x;
    text.SetAlignment(engine::TextAnchor::UpperRight);
    Step();
    // Three glyphs at size 20 fill only a small part of the 300 wide rect, so moving the line to
    // the right edge shifts it by well over 100.
    EXPECT_GT(text.VertexStream()[0].position.x, leftAligned + 100);
    // Kerning pulls "AV" closer than the two advances.
    auto font = engine::FontAtlas::ForSize(20);
    EXPECT_LT(font->MeasureWidth("AV", 20), font->MeasureWidth("A", 20) + font->MeasureWidth("V", 20));
}

TEST_F(VertexStream, GroupAlphaGoesIntoVertexColoursAndMasksIntoTheClip) {
    auto& group = Rect("group", {200, 200});
    // Alphas of nested groups multiply, so both levels get 0.5 to show that the outer one is not
    // lost.
    group.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& inner = Rect("inner", {200, 200}, {0, 0}, &group.gameObject());
    inner.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& faded = ImageAt("faded", {10, 10}, {0, 0}, &inner.gameObject());
    faded.SetColor({1, 1, 1, 0.8f});
    auto& mask = ImageAt("mask", {40, 20}, {100, 100});
    // Hiding the mask's own graphic removes its quad but must leave its clip working for the
    // children.
    mask.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
    ImageAt("clipped", {100, 100}, {0, 0}, &mask.gameObject());
    Step();
    // Vertices follow hierarchy order: 0 to 5 belong to "faded", 6 to 11 to "clipped".
    const auto& v = canvas->drawList()->vertices;
    // The hidden mask graphic draws nothing: two quads.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color.a, 51);  // 0.8 x 0.5 x 0.5 of 255
    // No mask lies above "faded", so its clip keeps the far-out bound that cuts nothing.
    EXPECT_EQ(v[0].clip[0], -1e9f);
    // The clip holds left, bottom, right and top in screen coordinates. The 40 by 20 mask centred
    // at (420, 280) gives 400, 270, 440 and 290: the mask's extent, not that of the larger 100 by
    // 100 child.
    EXPECT_FLOAT_EQ(v[6].clip[0], 320 + 100 - 20);
    EXPECT_FLOAT_EQ(v[6].clip[1], 180 + 100 - 10);
    EXPECT_FLOAT_EQ(v[6].clip[2], 320 + 100 + 20);
    EXPECT_FLOAT_EQ(v[6].clip[3], 180 + 100 + 10);
}

// A frame in which some graphics moved or changed rewrites only their vertices; whatever it did,
// the batch must be the one a rebuild from scratch makes.
TEST_F(VertexStream, APatchedBatchIsTheBatchARebuildMakes) {
    if (!engine::FontAtlas::ForSize(20)) GTEST_SKIP() << "no font";
    auto& group = Rect("group", {200, 200});
    group.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& a = ImageAt("a", {10, 10}, {-50, 0}, &group.gameObject());
    auto& b = ImageAt("b", {20, 10}, {50, 0}, &group.gameObject());
    auto& mask = ImageAt("mask", {40, 20}, {100, 100});
    mask.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
    auto& clipped = ImageAt("clipped", {100, 100}, {0, 0}, &mask.gameObject());
    auto& label = Rect("label", {300, 60}).gameObject().AddComponent<engine::Text>();
    label.SetFontSize(20);
    label.SetText("ab");
    Step();
    struct Change {
        const char* name;
        std::function<void()> apply;
        // Checked in both directions: a false entry fails if the batch was patched after all.
        bool patched;  // the fast path may take it
    };
    // The changes add up, since none is undone: each one acts on the scene the earlier ones left,
    // so reordering the entries alters what they test. The patched ones keep the number and order
    // of the vertices; "ab" to "cd" stays at 12, while "cdef" needs 24.
    const Change changes[] = {
        {"a moves",
         [&] {
             a.transform().SetLocalPosition({-40, 5, 0});
         },
         true},
        {"b turns red",
         [&] {
             b.SetColor({1, 0, 0, 1});
         },
         true},
        {"the mask moves",
         [&] {
             // The mask draws nothing itself; what has to be rewritten is the position and the
             // clip of its child.
             mask.transform().SetLocalPosition({90, 80, 0});
         },
         true},
        {"the text changes, same length", [&] { label.SetText("cd"); }, true},
        {"the text grows", [&] { label.SetText("cdef"); }, false},
        {"b goes first", [&] { b.transform().SetAsFirstSibling(); }, false},
        {"a moves under the mask", [&] { a.transform().SetParent(&mask.transform(), false); }, false},
        {"the group fades", [&] { group.gameObject().GetComponent<engine::CanvasGroup>()->SetAlpha(0.2f); },
         false},
        {"clipped hides", [&] { clipped.gameObject().SetActive(false); }, false},
        {"a is laid out anew",
         [&] {
             // This goes through the anchored position instead of the plain local position used in
             // the first entry, and is expected to cost a full build.
             engine::RectTransform::Of(a.gameObject()).SetAnchoredPosition({3, 3});
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Both counters are read before the change, because only their growth during the next Step
        // tells which path was taken.
        const auto built = canvas->batchesBuilt();
        const auto patched = canvas->batchesPatched();
        change.apply();
        Step();
        EXPECT_EQ(canvas->batchesPatched() > patched, change.patched);
        EXPECT_EQ(canvas->batchesBuilt() > built, !change.patched);
        // This has to be a copy: the rebuild below may rewrite the list, and a reference would
        // then compare it with itself.
        const std::vector<engine::UiDrawVertex> drawn = canvas->drawList()->vertices;
        // Forces the reference build, and also lets the next change start from a freshly built
        // batch.
        canvas->MarkStructureDirty();
        Step();
        const auto& fresh = canvas->drawList()->vertices;
        // Fatal on a mismatch, since the loop indexes both lists with the same counter.
        ASSERT_EQ(drawn.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            // Exact float comparison: a patch has to give the same values as a build, not merely
            // close ones.
            EXPECT_EQ(drawn[i].x, fresh[i].x) << i;
            EXPECT_EQ(drawn[i].y, fresh[i].y) << i;
            EXPECT_EQ(drawn[i].color, fresh[i].color) << i;
            EXPECT_EQ(drawn[i].u, fresh[i].u) << i;
            EXPECT_TRUE(std::equal(drawn[i].clip, drawn[i].clip + 4, fresh[i].clip)) << i;
        }
    }
}

TEST_F(VertexStream, EachCanvasSubmitsOneListAFrameInSortingOrder) {
    // Drops lists still queued from before, which would otherwise be counted below.
    engine::Overlay::TakeCanvases();
    ImageAt("a", {10, 10});
    auto& second = engine::GameObject::Create("Second");
    auto& top = second.AddComponent<engine::Canvas>();
    // The second canvas has no graphics, yet it is still expected to submit a list.
    top.sortingOrder = 5;
    canvas->sortingOrder = 1;
    Step();
    // The null backend of a bare engine draws nothing: the lists wait, once each.
    engine::CanvasUpdater::RebuildAll();
    const auto lists = engine::Overlay::TakeCanvases();
    // The extra rebuild in the same frame must not queue either canvas a second time, which would
    // make four.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], canvas->drawList());
    EXPECT_EQ(lists[1], top.drawList());
}

TEST_F(VertexStream, ImmediateControlsLayOutInGroupsAndAnswerTheMouse) {
    // Slider and toggle keep no state of their own here: the panel passes its values in and stores
    // what comes back on each OnGUI call.
    struct Panel : engine::Component {
        float value = 0.0f;
        bool on = false;
        engine::Rect sliderRect;
        void OnGUI() override {
            engine::GUILayout::BeginVertical(250);
            engine::GUILayout::Space(25);
            engine::GUILayout::BeginHorizontal();
            engine::GUILayout::Space(25);
            value = engine::GUILayout::HorizontalSlider(value, 0, 10);
            sliderRect = engine::GUILayout::lastRect();
            engine::GUILayout::EndHorizontal();
            on = engine::GUILayout::Toggle(on, "t");
            engine::GUILayout::EndVertical();
        }
    };
    auto& panel = engine::GameObject::Create("panel").AddComponent<Panel>();
    Step();
    // The vertical Space gives y 25 and the horizontal one x 25, so both groups passed their
    // offset on to the slider.
    EXPECT_EQ(panel.sliderRect.x, 25);
    EXPECT_EQ(panel.sliderRect.y, 25);
    // GUI y runs down from the top: the slider's middle at 3/4 of its width.
    Frame({25 + 75, 360 - 35}, true);
    // The pointer is 75 into a slider 100 wide, and 0.75 of the range 0 to 10 is 7.5.
    EXPECT_NEAR(panel.value, 7.5f, 1e-3f);
    Frame({10, 360 - 55}, true);  // the toggle's row, pressed this frame
    EXPECT_FALSE(panel.on);       // held since the last frame: no new press
    // The release needs a frame of its own, or the next line would again count as a held button.
    Frame({10, 360 - 55}, false);
    Frame({10, 360 - 55}, true);
    EXPECT_TRUE(panel.on);
    // Empties the overlay's item queue so that nothing from this panel reaches a later test.
    engine::Overlay::TakeItems();
}

}  // namespace
