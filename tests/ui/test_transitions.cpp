// The transition state machine on the fake clock, groups and the five kinds.
#include "engine/core/AnimationCurve.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/transitions/ColourTransition.h"
#include "framework/transitions/MovingTransition.h"
#include "framework/transitions/RotatingTransition.h"
#include "framework/transitions/TransitionGroup.h"
#include "ui/TransitionSupport.h"

#include <cmath>

namespace {

using TransitionalObjects::TimingOperator;
using TransitionalObjects::TransitionState;
using uitest::ProbeObject;
using uitest::StateName;
using uitest::UiTest;

// 1/16 s steps: every sum is exact, so the strict comparisons are what is tested.
constexpr float kDt = 0.0625f;

class Transitions : public UiTest {};

TEST_F(Transitions, TimelineOfALoopingTransition) {
    // The durations are chosen around the 0.0625 s step: 0.5 and 1.0 are whole numbers of steps
    // and test the exact boundary, while 0.2 and 0.1 fall between steps.
    ProbeObject p([](uitest::Probe& t) {
        t.delay = 0.2f;
        t.transitionInTime = 0.5f;
        t.displayTime = 1.0f;
        t.fadeOutDelay = 0.1f;
        t.fadeOutTime = 0.5f;
        t.looping = true;
    });
    // Initialising raised Delay's events once and parked the transition.
    EXPECT_EQ(p.events, std::vector<std::string>{"Delay"});
    EXPECT_EQ(p.probe->state, TransitionState::AnyState);
    p.events.clear();
    p.object->TriggerTransition();
    EXPECT_EQ(p.events, std::vector<std::string>{"Delay"});
    p.events.clear();

    struct Row {
        int step;
        TransitionState state;
        float v;                          // last value applied
        std::vector<std::string> events;  // raised during this step
    };
    // Each state counts its time from 0, and what ran over is dropped: Delay ends at 0.25, 0.05
    // late, yet step 5 shows one step's worth, 0.0625 / 0.5 = 0.125. A state ends when its time is
    // greater than its duration, so the 0.5 s in takes eight steps to reach 1 and a ninth to
    // leave.
    const Row rows[] = {
        {3, TransitionState::Delay, 0.0f, {}},
        {4, TransitionState::TransitionIn, 0.0f, {"TransitionIn"}},  // 0.25 > 0.2
        {5, TransitionState::TransitionIn, 0.125f, {}},
        {12, TransitionState::TransitionIn, 1.0f, {}},  // exactly 0.5: not past it
        {13, TransitionState::Waiting, 1.0f, {"Waiting"}},
        {29, TransitionState::Waiting, 1.0f, {}},  // 1.0 shown: not past it
        {30, TransitionState::FadeOutDelay, 1.0f, {"FadeOutDelay"}},
        {32, TransitionState::FadingOut, 1.0f, {"FadingOut"}},  // 0.125 > 0.1
        {33, TransitionState::FadingOut, 0.875f, {}},
        {40, TransitionState::FadingOut, 0.0f, {}},
        {41, TransitionState::Delay, 0.0f, {"LoopFinished"}},  // loops straight on
        {45, TransitionState::TransitionIn, 0.0f, {"TransitionIn"}},
    };
    int step = 0;
    for (const Row& row : rows) {
        // Rows may lie several steps apart; the clock runs on to the row's step, counted from the
        // trigger.
        while (step < row.step) {
            Step(kDt);
            ++step;
            // Events of the steps between two rows are dropped, so each row compares just what its
            // own step raised.
            if (step < row.step) p.events.clear();
        }
        EXPECT_EQ(p.probe->state, row.state) << "step " << row.step << " is " << StateName(p.probe->state);
        EXPECT_FLOAT_EQ(p.probe->last(), row.v) << "step " << row.step;
        EXPECT_EQ(p.events, row.events) << "step " << row.step;
        p.events.clear();
    }
}

TEST_F(Transitions, AForcedTriggerMidFadeResumesTheTransitionInWhereItStands) {
    // A negative display time holds the transition in Waiting until it is told to fade; a positive
    // one could run out and start the fade by itself.
    ProbeObject p([](uitest::Probe& t) { t.displayTime = -1.0f; });
    p.object->TriggerTransition();
    // The 0.5 s transition in is passed on the ninth step, at 0.5625, so ten steps end in Waiting.
    Step(kDt, 10);
    ASSERT_EQ(p.probe->state, TransitionState::Waiting);
    p.object->TriggerFadeOut();
    Step(kDt, 4);  // 0.25 of the 0.5 s fade left
    ASSERT_EQ(p.probe->state, TransitionState::FadingOut);
    // Unforced: a fading transition ignores it.
    p.probe->TriggerTransition(false);
    EXPECT_EQ(p.probe->state, TransitionState::FadingOut);
    p.object->TriggerTransition();
    EXPECT_EQ(p.probe->state, TransitionState::TransitionIn);
    // Half the fade is done, so the value is 0.5 and the transition in goes on from 0.25 of its
    // 0.5 s. Starting again from 0 would make the item blink out.
    EXPECT_FLOAT_EQ(p.probe->currentTime, 0.25f);
    EXPECT_FLOAT_EQ(p.probe->last(), 0.5f);
}

TEST_F(Transitions, TurningAroundBetweenUnequalDurationsKeepsTheValue) {
    // Times of different length show whether the value or the bare number of seconds is carried
    // over when the direction changes.
    ProbeObject p([](uitest::Probe& t) {
        t.transitionInTime = 0.5f;
        t.fadeOutTime = 1.0f;
    });
    p.object->TriggerTransition();
    Step(kDt, 4);  // in at 0.25 of 0.5: v 0.5
    ASSERT_FLOAT_EQ(p.probe->last(), 0.5f);
    p.object->TriggerFadeOut();
    // One step of a 1 s fade takes off 0.0625 / 1, which leaves 0.4375.
    Step(kDt);
    EXPECT_NEAR(p.probe->last(), 0.5f - kDt, 1e-6f);
    // 0.4375 s of the fade are left, and they must be converted to 0.21875 s of the shorter
    // transition in. Taken over unconverted they would give 0.4375 / 0.5 = 0.875, a visible jump.
    p.object->TriggerTransition();
    EXPECT_NEAR(p.probe->last(), 0.5f - kDt, 1e-6f);
}

TEST_F(Transitions, AFadeOutDuringTheDelayStaysOut) {
    ProbeObject p([](uitest::Probe& t) { t.delay = 1.0f; });
    p.object->TriggerTransition();
    Step(kDt, 4);
    ASSERT_EQ(p.probe->state, TransitionState::Delay);
    // Emptied so that the loop at the end judges only values applied after the fade-out began.
    p.probe->applied.clear();
    p.object->TriggerFadeOut();
    Step(kDt, 2);
    EXPECT_EQ(p.probe->state, TransitionState::Finished);
    // Nothing has been shown yet, so a fade-out that started from full value would flash the item;
    // no applied value may rise above 0.
    for (float v : p.probe->applied) EXPECT_LE(v, 0.0f);
}

TEST_F(Transitions, PausedTimeRunsOnlyWhenRunWhilstPausedIsSet) {
    for (bool run : {true, false}) {
        ProbeObject p([](uitest::Probe&) {});
        p.object->runWhilstPaused = run;
        p.object->TriggerTransition();
        engine::Time::timeScale = 0.0f;
        Step(kDt, 2);
        // Two steps of 0.0625 s give 0.125 / 0.5 = 0.25 when time runs on in a pause, and nothing
        // when it does not.
        EXPECT_FLOAT_EQ(p.probe->last(), run ? 0.25f : 0.0f) << run;
        // The time scale is static, so it is put back for the next pass and for the tests that
        // follow.
        engine::Time::timeScale = 1.0f;
    }
}

TEST_F(Transitions, NegativeDelayIsWaitedOnceAndStopFreezes) {
    // The sign marks a delay that is used once: its size, 0.25 s, is waited, and the field is then
    // set to 0, so a later trigger starts without waiting.
    ProbeObject p([](uitest::Probe& t) { t.delay = -0.25f; });
    p.object->TriggerTransition();
    // Four steps make exactly 0.25 s, which is not yet past the delay; the fifth step is.
    Step(kDt, 4);
    EXPECT_EQ(p.probe->state, TransitionState::Delay);
    Step(kDt);
    EXPECT_EQ(p.probe->state, TransitionState::TransitionIn);
    EXPECT_EQ(p.probe->delay, 0.0f);
    Step(kDt);
    p.events.clear();
    // Stopped one step into the transition in: the state goes to Waiting, with its event, and the
    // object is disabled so that time no longer moves it.
    p.object->Stop();
    EXPECT_EQ(p.probe->state, TransitionState::Waiting);
    EXPECT_EQ(p.events, std::vector<std::string>{"Waiting"});
    EXPECT_FALSE(p.object->enabled());
    // TriggerTransitionIfIdle leaves a shown transition alone.
    p.object->TriggerTransitionIfIdle();
    EXPECT_EQ(p.probe->state, TransitionState::Waiting);
}

TEST_F(Transitions, GroupsStaggerAndCombineTimingsEachByItsOwnOperator) {
    // Returns a bare pointer that emplace_back puts into a unique_ptr at once; the vector owns the
    // members from then on.
    auto member = [&](const char* name) {
        return new ProbeObject([](uitest::Probe& t) { t.delay = 1.0f; }, name);
    };
    std::vector<std::unique_ptr<ProbeObject>> members;
    for (const char* n : {"m0", "m1", "m2", "m3"}) members.emplace_back(member(n));
    struct Case {
        TimingOperator op;
        float value;
        float expected[4];
    };
    // The group's value is combined with each member's own delay of 1. Stagger adds the member's
    // index times the value, so the fourth gets 1 + 3 x 0.1 = 1.3; Divide gives 1 / 2, and
    // Override discards the 1.
    const Case cases[] = {
        {TimingOperator::Stagger, 0.1f, {1.0f, 1.1f, 1.2f, 1.3f}},
        {TimingOperator::Divide, 2.0f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {TimingOperator::Override, 3.0f, {3.0f, 3.0f, 3.0f, 3.0f}},
        {TimingOperator::Add, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},  // a group value of 0 changes nothing
    };
    for (const auto& c : cases) {
        // A group writes its result into the members, so without this reset each case would build
        // on the one before.
        for (auto& m : members) m->probe->delay = 1.0f;
        auto& go = engine::GameObject::Create("group");
        // Held inactive until the list, value and operator are filled in, because activating the
        // group is what applies them; the delays are read right after that, with no step between.
        go.SetActive(false);
        auto& group = go.AddComponent<TransitionalObjects::TransitionGroup>();
        for (auto& m : members) group.transitions.push_back(m->object);
        group.delay = c.value;
        group.delayOperator = c.op;
        go.SetActive(true);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(members[static_cast<size_t>(i)]->probe->delay, c.expected[i], 1e-6f) << i;
    }
    // Child groups are staggered by the timing's own operator: the fade-out delay's here.
    auto& parentObject = engine::GameObject::Create("parent");
    parentObject.SetActive(false);
    auto& parent = parentObject.AddComponent<TransitionalObjects::TransitionGroup>();
    std::vector<TransitionalObjects::TransitionGroup*> children;
    for (int i = 0; i < 2; ++i) {
        auto& go = engine::GameObject::Create("child");
        go.SetActive(false);
        children.push_back(&go.AddComponent<TransitionalObjects::TransitionGroup>());
        children.back()->transitions.push_back(members[static_cast<size_t>(i)]->object);
    }
    // The children are never activated, so what reaches them and their members comes from the
    // parent's activation alone.
    parent.transitionGroups = children;
    parent.fadeOutDelay = 0.2f;
    parent.fadeOutDelayOperator = TimingOperator::Stagger;
    parentObject.SetActive(true);
    EXPECT_FLOAT_EQ(children[0]->fadeOutDelay, 0.0f);
    EXPECT_FLOAT_EQ(children[1]->fadeOutDelay, 0.2f);
    // The second child's staggered delay, 1 x 0.2, has to reach the member below it as well, not
    // just the child group.
    EXPECT_FLOAT_EQ(members[1]->probe->fadeOutDelay, 0.2f);
}

TEST_F(Transitions, MovingOvershootsFollowsLiveAxesAndPicksPointsOnTheSegment) {
    auto& go = engine::GameObject::Create("mover");
    // Inactive until parent, transitions and end point are wired up, so that start-up finds them
    // complete.
    go.SetActive(false);
    auto& object = go.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& move = go.AddComponent<TransitionalObjects::MovingTransition>();
    move.parent = &object;
    object.transitions = {&move};
    move.endPoint = {0, 100, 0};
    // The curve rises to 1.1 at its middle. The quarter-second step lands there, so y must be 1.1
    // x 100 = 110, past the end point, and may not be clamped to 100.
    move.transitionInCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1.1f}, {1, 1}});
    go.SetActive(true);
    object.TriggerTransition();
    Step(0.25f);
    EXPECT_NEAR(go.transform().localPosition().y, 110.0f, 1e-3f);

    // Difference: x from the point captured at the trigger, y live.
    move.type = TransitionalObjects::MoveMode::Difference;
    move.startPoint = {0, 0, 0};
    move.endPoint = {50, 0, 0};
    move.transitionInCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    go.transform().SetPosition({10, 0, 0});
    // Put back by hand so that the next trigger begins a new run instead of meeting the one still
    // under way.
    move.state = TransitionState::Finished;
    object.TriggerTransition();
    // Moved after the trigger on purpose. The y difference is 0, so y must stay at 7; writing back
    // the y captured at the trigger would pull it to 0.
    go.transform().SetPosition({go.transform().position().x, 7, 0});
    Step(0.25f);
    // Half of the 50 px difference is added to the captured x of 10, which gives 35.
    EXPECT_NEAR(go.transform().position().x, 10 + 25, 1e-3f);
    EXPECT_NEAR(go.transform().position().y, 7, 1e-3f);

    // deviateEnd: one random number for every axis, also when the trigger is ignored.
    move.deviateEnd = true;
    move.minEnd = {0, 0, 0};
    move.maxEnd = {10, 20, 0};
    for (int i = 0; i < 5; ++i) {
        move.TriggerTransition(true);
        // One random number serves all axes, so a pick of 0.3 gives (3, 6, 0) and y is always
        // twice x. Separate numbers per axis would leave the line between the two points.
        EXPECT_NEAR(move.endPoint.y, 2.0f * move.endPoint.x, 1e-4f);
        EXPECT_EQ(move.endPoint.z, 0.0f);
    }
}

