#include "scenes/GameInterface.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "interaction/InteractionServices.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "screens/HUDScreen.h"
#include "screens/InterfaceToggle.h"
#include "screens/UIManager.h"

namespace Kestrovan {
namespace {

using Screens::UIManager;

void ToggleScreen(ScreenToggle toggle) {
    UIManager* screens = UIManager::Instance;
    if (screens == nullptr) return;
    switch (toggle) {
        case ScreenToggle::Inventory:
            screens->OpenCloseInventory();
            break;
        case ScreenToggle::Crafting:
            screens->OpenCloseCrafting();
            break;
        case ScreenToggle::Alchemy:
            screens->OpenCloseAlchemy();
            break;
        case ScreenToggle::Statistics:
            screens->OpenCloseStats();
            break;
        case ScreenToggle::Options:
            screens->CloseGUI(true);
            break;
        case ScreenToggle::KeyBindings:
            screens->OpenCloseKeyBinding();
            break;
    }
}

void CloseScreen(bool toggleOptions) {
    if (UIManager::Instance != nullptr) UIManager::Instance->CloseGUI(toggleOptions);
}

void WireScreenCalls(Player& playerTemplate, InputController& input) {
    input.toggleScreen = ToggleScreen;
    input.closeScreen = CloseScreen;
    InteractionServices& services = InteractionServices::Current();
    services.openScreen = [](ScreenKind kind) {
        if (UIManager::Instance != nullptr) UIManager::Instance->OpenGUI(kind);
    };
    services.closeScreen = CloseScreen;
    services.openScreenKind = [] {
        return UIManager::Instance != nullptr ? UIManager::Instance->state : ScreenKind::None;
    };
    playerTemplate.services.setBar = [](HudBar bar, float fraction) {
        if (Screens::HUDScreen::Instance != nullptr) Screens::HUDScreen::Instance->SetBar(bar, fraction);
    };
}

}  // namespace

Screens::HUDScreen& BuildGameInterface(Player& playerTemplate, InputController& input) {
    auto& canvasObject = engine::GameObject::Create("Game Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& screens = canvasObject.AddComponent<UIManager>();
    auto& hud = Screens::HUDScreen::Build(canvasObject);
    screens.crossHair = hud.crosshair;

    engine::GameObject::Create("Screenshot Mode").AddComponent<Screens::InterfaceToggle>().interfaceObject =
        &canvasObject;
    WireScreenCalls(playerTemplate, input);
    return hud;
}

}  // namespace Kestrovan
