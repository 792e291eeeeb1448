#pragma once
// The mini-map in the main scene: its objects fill the HUD's map holder, and it starts when the
// player enters the world and again after a world reset.
namespace engine {
class RectTransform;
}

namespace Kestrovan {

class ChunkManager;
class Player;
namespace Screens {
class MiniMap;
}

Screens::MiniMap& WireMiniMap(engine::RectTransform& holder, ChunkManager& manager, Player& player);

}  // namespace Kestrovan
