#pragma once
// Sits on an interface element or scene object, owns an ordered list of transitions and steps
// them each frame (Update, or LateUpdate with useLateUpdate) while enabled and active, by the
// smoothed frame time; while the time scale is below 0.01 and runWhilstPaused is set, by the
// unscaled frame time instead. Code outside the framework talks to this object (or a group).
//
// Set `transitions` (and the affected-graphics lists, if authored) before the object first
// becomes active: its Awake initialises every transition.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "framework/transitions/TransitionState.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Graphic;
class GameObject;
}  // namespace engine

namespace TransitionalObjects {

class BaseTransition;
class MovingTransition;

class TransitionalObject : public engine::Cloneable<TransitionalObject> {
public:
    TransitionalObject() = default;
    TransitionalObject(const TransitionalObject&) = default;

    std::vector<BaseTransition*> transitions;
    bool runWhilstPaused = true;
    bool useLateUpdate = false;
    // Filled by InitialiseAlphaTransition (or authored): renderers (sprite or mesh renderers),
    // interface graphics and canvas groups of the object and its active descendants, and their
    // full alphas in three sections (renderers, then images from imageStartIndex, then canvas
    // groups from canvasStartIndex).
    std::vector<engine::Component*> affectedRenderers;
    std::vector<engine::CanvasGroup*> affectedCanvasGroups;
    std::vector<engine::Graphic*> affectedImages;
    int imageStartIndex = 0;
    int canvasStartIndex = 0;
    std::vector<float> childrenMaxAlpha;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

    // One frame of every transition.
    void AdvanceTransitions();

    // Activates the object, forces the transition-in on every transition (last to first) and
    // enables stepping.
    void TriggerTransition();
    void TriggerTransitionWithReset(bool force);
    // Every transition fades out (first to last); enables stepping; does not activate.
    void TriggerFadeOut();
    void TriggerFadeOutIfActive();
    void TriggerTransitionIfIdle();
    void ToggleTransition();
    // Freezes every transition (each raises its events) and stops stepping.
    void Stop(bool ignored = false);
    void JumpToStart();
    void JumpToEnd();
    void SetToPercentage(float p);
    void ResetDelay();

    // Write-only timings: the value goes into that field of every transition.
    void SetDelay(float v);
    void SetTransitionInTime(float v);
    void SetDisplayTime(float v);
    void SetFadeOutDelay(float v);
    void SetFadeOutTime(float v);
    void SetMessagingEnabled(bool v);
    void ModifyDelay(float value, TimingOperator op);
    void ModifyTransitionInTime(float value, TimingOperator op);
    void ModifyDisplayTime(float value, TimingOperator op);
    void ModifyFadeOutDelay(float value, TimingOperator op);
    void ModifyFadeOutTime(float value, TimingOperator op);

    // The first transition's state; Finished without transitions.
    TransitionState State() const;
    // Every transition's state; raises and applies nothing.
    void SetState(TransitionState s);
    // The first transition as a moving one, or null.
    MovingTransition* GetMovingTransition() const;

    // Rebuilds the affected-graphics lists from the current children, recording the fully shown
    // alphas (JumpToEnd first, JumpToStart after).
    void InitialiseAlphaTransition();

    static float PerformArithmetic(float a, float b, TimingOperator op);
    // a + (b - a) x t, t not clamped.
    static float Lerp(float a, float b, float t);
    static engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t);
    // A listener for transition events: destroys the object.
    static void DestroyTarget(engine::GameObject& target);

private:
    void Activate();
};

}  // namespace TransitionalObjects
