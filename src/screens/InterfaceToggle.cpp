/*
 * Flips the interface object's active flag on each frame the screenshot key goes down, and does
 * nothing without an object or input controller.
 */
#include "screens/InterfaceToggle.h"

#include "engine/core/GameObject.h"
#include "player/InputController.h"

namespace Kestrovan::Screens {

void InterfaceToggle::Update() {
    const InputController* input = InputController::Instance;
    if (interfaceObject == nullptr || input == nullptr) return;
    if (input->KeyDown(InputAction::ScreenshotMode))
        interfaceObject->SetActive(!interfaceObject->activeSelf());
}

}  // namespace Kestrovan::Screens
