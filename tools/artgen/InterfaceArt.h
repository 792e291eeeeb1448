#pragma once
// The screens' sprites: the HUD bars' icons and their backings, tabs, the close button, the
// slider, the furnace's arrow and flame, and a white square for tinted overlays.
#include <filesystem>

namespace artgen {

// Writes the sprites into `folder`; returns how many could not be written.
int PaintInterfaceArt(const std::filesystem::path& folder);

}  // namespace artgen
