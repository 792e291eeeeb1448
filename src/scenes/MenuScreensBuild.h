#pragma once
// Builds the screens that both scenes have (options with its video panel, key binding,
// statistics) and those of the menu only (main menu, world select with its confirmation,
// multiplayer, characters) under a canvas, laid out for the window (MenuLayout).
#include "scenes/MenuLayout.h"

namespace engine {
class Transform;
}
namespace Kestrovan::Screens {
class InventoryScreen;
class UIManager;
}  // namespace Kestrovan::Screens

namespace Kestrovan {

void BuildOptionsScreen(engine::Transform& canvas, MenuLayout::WindowSize window);
void BuildKeyBindingScreen(engine::Transform& canvas, MenuLayout::WindowSize window);
void BuildStatsScreen(engine::Transform& canvas, MenuLayout::WindowSize window);
// Options, key binding and statistics: what the game scene adds to its canvas.
void BuildSharedScreens(engine::Transform& canvas, MenuLayout::WindowSize window);

// The game scene's options (its pause screen), statistics, key binding and the player screen
// (over the inventory's armour cells) on its canvas, shown and hidden by its screen manager.
void BuildGameMenuScreens(engine::Transform& canvas, Screens::UIManager& screens,
                          const Screens::InventoryScreen* inventory);

void BuildMainMenuScreen(engine::Transform& canvas, MenuLayout::WindowSize window);
void BuildWorldSelectScreen(engine::Transform& canvas, MenuLayout::WindowSize window);
void BuildMenuPanels(engine::Transform& canvas, MenuLayout::WindowSize window);

}  // namespace Kestrovan
