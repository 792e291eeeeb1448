// Animated block materials, their authored table, the crack overlay and the selection box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "meshing/AnimatedBlock.h"
#include "meshing/AnimatedBlockTable.h"
#include "meshing/BlockDamageEffect.h"
#include "meshing/SelectedBlockEffect.h"

namespace {

using Kestrovan::AnimatedBlock;
using Kestrovan::AnimatedBlockTable;

// Seconds passed to each engine step. The intervals of 0.2 and 0.5 used below are whole multiples
// of it, so a change of layer falls due on a step and not between two.
constexpr double Frame = 0.1;

// Runs animated blocks on an engine with a fake clock, where a test moves time on by calling Step.
// The fixture remembers the mesh renderer made last, and Shown reads the layer from that one.
class BlockEffects : public ::testing::Test {
protected:
    // Fills in the component's fields before the next step, because the animation's start runs in
    // that step and has to find them set. With withRenderer false the fixture's renderer pointer
    // keeps its earlier value.
    AnimatedBlock& Animated(std::vector<std::int32_t> layers, float seconds, bool withRenderer = true) {
        auto& object = engine::GameObject::Create("Animated");
        auto& animated = object.AddComponent<AnimatedBlock>();
        animated.textureIndexes = std::move(layers);
        animated.frameAnimationTime = seconds;
        if (withRenderer) {
            renderer = &object.AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(shared);
            animated.renderer = renderer;
        }
        return animated;
    }
    // Frames until the animation's start has run, and the scaled time of that frame.
    double Started() {
        engine.Step(Frame);
        return engine::Time::time;
    }
    // Reads the renderer's own material and not the shared one. It needs an earlier call of
    // Animated with a renderer, since the pointer is null until then.
    float Shown() const { return renderer->material().GetFloat("_CurrentTexture"); }

