// The pointer carrier on plain transforms, with a fake canvas and a fake glide: carrying,
// putting back with and without the glide, the pick-up press, cancels, and a carried object
// destroyed elsewhere.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "fixtures/ScopedInstance.h"
#include "interaction/FollowMouse.h"
#include "interaction/InventoryEntryLink.h"
#include "interaction/PointerCanvas.h"
#include "interaction/SnapTransition.h"
#include "player/InputController.h"

namespace {

using engine::Transform;
using glm::vec3;
using Kestrovan::FollowMouse;
using Kestrovan::InputController;
using KestrovanTest::ScopedInstance;

// Local plane = screen pixels halved; world = local on a plane at z 5.
class HalfScaleCanvas final : public Kestrovan::PointerCanvas {
public:
    // Every screen point yields a value, so the carrier never meets a pointer that is off the
    // canvas in these tests.
    std::optional<glm::vec2> ScreenToLocalPoint(const glm::vec2& screen) const override {
        return screen * 0.5f;
    }
    vec3 LocalToWorldPoint(const glm::vec2& local) const override { return {local.x, local.y, 5.0f}; }
};

// Records what the carrier asks for and moves nothing itself. A glide lasts until the test clears
// inProgress or the carrier calls Stop, so each test decides in which frame it ends.
class FakeTransition final : public Kestrovan::SnapTransition {
public:
    bool IsTransitioningIn() const override { return inProgress; }
    void SetMovingPart(Transform& t, const vec3& s, const vec3& e) override {
        target = &t;
        start = s;
        end = e;
    }
    void TriggerTransition() override {
        ++triggered;
        inProgress = true;
    }
    void Stop() override {
        ++stopped;
        inProgress = false;
    }

    bool inProgress = false;
    Transform* target = nullptr;
    // Start and end begin at a value that no test expects. An end of zero can therefore only come
    // from a call to SetMovingPart, not from the default.
    vec3 start{-1.0f};
    vec3 end{-1.0f};
    int triggered = 0;
    int stopped = 0;
};

class PointerCarrier : public ::testing::Test {
protected:
    // The input state is static and shared between tests, so it is reset before the first pointer
    // position is set and again in the destructor.
    PointerCarrier() {
        engine::Input::Reset();
        carrier = &engine::GameObject::Create("Carrier").AddComponent<FollowMouse>();
        carrier->canvas = &canvas;
        slot = &engine::GameObject::Create("Slot").transform();
        slot->SetPosition({100.0f, 40.0f, 5.0f});
        icon = &engine::GameObject::Create("Icon", slot).transform();
        // Half of (200, 80) is (100, 40), and the canvas adds z 5: exactly the slot's position.
        // After the frame the carrier and the icon coincide, so an icon picked up now hangs on the
        // carrier with no offset and later positions can be compared directly.
        PointerAt(200.0f, 80.0f);  // over the slot
        Frame();                   // the carrier starts there
    }
    ~PointerCarrier() override { engine::Input::Reset(); }

