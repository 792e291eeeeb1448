/*
 * Shows and hides a message panel, holds an object above another, and drifts and spins a third
 * kind. The message box leaves its fading to a transition object, while the other two write their
 * own transform every frame. References left unset in the message box are skipped.
 */
#include "framework/widgets/InterfaceHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/transitions/TransitionalObject.h"

namespace OrvendaFramework {

void MessageBox::Awake() {
    // Stored before the object is switched off, so that the hidden box can still be reached
    // through Instance.
    Instance = this;
    gameObject().SetActive(false);
}

void MessageBox::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MessageBox::Show(std::string_view text, bool normal) {
    if (transition) transition->TriggerTransitionWithReset(true);
    // One text is filled and switched on and the other switched off, so a long message never
    // overlaps an earlier short one.
    engine::Text* shown = normal ? label : tallerLabel;
    engine::Text* other = normal ? tallerLabel : label;
    if (shown) {
        shown->SetText(text);
        shown->gameObject().SetActive(true);
    }
    if (other) other->gameObject().SetActive(false);
    if (transition) transition->gameObject().SetActive(true);
}

void MessageBox::ShowInstantly(std::string_view text) {
    if (transition) transition->TriggerTransition();
    if (label) label->SetText(text);
    if (transition) transition->gameObject().SetActive(true);
}

void MessageBox::Hide() {
    if (transition) transition->TriggerFadeOut();
}

void HoverAboveObject::ReCalculate() {
    engine::GameObject* followed = objectToFollow.get();
    // A target waiting to be destroyed already counts as gone.
    if (!followed || followed->isDestroyPending()) {
        gameObject().SetActive(false);
        return;
    }
    transform().SetPosition(followed->transform().position() + engine::Vector3(0.0f, distanceToHover, 0.0f));
}

void ParralaxItem::Start() {
    auto& random = engine::Random::Global();
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = random.Range(minDirection[axis], maxDirection[axis]);
}

void ParralaxItem::Update() {
    const float dt = engine::Time::deltaTime;
    // Scaled by frame time, so speed does not depend on frame rate; scale affects the drift but
    // not the spin.
    transform().SetPosition(transform().position() + direction * dt * scale);
    transform().Rotate(rotationAxis, rotationSpeed * dt, engine::Space::Self);
}

}  // namespace OrvendaFramework