    // Declared before the shared material, so the engine is there before any material or object is
    // made and goes away after the material is released.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    std::shared_ptr<engine::Material> shared =
        std::make_shared<engine::Material>(engine::Shader::Find("standard"));
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(BlockEffects, AnimationTimeline) {
    auto& animated = Animated({3, 7, 9}, 0.5f);
    const double start = Started();
    EXPECT_FALSE(renderer->material().HasProperty("_CurrentTexture")) << "entry 0 is never written at start";
    // (time after start, layer shown): entry 1 first, then around the list.
    struct Step {
        double after;
        float layer;
    };
    // The list {3, 7, 9} is entered at index 1, so the layers come as 7, 9, 3, 7 and the walk ends
    // with currentFrame at 1.
    for (const Step s : {Step{0.5, 7}, Step{1.0, 9}, Step{1.5, 3}, Step{2.0, 7}}) {
        SCOPED_TRACE(s.after);
        // Time is a sum of 0.1 steps and can end a hair below the target. Without the tolerance
        // the loop would go round once more and find the new layer already shown where it expects
        // the old one.
        while (engine::Time::time - start < s.after - 1e-6) {
            EXPECT_NE(Shown(), s.layer) << "not before its time";
            engine.Step(Frame);
        }
        EXPECT_FLOAT_EQ(Shown(), s.layer);
    }
    EXPECT_EQ(animated.currentFrame, 1);
    EXPECT_FALSE(shared->HasProperty("_CurrentTexture")) << "the renderer's own instance changes";
}

TEST_F(BlockEffects, EmptyListNeverRunsAndZeroIntervalWaitsAFrame) {
    auto& idle = Animated({}, 0.5f);
    Started();
    // Twenty steps are 2 seconds, four times the interval, so an animation that did run would have
    // shown itself by now.
    for (int i = 0; i < 20; ++i) engine.Step(Frame);
    EXPECT_EQ(idle.RunningCoroutineCount(), 0);
    EXPECT_FALSE(renderer->material().HasProperty("_CurrentTexture"));

    auto& eager = Animated({4, 5}, 0.0f);
    Started();
    EXPECT_EQ(eager.currentFrame, 0) << "the start frame itself does not step";
    engine.Step(Frame);
    EXPECT_EQ(eager.currentFrame, 1);
    engine.Step(Frame);
    EXPECT_EQ(eager.currentFrame, 0) << "one step per frame";

    // Without a renderer the frames still advance; a shared material steps for all its users.
    auto& bare = Animated({1, 2}, 0.2f, false);
    bare.sharedMaterial = shared.get();
    Started();
    // Three steps reach 0.3 seconds. The change due at 0.2 has happened and the one due at 0.4 has
    // not, so the frame is 1 and the shared material holds entry 1 of {1, 2}, which is layer 2.
    for (int i = 0; i < 3; ++i) engine.Step(Frame);
    EXPECT_EQ(bare.currentFrame, 1);
    EXPECT_FLOAT_EQ(shared->GetFloat("_CurrentTexture"), 2.0f);
}

TEST(AnimatedBlockTableTest, ResolvesNamesAndReportsFileEntryAndField) {
    // A name's position in this list is its layer: water_0 is at 1, so the three water names
    // resolve to 1, 2 and 3.
    const std::vector<std::string> tiles = {"stone", "water_0", "water_1", "water_2"};
    const auto good = AnimatedBlockTable::Parse(
        R"({"Water": {"textures": ["water_0", "water_1", "water_2"], "frameTime": 0.25}})", "anim.json",
        tiles);
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty error list of a good parse.
    ASSERT_TRUE(good.ok()) << good.errors.front();
    ASSERT_NE(good.Find("Water"), nullptr);
    EXPECT_EQ(good.Find("Water")->textureIndexes, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(good.Find("Water")->frameAnimationTime, 0.25f);

    struct Case {
        const char* json;
        const char* error;
    };
    // Each case breaks one thing and expects exactly one error, which names the file and then, as
    // far as they apply, the entry and the field. List elements count from zero, so the 3 after
    // "stone" is element 1.
    for (const Case c : {
             Case{R"({"Lava": {"textures": ["lava_0"], "frameTime": 1}})",
                  "anim.json: entry 'Lava': field 'textures': unknown texture 'lava_0'; the entry is left "
                  "out"},
             Case{R"({"Lava": {"textures": [], "frameTime": 1}})",
                  "anim.json: entry 'Lava': field 'textures': expected a list of texture names; the entry is "
                  "left out"},
             Case{R"({"Lava": {"textures": ["stone", 3], "frameTime": 1}})",
                  "anim.json: entry 'Lava': field 'textures': element 1: expected a texture name, found "
                  "number; the entry is left out"},
             Case{R"({"Lava": {"textures": ["stone"]}})",
                  "anim.json: entry 'Lava': field 'frameTime': missing; the entry is left out"},
             Case{R"({"Lava": {"textures": ["stone"], "frameTime": 0}})",
                  "anim.json: entry 'Lava': field 'frameTime': 0 is outside (0, 60] seconds; the entry is "
                  "left out"},
             Case{R"({"Lava": {"textures": ["stone"], "frameTime": 1, "layers": [3]}})",
                  "anim.json: entry 'Lava': field 'layers': unknown field; the entry is left out"},
             Case{R"({"Lava": 3})",
                  "anim.json: entry 'Lava': expected an object, found number; the entry is left out"},
             Case{R"([1])", "anim.json: expected an object of templates, found array"},
         }) {
        SCOPED_TRACE(c.json);
        const auto table = AnimatedBlockTable::Parse(c.json, "anim.json", tiles);
        ASSERT_EQ(table.errors.size(), 1u);
        EXPECT_EQ(table.errors.front(), c.error);
        EXPECT_EQ(table.Find("Lava"), nullptr) << "a broken entry is left out";
    }

    // The checkout's own table loads against its own tile list.
    EXPECT_TRUE(AnimatedBlockTable::LoadDefault().ok());
}

TEST_F(BlockEffects, CrackOverlayAndSelectionBox) {
    auto& overlay = engine::GameObject::Create("Cracks").AddComponent<Kestrovan::BlockDamageEffect>();
    std::vector<engine::SpriteRenderer*> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(&engine::GameObject::Create("Crack side").AddComponent<engine::SpriteRenderer>());
    }
    overlay.sprites = parts;
    engine::Sprite stage;
    stage.texture = std::make_shared<engine::Texture2D>(2, 2);
    // The list of parts has to be assigned first, as this call hands the sprite to the renderers
    // in it. Comparing the shared pointers below shows that all three parts use the same texture
    // object, not a copy of equal size.
    overlay.SetSprite(stage);
    for (auto* part : parts) EXPECT_EQ(part->sprite.texture, stage.texture);
    // The damage images are the generated crack icons.
    const auto cracks =
        Kestrovan::BlockDamageEffect::LoadCrackSprites(std::filesystem::path(KV_BUILD_DIR) / "art" / "icons");
    // The icons are read from the build directory, so they must have been generated before this
    // test runs.
    for (const auto& crack : cracks) {
        ASSERT_NE(crack.texture, nullptr);
        EXPECT_EQ(crack.texture->width(), 32);
    }

    auto& box = engine::GameObject::Create("Selection");
    auto& selection = box.AddComponent<Kestrovan::SelectedBlockEffect>();
    Started();
    EXPECT_EQ(Kestrovan::SelectedBlockEffect::Instance, &selection);
    engine::Destroy(box);
    // Destroying the object is followed by a step so that the engine can carry it out; only then
    // is Instance expected to be null.
    engine.Step(Frame);
    EXPECT_EQ(Kestrovan::SelectedBlockEffect::Instance, nullptr);
}

}  // namespace
