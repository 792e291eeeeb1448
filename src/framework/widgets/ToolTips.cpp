/*
 * Links triggers to one panel through ToolTips::Instance, which Awake sets and OnDestroy clears. A
 * trigger starts a coroutine on pointer enter; when the wait ends it calls Show with the trigger's
 * own text and position, and pointer exit stops it and calls Hide. Triggers check for a missing
 * panel before each call.
 */
#include "framework/widgets/ToolTips.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/transitions/BaseTransition.h"
#include "framework/transitions/TransitionalObject.h"

namespace OrvendaFramework {

using TransitionalObjects::TransitionState;

void ToolTips::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

void ToolTips::OnDestroy() {
    // Another panel may have registered since; destroying this one must not clear that entry.
    if (Instance == this) Instance = nullptr;
}

void ToolTips::Show(std::string_view text, const engine::Vector3& worldPosition) {
    if (disabled) return;
    if (label) label->SetText(text);
    transform().SetPosition(worldPosition);
    if (transition) transition->TriggerTransition();
}

void ToolTips::Hide() {
    if (!transition || transition->transitions.empty()) return;
    // Leaving during the fade-in must not strand the tooltip on screen.
    const TransitionState s = transition->transitions.front()->state;
    if (s == TransitionState::Waiting || s == TransitionState::Delay || s == TransitionState::TransitionIn)
        transition->TriggerFadeOut();
}

namespace {
engine::Routine ShowAfterDelay(TooltipTrigger& trigger, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The text is read now: it may have changed while the pointer rested.
    if (ToolTips::Instance && !trigger.tooltipText.empty())
        ToolTips::Instance->Show(trigger.tooltipText, trigger.transform().position());
}
}  // namespace

void TooltipTrigger::OnPointerEnter(engine::PointerEventData&) {
    if (tooltipText.empty()) return;
    const float wait =
        triggerTime < 0.0f && ToolTips::Instance ? ToolTips::Instance->defaultTriggerTime : triggerTime;
    StartCoroutine(ShowAfterDelay(*this, wait));
}

void TooltipTrigger::OnPointerExit(engine::PointerEventData&) {
    // The pending wait is stopped first, so it cannot bring the tooltip up after Hide.
    StopAllCoroutines();
    if (ToolTips::Instance) ToolTips::Instance->Hide();
}

}  // namespace OrvendaFramework
