/*
 * Holds one pending action while the question is up; either answer clears it and closes the
 * pop-up, but only confirming runs it. A new Show replaces an action still waiting without running
 * it.
 */
#include "screens/ConfirmPopUp.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/MenuScreenEvents.h"

namespace Kestrovan::Screens {

ConfirmPopUp::~ConfirmPopUp() {
    if (Instance == this) Instance = nullptr;
}

void ConfirmPopUp::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

void ConfirmPopUp::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfirmPopUp::Show(ConfirmAction action) {
    onConfirm = std::move(action);
    shown = true;
    gameObject().SetActive(true);
    if (fadeLayer != nullptr) fadeLayer->raycastTarget = true;
    MenuScreenEvents::Opened("ConfirmPopUp");
}

void ConfirmPopUp::HitConfirm() {
    // Taken out first: the action may show the pop-up again, and a repeated click runs nothing.
    ConfirmAction action = std::exchange(onConfirm, nullptr);
    // Closing comes before the action, otherwise a pop-up that the action shows would be closed
    // again at once.
    Close();
    MenuScreenEvents::PlayConfirm();
    if (action) action();
}

void ConfirmPopUp::HitCancel() {
    onConfirm = nullptr;
    Close();
    MenuScreenEvents::PlayBack();
}

void ConfirmPopUp::Close() {
    shown = false;
    if (fadeLayer != nullptr) fadeLayer->raycastTarget = false;
    gameObject().SetActive(false);
}

}  // namespace Kestrovan::Screens
