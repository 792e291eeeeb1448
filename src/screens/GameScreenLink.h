#pragma once
// What the screens that live in both scenes (options, key binding, statistics) ask of the game
// scene's screen manager and HUD. Without a screen manager (the menu scene) every call does
// nothing and Present is false. Main thread only.

namespace Kestrovan::Screens::GameScreenLink {

// A screen manager exists: the game scene.
bool Present();
// The screen manager's open screen is the options, the key binding or the statistics.
bool OptionsOpen();
bool KeyBindingOpen();
bool StatsOpen();
// Makes the options the open screen.
void OpenOptions();
// Closes the open screen as Escape does.
void CloseScreens();
void ShowHud(bool shown);

}  // namespace Kestrovan::Screens::GameScreenLink
