#pragma once
// The game scene's interface: one canvas holding the screen manager and every game screen, and
// the hooks through which the player, its input and the block handlers reach them. Built before
// the item database wakes, which puts the quick bar's icons into the HUD.
namespace Kestrovan {

class InputController;
class Player;
namespace Screens {
class HUDScreen;
}

// The HUD, for what hangs under it (the mini-map).
Screens::HUDScreen& BuildGameInterface(Player& playerTemplate, InputController& input);

}  // namespace Kestrovan