TEST_F(Transitions, RotatingReversesNegativeTurnsAndAnIgnoredTriggerRepicks) {
    auto& go = engine::GameObject::Create("turner");
    go.SetActive(false);
    auto& object = go.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& turn = go.AddComponent<TransitionalObjects::RotatingTransition>();
    turn.parent = &object;
    object.transitions = {&turn};
    // Going from 350 to 10 is a turn of -340 degrees: half of it leads back to 180. Reversed, it
    // becomes +20, and half of that leads to 360, which is 0.
    turn.startPoint = {0, 0, 350};
    turn.endPoint = {0, 0, 10};
    go.SetActive(true);
    for (bool reverse : {false, true}) {
        turn.reverseNegativeRotations = reverse;
        turn.ApplyValue(0.5f);
        // Halfway: through 180 backwards, or through 0 forwards.
        const float off =
            std::fmod(go.transform().localEulerAngles().z - (reverse ? 0.0f : 180.0f) + 540.0f, 360.0f) -
            180.0f;
        // The difference is folded into -180 to 180 before the comparison, so an angle of 359.99
        // against 0 counts as -0.01 and not as almost a full turn.
        EXPECT_NEAR(off, 0.0f, 1e-2f) << reverse;
    }
    // Set by hand to put the transition in the state where an unforced trigger is ignored.
    turn.state = TransitionState::TransitionIn;
    turn.deviateEnd = true;
    turn.maxEnd = {0, 0, 90};
    // A start value below 0 serves as a marker: z can reach 0 or more only if a new end point was
    // picked.
    turn.endPoint = {0, 0, -1};
    turn.TriggerTransition(false);  // ignored during TransitionIn
    EXPECT_EQ(turn.state, TransitionState::TransitionIn);
    EXPECT_GE(turn.endPoint.z, 0.0f);
}

