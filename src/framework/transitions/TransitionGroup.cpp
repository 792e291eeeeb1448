/*
 * Passes shared timings and commands down a tree of groups to the transitional objects in it. On
 * Awake each timing goes through Set, which stores it and applies it to the members by that
 * timing's operator, and then on to the child groups, which do the same with their own operators.
 * Trigger, fade-out, stop and jump calls walk the same tree without touching the timings. The
 * recursion has no cycle check, so a group must not contain itself, directly or through a child.
 */
#include "framework/transitions/TransitionGroup.h"

#include "engine/core/GameObject.h"
#include "framework/transitions/TransitionalObject.h"

namespace TransitionalObjects {

// The flag keeps a second Awake from applying the timings again, which with Add or Multiply would
// change the members twice. The trigger comes last so that members start with the group's timings
// already in place.
void TransitionGroup::Awake() {
    if (initialisedFlag) return;
    Initialise();
    initialisedFlag = true;
    if (triggerInstantly) TriggerGroupTransition(true);
}

// Returns a reference so that Set can write through it. The default branch stands for FadeOut,
// here and in the other switches over Timing.
float& TransitionGroup::Field(Timing timing) {
    switch (timing) {
        case Timing::Delay:
            return delay;
        case Timing::TransitionIn:
            return transitionInTime;
        case Timing::Display:
            return displayTime;
        case Timing::FadeOutDelay:
            return fadeOutDelay;
        default:
            return fadeOutTime;
    }
}

TimingOperator TransitionGroup::Operator(Timing timing) const {
    switch (timing) {
        case Timing::Delay:
            return delayOperator;
        case Timing::TransitionIn:
            return transitionTimeOperator;
        case Timing::Display:
            return displayTimeOperator;
        case Timing::FadeOutDelay:
            return fadeOutDelayOperator;
        default:
            return fadeOutTimeOperator;
    }
}

// Stores the value before anything else, so a child group that receives one from its parent keeps
// it as its own and applies it with its own operator.
void TransitionGroup::Set(Timing timing, float value) {
    Field(timing) = value;
    // Setting 0 clears the group's stored value but does not undo what an earlier value did to the
    // members.
    if (value == 0.0f) return;
    const TimingOperator op = Operator(timing);
    for (size_t i = 0; i < transitions.size(); ++i) {
        TransitionalObject& member = *transitions[i];
        // Takes the operator as a parameter because Stagger is passed on as Add.
        auto modify = [&](float v, TimingOperator o) {
            switch (timing) {
                case Timing::Delay:
                    return member.ModifyDelay(v, o);
                case Timing::TransitionIn:
                    return member.ModifyTransitionInTime(v, o);
                case Timing::Display:
                    return member.ModifyDisplayTime(v, o);
                case Timing::FadeOutDelay:
                    return member.ModifyFadeOutDelay(v, o);
                default:
                    return member.ModifyFadeOutTime(v, o);
            }
        };
        switch (op) {
            // Needs the plain setters, since PerformArithmetic returns the old value unchanged for
            // Override.
            case TimingOperator::Override:
                switch (timing) {
                    case Timing::Delay:
                        member.SetDelay(value);
                        break;
                    case Timing::TransitionIn:
                        member.SetTransitionInTime(value);
                        break;
                    case Timing::Display:
                        member.SetDisplayTime(value);
                        break;
                    case Timing::FadeOutDelay:
                        member.SetFadeOutDelay(value);
                        break;
                    default:
                        member.SetFadeOutTime(value);
                        break;
                }
                break;
            case TimingOperator::Add:
            case TimingOperator::Subtract:
            case TimingOperator::Multiply:
            case TimingOperator::Divide:
                modify(value, op);
                break;
            case TimingOperator::Stagger:
                // With a value of 0.2, members 0, 1 and 2 gain 0, 0.2 and 0.4 on top of their own
                // timing.
                modify(static_cast<float>(i) * value, TimingOperator::Add);
                break;
            default:
                return;  // not an operator: the loop ends
        }
    }
}

void TransitionGroup::Initialise() {
    for (Timing timing :
         {Timing::Delay, Timing::TransitionIn, Timing::Display, Timing::FadeOutDelay, Timing::FadeOut}) {
        const float x = Field(timing);
        Set(timing, x);
        // Each timing staggers child groups by its own operator.
        const bool stagger = Operator(timing) == TimingOperator::Stagger;
        // Child groups are numbered from 0 separately from the members: staggering by 0.5 hands
        // child groups 0, 1 and 2 the values 0, 0.5 and 1.
        for (size_t i = 0; i < transitionGroups.size(); ++i)
            transitionGroups[i]->Set(timing, stagger ? static_cast<float>(i) * x : x);
    }
}

void TransitionGroup::SetDelay(float value) {
    Set(Timing::Delay, value);
}
void TransitionGroup::SetTransitionInTime(float value) {
    Set(Timing::TransitionIn, value);
}
void TransitionGroup::SetDisplayTime(float value) {
    Set(Timing::Display, value);
}
void TransitionGroup::SetFadeOutDelay(float value) {
    Set(Timing::FadeOutDelay, value);
}
void TransitionGroup::SetFadeOutTime(float value) {
    Set(Timing::FadeOut, value);
}

void TransitionGroup::TriggerGroupTransition(bool force) {
    // Comes before the members are triggered, because the first activation runs Awake, which
    // applies the timings they are to use.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    for (auto* m : transitions) m->TriggerTransitionWithReset(force);
    for (auto* g : transitionGroups) g->TriggerGroupTransition(force);
}

// Unlike the trigger, this does not activate the group's object.
void TransitionGroup::TriggerGroupFadeOut() {
    for (auto* m : transitions) m->TriggerFadeOut();
    for (auto* g : transitionGroups) g->TriggerGroupFadeOut();
}

// Each member's transitions decide for themselves whether they are active, so one group can hold
// both shown and hidden members.
void TransitionGroup::TriggerGroupFadeOutIfActive() {
    for (auto* m : transitions) m->TriggerFadeOutIfActive();
    for (auto* g : transitionGroups) g->TriggerGroupFadeOutIfActive();
}

// Stopping a member also disables its component, and a later trigger enables it again.
void TransitionGroup::StopGroup() {
    for (auto* m : transitions) m->Stop();
    for (auto* g : transitionGroups) g->StopGroup();
}

void TransitionGroup::JumpToStart() {
    for (auto* m : transitions) m->JumpToStart();
    for (auto* g : transitionGroups) g->JumpToStart();
}

void TransitionGroup::JumpToEnd() {
    for (auto* m : transitions) m->JumpToEnd();
    for (auto* g : transitionGroups) g->JumpToEnd();
}

void TransitionGroup::InitialiseAlphaTransitions() {
    for (auto* m : transitions) m->InitialiseAlphaTransition();
    for (auto* g : transitionGroups) g->InitialiseAlphaTransitions();
}

void TransitionGroup::ActivateAll(bool active) {
    for (auto* m : transitions) m->gameObject().SetActive(active);
}

void TransitionGroup::OnCloned(const engine::CloneMap& map) {
    // The entries are replaced in place, so the order, and with it each Stagger index, stays the
    // same in the clone.
    for (auto*& m : transitions) m = map.Map(m);
    for (auto*& g : transitionGroups) g = map.Map(g);
}

}  // namespace TransitionalObjects
