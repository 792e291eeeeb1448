#pragma once
// The mini-map in the main scene: its rectangle on the HUD for a window size, its objects under
// a HUD object, and its start when the player enters the world and again after a world reset.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class Transform;
}

namespace Kestrovan {

class ChunkManager;
class MiniMap;
class Player;

// Screen pixels from the bottom-left: a square in the top-right corner.
engine::Rect MiniMapRect(engine::Vector2 screen);

MiniMap& WireMiniMap(engine::Transform& hud, ChunkManager& manager, Player& player);

}  // namespace Kestrovan