TEST_F(Transitions, AlphaFadesEachItemFromItsOwnRecordedAlpha) {
    auto& root = engine::GameObject::Create("root");
    root.SetActive(false);
    auto& object = root.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& alpha = root.AddComponent<TransitionalObjects::AlphaTransition>();
    alpha.parent = &object;
    object.transitions = {&alpha};
    // The alphas differ from item to item, so a fade that applied one common alpha would show.
    // They are set before the initialisation, which records them as each item's maximum.
    for (float a : {1.0f, 0.5f})
        engine::GameObject::Create("r", &root.transform()).AddComponent<engine::SpriteRenderer>().color.a = a;
    std::vector<engine::Image*> images;
    for (float a : {1.0f, 0.8f, 0.4f}) {
        auto& image = ImageAt("i", {4, 4}, {0, 0}, &root);
        image.SetColor({0.2f, 0.4f, 0.6f, a});
        images.push_back(&image);
    }
    engine::GameObject::Create("g", &root.transform()).AddComponent<engine::CanvasGroup>().SetAlpha(0.6f);
    root.SetActive(true);
    object.InitialiseAlphaTransition();
    // The recorded alphas form one list with sprites first, then images, then canvas groups: 2 + 3
    // + 1 = 6. The start indices 2 and 5 mark where the second and third kind begin, so a wrong
    // one would pair items with each other's alpha.
    EXPECT_EQ(object.childrenMaxAlpha.size(), 6u);
    EXPECT_EQ(object.imageStartIndex, 2);
    EXPECT_EQ(object.canvasStartIndex, 5);
    EXPECT_EQ(alpha.state, TransitionState::Waiting);
    alpha.ApplyValue(0.5f);
    // Each item gets its recorded alpha times the value: 0.8 x 0.5 = 0.4 here, 0.6 x 0.5 = 0.3 for
    // the canvas group and 0.5 x 0.5 = 0.25 for the second sprite. The other colour channels keep
    // what they had.
    EXPECT_FLOAT_EQ(images[1]->color().a, 0.4f);
    EXPECT_FLOAT_EQ(images[1]->color().g, 0.4f);
    EXPECT_FLOAT_EQ(object.affectedCanvasGroups[0]->alpha(), 0.3f);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::SpriteRenderer*>(object.affectedRenderers[1])->color.a, 0.25f);
}

}  // namespace
