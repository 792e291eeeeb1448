/*
 * Builds the game canvas with its screen manager, HUD, windows and pointer carrier, then fills the
 * hooks by which the input, the block handlers and the player reach them. Calls run both ways: the
 * hooks go to the manager, the HUD or a window, and the manager calls back into the inventory,
 * chest and furnace windows through the panel calls set here. The hooks given to input, services
 * and player look up an Instance on each call, so a missing screen makes them do nothing or return
 * an empty answer.
 */
#include "scenes/GameInterface.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "interaction/FollowMouse.h"
#include "interaction/InteractionServices.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "scenes/MenuScreensBuild.h"
#include "screens/CanvasPointer.h"
#include "screens/ChestScreen.h"
#include "screens/FurnaceUI.h"
#include "screens/HUDScreen.h"
#include "screens/InterfaceToggle.h"
#include "screens/InventoryScreen.h"
#include "screens/UIManager.h"
#include "world/BlockRef.h"

namespace Kestrovan {
namespace {

using Screens::UIManager;

// The carrier's view of the canvas, for as long as the scene's carrier lives.
std::unique_ptr<Screens::CanvasPointer> canvasPointer;

// Anchors on opposite corners with no extra size or offset make the rectangle fill its parent and
// follow its size.
engine::GameObject& FullScreen(const char* name, engine::GameObject& parent) {
    auto& object = engine::GameObject::Create(name, &parent.transform());
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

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
            // Options has no open-or-close call of its own here: it goes through CloseGUI with the
            // toggleOptions flag set.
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

// Assigns into the shared InteractionServices, so a later build overwrites the hooks of an earlier
// one.
void WireScreenCalls(Player& playerTemplate, InputController& input) {
    input.toggleScreen = ToggleScreen;
    input.closeScreen = CloseScreen;
    InteractionServices& services = InteractionServices::Current();
    // A chest or furnace the handler opened shows its window beside the inventory.
    services.openScreen = [](ScreenKind kind) {
        UIManager* screens = UIManager::Instance;
        if (screens == nullptr) return;
        screens->OpenGUI(kind);
        // If the manager's state is not the requested kind after OpenGUI, no window is shown,
        // which keeps the visible window and the state in step.
        if (screens->state != kind) return;
        if (kind == ScreenKind::ChestInventory && Screens::ChestScreen::Instance != nullptr)
            Screens::ChestScreen::Instance->Show();
        if (kind == ScreenKind::Smelting && Screens::FurnaceUI::Instance != nullptr)
            Screens::FurnaceUI::Instance->Show();
    };
    services.closeScreen = CloseScreen;
    services.openScreenKind = [] {
        return UIManager::Instance != nullptr ? UIManager::Instance->state : ScreenKind::None;
    };
    // What the player holds and places is the HUD's selected quick-bar cell.
    services.currentItem = [] {
        // Null stands for no HUD here, so callers must accept a null item.
        return Screens::HUDScreen::Instance != nullptr ? Screens::HUDScreen::Instance->GetCurrentItem()
                                                       : nullptr;
    };
    services.placeHeldItem = [](const BlockRef& target) {
        if (Screens::HUDScreen::Instance != nullptr) Screens::HUDScreen::Instance->PlaceBlock(target);
    };
    // This hook sits on the template's own Player component, while the others go to the input or
    // the shared services.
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
    // Drawn in this order: the HUD, the windows, then whatever is dragged or carried on top.
    auto& windows = FullScreen("Windows", canvasObject);
    auto& dragging = FullScreen("Dragging", canvasObject);
    auto& inventory = Screens::InventoryScreen::Build(windows, dragging);
    // The manager both shows and hides the inventory, and the flag it passes to show is ignored.
    // The lambdas hold a reference, so the window must live as long as the manager may call them.
    screens.Calls(Screens::Panel::Inventory) = {[&inventory](bool) { inventory.Show(); },
                                                [&inventory] { inventory.Hide(); }};

    auto& chest = Screens::ChestScreen::Build(windows);
    // Only hide is set, because Show is called from the openScreen service once the manager has
    // taken the chest state; the furnace works the same way.
    screens.Calls(Screens::Panel::Chest).hide = [&chest] { chest.Hide(); };
    auto& furnace = Screens::FurnaceUI::Build(windows);
    screens.Calls(Screens::Panel::Furnace).hide = [&furnace] { furnace.Hide(); };
    // The armour panel, statistics, key binding and the pause options, over the windows.
    BuildGameMenuScreens(windows.transform(), screens, &inventory);
    // What is dragged or carried stays on top of every window and panel.
    dragging.transform().SetAsLastSibling();

    auto& carrierObject = engine::GameObject::Create("Pointer Carrier", &canvasObject.transform());
    auto& carrierRect = engine::RectTransform::Of(carrierObject);
    // Both anchors share one corner, so the size set next is the carrier's full size, one HUD
    // cell, and not an addition to the canvas size.
    carrierRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    carrierRect.SetSizeDelta({hud.CellSize(), hud.CellSize()});
    auto& carrier = carrierObject.AddComponent<FollowMouse>();
    // A second build destroys the earlier pointer here. The carrier only borrows it, so a carrier
    // from an earlier build must not use its canvas afterwards.
    canvasPointer = std::make_unique<Screens::CanvasPointer>(engine::RectTransform::Of(canvasObject));
    carrier.canvas = canvasPointer.get();

    engine::GameObject::Create("Screenshot Mode").AddComponent<Screens::InterfaceToggle>().interfaceObject =
        &canvasObject;
    WireScreenCalls(playerTemplate, input);
    return hud;
}

}  // namespace Kestrovan
