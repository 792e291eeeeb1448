/*
 * Switches the game between its screens and keeps the panels, cursor, mouse look, crosshair and
 * touch controls in line with `state`. The OpenClose methods decide between opening and closing,
 * and OpenGUI and CloseGUI do the work. Both do nothing while the player is missing or disabled.
 * Panels are reached through their show and hide calls, and changes of state go through SetState,
 * which records them.
 */
#include "screens/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/platform/AdvertisingLayer.h"
#include "framework/transitions/TransitionalObject.h"
#include "framework/widgets/ContextMenu.h"
#include "interaction/BlockInteractionHandler.h"
#include "items/ChestManager.h"
#include "items/crafting/FurnaceManager.h"
#include "player/Player.h"
#include "screens/ScreenHistory.h"

namespace Kestrovan::Screens {
namespace {

void SuppressRightClickMenu() {
    if (auto* menu = OrvendaFramework::RightClickMenu::Instance) menu->supressMenu = true;
}

void SwitchMouseLook(bool on) {
    if (Player::Instance != nullptr) Player::Instance->DisableEnableCamera(on);
}

}  // namespace

void UIManager::Awake() {
    Instance = this;
    if (waterOverlay != nullptr) {
        // Rewound and stopped, so the overlay does not run from the start of the scene.
        waterOverlay->JumpToStart();
        waterOverlay->Stop();
    }
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIManager::OnApplicationPause(bool) {
    engine::Cursor::visible = true;
}

void UIManager::OnApplicationFocus(bool) {
    CheckMouseCursorState();
}

bool UIManager::PlayerEnabled() {
    return Player::Instance != nullptr && Player::Instance->enabled();
}

void UIManager::SetState(ScreenKind kind) {
    const bool changed = kind != state;
    state = kind;
    // Repeating the current state adds no entry, so a nested close followed by the outer one is
    // recorded once.
    if (changed) ScreenHistory::Record(ScreenKindName(kind));
}

void UIManager::Show(Panel panel, bool flag) {
    // A panel with no call set is passed over without an error.
    if (auto& show = Calls(panel).show) show(flag);
}

void UIManager::Hide(Panel panel) {
    if (auto& hide = Calls(panel).hide) hide();
}

void UIManager::ShowTouchControls(bool show) {
    if (touchControls != nullptr) touchControls->SetActive(show);
}

void UIManager::CheckMouseCursorState() const {
    // Works from `state` alone, so callers set that first. An open screen frees the cursor;
    // otherwise it is locked, and hidden just in builds with NDEBUG.
    if (state != ScreenKind::None) {
        engine::Cursor::visible = true;
        engine::Cursor::lockState = engine::CursorLockMode::None;
        return;
    }
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
#ifdef NDEBUG
    engine::Cursor::visible = false;
#else
    engine::Cursor::visible = true;
#endif
}

void UIManager::OpenGUI(ScreenKind kind) {
    if (!PlayerEnabled()) return;
    SetState(kind);
    // Also undoes the lock that HideAllScreens put on the cursor when one screen replaces another.
    CheckMouseCursorState();
    BlockInteractionHandler::screenOpen = true;
    SuppressRightClickMenu();
    switch (kind) {
        case ScreenKind::Inventory:
            Show(Panel::Player);
            break;
        case ScreenKind::Crafting:
            // The flag is false when crafting was opened by key through OpenCloseCrafting, and
            // true otherwise.
            Show(Panel::Crafting, !craftingOpenedByKey);
            break;
        case ScreenKind::Alchemy:
            Show(Panel::Alchemy, true);
            break;
        case ScreenKind::Stats:
            Show(Panel::Stats, false);
            break;
        case ScreenKind::KeyBinding:
            Show(Panel::KeyBinding);
            break;
        default:
            break;
    }
    // Kinds left to the switch's default get the inventory panel from here, except Options.
    if (kind != ScreenKind::Options && kind != ScreenKind::Stats && kind != ScreenKind::KeyBinding)
        Show(Panel::Inventory);
    SwitchMouseLook(false);
    if (crossHair != nullptr) crossHair->TriggerFadeOut();
}

void UIManager::CloseGUI(bool toggleOptions) {
    if (!PlayerEnabled()) return;
    craftingOpenedByKey = false;
    if (state != ScreenKind::None) {
        // Hiding the options screen closes again from inside; that inner close does all of it and
        // this one then repeats the resets harmlessly.
        HideAllScreens();
        ShowTouchControls(true);
        SwitchMouseLook(true);
        BlockInteractionHandler::screenOpen = false;
        // Set before the cursor check, which would otherwise still see an open screen and leave
        // the cursor free.
        SetState(ScreenKind::None);
        CheckMouseCursorState();
        if (crossHair != nullptr) crossHair->TriggerTransition();
    } else if (toggleOptions) {
        Show(Panel::Options);
    }
}

void UIManager::HideAllScreens() {
    // Goes through every panel whatever `state` says. `state` itself is not set here, so callers
    // follow up with OpenGUI or SetState.
    for (std::size_t n = 0; n < PanelCount; ++n) Hide(static_cast<Panel>(n));
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    ShowTouchControls(true);
}

void UIManager::ToggleKind(ScreenKind kind, bool showTouchControls) {
    if (!PlayerEnabled()) return;
    if (state == kind) {
        // `state` is a real screen here, so the argument does not bring up the options.
        CloseGUI(true);
        return;
    }
    HideAllScreens();
    if (showTouchControls) ShowTouchControls(true);
    OpenGUI(kind);
}

void UIManager::OpenCloseCrafting() {
    if (!PlayerEnabled()) return;
    if (state == ScreenKind::Crafting) {
        CloseGUI(true);
        return;
    }
    HideAllScreens();
    // Set after HideAllScreens, since hiding the options can run CloseGUI, which clears the flag,
    // and before OpenGUI, which reads it.
    craftingOpenedByKey = true;
    OpenGUI(ScreenKind::Crafting);
    // Comes last because HideAllScreens has just turned the touch controls on.
    ShowTouchControls(false);
}

void UIManager::OpenCloseAlchemy() {
    ToggleKind(ScreenKind::Alchemy, false);
}

void UIManager::OpenCloseStats() {
    ToggleKind(ScreenKind::Stats, false);
}

void UIManager::OpenCloseKeyBinding() {
    ToggleKind(ScreenKind::KeyBinding, false);
}

void UIManager::OpenCloseGameOVer() {
    ToggleKind(ScreenKind::GameOver, true);
}

void UIManager::OpenCloseInventory() {
    if (!PlayerEnabled()) return;
    engine::AdvertisingLayer::Show(InventoryAdvertKinds);
    switch (state) {
        case ScreenKind::Inventory:
            CloseGUI(true);
            ShowTouchControls(true);
            break;
        case ScreenKind::ChestInventory:
            // The chest is saved before CloseGUI hides its panels and resets the state.
            if (ChestManager::Instance != nullptr) ChestManager::Instance->SaveCurrentChest();
            CloseGUI(true);
            break;
        case ScreenKind::Smelting:
            if (FurnaceManager::Instance != nullptr) FurnaceManager::Instance->CloseGUI();
            CloseGUI(true);
            break;
        case ScreenKind::None:
            OpenGUI(ScreenKind::Inventory);
            ShowTouchControls(false);
            break;
        default:
            // Another screen is swapped for the inventory in two steps, so the history gets two
            // entries: the close and the opening. The touch controls that the close turned on are
            // hidden again at the end.
            CloseGUI(true);
            OpenGUI(ScreenKind::Inventory);
            ShowTouchControls(false);
            break;
    }
}

}  // namespace Kestrovan::Screens
