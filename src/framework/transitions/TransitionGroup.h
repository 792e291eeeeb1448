#pragma once
// Transitional objects and child groups that take shared timings and are triggered, faded out,
// stopped or reset together: members first, in order, then child groups, recursively. A group
// has no clock. Each timing has a group value and an operator: Override writes the value into
// every transition of every member, Add / Subtract / Multiply / Divide combine it with theirs,
// Stagger adds i x value to member i. A group value of 0 leaves the members alone. Set the lists
// and values before the group's object first becomes active (its Awake applies them once).
#include "engine/core/Component.h"
#include "framework/transitions/TransitionState.h"

#include <vector>

namespace TransitionalObjects {

class TransitionalObject;

class TransitionGroup : public engine::Cloneable<TransitionGroup> {
public:
    TransitionGroup() = default;
    TransitionGroup(const TransitionGroup&) = default;

    std::vector<TransitionalObject*> transitions;
    std::vector<TransitionGroup*> transitionGroups;
    bool triggerInstantly = false;
    float transitionInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float delay = 0.0f;
    float fadeOutDelay = 0.0f;
    float displayTime = 0.0f;
    TimingOperator transitionTimeOperator = TimingOperator::Override;
    TimingOperator delayOperator = TimingOperator::Override;
    TimingOperator fadeOutDelayOperator = TimingOperator::Override;
    TimingOperator fadeOutTimeOperator = TimingOperator::Override;
    TimingOperator displayTimeOperator = TimingOperator::Override;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    void TriggerGroupTransition(bool force = true);
    void TriggerGroupFadeOut();
    void TriggerGroupFadeOutIfActive();
    void StopGroup();
    void JumpToStart();
    void JumpToEnd();
    void InitialiseAlphaTransitions();
    // Members' objects only; child groups are not touched.
    void ActivateAll(bool active);
    // Applies the group's timings to members and child groups.
    void Initialise();
    bool initialised() const { return initialisedFlag; }

    void SetDelay(float value);
    void SetTransitionInTime(float value);
    void SetDisplayTime(float value);
    void SetFadeOutDelay(float value);
    void SetFadeOutTime(float value);

private:
    enum class Timing { Delay, TransitionIn, Display, FadeOutDelay, FadeOut };
    void Set(Timing timing, float value);
    float& Field(Timing timing);
    TimingOperator Operator(Timing timing) const;
    bool initialisedFlag = false;
};

}  // namespace TransitionalObjects
