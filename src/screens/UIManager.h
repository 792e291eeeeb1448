#pragma once
// The one authority over which in-game screen is open. While one is, the cursor is free and
// shown, the player's mouse look is off, block clicks and the right-click menu are held back and
// the crosshair is faded out; closing the last restores all of them. Every call does nothing
// while the local player is missing or disabled. The panels themselves are built beside it and
// hand it their show and hide calls (`panels`), so the manager never needs their classes.
// Main thread only.
#include <array>
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "interaction/ScreenKind.h"

namespace engine {
class GameObject;
}
namespace TransitionalObjects {
class TransitionalObject;
}

namespace Kestrovan::Screens {

// The panels the manager shows and hides, in the order HideAllScreens hides them.
enum class Panel : std::size_t {
    Inventory,
    Crafting,
    Alchemy,
    Player,
    Furnace,
    Chest,
    Options,
    Stats,
    KeyBinding,
};
inline constexpr std::size_t PanelCount = 9;

struct PanelCalls {
    // The flag is the panel's one option: the crafting and alchemy windows' full grid, the
    // statistics screen's opened-from-the-main-menu. Options' show toggles the options screen.
    std::function<void(bool)> show;
    std::function<void()> hide;
};

class UIManager : public engine::Cloneable<UIManager> {
public:
    static inline UIManager* Instance = nullptr;

    // The ad kinds the inventory key asks for before it toggles.
    static constexpr std::int32_t InventoryAdvertKinds = 131;

    ScreenKind state = ScreenKind::None;
    TransitionalObjects::TransitionalObject* crossHair = nullptr;
    TransitionalObjects::TransitionalObject* waterOverlay = nullptr;
    engine::GameObject* touchControls = nullptr;
    TransitionalObjects::TransitionalObject* loadingWorldOverlay = nullptr;
    bool craftingOpenedByKey = false;
    std::array<PanelCalls, PanelCount> panels{};

    UIManager() = default;
    UIManager(const UIManager&) = default;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

    void OpenGUI(ScreenKind kind);
    // Closes what is open; with nothing open and toggleOptions, toggles the options screen.
    void CloseGUI(bool toggleOptions);
    void OpenCloseInventory();
    void OpenCloseCrafting();
    void OpenCloseAlchemy();
    void OpenCloseStats();
    void OpenCloseKeyBinding();
    void OpenCloseGameOVer();
    // Free and shown while a screen is open; locked (and hidden, but for debug builds) in play.
    void CheckMouseCursorState() const;
    void HideAllScreens();

    PanelCalls& Calls(Panel panel) { return panels[static_cast<std::size_t>(panel)]; }

private:
    static bool PlayerEnabled();
    void SetState(ScreenKind kind);
    void Show(Panel panel, bool flag = false);
    void Hide(Panel panel);
    void ShowTouchControls(bool show);
    void ToggleKind(ScreenKind kind, bool showTouchControls);
};

}  // namespace Kestrovan::Screens
