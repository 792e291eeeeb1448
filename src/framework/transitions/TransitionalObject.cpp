/*
 * Drives a list of transitions on one game object: it steps them each frame, forwards commands to
 * them and edits their timings in bulk. Trigger, fade-out and toggle calls enable the component so
 * that stepping resumes, while Stop disables it. The first transition in the list speaks for the
 * whole object when its state is asked for. It also gathers the graphics below the object and
 * records their full alphas for the alpha transition to scale.
 */
#include "framework/transitions/TransitionalObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/transitions/BaseTransition.h"
#include "framework/transitions/MovingTransition.h"

#include <cmath>

namespace TransitionalObjects {

void TransitionalObject::Awake() {
    for (BaseTransition* t : transitions)
        if (t) t->Initialise();
}

// The flag chooses between the two frame callbacks, so while it stays unchanged the transitions
// advance once a frame, not twice.
void TransitionalObject::Update() {
    if (!useLateUpdate) AdvanceTransitions();
}

void TransitionalObject::LateUpdate() {
    if (useLateUpdate) AdvanceTransitions();
}

void TransitionalObject::AdvanceTransitions() {
    float dt = engine::Time::smoothDeltaTime;
    // A time scale below 0.01 counts as paused. Real frame time then keeps the transitions moving,
    // for example in a pause menu, but only if runWhilstPaused is set.
    if (engine::Time::timeScale < 0.01f && runWhilstPaused) dt = engine::Time::unscaledDeltaTime;
    for (BaseTransition* t : transitions) t->CustomUpdate(dt);
}

void TransitionalObject::Activate() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void TransitionalObject::TriggerTransition() {
    TriggerTransitionWithReset(true);
}

void TransitionalObject::TriggerTransitionWithReset(bool force) {
    // Activation comes first because it can run Awake, whose Initialise parks transitions in
    // AnyState and would undo a trigger made before it.
    Activate();
    // Goes backwards, so the front transition, the one State reports, is triggered last.
    for (auto it = transitions.rbegin(); it != transitions.rend(); ++it) (*it)->TriggerTransition(force);
    // Stop leaves the component disabled, and without this the triggered transitions would not be
    // stepped.
    SetEnabled(true);
}

// Does not activate the object, so on an inactive one the fade-out starts but is not stepped until
// something else activates it.
void TransitionalObject::TriggerFadeOut() {
    for (BaseTransition* t : transitions) t->TriggerFadeOut();
    SetEnabled(true);
}

void TransitionalObject::TriggerFadeOutIfActive() {
    for (BaseTransition* t : transitions) t->TriggerFadeOutIfActive();
    SetEnabled(true);
}

void TransitionalObject::TriggerTransitionIfIdle() {
    for (BaseTransition* t : transitions) t->TriggerTransitionIfIdle();
    SetEnabled(true);
}

// Activates first because the toggle may turn out to be a transition-in, which has to be visible.
void TransitionalObject::ToggleTransition() {
    Activate();
    for (BaseTransition* t : transitions) t->ToggleTransition();
    SetEnabled(true);
}

void TransitionalObject::Stop(bool) {
    for (BaseTransition* t : transitions) t->Stop();
    // Ends the per-frame stepping until one of the trigger, fade-out or toggle calls enables the
    // component again.
    SetEnabled(false);
}

// The jump calls leave the enabled flag alone, so a stopped object can be posed without starting
// to run.
void TransitionalObject::JumpToStart() {
    for (BaseTransition* t : transitions) t->JumpToStart();
}
void TransitionalObject::JumpToEnd() {
    for (BaseTransition* t : transitions) t->JumpToEnd();
}
void TransitionalObject::SetToPercentage(float p) {
    for (BaseTransition* t : transitions) t->SetToPercentage(p);
}
void TransitionalObject::ResetDelay() {
    for (BaseTransition* t : transitions) t->ResetDelay();
}

void TransitionalObject::SetDelay(float v) {
    for (BaseTransition* t : transitions) t->delay = v;
}
void TransitionalObject::SetTransitionInTime(float v) {
    for (BaseTransition* t : transitions) t->transitionInTime = v;
}
void TransitionalObject::SetDisplayTime(float v) {
    for (BaseTransition* t : transitions) t->displayTime = v;
}
void TransitionalObject::SetFadeOutDelay(float v) {
    for (BaseTransition* t : transitions) t->fadeOutDelay = v;
}
void TransitionalObject::SetFadeOutTime(float v) {
    for (BaseTransition* t : transitions) t->fadeOutTime = v;
}
void TransitionalObject::SetMessagingEnabled(bool v) {
    for (BaseTransition* t : transitions) t->messagingEnabled = v;
}
// Each transition is combined with its own old value, so delays of 1 and 2 multiplied by 3 become
// 3 and 6. Repeated calls add up.
void TransitionalObject::ModifyDelay(float value, TimingOperator op) {
    for (BaseTransition* t : transitions) t->delay = PerformArithmetic(t->delay, value, op);
}
void TransitionalObject::ModifyTransitionInTime(float value, TimingOperator op) {
    for (BaseTransition* t : transitions)
        t->transitionInTime = PerformArithmetic(t->transitionInTime, value, op);
}
// A negative display time means shown until told, and arithmetic can cross that line: -1 with Add
// 3 becomes 2, a timed display.
void TransitionalObject::ModifyDisplayTime(float value, TimingOperator op) {
    for (BaseTransition* t : transitions) t->displayTime = PerformArithmetic(t->displayTime, value, op);
}
void TransitionalObject::ModifyFadeOutDelay(float value, TimingOperator op) {
    for (BaseTransition* t : transitions) t->fadeOutDelay = PerformArithmetic(t->fadeOutDelay, value, op);
}
void TransitionalObject::ModifyFadeOutTime(float value, TimingOperator op) {
    for (BaseTransition* t : transitions) t->fadeOutTime = PerformArithmetic(t->fadeOutTime, value, op);
}

// An object without transitions reads as Finished, so callers waiting for it to end are not held
// up.
TransitionState TransitionalObject::State() const {
    return transitions.empty() ? TransitionState::Finished : transitions.front()->state;
}

// Writes the state only: no events are raised, and neither clocks nor applied values change.
void TransitionalObject::SetState(TransitionState s) {
    for (BaseTransition* t : transitions) t->state = s;
}

// Looks at the front entry alone, so a moving transition further down the list is not found.
MovingTransition* TransitionalObject::GetMovingTransition() const {
    return transitions.empty() ? nullptr : dynamic_cast<MovingTransition*>(transitions.front());
}

// Operators without arithmetic of their own, Override and Stagger, leave a unchanged;
// TransitionGroup resolves both before it gets here. Its early return on 0 also means that it does
// not divide by zero through this method.
float TransitionalObject::PerformArithmetic(float a, float b, TimingOperator op) {
    switch (op) {
        case TimingOperator::Add:
            return a + b;
        case TimingOperator::Subtract:
            return a - b;
        case TimingOperator::Multiply:
            return a * b;
        case TimingOperator::Divide:
            return a / b;
        default:
            return a;
    }
}

// Adds or subtracts the scaled distance depending on direction: from 10 to 4 at t = 0.5 it gives
// -(6 x 0.5) + 10 = 7. The factor t is not clamped, so a curve that overshoots 1 passes b.
float TransitionalObject::Lerp(float a, float b, float t) {
    const float sign = a - b > 0.0f ? -1.0f : 1.0f;
    return sign * (std::abs(a - b) * t) + a;
}

engine::Color TransitionalObject::Lerp(const engine::Color& a, const engine::Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void TransitionalObject::DestroyTarget(engine::GameObject& target) {
    engine::Destroy(target);
}

// Rebuilds the graphics lists and childrenMaxAlpha together. Each alpha is appended in the order
// of its list, because AlphaTransition finds it by position alone. Call it again when graphics are
// added or removed below the object.
void TransitionalObject::InitialiseAlphaTransition() {
    const bool running = engine::Engine::Current() != nullptr;
    // Shows the end values first, so that the alphas read below are not those of a half-faded
    // object.
    if (running) JumpToEnd();
    // Only these two lists grow by appending and need clearing; the image and canvas group lists
    // are replaced whole further down.
    affectedRenderers.clear();
    childrenMaxAlpha.clear();
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        affectedRenderers.push_back(r);
        childrenMaxAlpha.push_back(r->color.a);
    }
    for (auto* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        // One alpha is recorded per renderer, from its shared material, and AlphaTransition later
        // applies it to all of that renderer's materials.
        auto material = r->sharedMaterial();
        if (!material || !material->HasProperty("_Color")) {
            engine::Debug::LogError(
                "Your material isn't compatible with an Alpha transition! To work with alpha a material "
                "needs a "
                "colour property.\nNote: Unlit/Transparent does not have the colour property, try VertexLit "
                "instead.");
            engine::Debug::Log("at TransitionalObject::InitialiseAlphaTransition (" + gameObject().name +
                               ")");
            return;
        }
        affectedRenderers.push_back(r);
        childrenMaxAlpha.push_back(material->color().a);
    }
    affectedImages = gameObject().GetComponentsInChildren<engine::Graphic>();
    if (!affectedImages.empty()) {
        // The offset is the number of alphas recorded so far: with 2 renderers and 3 images,
        // images start at 2 and canvas groups at 5. For an empty list the old offset stays, which
        // does not matter because it is read only while looping over that list.
        imageStartIndex = static_cast<int>(childrenMaxAlpha.size());
        for (auto* g : affectedImages) childrenMaxAlpha.push_back(g->color().a);
    }
    affectedCanvasGroups = gameObject().GetComponentsInChildren<engine::CanvasGroup>();
    if (!affectedCanvasGroups.empty()) {
        canvasStartIndex = static_cast<int>(childrenMaxAlpha.size());
        for (auto* g : affectedCanvasGroups) childrenMaxAlpha.push_back(g->alpha());
    }
    // Leaves the object at its start values, ready to be triggered.
    if (running) JumpToStart();
}

void TransitionalObject::OnCloned(const engine::CloneMap& map) {
    // Points the clone's lists at its own transitions and graphics. The order is kept, so the
    // recorded alphas and offsets, being plain numbers, still match.
    for (auto*& t : transitions) t = map.Map(t);
    for (auto*& r : affectedRenderers) r = map.Map(r);
    for (auto*& g : affectedCanvasGroups) g = map.Map(g);
    for (auto*& g : affectedImages) g = map.Map(g);
}

}  // namespace TransitionalObjects
