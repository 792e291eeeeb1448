#pragma once
// The subsystems that save and rebuild with the world, in their fixed order, for the game data
// of the main scene (and of tests that assemble a world the same way).
namespace Kestrovan {

class GameData;

// Fills the game data's saveSteps, stopSteps and reseedSteps.
void RegisterWorldSteps(GameData& gameData);

}  // namespace Kestrovan
