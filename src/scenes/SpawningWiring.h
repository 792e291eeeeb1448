#pragma once
// The night in the main scene: the end of each night raises the player's skill, which the
// spawners read.
namespace Kestrovan {

class LightingManager;

void WireNight(LightingManager& lighting);

}  // namespace Kestrovan