    // The button flag is written before the step that reads it, and each call sets it anew, so a
    // press lasts exactly one frame unless the next call asks for it again.
    void Frame(bool press = false) {
        input.leftMouseButton = press;
        engine.Step(1.0 / 60.0);
    }
    void PointerAt(float x, float y) { engine::Input::SetMousePosition({x, y}); }
    // The callback counts in the fixture, so a test can tell a callback that ran once from one
    // that ran twice or not at all.
    void Carry() {
        carrier->StartFollowing(*icon, [this] { ++callbacks; });
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    // Not on an object: its flag is what the test sets, never overwritten by its own Update.
    InputController input;
    ScopedInstance<InputController> inputInstance{&input};
    HalfScaleCanvas canvas;
    FakeTransition transition;
    FollowMouse* carrier = nullptr;
    Transform* slot = nullptr;
    Transform* icon = nullptr;
    int callbacks = 0;
};

TEST_F(PointerCarrier, CarriesAcrossTheCanvasAndStopsBackInItsSlotWithOneCallback) {
    EXPECT_EQ(FollowMouse::Instance, carrier);
    // Both kinds of stop are tried while the carrier is idle, because each takes its own path
    // through StopFollowing.
    carrier->StopFollowing(false);
    carrier->StopFollowing(true);
    EXPECT_EQ(callbacks, 0) << "nothing carried: nothing happens";

    Carry();
    EXPECT_TRUE(carrier->hasObject());
    EXPECT_EQ(icon->parent(), &carrier->transform());
    PointerAt(300.0f, 200.0f);
    Frame();
    EXPECT_EQ(carrier->transform().position(), vec3(150.0f, 100.0f, 5.0f));
    EXPECT_EQ(icon->position(), vec3(150.0f, 100.0f, 5.0f)) << "the icon rides along";

    // The transition is handed over only after the pick-up and the move, so the one Stop counted
    // below comes from StopFollowing(false) itself.
    carrier->transition = &transition;
    carrier->StopFollowing(false);
    EXPECT_FALSE(carrier->hasObject());
    EXPECT_EQ(icon->parent(), slot);
    // The icon was at (150, 100, 5) and the slot is at (100, 40, 5). A zero local position shows
    // that the stop put the icon on the slot, and did not just change its parent.
    EXPECT_EQ(icon->localPosition(), vec3(0.0f));
    EXPECT_EQ(transition.stopped, 1);
    EXPECT_EQ(transition.triggered, 0);
    EXPECT_EQ(callbacks, 1);
    carrier->StopFollowing(false);
    EXPECT_EQ(callbacks, 1) << "a second stop finds nothing carried";
}

TEST_F(PointerCarrier, AnimatedStopGlidesBackWithoutCallbackAndDoesNotFollowMeanwhile) {
    carrier->transition = &transition;
    Carry();
    PointerAt(300.0f, 200.0f);
    Frame();

    carrier->StopFollowing(true);
    EXPECT_FALSE(carrier->hasObject());
    EXPECT_EQ(icon->parent(), slot);
    EXPECT_EQ(transition.target, icon);
    // The drop at (150, 100, 5) minus the slot at (100, 40, 5) gives (50, 60, 0). The icon is
    // already the slot's child here, so the glide has to be given local points.
    EXPECT_EQ(transition.start, vec3(50.0f, 60.0f, 0.0f)) << "from where it was dropped, in the slot's space";
    EXPECT_EQ(transition.end, vec3(0.0f));
    EXPECT_EQ(transition.triggered, 1);
    EXPECT_EQ(callbacks, 0) << "the glide replaces the callback";

    // The pointer now stands for (5, 5, 5). The carrier must ignore that while inProgress is set
    // and go there in the first frame after the flag is cleared.
    PointerAt(10.0f, 10.0f);
    Frame();
    EXPECT_EQ(carrier->transform().position(), vec3(150.0f, 100.0f, 5.0f)) << "held while gliding";
    transition.inProgress = false;
    Frame();
    EXPECT_EQ(carrier->transform().position(), vec3(5.0f, 5.0f, 5.0f));
}

TEST_F(PointerCarrier, ThePickUpPressIsNotACancelButTheNextPressSnapsBack) {
    Carry();
    // The press that picks an object up may still be down in the next frame. The flag swallows
    // that one frame and is cleared by it, while the carrier goes on following the pointer.
    carrier->ignoreInput = true;
    PointerAt(300.0f, 200.0f);
    Frame(true);
    EXPECT_FALSE(carrier->ignoreInput);
    EXPECT_EQ(icon->position(), vec3(150.0f, 100.0f, 5.0f));
    EXPECT_EQ(callbacks, 0);

    // Pushes the icon off its zero offset, so that the snap back has something visible to undo.
    // The frame without a press in between must leave the callback alone.
    icon->SetLocalPosition({3.0f, 4.0f, 0.0f});
    Frame(false);
    EXPECT_EQ(callbacks, 0) << "no press, no snap";
    Frame(true);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(icon->localPosition(), vec3(0.0f));
    EXPECT_TRUE(carrier->hasObject()) << "a snap back leaves the object carried";
    EXPECT_EQ(icon->parent(), &carrier->transform());
}

TEST_F(PointerCarrier, SnapBackGoesToTheNewParentAndCancelsACarriedHalfStack) {
    struct Carried : Kestrovan::CarriedEntry {
        void CancelSplittingStack() override { ++cancels; }
        int cancels = 0;
    } half;
    // The link holds a plain pointer to the local entry, which has to stay alive until both calls
    // below are done.
    icon->gameObject().AddComponent<Kestrovan::InventoryEntryLink>().entry = &half;
    Transform& other = engine::GameObject::Create("Other slot").transform();

    carrier->transition = &transition;
    Carry();
    carrier->SnapToNewParent(&other);
    // The new parent was given before the stop, so the icon must end there and not in the slot it
    // came from. The cancels are counted after both calls, which shows that the pair cancels the
    // split once, not once each.
    carrier->StopFollowing(true);
    EXPECT_EQ(icon->parent(), &other);
    EXPECT_EQ(half.cancels, 1) << "the half goes back to its source";
}

TEST_F(PointerCarrier, ACarriedObjectDestroyedElsewhereLeavesTheCarrierIdle) {
    Carry();
    engine::Destroy(icon->gameObject());
    EXPECT_FALSE(carrier->hasObject()) << "already on its way out";
    // The press falls in the very frame in which the object goes, so a snap back would have to
    // touch an object that is being destroyed.
    Frame(true);
    EXPECT_FALSE(carrier->hasObject());
    carrier->StopFollowing(false);
    carrier->StopFollowing(true);
    EXPECT_EQ(callbacks, 0);

    // The slot it came from goes too: the next carry goes back to the scene root.
    icon = &engine::GameObject::Create("Icon 2", slot).transform();
    Carry();
    // The icon hangs on the carrier while it is carried, so destroying the slot does not take the
    // icon along. The stop then finds no slot to return to, but still runs the callback.
    engine::Destroy(slot->gameObject());
    Frame();
    carrier->StopFollowing(false);
    EXPECT_EQ(icon->parent(), nullptr);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
