/*
 * Runs a fade-in, a hold and a fade-out as a state machine driven by state and currentTime.
 * CustomUpdate advances the clock and changes state, the trigger, stop and jump methods change it
 * from outside, and Transition turns the clock into a curve value for ApplyValue. The clock counts
 * up in the delays, the fade-in and the hold but down in the fade-out, so FadingOut must be
 * entered with the time still to run. AnyState also serves as the idle state between Initialise
 * and the first trigger.
 */
#include "framework/transitions/BaseTransition.h"

#include "engine/core/GameObject.h"
#include "framework/transitions/TransitionalObject.h"

namespace TransitionalObjects {

// Call it after setting state, since the entries are matched against the new one. events and
// whenToSends are parallel lists, and an entry marked AnyState fires on every raise.
void BaseTransition::RaiseStateEvents() {
    if (!messagingEnabled) return;
    for (size_t i = 0; i < events.size() && i < whenToSends.size(); ++i)
        if (whenToSends[i] == state || whenToSends[i] == TransitionState::AnyState) events[i].Invoke();
}

void BaseTransition::AddEvent(TransitionState when, std::function<void()> listener) {
    events.emplace_back();
    events.back().AddListener(std::move(listener));
    whenToSends.push_back(when);
}

void BaseTransition::Initialise() {
    // Delay is set just long enough to notify its listeners; the object then idles in AnyState
    // until something triggers it.
    state = TransitionState::Delay;
    RaiseStateEvents();
    state = TransitionState::AnyState;
    if (triggerInstantly) TriggerTransition(false);
}

void BaseTransition::Transition() {
    // A duration of 0 would divide by zero, so it yields the finished value directly: 1 for the
    // way in, 0 for the way out.
    float v;
    if (state == TransitionState::Delay || state == TransitionState::TransitionIn)
        v = transitionInTime == 0.0f ? 1.0f : transitionInCurve.Evaluate(currentTime / transitionInTime);
    else
        v = fadeOutTime == 0.0f ? 0.0f : fadeOutCurve.Evaluate(currentTime / fadeOutTime);
    ApplyValue(v);
}

void BaseTransition::ApplyEndpointValue(bool atEnd) {
    // Both ends come from the transition-in curve. CustomUpdate calls this because its clock
    // overshoots, for example 1.02 s of a 1 s fade-in, and the object should rest on the exact end
    // value.
    ApplyValue(transitionInCurve.Evaluate(atEnd ? 1.0f : 0.0f));
}

void BaseTransition::TriggerTransition(bool force) {
    // Idle counts as finished, so the first trigger passes the check below and starts from a zero
    // clock.
    if (state == TransitionState::AnyState) state = TransitionState::Finished;
    if (!force && state != TransitionState::Waiting && state != TransitionState::FadeOutDelay &&
        state != TransitionState::Finished)
        return;
    // Turning a fade-out around keeps the point it reached, also when the two durations differ.
    if (state == TransitionState::FadingOut && fadeOutTime > 0.0f)
        currentTime *= transitionInTime / fadeOutTime;
    // A turned fade-out continues from the converted clock: 1 s left of 2 s becomes 0.5 s into a 1
    // s transition-in. It also skips the delay, because the object is already partly visible.
    if (delay == 0.0f) {
        if (state == TransitionState::Finished) currentTime = 0.0f;
        state = TransitionState::TransitionIn;
    } else if (state == TransitionState::Finished || state == TransitionState::Waiting) {
        state = TransitionState::Delay;
        currentTime = 0.0f;
    } else {
        state = TransitionState::TransitionIn;
    }
    RaiseStateEvents();
    Transition();
}

void BaseTransition::TriggerFadeOut() {
    if (state == TransitionState::AnyState) {
        state = TransitionState::Waiting;
        // An object never triggered is treated as fully shown, so it has a whole fade-out ahead of
        // it.
        currentTime = fadeOutTime;
    }
    // Nothing has shown yet during the delay: the fade-out starts out, not at the delay's seconds.
    if (state == TransitionState::Delay) currentTime = 0.0f;
    // A transition-in turned around keeps the point it reached, also when the durations differ.
    if (state == TransitionState::TransitionIn && transitionInTime > 0.0f)
        currentTime *= fadeOutTime / transitionInTime;
    if (fadeOutDelay == 0.0f) {
        // In these states the clock does not hold fade-out time, so it is set to the full length.
        // A turned transition-in keeps its converted value: 0.25 s into 1 s leaves 0.5 s of a 2 s
        // fade-out.
        if (state == TransitionState::Waiting || state == TransitionState::LoopFinished)
            currentTime = fadeOutTime;
        state = TransitionState::FadingOut;
        RaiseStateEvents();
    } else if (state == TransitionState::Waiting) {
        state = TransitionState::FadeOutDelay;
        currentTime = 0.0f;
        RaiseStateEvents();
    } else {
        state = TransitionState::FadingOut;
        RaiseStateEvents();
    }
}

// Applies no value itself; the next CustomUpdate does.
void BaseTransition::TriggerTransitionWithoutDelay() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    state = TransitionState::TransitionIn;
    currentTime = 0.0f;
    RaiseStateEvents();
}

