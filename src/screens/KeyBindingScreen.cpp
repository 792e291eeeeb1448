#include "screens/KeyBindingScreen.h"

#include "engine/core/GameObject.h"
#include "player/InputAction.h"
#include "player/InputController.h"
#include "saving/Saving.h"
#include "screens/ChangeKeyButton.h"
#include "screens/GameScreenLink.h"
#include "screens/MenuScreenEvents.h"

namespace Kestrovan::Screens {

KeyBindingScreen::~KeyBindingScreen() {
    if (Instance == this) Instance = nullptr;
}

void KeyBindingScreen::Awake() {
    Instance = this;
    if (createButton) {
        for (std::int32_t action = 0; action < InputActionCount; ++action) {
            ChangeKeyButton& button = createButton(action);
            button.keyType = static_cast<InputAction>(action);
            button.SetUp();
            keyButtons.push_back(&button);
        }
    }
    gameObject().SetActive(false);
}

void KeyBindingScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (hooked && InputController::Instance != nullptr) InputController::Instance->captureKeys = nullptr;
    hooked = false;
}

void KeyBindingScreen::HookInput() {
    InputController* input = InputController::Instance;
    if (hooked || input == nullptr) return;
    input->captureKeys = [this] { CaptureKeys(); };
    hooked = true;
}

void KeyBindingScreen::Update() {
    // Hooked once the controller exists; until then (and in tests without one) the panel polls.
    HookInput();
    if (!hooked) CaptureKeys();
}

void KeyBindingScreen::CaptureKeys() {
    if (!open) return;
    for (ChangeKeyButton* button : keyButtons) button->Poll();
}

void KeyBindingScreen::Show() {
    gameObject().SetActive(true);
    open = true;
    HookInput();
    // The bindings may have changed since the panel was last shown (a reset, another scene).
    for (ChangeKeyButton* button : keyButtons) button->SetUp();
    MenuScreenEvents::Opened("KeyBinding");
}

void KeyBindingScreen::Hide() {
    ClearSelections();
    gameObject().SetActive(false);
    if (!open) return;
    open = false;
    if (const InputController* input = InputController::Instance) input->SaveAllButtons();
    if (Saving::GlobalData != nullptr) Saving::GlobalData->Save();
}

void KeyBindingScreen::ClickedCloseButton() {
    MenuScreenEvents::PlayBack();
    // Opened with M, the panel is the game's open screen: closing it closes that screen.
    if (GameScreenLink::KeyBindingOpen()) {
        GameScreenLink::CloseScreens();
        return;
    }
    Hide();
    MenuScreenEvents::Opened("Options");
}

void KeyBindingScreen::ClearSelections() {
    for (ChangeKeyButton* button : keyButtons) button->ClearSelectionHighlight();
}

}  // namespace Kestrovan::Screens
