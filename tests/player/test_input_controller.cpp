// Key bindings: defaults, the hidden development keys, rebinding, the global store, and the
// keyboard axes.
#include <filesystem>

#include "engine/core/Debug.h"
#include "tests/player/PlayerTestSupport.h"

namespace {

using engine::KeyCode;
using Kestrovan::InputAction;
using Kestrovan::InputController;
using playertest::PlayerTest;

// Drives an InputController through its key table, the global store behind it, the smoothed axes
// and the screen keys. Make adds the component and steps the loop once, so a test that wants
// stored keys puts them in globalStore before calling it. Key presses are set by hand on
// engine::Input, and Update or StepRawAxes is then called directly, so no test depends on frame
// timing.
class Bindings : public PlayerTest {
protected:
    InputController& Make() {
        auto& input = engine::GameObject::Create("Input").AddComponent<InputController>();
        loop->Step(0.02);
        return input;
    }
};

TEST_F(Bindings, AnEmptyStoreKeepsTheDefaultsAndTheDevelopmentKeysReadAsNone) {
    InputController& input = Make();
    for (std::int32_t n = 0; n < Kestrovan::InputActionCount; ++n)
        EXPECT_EQ(input.Binding(static_cast<InputAction>(n)),
                  InputController::DefaultKeys[static_cast<std::size_t>(n)]);
    EXPECT_EQ(static_cast<int>(input.GetKey(InputAction::FlyDown)), 304);
    EXPECT_EQ(static_cast<int>(input.Binding(InputAction::JumpToDay)), 98);
    EXPECT_EQ(static_cast<int>(input.Binding(InputAction::JumpToNight)), 110);
    EXPECT_EQ(static_cast<int>(input.Binding(InputAction::StartRaining)), 118);
    // Binding still reports a key for the development actions, while GetKey answers None. Negative
    // values must give None too and not index the table.
    for (int action : {16, 17, 18, 21, -1, -100})
        EXPECT_EQ(input.GetKey(static_cast<InputAction>(action)), KeyCode::None) << action;
}

TEST_F(Bindings, ChangeKeyChecksTheActionAndSavingWritesNoFile) {
    InputController& input = Make();
    input.ChangeKey(InputAction::StartRaining, static_cast<KeyCode>(99));
    // Copied after the accepted change to 99, so the comparison covers just the two refused calls.
    const auto before = input.bindings;
    input.ChangeKey(static_cast<InputAction>(21), KeyCode::Z);
    input.ChangeKey(static_cast<InputAction>(-1), KeyCode::Z);
    EXPECT_EQ(input.bindings, before);
    input.SaveAllButtons();
    EXPECT_EQ(globalStore->GetInt("StartRaining"), 99);
    EXPECT_EQ(globalStore->GetInt("FlyDown"), 304);
    EXPECT_FALSE(std::filesystem::exists(dataFolder.path / "Words" / "Save-1.sav"));
}

TEST_F(Bindings, StoredKeysReplaceTheDefaultsUnlessTheInputLayerDoesNotKnowThem) {
    globalStore->SetInt("Jump", static_cast<int>(KeyCode::J));
    // A stored 0 is a valid choice and leaves Back unbound, whereas 9999 is no known key, so
    // Forward falls back to W with a warning.
    globalStore->SetInt("Back", 0);
    globalStore->SetInt("Forward", 9999);
    engine::LogCapture log;
    InputController& input = Make();
    EXPECT_EQ(input.Binding(InputAction::Jump), KeyCode::J);
    EXPECT_EQ(input.Binding(InputAction::Back), KeyCode::None);
    EXPECT_EQ(input.Binding(InputAction::Forward), KeyCode::W);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Forward"));
}

TEST_F(Bindings, KeyboardAxesRiseWhileHeldAndSettleAtZero) {
    InputController& input = Make();
    input.increaseMethod = Kestrovan::AxisIncreaseMethod::Linear;
    // Right and Left together move as Right alone does.
    input.StepRawAxes(0.25f, true, true, false, false);
    EXPECT_FLOAT_EQ(input.rawHorizontal, 0.25f);
    input.StepRawAxes(0.25f, true, false, false, false);
    for (int i = 0; i < 3; ++i) input.StepRawAxes(0.25f, false, false, false, false);
    // Compared exactly: the fall has to stop at zero and not swing past it.
    EXPECT_EQ(input.rawHorizontal, 0.0f);
    EXPECT_EQ(input.horizontal, 0.0f);
}

TEST_F(Bindings, OneScreenKeyActsPerFrameAndNoneWithoutScreens) {
    MakePlayer({0.0f, 0.0f, 0.0f});
    InputController& input = Make();
    std::vector<Kestrovan::ScreenToggle> toggled;
    engine::Input::NewFrame();
    engine::Input::SetKey(KeyCode::Q, true);
    engine::Input::SetKey(KeyCode::Escape, true);
    input.Update();
    input.toggleScreen = [&](Kestrovan::ScreenToggle screen) { toggled.push_back(screen); };
    // No new frame has begun, so both presses still count. The first Update had no callback to
    // tell; this one reports Q and drops Escape.
    input.Update();
    ASSERT_EQ(toggled.size(), 1u);
    EXPECT_EQ(toggled[0], Kestrovan::ScreenToggle::Inventory);
}

}  // namespace