void BaseTransition::TriggerTransitionIfIdle() {
    // Waiting is left out, so an object on display is not started again, as a plain
    // TriggerTransition would do.
    if (state == TransitionState::FadeOutDelay || state == TransitionState::Finished ||
        state == TransitionState::AnyState)
        TriggerTransition(false);
}

void BaseTransition::TriggerFadeOutIfActive() {
    if (state == TransitionState::Waiting || state == TransitionState::AnyState) TriggerFadeOut();
}

void BaseTransition::ToggleTransition() {
    if (state == TransitionState::Waiting)
        TriggerFadeOut();
    else if (state == TransitionState::Finished)
        TriggerTransition(true);
}

void BaseTransition::Stop() {
    // Neither the clock nor the shown value changes. A stopped fade-in lands in Waiting, where a
    // displayTime of 0 or more still leads to a fade-out.
    state = state == TransitionState::TransitionIn ? TransitionState::Waiting : TransitionState::Finished;
    RaiseStateEvents();
}

void BaseTransition::Stop(bool raiseEvents) {
    state = state == TransitionState::TransitionIn ? TransitionState::Waiting : TransitionState::Finished;
    if (raiseEvents) RaiseStateEvents();
}

void BaseTransition::JumpToStart() {
    currentTime = 0.0f;
    Transition();
}

void BaseTransition::JumpToEnd() {
    currentTime = transitionInTime;
    Transition();
    state = TransitionState::Waiting;
    RaiseStateEvents();
}

void BaseTransition::SetToPercentage(float p) {
    const bool in = state == TransitionState::Delay || state == TransitionState::TransitionIn ||
                    state == TransitionState::Waiting;
    currentTime = p * (in ? transitionInTime : fadeOutTime);
    Transition();
}

void BaseTransition::CustomUpdate(float dt) {
    switch (state) {
        case TransitionState::Delay: {
            currentTime += dt;
            // A negative delay is served once and then cleared: -2 holds the first run back by 2 s
            // and later loops not at all.
            if (delay == 0.0f || (delay > 0.0f && currentTime > delay) ||
                (delay < 0.0f && currentTime > -delay)) {
                if (delay < 0.0f) delay = 0.0f;
                state = TransitionState::TransitionIn;
                currentTime = 0.0f;
                RaiseStateEvents();
            }
            break;
        }
        case TransitionState::TransitionIn:
            currentTime += dt;
            Transition();
            if (currentTime > transitionInTime) {
                state = TransitionState::Waiting;
                currentTime = 0.0f;
                ApplyEndpointValue(true);
                RaiseStateEvents();
            }
            break;
        case TransitionState::Waiting:
            // A negative displayTime holds the object until a fade-out is triggered from outside.
            if (displayTime < 0.0f) break;
            currentTime += dt;
            if (currentTime > displayTime) TriggerFadeOut();
            break;
        case TransitionState::FadeOutDelay:
            currentTime += dt;
            if (fadeOutDelay == 0.0f || (fadeOutDelay > 0.0f && currentTime > fadeOutDelay) ||
                (fadeOutDelay < 0.0f && currentTime > -fadeOutDelay)) {
                if (fadeOutDelay < 0.0f) fadeOutDelay = 0.0f;
                state = TransitionState::FadingOut;
                // The delay counted up from 0; the fade-out counts down, so it needs its full
                // length here.
                currentTime = fadeOutTime;
                RaiseStateEvents();
            }
            break;
        case TransitionState::FadingOut:
            currentTime -= dt;
            Transition();
            if (currentTime < 0.0f) {
                currentTime = 0.0f;
                state = looping ? TransitionState::LoopFinished : TransitionState::Finished;
                ApplyEndpointValue(false);
                RaiseStateEvents();
                // A LoopFinished listener may have changed the state, and the loop restarts only
                // if none did.
                if (looping && state == TransitionState::LoopFinished) state = TransitionState::Delay;
                if (disableAfterFadeOut && parent) parent->gameObject().SetActive(false);
            }
            break;
        default:
            break;
    }
}

void BaseTransition::OnCloned(const engine::CloneMap& map) {
    // Points the copy at its own parent, so that disableAfterFadeOut does not switch off the
    // source's.
    parent = map.Map(parent);
}

}  // namespace TransitionalObjects
