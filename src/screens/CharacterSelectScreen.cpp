/*
 * Shows and hides the character panel by switching its object on and off; closing it leads back to
 * the main menu.
 */
#include "screens/CharacterSelectScreen.h"

#include "engine/core/GameObject.h"
#include "screens/MainMenuScreen.h"
#include "screens/MenuScreenEvents.h"

namespace Kestrovan::Screens {

CharacterSelectScreen::~CharacterSelectScreen() {
    // A newer panel may have taken Instance, so only its own pointer is cleared.
    if (Instance == this) Instance = nullptr;
}

void CharacterSelectScreen::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

void CharacterSelectScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CharacterSelectScreen::Show() {
    gameObject().SetActive(true);
    MenuScreenEvents::Opened("CharacterSelect");
}

void CharacterSelectScreen::Hide() {
    gameObject().SetActive(false);
    MenuScreenEvents::PlayBack();
    if (MainMenuScreen::Instance != nullptr) MainMenuScreen::Instance->Show();
}

}  // namespace Kestrovan::Screens
