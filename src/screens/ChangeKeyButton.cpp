#include "screens/ChangeKeyButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "framework/widgets/TextFormatting.h"
#include "player/InputController.h"
#include "screens/KeyBindingScreen.h"

namespace Kestrovan::Screens {
namespace {

bool IsMouseKey(engine::KeyCode key) {
    const auto code = static_cast<int>(key);
    return code >= static_cast<int>(engine::KeyCode::Mouse0) &&
           code <= static_cast<int>(engine::KeyCode::Mouse6);
}

}  // namespace

void ChangeKeyButton::SetUp() {
    if (label != nullptr)
        label->SetText(
            OrvendaFramework::TextFormatting::SplitCamelCase(InputActionName(keyType), " ", 1, false));
    // The key bound now, also for the development keys that GetKey keeps to itself.
    const InputController* input = InputController::Instance;
    const engine::KeyCode bound = input != nullptr
                                      ? input->Binding(keyType)
                                      : InputController::DefaultKeys.at(static_cast<std::size_t>(keyType));
    if (keyName != nullptr) keyName->SetText(engine::KeyCodeName(bound));
}

void ChangeKeyButton::ButtonClicked() {
    if (KeyBindingScreen::Instance != nullptr) KeyBindingScreen::Instance->ClearSelections();
    waitingForKey = true;
    if (highlight != nullptr) highlight->SetActive(true);
}

void ChangeKeyButton::ClearSelectionHighlight() {
    waitingForKey = false;
    if (highlight != nullptr) highlight->SetActive(false);
}

std::optional<engine::KeyCode> ChangeKeyButton::Poll() {
    using engine::Input;
    using engine::KeyCode;
    if (!waitingForKey) return std::nullopt;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Input::Consume(KeyCode::Escape);
        ClearSelectionHighlight();
        return std::nullopt;
    }
    // Read from the input itself: the controller's mouse fields are last set in a frame that
    // had a player, so in the menu they may still hold the click that started the wait.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2)) {
        waitingForKey = false;
        return std::nullopt;
    }
    InputController* input = InputController::Instance;
    if (input == nullptr) return std::nullopt;
    std::optional<KeyCode> pressed;
    for (const KeyCode key : input->everyKey) {
        if (IsMouseKey(key) || !Input::GetKeyDown(key)) continue;
        // The last of several keys pressed together is the one bound.
        pressed = key;
        Input::Consume(key);
    }
    if (!pressed) return std::nullopt;
    input->ChangeKey(keyType, *pressed);
    SetUp();
    ClearSelectionHighlight();
    Input::ResetInputAxes();
    return pressed;
}

}  // namespace Kestrovan::Screens
