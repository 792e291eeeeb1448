#pragma once
// Puts the player's hands into the main scene: the camera ray with its handler table, the body's
// collider events, and the services the handlers ask of the interface and audio (a plain screen
// state and counted sounds until those exist).
namespace engine {
class GameObject;
}

namespace Kestrovan {

class Player;

// player is the player template's component; playerObject its object.
void WireInteraction(engine::GameObject& playerObject, Player& player);

}  // namespace Kestrovan
