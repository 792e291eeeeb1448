#pragma once
// One animated property of an interface element or scene object, driven by a value v from
// authored curves: v = 1 is fully in (the kind's end values), v = 0 out (its start values). The
// transition-in curve runs forwards over normalised time 0..1, the fade-out curve backwards from
// 1 to 0, so both are authored with t = 1 as the shown end. A transition never steps itself: its
// TransitionalObject calls CustomUpdate each frame.
//
// Cycle: Finished / AnyState -> (TriggerTransition) -> Delay (only when delay is not 0) ->
// TransitionIn -> Waiting -> (displayTime over, or TriggerFadeOut) -> FadeOutDelay (only when
// fadeOutDelay is not 0) -> FadingOut -> Finished, or LoopFinished -> Delay when looping.
// A negative delay or fadeOutDelay is waited (its magnitude) once and then becomes 0. Every
// comparison of a clock against a duration is strict.
//
// Events: entry i of `events` is raised when the state set last equals whenToSends[i] (AnyState:
// whenever events are raised), synchronously; listeners may call back in.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "framework/transitions/TransitionState.h"

#include <vector>

namespace TransitionalObjects {

class TransitionalObject;

class BaseTransition : public engine::Component {
public:
    TransitionalObject* parent = nullptr;
    TransitionState state = TransitionState::AnyState;
    float currentTime = 0.0f;
    float delay = 0.0f;
    float transitionInTime = 0.5f;
    float fadeOutTime = 0.5f;
    float displayTime = -1.0f;  // negative: shown until told
    float fadeOutDelay = 0.0f;
    engine::AnimationCurve transitionInCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve fadeOutCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool looping = false;
    bool triggerInstantly = false;
    bool disableAfterFadeOut = false;
    bool messagingEnabled = true;
    std::vector<engine::UiEvent<>> events;
    std::vector<TransitionState> whenToSends;  // parallel to events

    // Writes the kind's property for v (not clamped).
    virtual void ApplyValue(float /*v*/) {}
    // Starts the fade-out from any state; nothing is applied until the next step.
    virtual void TriggerFadeOut();
    // Straight into TransitionIn from 0 (activating the object); applies nothing until the next step.
    virtual void TriggerTransitionWithoutDelay();
    // currentTime 0, then Transition; the state is unchanged.
    virtual void JumpToStart();
    // Starts the transition-in. Unforced, it acts only from Waiting, FadeOutDelay, Finished or
    // AnyState.
    virtual void TriggerTransition(bool force);
    // Raises the Delay and AnyState events once, then parks in AnyState (or starts, with
    // triggerInstantly).
    virtual void Initialise();
    // Evaluates the current phase's curve and applies it.
    virtual void Transition();

    void TriggerTransitionIfIdle();
    void TriggerFadeOutIfActive();
    void ToggleTransition();
    // A transition-in in progress counts as shown (Waiting), anything else as Finished. With
    // the flag, events are raised only when it is true.
    void Stop();
    void Stop(bool raiseEvents);
    void JumpToEnd();
    void SetToPercentage(float p);
    void ResetDelay() { delay = 0.0f; }
    // One step of the state machine.
    void CustomUpdate(float dt);
    // The transition-in curve at its end (atEnd) or its start.
    void ApplyEndpointValue(bool atEnd);
    void RaiseStateEvents();
    // Adds a listener for entering `when`.
    void AddEvent(TransitionState when, std::function<void()> listener);

protected:
    BaseTransition() = default;
    BaseTransition(const BaseTransition&) = default;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace TransitionalObjects
