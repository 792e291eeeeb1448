/*
 * Passes requests to the screen manager and the HUD through their Instance pointers. Each call
 * looks the pointer up afresh and checks it, so no pointer is kept here between calls.
 */
#include "screens/GameScreenLink.h"

#include "screens/HUDScreen.h"
#include "screens/UIManager.h"

namespace Kestrovan::Screens::GameScreenLink {

bool Present() {
    return UIManager::Instance != nullptr;
}

namespace {

bool IsOpen(ScreenKind kind) {
    return UIManager::Instance != nullptr && UIManager::Instance->state == kind;
}

}  // namespace

bool OptionsOpen() {
    return IsOpen(ScreenKind::Options);
}

bool KeyBindingOpen() {
    return IsOpen(ScreenKind::KeyBinding);
}

bool StatsOpen() {
    return IsOpen(ScreenKind::Stats);
}

void OpenOptions() {
    if (UIManager::Instance != nullptr) UIManager::Instance->OpenGUI(ScreenKind::Options);
}

void CloseScreens() {
    if (UIManager::Instance != nullptr) UIManager::Instance->CloseGUI(true);
}

// Depends on the HUD alone, so it works even without a screen manager.
void ShowHud(bool shown) {
    HUDScreen* hud = HUDScreen::Instance;
    if (hud == nullptr) return;
    if (shown)
        hud->Show();
    else
        hud->Hide();
}

}  // namespace Kestrovan::Screens::GameScreenLink
