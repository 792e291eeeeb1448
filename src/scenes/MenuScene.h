#pragma once
// The main menu scene ("Menu Scene"): the global store (no world's store), the key bindings,
// the statistics of all worlds, sound, and the menu screens on one canvas.
namespace Kestrovan {

void BuildMenuScene();

}  // namespace Kestrovan
