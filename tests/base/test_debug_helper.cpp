// Debug labels: one label per key unless a new one is forced, clearing, the label objects, and
// drawing only what the camera sees.
#include <gtest/gtest.h>

#include <string>

#include "base/DebugHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::DebugHelper;
using Kestrovan::DebugLabel;

class DebugLabels : public ::testing::Test {
protected:
    DebugLabels() { engine::Overlay::TakeItems(); }

    std::string Text(const BlockPosition& key) const {
        const DebugLabel* label = helper->Label(key);
        return label != nullptr ? label->text : "<none>";
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    DebugHelper* helper = &engine::GameObject::Create("Debug Labels").AddComponent<DebugHelper>();
    const BlockPosition key{-16, 3, 40};
};

TEST_F(DebugLabels, AKeyKeepsItsFirstLabelUnlessANewOneIsForced) {
    DebugHelper::PlaceText({1.0f, 2.0f, 3.0f}, key, "first", false);
    DebugHelper::PlaceText({9.0f, 9.0f, 9.0f}, key, "second", false);
    EXPECT_EQ(helper->LabelCount(), 1u);
    EXPECT_EQ(Text(key), "second");
    EXPECT_EQ(helper->Label(key)->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f)) << "text only";

    DebugHelper::PlaceText({4.0f, 4.0f, 4.0f}, key, "forced", true);
    ASSERT_EQ(helper->LabelCount(), 2u);
    EXPECT_EQ(helper->LabelAt(1)->text, "forced");
    DebugHelper::PlaceText({0.0f, 0.0f, 0.0f}, key, "third", false);
    EXPECT_EQ(helper->LabelCount(), 2u);
    EXPECT_EQ(helper->LabelAt(0)->text, "third") << "the first label of the key is the one updated";
    EXPECT_EQ(helper->LabelAt(1)->text, "forced");

    const engine::WeakRef<const DebugLabel> old = helper->LabelAt(0);
    helper->ClearAll();
    EXPECT_EQ(helper->LabelCount(), 0u);
    DebugHelper::PlaceText({0.0f, 0.0f, 0.0f}, key, "after", false);
    EXPECT_EQ(helper->LabelCount(), 1u);
    EXPECT_EQ(Text(key), "after");
    engine.Step(0.02);
    EXPECT_FALSE(old) << "cleared labels are destroyed";
    EXPECT_EQ(Text(key), "after");
}

TEST_F(DebugLabels, LabelsAreDebugLayerChildrenMadeFromTheTemplate) {
    engine::GameObject& prefab = engine::GameObject::CreateTemplate("Label Template");
    prefab.transform().SetLocalScale(glm::vec3(0.25f));
    engine::GameObject& textChild = engine::GameObject::Create("Text", &prefab.transform());
    textChild.AddComponent<DebugLabel>().text = "template";
    helper->debugTextPrefab = &prefab;

    DebugHelper::PlaceText({5.0f, 6.0f, 7.0f}, key, "value", false);
    const DebugLabel* label = helper->Label(key);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "value");
    const engine::Transform& root = *label->transform().parent();
    EXPECT_EQ(root.parent(), &helper->transform());
    EXPECT_EQ(root.gameObject().layer, engine::LayerMask::NameToLayer("Debug"));
    EXPECT_EQ(root.localPosition(), glm::vec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(root.localScale(), glm::vec3(0.25f));

    // Clearing takes the whole label object, not just the part with the text.
    const engine::WeakRef<engine::GameObject> object = &root.gameObject();
    helper->ClearAll();
    engine.Step(0.02);
    EXPECT_FALSE(object);
}

TEST_F(DebugLabels, ALabelDestroyedElsewhereIsMadeAgain) {
    DebugHelper::PlaceText({0.0f, 0.0f, 0.0f}, key, "one", false);
    engine::GameObject* object = engine::GameObject::Find("Debug Label");
    ASSERT_NE(object, nullptr);
    engine::Destroy(*object);
    engine.Step(0.02);
    EXPECT_EQ(helper->Label(key), nullptr);
    DebugHelper::PlaceText({0.0f, 0.0f, 0.0f}, key, "two", false);
    EXPECT_EQ(Text(key), "two");
    helper->OnGUI();  // no camera: nothing drawn, nothing read from the dead label
    EXPECT_TRUE(engine::Overlay::TakeItems().empty());
}

TEST_F(DebugLabels, OnlyLabelsInFrontOfTheCameraAreDrawn) {
    engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();  // at the origin, looking +z
    DebugHelper::PlaceText({0.0f, 0.0f, 10.0f}, BlockPosition(0, 0, 10), "ahead", false);
    DebugHelper::PlaceText({0.5f, 0.0f, 10.0f}, BlockPosition(0, 0, 10), "ahead too", true);
    DebugHelper::PlaceText({0.0f, 0.0f, -10.0f}, BlockPosition(0, 0, -10), "behind", false);
    DebugHelper::PlaceText({500.0f, 0.0f, 10.0f}, BlockPosition(500, 0, 10), "aside", false);

    helper->OnGUI();
    const auto items = engine::Overlay::TakeItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text.text, "ahead");
    EXPECT_EQ(items[1].text.text, "ahead too") << "forced labels are drawn as well";
    EXPECT_NEAR(items[0].text.position.x, static_cast<float>(engine::Screen::width) / 2.0f, 0.5f);
}

}  // namespace
